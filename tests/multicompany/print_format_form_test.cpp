// The multi-company print format's form as a user drives it: the periods with their descriptions, the
// year-to-date range a To period gives (the fiscal year, for a company whose year starts in July), the
// compare period, the date format, and the Departments group of a company whose accounts carry one.
#include <gtest/gtest.h>

#include "data/glfiscal.h"
#include "data/glstmt.h"
#include "data/systems.h"
#include "runtime/values/clock.h"
#include "runtime/values/date.h"
#include "runtime/records/local_record.h"
#include "runtime/values/text.h"
#include "suite/records/installation_files.h"
#include "suite/records/limits.h"
#include "suite/services/session_globals.h"
#include "support/test_driver.h"
#include "tests/multicompany/company_group.h"

namespace {

using namespace qrv;
using qrvtest::GroupCompany;

// The printing company keeps its year from July 2025: period 9 is March 2026.
const GroupCompany kEquipment{"EQP", "Equipment Co.", 7, 2025, 18, "3900", {{"1000", "Cash", "C"}}};

class McPrintFormatForm : public ::testing::Test {
protected:
    void SetUp() override {
        USERID.set(Str<3>("ABC"));
        CURRENTFISCALPERIOD = 9;
        setFixedClock(makeDate(4, 15, 2026), makeTime(10, 30));
        qrvtest::addUser("ABC");
        qrvtest::storeMultiCompanyFormat(2, "Group");
        LocalRecord<GLFISCALRecord> june;  // the year ends in June
        june.rec.FiscalPeriod = 12;
        ASSERT_EQ(june.file().tryFetch("KEYFISCALPERIODDOWN"), 0);
        june.rec.YEAREND = 1;
        ASSERT_EQ(june.file().tryUpdate(), 0);
    }
    void TearDown() override { clearFixedClock(); }

    static GLLIMITSRecord storedSet() {
        LocalRecord<GLLIMITSRecord> s;
        s.file().setRecordOrder();
        EXPECT_EQ(s.file().tryNext(), 0);
        return s.rec;
    }

    static void keepDepartments() {
        LocalRecord<SYSTEMSRecord> s;
        s.file().setRecordOrder();
        ASSERT_EQ(s.file().tryNext(), 0);
        s.rec.DepartmentSegment = 2;
        ASSERT_EQ(s.file().tryUpdate(), 0);
        LocalRecord<GLDEPRecord> d;
        d.rec.DepartmentID = "10";
        d.rec.Description = "Field";
        ASSERT_EQ(d.file().tryInsert(), 0);
    }

