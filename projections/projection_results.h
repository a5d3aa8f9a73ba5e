#pragma once
// What the projection engine works out for the three projection reports: the monthly income
// statement by line item, the monthly cash flow, and the monthly balance sheets by line item with
// the statement of owners' equity. Amounts follow the ledger's sign; the reports turn it where
// they print credits.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "projections/projection_plan.h"

namespace qrv {

// One income-statement line item's monthly amounts.
struct ProjectedIncomeRow {
    uint16_t item = 0;
    bool sales = false;  // one of its accounts is a sales account
    MonthAmounts amount{};
};

enum class ProjectedCashRowKind {
    BeginningCash,
    Receipt,
    ReceiptsTotal,
    Disbursement,
    DisbursementsTotal,
    NetCashFlow,
    Adjustment,  // `adds` says the way it moves cash
    AdjustedNetCashFlow,
    EndingCash
};

struct ProjectedCashRow {
    std::string title;
    ProjectedCashRowKind kind = ProjectedCashRowKind::Receipt;
    bool adds = true;  // adjustments: true adds to cash, false takes from it
    MonthAmounts amount{};  // as printed: positive
};

struct ProjectedCashFlow {
    std::vector<ProjectedCashRow> rows;  // in print order, totals worked out
    const ProjectedCashRow& row(ProjectedCashRowKind kind) const;  // the first of its kind
    const ProjectedCashRow* find(const std::string& title) const;
};

struct BalanceSheetRow {
    uint16_t item = 0;
    Decimal opening;
    MonthAmounts change{};  // the month's movement
    MonthAmounts balance{};  // the balance at the month's end
    std::array<Decimal, 3> yearEnd{};  // the balance at each fiscal year end (zero without one)
};

// Positive figures for each projected fiscal year.
struct OwnersEquity {
    std::array<Decimal, 3> beginning{}, newInvestment{}, netIncome{}, dividends{}, ending{};
};

struct ProFormaBalanceSheets {
    std::vector<BalanceSheetRow> rows;  // the balance-sheet line items that carry amounts, in sort order
    uint16_t cashItem = 0;
    std::array<int, 3> yearEndMonth{};  // projection months of the three fiscal year ends; 0 without
    // Column titles: "(Dec 2027)" for the three year ends, then the first projected month.
    std::array<std::string, 4> columnTitle{};
    OwnersEquity equity;
    Decimal quickExcluded, retentionReceivable;  // opening balances, left out of quick assets
    const BalanceSheetRow* find(uint16_t item) const;
    bool hasYearEnd() const { return yearEndMonth[0] != 0; }
};

}  // namespace qrv
