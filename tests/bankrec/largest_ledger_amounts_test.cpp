// The largest amount a ledger line holds, 9,999,999,999,999.99, and its negative, in every place the
// reconciliation shows a ledger line's amount or a total of them: the wizard's marking list, its
// totals and amount search, its outstanding list and analysis; a finished reconciliation's cleared
// and outstanding lists; and the pages and text exports of the two reports. The marking list and the
// reports' pages show it whole; the wizard's and the prior view's figures and the text exports keep
// their fifteen places, where it shows as #s. The account holds a deposit and a check of that
// amount, so that every total stays within what a figure holds.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "data/glrec.h"
#include "runtime/records/local_record.h"
#include "runtime/reports/preview.h"
#include "runtime/reports/preview_scripted.h"
#include "runtime/values/text.h"
#include "suite/services/session_globals.h"
#include "support/test_driver.h"
#include "tests/bankrec/bank_company.h"

namespace {

using namespace qrv;
using namespace qrvtest;

constexpr const char* kLargest = "9999999999999.99";
constexpr const char* kShown = "9,999,999,999,999.99";
// The same in a picture of fifteen places ("@n-15.2"), too narrow for it.
constexpr const char* kNoRoom = "###############";

Date jan(int day) { return makeDate(1, day, 2024); }

class LargestLedgerAmountsTest : public ::testing::Test {
protected:
    void SetUp() override {
        CURRENTFISCALPERIOD = 1;
        setPreviewSink(preview);
        // The account's opening 1,000.00 is spent by a line cleared long ago, so that its balance
        // takes the deposit and then the check.
        company.post({.side = 'C', .amount = "1000.00", .date = jan(2), .status = "C"});
        deposit = company.post({.side = 'D', .amount = kLargest, .date = jan(7)});
        check = company.post({.side = 'C', .amount = kLargest, .date = jan(6), .checkNo = "9001"});
    }
    void TearDown() override { setPreviewSink(nullptr); }

    // A list's cell as the user reads it, without the blanks that align it.
    static std::string cell(TestDriver& ui, const char* list, int row, int column) {
        return clip(leftJustify(ui.cell(list, row, column)));
    }

    // Prints with the pressed button and exports the report to `name`; the report's rows.
    std::vector<std::string> printAndExport(TestDriver& ui, const char* button, const std::string& name) {
        preview->answerButton("Export This Report");
        ui.press(button);
        if (ui.showsMessage()) ui.answer("&Yes");  // the analysis asks whether to list the lines
        EXPECT_EQ(ui.dialog().kind, HeadlessDisplay::Dialog::Kind::File);
        const std::filesystem::path file = company.folder() / name;
        ui.answerFile(file.string());
        std::ifstream in(file);
        std::vector<std::string> rows;
        for (std::string row; std::getline(in, row);) rows.push_back(row);
        return rows;
    }

    // The lines of the last report's pages, each line's runs of blanks made one.
    std::vector<std::string> lastPages() const {
        std::vector<std::string> lines;
        const std::vector<ScriptedPreviewSink::Shown> shown = preview->shown();
        if (shown.empty()) return lines;
        for (const Page& page : shown.back().pages) {
            std::istringstream text(page.plainText());
            for (std::string line; std::getline(text, line);)
                lines.push_back(std::regex_replace(line, std::regex(" +"), " "));
        }
        return lines;
    }

    static void expectLines(const std::vector<std::string>& all, const std::vector<std::string>& wanted) {
        std::string text;
        for (const std::string& l : all) text += l + "\n";
        for (const std::string& w : wanted)
            EXPECT_TRUE(std::find(all.begin(), all.end(), w) != all.end()) << "no line \"" << w << "\" in:\n" << text;
    }

    std::string id(uint32_t recordId) const { return std::to_string(recordId); }

