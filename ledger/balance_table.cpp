/*
 * Loads balance rows in one pass and answers later lookups from memory, keyed by account and then
 * by period. read() fills the table through add(); row() and range() both go through rowsOf(), so
 * an account that is not in the map gives null or a zero RangeBalance, not an error. Rows changed
 * on file afterwards are not seen until read() runs again.
 */
#include "ledger/balance_table.h"

#include "data/glmaster.h"
#include "runtime/records/file_error.h"
#include "runtime/records/local_record.h"
#include "runtime/values/text.h"
#include "runtime/records/view.h"
#include "runtime/windows/error_manager.h"

namespace qrv {

Result BalanceTable::read(PeriodSpan span, BalanceTable& table) {
    table = BalanceTable();
    GLBALRecord row;
    View v(row);
    v.setOrder("KEYFISCALPERIOD");
    // With both bounds open no range is set; with one open, 0 or 65535 stands in for it, so a span
    // of just first = 3 reads periods 3 to 65535.
    if (span.first || span.last)
        v.setRange({}, Value(static_cast<long long>(span.first.value_or(0))),
                   Value(static_cast<long long>(span.last.value_or(65535))));
    v.readOnly({"GLBAL:AccountNumber", "GLBAL:FiscalPeriod", "GLBAL:Balance", "GLBAL:RunningBalance", "GLBAL:Budget",
                "GLBAL:BudgetPercent"});
    int status = v.reset();
    while (status == 0 && (status = v.next()) == 0)
        table.add(clip(row.AccountNumber.str()), row.FiscalPeriod,
                  {row.Balance.value(), row.RunningBalance.value(), row.Budget.value(), row.BudgetPercent});
    // Running out of rows also ends the loop with a nonzero status, RecordNotAvailable, so only
    // other codes are failures; the table then keeps the rows added before the failure.
    if (status != 0 && status != static_cast<int>(FileErrorCode::RecordNotAvailable))
        return readingFailed("The balances could not be read: ", v.error());
    return {};
}

long long BalanceTable::rowsOnFile() {
    LocalRecord<GLBALRecord> b;
    return b.file().records();
}

void BalanceTable::add(std::string account, int period, PeriodBalance balance) {
    auto& rows = byAccount_[std::move(account)];
    // insert_or_assign reports true only for a new key, so a repeated account and period replaces
    // the balance without being counted twice.
    if (rows.insert_or_assign(period, balance).second) ++rows_;
}

const std::map<int, PeriodBalance>* BalanceTable::rowsOf(std::string_view account) const {
    auto it = byAccount_.find(account);
    return it == byAccount_.end() ? nullptr : &it->second;
}

const PeriodBalance* BalanceTable::row(std::string_view account, int period) const {
    const std::map<int, PeriodBalance>* rows = rowsOf(account);
    if (!rows) return nullptr;
    auto it = rows->find(period);
    return it == rows->end() ? nullptr : &it->second;
}

RangeBalance BalanceTable::range(std::string_view account, int first, int last) const {
    RangeBalance r;
    const std::map<int, PeriodBalance>* rows = rowsOf(account);
    if (!rows) return r;
    // Periods without a row are simply skipped: for 3..5 with rows 3 and 5, two rows are summed.
    // If first is above last, nothing is.
    for (auto it = rows->lower_bound(first); it != rows->end() && it->first <= last; ++it) {
        r.activity += it->second.activity;
        r.budget += it->second.budget;
    }
    // The opening comes from the first period's own row: closing 150 with activity 50 gives 100.
    // Without that row it stays 0 and hasFirst false, even when later rows added activity.
    if (const PeriodBalance* b = row(account, first)) {
        r.opening = b->opening();
        r.hasFirst = true;
    }
    if (const PeriodBalance* b = row(account, last)) {
        r.closing = b->closing;
        r.hasLast = true;
    }
    return r;
}

std::vector<std::string> BalanceTable::accounts() const {
    std::vector<std::string> out;
    out.reserve(byAccount_.size());
    for (const auto& [account, rows] : byAccount_) out.push_back(account);
    return out;
}

}  // namespace qrv
