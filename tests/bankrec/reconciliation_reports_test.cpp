// The two printed reports of a reconciliation, as the wizard and the prior view leave their
// figures for them, read page by page as text. The figures are set by hand, with the signs the
// wizard stores (checks positive): a statement ending 1/31/24 from 1,000.00 to 1,285.00 (checks
// 215.00, deposits 500.00, no other charges); the computer's cleared checks 200.00 and deposits
// 500.00, ending at 1,300.00, so checks and the ending balance differ by 15.00.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>

#include "bankrec/bankrec_procedures.h"
#include "bankrec/reconciliation_work.h"
#include "data/glrec.h"
#include "runtime/reports/preview.h"
#include "runtime/reports/preview_scripted.h"
#include "runtime/values/text.h"
#include "suite/services/queues.h"
#include "suite/services/report_globals.h"
#include "suite/services/session_globals.h"
#include "support/test_driver.h"
#include "tests/bankrec/bank_company.h"

namespace {

using namespace qrv;
using namespace qrvtest;

Date jan(int day) { return makeDate(1, day, 2024); }
Decimal dec(const char* text) { return Decimal::fromString(text); }

class ReconciliationReports : public ::testing::Test {
protected:
    void SetUp() override {
        setPreviewSink(preview);
        GLO_PRINTPREVIEW = 1;
        CURRENTFISCALPERIOD = 1;
        company.post({.side = 'C', .amount = "200.00", .date = jan(5), .checkNo = "1001"});
        company.post({.side = 'D', .amount = "500.00", .date = jan(10)});
        rec = company.newReconciliation();
        rec.STATEMENTENDDATE = jan(31);
        rec.STATEMENTBEGINNINGBALANCE = dec("1000.00");
        rec.STATEMENTTOTALCHECKS = dec("215.00");
        rec.STATEMENTTOTALDEPOSITS = dec("500.00");
        rec.STATEMENTENDINGBALANCE = dec("1285.00");
        rec.MARKEDCHECKS = dec("200.00");
        rec.MARKEDDEPOSITS = dec("500.00");
        rec.ENDINGBALANCE = dec("1300.00");
    }
    void TearDown() override { setPreviewSink(nullptr); }

    // Prints the report on a thread of its own, as the wizard's thread does, with the work set up by
    // `prepare`; the text of its pages, each line's runs of blanks made one.
    std::vector<std::string> print(const std::function<void(ReconciliationWork&)>& prepare, void (*report)()) {
        const size_t before = preview->shown().size();
        const GLRECRecord r = rec;
        onDisplay([&, r] {
            GLR = r;
            ReconciliationWork& work = reconciliationWork();
            work = ReconciliationWork{};
            work.figures = {.currentBalance = {},
                            .lastDepositAmount = {},
                            .lastDepositDate = {},
                            .computerBeginningBalance = dec("1000.00"),
                            .computerBalanceIs = dec("1300.00"),
                            .statementChange = dec("285.00"),
                            .statementTotal = dec("285.00"),
                            .statementChecksOther = {},
                            .beginBalDiff = {},
                            .totalCheckDiff = dec("15.00"),
                            .totalDepDiff = {},
                            .totalDiff = dec("15.00"),
                            .computerBalanceSB = dec("1300.00")};
            prepare(work);
            report();
        });
        std::vector<std::string> lines;
        if (preview->shown().size() != before + 1) return lines;
        const std::vector<ScriptedPreviewSink::Shown> shown = preview->shown();
        for (const Page& page : shown.back().pages) {
            std::istringstream text(page.plainText());
            for (std::string line; std::getline(text, line);)
                lines.push_back(std::regex_replace(line, std::regex(" +"), " "));
        }
        return lines;
    }

