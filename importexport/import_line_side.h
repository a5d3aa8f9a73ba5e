#pragma once
// The side an imported line goes to, and its amount and quantity there: a given credit/debit mark
// decides, for C and D alike, and the amount and quantity go in without their sign; else a credit
// or debit column that holds an amount; else the amount's sign (a negative amount is a credit).
// Amounts in a batch are never negative: the side carries the sign.

#include "importexport/import_line.h"

namespace qrv {

struct ImportSide {
    bool credit = false;
    Decimal amount;
    Decimal quantity;
    const char* letter() const { return credit ? "C" : "D"; }
};

ImportSide sideOf(const ImportLine& line);

}  // namespace qrv
