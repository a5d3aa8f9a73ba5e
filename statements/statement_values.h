#pragma once
// What the bands of a statement print: the values of the line being printed (its text, account
// number, amounts, percents of sales, department columns) and the column headings in force. The
// statement engine fills them and names the band; the report's bands show them.

#include <array>
#include <string>

#include "runtime/values/decimal.h"

namespace qrv {

// The six amounts of an income-statement line, debit-positive until turned for printing. On the
// balance sheet only the balance is used.
struct LineAmounts {
    Decimal runningBal;  // the balance at the end of the To period (year to date on the income statement)
    Decimal fpAmount;  // the activity of the period range
    Decimal budgetMonth;  // the budgets of the period range
    Decimal budgetYear;  // the budgets of the year-to-date budget range
    Decimal runningBal2;  // the compare year: the balance at the end of the last compared period
    Decimal fpAmount2;  // the activity of the compared periods

    LineAmounts& operator+=(const LineAmounts& o);
    void negate();
};

inline constexpr size_t kDepartmentColumns = 7;

struct StatementValues {
    std::string accountNumber;
    std::string description;
    LineAmounts amounts;
    Decimal overUnderMonth, overUnderYear;
    Decimal fpPercent, yearPercent, bfpPercent, byearPercent, fpPercent2, yearPercent2;
    std::array<Decimal, kDepartmentColumns> columns{};
    int indent = 0;  // a balance-sheet total's tab steps
    bool doubleRule = false;  // a balance-sheet total at the deepest indent
    // Cash-flow lines: a category or balance's two amounts, or a section total.
    Decimal monthAmount, yearAmount;
    // Assignment lists.
    std::string lineItemTitle, department;

    // Column headings, kept from the heading line that set them.
    std::string fpHeading, ytdHeading, perHeading, fpHeading2, ytdHeading2;
    std::array<std::string, kDepartmentColumns> departmentHeadings{};
    size_t departmentColumnsShown = 0;
};

enum class StatementBand {
    GroupHeader,
    GroupHeaderCentered,
    GroupHeaderCenteredLarge,
    Space,
    Page,
    BSLineItem,
    BSTotal,
    IncHeading2,
    IncLineItem2,
    IncTotal2,  // the plain layout
    IncHeadingC,
    IncLineItemC,
    IncTotalC,  // the compare layout
    IncHeading,
    IncLineItem,
    IncTotal,  // the budget layout
    MultiHead,
    MultiLine,
    MultiTotal,  // all departments on one page
    CFTitle,
    CFHeader,
    CFDetail,
    CFTotal,  // the cash-flow statement
    UnassignTitle,
    UnassignDetail,
    OverAssignTitle,
    OverAssignDetail,
};

inline constexpr const char* kUnassignedTitle =
    "The following accounts have not been assigned to a financial statement line item.";
inline constexpr const char* kOverAssignedTitle =
    "The following accounts have been assigned to more than one financial statement line item.";

// Where the engine's printing goes: the report's bands, or a test's record of them.
class StatementSink {
public:
    virtual ~StatementSink() = default;
    virtual void print(StatementBand band, const StatementValues& values) = 0;
    // How far the walk has come (0 to 100) and what it is doing ("Generating Balance Sheet").
    virtual void progress(int /*percent*/) {}
    virtual void caption(const std::string& /*text*/) {}
};

}  // namespace qrv