    static bool has(const std::vector<std::string>& lines, const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    static std::string joined(const std::vector<std::string>& lines) {
        std::string out;
        for (const std::string& l : lines) out += l + "\n";
        return out;
    }

    BankCompany company;
    GLRECRecord rec;
    std::shared_ptr<ScriptedPreviewSink> preview = std::make_shared<ScriptedPreviewSink>();
};

TEST_F(ReconciliationReports, TheAnalysisPrintsTheStatementDateItsColumnHeadingsAndFigures) {
    const std::vector<std::string> lines =
        print([](ReconciliationWork& w) { w.includeListings = false; }, &PrintRecAnalysis);
    for (const char* line : {
             "Statement Ending Date 1/31/24 Total Checks 215.00",
             "Beginning Balance 1,000.00 Total Deposits 500.00",
             "Ending Balance 1,285.00 Other Charges 0.00",
             "Computer Statement Difference",
             "Beginning Balance 1,000.00 1,000.00 0.00",
             "Cleared Checks/Other 200.00 215.00 15.00",
             "Cleared Deposits 500.00 500.00 0.00",
             "Ending Balance 1,300.00 1,285.00 15.00",
         })
        EXPECT_TRUE(has(lines, line)) << line << "\n" << joined(lines);
}

// The footer says which analysis it is and the cut-off of its outstanding transactions: the date on
// the third line and the period on the fourth, the period moving up without a date.
TEST_F(ReconciliationReports, TheAnalysisFooterNamesTheAnalysisAndItsCutoff) {
    const struct {
        bool prior;
        Date cutoffDate, priorCutoff;
        uint16_t cutoffPeriod;
        std::vector<std::string> footer;
    } cases[] = {
        {false,
         jan(31),
         0,
         2,
         {"General Ledger > Bank Statement Reconciliation",
          "Reconciliation Analysis printed upon completion of reconciliation",
          "Cutoff Date for Outstanding Transactions: 1/31/24",
          "Cutoff Fiscal Period for Outstanding Transactions: (2) FEB24"}},
        {false,
         0,
         0,
         1,
         {"General Ledger > Bank Statement Reconciliation",
          "Reconciliation Analysis printed upon completion of reconciliation",
          "Cutoff Fiscal Period for Outstanding Transactions: (1) JAN24"}},
        {true,
         jan(31),
         makeDate(2, 15, 2024),
         0,
         {"General Ledger > Bank Statement Reconciliation", "Reconciliation Analysis for a Prior Reconciliation",
          "Cutoff Date for Outstanding Transactions: 2/15/24"}},
    };
    for (const auto& c : cases) {
        rec.CutoffDate = c.cutoffDate;
        rec.CutoffFP = c.cutoffPeriod;
        const std::vector<std::string> lines = print(
            [&c](ReconciliationWork& w) {
                w.includeListings = false;
                w.priorReconciliation = c.prior;
                w.cutoffDate = c.priorCutoff;
            },
            &PrintRecAnalysis);
        const auto first = std::find(lines.begin(), lines.end(), c.footer.front());
        ASSERT_NE(first, lines.end()) << joined(lines);
        const std::vector<std::string> footer(first, first + std::min<long>(c.footer.size(), lines.end() - first));
        EXPECT_EQ(footer, c.footer) << joined(lines);
        EXPECT_FALSE(has(lines, "Cutoff Fiscal Period for Outstanding Transactions: (0) ")) << joined(lines);
    }
}

// The outstanding listing of the reconciliation `r` of account 1000, its marks as the ledger holds them.
void printOutstanding(const GLRECRecord& r) {
    GLR = r;
    ReconciliationWork& w = reconciliationWork();
    w = ReconciliationWork{};
    w.marks.fill(r);
    w.accountToPrint = "1000";
    PrintGLOutstanding();
}

TEST_F(ReconciliationReports, TheOutstandingListingHeadsItsPagesWithTheStatementEndingDate) {
    const std::vector<std::string> lines = print(
        [&](ReconciliationWork& w) {
            w.marks.fill(rec);
            w.accountToPrint = "1000";
        },
        &PrintGLOutstanding);
    ASSERT_FALSE(lines.empty());
    const auto title = std::find(lines.begin(), lines.end(), "Outstanding Transaction Listing -1000");
    ASSERT_NE(title, lines.end()) << joined(lines);
    EXPECT_EQ(*std::next(title), "Statement Ending Date: 1/31/24") << joined(lines);
    EXPECT_EQ(*std::next(title, 2), "Cost") << joined(lines);  // over "Disbursement"
    EXPECT_EQ(*std::next(title, 3), "Period Date Journal Check # Description Disbursement Amount Subtotal Record#")
        << joined(lines);
    // The text export names the account after " - ".
    std::vector<std::string> rows;
    onDisplay([&] {
        printOutstanding(rec);
        auto q = RXQUEUE.lock();
        for (const RxQueueRow& r : *q) rows.push_back(r.Line.str());
    });
    ASSERT_GE(rows.size(), 2u);
    EXPECT_EQ(clip(rows[1]), "Outstanding Transaction Listing - 1000");
}

// The rows the report hands its text export, as the run leaves them.
std::vector<std::string> exportRows(const GLRECRecord& rec, const std::function<void(ReconciliationWork&)>& prepare,
                                    void (*report)()) {
    std::vector<std::string> rows;
    onDisplay([&] {
        GLR = rec;
        ReconciliationWork& w = reconciliationWork();
        w = ReconciliationWork{};
        prepare(w);
        report();
        auto q = RXQUEUE.lock();
        for (const RxQueueRow& r : *q) rows.push_back(clip(r.Line.str()));
    });
    return rows;
}

// The outstanding analysis gives the cut-off date in two digits each (month, day, year), printed
// and exported alike.
TEST_F(ReconciliationReports, TheOutstandingListingGivesItsCutoffDateInTwoDigitsEach) {
    rec.CutoffDate = jan(5);
    const std::vector<std::string> lines = print(
        [&](ReconciliationWork& w) {
            w.marks.fill(rec);
            w.accountToPrint = "1000";
        },
        &PrintGLOutstanding);
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
        return l.find("Actual Computer Balance (AS OF 01/05/24):") != std::string::npos;
    })) << joined(lines);
    const std::vector<std::string> rows = exportRows(
        rec,
        [&](ReconciliationWork& w) {
            w.marks.fill(rec);
            w.accountToPrint = "1000";
        },
        &PrintGLOutstanding);
    EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [](const std::string& r) {
        return r.rfind("\t\t\t\tActual Computer Balance (AS OF 01/05/24):\t", 0) == 0;
    }));
}

