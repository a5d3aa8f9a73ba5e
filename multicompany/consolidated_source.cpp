/*
 * Feeds a gathering to the statement engine under keys that join company and account number. The
 * constructor registers the accounts, then their figures, and notes which accounts are current
 * earnings. The overrides later split such a key again to print, list or group the account.
 */
#include "multicompany/consolidated_source.h"

#include "ledger/kinds.h"
#include "ledger/statement_format.h"

namespace qrv {

namespace {

// "OPS:1000" -> company "OPS", account "1000".
std::pair<std::string, std::string> splitCompanyAccount(const std::string& key) {
    // Only the first colon splits, so "OPS:10:00" gives account "10:00"; a key without a colon is
    // all account, with a blank company.
    const size_t colon = key.find(':');
    if (colon == std::string::npos) return {{}, key};
    return {key.substr(0, colon), key.substr(colon + 1)};
}

}  // namespace

ConsolidatedStatementSource::ConsolidatedStatementSource(const Gathering& gathering) {
    for (const GatheredAccount& a : gathering.accounts) {
        const std::string key = companyAccountKey(a.company, a.account);
        addAccount({key, a.description, kindOf<AccountType>(a.accountType), {}});
        // isCurrentEarnings looks up through the same key function; the two must change together.
        if (a.currentEarnings) currentEarnings_.insert(statementAccountKey(key));
    }
    for (const GatheredBalance& b : gathering.balances)
        addFigures(companyAccountKey(b.company, b.account), b.period, {b.balance, b.running, b.budget});
}

std::string ConsolidatedStatementSource::printedNumber(const std::string& account) const {
    return splitCompanyAccount(account).second;
}

std::string ConsolidatedStatementSource::listedAs(const StatementAccount& account) const {
    const auto [company, number] = splitCompanyAccount(account.number);
    return "(" + company + ") " + number + " - " + account.description;
}

// Accounts of one company share this answer: "OPS:1000" and "OPS:3900" both give the key of "OPS".
std::string ConsolidatedStatementSource::earningsOwner(const std::string& account) const {
    return statementAccountKey(splitCompanyAccount(account).first);
}

bool ConsolidatedStatementSource::isCurrentEarnings(const std::string& account) const {
    return currentEarnings_.count(statementAccountKey(account)) != 0;
}

}  // namespace qrv
