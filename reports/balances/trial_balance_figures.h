#pragma once
// What the trial balance prints, worked out before it prints: per account its balance at the
// start of the period range, the debits and credits posted in the range, its balance at the end
// and the change, in account order or under the line items of a statement format (then the
// accounts of no printed line item), with the totals of every line.
//
// The debits and credits are those of the posted lines of the range; a range of one locked period
// shows that period's net activity on the side it falls on. The starting balance is the ending
// balance less the change. An account without a balance row for the last period gets no line and
// is not listed among the accounts of no line item: a note says that its balance does not exist.
// By statement with no format chosen, the line items of every format are gathered, and an account
// on line items of several formats prints under each; the totals count every account once. The
// accounts met on no gathered line item are listed after the totals with their ending balance and
// the last period's net activity alone, whatever the set's limits, and are not counted in the
// totals.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/systems.h"
#include "ledger/debit_credit_totals.h"
#include "runtime/values/decimal.h"
#include "runtime/values/result.h"
#include "suite/records/limits.h"

namespace qrv {

enum class TrialBalanceOrder { Account, Statement };

struct TrialBalanceLine {
    uint16_t group = 0;  // statement order: the line item
    std::string account{};
    std::string description{};
    Decimal starting{}, debits{}, credits{}, ending{}, change{};
    std::string note{};  // printed under the line (a member met twice under one line item)
};

struct TrialBalanceGroup {
    uint16_t id = 0;
    std::string description{};
    uint16_t sort = 0;
};

struct TrialBalanceTotals {
    Decimal starting{}, debits{}, credits{}, ending{}, change{};
    void add(const TrialBalanceLine& l);
};

struct TrialBalanceFigures {
    TrialBalanceOrder order = TrialBalanceOrder::Account;
    int fromPeriod = 0, toPeriod = 0;
    std::string periodText{};  // "January 2024 (FP 1) - March 2024 (FP 3)"
    std::vector<TrialBalanceGroup> groups{};  // statement order: the line items with lines, in statement order
    std::vector<TrialBalanceLine> lines{};  // account order; statement order by line item, then account
    // Statement order: the accounts of no gathered line item that the limits did not leave out as
    // members and that have a balance row for the last period; only their ending balance and the
    // last period's net activity (`change`).
    std::vector<TrialBalanceLine> unassigned{};
    // The accounts the report would have printed but for a missing balance row of the last period:
    // a note each, in account order.
    std::vector<std::string> missingBalances{};
    TrialBalanceTotals totals;  // the account lines (each account once), not the unassigned ones
    int format = 0;  // statement order: the format printed by; 0 every format
};

// The periods of a set: From and To, both 0 become the current period; From 0 becomes To (the
// caller stores that); To 0 becomes From.
struct TrialBalancePeriods {
    int from = 0;
    int to = 0;
    bool storeFrom = false;  // the set's From was 0 and takes its To
};
TrialBalancePeriods trialBalancePeriods(const GLLIMITSRecord& set, int currentPeriod);

// "<description of From> (FP n)", and " - <description of To> (FP m)" when they differ.
std::string trialBalancePeriodText(int from, int to);

// The figures of the set's periods into `figures`; a failure when the balances or the posted lines
// cannot be read.
Result gatherTrialBalance(const GLLIMITSRecord& set, int from, int to, const std::optional<SYSTEMSRecord>& company,
                          TrialBalanceFigures& figures);

}  // namespace qrv
