/*
 * Runs the chart-of-accounts window, both as a list to maintain and as a pick list. BrowseGLMaster
 * builds the controls and the view, then BrowseAccounts takes over: Init turns the filter word and
 * the two switches into the list's filter, TakeEvent diverts insert, change and delete to its own
 * checks, and other events go on to WindowManager. The switches are one local variable of
 * BrowseGLMaster, shared by the check boxes, the view's bound names and the manager, so it has to
 * outlive them. Side look-ups read through OwnAccount, and GLM is assigned after such a look-up
 * has succeeded.
 */
#include "accounts/browse_gl_master.h"

#include <memory>
#include <string>

#include "accounts/account_drop_queue.h"
#include "accounts/account_form_procedures.h"
#include "accounts/account_list_calls.h"
#include "accounts/account_list_delete.h"
#include "accounts/account_list_filter.h"
#include "accounts/account_list_rights.h"
#include "data/glmaster.h"
#include "runtime/windows/browse.h"
#include "runtime/records/file_manager.h"
#include "runtime/files/ini_file.h"
#include "runtime/windows/message_box.h"
#include "runtime/windows/update_buttons.h"
#include "suite/services/call_globals.h"
#include "suite/services/session_globals.h"
#include "suite/services/play_training.h"
#include "suite/services/procedure_registry.h"
#include "suite/services/user_activity_log.h"
#include "suite/services/program_settings.h"

namespace qrv {

namespace {

constexpr std::string_view kIniEntry = "GLAccounts";
constexpr int kInactiveText = 0x008000, kInactiveSelectedText = 0x00FF00;
constexpr int kBeginningBalancesKey = Key::Ctrl + Key::Alt + 'B';

// A character that is not a digit counts as 0, so an odd ini entry switches something off instead
// of failing: "1x" is read as 1 and 0.
uint8_t digitValue(char c) { return c >= '0' && c <= '9' ? static_cast<uint8_t>(c - '0') : 0; }

// The list's filter for a filter word: the word's types and the two switches.
std::string filterFor(const AccountListFilter& f) {
    // ShowActive and ShowInactive are the names Init binds to the switches, so this text stays the
    // same when a check box changes. Both comparisons are with 1: with both switches at 0 no row
    // passes.
    std::string shown = "((GLM:Active=1 AND ShowActive=1) OR (GLM:Active=0 AND ShowInactive=1))";
    if (f.types.empty()) return shown;
    std::string types;
    for (AccountType t : f.types)
        types += (types.empty() ? "" : " OR ") + std::string("GLM:AccountType='") + std::string(letterOf(t)) + "'";
    // The types need their own parentheses because AND binds tighter than OR. Two types give
    // (GLM:AccountType=.. OR GLM:AccountType=..) AND (the switches); without the first pair, the
    // switches would restrict the second type alone.
    return "(" + types + ") AND " + shown;
}

// A record of this call only, so the caller's buffers stay as they are.
struct OwnAccount {
    OwnAccount() = default;
    // The destructor body runs while rec still exists, so the access is given up before its buffer
    // goes. Copying is ruled out because a copy would release an access for a buffer of its own.
    ~OwnAccount() { releaseAccess(&rec); }
    OwnAccount(const OwnAccount&) = delete;
    OwnAccount& operator=(const OwnAccount&) = delete;
    FileManager& file() { return access(rec); }
    GLMASTERRecord rec;
};

// Looks the record up by number, not by account number, and in a buffer of its own.
// deleteHighlighted calls it after the form has closed, when GLM need no longer hold the account.
bool accountStillThere(uint32_t recordId) {
    OwnAccount a;
    a.rec.RECORDID = recordId;
    return a.file().tryFetch("KEYRECORDID") == 0;
}

// What failed additions leave behind: a record numbered 0 and a record without an account number.
// A leftover that cannot go now is tried again at the next insert.
void removeLeftoverAccounts() {
    OwnAccount a;
    a.rec.RECORDID = 0;
    if (a.file().tryFetch("KEYRECORDID") == 0 && a.file().tryDeleteRecord() != 0) return;
    // Blanks the account number for the next fetch. Without this the buffer would still hold the
    // values of the record just deleted, and the search would be for that account instead of a
    // blank one.
    a.file().clearBuffer();
    if (a.file().tryFetch("KEYACCOUNT") == 0 && a.file().tryDeleteRecord() != 0) return;
}

class AccountList : public Browse {
public:
    using Browse::Browse;
    // The base fills the queue row first, then the colours of an inactive account are laid over
    // its cells. GLM must still hold the row's record at this point, as Active is read from there.
    void SetQueueRecord() override {
        Browse::SetQueueRecord();
        if (GLM.Active == 0)
            for (CellStyle& s : queueRow().styles)
                s = {.foreground = kInactiveText, .selectedForeground = kInactiveSelectedText};
    }
};

class BrowseAccounts : public WindowManager {
public:
    BrowseAccounts(Window& w, View& view, AccountListSwitches& switches)
        : WindowManager(w), view_(view), switches_(switches) {}

