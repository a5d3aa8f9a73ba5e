/*
 * Works out which accounts the detail prints and hands them over one by one with their lines
 * sorted. The constructor turns the limit set into a filter and a reader, then merges the accounts
 * that have posted lines with those the selection chooses into candidates_. nextAccount() walks
 * that list by next_, reading an account's lines only on its turn, while accountsToPrint() may
 * shrink the same list ahead of next_. readBalances() has to run before balance() has rows to
 * find. gatherDetail() runs the same walk to its end and collects everything.
 */
#include "reports/transactions/detail_gathering.h"

#include <algorithm>
#include <iterator>
#include <map>

#include "data/glfiscal.h"
#include "data/glmaster.h"
#include "reports/limits/account_selection.h"
#include "reports/transactions/ledger_line_filter.h"
#include "runtime/values/digits.h"
#include "runtime/records/local_record.h"
#include "runtime/reports/row_order.h"
#include "runtime/values/text.h"
#include "suite/services/limit_ranges.h"

namespace qrv {

namespace {

// The lowest and highest period of the calendar.
std::pair<int, int> calendarPeriods() {
    // The key is set again before the second read, so that reading backwards starts from the end
    // of the calendar. With no period on file both reads fail and the result is {0, 0}.
    LocalRecord<GLFISCALRecord> p;
    p.file().set("KEYFISCALPERIODUP");
    const int low = p.file().tryNext() == 0 ? p.rec.FiscalPeriod : 0;
    p.file().set("KEYFISCALPERIODUP");
    const int high = p.file().tryPrevious() == 0 ? p.rec.FiscalPeriod : low;
    return {low, high};
}

}  // namespace

// Zero-filling makes text order agree with number order: "987" becomes "000000000000987" and sorts
// before "1024", which plain text would put first.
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
        // The day for a date sort, the rank of the check key for a check sort, 0 for posting
        // order, which leaves the choice to the record number.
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
    // Descending turns the chosen field only; account and period stay ascending. Records 7 and 9
    // of one date keep the order 7, 9 in a descending date sort, but come as 9, 7 in descending
    // posting order.
    sortRowsByKeys(lines, keys, [&](const Key& x, const Key& y) {
        if (x.account != y.account) return x.account < y.account;
        if (x.period != y.period) return x.period < y.period;
        if (x.chosen != y.chosen) return descending ? x.chosen > y.chosen : x.chosen < y.chosen;
        if (sort == DetailSort::PostingOrder && descending) return x.record > y.record;
        return x.record < y.record;
    });
}

// The initializers depend on the members' declaration order: filter_ needs selection_ ready, and
// reader_ needs filter_.
DetailGathering::DetailGathering(const GLLIMITSRecord& s, const std::optional<SYSTEMSRecord>& company)
    : selection_(s, company),
      filter_(ledgerLineFilter(s, selection_.listed(), company, {.listedAccountsInText = kListedAccountsInFilter})),
      reader_(std::make_unique<LedgerLineReader>(filter_, s.COMPAREPERIOD != 0)) {
    sort_ = s.INCLUDECHECKS == 1   ? DetailSort::TransactionDate
            : s.INCLUDECHECKS == 2 ? DetailSort::CheckNumber
                                   : DetailSort::PostingOrder;
    descending_ = s.SELECTEDCHECKS == 1;

    // Every account with lines may list some; those the selection chooses print even without.
    std::map<std::string, std::optional<std::string>> accounts;
    // A candidate without a name prints only if it lists a line; the loop below gives a name to
    // each account the selection chooses.
    for (std::string& number : postedLineAccounts()) accounts.emplace(std::move(number), std::nullopt);
    LocalRecord<GLMASTERRecord> a;
    a.file().set("KEYACCOUNT");
    while (a.file().tryNext() == 0) {
        const std::string number = clip(a.rec.AccountNumber.str());
        if (selection_.selects(number, a.rec.Active == 1)) accounts[number] = clip(a.rec.Description.str());
    }
    for (auto& [number, name] : accounts) candidates_.push_back({number, std::move(name)});

    const auto [low, high] = calendarPeriods();
    const LimitRange periods = periodRange(s);
    // An open side takes the calendar's end: with periods 1 to 24 on file, "From" 3 and no "To"
    // give 3 and 24. balancePeriods_ leaves such a side empty instead.
    firstPeriod_ = s.SELECTEDFP && periods.from ? static_cast<int>(valueToLong(*periods.from)) : low;
    lastPeriod_ = s.SELECTEDFP && periods.to ? static_cast<int>(valueToLong(*periods.to)) : high;
    balancePeriods_ = s.SELECTEDFP ? PeriodSpan{periods.from ? std::optional<int>(firstPeriod_) : std::nullopt,
                                                periods.to ? std::optional<int>(lastPeriod_) : std::nullopt}
                                   : PeriodSpan{};
}

Result DetailGathering::readBalances() { return BalanceTable::read(balancePeriods_, balances_); }

DetailGathering::~DetailGathering() = default;

// With 51 listed accounts the filter text names none of them, so the list is checked here before
// any line is read.
bool DetailGathering::mayList(const Candidate& c) const {
    return selection_.listed().size() <= kListedAccountsInFilter || selection_.choiceSelects(c.number);
}

size_t DetailGathering::accountsToPrint() {
    if (!counted_) {
        // An account the selection does not choose prints only when it lists a line: those that
        // list none are left out now, so that the count is of the accounts that print.
        std::vector<Candidate> kept(candidates_.begin(), candidates_.begin() + static_cast<ptrdiff_t>(next_));
        // Candidates before next_ are kept as they are, so next_ still points to the same account
        // after the list is replaced.
        for (size_t i = next_; i < candidates_.size(); ++i) {
            Candidate& c = candidates_[i];
            bool lists = c.name.has_value();
            if (!lists && mayList(c)) reader_->readAccount(c.number, [&lists](LedgerLineRow&&) { lists = true; });
            if (lists) kept.push_back(std::move(c));
        }
        candidates_ = std::move(kept);
        counted_ = true;
    }
    return candidates_.size();
}

bool DetailGathering::nextAccount(DetailAccountLines& out) {
    while (next_ < candidates_.size()) {
        const Candidate& c = candidates_[next_++];
        out.lines.clear();
        if (mayList(c))
            reader_->readAccount(c.number, [&](LedgerLineRow&& row) { out.lines.push_back(std::move(row)); });
        // Taken after the reading, because readAccount() starts a new text store for each account
        // and the lines view the bytes in it.
        out.texts = reader_->texts();
        if (out.lines.empty() && !c.name) continue;
        sortDetailLines(out.lines, sort_, descending_);
        // The name the account's lines know it by (also "Account Not Found" for one not on file).
        out.account = {c.number, out.lines.empty() ? *c.name : out.lines.front().accountName()};
        return true;
    }
    out = DetailAccountLines{};
    return false;
}

DetailData gatherDetail(const GLLIMITSRecord& set, const std::optional<SYSTEMSRecord>& company) {
    DetailData d;
    DetailGathering gathering(set, company);
    DetailAccountLines account;
    while (gathering.nextAccount(account)) {
        d.accounts.push_back(account.account);
        d.texts.push_back(account.texts);
        // Moved rows keep valid texts, since the store they view is held in d.texts.
        std::move(account.lines.begin(), account.lines.end(), std::back_inserter(d.lines));
    }
    return d;
}

}  // namespace qrv
