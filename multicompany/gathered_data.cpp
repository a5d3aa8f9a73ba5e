/*
 * Finds the rows of a gathering by account, period and company. `index` maps normalised keys to
 * row positions, and the account and balance lookups search those maps, while `company` and
 * `wasRead` scan the company list and need no index. Because positions are kept, adding, removing
 * or reordering rows calls for a new `index`.
 */
#include "multicompany/gathered_data.h"

#include "runtime/values/text.h"

namespace qrv {

// "ops  " and "OPS" both become "OPS".
std::string gatheredKey(std::string_view text) { return upper(clip(text)); }

bool Gathering::wasRead(std::string_view id) const { return company(id) != nullptr; }

const GatheredCompany* Gathering::company(std::string_view id) const {
    const std::string key = gatheredKey(id);
    for (const GatheredCompany& c : companies)
        if (gatheredKey(c.id) == key) return &c;
    return nullptr;
}

const GatheredAccount* Gathering::account(std::string_view number, std::string_view company) const {
    const auto at = accountAt_.find({gatheredKey(number), gatheredKey(company)});
    return at == accountAt_.end() ? nullptr : &accounts[at->second];
}

const GatheredBalance* Gathering::balance(std::string_view number, int period, std::string_view company) const {
    const auto at = balanceAt_.find({gatheredKey(number), period, gatheredKey(company)});
    return at == balanceAt_.end() ? nullptr : &balances[at->second];
}

void Gathering::index() {
    accountAt_.clear();
    balanceAt_.clear();
    // emplace leaves an existing key alone, so of duplicate rows the first one is found.
    for (size_t i = 0; i < accounts.size(); ++i)
        accountAt_.emplace(AccountKey{gatheredKey(accounts[i].account), gatheredKey(accounts[i].company)}, i);
    for (size_t i = 0; i < balances.size(); ++i)
        balanceAt_.emplace(
            BalanceKey{gatheredKey(balances[i].account), balances[i].period, gatheredKey(balances[i].company)}, i);
}

}  // namespace qrv
