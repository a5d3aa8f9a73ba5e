// The form of one batch: its owner, description, security level and repeat settings. Another user
// opening a batch closed to others sees it locked until the system password is given. A batch that
// gets a new number takes its entries along, in one unit of work with the batch.
#include "batches/batch_access.h"
#include "batches/batch_activity_log.h"
#include "batches/batch_procedures.h"
#include "batches/batch_reference.h"
#include "data/glbatch.h"
#include "data/gltrans.h"
#include "frame/procedure_frame.h"
#include "ledger/batch_entries.h"
#include "runtime/windows/form.h"
#include "runtime/records/local_record.h"
#include "runtime/windows/message_box.h"
#include "runtime/records/unit_of_work.h"
#include "suite/records/installation_files.h"
#include "suite/services/session_globals.h"
#include "suite/services/password_hash.h"
#include "suite/services/procedure_registry.h"

namespace qrv {

namespace {

constexpr std::string_view kBatchFormHelpTopic = "html/MV_Batch_Management.htm#ap_insert_or_change_a_batch_screen";

// Placed, so that each interval stands with its unit and the radio that chooses it:
// "Frequency [ 30] Days ( )" over "[ 1] Months ( )".
void buildWindow(Window& w, Str<20>& password) {
    // Everything the user may edit in the batch sits in this group, so a single disable locks it.
    // The OK, override, password, Cancel and Help controls stay outside and remain usable on a
    // locked batch.
    Control& group = w.group("?DISABLEGROUP", "", {4, 4, 252, 140});
    w.prompt("?GLB:BATCHID:Prompt", "Batch ID", {10, 12, 76, 10}).in(group);
    w.entry("?GLB:BATCHID", {90, 12, 36, 10}, GLB.BATCHID, "@n6b").in(group).required();
    w.prompt("?GLB:USERID:Prompt", "User ID", {10, 26, 76, 10}).in(group);
    w.entry("?GLB:USERID", {90, 26, 48, 10}, GLB.UserID, "@s10").in(group);
    w.prompt("?GLB:DESCRIPTION:Prompt", "Description", {10, 40, 76, 10}).in(group);
    w.entry("?GLB:DESCRIPTION", {90, 40, 108, 10}, GLB.Description, "@s25").in(group);
    w.prompt("?LOC:SECURE:Prompt", "Security", {10, 54, 76, 10}).in(group);
    // The texts and the stored values pair by position: choosing "Disallow access to other users"
    // stores 1 in SECURE.
    w.dropList("?LOC:SECURE", {90, 54, 130, 12}, GLB.SECURE)
        .items({"Allow access to other users", "Disallow access to other users", "Hide from other users"},
               {"0", "1", "2"})
        .in(group);
    w.check("?GLB:REINSERT", "Repetitive Insert", {10, 70, 90, 10}, GLB.REINSERT).in(group);
    w.check("?GLB:REPEATING", "Repeating", {10, 82, 90, 10}, GLB.REPEATING).in(group);
    w.prompt("?GLB:FREQUENCY:Prompt", "Frequency", {10, 96, 76, 10}).in(group);
    w.entry("?GLB:FREQUENCY", {90, 96, 24, 10}, GLB.FREQUENCY, "@n3b").in(group);
    w.string("?GLB:FREQUENCY:Unit", "Days", {118, 96, 30, 10}).in(group);
    w.entry("?GLB:FREQUENCY2", {90, 110, 24, 10}, GLB.FREQUENCY2, "@n2b").in(group);
    w.string("?GLB:FREQUENCY2:Unit", "Months", {118, 110, 30, 10}).in(group);
    w.prompt("?GLB:DATELASTPOSTING:Prompt", "Date of Last Posting", {10, 126, 76, 10}).in(group);
    w.entry("?GLB:DATELASTPOSTING", {90, 126, 50, 10}, GLB.DATELASTPOSTING, "@d1b").in(group);
    // The radios have no text of their own. They stand at the heights of the two intervals, 96 and
    // 110, so 0 goes with the days and 1 with the months.
    Control& type = w.option("?GLB:FREQUENCYTYPE", "", {150, 94, 18, 28}, GLB.FREQUENCYTYPE).in(group);
    w.radio(type, "?GLB:FREQUENCYTYPE:Radio1", "", {153, 96, 12, 10}, "0");
    w.radio(type, "?GLB:FREQUENCYTYPE:Radio2", "", {153, 110, 12, 10}, "1");
    w.button("?OK", "OK", {111, 150, 45, 14}).makeDefault();
    // Hidden at first; Init reveals it for a batch closed to the current user, and offerOverride
    // then reveals the password controls.
    w.button("?OVERRIDEBUTTON", "Override Security Setting", {4, 150, 100, 14}).hide();
    w.prompt("?ENTEREDPASSWORD:Prompt", "Enter System Password:", {4, 170, 82, 10}).hide();
    w.entry("?ENTEREDPASSWORD", {90, 170, 84, 10}, password, "@s20").password().hide();
    w.button("?GOBUTTON", "Go", {178, 168, 30, 14}).hide();
    w.button("?CANCEL", "Cancel", {160, 150, 45, 14});
    w.button("?HELP", "Help", {209, 150, 45, 14});
}

// Every entry of batch `from` moves to batch `to`.
Result moveEntries(uint16_t from, uint16_t to) {
    LocalRecord<GLTRANSGROUPRecord> group;
    group.rec.BATCHID = batchIdText(from);
    group.file().setAt("KEYBATCHID");
    // The stored batch text is turned back into a number before it is compared, so the walk ends
    // at the first entry of another batch or at a failed read.
    while (group.file().tryNext() == 0 && batchNumberOf(group.rec.BATCHID.str()) == from) {
        group.rec.BATCHID = batchIdText(to);
        // The failure is handed up at once, which keeps SaveRecord from going on to write the
        // batch itself.
        if (Result saved = group.file().updated("Saving GLTransGroup"); saved.failed()) return saved;
    }
    return {};
}

// Init loads the record, notes its number and locks the fields if need be. On OK, TakeAccepted
// lets the base class do the save, which comes back through SaveRecord; saved_ carries the outcome
// from there to the activity log.
class BatchForm : public Form {
public:
    BatchForm(Window& w, FileManager& file, Str<20>& password) : Form(w, file), password_(password) {}

