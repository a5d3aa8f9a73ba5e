// The statement print formats as a user drives them: the list and its form (defaults, the
// year-to-date range, the two refusals of OK, the over/under placement kept per statement format in
// the set-up file), Print choosing the design listing, the trend statement or the statements (after
// the over/under window), and the designers' "Test Print".

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "data/file_registry.h"
#include "data/glstmt.h"
#include "runtime/files/ini_file.h"
#include "runtime/records/database.h"
#include "runtime/records/local_record.h"
#include "runtime/values/text.h"
#include "suite/records/jobcost.h"
#include "support/test_driver.h"
#include "tests/statements/statement_company.h"

namespace qrvtest {
namespace {

qrv::GLLIMITSRecord setNamed(const std::string& title) {
    qrv::LocalRecord<qrv::GLLIMITSRecord> s;
    s.file().setRecordOrder();
    while (s.file().tryNext() == 0)
        if (qrv::clip(s.rec.ReportTitle.str()) == title) return s.rec;
    ADD_FAILURE() << "no set " << title;
    return {};
}

class StatementForms : public StatementCompany {};

TEST_F(StatementForms, ANewPrintFormatTakesItsDefaultsAndItsYearToDateRange) {
    auto ui = qrv::TestDriver::start("BROWSEGLFINANCIALLIMITS");
    EXPECT_EQ(ui.title(), "Financial Statement Printing");
    ui.press("?Insert");
    EXPECT_EQ(ui.title(), "Adding a Financial Statement  (New)");
    EXPECT_EQ(ui.text("?GLL:FPFROM"), "15");
    EXPECT_EQ(ui.text("?FPFromDescription"), "Mar 2025");
    for (const char* on : {"?GLL:TYPEB", "?GLL:TYPES", "?GLL:SELECTEDAMOUNTS", "?GLL:PRINTACCOUNTNUMBERS"})
        EXPECT_TRUE(ui.checked(on)) << on;
    EXPECT_FALSE(ui.visible("?GLL:TYPEINCOME"));  // a single statement format
    EXPECT_FALSE(ui.visible("?DepartmentsGroup"));  // no department segment
    EXPECT_FALSE(ui.enabled("?GLL:REFFROM"));  // no budgetary analysis
    ui.type("?GLL:ReportTitle", "Quarter");
    ui.type("?GLL:FPFROM", "14");
    ui.press("?OK");
    EXPECT_EQ(ui.title(), "Financial Statement Printing");
    ui.press("?Close");
    EXPECT_TRUE(ui.finished());
    const qrv::GLLIMITSRecord s = setNamed("Quarter");
    EXPECT_EQ(qrv::clip(s.REPORT.str()), "Financial Statement");
    EXPECT_EQ(s.FPFROM.value(), qrv::Decimal(14));
    EXPECT_EQ(s.FPTO.value(), qrv::Decimal(15));
    EXPECT_EQ(s.REFFROM, 13u);  // the fiscal year of March 2025: after the closing period 12
    EXPECT_EQ(s.REFTO, 15u);
    EXPECT_EQ(qrv::clip(s.CategoryFrom.str()), "@d01");
    EXPECT_EQ(s.MODIFYDATE, qrv::makeDate(4, 15, 2025));
}

// "Print Design Financial Setup" leaves the comparison with prior periods as it was; the export
// file's name and its "..." stay usable whether or not "Export to Text File:" is ticked; the trend
// statement clears and disables the comparison. The comparison and the printing options stand in
// groups without captions.
TEST_F(StatementForms, TheDesignPrintLeavesTheComparisonAndTheExportFileStaysUsable) {
    auto ui = qrv::TestDriver::start("BROWSEGLFINANCIALLIMITS");
    ui.press("?Insert");
    EXPECT_EQ(ui.text("?CompareGroup"), "");
    EXPECT_EQ(ui.text("?OptionsGroup"), "");
    EXPECT_TRUE(ui.visible("?BudgetsGroup") && ui.text("?BudgetsGroup") == "Budgets");
    EXPECT_FALSE(ui.checked("?GLL:INCLUDECLEARED"));
    for (const char* equate : {"?GLL:Filename", "?ExportFileLookup"}) EXPECT_TRUE(ui.enabled(equate)) << equate;
    ui.check("?GLL:SELECTEDJOBS");
    ui.check("?GLL:TYPEE");
    for (const char* equate : {"?GLL:SELECTEDJOBS", "?GLL:JOURNALFROM", "?GLL:JOURNALTO", "?JournalFromLookup"})
        EXPECT_TRUE(ui.enabled(equate)) << equate;
    for (const char* equate : {"?GLL:FPFROM", "?GLL:TYPES", "?GLL:SELECTEDJOURNALS"})
        EXPECT_FALSE(ui.enabled(equate)) << equate;
    // The groups "Fiscal Periods" and "Departments" go off whole, the periods' descriptions with them.
    for (const char* equate : {"?FiscalPeriodsGroup", "?FPFromDescription", "?FPToDescription", "?DepartmentsGroup"})
        EXPECT_FALSE(ui.enabled(equate)) << equate;
    ui.check("?GLL:TYPEE", false);
    for (const char* equate : {"?FiscalPeriodsGroup", "?FPFromDescription", "?DepartmentsGroup"})
        EXPECT_TRUE(ui.enabled(equate)) << equate;
    ui.check("?GLL:SELECTEDJOURNALS");  // the trend statement
    EXPECT_FALSE(ui.checked("?GLL:SELECTEDJOBS"));
    EXPECT_FALSE(ui.enabled("?GLL:SELECTEDJOBS"));
    EXPECT_FALSE(ui.enabled("?GLL:JOURNALFROM"));
    ui.check("?GLL:INCLUDECLEARED");
    ui.check("?GLL:INCLUDECLEARED", false);
    for (const char* equate : {"?GLL:Filename", "?ExportFileLookup"}) EXPECT_TRUE(ui.enabled(equate)) << equate;
    ui.press("?Cancel");
    ui.press("?Close");
    EXPECT_TRUE(ui.finished()) << ui.describe();
}

// Moving a year-to-date period's spin box with its arrows accepts it: its description shows and an
// empty To takes it.
TEST_F(StatementForms, TheYearToDateSpinBoxesArrowsAcceptThePeriod) {
    auto ui = qrv::TestDriver::start("BROWSEGLFINANCIALLIMITS");
    ui.press("?Insert");
    ui.check("?GLL:BUDGETARYANALYSIS");
    ASSERT_TRUE(ui.enabled("?GLL:REFFROM"));
    qrv::Event arrow;
    arrow.code = qrv::Ev::NewSelection;
    arrow.control = ui.window().id("?GLL:REFFROM");
    arrow.input = "13";
    ui.post(arrow);
    EXPECT_EQ(ui.text("?RefFromDescription"), "Jan 2025");
    EXPECT_EQ(ui.text("?GLL:REFTO"), "13");
    ui.press("?Cancel");
    ui.press("?Close");
    EXPECT_TRUE(ui.finished()) << ui.describe();
}

// The compared periods are two periods apart: the From neither fills an empty To nor is taken by it.
TEST_F(StatementForms, TheComparedFromLeavesTheComparedToAlone) {
    auto ui = qrv::TestDriver::start("BROWSEGLFINANCIALLIMITS");
    ui.press("?Insert");
    ui.check("?GLL:SELECTEDJOBS");
    ui.type("?GLL:JOURNALFROM", "13");
    EXPECT_EQ(ui.text("?GLL:JOURNALTO"), "");
    ui.focus("?GLL:JOURNALTO");
    EXPECT_EQ(ui.text("?GLL:JOURNALTO"), "");
    ui.press("?Cancel");
    ui.press("?Close");
    EXPECT_TRUE(ui.finished()) << ui.describe();
}

TEST_F(StatementForms, OkRefusesAFormatThatPrintsNeitherStatement) {
    writeSetup({.departments = true, .departmentSegment = 2, .segments = {4, 2, 0}});
    auto ui = qrv::TestDriver::start([] {
        qrv::GLL = qrv::GLLIMITSRecord{};
        qrv::globalRequest() = qrv::InsertRecord;
        qrv::ProcedureRegistry::instance().call("UPDATEGLFINANCIALLIMITS");
    });
    ui.check("?GLL:TYPEB", false);
    ui.check("?GLL:TYPES", false);
    ui.press("?OK");
    EXPECT_EQ(ui.message().title, "Invalid Selections");
    EXPECT_EQ(ui.message().text, "Select to print either the Balance Sheet, the Income Statement, or both.");
    ui.answer(1);
    ui.check("?GLL:TYPES", true);
    ui.check("?GLL:SELECTEDACCOUNTS", true);
    ui.press("?OK");
    EXPECT_EQ(ui.message().text, "Select to print either Year to Date or Month to Date Balances.");
    EXPECT_EQ(ui.message().icon, qrv::Icon::None);
    ui.answer(1);
    EXPECT_EQ(ui.focusedEquate(), "?GLL:SELECTEDACCOUNTS");
    ui.choose("?GLL:AccountFrom", "Month to Date");
    ui.press("?OK");
    EXPECT_TRUE(ui.finished());
    EXPECT_EQ(ui.response(), 1);
}

// The placement chosen in the over/under window is kept for the statement format, so that the next
// new print format of it starts with it. The placement opens to change only when the window opens
// with the adjustment on; checking the box and closing stores the rows the lists show.
TEST_F(StatementForms, OverUnderPlacementIsKeptPerStatementFormat) {
    auto ui = qrv::TestDriver::start([] {
        qrv::GLL = qrv::GLLIMITSRecord{};
        qrv::globalRequest() = qrv::InsertRecord;
        qrv::ProcedureRegistry::instance().call("UPDATEGLFINANCIALLIMITS");
    });
    ui.type("?GLL:ReportTitle", "With billings");
    ui.press("?OverUnder");
    EXPECT_EQ(ui.title(), "Over/Under Billings");
    EXPECT_FALSE(ui.enabled("?PlacementGroup"));
    ui.check("?GLL:TYPEG", true);
    EXPECT_FALSE(ui.enabled("?PlacementGroup"));
    ui.press("?OK");
    ui.press("?OverUnder");
    EXPECT_TRUE(ui.checked("?GLL:TYPEG"));
    EXPECT_TRUE(ui.enabled("?PlacementGroup"));
    ui.choose("?UnderBillings", "Costs in Excess of Billings | 7");
    ui.choose("?OverBillings", "Billings in Excess of Costs | 12");
    ui.choose("?Difference", "Over/Under Billings | 21");
    ui.press("?OK");
    ui.press("?OK");
    EXPECT_TRUE(ui.finished());
    const qrv::GLLIMITSRecord s = setNamed("With billings");
    EXPECT_EQ(s.TYPEG, 1);
    EXPECT_EQ(qrv::clip(s.AccountTo.str()), "7");
    EXPECT_EQ(qrv::clip(s.CostCodeTo.str()), "12");
    EXPECT_EQ(qrv::clip(s.CostCodeFrom.str()), "21");
    const qrv::IniFile ini(qrv::joinWindowsPath(folder.path().string(), "\\QRSetup.ini"));
    EXPECT_EQ(ini.read("Morvast Quorvel", "StatementUnderBillings1"), "12");
    EXPECT_EQ(ini.read("Morvast Quorvel", "StatementOverBillings1"), "7");
    EXPECT_EQ(ini.read("Morvast Quorvel", "StatementOverUnderDiff1"), "21");

    auto next = qrv::TestDriver::start([] {
        qrv::GLL = qrv::GLLIMITSRecord{};
        qrv::globalRequest() = qrv::InsertRecord;
        qrv::ProcedureRegistry::instance().call("UPDATEGLFINANCIALLIMITS");
    });
    next.press("?OverUnder");
    EXPECT_EQ(next.text("?OverBillings"), "Billings in Excess of Costs | 12");
    EXPECT_FALSE(next.enabled("?PlacementGroup"));
    next.check("?GLL:TYPEG", true);
    next.closeWindow();  // the close box stores as OK does
    next.press("?OverUnder");
    EXPECT_TRUE(next.checked("?GLL:TYPEG"));
    EXPECT_EQ(next.text("?OverBillings"), "Billings in Excess of Costs | 12");
    next.choose("?OverBillings", "Costs in Excess of Billings | 7");
    next.closeWindow();
    next.press("?OverUnder");
    EXPECT_EQ(next.text("?OverBillings"), "Costs in Excess of Billings | 7");
    EXPECT_EQ(next.text("?UnderBillings"), "Costs in Excess of Billings | 7");
    next.closeWindow();
    next.type("?GLL:ReportTitle", "Closed by the box");
    next.press("?OK");
    EXPECT_TRUE(next.finished());
    const qrv::GLLIMITSRecord closed = setNamed("Closed by the box");
    EXPECT_EQ(closed.TYPEG, 1);
    EXPECT_EQ(qrv::clip(closed.AccountTo.str()), "7");
    EXPECT_EQ(qrv::clip(closed.CostCodeTo.str()), "7");
    EXPECT_EQ(qrv::clip(closed.CostCodeFrom.str()), "21");
}

TEST_F(StatementForms, PrintChoosesTheReportTheSetAsksFor) {
    addStatementSet([](qrv::GLLIMITSRecord& s) {
        s.ReportTitle = "A design";
        s.TYPEE = 1;
        s.SELECTEDJOURNALS = 1;
    });
    addStatementSet([](qrv::GLLIMITSRecord& s) {
        s.ReportTitle = "B trend";
        s.SELECTEDJOURNALS = 1;
        s.TYPEG = 1;
    });
    addStatementSet([](qrv::GLLIMITSRecord& s) {
        s.ReportTitle = "C billings";
        s.TYPEG = 1;
        s.AccountTo = "7";
    });
    auto ui = qrv::TestDriver::start("BROWSEGLFINANCIALLIMITS");
    ui.pick("?Browse:1", 1);
    ui.press("?Print");
    ui.pick("?Browse:1", 2);
    ui.press("?Print");
    ui.pick("?Browse:1", 3);
    ui.press("?Print");
    EXPECT_EQ(ui.title(), "Over/Under Billing Figures");
    EXPECT_EQ(ui.text("?CalculatedUnder"), "0.00");
    ui.type("?EnteredUnder", "2500");
    ui.press("?Proceed");
    EXPECT_EQ(ui.title(), "Financial Statement Printing");
    ui.press("?Close");
    EXPECT_TRUE(ui.finished());
    const auto shown = preview->shown();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].jobName, "PrintGLFinSetup");
    EXPECT_EQ(shown[1].jobName, "PrintTrendStatement");
    EXPECT_EQ(shown[2].jobName, "PrintGLFinDeptBudget");
    std::vector<std::string> balances;
    for (const qrv::Page& p : shown[2].pages)
        for (const qrv::TextRun& t : p.texts)
            if (t.control == "?RUNNINGBAL") balances.push_back(qrv::clip(qrv::leftJustify(t.text)));
    EXPECT_NE(std::find(balances.begin(), balances.end(), "2500.00"), balances.end())
        << ::testing::PrintToString(balances);
}

