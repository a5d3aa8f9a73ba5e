#pragma once
// What a projection takes from the ledger: the line items of its statement format in sort order
// with their account members, the accounts' balances at the end of the period before the
// projection starts, which accounts are sales accounts, and the company's special accounts and the
// line items that hold them.

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "runtime/values/decimal.h"

namespace qrv {

struct ProjectionLineItem {
    uint16_t id = 0;
    bool carriesAmounts = false;  // a master or single-account line item
    bool incomeStatement = false;  // the income statement's first line item or one after it
    std::vector<std::string> accounts;  // its account members, in key order
};

struct ProjectionLedger {
    std::vector<ProjectionLineItem> items;  // the format's line items in sort order
    // Balances at the end of the period before the projection, by account number (trailing blanks
    // dropped), for accounts that are in the chart and have a row for that period.
    std::map<std::string, Decimal> openingBalances;
    std::set<std::string> salesAccounts;  // accounts of the sales type
    Decimal openingCash;  // the balances before the projection of every cash account of the chart
    std::string quickExcludedAccount, retentionReceivableAccount;
    // The line items that hold the company's special accounts; none when the format has none.
    std::optional<uint16_t> receivablesItem, payablesItem, currentEarningsItem, retainedEarningsItem;
};

}  // namespace qrv