    int Init() override {
        ProcedureName = "UpdateGLBatch";
        if (int level = Form::Init()) return level;
        Window& w = window();
        OkControl = w.id("?OK");
        FirstField = w.id("?GLB:DESCRIPTION");
        AddItem(w.id("?CANCEL"), RequestCancelled);
        if (ProcedureFrame* frame = ProcedureFrame::of(*this)) {
            frame->useNavigation({w.id("?OK")});
            frame->useEditMenu();
            frame->useLetterCase(w.id("?GLB:DESCRIPTION"), "GLB:Description");
            frame->rememberEntries(w.id("?GLB:DESCRIPTION"), "?GLB:Description");
            frame->rememberEntries(w.id("?GLB:USERID"), "?GLB:UserID");
            frame->setHelpTopic(kBatchFormHelpTopic);
        }
        SetAlerts();
        // The record must be loaded before the steps below, which all read GLB.
        if (PrimeUpdate() != Level::GoOn) return Level::DealtWith;
        // Kept because the user edits GLB.BATCHID directly; SaveRecord compares the two to detect
        // a new number.
        openedNumber_ = GLB.BATCHID;
        // Tested once, as the form opens. SaveRecord moves entries all the same, which covers any
        // that arrive under the old number while the form is open.
        if (Request == ChangeRecord && batchHoldsEntries(GLB.BATCHID)) w["?GLB:BATCHID"].disable();
        // A batch being added is exempt, so its maker can always fill it in.
        if (Request != InsertRecord && closedToCurrentUser(GLB)) {
            w["?DISABLEGROUP"].disable();
            w["?OVERRIDEBUTTON"].unhide();
        }
        w.setTitle(caption());
        Open();
        return Level::GoOn;
    }

    // A new batch starts with the current user as its owner and with repetitive insert switched
    // on.
    void PrimeFields() override {
        GLB.UserID = USERID.get().str();
        GLB.REINSERT = 1;
    }

