#pragma once
// One projection as the engine reads it: the header's settings, its 36 months, its sales items,
// expense lines and discretionary items. Amounts follow the ledger's sign (debits positive); every
// array is indexed by projection month (element 0 is month 1), not by calendar month.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/values/date.h"
#include "runtime/values/decimal.h"

namespace qrv {

inline constexpr int kProjectionMonths = 36;
using MonthAmounts = std::array<Decimal, kProjectionMonths>;

// GLPD:TYPE, compared exactly (trailing blanks aside); any other text is no kind and takes part in
// no computation.
enum class DiscretionaryKind {
    FixedAssetPurchase,
    FixedAssetSale,
    NewLongTermDebt,
    NewShortTermDebt,
    ShortTermDebtRepayment,
    AdditionalEquity,
    OwnerWithdrawal,
    IncomeTaxes
};
std::optional<DiscretionaryKind> discretionaryKindOf(std::string_view typeText);
const std::string& discretionaryTypeText(DiscretionaryKind kind);
// The eight texts in the order the item form offers them.
const std::vector<std::string>& discretionaryTypeTexts();

struct ProjectionMonth {
    int month = 0;  // 1 .. 36
    Date date;  // the 15th of the month
    std::string description;  // "Jan 2027"
    Decimal totalSales, amountCash, totalCost;
    Decimal percentCash;
    int percent30 = 100, percent60 = 0, percent90 = 0;
};

struct ProjectedSale {
    std::string description;
    MonthAmounts quantity{};
    Decimal price, cost;  // per unit
    uint16_t salesItem = 0, costItem = 0;
};

struct ProjectedExpense {
    std::string account;
    std::string description;
    MonthAmounts amount{};  // positive: a cost
    uint16_t lineItem = 0;  // 0: the format holds no line item for the account
};

struct DiscretionaryItem {
    std::string description;
    std::optional<DiscretionaryKind> kind;
    Decimal amount;
    int month = 0;  // 1 .. 36
    Decimal rate;  // yearly, in percent (new long-term debt)
    int term = 0;  // months; 0: no repayment schedule
    int usefulLife = 0;  // years; 0: not depreciated
    Decimal salvageValue;
    uint16_t lineItem = 0;  // the balance-sheet line item it posts to (income taxes: any)
    uint16_t expenseItem = 0;  // depreciation or interest line item
};

struct ProjectionPlan {
    uint32_t id = 0;
    std::string fiscalYearEnd;  // a month name; its first three letters are compared
    uint16_t cashItem = 0;  // the balance-sheet line item that is cash
    int startPeriod = 0;  // opening balances are those of the period before it
    bool zeroOpening = false;  // all opening balances zero
    int collect30 = 100, collect60 = 0, collect90 = 0;  // of the opening receivables
    std::vector<ProjectionMonth> months;  // in date order
    std::vector<ProjectedSale> sales;
    std::vector<ProjectedExpense> expenses;
    std::vector<DiscretionaryItem> discretionary;
};

// One month's repayment of new long-term debt.
struct DebtRepayment {
    int month = 0;  // projection month; may lie beyond 36
    Decimal principal, interest;
};
// The repayment schedule of one "New Long Term Debt" item with a term.
using DebtSchedule = std::function<std::vector<DebtRepayment>(const DiscretionaryItem& debt)>;

// "Jan 2027": the first three letters of the month's name and the year.
std::string MonthDescription(Date date);

// A sale's amount (quantity x price) or cost (quantity x cost) of one month, to the cent: the
// month totals, the income statement and the balance sheets all add the same cents.
Decimal saleAmount(const ProjectedSale& sale, int month);
Decimal saleCost(const ProjectedSale& sale, int month);

// The depreciation of a "Fixed Asset Purchase" in each month (zero where none), to the cent:
// (amount - salvage) / (life x 12) a month, from the month after the purchase, for at most the
// useful life, within the 36 months.
MonthAmounts monthlyDepreciation(const DiscretionaryItem& purchase);

// Two places, halves away from zero: every amount the projection keeps.
inline Decimal cents(const Decimal& value) { return value.rounded(2); }

}  // namespace qrv
