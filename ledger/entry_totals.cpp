#include "ledger/entry_totals.h"

namespace qrv {

namespace {
Decimal cents(const Decimal& d) { return d.rounded(2); }
}  // namespace

Decimal EntryTotals::debitDifference() const {
    const Decimal needed = credits - debits;
    return needed.isNegative() ? Decimal::fromParts(0, 2) : needed;
}

Decimal EntryTotals::creditDifference() const {
    const Decimal needed = debits - credits;
    return needed.isNegative() ? Decimal::fromParts(0, 2) : needed;
}

EntryTotals entryTotals(const std::vector<JournalLine>& lines) {
    EntryTotals t{Decimal::fromParts(0, 2), Decimal::fromParts(0, 2)};
    for (const JournalLine& line : lines) {
        if (line.side == DebitCredit::Debit) t.debits += line.amount.value();
        if (line.side == DebitCredit::Credit) t.credits += line.amount.value();
    }
    t.debits = cents(t.debits);
    t.credits = cents(t.credits);
    return t;
}

DebitCredit reversedSide(std::optional<DebitCredit> side) {
    return side == DebitCredit::Credit ? DebitCredit::Debit : DebitCredit::Credit;
}

}  // namespace qrv
