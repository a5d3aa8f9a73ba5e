// The balance reports' lists and forms driven as a user would: each list opens its form for a new
// set with the family's defaults; the trial balance's From period carries its To and a statement
// order needs a format when the company keeps several; the chart's statement list follows the
// order; the subsidiary schedule needs its format; the checking account shows its name.
#include <gtest/gtest.h>

#include "tests/reports/balances/balance_ledger.h"

namespace qrvtest {
namespace {

class BalanceForms : public BalanceLedger {
protected:
    void SetUp() override {
        BalanceLedger::SetUp();
        addFormat(2, "Second");
        addFormat(3, "Consolidated", 1);
    }
};

TEST_F(BalanceForms, EachListOpensItsFormForANewSet) {
    const std::vector<std::pair<const char*, const char*>> lists = {
        {"BROWSEGLTRIALBALANCELIMITS", "Adding a Trial Balance Listing  (New)"},
        {"BROWSEGLSUBSIDIARYLIMITS", "Subsidiary Schedule  (New)"},
        {"BROWSEGLCASHDISBURSEMENTLIMITS", "Adding a Cash Disbursement Report  (New)"},
        {"BROWSEGLACCOUNTLISTLIMITS", "Chart of Accounts List  (New)"},
        {"BROWSECHECKREGISTERLIMITS", "Adding a Check Register Report  (New)"},
    };
    for (const auto& [list, caption] : lists) {
        auto ui = qrv::TestDriver::start(list);
        ui.press("?Insert");
        EXPECT_EQ(ui.title(), caption) << list;
        ui.type("?GLL:ReportTitle", "Month end");
        ui.press("?OK");
        EXPECT_EQ(ui.rowCount("?Browse:1"), 1) << list << ui.describe();
        ui.press("?Close");
        EXPECT_TRUE(ui.finished()) << ui.describe();
    }
}

TEST_F(BalanceForms, TheTrialBalanceFormsRules) {
    setCompany([](qrv::SYSTEMSRecord& s) { s.MultipleStatements = 1; });
    auto ui = qrv::TestDriver::start("BROWSEGLTRIALBALANCELIMITS");
    ui.press("?Insert");
    EXPECT_EQ(ui.text("?GLL:FPFROM"), "3");
    EXPECT_EQ(ui.text("?GLL:FPTO"), "3");
    EXPECT_TRUE(ui.checked("?GLL:TRIALBALTYPE:S"));
    EXPECT_TRUE(ui.checked("?GLL:COMPAREPERIOD:1"));
    EXPECT_TRUE(ui.enabled("?GLL:TYPEL"));
    EXPECT_TRUE(ui.visible("?GLL:TYPES"));
    EXPECT_FALSE(ui.enabled("?GLL:TYPES"));
    EXPECT_FALSE(ui.enabled("?GLL:Filename"));
    ui.type("?GLL:FPFROM", "1");  // the To follows the From, whatever it held
    EXPECT_EQ(ui.text("?GLL:FPTO"), "1");
    ui.type("?GLL:FPTO", "2");
    ui.press("?GLL:TRIALBALTYPE:W");
    EXPECT_FALSE(ui.enabled("?GLL:TYPEL"));
    ui.press("?GLL:INCLUDECLEARED");
    EXPECT_TRUE(ui.enabled("?GLL:Filename"));
    ui.press("?GLL:COMPAREPERIOD:2");
    EXPECT_TRUE(ui.enabled("?GLL:TYPES"));
    ui.press("?OK");  // no format chosen: the form stays, on the format list
    EXPECT_EQ(ui.focusedEquate(), "?GLL:TYPES");
    EXPECT_EQ(ui.title(), "Adding a Trial Balance Listing  (New)");
    ui.choose("?GLL:TYPES", "Second");
    ui.press("?OK");
    ui.press("?Close");
    EXPECT_TRUE(ui.finished()) << ui.describe();
    qrv::LocalRecord<qrv::GLLIMITSRecord> s;
    s.file().setRecordOrder();
    ASSERT_EQ(s.file().tryNext(), 0);
    EXPECT_EQ(s.rec.TYPES, 2);
    EXPECT_EQ(s.rec.FPFROM.value().toLong(), 1);
    EXPECT_EQ(s.rec.FPTO.value().toLong(), 2);
    EXPECT_EQ(s.rec.TRIALBALTYPE.str(), "W");
    EXPECT_EQ(s.rec.INCLUDECLEARED, 1);
}

TEST_F(BalanceForms, TheChartsStatementListFollowsTheOrder) {
    auto ui = qrv::TestDriver::start("UPDATEGLACCOUNTLISTLIMITS", qrv::InsertRecord);
    EXPECT_TRUE(ui.checked("?GLL:COMPAREPERIOD:1"));
    EXPECT_TRUE(ui.checked("?GLL:ORIENTATION:P"));
    EXPECT_FALSE(ui.visible("?GLL:REFFROM"));
    ui.press("?GLL:COMPAREPERIOD:2");
    EXPECT_TRUE(ui.visible("?GLL:REFFROM"));
    ui.choose("?GLL:REFFROM", "Consolidated");  // every format, multi-company ones too
    ui.press("?GLL:COMPAREPERIOD:1");
    EXPECT_FALSE(ui.visible("?GLL:REFFROM"));
    ui.press("?GLL:SELECTEDACCOUNTS:Range");
    ui.type("?GLL:AccountFrom", "4000");
    EXPECT_EQ(ui.text("?GLL:AccountTo"), "4000");
    ui.type("?GLL:AccountTo", "1000");  // below From: becomes From
    EXPECT_EQ(ui.text("?GLL:AccountTo"), "4000");
    ui.press("?OK");
    EXPECT_TRUE(ui.finished()) << ui.describe();
    qrv::LocalRecord<qrv::GLLIMITSRecord> s;
    s.file().setRecordOrder();
    ASSERT_EQ(s.file().tryNext(), 0);
    EXPECT_EQ(s.rec.REFFROM, 3u);  // the choice stays stored
    EXPECT_EQ(s.rec.COMPAREPERIOD, 1);
    EXPECT_EQ(s.rec.REPORT.str(), "Chart of Accounts Listing");
}

TEST_F(BalanceForms, TheScheduleNeedsAFormatWhenSeveralAreKept) {
    setCompany([](qrv::SYSTEMSRecord& s) { s.MultipleStatements = 1; });
    auto ui = qrv::TestDriver::start("UPDATEGLSUBSIDIARYLIMITS", qrv::InsertRecord);
    EXPECT_EQ(ui.text("?GLL:FPFROM"), "3");
    EXPECT_EQ(ui.text("?FPFromDescription"), "MAR24");
    EXPECT_TRUE(ui.visible("?GLL:TYPES"));
    ui.press("?OK");
    EXPECT_EQ(ui.focusedEquate(), "?GLL:TYPES");
    ui.choose("?GLL:TYPES", "Consolidated");  // a multi-company format can be chosen here
    ui.press("?OK");
    EXPECT_TRUE(ui.finished()) << ui.describe();
}

TEST_F(BalanceForms, TheCheckingAccountShowsItsName) {
    auto ui = qrv::TestDriver::start("UPDATECHECKREGISTERLIMITS", qrv::InsertRecord);
    EXPECT_EQ(ui.text("?GLL:AccountFrom"), "1000");
    EXPECT_EQ(ui.text("?AccountName"), "Cash");
    EXPECT_TRUE(ui.checked("?GLL:INCLUDECHECKS") && ui.checked("?GLL:TYPEB") && ui.checked("?GLL:INCLUDEOUTSTANDING"));
    EXPECT_FALSE(ui.enabled("?GLL:CheckFrom"));
    ui.press("?GLL:SELECTEDCHECKS");
    ui.type("?GLL:CheckFrom", "1000");
    EXPECT_EQ(ui.text("?GLL:CheckTo"), "1000");
    ui.type("?GLL:AccountFrom", "4000");
    EXPECT_EQ(ui.text("?AccountName"), "Sales");
    // The defaults leave the checking account blank (a new set takes the company's).
    ui.press("?LoadDefaults");
    EXPECT_EQ(ui.message().title, "Confirm Loading Default Limits");
    ui.answer("&Yes");
    EXPECT_EQ(ui.text("?GLL:AccountFrom"), "");
    EXPECT_EQ(ui.text("?AccountName"), "");
    EXPECT_TRUE(ui.checked("?GLL:INCLUDECHECKS") && ui.checked("?GLL:TYPEB"));
    EXPECT_FALSE(ui.checked("?GLL:SELECTEDCHECKS"));
    ui.press("?Cancel");
    EXPECT_TRUE(ui.finished()) << ui.describe();
}

}  // namespace
}  // namespace qrvtest
