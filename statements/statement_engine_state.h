#pragma once
// The working state of one statement run, shared by the files of the statement engine (the
// balance sheet and income statements, the consolidation, the cash flow, the assignment lists,
// the sales figures and the text rows). Nothing outside the engine includes it.

#include <map>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "statements/statement_engine.h"
#include "statements/statement_line_text.h"

namespace qrv {

// The sales a line's percents are taken against, for one department ("nodep" without departments,
// "CON" for them all).
struct SalesFigures {
    Decimal year, period, year2, period2, budgetYear, budgetPeriod;
};

inline constexpr const char* kNoDepartment = "nodep";
inline constexpr const char* kConsolidation = "CON";

struct StatementEngine::Impl {
    Impl(StatementOptions o, CompanyStatementSetup c, const StatementSource& s, OverUnderAdjustment ou, CashTracer t,
         std::vector<std::string>& text, std::vector<std::vector<std::string>>& file, Decimal& net)
        : options(std::move(o)),
          company(std::move(c)),
          source(s),
          overUnder(ou),
          tracer(std::move(t)),
          textRows(text),
          fileRows(file),
          netIncome(net) {}

    const StatementOptions options;
    const CompanyStatementSetup company;
    const StatementSource& source;
    const OverUnderAdjustment overUnder;
    const CashTracer tracer;
    std::vector<std::string>& textRows;
    std::vector<std::vector<std::string>>& fileRows;
    Decimal& netIncome;
    std::map<std::string, Decimal> netIncomeOf;  // by the company it belongs to (earningsOwner)

    StatementFormat format;
    StatementSink* sink = nullptr;
    LineMacroValues macros;
    std::map<std::string, Decimal> cutOff;  // by account key
    int maxIndent = 0;
    std::map<int, int> indentRank;  // balance-sheet indent -> its rank among them

    // What each line item was worked out to first, with its department and department columns.
    struct Stored {
        LineAmounts amounts;
        std::string department;
        size_t departmentColumn = 0;  // 1-based place among the departments; 0 none
        std::vector<Decimal> columns;  // per department column, the consolidated one last
    };
    std::unordered_map<uint16_t, Stored> stored;
    std::map<std::string, SalesFigures> sales;

    // The departments that have a column, in identifier order (all departments on one page).
    std::vector<StatementDepartment> departmentColumns;

    // The line being printed and the headings in force.
    StatementValues values;
    std::vector<Decimal> lineColumns;  // the line's department columns, the consolidated one last
    int linesPrinted = 0;
    bool printing = true;  // this pass prints (else it only works out)
    std::string department;  // the current department; blank for the company
    bool zeroDepartment = false;
    bool consolidating = false;
    bool consolidated = false;  // a consolidated statement was made

    // Assignment lists. A row is computed with an amount once an account line whose own account it
    // is came out with a balance or activity.
    struct Unassigned {
        std::string key, account, description;
        bool computedWithAmount = false;
    };
    struct OverAssigned {
        std::string key, account, itemTitle, department;
        bool computedWithAmount = false;
    };
    std::vector<Unassigned> unassigned;
    std::vector<OverAssigned> overAssigned;
    std::vector<DanglingMember> membersGone;

    // ---- statement_engine.cpp ----
    void prepare();
    void workOutNetIncomeAndIndents();
    void printBalanceSheet();
    void printIncomeStatements();
    void incomeStatementWalk();
    void balanceSheetLine(const StatementLineItem& item);
    void incomeLine(const StatementLineItem& item);
    void total(const std::vector<uint16_t>& members);
    void heading(const StatementLineItem& item);
    void lineText(const StatementLineItem& item);
    bool columnHeadingMarker(const StatementLineItem& item) const;
    void applyOverUnder(const StatementLineItem& item);
    void store(const StatementLineItem& item);
    void percentsAndOverUnder(const StatementLineItem& item);
    void clearLine();
    void print(StatementBand band);
    void capitalise(StatementBand band);
    void progress(const StatementLineItem& item);
    bool currentEarnings(const std::string& account) const;
    bool keptWhenZero(const StatementLineItem& item) const;
    Decimal netIncomeShownBy(const std::string& account) const;
    Decimal cutOffOf(const std::string& account) const;
    bool selected(const std::string& id) const;
    bool incomeBandsOfLayout(StatementBand& heading, StatementBand& line, StatementBand& total) const;

    // ---- consolidation_walk.cpp ----
    void buildDepartmentColumns();
    void departmentColumnsOfTotal(const StatementLineItem& item);
    size_t departmentColumnOf(const std::string& department) const;
    void printConsolidation();
    void consolidationWalk(size_t firstColumn);
    void showColumns(size_t firstColumn);

    // ---- cash_flow_statement.cpp ----
    std::optional<TracedCash> traced;
    int yearStartPeriod = 0;
    void printCashFlow();

    // ---- assignment_lists.cpp ----
    void buildAssignmentLists();
    void recordAssignmentAmounts(const StatementLineItem& item);
    void printAssignmentLists();

    // ---- sales_figures.cpp ----
    void workOutSales();
    void workOutConsolidatedSales();
    void workOutBudgetedYearSales();
    const SalesFigures* salesOf(const std::string& department) const;

    // ---- statement_text_rows.cpp ----
    void textRowsOf(StatementBand band);
    bool consolidatedTextRowsOf(StatementBand band);
    void fileRow(std::vector<std::string> columns);
};

}  // namespace qrv