    int TakeAccepted() override {
        Window& w = window();
        const int field = w.field();
        if (field == w.id("?OVERRIDEBUTTON")) return offerOverride();
        // Not done while AcceptAll is set, so a pass over all controls does not ask for a password
        // nobody meant to enter. The Go button below follows the same rule.
        if (field == w.id("?ENTEREDPASSWORD") && !AcceptAll) return checkPassword();
        if (field == w.id("?GOBUTTON") && !AcceptAll) return checkPassword();
        if (field == w.id("?HELP")) w.pressKey(Key::F1);
        // Only OK on a request that can write goes on to the logging steps.
        if (field != OkControl || Request == ViewRecord) return Form::TakeAccepted();

        // Brings the controls' values into the record, so that changed() sees what was typed last.
        Update();
        // Read before the save, since afterwards the record and its stored copy would no longer
        // differ.
        const bool wasChanged = changed();
        // Cleared for each OK, so that one refused before it reaches SaveRecord cannot be logged
        // on the strength of an earlier save.
        saved_ = false;
        const int level = Form::TakeAccepted();
        // Built after the save, so a renumbered batch is logged under its new number.
        const std::string reference = batchReference(GLB.BATCHID, GLB.Description.str());
        if (saved_ && Request == InsertRecord) logBatchActivity("Added new transaction batch " + reference);
        if (saved_ && Request == ChangeRecord && wasChanged) logBatchActivity("Changed transaction batch " + reference);
        return level;
    }

protected:
    // A renumbered batch takes its entries with it: the entries first, then the batch, as one; a
    // number another batch holds is refused by the batch's unique key and moves nothing.
    int SaveRecord() override {
        // A new batch, or one that keeps its number, is a single write and takes the ordinary
        // path.
        if (Request != ChangeRecord || GLB.BATCHID == openedNumber_) {
            const int level = Form::SaveRecord();
            saved_ = level == Level::Benign;
            return level;
        }
        // A batch opened as 12 and saved as 15 has its entries rewritten from 12 to 15, then its
        // own record. If either part fails, saved_ stays false and the form gets Notify instead of
        // Benign.
        saved_ = UnitOfWork({&GLTRANSGROUPRecord::descriptor(), &GLBATCHRecord::descriptor()}, "Renumber")
                     .run([&] {
                         if (Result r = moveEntries(openedNumber_, GLB.BATCHID); r.failed()) return r;
                         return updateFile().updated("Saving GLBatch");
                     })
                     .ok();
        return saved_ ? Level::Benign : Level::Notify;
    }

    // A batch deleted through its form goes alone, so one that still holds entries is refused: they
    // would be left under a number without a batch. The batch desk deletes entries and batch together.
    int RemoveRecord() override {
        // The right to delete is tested first, so a user without it is not told about the entries.
        if (!mayDeleteBatch(GLB)) return Level::Notify;
        if (batchHoldsEntries(GLB.BATCHID)) {
            message(
                "This batch still holds unposted transactions.|Delete them at the batch desk before "
                "deleting the batch.",
                "Cannot Delete Batch", Icon::Exclamation);
            return Level::Notify;
        }
        return Form::RemoveRecord();
    }

private:
    std::string caption() const {
        switch (Request) {
            case InsertRecord: return "Adding a GL Batch";
            case ChangeRecord: return "Changing a GL Batch";
            case ViewRecord: return "View Record";
            // Other requests keep the title the window was made with.
            default: return window().title();
        }
    }

    // Only reveals the password controls and puts the cursor there; the batch's fields stay locked
    // until checkPassword accepts what is typed.
    int offerOverride() {
        Window& w = window();
        for (const char* equate : {"?ENTEREDPASSWORD:Prompt", "?ENTEREDPASSWORD", "?GOBUTTON"}) w[equate].unhide();
        w.select("?ENTEREDPASSWORD");
        return Level::DealtWith;
    }

    // The system password, checked against its salted hash in the control record.
    int checkPassword() {
        Window& w = window();
        // Without this, password_ could still hold what it held before the last typing.
        Update();
        LocalRecord<CONTROLRecord> control;
        control.file().setRecordOrder();
        // The password is compared only if a control record was read, so a missing or unreadable
        // record is treated like a wrong password.
        const bool right =
            control.file().tryNext() == 0 && verifySystemPassword(password_.str(), control.rec.SystemPassword.str());
        if (!right) {
            message("Please enter the correct System Password.", "Incorrect Password", Icon::Information);
            w.select("?ENTEREDPASSWORD");
            return Level::DealtWith;
        }
        // Opens the fields for this run of the form only; the batch's SECURE setting is not
        // changed by it.
        w["?DISABLEGROUP"].enable();
        for (const char* equate : {"?ENTEREDPASSWORD:Prompt", "?ENTEREDPASSWORD", "?GOBUTTON", "?OVERRIDEBUTTON"})
            w[equate].hide();
        w.select(FirstField);
        return Level::DealtWith;
    }

    // Bound to the string that the password entry also writes to, so that string must outlive the
    // form.
    Str<20>& password_;
    uint16_t openedNumber_ = 0;
    bool saved_ = false;
};

}  // namespace

void UpdateGLBatch() {
    // Declared before the window and the form because both hold references to it and are destroyed
    // first.
    Str<20> password;
    Window w("Update the GLBatch File", {0, 0, 260, 186});
    buildWindow(w, password);
    BatchForm form(w, access(GLB), password);
    globalResponse() = form.Run();
}

// Makes the form reachable by name as well as by a direct call.
QRV_REGISTER_PROCEDURE("UPDATEGLBATCH", &UpdateGLBatch);

}  // namespace qrv
