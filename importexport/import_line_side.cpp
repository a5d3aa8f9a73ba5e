#include "importexport/import_line_side.h"

namespace qrv {

ImportSide sideOf(const ImportLine& line) {
    if (!line.creditDebit.empty()) return {line.creditDebit == "C", line.amount.abs(), line.quantity.abs()};
    if (!line.creditAmount.isZero()) return {true, line.creditAmount.abs(), Decimal()};
    if (!line.debitAmount.isZero()) return {false, line.debitAmount.abs(), Decimal()};
    return {line.amount.isNegative(), line.amount.abs(), line.quantity.abs()};
}

std::optional<std::string> sideRefusal(const ImportLine& line) {
    if (line.creditDebit == "D" && line.amount.isNegative())
        return "Negative amount " + line.amount.toString() + " marked as a Debit";
    if (line.creditDebit.empty() && line.creditAmount.isZero() && line.debitAmount.isNegative())
        return "Negative Debit amount " + line.debitAmount.toString();
    return std::nullopt;
}

}  // namespace qrv
