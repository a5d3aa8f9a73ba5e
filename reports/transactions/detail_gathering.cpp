#include "reports/transactions/detail_gathering.h"

#include <algorithm>
#include <map>

#include "data/glfiscal.h"
#include "data/glmaster.h"
#include "reports/limits/account_selection.h"
#include "reports/transactions/ledger_line_filter.h"
#include "runtime/digits.h"
#include "runtime/local_record.h"
#include "runtime/row_order.h"
#include "runtime/text.h"
#include "suite/limit_ranges.h"

namespace qrv {

namespace {

// The lowest and highest period of the calendar.
std::pair<int, int> calendarPeriods() {
    LocalRecord<GLFISCALRecord> p;
    p.file().set("KEYFISCALPERIODUP");
    const int low = p.file().tryNext() == 0 ? p.rec.FiscalPeriod : 0;
    p.file().set("KEYFISCALPERIODUP");
    const int high = p.file().tryPrevious() == 0 ? p.rec.FiscalPeriod : low;
    return {low, high};
}

std::vector<DetailAccount> detailAccounts(const AccountSelection& selection, const std::vector<LedgerLineRow>& lines) {
    std::map<std::string, std::string> accounts;
    for (size_t i = 0; i < lines.size(); ++i)  // an account's lines mostly come together
        if (i == 0 || lines[i].account != lines[i - 1].account)
            accounts.try_emplace(lines[i].account, lines[i].accountName());
    LocalRecord<GLMASTERRecord> a;
    a.file().set("KEYACCOUNT");
    while (a.file().tryNext() == 0) {
        const std::string number = clip(a.rec.AccountNumber.str());
        if (selection.selects(number, a.rec.Active == 1)) accounts.emplace(number, clip(a.rec.Description.str()));
    }
    std::vector<DetailAccount> out;
    for (auto& [number, name] : accounts) out.push_back({number, name});
    return out;
}

}  // namespace

std::string checkSortKey(std::string_view checkNo) {
    const std::string clipped = clip(checkNo);
    if (!isAllDigits(clipped)) return std::string(checkNo);
    return clipped.size() >= 15 ? clipped : std::string(15 - clipped.size(), '0') + clipped;
}

void sortDetailLines(std::vector<LedgerLineRow>& lines, DetailSort sort, bool descending) {
    // Rows are large: the order is worked out on small keys (the account and the chosen field as
    // ranks of their sorted values).
    struct Key {
        uint32_t account;
        int period;
        long long chosen;
        uint32_t record;
    };
    const auto accounts = valueRanks(lines, [](const LedgerLineRow& l) -> const std::string& { return l.account; });
    std::map<std::string, uint32_t> checks;
    if (sort == DetailSort::CheckNumber)
        checks = valueRanks(lines, [](const LedgerLineRow& l) { return checkSortKey(l.checkNo); });
    std::vector<Key> keys;
    keys.reserve(lines.size());
    uint32_t accountRank = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        const LedgerLineRow& l = lines[i];
        if (i == 0 || l.account != lines[i - 1].account)
            accountRank = accounts.at(l.account);  // an account's lines mostly come together
        const long long chosen = sort == DetailSort::TransactionDate ? static_cast<long long>(l.date.day)
                                 : sort == DetailSort::CheckNumber   ? checks.at(checkSortKey(l.checkNo))
                                                                     : 0;
        keys.push_back({accountRank, l.period, chosen, l.recordId});
    }
    sortRowsByKeys(lines, keys, [&](const Key& x, const Key& y) {
        if (x.account != y.account) return x.account < y.account;
        if (x.period != y.period) return x.period < y.period;
        if (x.chosen != y.chosen) return descending ? x.chosen > y.chosen : x.chosen < y.chosen;
        if (sort == DetailSort::PostingOrder && descending) return x.record > y.record;
        return x.record < y.record;
    });
}

DetailData gatherDetail(const GLLIMITSRecord& s, const std::optional<SYSTEMSRecord>& company) {
    DetailData d;
    const AccountSelection selection(s, company);
    const std::vector<std::string>& listed = selection.listed();
    const LedgerLineFilter filter =
        ledgerLineFilter(s, listed, company, {.listedAccountsInText = kListedAccountsInFilter});
    LedgerLineReader reader(filter, s.COMPAREPERIOD != 0);
    d.texts = reader.texts();
    // Room for every line on file: the rows never move while they are read (address space only;
    // what is not filled is never touched).
    d.lines.reserve(static_cast<size_t>(std::max(0LL, postedLineCount())));
    reader.read([&](LedgerLineRow&& row) {
        if (listed.size() > kListedAccountsInFilter && !selection.choiceSelects(row.account)) return;
        d.lines.push_back(std::move(row));
    });
    const DetailSort sort = s.INCLUDECHECKS == 1   ? DetailSort::TransactionDate
                            : s.INCLUDECHECKS == 2 ? DetailSort::CheckNumber
                                                   : DetailSort::PostingOrder;
    sortDetailLines(d.lines, sort, s.SELECTEDCHECKS == 1);
    d.accounts = detailAccounts(selection, d.lines);

    const auto [low, high] = calendarPeriods();
    const LimitRange periods = periodRange(s);
    d.firstPeriod = s.SELECTEDFP && periods.from ? static_cast<int>(valueToLong(*periods.from)) : low;
    d.lastPeriod = s.SELECTEDFP && periods.to ? static_cast<int>(valueToLong(*periods.to)) : high;
    d.balances =
        BalanceTable::read(s.SELECTEDFP ? PeriodSpan{periods.from ? std::optional<int>(d.firstPeriod) : std::nullopt,
                                                     periods.to ? std::optional<int>(d.lastPeriod) : std::nullopt}
                                        : PeriodSpan{});
    return d;
}

}  // namespace qrv
