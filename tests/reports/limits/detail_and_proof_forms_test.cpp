// The detail-by-account and proof-listing forms where they differ from the transaction listing's.

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/reports/limits/limit_sets.h"
#include "suite/services/procedure_registry.h"

namespace qrvtest {
namespace {

// Runs the detail and proof forms through a test driver and checks both the screen and what ends
// up on file. A set comes either from Insert on a family's list or from addSet followed by open,
// which hands the stored record to the form. Each test then types, ticks or moves the focus. Those
// that save press OK before reading the record back with stored or allSets, so the saved values
// are checked apart from what the screen showed.
class FamilyForms : public LimitSets {
protected:
    // Reads the set first and captures it by value, so the callback carries its own copy. The
    // callback fills the global GLL before calling the form by name, since that buffer is how the
    // form receives its record. Only the pointer to the form's name is captured, so pass a string
    // literal or something that lives as long.
    static qrv::TestDriver open(const char* form, uint32_t id, int32_t request = qrv::ChangeRecord) {
        const qrv::GLLIMITSRecord set = stored(id);
        return qrv::TestDriver::start(
            [set, form] {
                qrv::GLL = set;
                qrv::ProcedureRegistry::instance().call(form);
            },
            request);
    }
};

TEST_F(FamilyForms, ANewDetailSetPrintsTheCurrentPeriodInDetail) {
    auto ui = qrv::TestDriver::start("BROWSEGLDETAILLIMITS");
    ui.press("?Insert");
    EXPECT_EQ(ui.title(), "Adding a Detail Listing  (New)");
    EXPECT_FALSE(ui.checked("?GLL:TYPEB"));
    EXPECT_TRUE(ui.checked("?GLL:TYPEL"));
    EXPECT_EQ(ui.text("?GLL:FPFROM"), "2");
    EXPECT_TRUE(ui.checked("?GLL:PRINTACCOUNTNUMBERS:1"));
    EXPECT_TRUE(ui.checked("?GLL:ORIENTATION:P"));
    ui.type("?GLL:ReportTitle", "Detail");
    ui.press("?OK");
    ui.press("?Close");
    const auto sets = allSets();
    // An ASSERT, because the lines below index sets[0], which must not be reached when nothing was
    // stored.
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_EQ(sets[0].REPORT.str(), "General Ledger Detail");
    EXPECT_EQ(sets[0].PRINTACCOUNTNUMBERS, 1);
    EXPECT_EQ(sets[0].BarColor, 14155735);
    // Blank here, whereas a new transaction listing set opens with its TRIALBALTYPE:A radio
    // chosen.
    EXPECT_EQ(sets[0].TRIALBALTYPE.str(), "");
}

// Covers three separate dependencies: zero balances govern the no-budget accounts, the format
// governs the two check options, and the period selection governs the budgetary analysis. The set
// starts with every governing option on, so each step below turns one off and sees its dependent
// go disabled.
TEST_F(FamilyForms, TheDetailFormsOptionsEnableEachOther) {
    const uint32_t id = addSet("General Ledger Detail", "Options", [](qrv::GLLIMITSRecord& s) {
        s.SKIPZEROBALANCE = 1;
        s.INCLUDENOBUDGETACCOUNTS = 1;
        s.PRINTACCOUNTNUMBERS = 1;
        s.SELECTEDFP = 1;
    });
    auto ui = open("UPDATEGLDETAILLIMITS", id);
    EXPECT_TRUE(ui.enabled("?GLL:INCLUDENOBUDGETACCOUNTS") && ui.enabled("?GLL:INCLUDECHECKS") &&
                ui.enabled("?GLL:BUDGETARYANALYSIS"));
    ui.check("?GLL:SKIPZEROBALANCE", false);
    EXPECT_FALSE(ui.enabled("?GLL:INCLUDENOBUDGETACCOUNTS"));
    // Disabling this option also clears its tick, so the 1 it was stored with is saved as 0 below.
    EXPECT_FALSE(ui.checked("?GLL:INCLUDENOBUDGETACCOUNTS"));
    ui.choose("?GLL:PRINTACCOUNTNUMBERS", "Summary");
    // The negated "or" holds only when both controls are disabled.
    EXPECT_FALSE(ui.enabled("?GLL:INCLUDECHECKS") || ui.enabled("?GLL:SELECTEDCHECKS"));
    ui.check("?GLL:SELECTEDFP", false);
    EXPECT_FALSE(ui.enabled("?GLL:BUDGETARYANALYSIS"));
    ui.press("?OK");
    const qrv::GLLIMITSRecord s = stored(id);
    EXPECT_EQ(s.SKIPZEROBALANCE, 0);
    EXPECT_EQ(s.INCLUDENOBUDGETACCOUNTS, 0);
    // "Summary" is the third radio of the format, hence 3.
    EXPECT_EQ(s.PRINTACCOUNTNUMBERS, 3);
}

// The detail form's words where they differ from the transaction listing's, and its report format
// chosen as its radio gets the focus.
TEST_F(FamilyForms, TheDetailFormsWordsAndItsFormatChosenByTheFocus) {
    const uint32_t id = addSet("General Ledger Detail", "Words", [](qrv::GLLIMITSRecord& s) {
        s.PRINTACCOUNTNUMBERS = 1;
        s.COLORCODING = 1;
    });
    auto ui = open("UPDATEGLDETAILLIMITS", id);
    EXPECT_EQ(ui.text("?GLL:EQFrom:Prompt"), "From Eq ID");
    EXPECT_EQ(ui.text("?GLL:EQTo:Prompt"), "To Eq ID");
    // The ampersand is doubled because a single one in a caption marks the access key.
    EXPECT_EQ(ui.text("?GLL:COLORCODING:1"), "Amount && Running");
    EXPECT_EQ(ui.text("?RunningBalanceText"), "Balance");
    EXPECT_EQ(ui.control("?GLL:AMOUNTFROM").picture(), "@n19.2b");
    // Shows the check options enabled under format 1, so that finding them disabled after the
    // focus moves proves the format really changed.
    EXPECT_TRUE(ui.enabled("?GLL:INCLUDECHECKS"));
    ui.focus("?GLL:PRINTACCOUNTNUMBERS:2");  // moving onto "Abbreviated" chooses it
    EXPECT_TRUE(ui.checked("?GLL:PRINTACCOUNTNUMBERS:2"));
    EXPECT_FALSE(ui.enabled("?GLL:INCLUDECHECKS") || ui.enabled("?GLL:SELECTEDCHECKS"));
    ui.press("?OK");
    EXPECT_EQ(stored(id).PRINTACCOUNTNUMBERS, 2);
}

// The report format is one tab stop: tabbing onto it from either side lands on the format the set
// was saved with and leaves it as it was, the next Tab leaves it; the arrow keys choose among its
// radios, round the ends, and the sort order follows.
TEST_F(FamilyForms, TabbingOntoTheDetailFormsFormatKeepsItAndTheArrowsChooseAnother) {
    const uint32_t id =
        addSet("General Ledger Detail", "Summary", [](qrv::GLLIMITSRecord& s) { s.PRINTACCOUNTNUMBERS = 3; });
    auto ui = open("UPDATEGLDETAILLIMITS", id);
    ui.focus("?GLL:ADJUSTINGENTRIES");
    // One key press, with the control that must have the focus and the format radio that must be
    // chosen after it.
    struct Step {
        int key;
        const char* focus;
        const char* format;
    };
    // The rows form one continuous walk, each starting where the one before ended, so inserting or
    // reordering a row changes what the later ones must expect. Up from radio 1 wraps to 3, and
    // Down from 3 wraps to 1. Tab out of the format depends on the choice: with 3 the check
    // options are disabled and it reaches COLORBARS, with 1 it stops at INCLUDECHECKS:0.
    const Step steps[] = {
        {qrv::Key::Tab, "?GLL:PRINTACCOUNTNUMBERS:3", "?GLL:PRINTACCOUNTNUMBERS:3"},
        {qrv::Key::Tab, "?GLL:COLORBARS", "?GLL:PRINTACCOUNTNUMBERS:3"},
        {qrv::Key::ShiftTab, "?GLL:PRINTACCOUNTNUMBERS:3", "?GLL:PRINTACCOUNTNUMBERS:3"},
        {qrv::Key::ShiftTab, "?GLL:ADJUSTINGENTRIES", "?GLL:PRINTACCOUNTNUMBERS:3"},
        {qrv::Key::Tab, "?GLL:PRINTACCOUNTNUMBERS:3", "?GLL:PRINTACCOUNTNUMBERS:3"},
        {qrv::Key::Up, "?GLL:PRINTACCOUNTNUMBERS:2", "?GLL:PRINTACCOUNTNUMBERS:2"},
        {qrv::Key::Left, "?GLL:PRINTACCOUNTNUMBERS:1", "?GLL:PRINTACCOUNTNUMBERS:1"},
        {qrv::Key::Up, "?GLL:PRINTACCOUNTNUMBERS:3", "?GLL:PRINTACCOUNTNUMBERS:3"},
        {qrv::Key::Down, "?GLL:PRINTACCOUNTNUMBERS:1", "?GLL:PRINTACCOUNTNUMBERS:1"},
        {qrv::Key::Tab, "?GLL:INCLUDECHECKS:0", "?GLL:PRINTACCOUNTNUMBERS:1"},
        {qrv::Key::ShiftTab, "?GLL:PRINTACCOUNTNUMBERS:1", "?GLL:PRINTACCOUNTNUMBERS:1"},
        {qrv::Key::Right, "?GLL:PRINTACCOUNTNUMBERS:2", "?GLL:PRINTACCOUNTNUMBERS:2"},
        {qrv::Key::Right, "?GLL:PRINTACCOUNTNUMBERS:3", "?GLL:PRINTACCOUNTNUMBERS:3"},
    };
    int n = 0;
    for (const Step& step : steps) {
        // Numbered from 1 in the table's order, so a failure in "step 8" is the Up that wraps from
        // radio 1 to 3.
        SCOPED_TRACE("step " + std::to_string(++n));
        ui.key(step.key);
        EXPECT_EQ(ui.focusedEquate(), step.focus);
        const qrv::Control* format = ui.control("?GLL:PRINTACCOUNTNUMBERS").chosenRadio();
        // With no radio chosen the pointer is null; the empty string then fails the comparison
        // instead of the test dereferencing null.
        EXPECT_EQ(format ? format->equate() : "", step.format);
        // Wrapped in a string_view to compare the characters; == on two plain C strings would
        // compare addresses.
        const bool detail = std::string_view(step.format) == "?GLL:PRINTACCOUNTNUMBERS:1";
        EXPECT_EQ(ui.enabled("?GLL:INCLUDECHECKS"), detail);
        EXPECT_EQ(ui.enabled("?GLL:SELECTEDCHECKS"), detail);
    }
    ui.press("?OK");
    EXPECT_EQ(stored(id).PRINTACCOUNTNUMBERS, 3);
}

TEST_F(FamilyForms, WithoutJobCostsTheSecondTabShowsEquipmentAlone) {
    // A global switch, set before the form opens and put back to 0 at the end. A failed EXPECT
    // carries on to that reset, where a failed ASSERT would return before it.
    qrv::GENERIC = 1;
    const uint32_t id = addSet("General Ledger Detail", "Generic");
    auto ui = open("UPDATEGLDETAILLIMITS", id);
    ui.chooseTab("?Sheet", "Equipment");
    EXPECT_FALSE(ui.visible("?GLL:JobFrom"));
    EXPECT_TRUE(ui.visible("?GLL:EQFrom"));
    ui.press("?Cancel");
    qrv::GENERIC = 0;
}

TEST_F(FamilyForms, ANewProofSetTicksEveryCostTypeAndSelectsNoRange) {
    auto ui = qrv::TestDriver::start("BROWSEGLPROOFLIMITS");
    EXPECT_EQ(ui.title(), "Transaction Proof Listing");
    EXPECT_FALSE(ui.control("?Duplicate").hidden());
    // Looked up with find, which gives null for a control the window does not have; the button is
    // expected to be absent, not just hidden.
    EXPECT_EQ(ui.window().find("?Favorite"), nullptr);
    ui.press("?Insert");
    EXPECT_EQ(ui.title(), "Adding a Proof List  (New)");
    // TYPEB is among them, unlike on a new detail set, where it starts unticked.
    for (const char* type :
         {"?GLL:TYPEL", "?GLL:TYPEM", "?GLL:TYPES", "?GLL:TYPEE", "?GLL:TYPEB", "?GLL:TYPEG", "?GLL:TYPEINCOME"})
        EXPECT_TRUE(ui.checked(type)) << type;
    EXPECT_FALSE(ui.enabled("?GLL:TYPEL"));  // enabled only with "Select Jobs:"
    EXPECT_FALSE(ui.checked("?GLL:SELECTEDFP"));
    EXPECT_EQ(ui.text("?GLL:EQFrom:Prompt"), "From Eq ID");
    // The orientation, "Load Defaults", then the format, in that order.
    auto at = [&](const char* equate) { return ui.control(equate).id(); };
    // The order is judged by control ids, a lower id counting as earlier.
    EXPECT_LT(at("?GLL:ORIENTATION"), at("?LoadDefaults"));
    EXPECT_LT(at("?LoadDefaults"), at("?GLL:BUDGETARYANALYSIS"));
    // ... at the bottom, below both columns of ranges
    int rangesEnd = 0;
    // Finds the lowest bottom edge among the groups, leaving ?DataGroup out of the maximum. A
    // group at y 100 with height 40 ends at 140, so a control at y 140 passes the check below and
    // one at 139 fails.
    for (const auto& c : ui.window().controls())
        if (c->kind() == qrv::ControlKind::Group && c->equate() != "?DataGroup")
            rangesEnd = std::max(rangesEnd, c->at().y + c->at().h);
    for (const char* bottom : {"?GLL:ORIENTATION", "?LoadDefaults", "?GLL:BUDGETARYANALYSIS"})
        EXPECT_GE(ui.control(bottom).at().y, rangesEnd) << bottom;
    ui.type("?GLL:ReportTitle", "Proof");
    ui.press("?OK");
    ui.press("?Close");
    const auto sets = allSets();
    ASSERT_EQ(sets.size(), 1u);
    // The stored report name differs from both window titles; addSet in the next test uses this
    // same name for a proof set.
    EXPECT_EQ(sets[0].REPORT.str(), "Transaction Edit Listing");
    EXPECT_EQ(sets[0].SELECTEDFP, 0);
    EXPECT_EQ(sets[0].BarColor, 0);
}

TEST_F(FamilyForms, TheProofFormKeepsToAtOrAboveFromAndNoJobsOnlyDisablesTheJobSwitch) {
    const uint32_t id = addSet("Transaction Edit Listing", "Proof", [](qrv::GLLIMITSRecord& s) {
        s.SELECTEDFP = 1;
        s.SELECTEDJOBS = 1;
    });
    auto ui = open("UPDATEGLPROOFLIMITS", id);
    ui.type("?GLL:FPFROM", "5");
    ui.type("?GLL:FPTO", "3");
    // To may not fall below From, so the 3 just typed is raised to 5, and that 5 is what OK
    // stores.
    EXPECT_EQ(ui.text("?GLL:FPTO"), "5");
    ui.check("?GLL:NOJOBS");
    EXPECT_FALSE(ui.enabled("?GLL:SELECTEDJOBS"));
    // The switch is disabled but keeps its tick, so the set is stored with NOJOBS and SELECTEDJOBS
    // both 1. On the transaction listing's form the same tick clears SELECTEDJOBS.
    EXPECT_TRUE(ui.checked("?GLL:SELECTEDJOBS"));
    ui.press("?OK");
    const qrv::GLLIMITSRecord s = stored(id);
    EXPECT_EQ(s.FPTO.value(), qrv::Decimal(5));
    EXPECT_EQ(s.NOJOBS, 1);
    EXPECT_EQ(s.SELECTEDJOBS, 1);
}

}  // namespace
}  // namespace qrvtest
