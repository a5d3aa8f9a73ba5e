// "Specify a valid GL Account": which ledger account an outside account name stands for, asked
// while the outside package's journal is read (TransferAccount in, ReturnAccount and
// CancelQBImport out). The answer may go into the conversion table at once.
#include "frame/procedure_frame.h"
#include "importexport/account_choice.h"
#include "importexport/account_conversion.h"
#include "importexport/importexport_procedures.h"
#include "runtime/values/text.h"
#include "runtime/windows/window_manager.h"
#include "suite/services/procedure_registry.h"

namespace qrv {

namespace {

// Holds references to the variables of GetCorrectGLAccount that the controls are bound to, so
// window and methods share one account, check box and description. OK completes, Skip only
// cancels, and Cancel Import cancels and also raises CancelQBImport, which is how the last two can
// be told apart.
class QuestionWindow : public WindowManager {
public:
    QuestionWindow(Window& w, Str<12>& account, uint8_t& addToTable, Str<30>& description)
        : WindowManager(w), account_(account), addToTable_(addToTable), description_(description) {}

    int Init() override {
        ProcedureName = "GetCorrectGLAccount";
        if (int level = WindowManager::Init()) return level;
        Window& w = window();
        // Cleared at each start, so that a cancel left from an earlier question is not taken as
        // the answer to this one.
        CancelQBImport.set(uint8_t{0});
        addToTable_ = 1;
        FirstField = w.id("?ReturnAccount");
        if (ProcedureFrame* frame = ProcedureFrame::of(*this))
            frame->rememberEntries(w.id("?ReturnAccount"), "ReturnAccount");
        Open();
        return Level::GoOn;
    }

    int TakeAccepted() override {
        Window& w = window();
        const int field = w.field();
        // A typed account and a looked-up one both end in show(), so the description follows the
        // account whichever way it was chosen.
        if (field == w.id("?ReturnAccount")) show(acceptAccount(account_, true));
        else if (field == w.id("?CallLookup")) show(pickAccount(account_));
        else if (field == w.id("?OKButton")) answer();
        else if (field == w.id("?Skip")) SetResponse(RequestCancelled);
        else if (field == w.id("?CancelButton")) cancelImport();
        return WindowManager::TakeAccepted();
    }

    int Kill() override {
        // The response is not looked at here: ReturnAccount gets the field's content after Skip
        // and Cancel Import too, so its value alone does not tell that the user answered.
        ReturnAccount.set(account_);
        return WindowManager::Kill();
    }

private:
    void show(const AccountChoice& choice) {
        Window& w = window();
        // Without a choice the old description stays and the user is sent back to the account
        // field. With one, Reset comes after the description is set, so that it works with the new
        // text.
        if (!choice.taken) {
            w.select("?ReturnAccount");
            return;
        }
        description_ = choice.description;
        Reset();
    }

    void answer() {
        Update();
        // The row pairs the outside name held in TransferAccount with the account chosen here. The
        // window completes whatever comes of adding the row.
        if (addToTable_) addConversionRow(clip(TransferAccount.get().str()), clip(account_.str())).report();
        SetResponse(RequestCompleted);
    }

    void cancelImport() {
        CancelQBImport.set(uint8_t{1});
        SetResponse(RequestCancelled);
    }

    Str<12>& account_;
    uint8_t& addToTable_;
    Str<30>& description_;  // the first 30 characters of the account's description
};

}  // namespace

void GetCorrectGLAccount() {
    // The question starts from the account ReturnAccount already holds, which the user may keep or
    // replace.
    Str<12> account = ReturnAccount.get();
    Str<100> name = TransferAccount.get();
    uint8_t addToTable = 1;
    Str<30> description;
    Window w("Specify a valid GL Account", {0, 0, 260, 110});
    // In the window's order the lookup button comes before the account it stands beside.
    w.prompt("?PROMPT1", "Please indicate which GL Account equates to QuickBooks Account:", {8, 8, 244, 10});
    w.string("?TransferAccount", "", {8, 20, 244, 10}).use(name).picture("@s100");
    w.button("?CallLookup", "...", {138, 35, 12, 12});
    w.prompt("?ReturnAccount:Prompt", "GL Account Number", {8, 36, 62, 10});
    w.entry("?ReturnAccount", {72, 36, 64, 10}, account, "@s12");
    w.string("?AccountDescription", "", {72, 50, 180, 10}).use(description).picture("@s30");
    w.check("?AddToTable", "Add this account to the conversion table", {8, 66, 180, 10}, addToTable);
    w.button("?OKButton", "&OK", {}).makeDefault();
    w.button("?Skip", "&Skip", {});
    w.button("?CancelButton", "&Cancel Import", {});
    QuestionWindow manager(w, account, addToTable, description);
    globalResponse() = manager.Run();
}

QRV_REGISTER_PROCEDURE("GETCORRECTGLACCOUNT", &GetCorrectGLAccount);

}  // namespace qrv
