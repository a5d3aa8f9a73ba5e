/*
 * Adds up a journal entry's lines by side into debits and credits, rounding once after the last
 * line, and gives the side on which a line is undone.
 */
#include "ledger/entry_totals.h"

namespace qrv {

namespace {
Decimal cents(const Decimal& d) { return d.rounded(2); }
}  // namespace

EntryTotals entryTotals(const std::vector<JournalLine>& lines) {
    EntryTotals t{Decimal::fromParts(0, 2), Decimal::fromParts(0, 2)};
    for (const JournalLine& line : lines) { t.add(line.side, line.amount.value()); }
    t.debits = cents(t.debits);
    t.credits = cents(t.credits);
    return t;
}

DebitCredit reversedSide(std::optional<DebitCredit> side) {
    return side == DebitCredit::Credit ? DebitCredit::Debit : DebitCredit::Credit;
}

}  // namespace qrv
