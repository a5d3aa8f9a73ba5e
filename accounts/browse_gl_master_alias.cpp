/*
 * Shows the chart of accounts through the second buffer GLM1, for picking an account or changing
 * one. BrowseGLMasterAlias builds the window and AccountLookup runs it. A change starts from a
 * double click or Enter, is posted to a hidden button, passes the checks in TakeEvent and ends in
 * Run, which lends GLM to the account form. The number of accounts is taken in Init and compared
 * in Kill, which decides whether the reminder appears.
 */
#include "accounts/browse_gl_master_alias.h"

#include <memory>
#include <string>

#include "accounts/account_drop_queue.h"
#include "accounts/account_list_calls.h"
#include "accounts/account_list_filter.h"
#include "accounts/account_list_rights.h"
#include "suite/services/call_globals.h"
#include "suite/services/session_globals.h"
#include "data/glmaster.h"
#include "runtime/windows/browse.h"
#include "runtime/records/file_manager.h"
#include "runtime/windows/message_box.h"
#include "suite/services/procedure_registry.h"

namespace qrv {

namespace {

constexpr std::string_view kStatementReminder =
    "One or more new accounts have been added.  Any new account |must also be placed on the Financial "
    "Statement using DESIGN |FINANCIALS.||Also, the Financial Statement Line Item containing this new |account "
    "MUST be included in one of the Totalling Line Items.||Accounts that are not assigned to both a Line Item "
    "and a |Total will not appear on the Financial Statement or will cause |it to appear out of balance!";

// Descriptor and buffer go together: the view and the list are given the same pair, so a fetch
// made here lands in the buffer they show.
FileManager& aliasFile() { return access(GLMASTERALIASDescriptor(), &GLM1); }

// Counts through a record of its own, leaving GLM and GLM1 untouched. The count is taken before
// the access is released, since it comes from that access.
long long accountCount() {
    GLMASTERRecord rec;
    long long n = access(rec).records();
    releaseAccess(&rec);
    return n;
}

class AccountLookup : public WindowManager {
public:
    AccountLookup(Window& w, View& view) : WindowManager(w), view_(view) {}

    int Init() override {
        ProcedureName = "BrowseGLMasterAlias";
        if (int level = WindowManager::Init()) return level;
        Window& w = window();
        AddItem(w.id("?Close"), Request == SelectRecord ? RequestCancelled : RequestCompleted);
        w.setTitle(accountLookupCaption(REPORTFILTER.get().str()));
        mayChange_ = userMayChangeAccounts();
        // The starting figure for Kill. With 40 accounts here and 41 at closing, the reminder is
        // shown.
        accountsAtOpening_ = accountCount();
        list_ = std::make_unique<Browse>(*this, w.id("?BROWSE:1"), view_, GLMASTERALIASDescriptor(), &GLM1);
        list_->addField(GLM1.AccountNumber, "@s10");
        list_->addField(GLM1.Description);
        list_->addSortOrder("KEYACCOUNT");
        list_->addLocator("GLM1:AccountNumber", w.id("?AccountLocator"));
        // No insert or delete button is tied to this list, unlike the main account list; change is
        // the one update it offers.
        list_->setButtons({.change = w.id("?CHANGE:2"), .select = w.id("?Select"), .sendTo = w.id("?SendTo")});
        list_->Init();
        w.alert(Key::F2);
        Open();
        return Level::GoOn;
    }

    int TakeEvent() override {
        Window& w = window();
        const Event& e = w.event();
        // The list's change action, its button hidden: a double click or Enter on a row, unless the
        // list was opened to select.
        if (e.code == Ev::Accepted && e.control == w.id("?BROWSE:1") && Request != SelectRecord &&
            (e.key == Key::MouseLeft2 || e.key == Key::Enter)) {
            // Posted rather than carried out here, so that the rights check and the queue filling
            // stand in one place, the branch below.
            w.post(Ev::Accepted, w.id("?CHANGE:2"));
            return Level::DealtWith;
        }
        if (e.code == Ev::Accepted && e.control == w.id("?CHANGE:2")) {
            // Comes before the rights check, so a user who is merely viewing gets no refusal
            // message.
            if (Request == ViewRecord) return Level::DealtWith;
            if (!mayChange_) {
                refuseAccountChange();
                return Level::DealtWith;
            }
            fillAccountDropQIfEmpty();  // the form's sub-accounts are picked from it
        }
        return WindowManager::TakeEvent();
    }

