/*
 * Keeps a statement's accounts and period figures in memory and answers the engine's lookups and
 * sums from them. A derived source fills it through the two adding methods; one map, keyed by the
 * normalized account number, ties an account's place in the list to its period rows. Filling must
 * be finished before lookups, since the pointers handed out lead into vectors that move as they
 * grow.
 */
#include "statements/statement_source.h"

#include <algorithm>

#include "runtime/values/text.h"

namespace qrv {

std::string statementAccountKey(std::string_view account) { return upper(clip(account)); }

std::string StatementSource::listedAs(const StatementAccount& account) const {
    return account.number + " - " + account.description;
}

const StatementSource::Held* StatementSource::held(std::string_view account) const {
    const auto at = byNumber_.find(statementAccountKey(account));
    return at == byNumber_.end() ? nullptr : &at->second;
}

namespace {

// Finds the first row at or after the period, and needs the rows ascending. With rows 1, 2 and 4,
// period 3 gives row 4, so an exact lookup must still compare the period.
template <class Rows>
auto firstRowFrom(Rows& rows, int period) {
    return std::lower_bound(rows.begin(), rows.end(), period, [](const auto& r, int p) { return r.period < p; });
}

}  // namespace

const PeriodFigures* StatementSource::figures(std::string_view account, int period) const {
    const Held* h = held(account);
    if (!h) return nullptr;
    const auto at = firstRowFrom(h->periods, period);
    return at == h->periods.end() || at->period != period ? nullptr : &at->figures;
}

std::vector<std::pair<int, const PeriodFigures*>> StatementSource::rows(std::string_view account, int from,
                                                                        int to) const {
    std::vector<std::pair<int, const PeriodFigures*>> out;
    const Held* h = held(account);
    if (!h || from > to) return out;
    for (auto at = firstRowFrom(h->periods, from); at != h->periods.end() && at->period <= to; ++at)
        out.emplace_back(at->period, &at->figures);
    return out;
}

// Periods without a row add nothing, and an unknown account or a reversed range sums to zero.
Decimal StatementSource::activity(std::string_view account, int from, int to) const {
    Decimal sum;
    for (const auto& [period, f] : rows(account, from, to)) sum += f->activity;
    return sum;
}

Decimal StatementSource::endingBalances(std::string_view account, int from, int to) const {
    Decimal sum;
    for (const auto& [period, f] : rows(account, from, to)) sum += f->running;
    return sum;
}

Decimal StatementSource::budget(std::string_view account, int from, int to) const {
    Decimal sum;
    for (const auto& [period, f] : rows(account, from, to)) sum += f->budget;
    return sum;
}

const StatementAccount* StatementSource::account(std::string_view number) const {
    const Held* h = held(number);
    return h && h->index >= 0 ? &accounts_[static_cast<size_t>(h->index)] : nullptr;
}

void StatementSource::addAccount(StatementAccount account) {
    Held& h = byNumber_[statementAccountKey(account.number)];
    // The first account of a number is kept and later ones are dropped. Figures may come before
    // their account: the entry then exists with index -1 and gets its place here.
    if (h.index >= 0) return;
    h.index = static_cast<long>(accounts_.size());
    accounts_.push_back(std::move(account));
}

void StatementSource::addFigures(std::string_view account, int period, const PeriodFigures& figures) {
    std::vector<PeriodRow>& rows = byNumber_[statementAccountKey(account)].periods;
    // Counts every row handed in, also one that replaces an earlier row.
    ++rowCount_;
    if (rows.empty()) rows.reserve(expectedPeriods_);
    if (rows.empty() || rows.back().period < period) {  // the usual order: periods ascending
        rows.push_back({period, figures});
        return;
    }
    // The last period is not below this one, so the search cannot end past the last row.
    const auto at = firstRowFrom(rows, period);
    if (at->period == period) at->figures = figures;
    else rows.insert(at, {period, figures});
}

}  // namespace qrv
