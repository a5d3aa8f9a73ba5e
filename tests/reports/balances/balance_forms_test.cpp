// The balance reports' lists and forms driven as a user would: each list opens its form for a new
// set with the family's defaults; the trial balance's From period carries its To and a statement
// order needs a format when the company keeps several; the chart's statement list follows the
// order; the subsidiary schedule needs its format; the checking account shows its name.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "runtime/values/text.h"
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
    // A set of the family stored with the changes; its identifier.
    template <class F>
    static uint32_t storedSet(const char* family, F change) {
        qrv::LocalRecord<qrv::GLLIMITSRecord> set;
        set.rec.REPORT = family;
        change(set.rec);
        EXPECT_EQ(set.file().tryInsert(), 0);
        return set.rec.LimitID;
    }
    static qrv::GLLIMITSRecord storedSet(uint32_t id) {
        qrv::LocalRecord<qrv::GLLIMITSRecord> set;
        set.rec.LimitID = id;
        EXPECT_EQ(set.file().tryFetch("KEYLIMITID"), 0);
        return set.rec;
    }
    // The form on the stored set, as its list opens it with the request.
    static qrv::TestDriver openForm(const char* form, uint32_t id, int request) {
        return qrv::TestDriver::start(
            [set = storedSet(id), name = std::string(form)] {
                qrv::GLL = set;
                qrv::ProcedureRegistry::instance().call(name);
            },
            request);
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

// Each list's columns: the title, the owner and the modify date, as wide as the family's list has them.
TEST_F(BalanceForms, EachListsColumnsAreAsWideAsItsFamilysList) {
    const std::vector<std::pair<const char*, std::vector<int>>> lists = {
        {"BROWSEGLTRIALBALANCELIMITS", {132, 37, 57}},
        {"BROWSEGLSUBSIDIARYLIMITS", {135, 37, 57}},
        {"BROWSEGLCASHDISBURSEMENTLIMITS", {123, 44, 57}},
        {"BROWSEGLACCOUNTLISTLIMITS", {124, 44, 57}},
    };
    for (const auto& [list, widths] : lists) {
        auto ui = qrv::TestDriver::start(list);
        std::vector<int> shown;
        for (const qrv::ListColumn& c : ui.window()["?Browse:1"].listColumns()) shown.push_back(c.width);
        EXPECT_EQ(shown, widths) << list;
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
    const qrv::GLLIMITSRecord s = firstStoredSet();
    EXPECT_EQ(s.TYPES, 2);
    EXPECT_EQ(s.FPFROM.value().toLong(), 1);
    EXPECT_EQ(s.FPTO.value().toLong(), 2);
    EXPECT_EQ(s.TRIALBALTYPE.str(), "W");
    EXPECT_EQ(s.INCLUDECLEARED, 1);
}

// The chart's account choice disables, and never hides, the range and "Edit Account List" it does
// not use; the chart has no department list, whatever the company keeps.
TEST_F(BalanceForms, TheChartsAccountChoiceDisablesWhatItDoesNotUse) {
    setCompany([](qrv::SYSTEMSRecord& s) { s.UseDepartments = 1; });
    auto ui = qrv::TestDriver::start("UPDATEGLACCOUNTLISTLIMITS", qrv::InsertRecord);
    const std::vector<const char*> range = {"?GLL:AccountFrom:Prompt", "?GLL:AccountFrom", "?AccountFromLookup",
                                            "?GLL:AccountTo:Prompt",   "?GLL:AccountTo",   "?AccountToLookup"};
    const struct {
        const char* radio;
        bool range;
        bool list;
    } kChoices[] = {{"?GLL:SELECTEDACCOUNTS:All", false, false},
                    {"?GLL:SELECTEDACCOUNTS:Range", true, false},
                    {"?GLL:SELECTEDACCOUNTS:List", false, true},
                    {"?GLL:SELECTEDACCOUNTS:All", false, false}};
    for (const auto& c : kChoices) {
        SCOPED_TRACE(c.radio);
        ui.press(c.radio);
        for (const char* equate : range) {
            EXPECT_TRUE(ui.visible(equate)) << equate;
            EXPECT_EQ(ui.enabled(equate), c.range) << equate;
        }
        EXPECT_TRUE(ui.visible("?EditAccountList"));
        EXPECT_EQ(ui.enabled("?EditAccountList"), c.list);
    }
    EXPECT_EQ(ui.window().find("?Department"), nullptr);
    ui.press("?Cancel");
    EXPECT_TRUE(ui.finished()) << ui.describe();
}

// The statement format lists offer the formats alone, no blank row of their own: a set without a
// format shows none chosen.
TEST_F(BalanceForms, TheFormatListsHaveNoBlankRow) {
    setCompany([](qrv::SYSTEMSRecord& s) { s.MultipleStatements = 1; });
    const struct {
        const char* form;
        const char* list;
        std::vector<std::string> items;
    } kForms[] = {{"UPDATEGLTRIALBALANCELIMITS", "?GLL:TYPES", {"Operating Statement", "Second"}},
                  {"UPDATEGLSUBSIDIARYLIMITS", "?GLL:TYPES", {"Operating Statement", "Second", "Consolidated"}},
                  {"UPDATEGLACCOUNTLISTLIMITS", "?GLL:REFFROM", {"Operating Statement", "Second", "Consolidated"}}};
    for (const auto& f : kForms) {
        SCOPED_TRACE(f.form);
        auto ui = qrv::TestDriver::start(f.form, qrv::InsertRecord);
        EXPECT_EQ(ui.control(f.list).itemTexts(), f.items);
        EXPECT_EQ(ui.text(f.list), "");
        ui.press("?Cancel");
        EXPECT_TRUE(ui.finished()) << ui.describe();
    }
}

// Each form's groups carry the captions its family names, and none it does not.
TEST_F(BalanceForms, EachFormsGroupsCarryTheirFamilysCaptions) {
    const struct {
        const char* form;
        std::vector<std::pair<const char*, const char*>> groups;
    } kForms[] = {
        {"UPDATEGLCASHDISBURSEMENTLIMITS",
         {{"?PeriodsGroup", "Fiscal Periods"},
          {"?DatesGroup", "Dates"},
          {"?ChecksGroup", "Check Numbers"},
          {"?AmountsGroup", "Amounts"},
          {"?OptionsGroup", "Options"}}},
        {"UPDATECHECKREGISTERLIMITS",
         {{"?PeriodsGroup", ""},
          {"?DatesGroup", ""},
          {"?AmountsGroup", ""},
          {"?ChecksGroup", ""},
          {"?IncludeGroup", ""},
          {"?OptionsGroup", ""}}},
        {"UPDATEGLTRIALBALANCELIMITS",
         {{"?PeriodsGroup", "Fiscal Periods"}, {"?AccountsGroup", "General Ledger Accounts"}}},
        {"UPDATEGLSUBSIDIARYLIMITS", {{"?GeneralGroup", "General"}}},
        {"UPDATEGLACCOUNTLISTLIMITS", {{"?AccountsGroup", "General Ledger Accounts"}, {"?OptionsGroup", "Options"}}},
    };
    for (const auto& f : kForms) {
        auto ui = qrv::TestDriver::start(f.form, qrv::InsertRecord);
        for (const auto& [group, caption] : f.groups) EXPECT_EQ(ui.text(group), caption) << f.form << " " << group;
        // the form's one group of all its fields aside, it has no group of its own besides those
        std::set<std::string> groups, named;
        for (const auto& c : ui.window().controls())
            if (c->kind() == qrv::ControlKind::Group && c->equate() != "?DataGroup") groups.insert(c->equate());
        for (const auto& [group, caption] : f.groups) named.insert(group);
        EXPECT_EQ(groups, named) << f.form;
        ui.press("?Cancel");
        EXPECT_TRUE(ui.finished()) << ui.describe();
    }
}

// Each group holds the controls its family names in it, and a control standing apart stands in
// none of the family's named groups (only in the form's one group of all its fields).
TEST_F(BalanceForms, EachFormsGroupsHoldTheControlsTheirFamilyNamesInThem) {
    const struct {
        const char* form;
        const char* control;
        const char* group;  // the equate of the group it stands in
    } kPlaces[] = {
        {"UPDATEGLACCOUNTLISTLIMITS", "?GLL:COLORBARS", "?OptionsGroup"},
        {"UPDATEGLACCOUNTLISTLIMITS", "?BarColor", "?OptionsGroup"},
        {"UPDATEGLACCOUNTLISTLIMITS", "?GLL:ORIENTATION", "?DataGroup"},
        {"UPDATEGLACCOUNTLISTLIMITS", "?LoadDefaults", "?DataGroup"},
        {"UPDATEGLTRANSLIMITS", "?GLL:TRIALBALTYPE", "?JournalGroup"},
        {"UPDATEGLTRANSLIMITS", "?LoadDefaults", "?PrintingGroup"},
        {"UPDATEGLTRANSLIMITS", "?GLL:BUDGETARYANALYSIS", "?PrintingGroup"},
    };
    for (const auto& p : kPlaces) {
        auto ui = qrv::TestDriver::start(p.form, qrv::InsertRecord);
        const qrv::Control* group = ui.window().control(ui.control(p.control).parentId());
        EXPECT_EQ(group ? group->equate() : std::string(), p.group) << p.form << " " << p.control;
        ui.press("?Cancel");
        EXPECT_TRUE(ui.finished()) << ui.describe();
    }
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
    const qrv::GLLIMITSRecord s = firstStoredSet();
    EXPECT_EQ(s.REFFROM, 3u);  // the choice stays stored
    EXPECT_EQ(s.COMPAREPERIOD, 1);
    EXPECT_EQ(s.REPORT.str(), "Chart of Accounts Listing");
}

// The chart's Order radios set the order as they get the focus, and the statement list follows.
TEST_F(BalanceForms, TheChartsOrderRadiosChooseAsTheyGetTheFocus) {
    auto ui = qrv::TestDriver::start("UPDATEGLACCOUNTLISTLIMITS", qrv::InsertRecord);
    ui.focus("?GLL:COMPAREPERIOD:2");
    EXPECT_TRUE(ui.checked("?GLL:COMPAREPERIOD:2"));
    EXPECT_TRUE(ui.visible("?GLL:REFFROM"));
    ui.choose("?GLL:REFFROM", "Second");
    ui.focus("?GLL:COMPAREPERIOD:1");
    EXPECT_TRUE(ui.checked("?GLL:COMPAREPERIOD:1"));
    EXPECT_FALSE(ui.visible("?GLL:REFFROM"));
    ui.focus("?GLL:COMPAREPERIOD:2");
    ui.press("?OK");
    EXPECT_TRUE(ui.finished()) << ui.describe();
    const qrv::GLLIMITSRecord s = firstStoredSet();
    EXPECT_EQ(s.COMPAREPERIOD, 2);
    EXPECT_EQ(s.REFFROM, 2u);
}

// "Load Defaults" on the chart's form keeps the title and clears the rest: no order and no
// orientation chosen (until the form opens again), no statement, no bars.
TEST_F(BalanceForms, TheChartsLoadDefaultsLeavesNoOrderOrOrientationChosen) {
    const std::string title(40, 'T');
    auto ui = qrv::TestDriver::start("BROWSEGLACCOUNTLISTLIMITS");
    ui.press("?Insert");
    ui.type("?GLL:ReportTitle", title);
    ui.press("?GLL:COMPAREPERIOD:2");
    ui.choose("?GLL:REFFROM", "Second");
    ui.press("?GLL:ORIENTATION:L");
    ui.check("?GLL:COLORBARS");
    ui.press("?LoadDefaults");
    ASSERT_TRUE(ui.showsMessage()) << ui.describe();
    EXPECT_EQ(ui.message().title, "Confirm Loading Default Limits");
    EXPECT_EQ(ui.message().icon, qrv::Icon::None);  // the chart of accounts list's form names no icon
    ui.answer("&Yes");
    for (const char* radio :
         {"?GLL:COMPAREPERIOD:1", "?GLL:COMPAREPERIOD:2", "?GLL:ORIENTATION:P", "?GLL:ORIENTATION:L"})
        EXPECT_FALSE(ui.checked(radio)) << radio;
    EXPECT_FALSE(ui.visible("?GLL:REFFROM"));
    EXPECT_FALSE(ui.checked("?GLL:COLORBARS"));
    EXPECT_EQ(ui.text("?GLL:ReportTitle"), title);
    ui.press("?OK");
    ui.press("?Close");
    EXPECT_TRUE(ui.finished()) << ui.describe();
    const qrv::GLLIMITSRecord s = firstStoredSet();
    EXPECT_EQ(s.COMPAREPERIOD, 0);
    EXPECT_EQ(qrv::clip(s.ORIENTATION.str()), "");
    EXPECT_EQ(s.REFFROM, 0u);
    EXPECT_EQ(s.ReportTitle.str(), title);
    EXPECT_EQ(qrv::clip(s.REPORT.str()), "Chart of Accounts Listing");
}

// The chart's From "...": picked or not, the From is accepted again, so an empty To takes it, and a
// From not on file opens the account list once more. Opened for viewing, the "..." opens no list
// and counts as cancelled.
TEST_F(BalanceForms, TheChartsFromLookupAcceptsTheFromEvenWhenNothingIsPicked) {
    const uint32_t id = addLimitSet("Chart of Accounts Listing", [](auto& s) {
        s.SELECTEDACCOUNTS = 1;
        s.AccountFrom = "4000";
    });
    auto open = [set = stored(id)](int32_t request) {
        return qrv::TestDriver::start(
            [set] {
                qrv::GLL = set;  // as the list leaves it
                qrv::ProcedureRegistry::instance().call("UPDATEGLACCOUNTLISTLIMITS");
            },
            request);
    };
    auto view = open(qrv::ViewRecord);
    view.press("?AccountFromLookup");
    EXPECT_EQ(view.title(), "View Record");
    EXPECT_EQ(view.text("?GLL:AccountTo"), "4000");
    view.press("?OK");
    EXPECT_TRUE(view.finished()) << view.describe();
    EXPECT_EQ(qrv::clip(stored(id).AccountTo.str()), "");  // viewing saves nothing

    auto ui = open(qrv::ChangeRecord);
    EXPECT_EQ(ui.text("?GLL:AccountTo"), "");
    ui.press("?AccountFromLookup");
    EXPECT_EQ(ui.title(), "General Ledger Accounts");
    ui.closeWindow();
    EXPECT_EQ(ui.text("?GLL:AccountFrom"), "4000");
    EXPECT_EQ(ui.text("?GLL:AccountTo"), "4000");
    ui.type("?GLL:AccountFrom", "9999");  // not on file: the list opens, and is closed
    ui.closeWindow();
    ui.press("?AccountFromLookup");
    ui.closeWindow();
    EXPECT_EQ(ui.title(), "General Ledger Accounts");  // the From accepted again, still not on file
    ui.closeWindow();
    EXPECT_EQ(ui.focusedEquate(), "?GLL:AccountFrom");
    EXPECT_EQ(ui.text("?GLL:AccountFrom"), "9999");
    ui.press("?Cancel");
    EXPECT_TRUE(ui.finished()) << ui.describe();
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

// The trial balance's radios choose themselves as they get the focus; a format stored with the
// account order stays until the user orders by account number again.
TEST_F(BalanceForms, TheTrialBalancesRadiosChooseAsTheyGetTheFocus) {
    setCompany([](qrv::SYSTEMSRecord& s) { s.MultipleStatements = 1; });
    const uint32_t id = storedSet("Trial Balance", [](qrv::GLLIMITSRecord& s) {
        s.TRIALBALTYPE = "S";
        s.COMPAREPERIOD = 1;
        s.TYPES = 2;
    });
    auto ui = openForm("UPDATEGLTRIALBALANCELIMITS", id, qrv::ChangeRecord);
    ui.focus("?GLL:TRIALBALTYPE:W");
    EXPECT_TRUE(ui.checked("?GLL:TRIALBALTYPE:W"));
    EXPECT_FALSE(ui.enabled("?GLL:TYPEL"));
    ui.press("?OK");
    EXPECT_TRUE(ui.finished()) << ui.describe();
    EXPECT_EQ(storedSet(id).TRIALBALTYPE.str(), "W");
    EXPECT_EQ(storedSet(id).TYPES, 2);  // opening changed nothing of it
}

// The cash disbursement form: "Save & Print", period descriptions shown for a change only, the
// period switch enabling them, and Load Defaults leaving the checking account and orientation blank.
TEST_F(BalanceForms, TheCashDisbursementFormsOwnWays) {
    const uint32_t id = storedSet("Cash Disbursements", [](qrv::GLLIMITSRecord& s) {
        s.ReportTitle = "Checks";
        s.AccountFrom = "1000";
        s.SELECTEDFP = 1;
        s.FPFROM = 2;
        s.FPTO = 3;
        s.ORIENTATION = "L";
    });
    auto view = openForm("UPDATEGLCASHDISBURSEMENTLIMITS", id, qrv::ViewRecord);
    EXPECT_EQ(view.text("?FPFromDescription"), "");
    EXPECT_EQ(view.text("?FPToDescription"), "");
    view.press("?OK");
    EXPECT_TRUE(view.finished());
    auto ui = openForm("UPDATEGLCASHDISBURSEMENTLIMITS", id, qrv::ChangeRecord);
    EXPECT_EQ(ui.control("?SaveAndPrint").text(), "Save && &Print");
    EXPECT_EQ(ui.text("?FPFromDescription"), "FEB24");
    ui.check("?GLL:SELECTEDFP", false);
    EXPECT_FALSE(ui.enabled("?FPFromDescription") || ui.enabled("?FPToDescription"));
    ui.press("?LoadDefaults");
    ui.answer("&Yes");
    EXPECT_EQ(ui.text("?GLL:AccountFrom"), "");
    EXPECT_EQ(ui.text("?GLL:ReportTitle"), "Checks");
    EXPECT_FALSE(ui.checked("?GLL:ORIENTATION:P") || ui.checked("?GLL:ORIENTATION:L"));
    ui.press("?OK");
    EXPECT_TRUE(ui.finished()) << ui.describe();
    const qrv::GLLIMITSRecord s = storedSet(id);
    EXPECT_EQ(s.AccountFrom.str(), "");
    EXPECT_EQ(s.ORIENTATION.str(), "");
    EXPECT_EQ(s.REPORT.str(), "Cash Disbursements");
}

// A new schedule shows the current period's name alone, even when the period is locked; the period
// accepted again shows its state.
TEST_F(BalanceForms, ANewSchedulesPeriodShowsItsNameAlone) {
    setPeriodStatus(3, "L");
    auto ui = qrv::TestDriver::start("UPDATEGLSUBSIDIARYLIMITS", qrv::InsertRecord);
    EXPECT_EQ(ui.text("?FPFromDescription"), "MAR24");
    ui.type("?GLL:FPFROM", "3");
    EXPECT_EQ(ui.text("?FPFromDescription"), "MAR24 (LOCKED)");
    ui.press("?Cancel");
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
    EXPECT_EQ(ui.message().icon, qrv::Icon::Warning);
    ui.answer("&Yes");
    EXPECT_EQ(ui.text("?GLL:AccountFrom"), "");
    EXPECT_EQ(ui.text("?AccountName"), "");
    EXPECT_TRUE(ui.checked("?GLL:INCLUDECHECKS") && ui.checked("?GLL:TYPEB"));
    EXPECT_FALSE(ui.checked("?GLL:SELECTEDCHECKS"));
    EXPECT_FALSE(ui.checked("?GLL:ORIENTATION:P") || ui.checked("?GLL:ORIENTATION:L"));  // blank: prints portrait
    ui.press("?Cancel");
    EXPECT_TRUE(ui.finished()) << ui.describe();
}

}  // namespace
}  // namespace qrvtest
