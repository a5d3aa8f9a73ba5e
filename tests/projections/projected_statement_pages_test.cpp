// The projected income statement's pages: one statement per department (the consolidation and a
// department of zeros print none, line items for all departments print in each), and page headings
// that start a new page once the run has printed output; so do those of the pro-forma balance sheets.
// A page or centered heading with a text (the format's own title lines) prints nothing more.

#include <gtest/gtest.h>

#include "data/glstmt.h"
#include "data/systems.h"
#include "projections/projection_report_pages.h"
#include "runtime/records/database.h"
#include "runtime/records/local_record.h"
#include "support/ledger_company.h"
#include "support/scratch_folder.h"

namespace qrv {
namespace {

struct LineSeed {
    uint16_t id;
    const char* type;
    const char* text;
    const char* department = "";
    bool allDepartments = false;
    const char* side = "D";
    const char* heading = "C";
    std::vector<uint16_t> members = {};
    uint16_t sort = 0;  // the print position; 0: ten times the id
};

class ProjectedStatementPages : public ::testing::Test {
protected:
    void SetUp() override {
        setDataFolder(folder.path().string());
        setControlFolder(folder.path().string());
        qrvtest::seedRecord<GLSTMTRecord>([](GLSTMTRecord& s) {
            s.StatementID = 1;
            s.Description = "Standard";
        });
    }
    static void setup(bool departments) {
        qrvtest::seedRecord<SYSTEMSRecord>([&](SYSTEMSRecord& s) {
            s.UseDepartments = departments ? 1 : 0;
            s.DepartmentSegment = 2;
            s.SegmentLength1 = 4;
            s.SegmentLength2 = 2;
        });
    }
    static void department(const char* id) {
        qrvtest::seedRecord<GLDEPRecord>([&](GLDEPRecord& d) {
            d.DepartmentID = id;
            d.Description = id;
        });
    }
    void line(const LineSeed& l) const {
        qrvtest::seedRecord<GLGROUPRecord>([&](GLGROUPRecord& g) {
            g.GROUPID = l.id;
            g.SortID = l.sort ? l.sort : static_cast<uint16_t>(l.id * 10);
            g.TYPE = l.type;
            g.Description = l.text;
            g.STATEMENTSTART = l.id == statementStart ? 1 : 0;
            g.StatementID = 1;
            g.HEADINGTYPE = l.heading;
            g.CREDITDEBIT = l.side;
            g.DepartmentID = l.department;
            g.PrintAllDepartments = l.allDepartments ? 1 : 0;
        });
        for (uint16_t member : l.members)
            qrvtest::seedRecord<GLGRPMEMRecord>([&](GLGRPMEMRecord& m) {
                m.GROUPID = l.id;
                m.TYPE = "I";
                m.MEMBERGROUP = member;
            });
    }
    static ProjectedIncomeRow income(uint16_t item, const char* month1, bool sales = false) {
        ProjectedIncomeRow r{item, sales, {}};
        r.amount[0] = Decimal::fromString(month1);
        return r;
    }
    std::vector<ReportPage> pages(const std::vector<ProjectedIncomeRow>& income, bool detail) {
        ProjectionMonthTitles titles;
        titles.fiscalYearEnd = 12;
        captions.clear();
        return incomeStatementPages(income, StatementFormat::read(1), titles, LineMacroValues{}, detail,
                                    statementDepartmentPasses(),
                                    [this](const std::string& caption) { captions.push_back(caption); });
    }
    // Each row as "text: first cell second cell".
    static std::vector<std::string> rows(const ReportPage& page) {
        std::vector<std::string> out;
        for (const ReportRow& r : page.rows)
            out.push_back(r.text + (r.cells.size() >= 2 ? ": " + r.cells[0] + " " + r.cells[1] : ""));
        return out;
    }
    test::ScratchFolder folder;
    uint16_t statementStart = 1;  // the line item where the income statement starts
    std::vector<std::string> captions;  // the progress window's, in order
};

TEST_F(ProjectedStatementPages, EachDepartmentHasItsStatementAndPageHeadingsBreakBetweenThem) {
    setup(true);
    for (const char* d : {"00", "10", "20", "CON"}) department(d);
    line({1, "H", "Income Statement", "", true, "D", "P"});
    line({10, "H", "Operations", "", true, "D", "L", {}, 15});
    line({2, "S", "Revenue", "10", false, "C"});
    line({3, "S", "Costs", "10"});
    line({4, "T", "Net Income", "10", false, "C", "C", {2, 3}});
    line({5, "S", "Revenue", "20", false, "C"});
    line({6, "T", "Net Income", "20", false, "C", "C", {5}});
    line({7, "S", "Overhead", "", true});
    line({8, "S", "Zero Department", "00"});
    line({9, "S", "Consolidated", "CON"});
    const std::vector<ProjectedIncomeRow> projected = {income(2, "-1000.00", true), income(3, "600.00"),
                                                       income(5, "-500.00", true),  income(7, "100.00"),
                                                       income(8, "50.00"),          income(9, "70.00")};

    const std::vector<ReportPage> summary = pages(projected, false);
    ASSERT_EQ(summary.size(), 2u);  // departments 10 and 20; the page heading before any output does not break
    // Sales of 1,500.00 in the first year: both sides print as positive percentages of them. The page
    // heading's text prints nothing; the left heading's does.
    EXPECT_EQ(rows(summary[0]), (std::vector<std::string>{"Operations", "Revenue: 1000 66.7%", "Costs: 600 40.0%",
                                                          "Net Income: 400 26.7%", "Overhead: 100 6.7%"}));
    EXPECT_EQ(rows(summary[1]), (std::vector<std::string>{"Operations", "Revenue: 500 33.3%", "Net Income: 500 33.3%",
                                                          "Overhead: 100 6.7%"}));
    EXPECT_EQ(summary[1].title, "Projected Income Statement for Three Years");
    // Each department's walk names it, the department of zeros too; the consolidation comes last.
    const std::vector<std::string> walks = {"Generating Department 00", "Generating Department 10",
                                            "Generating Department 20", "Generating Consolidation"};
    EXPECT_EQ(captions, walks);

    const std::vector<ReportPage> detail = pages(projected, true);
    ASSERT_EQ(detail.size(), 6u);  // each year's statement, a page per department
    EXPECT_EQ(detail[4].title, "Projected Income Statement for Third Year");
    EXPECT_EQ(rows(detail[4]).size(), 5u);
    EXPECT_EQ(detail[0].rows[3].cells.back(), "400");  // the year's total
    std::vector<std::string> threeYears;
    for (int y = 0; y < 3; ++y) threeYears.insert(threeYears.end(), walks.begin(), walks.end());
    EXPECT_EQ(captions, threeYears);
}

TEST_F(ProjectedStatementPages, WithoutDepartmentsOneStatementOfEveryLineItemAndALaterPageHeadingBreaks) {
    setup(false);
    line({1, "H", "Income Statement", "", false, "D", "P"});
    line({2, "S", "Revenue", "10", false, "C"});
    line({3, "H", "Expenses", "", false, "D", "P"});
    line({4, "S", "Costs", "20"});
    line({5, "T", "Net Income", "", false, "C", "C", {2, 4}});
    line({6, "H", "", "", false, "D", "P"});  // a page heading without a text: a break and an empty line
    line({7, "H", "Prepared [Today]"});  // centered: its text prints nothing
    line({8, "H", "Notes", "", false, "D", "L"});
    const std::vector<ReportPage> summary = pages({income(2, "-1000.00", true), income(4, "250.00")}, false);
    ASSERT_EQ(summary.size(), 3u);
    EXPECT_EQ(rows(summary[0]), (std::vector<std::string>{"Revenue: 1000 100.0%"}));
    EXPECT_EQ(rows(summary[1]), (std::vector<std::string>{"Costs: 250 25.0%", "Net Income: 750 75.0%"}));
    EXPECT_EQ(rows(summary[2]), (std::vector<std::string>{"", "Notes"}));
    EXPECT_EQ(summary[2].rows[0].kind, ReportRowKind::Space);
    EXPECT_EQ(captions, std::vector<std::string>{"Generating Income Statement"});
}

TEST_F(ProjectedStatementPages, AProFormaPageHeadingAfterLineItemsStartsAPageAndFourEmptyExportRows) {
    statementStart = 9;
    line({1, "H", "Assets", "", false, "D", "P"});  // before any line item: no break; its text prints nothing
    line({2, "H", "Current Assets", "", false, "D", "L"});
    line({3, "S", "Cash"});
    line({4, "T", "Total Assets", "", false, "D", "C", {3}});
    line({5, "H", "Liabilities", "", false, "D", "P"});
    line({6, "H", "Balance Sheet as of [Date]"});  // centered: its text prints nothing
    line({7, "H", "Due[Heading]", "", false, "D", "L"});  // no column headings here: a left heading
    line({8, "S", "Payables", "", false, "C"});
    line({9, "H", "Income Statement"});
    ProFormaBalanceSheets sheets;
    for (const auto& [item, opening] : {std::pair{3, "100.00"}, std::pair{8, "-100.00"}}) {
        BalanceSheetRow row;
        row.item = static_cast<uint16_t>(item);
        row.opening = Decimal::fromString(opening);
        sheets.rows.push_back(row);
    }
    sheets.columnTitle = {"(Dec 2027)", "(Dec 2028)", "(Dec 2029)", "(Jan 2027)"};
    const std::vector<ReportPage> pages =
        proFormaPages(sheets, StatementFormat::read(1), LineMacroValues{"", "Hillside", ""}, 0, 0);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(rows(pages[0]),
              (std::vector<std::string>{"Current Assets", "Cash: 100.00 0.00", "Total Assets: 100.00 0.00"}));
    EXPECT_EQ(pages[0].exported,
              (std::vector<std::string>{"Hillside", "Pro Forma Balance Sheets", "",
                                        "\tCurrent\tProjected End of First Year\tProjected End of Second Year\t"
                                        "Projected End of Third Year",
                                        "\t(Jan 2027)\t(Dec 2027)\t(Dec 2028)\t(Dec 2029)", "Current Assets",
                                        "Cash\t100.00\t0.00\t0.00\t0.00", "Total Assets\t100.00\t0.00\t0.00\t0.00"}));
    ASSERT_GE(pages[1].exported.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(pages[1].exported.begin(), pages[1].exported.begin() + 6),
              (std::vector<std::string>{"", "", "", "", "Due", "Payables\t100.00\t0.00\t0.00\t0.00"}));
    EXPECT_EQ(pages[1].rows[0].text, "Due");
    EXPECT_EQ(pages[1].rows[0].kind, ReportRowKind::LeftHeading);
}

// Each total's amounts move right by the rank of its indent among the totals' indents (1 for the
// smallest): indents 2 and 5 are ranks 1 and 2. The column headings stand over their months.
TEST_F(ProjectedStatementPages, AProFormaTotalMovesRightByTheRankOfItsIndent) {
    statementStart = 7;
    line({1, "S", "Cash"});
    line({2, "T", "Current Assets", "", false, "D", "C", {1}});
    line({3, "S", "Equipment"});
    line({4, "T", "Fixed Assets", "", false, "D", "C", {3}});
    line({5, "T", "Total Assets", "", false, "D", "C", {2, 4}});
    line({7, "H", "Income Statement"});
    for (const auto& [item, indent] : {std::pair{2, 2}, std::pair{4, 2}, std::pair{5, 5}}) {
        LocalRecord<GLGROUPRecord> g;
        g.rec.GROUPID = static_cast<uint16_t>(item);
        ASSERT_EQ(g.file().tryFetch("KEYGROUPID"), 0);
        g.rec.INDENT = static_cast<uint8_t>(indent);
        ASSERT_EQ(g.file().tryUpdate(), 0);
    }
    ProFormaBalanceSheets sheets;
    sheets.columnTitle = {"(Dec 2027)", "(Dec 2028)", "(Dec 2029)", "(Jan 2027)"};
    const std::vector<ReportPage> pages =
        proFormaPages(sheets, StatementFormat::read(1), LineMacroValues{"", "Hillside", ""}, 0, 0);
    ASSERT_EQ(pages.size(), 1u);
    std::vector<std::pair<std::string, int>> ranks;
    for (const ReportRow& r : pages[0].rows)
        if (r.kind == ReportRowKind::Total) ranks.emplace_back(r.text, r.rank);
    EXPECT_EQ(ranks, (std::vector<std::pair<std::string, int>>{
                         {"Current Assets", 1}, {"Fixed Assets", 1}, {"Total Assets", 2}}));
    EXPECT_EQ(pages[0].columns,
              (std::vector<std::string>{"Current", "Projected End of First Year", "Projected End of Second Year",
                                        "Projected End of Third Year"}));
    EXPECT_EQ(pages[0].subColumns, (std::vector<std::string>{"(Jan 2027)", "(Dec 2027)", "(Dec 2028)", "(Dec 2029)"}));
}

}  // namespace
}  // namespace qrv
