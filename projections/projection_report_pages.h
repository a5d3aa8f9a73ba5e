#pragma once
// The pages of the three projection reports, gathered from the engine's results and the statement
// format, as the reports print them: each page a title, column headings and rows of formatted
// cells, with the rows its part of the text export writes, cell for cell as spreadsheets read them.
// The cash flow and the income statement line the 36 months up with the fiscal years (the
// fiscal-year-end month lands in the twelfth column of a year); detail prints a page per year by
// month, summary one page by year.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ledger/statement_format.h"
#include "projections/liquidity_ratios.h"
#include "projections/projection_results.h"
#include "statements/statement_line_text.h"

namespace qrv {

enum class ReportRowKind { Line, Total, Heading, LeftHeading, CenteredHeading, LargeHeading, ColumnHeading, Space };

struct ReportRow {
    ReportRowKind kind = ReportRowKind::Line;
    std::string text;
    std::vector<std::string> cells;  // as printed
    int rank = 0;  // a total's rank among the indents of the totals: its amounts move rank x 100 units right
};

struct ReportPage {
    std::string title;
    std::vector<std::string> columns;  // column headings
    std::vector<ReportRow> rows;
    std::vector<std::string> subColumns;  // a second row of headings under the columns; none: no row
    std::vector<std::string> exported;  // the text export's rows of the page, their cells joined by tabs
    bool headingsShown = true;  // the column headings head the page (else they only place the amounts)
    // Three blocks side by side, one a year under its column heading: each block prints the row's text
    // beside that year's amount, and each section heading.
    bool yearBlocks = false;
};

struct ProjectionMonthTitles {
    std::array<std::string, kProjectionMonths> heading{};  // "Jan 2027", by projection month
    int fiscalYearEnd = 0;  // projection month 1..12; 0: none
};
ProjectionMonthTitles monthTitles(const ProjectionPlan& plan);

std::vector<ReportPage> cashFlowPages(const ProjectedCashFlow& flow, const ProjectionMonthTitles& titles, bool detail,
                                      const std::string& company);

// One walk of the income statement: a company with departments walks it once per department,
// printing that department's line items and those marked for all, and then comes to the
// consolidation ("CON"), which prints nothing; any other company walks it once over every line
// item. A department all of zeros prints nothing.
struct StatementDepartmentPass {
    std::optional<std::string> department;
    bool zero = false;
    bool consolidation = false;
};
std::vector<StatementDepartmentPass> statementDepartmentPasses();

// The progress window's caption of each walk, as it starts.
using ProgressCaption = std::function<void(const std::string&)>;

// Detail: a statement per year, summary: one over the three years; each with a walk per department.
// The statements run on from one to the next: only a page heading breaks the page, once the run
// has printed a line item or a page heading. A page or centered heading with a text (the format's
// own title lines) prints nothing more. A detail statement's months head its column-heading line
// items; the summary's year-end headings head its first page. The company's name heads the export
// (`macros.company`).
std::vector<ReportPage> incomeStatementPages(const std::vector<ProjectedIncomeRow>& income,
                                             const StatementFormat& format, const ProjectionMonthTitles& titles,
                                             const LineMacroValues& macros, bool detail,
                                             const std::vector<StatementDepartmentPass>& departments,
                                             const ProgressCaption& caption = {});

// The current column and the three year ends of each balance-sheet line item, the liquidity ratios
// when the set-up names the current-asset and current-liability line items, and the owners'
// equity. A page heading after a line item or a page heading starts a new page; a page or centered
// heading with a text prints nothing more.
std::vector<ReportPage> proFormaPages(const ProFormaBalanceSheets& sheets, const StatementFormat& format,
                                      const LineMacroValues& macros, uint16_t currentAssetsItem,
                                      uint16_t currentLiabilitiesItem);

}  // namespace qrv
