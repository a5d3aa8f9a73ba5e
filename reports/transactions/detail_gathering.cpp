#include "reports/transactions/detail_gathering.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <set>

#include "data/glfiscal.h"
#include "data/glmaster.h"
#include "reports/transactions/ledger_line_filter.h"
#include "runtime/digits.h"
#include "runtime/local_record.h"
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

bool accountSelected(const GLLIMITSRecord& s, const std::string& number, const std::set<std::string>& listed,
                     const std::optional<std::string>& department, const std::optional<SYSTEMSRecord>& company) {
    switch (accountChoice(s)) {
    case AccountChoice::Range: if (!inRange(accountRange(s), Value(number))) return false; break;
    case AccountChoice::List: if (!listed.contains(upper(number))) return false; break;
    case AccountChoice::All: break;
    }
    if (!department) return true;
    return departmentOf(number, accountNumberLayout(*company)) == *department;
}

std::vector<DetailAccount> detailAccounts(const GLLIMITSRecord& s, const std::vector<LedgerLineRow>& lines,
                                          const std::set<std::string>& listed, const std::optional<SYSTEMSRecord>& company) {
    std::map<std::string, std::string> accounts;
    for (size_t i = 0; i < lines.size(); ++i)   // an account's lines mostly come together
        if (i == 0 || lines[i].account != lines[i - 1].account) accounts.try_emplace(lines[i].account, lines[i].accountName());
    const std::optional<std::string> department = selectedDepartment(s, company);
    LocalRecord<GLMASTERRecord> a;
    a.file().set("KEYACCOUNT");
    while (a.file().tryNext() == 0) {
        const std::string number = clip(a.rec.AccountNumber.str());
        if (s.SKIPINACTIVE && a.rec.Active != 1) continue;
        if (accountSelected(s, number, listed, department, company)) accounts.emplace(number, clip(a.rec.Description.str()));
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
    // ranks of their sorted values), then each row moves once.
    struct Key {
        uint32_t account;
        int period;
        long long chosen;
        uint32_t record;
    };
    std::map<std::string, uint32_t> accounts;
    for (size_t i = 0; i < lines.size(); ++i)   // an account's lines mostly come together
        if (i == 0 || lines[i].account != lines[i - 1].account) accounts.try_emplace(lines[i].account, 0);
    uint32_t rank = 0;
    for (auto& [account, r] : accounts) r = rank++;
    std::map<std::string, long long> checks;
    if (sort == DetailSort::CheckNumber) {
        for (const LedgerLineRow& l : lines) checks.emplace(checkSortKey(l.checkNo), 0);
        long long n = 0;
        for (auto& [check, r] : checks) r = n++;
    }
    std::vector<Key> keys;
    keys.reserve(lines.size());
    uint32_t accountRank = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        const LedgerLineRow& l = lines[i];
        if (i == 0 || l.account != lines[i - 1].account) accountRank = accounts.at(l.account);
        const long long chosen = sort == DetailSort::TransactionDate ? static_cast<long long>(l.date.day)
                                 : sort == DetailSort::CheckNumber   ? checks.at(checkSortKey(l.checkNo))
                                                                     : 0;
        keys.push_back({accountRank, l.period, chosen, l.recordId});
    }
    auto before = [&](size_t a, size_t b) {
        const Key &x = keys[a], &y = keys[b];
        if (x.account != y.account) return x.account < y.account;
        if (x.period != y.period) return x.period < y.period;
        if (x.chosen != y.chosen) return descending ? x.chosen > y.chosen : x.chosen < y.chosen;
        if (sort == DetailSort::PostingOrder && descending) return x.record > y.record;
        return x.record < y.record;
    };
    bool sorted = true;   // as the lines' key reads them
    for (size_t i = 1; i < lines.size() && sorted; ++i) sorted = !before(i, i - 1);
    if (sorted) return;
    // Their positions are sorted, then each row moves once, cycle by cycle, in place.
    std::vector<size_t> order(lines.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(), before);
    for (size_t start = 0; start < order.size(); ++start) {
        if (order[start] == start) continue;
        LedgerLineRow held = std::move(lines[start]);
        size_t to = start;
        while (order[to] != start) {
            const size_t from = order[to];
            lines[to] = std::move(lines[from]);
            order[to] = to;
            to = from;
        }
        lines[to] = std::move(held);
        order[to] = to;
    }
}

std::optional<PeriodBalance> DetailData::balance(const std::string& account, int period) const {
    auto it = balances.find({account, period});
    if (it == balances.end()) return std::nullopt;
    return it->second;
}

DetailData gatherDetail(const GLLIMITSRecord& s, const std::optional<SYSTEMSRecord>& company) {
    DetailData d;
    const std::vector<std::string> listed =
        accountChoice(s) == AccountChoice::List ? limitAccountList(s.LimitID) : std::vector<std::string>{};
    std::set<std::string> listedSet;
    for (const std::string& a : listed) listedSet.insert(upper(a));
    const LedgerLineFilter filter = ledgerLineFilter(s, listed, company, {.listedAccountsInText = kListedAccountsInFilter});
    LedgerLineReader reader(filter, s.COMPAREPERIOD != 0);
    d.texts = reader.texts();
    // Room for every line on file: the rows never move while they are read (address space only;
    // what is not filled is never touched).
    d.lines.reserve(static_cast<size_t>(std::max(0LL, postedLineCount())));
    reader.read([&](LedgerLineRow&& row) {
        if (listed.size() > kListedAccountsInFilter && !listedSet.contains(upper(row.account))) return;
        d.lines.push_back(std::move(row));
    });
    const DetailSort sort = s.INCLUDECHECKS == 1 ? DetailSort::TransactionDate
                            : s.INCLUDECHECKS == 2 ? DetailSort::CheckNumber
                                                   : DetailSort::PostingOrder;
    sortDetailLines(d.lines, sort, s.SELECTEDCHECKS == 1);
    d.accounts = detailAccounts(s, d.lines, listedSet, company);

    const auto [low, high] = calendarPeriods();
    const LimitRange periods = periodRange(s);
    d.firstPeriod = s.SELECTEDFP && periods.from ? static_cast<int>(valueToLong(*periods.from)) : low;
    d.lastPeriod = s.SELECTEDFP && periods.to ? static_cast<int>(valueToLong(*periods.to)) : high;
    std::set<std::string> printed;
    for (const DetailAccount& a : d.accounts) printed.insert(a.number);
    LocalRecord<GLBALRecord> b;
    b.file().setRecordOrder();
    while (b.file().tryNext() == 0) {
        const std::string account = clip(b.rec.AccountNumber.str());
        if (!printed.contains(account) || (s.SELECTEDFP && !inRange(periods, Value(static_cast<long long>(b.rec.FiscalPeriod)))))
            continue;
        d.balances[{account, b.rec.FiscalPeriod}] = {b.rec.Balance.value(), b.rec.RunningBalance.value()};
    }
    return d;
}

}  // namespace qrv