// A format stored without an identifier is not given one by Print: the list prints the set the
// last print named (here the design listing, printed first), whatever row is highlighted; once that
// set is deleted, with none of that number or above, the statements are asked for a set that is not
// on file.
TEST_F(StatementForms, PrintOfASetWithoutAnIdentifierPrintsTheSetLastPrinted) {
    const uint32_t design = addStatementSet([](qrv::GLLIMITSRecord& s) {
        s.ReportTitle = "A design";
        s.TYPEE = 1;
    });
    const uint32_t unnumbered = addStatementSet([](qrv::GLLIMITSRecord& s) { s.ReportTitle = "B statements"; });
    {
        qrv::LocalRecord<qrv::GLLIMITSRecord> s;
        s.rec.LimitID = unnumbered;
        ASSERT_EQ(s.file().tryFetch("KEYLIMITID"), 0);
        s.rec.LimitID = 0;
        ASSERT_EQ(s.file().tryUpdate(), 0);
    }
    auto ui = qrv::TestDriver::start("BROWSEGLFINANCIALLIMITS");
    ui.pick("?Browse:1", 1);
    ui.press("?Print");
    ui.pick("?Browse:1", 2);
    ui.press("?Print");
    {
        qrv::LocalRecord<qrv::GLLIMITSRecord> s;
        s.rec.LimitID = design;
        ASSERT_EQ(s.file().tryFetch("KEYLIMITID"), 0);
        ASSERT_EQ(s.file().tryDeleteRecord(), 0);
    }
    ui.pick("?Browse:1", 1);
    ui.press("?Print");
    EXPECT_EQ(ui.message().text, "Nothing to Preview.");
    ui.answer(1);
    ui.press("?Close");
    EXPECT_TRUE(ui.finished()) << ui.describe();
    const auto shown = preview->shown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].jobName, "PrintGLFinSetup");
    EXPECT_EQ(shown[1].jobName, "PrintGLFinSetup");
    EXPECT_EQ(setNamed("B statements").LimitID, 0u);
}

