#pragma once
// The debits and the credits of journal lines, totalled: an entry's, a batch's, a listing's, an
// account's over a range of periods. A line on neither side (its letter blank or unknown) counts
// in no total. The totals balance when the debits equal the credits; where they do not, the
// difference stands under the side that is short.

#include <optional>

#include "ledger/kinds.h"
#include "runtime/values/decimal.h"

namespace qrv {

struct DebitCreditTotals {
    Decimal debits;  // in cents
    Decimal credits;

    void add(std::optional<DebitCredit> side, const Decimal& amount) {
        if (side == DebitCredit::Debit) debits += amount;
        if (side == DebitCredit::Credit) credits += amount;
    }
    Decimal debitCreditDifference() const { return debits - credits; }
    // The debit still needed to balance (0 when the credits do not exceed the debits).
    Decimal debitDifference() const;
    // The credit still needed to balance.
    Decimal creditDifference() const;
    bool balanced() const { return debits == credits; }
    bool none() const { return debits.isZero() && credits.isZero(); }
};

}  // namespace qrv
