#pragma once
// What the trial balance prints, worked out before it prints: per account its balance at the
// start of the period range, the debits and credits posted in the range, its balance at the end
// and the change, in account order or under the line items of a statement format (then the
// accounts of no printed line item), with the totals of every line.
//
// The debits and credits are those of the posted lines of the range; a range of one locked period
// shows that period's net activity on the side it falls on. The starting balance is the ending
// balance less the change. An account without a balance row for the last period still prints, its
// ending balance carried from its latest earlier row (or its beginning balance) by the posted lines
// after it, with a note under it. The accounts met on no gathered line item are listed after the
// totals with their ending balance and the last period's net activity alone, whatever the set's
// limits, and are not counted in the totals.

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
    std::string note{};  // printed under the line (a duplicated member, a missing balance row)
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
    // members; only their ending balance, the last period's net activity (`change`) and a note.
    std::vector<TrialBalanceLine> unassigned{};
    TrialBalanceTotals totals;  // the account lines, not the unassigned ones
    int format = 0;  // statement order: the format printed by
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
