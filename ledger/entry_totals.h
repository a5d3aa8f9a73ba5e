#pragma once
// The totals of a journal entry worked out from its lines (ledger/debit_credit_totals.h): the
// debits, the credits and what the entry still needs to balance. The stored totals of an entry are
// these, worked out again whenever its lines change.

#include <optional>
#include <vector>

#include "ledger/debit_credit_totals.h"
#include "ledger/journal_line.h"
#include "ledger/kinds.h"
#include "runtime/values/decimal.h"

namespace qrv {

using EntryTotals = DebitCreditTotals;

EntryTotals entryTotals(const std::vector<JournalLine>& lines);

// The side a reversal takes: a credit becomes a debit, anything else a credit.
DebitCredit reversedSide(std::optional<DebitCredit> side);

}  // namespace qrv