// The over/under window's totals are read in the state the statements print, and nothing is
// written meanwhile: another station holds the write lock from before Print, and commits a change
// of the equipment's balance while the window is open; the statements still show it as it stood.
TEST_F(StatementForms, OverUnderFiguresAndStatementsReadOneStateAndWriteNothing) {
    addStatementSet([](qrv::GLLIMITSRecord& s) {
        s.ReportTitle = "Billings";
        s.TYPEG = 1;
        s.AccountTo = "7";
    });
    // A company in use has its tables: none is made while the other station holds the lock.
    for (const qrv::RecordDesc* file : qrv::filesOfStore(qrv::Store::Company))
        qrv::Database::forStore(qrv::Store::Company).table(*file);
    auto ui = qrv::TestDriver::start("BROWSEGLFINANCIALLIMITS");
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(qrv::databasePath(qrv::Store::Company).c_str(), &other), SQLITE_OK);
    sqlite3_busy_timeout(other, 0);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    ui.pick("?Browse:1", 1);
    ui.press("?Print");
    EXPECT_EQ(ui.title(), "Over/Under Billing Figures") << ui.describe();
    EXPECT_EQ(sqlite3_exec(other,
                           "UPDATE GLBAL SET RunningBalance = RunningBalance + 400000 "
                           "WHERE AccountNumber = '1500' AND FiscalPeriod = 15; COMMIT",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(other);
    ui.type("?EnteredUnder", "2500");
    ui.press("?Proceed");
    EXPECT_EQ(ui.title(), "Financial Statement Printing") << ui.describe();
    ui.press("?Close");
    EXPECT_TRUE(ui.finished());
    const auto shown = preview->shown();
    ASSERT_EQ(shown.size(), 1u);
    std::vector<std::string> balances;
    for (const qrv::Page& p : shown[0].pages)
        for (const qrv::TextRun& t : p.texts)
            if (t.control == "?RUNNINGBAL") balances.push_back(qrv::clip(qrv::leftJustify(t.text)));
    ASSERT_GE(balances.size(), 4u) << ::testing::PrintToString(balances);
    EXPECT_EQ(balances[2], "2500.00");  // Costs in Excess of Billings
    EXPECT_EQ(balances[3], "5000.00");  // Equipment, as it stood when the figures were read
}

TEST_F(StatementForms, TheDesignersTestPrintOpensThePrintFormats) {
    auto ui = qrv::TestDriver::start("BROWSEGLGROUPNORMAL");
    ui.press("?TestPrint");
    EXPECT_EQ(ui.title(), "Financial Statement Printing");
    ui.press("?Close");
    ui.press("?Close");
    EXPECT_TRUE(ui.finished());
}

// "Load Defaults" asks with the icon each family's form gives it: the statement print formats with
// the exclamation mark, the budget proof formats with the question mark.
TEST_F(StatementForms, LoadDefaultsAsksWithTheIconOfItsFamily) {
    const struct {
        const char* list;
        qrv::Icon icon;
    } kFamilies[] = {{"BROWSEGLFINANCIALLIMITS", qrv::Icon::Exclamation},
                     {"BROWSEGLBUDGETPROOFLIMITS", qrv::Icon::Question}};
    for (const auto& family : kFamilies) {
        auto ui = qrv::TestDriver::start(family.list);
        ui.press("?Insert");
        ui.press("?LoadDefaults");
        ASSERT_TRUE(ui.showsMessage()) << family.list << "\n" << ui.describe();
        EXPECT_EQ(ui.message().title, "Confirm Loading Default Limits") << family.list;
        EXPECT_EQ(ui.message().icon, family.icon) << family.list;
        ui.answer("&No");
        ui.press("?Cancel");
        ui.press("?Close");
        EXPECT_TRUE(ui.finished()) << family.list << "\n" << ui.describe();
    }
}

}  // namespace
}  // namespace qrvtest