    // The order of the steps matters: the names are bound before the filter that uses them is set,
    // the typed account is read before GLM can be overwritten, and the window opens once the list
    // is complete. A non-zero level from the base ends Init before a list exists.
    int Init() override {
        ProcedureName = "BrowseGLMaster";
        if (int level = WindowManager::Init()) return level;
        Window& w = window();
        AddItem(w.id("?Close"), Request == SelectRecord ? RequestCancelled : RequestCompleted);
        filter_ = accountListFilter(REPORTFILTER.get().str());
        w.setTitle(filter_.caption);
        mayChange_ = userMayChangeAccounts();
        view_.names().bindVar("ShowActive", switches_.showActive);
        view_.names().bindVar("ShowInactive", switches_.showInactive);
        // A copy, because startOnTypedAccount may replace GLM with the whole record, while the
        // locate step below still needs the text as typed.
        std::string typed = GLM.AccountNumber.str();
        bool typedExists = startOnTypedAccount(typed);
        list_ = std::make_unique<AccountList>(*this, w.id("?BROWSE:1"), view_, GLM);
        list_->addField(GLM.AccountNumber, "@s10");
        list_->addField(GLM.Description);
        list_->addSortOrder("KEYACCOUNT");
        list_->addLocator("GLM:AccountNumber", w.id("?AccountLocator"));
        // The second sort order, without a key. setSort(2) below selects it for filters that do
        // not go by account number.
        list_->addSortOrder("");
        // As reset fields, the switches make the list refresh when a check box changes their
        // value.
        list_->addResetField(switches_.showActive);
        list_->addResetField(switches_.showInactive);
        list_->setButtons({.insert = w.id("?INSERT:2"),
                           .change = w.id("?CHANGE:2"),
                           .remove = w.id("?DELETE:2"),
                           .select = w.id("?Select"),
                           .sendTo = w.id("?SendTo")});
        list_->setFilter(filterFor(filter_));
        list_->Init();
        // Locating is needed only in account number order and for a number that is not on file. If
        // "1050" is typed and exists, GLM already holds its record; if it does not, the list is
        // asked to locate "1050".
        if (!filter_.byAccountNumber) list_->setSort(2);
        else if (!clipView(typed).empty() && !typedExists) list_->locate(typed);
        w.alert(kBeginningBalancesKey);
        w.alert(Key::F2);
        w.alert(Key::Insert);
        Open();
        return Level::GoOn;
    }

    int TakeEvent() override {
        Window& w = window();
        const Event& e = w.event();
        // Caught before the base sees the event, because the base would go straight to the list's
        // update and open the form without the checks in takeUpdate.
        if (e.code == Ev::Accepted && isUpdate(e)) return takeUpdate(e);
        return WindowManager::TakeEvent();
    }

    int TakeWindowEvent() override {
        Window& w = window();
        if (w.eventCode() == Ev::OpenWindow) {
            // The base handles the opening first, so the row count below is that of the filled
            // list. REPORTFILTER still holds the caller's word here, as BrowseGLMaster blanks it
            // after Run.
            int level = WindowManager::TakeWindowEvent();
            if (clipView(REPORTFILTER.get().str()) == "CreditCardsOnly" && list_->rowCount() == 0)
                message(
                    "No Credit Card accounts have been created.|To create a Credit Card account, either insert|"
                    "a new account or change the attributes of an|existing account. Select the radio button "
                    "titled|'Credit Card' in the 'Account Type' section.",
                    "No Credit Card Accounts Found", Icon::Information);
            return level;
        }
        if (w.eventCode() == Ev::AlertKey) {
            if (w.keyCode() == kBeginningBalancesKey) return beginningBalances();
            // The keys are posted as presses of the buttons, so they take the same way as a click:
            // Insert reaches takeUpdate with its rights check.
            if (w.keyCode() == Key::F2) w.post(Ev::Accepted, w.id("?Search"));
            if (w.keyCode() == Key::Insert) w.post(Ev::Accepted, w.id("?INSERT:2"));
            if (w.keyCode() == Key::F2 || w.keyCode() == Key::Insert) return Level::DealtWith;
        }
        return WindowManager::TakeWindowEvent();
    }

