#pragma once
// The totals of a journal entry worked out from its lines: the debits, the credits and what the
// entry still needs to balance. A line on neither side (its letter blank or unknown) counts in no
// total. Entries are balanced when their debits equal their credits; the stored totals of an entry
// are these, worked out again whenever its lines change.

#include <optional>
#include <vector>

#include "ledger/journal_line.h"
#include "ledger/kinds.h"
#include "runtime/decimal.h"

namespace qrv {

struct EntryTotals {
    Decimal debits;    // in cents
    Decimal credits;

    Decimal debitCreditDifference() const { return debits - credits; }
    // The debit still needed to balance (0 when the credits do not exceed the debits).
    Decimal debitDifference() const;
    // The credit still needed to balance.
    Decimal creditDifference() const;
    bool balanced() const { return debits == credits; }
};

EntryTotals entryTotals(const std::vector<JournalLine>& lines);

// The side a reversal takes: a credit becomes a debit, anything else a credit.
DebitCredit reversedSide(std::optional<DebitCredit> side);

}  // namespace qrv