    BankCompany company;
    std::shared_ptr<ScriptedPreviewSink> preview = std::make_shared<ScriptedPreviewSink>();
    uint32_t deposit = 0, check = 0;
};

// The reconciliation in progress, reconciled by marking: the deposit is the first line, the check
// the second (lines without a check number come first).
TEST_F(LargestLedgerAmountsTest, TheWizardShowsAndTakesTheLargestAmounts) {
    TestDriver ui = TestDriver::start("BROWSEGLREC");
    ui.pick("?Browse:1", 1).press("?Reconcile").press("?Next");
    ASSERT_EQ(ui.rowCount("?MarkingList"), 2);

    // The marking list's amounts, in the list's own picture (whole, without thousands' commas).
    const struct {
        int row, column;
        const char* shown;
    } unmarked[] = {{1, 4, kLargest}, {2, 4, "-9999999999999.99"}},
      marked[] = {{1, 5, kLargest}, {2, 5, "-9999999999999.99"}};
    for (const auto& c : unmarked) EXPECT_EQ(cell(ui, "?MarkingList", c.row, c.column), c.shown) << c.row;
    ui.pick("?MarkingList", 1).press("?MarkUnmark").press("?MarkUnmark");
    for (const auto& c : marked) EXPECT_EQ(cell(ui, "?MarkingList", c.row, c.column), c.shown) << c.row;
    EXPECT_EQ(ui.text("?MarkedChecks"), kNoRoom);
    EXPECT_EQ(ui.text("?MarkedDeposits"), kNoRoom);

    // The amount searched for, typed as it is shown, finds the other line of that size.
    ui.choose("?SearchType", "Amount");
    const struct {
        int from;
        const char* typed;
        int found;
    } searches[] = {{1, "-9999999999999.99", 2}, {2, kLargest, 1}, {2, kShown, 1}};
    for (const auto& s : searches) {
        SCOPED_TRACE(s.typed);
        ui.pick("?MarkingList", s.from);
        ui.type("?AmountLocator", s.typed);
        ASSERT_FALSE(ui.showsMessage()) << ui.message().text;
        EXPECT_EQ(ui.selectedRow("?MarkingList"), s.found);
    }

    // Nothing marked: both lines are outstanding and the figures balance at 0.00.
    ui.press("?UnmarkAll").press("?Next").press("?Next").press("?Next");
    ASSERT_FALSE(ui.showsMessage()) << ui.message().text;
    ASSERT_EQ(ui.rowCount("?OutstandingList"), 2);
    EXPECT_EQ(cell(ui, "?OutstandingList", 1, 4), kNoRoom);
    EXPECT_EQ(cell(ui, "?OutstandingList", 2, 4), kNoRoom);

    const std::vector<std::string> listing = printAndExport(ui, "?PrintOutstanding", "outstanding.txt");
    expectLines(lastPages(), {"P1 1/ 7/24 G/J 0-0 Line None 9999999999999.99 9999999999999.99 " + id(deposit),
                              "P1 1/ 6/24 G/J 0-0 9001 Line None -9999999999999.99 0.00 " + id(check),
                              "(LESS) Total Outstanding Checks: -9999999999999.99",
                              "(ADD) Total Outstanding Deposits: 9999999999999.99"});
    const std::string noRoom = kNoRoom;
    expectLines(listing, {"P1.\t1/ 7/24\tG/J 0-0\t\tLine\tNone\t" + noRoom + "\t" + noRoom + "\t" + id(deposit),
                          "P1.\t1/ 6/24\tG/J 0-0\t9001\tLine\tNone\t" + noRoom + "\t0.00\t" + id(check),
                          "\t\t\t\t(LESS) Total Outstanding Checks:\t" + noRoom,
                          "\t\t\t\t(ADD) Total Outstanding Deposits:\t" + noRoom});

    ui.press("?Next");
    EXPECT_EQ(ui.text("?OpenChecks"), kNoRoom);
    EXPECT_EQ(ui.text("?OpenDeposits"), kNoRoom);
    const std::vector<std::string> analysis = printAndExport(ui, "?PrintAnalysis", "analysis.txt");
    expectLines(lastPages(), {"(less) Total Outstanding Checks: -9,999,999,999,999.99",
                              "(add) Total Outstanding Deposits: 9,999,999,999,999.99",
                              " 1/ 7/24 9999999999999.99 Line " + id(deposit) + " 1 P1",
                              "9001 1/ 6/24 -9999999999999.99 Line " + id(check) + " 1 P1"});
    expectLines(analysis,
                {"(less) Total Outstanding Checks:\t" + noRoom, "(add) Total Outstanding Deposits:\t" + noRoom});
    ui.press("?Cancel").answer("&No").press("?Close");
    EXPECT_TRUE(ui.finished());
}

// Two finished reconciliations: the first left both lines outstanding, the second cleared them.
TEST_F(LargestLedgerAmountsTest, APriorReconciliationShowsTheLargestAmounts) {
    auto finished = [&](Date end, Date completed) {
        LocalRecord<GLRECRecord> r;
        r.rec = company.newReconciliation();
        r.rec.STATEMENTENDDATE = end;
        r.rec.CompletionDate = completed;
        r.rec.OPENCHECKS = Decimal::fromString(std::string("-") + kLargest);
        r.rec.OPENDEPOSITS = Decimal::fromString(kLargest);
        EXPECT_EQ(r.file().tryInsert(), 0) << r.file().errorText();
        return r.rec.RecordID;
    };
    finished(jan(31), makeDate(2, 1, 2024));
    const uint32_t clearing = finished(makeDate(2, 29, 2024), makeDate(3, 1, 2024));
    for (uint32_t line : {check, deposit}) {  // the check first: its date is the first a link names
        LocalRecord<GLRECTRNRecord> link;
        link.rec.GLTransID = line;
        link.rec.GLRECID = clearing;
        ASSERT_EQ(link.file().tryInsert(), 0) << link.file().errorText();
    }

    TestDriver ui = TestDriver::start("BROWSEGLREC");
    ui.pick("?Browse:1", 1).press("?ShowPrior");
    ASSERT_EQ(ui.rowCount("?Browse:1"), 2);  // the newest first
    ui.pick("?Browse:1", 1).press("?ViewDetails");
    ASSERT_EQ(ui.rowCount("?ClearedList"), 2);
    const struct {
        int row;
        const char* debit;
        const char* credit;
    } cleared[] = {{1, "0.00", kNoRoom}, {2, kNoRoom, "0.00"}};
    for (const auto& c : cleared) {
        EXPECT_EQ(cell(ui, "?ClearedList", c.row, 3), c.debit) << c.row;
        EXPECT_EQ(cell(ui, "?ClearedList", c.row, 4), c.credit) << c.row;
    }
    ui.press("?Close");

    ui.pick("?Browse:1", 2).press("?ViewDetails");
    ui.chooseTab("?Tab4");
    ASSERT_EQ(ui.rowCount("?OutstandingList"), 2);
    EXPECT_EQ(cell(ui, "?OutstandingList", 1, 4), kNoRoom);
    EXPECT_EQ(cell(ui, "?OutstandingList", 2, 4), kNoRoom);
    const std::vector<std::string> listing = printAndExport(ui, "?PrintOutstanding", "outstanding.txt");
    expectLines(lastPages(), {"P1 1/ 7/24 G/J 0-0 Line None 9999999999999.99 9999999999999.99 " + id(deposit),
                              "P1 1/ 6/24 G/J 0-0 9001 Line None -9999999999999.99 0.00 " + id(check)});
    expectLines(listing,
                {"P1.\t1/ 7/24\tG/J 0-0\t\tLine\tNone\t" + std::string(kNoRoom) + "\t" + kNoRoom + "\t" + id(deposit)});
    ui.press("?Close").press("?Close").press("?Close");
    EXPECT_TRUE(ui.finished());
}

}  // namespace
