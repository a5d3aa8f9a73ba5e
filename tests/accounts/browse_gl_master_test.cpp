// The chart-of-accounts list driven as a user drives it: filter words, show switches, the pick from
// another procedure, rights, and deleting an account with what refers to it.
#include <gtest/gtest.h>

#include "accounts/account_drop_queue.h"
#include "accounts/browse_gl_master.h"
#include "accounts/search_gl_master.h"
#include "data/glmaster.h"
#include "data/glstmt.h"
#include "data/gltrans.h"
#include "runtime/records/file_manager.h"
#include "suite/records/installation_files.h"
#include "suite/records/notes.h"
#include "suite/services/call_globals.h"
#include "suite/services/session_globals.h"
#include "suite/services/procedure_registry.h"
#include "runtime/windows/error_manager.h"
#include "tests/accounts/browse_gl_master_fixture.h"

namespace {

using namespace qrv;
using qrvtest::kChart;
using Numbers = std::vector<std::string>;

class BrowseGLMasterTest : public qrvtest::AccountListTest {
protected:
    // Accounts are written in the order of kChart, which gives the record order that the filtered
    // lists are compared with.
    void SetUp() override {
        AccountListTest::SetUp();
        addUser(1);
        for (const auto& a : kChart) addAccount(a);
    }
    // The list as a caller opens it; filterAfterClose then holds the list thread's REPORTFILTER.
    static TestDriver openList(const std::string& word, int32_t request = NoRequest) {
        // The filter word must be in place before the list starts, since the list takes its
        // caption and its account types from it.
        REPORTFILTER.set(Str<3000>(word));
        return TestDriver::start(
            [] {
                ProcedureRegistry::instance().call("BROWSEGLMASTER");
                // Read after the list has returned, so the value is valid only once the window is
                // closed.
                filterAfterClose = REPORTFILTER.get().str();
            },
            request);
    }
    // Static, because the started procedure captures nothing and writes it after openList has
    // returned.
    static inline std::string filterAfterClose;
};

struct FilterCase {
    const char* word;
    const char* caption;
    Numbers listed;
};

TEST_F(BrowseGLMasterTest, EachFilterWordListsItsTypesUnderItsCaption) {
    // Words are matched with their case: "checking accounts" is unknown, so like the empty word it
    // lists the whole chart under the general caption. The whole chart comes in number order,
    // unlike the two payable types together.
    const FilterCase cases[] = {
        {"Checking Accounts", "Checking Accounts", {"1000", "1010"}},
        {"CreditCardsOnly", "Credit Card Accounts", {"2200"}},
        {"Income Accounts", "Income Accounts", {"4000"}},
        {"Receivable Accounts", "Receivable Accounts", {"1100"}},
        {"Accounts Payable", "Accounts Payable Accounts", {"2000"}},
        {"Subcontracts Payable", "Subcontracts Payable Accounts", {"2100"}},
        // record order, not number order
        {"All Payable Accounts", "Accounts Payable and Subcontracts Payable Accounts", {"2100", "2000"}},
        {"checking accounts",
         "General Ledger Accounts",
         {"1000", "1010", "1100", "2000", "2100", "2200", "4000", "6000"}},
        {"", "General Ledger Accounts", {"1000", "1010", "1100", "2000", "2100", "2200", "4000", "6000"}},
    };
    for (const FilterCase& c : cases) {
        SCOPED_TRACE(c.word);
        auto ui = openList(c.word);
        EXPECT_EQ(ui.title(), c.caption);
        EXPECT_EQ(errorManagerInForce().procedureName(), "BrowseGLMaster");  // file errors name the list
        EXPECT_EQ(listed(ui), c.listed);
        ui.closeWindow();
        EXPECT_TRUE(ui.finished());
        // Closing the window itself counts as a cancel, while the Close button answers
        // RequestCompleted.
        EXPECT_EQ(ui.response(), RequestCancelled);
        EXPECT_EQ(filterAfterClose, "");  // cleared however the window closed
    }
}

TEST_F(BrowseGLMasterTest, InactiveAccountsShowInGreenAndTheSwitchesFilterAtOnce) {
    auto ui = openList("Checking Accounts");
    ASSERT_EQ(listed(ui), (Numbers{"1000", "1010"}));
    const ListModel& rows = *ui.control("?BROWSE:1").model();
    // Row 2 is 1010, the inactive account. It is dark green normally and bright green while
    // highlighted; an active row keeps the list's own colour.
    EXPECT_EQ(rows.cellStyle(2, 1).foreground, 0x008000);
    EXPECT_EQ(rows.cellStyle(2, 2).selectedForeground, 0x00FF00);
    EXPECT_EQ(rows.cellStyle(1, 1).foreground, kOwnColour);
    ui.check("?ShowInactive", false);
    EXPECT_EQ(listed(ui), (Numbers{"1000"}));
    ui.check("?ShowActive", false);
    EXPECT_EQ(listed(ui), Numbers{});
    // With both switches off there is no row to send, so the button is disabled until one is
    // ticked again.
    EXPECT_FALSE(ui.enabled("?SendTo"));
    ui.check("?ShowActive", true).press("?SendTo").choosePopup("&Clipboard");
    const std::string sent = ui.display().clipboard();
    EXPECT_NE(sent.find("1000"), std::string::npos) << sent;  // the rows shown go out
    EXPECT_EQ(sent.find("1010"), std::string::npos) << sent;
    ui.closeWindow();
    EXPECT_EQ(switchesEntry(), "(none)");  // only Close keeps the switches
}

TEST_F(BrowseGLMasterTest, TheSwitchesAreReadFromAndKeptInTheSettingsByClose) {
    // The first digit stands for active accounts and the second for inactive ones, so "01" lists
    // only 1010. Saved after both boxes are turned round, the entry reads "10".
    writeSwitches("01");
    auto ui = openList("");
    // "Show Active Accounts" is the box's own text; "Show Inactive Accounts" the prompt beside its box.
    EXPECT_EQ(ui.text("?ShowActive"), "Show Active Accounts");
    EXPECT_EQ(ui.text("?ShowInactive"), "");
    EXPECT_EQ(ui.text("?ShowInactive:Prompt"), "Show Inactive Accounts");
    EXPECT_FALSE(ui.checked("?ShowActive"));
    EXPECT_TRUE(ui.checked("?ShowInactive"));
    EXPECT_EQ(listed(ui), (Numbers{"1010"}));
    ui.check("?ShowActive", true).check("?ShowInactive", false);
    ui.press("?Close");
    EXPECT_EQ(ui.response(), RequestCompleted);
    EXPECT_EQ(switchesEntry(), "10");

    writeSwitches("00");
    auto empty = openList("");
    EXPECT_EQ(empty.rowCount("?BROWSE:1"), 0);
    // The box is ticked but the window is closed without the Close button, so the entry keeps its
    // "00".
    empty.check("?ShowInactive", true).closeWindow();
    EXPECT_EQ(switchesEntry(), "00");
}

TEST_F(BrowseGLMasterTest, NoCreditCardAccountToListIsExplainedOnce) {
    // Shows active accounts only, so that the card account made inactive below drops out of the
    // list.
    writeSwitches("10");
    access(GLM).clearBuffer();
    GLM.AccountNumber = "2200";
    // Reads the whole record first, so that the update changes this account and keeps its other
    // fields.
    ASSERT_EQ(access(GLM).tryFetch("KEYACCOUNT"), 0);
    GLM.Active = 0;  // the only card account is inactive and inactive ones are not shown
    ASSERT_EQ(access(GLM).tryUpdate(), 0);
    auto ui = openList("CreditCardsOnly");
    ASSERT_TRUE(ui.showsMessage());
    EXPECT_EQ(ui.message().title, "No Credit Card Accounts Found");
    EXPECT_EQ(ui.message().text,
              "No Credit Card accounts have been created.|To create a Credit Card account, either insert|a new "
              "account or change the attributes of an|existing account. Select the radio button titled|'Credit "
              "Card' in the 'Account Type' section.");
    ui.answer(1);
    // One answer is enough: no second message follows, and the list stays open and empty so that
    // an account can be inserted.
    EXPECT_FALSE(ui.showsMessage());
    EXPECT_EQ(ui.rowCount("?BROWSE:1"), 0);
    EXPECT_FALSE(ui.finished());
}

// What a form that looks an account up sees after the pick.
struct Pick {
    int response = 0;
    std::string account;
    std::string filterAfter;
};
// Written when the lookup returns and read by the test after that, so it cannot be a local of the
// test's started procedure.
Pick pick;

void PickAccountLikeAForm(const char* typed, const char* word) {
    GLM = GLMASTERRecord{};
    // The typed number goes into the same buffer in which the choice comes back. A form therefore
    // has its own account replaced by the pick, unlike with the second lookup, which answers in
    // GLM1.
    GLM.AccountNumber = typed;
    REPORTFILTER.set(Str<3000>(word));
    globalRequest() = SelectRecord;
    ProcedureRegistry::instance().call("BROWSEGLMASTER");
    pick = {globalResponse(), GLM.AccountNumber.str(), REPORTFILTER.get().str()};
}

TEST_F(BrowseGLMasterTest, APickStartsOnTheTypedAccountAndHandsBackTheChosenOne) {
    auto ui = TestDriver::start([] { PickAccountLikeAForm("1010", "Checking Accounts"); });
    EXPECT_TRUE(ui.visible("?Select"));
    // Under "Checking Accounts" only 1000 and 1010 are listed, so the typed 1010 is row 2.
    EXPECT_EQ(ui.selectedRow("?BROWSE:1"), 2);  // the typed account
    ui.pick("?BROWSE:1", 1).press("?Select");
    ASSERT_TRUE(ui.finished());
    EXPECT_EQ(pick.response, RequestCompleted);
    EXPECT_EQ(pick.account, "1000");
    EXPECT_EQ(pick.filterAfter, "");

    auto typedPart = TestDriver::start([] { PickAccountLikeAForm("20", ""); });
    EXPECT_EQ(typedPart.cell("?BROWSE:1", typedPart.selectedRow("?BROWSE:1"), 1), "2000");  // first at or after
    // In select mode a double click picks the row and does not open the form. In number order row
    // 5 is 2100.
    typedPart.doubleClick("?BROWSE:1", 5);
    EXPECT_EQ(pick.response, RequestCompleted);
    EXPECT_EQ(pick.account, "2100");

    auto cancelled = TestDriver::start([] { PickAccountLikeAForm("1000", ""); });
    cancelled.pick("?BROWSE:1", 3).press("?Close");
    // The highlight was moved to row 3 before Close; without Select that is still a cancel.
    EXPECT_EQ(pick.response, RequestCancelled);
}

// The signed-in user ABC may no longer change the chart.
void takeAwayTheRight() {
    access(USR).clearBuffer();
    USR.USERID = "ABC";
    // The record is read before the flag is changed, so the other fields stay. A failing ASSERT
    // leaves only this helper, and the calling test goes on.
    ASSERT_EQ(access(USR).tryFetch("KEYUSERID"), 0);
    USR.MayChangeAccounts = 0;
    ASSERT_EQ(access(USR).tryUpdate(), 0);
}

TEST_F(BrowseGLMasterTest, WithoutTheRightNothingIsAddedChangedOrDeleted) {
    // Done before the list opens, because the user record is read at that point: a user without
    // one is told so at once, as a test below shows.
    takeAwayTheRight();

    auto ui = openList("");
    for (const char* button : {"?INSERT:2", "?CHANGE:2", "?DELETE:2"}) {
        SCOPED_TRACE(button);
        ui.pick("?BROWSE:1", 3).press(button);
        ASSERT_TRUE(ui.showsMessage());
        EXPECT_EQ(ui.message().title, "Access Denied");
        EXPECT_EQ(ui.message().text,
                  "Your user access level is insufficient to make changes to the Chart of Accounts.");
        ui.answer(1);
        EXPECT_EQ(ui.title(), "General Ledger Accounts");
    }
    // A double click means Change here, so it has to meet the same refusal as the buttons.
    ui.doubleClick("?BROWSE:1", 3);
    EXPECT_EQ(ui.message().title, "Access Denied");
    ui.answer(1);
    EXPECT_EQ(listed(ui).size(), kChart.size());
}

TEST_F(BrowseGLMasterTest, InViewModeTheUpdateButtonsDoNothing) {
    auto ui = openList("", ViewRecord);
    // Row 8 is 6000. The user has the right, so neither Access Denied nor the delete confirmation
    // may appear: view mode alone stops the buttons.
    ui.pick("?BROWSE:1", 8).press("?DELETE:2");
    EXPECT_FALSE(ui.showsMessage());
    ui.press("?INSERT:2");
    EXPECT_EQ(ui.title(), "General Ledger Accounts");
    EXPECT_TRUE(accountExists("6000"));
    EXPECT_EQ(listed(ui).size(), kChart.size());
}

// Viewed, the buttons still take their own first step, the right test, before they open nothing.
TEST_F(BrowseGLMasterTest, InViewModeTheUpdateButtonsStillTestTheRight) {
    takeAwayTheRight();

    // The refusal must appear although view mode would open nothing anyway, which fixes the order:
    // the right is tested first, the mode after it.
    auto ui = openList("", ViewRecord);
    for (const char* button : {"?INSERT:2", "?CHANGE:2", "?DELETE:2"}) {
        SCOPED_TRACE(button);
        ui.pick("?BROWSE:1", 8).press(button);
        ASSERT_TRUE(ui.showsMessage());
        EXPECT_EQ(ui.message().title, "Access Denied");
        ui.answer(1);
        EXPECT_EQ(ui.title(), "General Ledger Accounts");
    }
    EXPECT_TRUE(accountExists("6000"));
}

TEST_F(BrowseGLMasterTest, AnUnknownUserIsToldAndMayNotChangeTheChart) {
    // Only ABC was added, so no record exists for ZZZ. The list reports the failed read and still
    // opens, but treats the user as one without the right.
    USERID.set(Str<3>("ZZZ"));
    auto ui = openList("");
    ASSERT_TRUE(ui.showsMessage());
    EXPECT_NE(ui.message().text.find(" Getting User Record"), std::string::npos);
    ui.answer(1);
    ui.pick("?BROWSE:1", 1).press("?DELETE:2");
    EXPECT_EQ(ui.message().title, "Access Denied");
}

class DeleteAccountTest : public BrowseGLMasterTest {
protected:
    void SetUp() override {
        BrowseGLMasterTest::SetUp();
        // The delete test reads the activity log, which the base SetUp leaves switched off.
        // TearDown sets it back to 0.
        GLO_LOGUSERACTIVITY = 2;
        // 6000 and 1000 each get a note, a statement line, a membership and a balance row.
        // Deleting 6000 must take all of its own and leave those of 1000, which a delete without
        // the account in its condition would not.
        addNote("6000");
        addNote("1000");
        addLine(1, "S", "6000");
        addLine(2, "S", "1000");
        addLine(3, "I", "");
        addMember(3, "I", "");  // an item member of a total: no account
        addMember(3, "S", "6000");
        addMember(3, "S", "1000");
        addBalanceRow("6000", 1);
        addBalanceRow("6000", 2);
        addBalanceRow("1000", 1);
    }
    void addNote(const char* account) {
        access(NOTE).clearBuffer();
        // A note belongs to an account through this file name together with the account number.
        NOTE.FILENAME = "GLMaster";
        NOTE.ENTITYID = account;
        ASSERT_EQ(access(NOTE).tryInsert(), 0);
    }
    void addLine(uint16_t id, const char* type, const char* account) {
        access(GLG).clearBuffer();
        GLG.GROUPID = id;
        GLG.TYPE = type;
        GLG.AccountNumber = account;
        ASSERT_EQ(access(GLG).tryInsert(), 0);
    }
    void addMember(uint16_t total, const char* type, const char* account) {
        access(GLGM).clearBuffer();
        GLGM.GROUPID = total;
        GLGM.TYPE = type;
        GLGM.MemberAccount = account;
        ASSERT_EQ(access(GLGM).tryInsert(), 0);
    }
    void addBalanceRow(const char* account, uint16_t period) {
        access(GLBAL).clearBuffer();
        GLBAL.AccountNumber = account;
        GLBAL.FiscalPeriod = period;
        ASSERT_EQ(access(GLBAL).tryInsert(), 0);
    }
    // The accounts still named by notes, statement lines, members and balance rows.
    Numbers named() {
        Numbers out;
        // Walks one file from its first record to the end. The field function reads the shared
        // buffer that tryNext has just filled, so it must be called before the next read.
        auto collect = [&](FileManager& f, auto field) {
            f.setRecordOrder();
            while (f.tryNext() == 0) out.push_back(field());
        };
        collect(access(NOTE), [] { return "note " + NOTE.ENTITYID.str(); });
        // The type is part of the text, so a single-account line without a number, "line S", can
        // be told from an item line, "line I".
        collect(access(GLG), [] { return "line " + GLG.TYPE.str() + GLG.AccountNumber.str(); });
        collect(access(GLGM), [] { return "member " + GLGM.TYPE.str() + GLGM.MemberAccount.str(); });
        collect(access(GLBAL), [] { return "balance " + GLBAL.AccountNumber.str(); });
        return out;
    }
    void deleteRow(TestDriver& ui, int row) {
        ui.pick("?BROWSE:1", row).press("?DELETE:2");
        ASSERT_EQ(ui.message().title, "Confirm Delete");
        EXPECT_EQ(ui.message().text, "Are you sure you want to delete the highlighted record?");
        // Enter presses the default button, so this also checks that Yes is the first one. The
        // account form may ask once more, which the next call answers.
        ui.key(Key::Enter);  // the first button, Yes
        confirmFormDelete(ui);
    }
};

TEST_F(DeleteAccountTest, TheAccountGoesWithItsNotesLinesMembershipsAndBalanceRows) {
    auto ui = openList("");
    deleteRow(ui, 8);  // 6000
    EXPECT_FALSE(accountExists("6000"));
    EXPECT_EQ(listed(ui).size(), kChart.size() - 1);
    // Both balance rows of 6000 are gone. "line I" and "member I" name no account and must stay.
    EXPECT_EQ(named(), (Numbers{"note 1000", "line S1000", "line I", "member I", "member S1000", "balance 1000"}));
    access(USL).setRecordOrder();
    ASSERT_EQ(access(USL).tryNext(), 0);
    EXPECT_EQ(USL.Area, "GL Enter Accounts");
    EXPECT_EQ(USL.Text, "Deleted account (6000) Office Supplies");
}

// An account with a blank number skips the count and the notes and takes its single-account lines;
// the members stay, a blank member account being every total's line-item member.
TEST_F(DeleteAccountTest, ANamelessAccountTakesItsSingleAccountLinesAndTotalsKeepTheirItemMembers) {
    addAccount({"", "Left over", "U", 1});
    // A single-account line with a blank number, the one entry that the delete below is expected
    // to take.
    addLine(4, "S", "");
    addNote("");
    auto ui = openList("");
    // A blank number sorts before all others, so the nameless account is row 1.
    ASSERT_EQ(ui.cell("?BROWSE:1", 1, 1), "");
    Numbers expected = named();
    // Removes only entries equal to "line S", so "line S1000" and "line S6000" are still expected,
    // as is the blank note.
    std::erase(expected, "line S");
    deleteRow(ui, 1);
    EXPECT_EQ(listed(ui).size(), kChart.size());
    EXPECT_EQ(named(), expected);
}

TEST_F(DeleteAccountTest, AnAccountWithPostedLinesIsKept) {
    access(GLT).clearBuffer();
    GLT.AccountNumber = "1000";
    ASSERT_EQ(access(GLT).tryInsert(), 0);
    Numbers before = named();
    auto ui = openList("");
    // The confirmation comes before the transactions are counted, so the refusal appears only
    // after Yes.
    ui.pick("?BROWSE:1", 1).press("?DELETE:2").answer("&Yes");
    ASSERT_TRUE(ui.showsMessage());
    EXPECT_EQ(ui.message().title, "Account Cannot Be Deleted");
    EXPECT_EQ(
        ui.message().text,
        "The Transaction File currently holds 1 transactions to this account.  It cannot be deleted at this time.");
    ui.answer(1);
    EXPECT_TRUE(accountExists("1000"));
    // Nothing that refers to 1000 may be gone: the posted lines have to be counted before the
    // first note or line is deleted.
    EXPECT_EQ(named(), before);

    ui.pick("?BROWSE:1", 8).press("?DELETE:2").answer("&No");  // changed mind
    EXPECT_TRUE(accountExists("6000"));
    EXPECT_EQ(named(), before);
}

TEST_F(BrowseGLMasterTest, InsertFirstRemovesWhatFailedAdditionsLeft) {
    addAccount({"", "blank number", "U", 1});
    auto ui = openList("");
    ASSERT_EQ(listed(ui).size(), kChart.size() + 1);
    // The leftover account must be removed before the form opens. Closing the form without saving
    // then leaves just the chart.
    ui.key(Key::Insert);
    EXPECT_NE(ui.title(), "General Ledger Accounts");  // the account form
    ui.closeWindow();
    EXPECT_EQ(ui.title(), "General Ledger Accounts");
    EXPECT_FALSE(accountExists(""));
    // Counts the records in the file itself, so an account merely hidden from the list would be
    // noticed.
    EXPECT_EQ(access(GLM).records(), static_cast<long long>(kChart.size()));
}

TEST_F(BrowseGLMasterTest, SearchHighlightsTheChosenAccount) {
    auto ui = openList("");
    ui.key(Key::F2);
    ASSERT_EQ(ui.title(), "Search the Account File");
    ui.type("?SearchText", "income");
    // "income" matches the description Contract Income whatever its case. The search window shows
    // its hits in its own list, and OK carries the choice over to row 7 of the account list.
    EXPECT_EQ(listed(ui, "?LIST1"), (Numbers{"4000"}));
    ui.press("?OK");
    EXPECT_EQ(ui.title(), "General Ledger Accounts");
    EXPECT_EQ(ui.selectedRow("?BROWSE:1"), 7);

    ui.press("?Search").press("?CANCEL");  // nothing chosen: nothing moves
    EXPECT_EQ(ui.selectedRow("?BROWSE:1"), 7);
}

}  // namespace

namespace {

TEST_F(BrowseGLMasterTest, InsertAndChangeFillTheEmptySubAccountPickListFirst) {
    for (int key : {Key::Insert, Key::Enter}) {
        // Emptied on each pass, so that Insert and Enter each have to fill the pick list
        // themselves; otherwise the second key would pass on what the first one loaded.
        AccountDropQ.lock()->free();
        auto ui = openList("");
        ui.pick("?BROWSE:1", 1).key(key);
        EXPECT_NE(ui.title(), "General Ledger Accounts");  // the account form
        EXPECT_EQ(accountDropDescription(kChart[0].number), kChart[0].description);
        ui.closeWindow();
    }
    // The pick list is shared by the whole program, so what this test loaded is dropped before the
    // next one.
    AccountDropQ.lock()->free();
}

}  // namespace