// The analysis's export opens with the company, the title, one blank row, the account and two blank
// rows: no row of headings under its title.
TEST_F(ReconciliationReports, TheAnalysisExportOpensWithTheAccountAfterOneBlankRow) {
    const std::vector<std::string> rows = exportRows(
        rec, [](ReconciliationWork& w) { w.includeListings = false; }, &PrintRecAnalysis);
    ASSERT_GE(rows.size(), 7u);
    const std::vector<std::string> opening(rows.begin() + 1, rows.begin() + 7);
    EXPECT_EQ(opening,
              (std::vector<std::string>{"Bank Statement Reconciliation Analysis", "", "Account: 1000 - Account 1000",
                                        "", "", "Bank Statement Information"}));
}

// The analysis's lists export a line's record number with its thousands grouped, in the cleared
// list (a marked check) and in the outstanding one (a deposit not marked).
TEST_F(ReconciliationReports, TheAnalysisListsExportRecordNumbersWithTheirThousandsGrouped) {
    company.post({.side = 'C', .amount = "75.00", .date = jan(12), .checkNo = "1002", .recordId = 1234});
    company.post({.side = 'D', .amount = "40.00", .date = jan(14), .recordId = 12345});
    const std::vector<std::string> rows = exportRows(
        rec,
        [&](ReconciliationWork& w) {
            w.includeListings = true;
            w.marks.fill(rec);
            w.marks.mark(*w.marks.find(1234));
        },
        &PrintRecAnalysis);
    EXPECT_NE(std::find(rows.begin(), rows.end(), "1002\t1/12/24\t0.00\t75.00\tLine\t1 P1\t1,234"), rows.end())
        << joined(rows);
    EXPECT_NE(std::find(rows.begin(), rows.end(), "\t1/14/24\tLine\t40.00\t12,345"), rows.end()) << joined(rows);
}

// "Export This Report" of the outstanding listing offers the module's text file and writes each row
// as the report's text rows hold it, each field left-aligned: a statement without an ending date
// gives its row without the blank after the colon, a line's date no blank before its month.
TEST_F(ReconciliationReports, TheOutstandingExportWritesItsRowsWithoutTrailingBlanks) {
    rec.STATEMENTENDDATE = 0;
    preview->answerButton("Export This Report");
    const GLRECRecord r = rec;
    auto ui = TestDriver::start([r] { printOutstanding(r); });
    ASSERT_EQ(ui.dialog().kind, HeadlessDisplay::Dialog::Kind::File) << ui.describe();
    EXPECT_EQ(ui.dialog().file.value, "QRVGL.TXT");
    const std::filesystem::path file = company.folder() / "outstanding.txt";
    ui.answerFile(file.string());
    EXPECT_TRUE(ui.finished()) << ui.describe();
    std::ifstream in(file);
    std::vector<std::string> rows;
    for (std::string row; std::getline(in, row);) rows.push_back(row);
    ASSERT_GE(rows.size(), 7u) << joined(rows);
    EXPECT_EQ(rows[1], "Outstanding Transaction Listing - 1000");
    EXPECT_EQ(rows[4], "");
    EXPECT_EQ(rows[5], "Statement Ending Date:");
    // Each field stands left-aligned: the date too.
    EXPECT_EQ(rows[6], "P1.\t1/10/24\tG/J 0-0\t\tLine\tNone\t500.00\t500.00\t2");
}

// The reconciliation's reports warn that there is nothing to print with the exclamation icon, and
// ask before making a PDF of pages not printed, with the question icon.
TEST_F(ReconciliationReports, TheReportsWarnOfNothingToPrintAndAskBeforeAPdfOfPagesNotPrinted) {
    auto missing = TestDriver::start([r = rec] {
        GLR = r;
        reconciliationWork() = ReconciliationWork{};
        PrintAutoGLMissing();
    });
    ASSERT_TRUE(missing.showsMessage()) << missing.describe();
    EXPECT_EQ(missing.message().title, "Nothing to Print...");
    EXPECT_EQ(missing.message().text, "There are no Missing Transactions to print!");
    EXPECT_EQ(missing.message().icon, Icon::Exclamation);
    missing.answer(1);
    EXPECT_TRUE(missing.finished()) << missing.describe();

    preview->answerButton("Generate PDF File");
    auto analysis = TestDriver::start([r = rec] {
        GLR = r;
        reconciliationWork() = ReconciliationWork{};
        reconciliationWork().includeListings = false;
        PrintRecAnalysis();
    });
    ASSERT_TRUE(analysis.showsMessage()) << analysis.describe();
    EXPECT_EQ(analysis.message().title, "Create PDF?");
    EXPECT_EQ(analysis.message().lines(), (std::vector<std::string>{"Report Not Printed", "", "Create PDF anyway?"}));
    EXPECT_EQ(analysis.message().icon, Icon::Question);
    analysis.answer("&No");  // no PDF, and no file dialog
    EXPECT_TRUE(analysis.finished()) << analysis.describe();
}
}  // namespace