    int TakeWindowEvent() override {
        Window& w = window();
        if (w.eventCode() == Ev::AlertKey && w.keyCode() == Key::F2) {
            w.post(Ev::Accepted, w.id("?Search"));
            return Level::DealtWith;
        }
        return WindowManager::TakeWindowEvent();
    }

    int TakeAccepted() override {
        Window& w = window();
        if (w.field() == w.id("?Search")) search();
        else if (w.field() == w.id("?Help")) w.pressKey(Key::F1);
        return WindowManager::TakeAccepted();
    }

    int TakeSelected() override {
        Window& w = window();
        if (w.field() == w.id("?AccountLocator")) w.select("?BROWSE:1");
        return WindowManager::TakeSelected();
    }

    int Kill() override {
        // A value of -1 means that Init returned before counting, and then nothing is compared.
        // The message comes before the base ends the window.
        if (accountsAtOpening_ >= 0 && accountCount() > accountsAtOpening_)
            message(kStatementReminder, "Financial Statement Reminder", Icon::Information, Button::Ok, 0, true);
        return WindowManager::Kill();
    }

    // The account form works on GLM's buffer: it gets the highlighted account there, and the
    // caller's account is put back afterwards.
    using WindowManager::Run;
    // The steps depend on their order: the caller's GLM is saved before the highlighted account
    // overwrites it, and put back after the form has finished. The form's response is returned
    // unchanged, so the list learns how the update ended.
    int Run(int, int request) override {
        FileManager& master = access(GLM);
        RowImage callers = master.saveBuffer();
        GLM = GLM1;
        int response = runAccountForm(request);
        master.restoreBuffer(callers);
        return response;
    }

private:
    void search() {
        std::string chosen = searchForAccount();
        if (chosen.empty()) return;
        // Setting the account number below already alters GLM1, so its contents are saved first.
        // If the fetch fails they are put back, and the buffer again holds the record it had
        // before the search.
        RowImage before = aliasFile().saveBuffer();
        GLM1.AccountNumber = chosen;
        if (aliasFile().tryFetch("KEYACCOUNT") != 0) return aliasFile().restoreBuffer(before);
        list_->resetFromFile();
    }

    View& view_;
    bool mayChange_ = false;
    // Stays at -1 until Init has counted, which tells "not counted" from an empty chart with 0
    // accounts.
    long long accountsAtOpening_ = -1;
    std::unique_ptr<Browse> list_;
};

}  // namespace

void BrowseGLMasterAlias() {
    Str<20> locator;
    // Built on GLM1, so the account picked is left in that buffer for the caller.
    View view(GLMASTERALIASDescriptor(), &GLM1);
    Window w(std::string(kAccountListCaption), {0, 0, 340, 240});
    w.setHelp(std::string(clipView(HELPNAME.get().str())), "html/GL_Enter_Accounts.htm");
    w.entry("?AccountLocator", {8, 8, 90, 10}, locator);
    w.list("?BROWSE:1", {8, 22, 320, 160}).columns({{"Account", 50, "@s10"}, {"Description", 180}});
    // Hidden but needed: the list's change action is tied to this button, and TakeEvent posts to
    // it.
    w.button("?CHANGE:2", "&Change", {56, 188, 45, 14}).hide();
    w.button("?Search", "...", {100, 7, 14, 12});
    w.button("?Close", "Close", {283, 220, 45, 14});
    w.button("?Help", "Help", {235, 220, 45, 14});
    w.button("?SendTo", "", {152, 188, 16, 14}).icon("sendto.ico").tip("Send List Contents To...");
    w.button("?Select", "&Select", {235, 188, 45, 14});
    AccountLookup m(w, view);
    globalResponse() = m.Run();
}

QRV_REGISTER_PROCEDURE("BROWSEGLMASTERALIAS", &BrowseGLMasterAlias);

}  // namespace qrv