    qrvtest::CompanyGroup group{{kEquipment}};
};

TEST_F(McPrintFormatForm, PeriodsYearToDateCompareAndDateFormatAreKept) {
    auto ui = TestDriver::start("BROWSEMCGLFINANCIALLIMITS");
    ui.press("?Insert");
    EXPECT_EQ(ui.title(), "Adding a Financial Statement  (New)");
    EXPECT_EQ(ui.text("?NegativeNumbers:Prompt"), "Negative Numbers");
    EXPECT_EQ(ui.control("?GLL:TYPEL").text(), "Brackets");
    EXPECT_EQ(ui.control("?GLL:TYPEM").text(), "Print in Red");
    EXPECT_EQ(ui.text("?FPFromDescription"), "March 2026");
    EXPECT_FALSE(ui.visible("?DepartmentsGroup"));  // no department in the account numbers
    EXPECT_FALSE(ui.enabled("?GLL:JOURNALFROM"));
    EXPECT_FALSE(ui.enabled("?GLL:REFFROM"));
    ui.type("?GLL:ReportTitle", "Quarter");
    ui.type("?GLL:FPFROM", "7");
    ui.check("?GLL:SELECTEDJOBS");
    ui.type("?GLL:JOURNALFROM", "6");
    ui.check("?GLL:BUDGETARYANALYSIS").choose("?GLL:BUDGETCOMPARE", "Compare Year to Date");
    EXPECT_TRUE(ui.enabled("?GLL:REFFROM"));
    EXPECT_EQ(ui.text("?RefFromDescription"), "July 2025");  // the fiscal year of March 2026
    EXPECT_EQ(ui.text("?RefToDescription"), "June 2026");
    ASSERT_EQ(ui.rowCount("?DateFormatList"), 4);
    EXPECT_EQ(ui.selectedRow("?DateFormatList"), 1);
    EXPECT_EQ(ui.cell("?DateFormatList", 3, 2), "APR 15,2026");
    ui.pick("?DateFormatList", 3);
    ui.press("?OK");
    EXPECT_EQ(ui.title(), "Multi-Company Financial Statement Printing");
    const GLLIMITSRecord s = storedSet();
    EXPECT_EQ(s.FPFROM.value(), Decimal(7));
    EXPECT_EQ(s.FPTO.value(), Decimal(9));
    EXPECT_EQ(s.SELECTEDJOBS, 1);
    EXPECT_EQ(s.JOURNALFROM.value(), Decimal(6));
    EXPECT_EQ(clip(s.BUDGETCOMPARE.str()), "Y");
    EXPECT_EQ(s.REFFROM, 1u);
    EXPECT_EQ(s.REFTO, 12u);
    EXPECT_EQ(clip(s.CategoryFrom.str()), "@d3");
    EXPECT_EQ(s.TYPEINCOME, 2);
    // opened again, the form shows what was kept
    ui.pick("?Browse:1", 1).press("?Change");
    EXPECT_EQ(ui.selectedRow("?DateFormatList"), 3);
    EXPECT_EQ(ui.text("?RefToDescription"), "June 2026");
    ui.press("?Cancel").press("?Close");
    EXPECT_TRUE(ui.finished());
}

// A new print format names statement format 1, whatever formats the company keeps: keeping several,
// where format 1 is none of the multi-company formats the list offers, the list shows none chosen
// until the user picks one, and OK keeps what the form holds. A company keeping one format stores
// its first multi-company format by OK; one numbered above what the print format's one-byte field
// holds (258) is not cut to the number of another (2, "Group"): none is stored.
TEST_F(McPrintFormatForm, ANewSetNamesFormatOne) {
    LocalRecord<GLSTMTRecord> group;
    group.rec.StatementID = 2;
    ASSERT_EQ(group.file().tryFetch("KEYSTATEMENTID"), 0);
    ASSERT_EQ(group.file().tryDeleteRecord(), 0);
    qrvtest::storeMultiCompanyFormat(258, "Bonding");  // first in the file's order
    qrvtest::storeMultiCompanyFormat(2, "Group");
    auto keepSeveral = [](bool several) {
        LocalRecord<SYSTEMSRecord> setup;
        setup.file().setRecordOrder();
        ASSERT_EQ(setup.file().tryNext(), 0);
        setup.rec.MultipleStatements = several ? 1 : 0;
        ASSERT_EQ(setup.file().tryUpdate(), 0);
    };
    keepSeveral(true);
    auto ui = TestDriver::start("BROWSEMCGLFINANCIALLIMITS");
    ui.press("?Insert");
    ASSERT_TRUE(ui.visible("?GLL:TYPEINCOME"));
    EXPECT_EQ(ui.text("?GLL:TYPEINCOME"), "");  // format 1 is none of the formats listed
    ui.type("?GLL:ReportTitle", "Several").press("?OK");
    EXPECT_EQ(storedSet().TYPEINCOME, 1);
    ui.press("?Close");
    EXPECT_TRUE(ui.finished());

    LocalRecord<GLLIMITSRecord> first;
    first.file().setRecordOrder();
    ASSERT_EQ(first.file().tryNext(), 0);
    ASSERT_EQ(first.file().tryDeleteRecord(), 0);
    keepSeveral(false);
    auto one = TestDriver::start("BROWSEMCGLFINANCIALLIMITS");
    one.press("?Insert").type("?GLL:ReportTitle", "One").press("?OK").press("?Close");
    EXPECT_EQ(storedSet().TYPEINCOME, 0);
}

// The form as its controls stand: the date formats listed under "Date Format" and "Example"; the
// compare period without a prompt; the groups without captions but the export's, "Text File".
TEST_F(McPrintFormatForm, TheDateFormatsTheGroupsAndTheTextFileAreCaptionedAsTheFormNamesThem) {
    auto ui = TestDriver::start("BROWSEMCGLFINANCIALLIMITS");
    ui.press("?Insert");
    std::vector<std::string> headings;
    for (const ListColumn& c : ui.control("?DateFormatList").listColumns()) headings.push_back(c.header);
    EXPECT_EQ(headings, (std::vector<std::string>{"Date Format", "Example"}));
    EXPECT_EQ(ui.cell("?DateFormatList", 2, 1), "mm/dd/yyyy");
    EXPECT_EQ(ui.window().find("?GLL:JOURNALFROM:Prompt"), nullptr);
    for (const char* group : {"?CompareGroup", "?BudgetsGroup", "?PrintGroup"}) EXPECT_EQ(ui.text(group), "") << group;
    EXPECT_EQ(ui.text("?TextFileGroup"), "Text File");
    EXPECT_EQ(ui.control("?GLL:INCLUDECLEARED").text(), "Export to Text File:");
    ui.press("?Cancel").press("?Close");
    EXPECT_TRUE(ui.finished());
}

// "Compare to Prior Period" clears and disables "Print Trend Income Statement" and enables its
// period; "Print Design Financial Setup" leaves the comparison as it is; the export file's name and
// "..." stay usable whatever "Export to Text File:" says.
TEST_F(McPrintFormatForm, TheComparisonTheDesignPrintAndTheExportFileKeepTheirOwnRules) {
    auto ui = TestDriver::start("BROWSEMCGLFINANCIALLIMITS");
    ui.press("?Insert");
    for (const char* equate : {"?GLL:Filename", "?ExportFileLookup"}) EXPECT_TRUE(ui.enabled(equate)) << equate;
    ui.check("?GLL:SELECTEDJOURNALS");
    EXPECT_FALSE(ui.enabled("?GLL:SELECTEDJOBS"));  // the trend statement disables the comparison
    ui.check("?GLL:SELECTEDJOURNALS", false);
    ui.check("?GLL:SELECTEDJOBS");
    EXPECT_FALSE(ui.checked("?GLL:SELECTEDJOURNALS"));
    EXPECT_FALSE(ui.enabled("?GLL:SELECTEDJOURNALS"));
    EXPECT_TRUE(ui.enabled("?GLL:JOURNALFROM"));
    ui.check("?GLL:TYPEE");
    for (const char* equate : {"?GLL:SELECTEDJOBS", "?GLL:JOURNALFROM", "?JournalFromLookup"})
        EXPECT_TRUE(ui.enabled(equate)) << equate;
    EXPECT_FALSE(ui.enabled("?GLL:TYPES"));
    ui.check("?GLL:TYPEE", false);
    ui.check("?GLL:SELECTEDJOBS", false);
    EXPECT_TRUE(ui.enabled("?GLL:SELECTEDJOURNALS"));
    EXPECT_FALSE(ui.enabled("?GLL:JOURNALFROM"));
    ui.check("?GLL:INCLUDECLEARED");
    ui.check("?GLL:INCLUDECLEARED", false);
    for (const char* equate : {"?GLL:Filename", "?ExportFileLookup"}) EXPECT_TRUE(ui.enabled(equate)) << equate;
    ui.press("?Cancel").press("?Close");
    EXPECT_TRUE(ui.finished());
}

TEST_F(McPrintFormatForm, AllDepartmentsOnOnePageAsksForTheBalancesToPrint) {
    keepDepartments();
    auto ui = TestDriver::start("BROWSEMCGLFINANCIALLIMITS");
    ui.press("?Insert");
    EXPECT_TRUE(ui.visible("?DepartmentsGroup"));
    EXPECT_FALSE(ui.enabled("?GLL:AccountFrom:Y"));
    // The departments' entries, lookups and names follow "Select Departments"; the design print
    // disables the whole group, as it does the fiscal periods'.
    for (const char* equate : {"?GLL:CheckFrom", "?CheckFromLookup", "?CheckFromDescription", "?CheckToDescription"})
        EXPECT_FALSE(ui.enabled(equate)) << equate;
    ui.check("?GLL:SELECTEDCHECKS");
    for (const char* equate : {"?GLL:CheckFrom", "?CheckFromLookup", "?CheckFromDescription", "?CheckToDescription"})
        EXPECT_TRUE(ui.enabled(equate)) << equate;
    ui.check("?GLL:TYPEE");
    for (const char* equate : {"?DepartmentsGroup", "?CheckFromDescription", "?FiscalPeriodsGroup",
                               "?FPFromDescription", "?FPToDescription"})
        EXPECT_FALSE(ui.enabled(equate)) << equate;
    ui.check("?GLL:TYPEE", false);
    for (const char* equate : {"?DepartmentsGroup", "?CheckFromDescription", "?FPFromDescription"})
        EXPECT_TRUE(ui.enabled(equate)) << equate;
    ui.check("?GLL:SELECTEDCHECKS", false);
    ui.type("?GLL:ReportTitle", "Departments");
    ui.check("?GLL:SELECTEDACCOUNTS");
    ui.press("?OK");
    EXPECT_EQ(ui.message().title, "Invalid Selections");
    EXPECT_EQ(ui.message().text, "Select to print either Year to Date or Month to Date Balances.");
    EXPECT_EQ(ui.message().icon, Icon::Information);  // a refusal
    ui.answer("&OK");
    ui.choose("?GLL:AccountFrom", "Month to Date");
    ui.check("?GLL:SELECTEDCHECKS").type("?GLL:CheckFrom", "10");
    EXPECT_EQ(ui.windowTitles().size(), 2u);  // a department on file opens no list
    EXPECT_EQ(ui.text("?CheckFromDescription"), "Field");
    EXPECT_EQ(clip(ui.text("?GLL:CheckTo")), "10");  // a blank To takes the From
    ui.press("?OK");
    EXPECT_EQ(ui.title(), "Multi-Company Financial Statement Printing");
    const GLLIMITSRecord s = storedSet();
    EXPECT_EQ(clip(s.AccountFrom.str()), "M");
    EXPECT_EQ(clip(s.CheckFrom.str()), "10");
    EXPECT_EQ(clip(s.CheckTo.str()), "10");
    ui.press("?Close");
}

}  // namespace
