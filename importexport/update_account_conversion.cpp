// The form of one row of the account conversion table (the row in the PRTX buffer): an outside
// account name, chosen from the names the table offers, and the ledger account it converts to.
#include "batches/record_reads.h"
#include "data/glmaster.h"
#include "frame/procedure_frame.h"
#include "importexport/account_choice.h"
#include "importexport/account_conversion.h"
#include "importexport/importexport_procedures.h"
#include "runtime/windows/form.h"
#include "runtime/values/text.h"
#include "suite/records/payroll.h"
#include "suite/services/session_globals.h"
#include "suite/services/procedure_registry.h"

namespace qrv {

namespace {

// The controls are tied straight to the PRTX buffer and to `description`, so both must outlive the
// window.
void buildConversionRowWindow(Window& w, Str<30>& description) {
    // Placed, so that the account's lookup button stands beside it rather than with OK and Cancel.
    w.prompt("?PROMPT4", "QuickBooks Account", {8, 8, 70, 10});
    // The names come from AccountListQ as it stands now; the caller has to have filled it before
    // this form is opened.
    w.dropList("?PRTX:ImportCode", {80, 8, 168, 10}, PRTX.ImportCode).items(AccountListQ.get());
    w.prompt("?PROMPT3", "Translates to:", {8, 26, 70, 10});
    w.prompt("?PRTX:GLAccount:Prompt", "GL Account Number", {16, 40, 62, 10});
    w.entry("?PRTX:GLAccount", {80, 40, 56, 10}, PRTX.GLAccount, "@s12");
    w.button("?CallLookup", "...", {138, 39, 12, 12});
    w.string("?GLM:Description", "", {80, 54, 168, 10}).use(description).picture("@s30");
    w.button("?OK", "&OK", {}).makeDefault().tip("Accept data and close the window");
    w.button("?Cancel", "&Cancel", {}).tip("Cancel operation");
}

// Runs the form over the PRTX row. Choosing an account, by typing or by lookup, goes through
// chosen(), and OK goes through ok(), which checks the row before the base class may save it.
class ConversionForm : public Form {
public:
    ConversionForm(Window& w, Str<30>& description) : Form(w, access(PRTX)), description_(description) {}

    int Init() override {
        ProcedureName = "UpdateAccountConversion";
        if (int level = Form::Init()) return level;
        Window& w = window();
        OkControl = w.id("?OK");
        FirstField = w.id("?PRTX:ImportCode");
        ConfirmDelete = false;  // the table asked already
        AddItem(w.id("?Cancel"), RequestCancelled);
        HistoryKey = Key::CtrlH;
        AddHistoryFile(PRTX, saved());
        AddHistoryField(w.id("?PRTX:ImportCode"), 3);
        AddHistoryField(w.id("?PRTX:GLAccount"), 4);
        w.setHelp(HELPNAME.get().str(), "UpdateConversion");
        // Outside a procedure frame there is nothing to attach to, and the form works without
        // navigation, edit menu or remembered entries.
        if (ProcedureFrame* frame = ProcedureFrame::of(*this)) {
            frame->useNavigation({OkControl});
            frame->useEditMenu();
            frame->rememberEntries(w.id("?PRTX:GLAccount"), "PRTX:GLAccount");
        }
        // When the row cannot be made ready the window is never opened, so everything that depends
        // on the row's contents comes after this line.
        if (PrimeUpdate() != Level::GoOn) return Level::DealtWith;
        if (Request == ChangeRecord) showDescription(descriptionOf(clip(PRTX.GLAccount.str())));
        if (Request == ViewRecord) {
            w["?PRTX:ImportCode"].disable();
            w["?CallLookup"].disable();
        }
        w.setTitle(caption());
        Open();
        return Level::GoOn;
    }

    // The form has no control for this field, so a new row must get the conversion table's value
    // here.
    void PrimeFields() override { PRTX.PRLIMITID = kConversionLimitId; }

    // A view goes straight to the base class, with no lookup and no check of the row. Otherwise a
    // typed account is checked only when accepted by itself, not while AcceptAll runs through the
    // controls.
    int TakeAccepted() override {
        Window& w = window();
        const int field = w.field();
        if (Request != ViewRecord) {
            if (field == w.id("?PRTX:GLAccount") && !AcceptAll) chosen(acceptAccount(PRTX.GLAccount, true));
            else if (field == w.id("?CallLookup")) chosen(pickAccount(PRTX.GLAccount));
            else if (field == OkControl) return ok();
        }
        return Form::TakeAccepted();
    }

private:
    // One copy per thread, which outlives the form, so values kept for the history key are still
    // there when the next form opens on the same thread.
    static PRTIMXRecord& saved() {
        thread_local PRTIMXRecord copy;
        return copy;
    }

    std::string caption() const {
        switch (Request) {
            case InsertRecord: return "Adding an Account Conversion  (New)";
            case ChangeRecord: return "Changing an Account Conversion  (" + clip(PRTX.ImportCode.str()) + ")";
            case ViewRecord: return "View Record";
            default: return "Account Conversion";
        }
    }

    // A blank account is not looked up, and one that is not on file gives a blank description
    // rather than an error.
    static std::string descriptionOf(const std::string& account) {
        if (account.empty()) return {};
        auto found = readRecord<GLMASTERRecord>("KEYACCOUNT", [&](auto& a) { a.AccountNumber = account; });
        return found ? clip(found->Description.str()) : std::string();
    }

    // Writes into the caller's string, which the window shows, and then resets the form so that
    // the new text appears.
    void showDescription(const std::string& description) {
        description_ = description;
        Reset();
    }

    // When no account was taken the focus returns to the entry and the description shown before
    // stays.
    void chosen(const AccountChoice& choice) {
        if (!choice.taken) {
            window().select("?PRTX:GLAccount");
            return;
        }
        showDescription(choice.description);
    }

    // A row needs its name and its account; the focus goes to what is missing.
    int ok() {
        // Brings the controls' contents into the buffer first, so the checks below test what the
        // user sees.
        Update();
        if (clip(PRTX.ImportCode.str()).empty()) {
            window().select("?PRTX:ImportCode");
            return Level::DealtWith;
        }
        if (clip(PRTX.GLAccount.str()).empty()) {
            window().select("?PRTX:GLAccount");
            return Level::DealtWith;
        }
        // The name is copied before the base class acts, so what is handed on does not depend on
        // the buffer after the save.
        const std::string name = clip(PRTX.ImportCode.str());
        const int level = Form::TakeAccepted();
        // Only a completed form announces its name; if the base class keeps the form open,
        // UsedAccountName is left alone.
        if (Response == RequestCompleted) UsedAccountName.set(Str<100>(name));
        return level;
    }

    Str<30>& description_;
};

}  // namespace

// The order of the declarations matters: the window and the form both refer to `description`, and
// the form to the window, so they are destroyed in reverse.
void UpdateAccountConversion() {
    Str<30> description;
    Window w("Account Conversion", {0, 0, 256, 106});
    buildConversionRowWindow(w, description);
    ConversionForm form(w, description);
    globalResponse() = form.Run();
}

QRV_REGISTER_PROCEDURE("UPDATEACCOUNTCONVERSION", &UpdateAccountConversion);

}  // namespace qrv
