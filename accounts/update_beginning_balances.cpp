// The beginning balances of all accounts, editable in the list once the system password is given.
// The list opens only for the right password (checked against its salted hash in the control
// file; a blank entry never opens it). Editing writes only GLM:BeginningBalance: the account's
// period rows and every total keep their values.

#include <memory>

#include "accounts/account_form_procedures.h"
#include "data/glmaster.h"
#include "frame/procedure_frame.h"
#include "runtime/windows/browse.h"
#include "runtime/windows/event.h"
#include "runtime/records/file_manager.h"
#include "runtime/windows/message_box.h"
#include "runtime/windows/window_manager.h"
#include "suite/records/installation_files.h"
#include "suite/services/password_hash.h"
#include "suite/services/procedure_registry.h"

namespace qrv {
namespace {

// Works in two stages. Until checkPassword succeeds the list is disabled and its button hidden;
// after that the list's change action calls Run, which opens the cell entry, and accepting the
// entry calls saveEdit. editing_ links those two steps and is empty when no edit is open.
class BeginningBalancesWindow : public WindowManager {
public:
    BeginningBalancesWindow(Window& w, View& view, Str<20>& entered, Dec<15, 2>& edited)
        : WindowManager(w), view_(view), entered_(entered), edited_(edited) {}

    int Init() override {
        ProcedureName = "UpdateBeginningBalances";
        if (int level = WindowManager::Init()) return level;
        Window& w = window();
        FirstField = w.id("?ENTEREDPASSWORD");
        if (ProcedureFrame* frame = ProcedureFrame::of(*this)) frame->useNavigation({w.id("?CLOSE")});
        AddItem(w.id("?CLOSE"), Request == SelectRecord ? RequestCancelled : RequestCompleted);
        readControlRecord();
        list_ = std::make_unique<Browse>(*this, w.id("?BROWSE:1"), view_, GLM);
        list_->addField(GLM.AccountNumber);
        list_->addField(GLM.Description);
        list_->addField(GLM.BeginningBalance, "@n-17.2");
        list_->addSortOrder("KEYACCOUNT");
        list_->addLocator("GLM:AccountNumber");
        // Only a change button is given, so the list has no button for adding or deleting
        // accounts.
        list_->setButtons({.change = w.id("?CHANGE")});
        list_->Init();
        w["?BROWSE:1"].disable();
        w["?CHANGE"].hide();
        Open();
        return Level::GoOn;
    }

    int TakeFieldEvent() override {
        Window& w = window();
        // With editing_ cleared, a later accept of the cell entry makes saveEdit return without
        // writing.
        if (w.eventCode() == Ev::EditAbandoned && w.field() == w.id("?EditInPlace")) editing_.clear();
        return WindowManager::TakeFieldEvent();
    }

    int TakeAccepted() override {
        Window& w = window();
        if (w.field() == w.id("?ENTEREDPASSWORD")) {
            checkPassword();
            return Level::DealtWith;
        }
        if (w.field() == w.id("?EditInPlace")) {
            saveEdit();
            return Level::DealtWith;
        }
        return WindowManager::TakeAccepted();
    }

    // The list's change action edits the highlighted row's beginning balance in its cell.
    using WindowManager::Run;
    // Only opens the cell; the saving happens later in saveEdit. It therefore answers
    // RequestCancelled even for a change, as nothing has been saved when it returns.
    int Run(int, int request) override {
        if (request != ChangeRecord) return RequestCancelled;
        // The account is remembered by number because the GLM buffer may hold another row by the
        // time the entry is accepted.
        editing_ = GLM.AccountNumber.str();
        edited_ = GLM.BeginningBalance.value();
        Control& entry = window()["?EditInPlace"];
        entry.unhide();
        entry.display();
        window().select(entry.id());
        return RequestCancelled;
    }

private:
    // Loads the first control record for the password check. If none can be read the buffer is
    // cleared, so the check does not use leftovers.
    void readControlRecord() {
        FileManager& control = access(CTRL);
        control.setRecordOrder();
        if (control.tryNext() != 0) control.clearBuffer();
    }

    // A wrong password empties the entry and returns the focus to it for another try. A right one
    // unlocks the list, which then stays unlocked until the window closes.
    void checkPassword() {
        Window& w = window();
        if (!verifySystemPassword(entered_.str(), CTRL.SystemPassword.str())) {
            w.beep();
            message("Invalid Password!");
            entered_ = "";
            w["?ENTEREDPASSWORD"].display();
            w.select("?ENTEREDPASSWORD");
            return;
        }
        w["?BROWSE:1"].enable();
        w["?CHANGE"].unhide();
    }

    // Fetches the account again by its key before writing, so the update starts from the row as
    // the file has it now and changes just the balance. If the fetch fails nothing is written.
    // Either way the edit ends and the list is read again from the file.
    void saveEdit() {
        Window& w = window();
        w["?EditInPlace"].hide();
        if (editing_.empty()) return;
        FileManager& accounts = access(GLM);
        GLM.AccountNumber = editing_;
        if (accounts.fetch("KEYACCOUNT") == 0) {
            GLM.BeginningBalance = edited_.value();
            accounts.update();  // a refusal is reported by the file's error manager
        }
        editing_.clear();
        list_->resetFromFile();
        w.select("?BROWSE:1");
    }

    View& view_;
    Str<20>& entered_;
    Dec<15, 2>& edited_;
    std::unique_ptr<Browse> list_;
    std::string editing_;  // the account whose beginning balance is being edited
};

}  // namespace

// The password, the edited amount and the view are declared ahead of the window and its manager,
// which hold references to them, and so outlive both.
void UpdateBeginningBalances() {
    Str<20> entered;
    Dec<15, 2> edited;
    View view(GLM);
    Window w("Browse the GLMaster File", {0, 0, 320, 220});
    w.setHelp("", "UpdateBeginningBalance");
    w.prompt("?ENTEREDPASSWORD:PROMPT", "System Password", {});
    w.entry("?ENTEREDPASSWORD", {}, entered).password();
    const Control& list =
        w.list("?BROWSE:1", {})
            .columns({{"Account Number", 48}, {"Description", 120}, {"Beginning Balance", 68, "@n-17.2"}})
            .tip("Browsing Records");
    // Column 3 is the beginning balance, counted from 1 in the list above; a change in the column
    // order has to be followed here.
    w.entry("?EditInPlace", {}, edited, "@n-17.2").editsCellOf(list, 3).hide();
    w.button("?CHANGE", "&Edit Beginning Balance", {});
    w.button("?CLOSE", "Close", {});
    BeginningBalancesWindow m(w, view, entered, edited);
    globalResponse() = m.Run();
}

QRV_REGISTER_PROCEDURE("UPDATEBEGINNINGBALANCES", &UpdateBeginningBalances);

}  // namespace qrv
