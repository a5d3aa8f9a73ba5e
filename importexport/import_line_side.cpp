/*
 * Reduces a line's signed or split amounts to one side with unsigned figures.
 */
#include "importexport/import_line_side.h"

namespace qrv {

ImportSide sideOf(const ImportLine& line) {
    if (!line.creditDebit.empty()) return {line.creditDebit == "C", line.amount.abs(), line.quantity.abs()};
    // A line decided by its credit or debit column carries quantity 0.
    if (!line.creditAmount.isZero()) return {true, line.creditAmount.abs(), Decimal()};
    if (!line.debitAmount.isZero()) return {false, line.debitAmount.abs(), Decimal()};
    return {line.amount.isNegative(), line.amount.abs(), line.quantity.abs()};
}

}  // namespace qrv
