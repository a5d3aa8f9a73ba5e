/*
 * Computes what the short side lacks.
 */
#include "ledger/debit_credit_totals.h"

namespace qrv {

Decimal DebitCreditTotals::debitDifference() const {
    const Decimal needed = credits - debits;
    // Debits 100 and credits 70 give -30, returned as 0; creditDifference() gives 30.
    return needed.isNegative() ? Decimal::fromParts(0, 2) : needed;
}

Decimal DebitCreditTotals::creditDifference() const {
    const Decimal needed = debits - credits;
    return needed.isNegative() ? Decimal::fromParts(0, 2) : needed;
}

}  // namespace qrv
