#pragma once
// What one gathering read from the companies of a multi-company format: the companies (CompanyQ),
// their period balances renumbered to the printing company's periods (BalanceQ) and their charts
// of accounts (GLMasterQ). A gathering is built whole on its worker thread and then published as
// one unchanging value (gathering_state.h): readers never see one half filled, nor two mixed.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "runtime/values/decimal.h"
#include "runtime/values/field_types.h"

namespace qrv {

// A CompanyQ row.
struct GatheredCompany {
    std::string id;  // QCOMPANY
    std::string name;  // COM:CompanyName
    std::string dataPath;  // QDATAPATH
    int startPeriod = 0;  // QSTARTFP: the company's period matching the printing company's "from" period
    int endPeriod = 0;  // QENDFP: ... its "to" period
    int offset = 0;  // QOFFSET: added to the company's period numbers
};

// A BalanceQ row: a GLBAL row of a company under the printing company's period number.
struct GatheredBalance {
    std::string account;  // BQACCOUNTNUMBER
    int period = 0;  // BQFISCALPERIOD
    Decimal balance;  // BQBALANCE: the period's activity
    Decimal running;  // BQRUNNINGBALANCE: the balance at the period's end
    Decimal budget;  // BQBUDGET
    double budgetPercent = 0;
    std::string company;  // BQCOMPANY
};

// A GLMasterQ row.
struct GatheredAccount {
    std::string account;  // MQACCOUNT
    std::string description;  // MQDESCRIPTION
    std::string company;  // MQCOMPANY
    std::string accountType;  // MQACCOUNTTYPE, the chart's letter
    bool currentEarnings = false;  // MQCURRENTEARNINGS
};

// A company of the format that could not be read, and why.
struct UnreadCompany {
    std::string id;
    std::string reason;
    bool folderReached = false;  // its folder was there: its files could not be opened or read
};

// A period of the printing company with its dates.
struct DatedPeriod {
    int period = 0;
    Date begin, end;
};

// The printing company's periods a gathering of balances maps the others' onto.
struct GatheringPeriods {
    int fromPeriod = 0, toPeriod = 0;  // MCFromPeriod, MCToPeriod
    Date fromStart, fromEnd;  // MCFromStartDate, MCFromEndDate (0 when the period does not exist)
    Date toStart, toEnd;  // MCToStartDate, MCToEndDate
};

struct Gathering {
    uint16_t format = 0;  // the multi-company format gathered for
    bool withBalances = false;  // BuildMCQueues' gathering, not only the charts
    GatheringPeriods periods;
    std::vector<GatheredCompany> companies;
    std::vector<GatheredBalance> balances;
    std::vector<GatheredAccount> accounts;
    std::vector<UnreadCompany> unread;  // left out

    bool wasRead(std::string_view company) const;
    const GatheredCompany* company(std::string_view id) const;
    // Lookups as the readers make them (account numbers and company ids ignore trailing blanks and
    // letter case); the first matching row.
    const GatheredAccount* account(std::string_view account, std::string_view company) const;
    const GatheredBalance* balance(std::string_view account, int period, std::string_view company) const;
    // Builds the lookups; called once the rows are complete.
    void index();

private:
    using AccountKey = std::pair<std::string, std::string>;
    using BalanceKey = std::tuple<std::string, int, std::string>;
    std::map<AccountKey, size_t> accountAt_;
    std::map<BalanceKey, size_t> balanceAt_;
};

// Account numbers and company ids as the lookups compare them.
std::string gatheredKey(std::string_view text);

}  // namespace qrv