    int TakeAccepted() override {
        Window& w = window();
        int field = w.field();
        if (field == w.id("?Search")) search();
        else if (field == w.id("?Help")) w.pressKey(Key::F1);
        else if (field == w.id("?Training")) playTrainingVideo(w, kAccountsTrainingVideo);
        else if (field == w.id("?Close")) {
            Update();
            writeAccountListSwitches(switches_);
        }
        return WindowManager::TakeAccepted();
    }

    int TakeSelected() override {
        Window& w = window();
        // Focus does not stay on the locator field; it is handed on to the list.
        if (w.field() == w.id("?AccountLocator")) w.select("?BROWSE:1");
        return WindowManager::TakeSelected();
    }

    using WindowManager::Run;
    // The list's updates arrive here, and the first argument is ignored because there is just one
    // form to run. The using line above keeps the Run without arguments visible, which
    // BrowseGLMaster calls and this override would otherwise hide.
    int Run(int, int request) override { return runAccountForm(request); }

private:
    bool isUpdate(const Event& e) const {
        Window& w = window();
        if (e.control == w.id("?INSERT:2") || e.control == w.id("?CHANGE:2") || e.control == w.id("?DELETE:2"))
            return true;
        // A double click or Enter on a row changes the account unless the list was opened to select.
        return e.control == w.id("?BROWSE:1") && Request != SelectRecord &&
               (e.key == Key::MouseLeft2 || e.key == Key::Enter);
    }

    // Viewed, the buttons are tied to no list: after their own steps they open no form; Delete, whose
    // own steps delete what goes with the account, does nothing.
    int takeUpdate(const Event& e) {
        // The right was read once, in Init, so a change of rights takes effect when the window is
        // next opened. It is tested before the steps below because removing leftovers already
        // writes to the file.
        if (!mayChange_) {
            refuseAccountChange();
            return Level::DealtWith;
        }
        // Delete ends here in both cases and does not reach the base; deleteHighlighted asks the
        // list itself.
        if (e.control == window().id("?DELETE:2")) {
            if (Request != ViewRecord) deleteHighlighted();
            return Level::DealtWith;
        }
        if (e.control == window().id("?INSERT:2")) removeLeftoverAccounts();
        fillAccountDropQIfEmpty();  // the form's sub-accounts are picked from it
        return WindowManager::TakeEvent();
    }

    void deleteHighlighted() {
        if (list_->highlighted() == 0) return;
        // Brings the highlighted row's record into GLM, on which the copies and the form below
        // depend.
        list_->updateBuffer();
        // Buttons count from 1, so 1 is Yes; another answer leaves the account alone.
        if (message("Are you sure you want to delete the highlighted record?", "Confirm Delete", Icon::Question,
                    "&Yes|&No") != 1)
            return;
        // Copied before the form runs, since the log entry is written after the record has gone.
        std::string account(clipView(GLM.AccountNumber.str()));
        std::string description(clipView(GLM.Description.str()));
        uint32_t recordId = GLM.RECORDID;
        // A blank account number is not checked for postings and goes straight on to the form.
        if (!account.empty()) {
            window().setBusy(true);
            long long posted = postedLineCount(account);
            window().setBusy(false);
            if (posted > 0) {
                message(accountHasPostedLinesMessage(posted), "Account Cannot Be Deleted", Icon::Exclamation,
                        Button::Ok, 0, true);
                return;
            }
        }
        list_->ask(DeleteRecord);  // the account form removes the account with what goes with it
        // The outcome is read from the file, not from the form's response: a deletion cancelled in
        // the form leaves the record in place and is not logged. The list is reread either way.
        if (!accountStillThere(recordId))
            logUserActivity("GL Enter Accounts", "Deleted account (" + account + ") " + description);
        list_->resetFromFile();
    }

    void search() {
        std::string chosen = searchForAccount();
        if (chosen.empty()) return;
        OwnAccount a;
        a.rec.AccountNumber = chosen;
        if (a.file().tryFetch("KEYACCOUNT") != 0) return;
        // Reached only after a successful fetch, so a cancelled search or an unknown number leaves
        // GLM and the list where they were.
        GLM = a.rec;
        list_->resetFromFile();
    }

