#include "reports/transactions/detail_gathering.h"

#include <algorithm>
#include <numeric>
#include <set>

#include "data/glfiscal.h"
#include "data/glmaster.h"
#include "reports/transactions/ledger_line_filter.h"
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
    const DepartmentSegment seg = *departmentSegment(*company);
    return sub(number, seg.start, seg.length) == *department;
}

std::vector<DetailAccount> detailAccounts(const GLLIMITSRecord& s, const std::vector<LedgerLineRow>& lines,
                                          const std::set<std::string>& listed, const std::optional<SYSTEMSRecord>& company) {
    std::map<std::string, std::string> accounts;
    for (const LedgerLineRow& l : lines) accounts.emplace(l.account, l.accountName);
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
    if (clipped.empty() || !std::all_of(clipped.begin(), clipped.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::string(checkNo);
    return clipped.size() >= 15 ? clipped : std::string(15 - clipped.size(), '0') + clipped;
}

void sortDetailLines(std::vector<LedgerLineRow>& lines, DetailSort sort, bool descending) {
    auto chosen = [sort](const LedgerLineRow& a, const LedgerLineRow& b) -> int {
        switch (sort) {
        case DetailSort::TransactionDate: return a.date.day < b.date.day ? -1 : (b.date.day < a.date.day ? 1 : 0);
        case DetailSort::CheckNumber: return checkSortKey(a.checkNo).compare(checkSortKey(b.checkNo));
        case DetailSort::PostingOrder: return 0;
        }
        return 0;
    };
    auto before = [&](const LedgerLineRow& a, const LedgerLineRow& b) {
        if (a.account != b.account) return a.account < b.account;
        if (a.period != b.period) return a.period < b.period;
        if (int c = chosen(a, b); c != 0) return descending ? c > 0 : c < 0;
        if (sort == DetailSort::PostingOrder && descending) return a.recordId > b.recordId;
        return a.recordId < b.recordId;
    };
    if (std::is_sorted(lines.begin(), lines.end(), before)) return;   // as the lines' key reads them
    // Rows are large: their positions are sorted, then each row moves once, cycle by cycle, in place.
    std::vector<size_t> order(lines.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return before(lines[a], lines[b]); });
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
