#include "statements/statement_source.h"

#include "runtime/text.h"

namespace qrv {

std::string statementAccountKey(std::string_view account) { return upper(clip(account)); }

std::string StatementSource::listedAs(const StatementAccount& account) const {
    return account.number + " - " + account.description;
}

const StatementSource::Held* StatementSource::held(std::string_view account) const {
    const auto at = byNumber_.find(statementAccountKey(account));
    return at == byNumber_.end() ? nullptr : &at->second;
}

const PeriodFigures* StatementSource::figures(std::string_view account, int period) const {
    const Held* h = held(account);
    if (!h) return nullptr;
    const auto at = h->periods.find(period);
    return at == h->periods.end() ? nullptr : &at->second;
}

std::vector<std::pair<int, const PeriodFigures*>> StatementSource::rows(std::string_view account, int from,
                                                                        int to) const {
    std::vector<std::pair<int, const PeriodFigures*>> out;
    const Held* h = held(account);
    if (!h || from > to) return out;
    for (auto at = h->periods.lower_bound(from); at != h->periods.end() && at->first <= to; ++at)
        out.emplace_back(at->first, &at->second);
    return out;
}

Decimal StatementSource::activity(std::string_view account, int from, int to) const {
    Decimal sum;
    for (const auto& [period, f] : rows(account, from, to)) sum += f->activity;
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
    if (h.index >= 0) return;
    h.index = static_cast<long>(accounts_.size());
    accounts_.push_back(std::move(account));
}

void StatementSource::addFigures(std::string_view account, int period, const PeriodFigures& figures) {
    byNumber_[statementAccountKey(account)].periods[period] = figures;
    ++rowCount_;
}

}  // namespace qrv