    int beginningBalances() {
        // Clears the request this window was called with, so that the procedure below does not
        // start with it. Reset(true) then refreshes the window.
        globalRequest() = NoRequest;
        UpdateBeginningBalances();
        Reset(true);
        return Level::DealtWith;
    }

    // A pick starts on the account the caller typed: its whole record when it exists.
    static bool startOnTypedAccount(const std::string& typed) {
        if (clipView(typed).empty()) return false;
        OwnAccount a;
        a.rec.AccountNumber = typed;
        if (a.file().tryFetch("KEYACCOUNT") != 0) return false;
        GLM = a.rec;
        return true;
    }

    View& view_;
    AccountListSwitches& switches_;
    AccountListFilter filter_;
    bool mayChange_ = false;
    // Created in Init, so the methods that use it rely on Init having got that far.
    std::unique_ptr<AccountList> list_;
};

}  // namespace

AccountListSwitches readAccountListSwitches() {
    std::string entry = programSettingsFile().read(kProgramSettingsSection, kIniEntry, "", 32);
    size_t start = entry.find_first_not_of(' ');
    // The empty braces take the defaults of the struct, 1 and 1. The test also guards digits[0]
    // below, which needs at least one character.
    if (clipView(entry).empty() || start == std::string::npos) return {};
    std::string_view digits = std::string_view(entry).substr(start);
    // "10" gives active on and inactive off. A single digit such as "1" gives the same, because a
    // missing second digit counts as 0.
    return {digitValue(digits[0]), digits.size() > 1 ? digitValue(digits[1]) : uint8_t{0}};
}

void writeAccountListSwitches(AccountListSwitches s) {
    // The remainder keeps each switch to one character, so the entry is two digits long, as the
    // reader expects: 1 and 0 are written as "10".
    std::string entry{static_cast<char>('0' + s.showActive % 10), static_cast<char>('0' + s.showInactive % 10)};
    programSettingsFile().write(kProgramSettingsSection, kIniEntry, entry);
}

void BrowseGLMaster() {
    // Declared ahead of the window and the manager, which refer to it. Locals are destroyed in
    // reverse order, so the manager goes first and the switches last.
    AccountListSwitches switches = readAccountListSwitches();
    Str<20> locator;
    View view(GLM);
    Window w(std::string(kAccountListCaption), {0, 0, 340, 240});
    w.setHelp(std::string(clipView(HELPNAME.get().str())), "html/GL_Enter_Accounts.htm");
    w.entry("?AccountLocator", {8, 8, 90, 10}, locator);
    w.list("?BROWSE:1", {8, 22, 320, 160}).columns({{"Account", 50, "@s10"}, {"Description", 180}});
    // The suffix and upper case produce the ids that the manager looks up, such as ?INSERT:2;
    // changing either here means changing them there.
    addUpdateButtons(w, {8, 188, 45, 14}, {.step = {48, 0}, .upperCase = true, .suffix = ":2"});
    w.button("?Search", "...", {100, 7, 14, 12});
    w.button("?Close", "Close", {283, 220, 45, 14});
    w.button("?Help", "Help", {235, 220, 45, 14});
    w.button("?SendTo", "", {152, 188, 16, 14}).icon("sendto.ico").tip("Send List Contents To...");
    w.button("?Select", "&Select", {235, 188, 45, 14});
    w.check("?ShowActive", "Show Active Accounts", {8, 206, 100, 10}, switches.showActive);
    w.check("?ShowInactive", "", {110, 206, 10, 10}, switches.showInactive);
    w.prompt("?ShowInactive:Prompt", "Show Inactive Accounts", {122, 206, 88, 10});
    w.button("?Training", "", {8, 220, 16, 14}).icon("training.ico").tip("Play training video");
    BrowseAccounts m(w, view, switches);
    int response = RequestCancelled;
    try {
        response = m.Run();
    } catch (...) {
        // A word left behind would narrow the next list opened. On an exception GLOBALRESPONSE
        // keeps its earlier value and the exception goes on to the caller.
        REPORTFILTER.set(Str<3000>());
        throw;
    }
    REPORTFILTER.set(Str<3000>());
    globalResponse() = response;
}

QRV_REGISTER_PROCEDURE("BROWSEGLMASTER", &BrowseGLMaster);

}  // namespace qrv
