#pragma once
// The side an imported line goes to, and its amount and quantity there: a given credit/debit mark
// decides, else a credit or debit column that holds an amount, else the amount's sign (a negative
// amount is a credit). Amounts in a batch are never negative: the side carries the sign.
//
// A credit written as a negative amount with the mark C is the usual form of files that sign
// their amounts, and reads as that credit. A negative amount on a debit (the mark D, or a debit
// column) says two different things; such a line is refused, so that what the preview lists is
// what the batch gets.

#include <optional>
#include <string>

#include "importexport/import_line.h"

namespace qrv {

struct ImportSide {
    bool credit = false;
    Decimal amount;
    Decimal quantity;
    const char* letter() const { return credit ? "C" : "D"; }
};

ImportSide sideOf(const ImportLine& line);

// Why the line's amount and side contradict each other; nothing when they agree.
std::optional<std::string> sideRefusal(const ImportLine& line);

}  // namespace qrv
