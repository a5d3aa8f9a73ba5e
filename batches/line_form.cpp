// The form of one unposted line: the journal line form of a journal entry and the distribution
// line of an instant check. A line posts an amount to one account and may carry a job and cost
// code, an equipment item and its cost category, or an inventory item with its location, area
// and serial number. The form lays itself out by the line's detail type, fills in accounts from the
// job-cost, equipment and inventory records, warns about control accounts and keeps the entry's
// running balance for the entry form.
#include "accounts/browse_gl_master.h"
#include "batches/batch_procedures.h"
#include "batches/check_number_queue.h"
#include "batches/control_account_check.h"
#include "batches/entry_removal.h"
#include "batches/entry_lines.h"
#include "batches/entry_values.h"
#include "suite/services/job_name_search.h"
#include "batches/line_form_window.h"
#include "batches/line_subsidiary.h"
#include "batches/notes_window.h"
#include "batches/pick_list.h"
#include "batches/record_reads.h"
#include "data/glbatch.h"
#include "data/glmaster.h"
#include "data/gltrans.h"
#include "data/systems.h"
#include "frame/procedure_frame.h"
#include "ledger/account_number.h"
#include "ledger/entry_totals.h"
#include "ledger/kinds.h"
#include "runtime/windows/display.h"
#include "runtime/records/numbered_insert.h"
#include "runtime/records/file_error.h"
#include "runtime/windows/form.h"
#include "runtime/windows/message_box.h"
#include "runtime/values/picture.h"
#include "runtime/values/text.h"
#include "runtime/records/unit_of_work.h"
#include "suite/records/equipment.h"
#include "suite/records/inventory.h"
#include "suite/records/jobcost.h"
#include "suite/records/notes.h"
#include "suite/records/payables.h"
#include "suite/services/entity_notes.h"
#include "suite/services/call_globals.h"
#include "suite/services/session_globals.h"

namespace qrv {

namespace {

// The kinds of line the form knows. The kind decides which controls are shown, which fields are
// required and which record supplies the account.
enum class DetailType { GLAccount, Job, Equipment, Inventory };

DetailType detailTypeOf(const GLTRANSBRecord& line) {
    // The text is compared exactly once clipped, so a blank or unknown type, or "job" in small
    // letters, counts as a G/L account line.
    const std::string t = clip(line.DETAILTYPE.str());
    if (t == "Job") return DetailType::Job;
    if (t == "Equipment") return DetailType::Equipment;
    if (t == "Inventory") return DetailType::Inventory;
    return DetailType::GLAccount;
}

// The controls that appear and disappear together for one detail type. showLayout hides or shows
// each group as a whole, so a control added to the form for one type belongs in that type's list
// too, or it stays on view for the others.
const char* const kJobGroup[] = {"?GLTB:JobID:Prompt",         "?GLTB:JobID",         "?LookupJob",
                                 "?GLTB:CodeTypeGroup:Prompt", "?GLTB:CodeTypeGroup", "?LookupCostCode"};
const char* const kEquipmentGroup[] = {"?GLTB:EquipmentID:Prompt",  "?GLTB:EquipmentID",  "?LookupEquipment",
                                       "?GLTB:CostCategory:Prompt", "?GLTB:CostCategory", "?LookupCategory"};
const char* const kInventoryGroup[] = {"?GLTB:ItemID:Prompt",     "?GLTB:ItemID",     "?LookupItem",
                                       "?GLTB:LocationID:Prompt", "?GLTB:LocationID", "?LookupLocation",
                                       "?GLTB:BinID:Prompt",      "?GLTB:BinID",      "?LookupArea"};
// Shown for job, equipment and inventory lines alike and hidden for a G/L account line.
const char* const kQuantity[] = {"?GLTB:SUBSIDIARYQUANTITY:Prompt", "?GLTB:SUBSIDIARYQUANTITY"};

// Job lines in these two journals are income: openLine skips their cost code field and jobAccepted
// fills in the job income code when it is blank.
bool isReceiptsJournal(const GLTRANSBRecord& line) {
    return sameText(line.JournalID.str(), "C/R") || sameText(line.JournalID.str(), "S/J");
}

// The cost code key of a job line: job, cost code padded to ten, type and group.
std::string costCodeKey(const GLTRANSBRecord& line) {
    // Works on a copy, so the line on the form keeps its own type and subsidiary fields. The type
    // is set to "Job" on the copy because rebuildSubsidiaryFields is to build the job form of the
    // code here, whatever the line's type is.
    GLTRANSBRecord keyed = line;
    keyed.DETAILTYPE = "Job";
    rebuildSubsidiaryFields(keyed);
    return keyed.SUBSIDIARYCODE.str();
}

// The form for one line, in its journal or check distribution kind. Its fields live in the shared
// GLTB record, while v_ holds what the window shows beside it: the debit and credit amounts and
// the descriptions. Init fills the line and opens the window, TakeAccepted sends each accepted
// field to its own rule, and OK runs passesOkTests, then SaveRecord through the base form, then
// afterSave. What the next line should start with is left in entryValues().
class LineForm : public Form {
public:
    LineForm(Window& w, FileManager& file, LineFormValues& v, LineFormKind kind) : Form(w, file), v_(v), kind_(kind) {}

    int Init() override {
        ProcedureName = journal() ? "UpdateGLTransB" : "UpdateCheckDetail";
        if (int level = Form::Init()) return level;
        Window& w = window();
        OkControl = w.id("?OK");
        ConfirmDelete = false;
        if (!journal()) {  // beside the check form: right of the usual place, its bottom edge at 300
            Rect at = w.at();
            at.x += 15;
            at.y = 300 - at.h;
            w.moveTo(at);
        }
        setUpFrame();
        // Read once for the account tests that follow; without a setup record they work with an
        // empty one.
        setup_ = readSetupRecord().value_or(SYSTEMSRecord{});
        if (PrimeUpdate() != Level::GoOn) return Level::DealtWith;
        // While this is set, describeAccount leaves the side alone. Otherwise opening a stored
        // line with an amount of 0 would change its side to the account's normal one.
        opening_ = true;
        openLine();
        opening_ = false;
        SetAlerts();
        w.setTitle(caption());
        Open();
        return Level::GoOn;
    }

    void PrimeFields() override {
        EntryValues& values = entryValues();
        // GLTG must hold the entry being edited: the group, period and journal of a new line are
        // taken from it.
        GLTB.GROUPID = GLTG.GROUPID;
        GLTB.FISCALPERIOD = GLTG.FISCALPERIOD;
        GLTB.FiscalPeriodLabel = GLTG.FPLABEL;
        GLTB.JournalID = GLTG.JournalID;
        GLTB.JournalNo = GLTG.JOURNALNO.value();
        GLTB.ClearedStatus = "N";
        GLTB.DETAILTYPE = "G/L Account";
        // In the journal form openLine may still replace this with AppendLineNumber.
        GLTB.LINENO = static_cast<long long>(values.NextLineNumber);
        GLTB.UserID = USERID.get().str();
        if (journal()) {
            GLTB.TRANSDATE = values.DefaultLineDate;
            GLTB.Description =
                values.LastLineDescription.empty() ? GLTG.Description.str() : values.LastLineDescription.str();
        } else {
            GLTB.TRANSDATE = GLTG.DATE;
            // A distribution starts with the whole check on one line: a check of 250.00 proposes a
            // debit of 250.00, and one of -250.00 a credit of 250.00, since the amount is kept
            // without its sign.
            GLTB.CREDITDEBIT = GLTG.CHECKAMOUNT.value().isNegative() ? "C" : "D";
            GLTB.AMOUNT = GLTG.CHECKAMOUNT.value().abs();
        }
    }

    int TakeSelected() override {
        Window& w = window();
        const int field = w.field();
        if (field == w.id("?GLTB:CostCategory")) {
            // The category belongs to a piece of equipment, so the id is put in EQUIPFIELD for the
            // category list, and without an id the focus goes back to the equipment field. The
            // cost code below depends on its job in the same way.
            EQUIPFIELD.set(Str<10>(GLTB.EquipmentID.str()));
            if (GLTB.EquipmentID.empty()) return select("?GLTB:EquipmentID");
        } else if (field == w.id("?GLTB:CodeTypeGroup")) {
            JOBFIELD.set(Str<10>(GLTB.JobID.str()));
            if (GLTB.JobID.empty()) return select("?GLTB:JobID");
        } else if (journal() && field == w.id("?GLTB:TRANSDATE") && Request == InsertRecord && GLTB.TRANSDATE == 0) {
            GLTB.TRANSDATE = entryValues().DefaultLineDate;
            w.control(field)->display();
        } else if (!journal() && field == w.id("?GLTB:Description") && Request == InsertRecord &&
                   GLTB.Description.empty()) {
            // The check form proposes the last description when the field is reached, not in
            // PrimeFields as the journal form does. A description already there is kept.
            GLTB.Description = entryValues().LastLineDescription.str();
            w.control(field)->display();
        }
        return Form::TakeSelected();
    }

    int TakeFieldEvent() override {
        Window& w = window();
        if (w.eventCode() == Ev::AlertKey && w.keyCode() == Key::F2) {
            // Pairs each field that answers F2 with the button that opens its list or calendar.
            // setUpFrame must alert F2 on the same fields, or the key never gets here.
            static const std::pair<const char*, const char*> kButtons[] = {{"?GLTB:EquipmentID", "?LookupEquipment"},
                                                                           {"?GLTB:JobID", "?LookupJob"},
                                                                           {"?GLTB:CostCategory", "?LookupCategory"},
                                                                           {"?GLTB:CodeTypeGroup", "?LookupCostCode"},
                                                                           {"?GLTB:ItemID", "?LookupItem"},
                                                                           {"?GLTB:LocationID", "?LookupLocation"},
                                                                           {"?GLTB:BinID", "?LookupArea"},
                                                                           {"?GLTB:AccountNumber", "?LookupAccount"},
                                                                           {"?GLTB:TRANSDATE", "?POPCALENDAR"}};
            // find() is used because one kind of form may lack a control the other has. When no
            // pair matches the current field, the event goes on to the base form.
            for (auto [field, button] : kButtons)
                if (const Control* c = w.find(field); c && w.field() == c->id()) return press(button);
        }
        return Form::TakeFieldEvent();
    }

    int TakeAccepted() override {
        Window& w = window();
        const int field = w.field();
        auto is = [&](const char* equate) {
            const Control* c = w.find(equate);  // the two kinds of line form have different controls
            return c && field == c->id();
        };
        if (is("?CANCEL")) {
            // Cancelling also ends the cycle in which the entry form opens this form again after
            // each line.
            entryValues().RepeatLineInsert = 0;
            SetResponse(RequestCancelled);
            return Level::DealtWith;
        }
        if (is("?OK") && Request != ViewRecord && Request != DeleteRecord) {
            // The screen is copied to the record first, so the tests see what was typed last. A
            // failed test has already shown its message or moved the focus, and the form stays
            // open.
            Update();
            if (!passesOkTests()) return Level::DealtWith;
            const int level = Form::TakeAccepted();
            // saved_ is set by SaveRecord, so the balance and the check number queue move only
            // when the line was really written.
            if (saved_) afterSave();
            return level;
        }
        // A line that is just being viewed goes past the field rules below, which change GLTB and
        // ask questions.
        if (Request == ViewRecord) return Form::TakeAccepted();
        int level = Level::GoOn;
        if (is("?GLTB:DETAILTYPE")) level = detailTypeChosen();
        else if (is("?GLTB:EquipmentID")) level = equipmentAccepted();
        else if (is("?GLTB:JobID")) level = jobAccepted();
        else if (is("?GLTB:CostCategory")) level = categoryAccepted();
        else if (is("?GLTB:CodeTypeGroup")) level = costCodeAccepted();
        else if (is("?GLTB:ItemID")) level = itemAccepted();
        else if (is("?GLTB:LocationID")) level = locationAccepted();
        else if (is("?GLTB:BinID")) level = areaAccepted();
        else if (is("?GLTB:AccountNumber")) level = accountAccepted();
        else if (is("?GLTB:Description")) level = descriptionAccepted();
        else if (is("?GLTB:TRANSDATE")) dateAccepted();
        else if (is("?GLTB:SUBSIDIARYQUANTITY")) level = quantityAccepted();
        else if (is("?DEBITAMOUNT") || is("?CREDITAMOUNT")) level = amountAccepted(field);
        else if (is("?REVERSESIGN")) reverseSign();
        else if (is("?FINISH")) finish();
        else if (is("?POPCALENDAR")) pickDate();
        else if (is("?NOTES")) openNotes();
        else if (is("?HELP")) w.pressKey(Key::F1);
        else if (const char* lookedUp = lookupFieldOf(field)) level = lookupButton(lookedUp);
        // A rule that returns something other than GoOn has dealt with the event, often by moving
        // the focus, so the base form does not see it.
        return level != Level::GoOn ? level : Form::TakeAccepted();
    }

    int TakeWindowEvent() override {
        Window& w = window();
        if (w.keyCode() == Key::Esc && w.eventCode() == Ev::PreAlertKey) return Level::DealtWith;  // not a close
        if (w.keyCode() == Key::Esc && w.eventCode() == Ev::AlertKey) return press("?CANCEL");
        const bool closing = w.eventCode() == Ev::CloseWindow || w.eventCode() == Ev::CloseDown;
        // Notes can be written before a new line is saved. If the form closes without saving, they
        // are deleted so that none remain for a line that does not exist. notesCleared_ keeps a
        // second closing event from doing it again, and a failed deletion does not hold up the
        // closing.
        if (closing && Request == InsertRecord && !saved_ && !notesCleared_) {
            notesCleared_ = true;
            (void)UnitOfWork({&NOTESRecord::descriptor()}, "Cancel").run([&] {
                return deleteEntityNotes(kLineNotesEntity, notesKey(GLTB.RECORDID));
            });
        }
        return Form::TakeWindowEvent();
    }

protected:
    // The line with its serial number and subsidiary fields, as one unit of work.
    int SaveRecord() override {
        // The serial number is handled first because a new serial row gives the line its SerialID.
        // The subsidiary fields are rebuilt next and the sign is settled before the write: -25.00
        // on the debit side is stored as 25.00 on the credit side. A failure in one step fails the
        // whole unit, and saved_ then stays false.
        saved_ = UnitOfWork({&GLTRANSBRecord::descriptor(), &INSERIALRecord::descriptor()}, "Save")
                     .run([&] {
                         if (detailTypeOf(GLTB) == DetailType::Inventory)
                             if (Result r = keepSerialNumber(); r.failed()) return r;
                         GLTB.Billed = detailTypeOf(GLTB) == DetailType::Inventory ? 1 : 0;
                         rebuildSubsidiaryFields(GLTB);
                         if (GLTB.AMOUNT.value()
                                 .isNegative()) {  // amounts are kept positive: a negative one is the other side
                             GLTB.AMOUNT = -GLTB.AMOUNT.value();
                             GLTB.CREDITDEBIT =
                                 std::string(letterOf(reversedSide(kindOf<DebitCredit>(GLTB.CREDITDEBIT.str()))));
                         }
                         // A new line gets its number as it is inserted; an existing one is
                         // rewritten under the number it has.
                         if (Request == InsertRecord)
                             return insertedNumbered(updateFile(), "Autoincrementing GLTransB", "Inserting GLTransB");
                         return updateFile().updated("Saving GLTransB");
                     })
                     .ok();
        return saved_ ? Level::Benign : Level::Notify;
    }

private:
    bool journal() const { return kind_ == LineFormKind::Journal; }

    void setUpFrame() {
        Window& w = window();
        HistoryKey = Key::CtrlQuote;
        AddHistoryFile(GLTB, lastSaved());
        static const std::pair<const char*, int> kHistory[] = {
            {"?GLTB:LINENO", 8},        {"?GLTB:DETAILTYPE", 15},         {"?GLTB:EquipmentID", 23},
            {"?GLTB:JobID", 18},        {"?GLTB:CostCategory", 24},       {"?GLTB:CodeTypeGroup", 19},
            {"?GLTB:ItemID", 40},       {"?GLTB:LocationID", 42},         {"?GLTB:BinID", 43},
            {"?GLTB:AccountNumber", 3}, {"?GLTB:Description", 27},        {"?GLTB:CheckNo", 13},
            {"?GLTB:TRANSDATE", 9},     {"?GLTB:SUBSIDIARYQUANTITY", 25}, {"?GLTB:AMOUNT", 29}};
        // Each number names the GLTB field that the history key brings back into the control.
        // Controls this kind of form does not have are passed over.
        for (auto [equate, number] : kHistory)
            if (w.find(equate)) AddHistoryField(w.id(equate), number);
        // The form also runs without a procedure frame; it then does without navigation, the edit
        // menu, letter case, remembered entries and the help topic.
        if (ProcedureFrame* frame = ProcedureFrame::of(*this)) {
            frame->useNavigation({w.id("?OK")});
            frame->useEditMenu();
            frame->useLetterCase(w.id("?GLTB:Description"), "GLTB:Description");
            for (const char* equate : {"?GLTB:AccountNumber", "?GLTB:BinID", "?GLTB:CheckNo", "?GLTB:CodeTypeGroup",
                                       "?GLTB:CostCategory", "?GLTB:Description", "?GLTB:EquipmentID", "?GLTB:ItemID",
                                       "?GLTB:JobID", "?GLTB:LocationID", "?SERIALNUMBER"})
                if (w.find(equate)) frame->rememberEntries(w.id(equate), equate);
            frame->setHelpTopic("html/GL_Transactions.htm#gl_insert_or_change_a_transaction");
        }
        // These are the nine fields in the table of TakeFieldEvent; a field needs an entry in both
        // places for F2 to work.
        for (const char* equate :
             {"?GLTB:EquipmentID", "?GLTB:JobID", "?GLTB:CostCategory", "?GLTB:CodeTypeGroup", "?GLTB:ItemID",
              "?GLTB:LocationID", "?GLTB:BinID", "?GLTB:AccountNumber", "?GLTB:TRANSDATE"})
            w[equate].alert(Key::F2);
        w.alert(Key::Esc);  // Esc presses Cancel, which also ends the cycle of new lines
    }

    static GLTRANSBRecord& lastSaved() {
        // Kept per thread and outside the form object, so the record outlives one form and is
        // there for the next line form opened on the thread.
        thread_local GLTRANSBRecord copy;
        return copy;
    }

    std::string caption() const {
        // Requests other than insert and view share the "Changing" caption. A new line in batch 12
        // reads "Adding a Transaction in Batch (12) " followed by the batch's description.
        std::string kind = Request == InsertRecord ? "Adding a Transaction"
                           : Request == ViewRecord ? "View Record"
                                                   : "Changing a Transaction";
        return kind + " in Batch (" + std::to_string(GLB.BATCHID) + ") " + GLB.Description.str();
    }

    // ---- opening ----

    void openLine() {
        Window& w = window();
        EntryValues& values = entryValues();
        // With GENERIC set, a line is made a G/L account line and the type field is left as the
        // window was built; otherwise the type and its prompt are brought into view.
        if (GENERIC.load()) GLTB.DETAILTYPE = "G/L Account";
        else
            for (const char* equate : {"?GLTB:DETAILTYPE:Prompt", "?GLTB:DETAILTYPE"}) w[equate].unhide();
        // Cleared first, because the shared value may still hold the serial number of the line
        // edited before.
        values.SerialNumber = "";
        if (detailTypeOf(GLTB) == DetailType::Inventory && GLTB.SerialID > 0)
            if (auto serial =
                    readRecord<INSERIALRecord>("KEYSERIALID", [](INSERIALRecord& s) { s.SerialID = GLTB.SerialID; }))
                values.SerialNumber = serial->SerialNumber.str();
        showLayout();
        describeAll();
        if (journal()) {
            if (isReceiptsJournal(GLTB)) w["?GLTB:CodeTypeGroup"].skip();
            // The append number serves one line. It is cleared as soon as it is taken, so the line
            // after that goes back to NextLineNumber.
            if (Request == InsertRecord && values.AppendLineNumber > 0) {
                GLTB.LINENO = static_cast<long long>(values.AppendLineNumber);
                values.AppendLineNumber = 0;
            }
            offerFinish();
            const bool credit = kindOf<DebitCredit>(GLTB.CREDITDEBIT.str()) == DebitCredit::Credit;
            // The record has one amount and a side, the window two amounts. A stored credit of
            // 75.00 shows as debit 0 and credit 75.00; a new line starts with both at zero.
            v_.debit = Request == InsertRecord || credit ? Decimal() : GLTB.AMOUNT.value();
            v_.credit = Request == InsertRecord || !credit ? Decimal() : GLTB.AMOUNT.value();
            enableAmounts();
        } else if (Request == InsertRecord) {
            takeVendorsAccount();
        }
        // takeVendorsAccount may already have chosen the description as the first field, and that
        // choice is kept.
        if (!FirstField) FirstField = w.id(firstFieldOfLayout());
        Reset();
    }

    void offerFinish() {
        // The difference is debits less credits, so its sign names the side that is missing:
        // -120.50 offers "Finish with Debit of 120.50". The button is left as it was built when
        // the entry balances or the line is not new.
        const Decimal difference = entryValues().DebitCreditDifference.value();
        Control& finishButton = window()["?FINISH"];
        if (Request != InsertRecord || difference.isZero()) return;
        const std::string amount = clip(leftJustify(formatPicture(difference.abs(), "@n15.2")));
        finishButton.setText((difference.isNegative() ? "Finish with Debit of " : "Finish with Credit of ") + amount);
        // From 100,000,000 on the caption is longer, so the button is given another left edge and
        // a set width; its top and height stay.
        if (difference.abs() >= Decimal(100000000)) {
            Rect at = finishButton.at();
            finishButton.moveTo({288, at.y, 141, at.h});
        }
        finishButton.unhide();
    }

    // An instant check to a vendor starts its distribution on the vendor's default account.
    void takeVendorsAccount() {
        // Without a vendor, its record or a default account, the line keeps its blank account and
        // the form starts on the usual field. With one, the account is filled in, so the focus can
        // start on the description.
        if (GLTG.VendorID == 0) return;
        auto vendor = readRecord<APVENDORRecord>("KEYVENDORID", [](APVENDORRecord& v) { v.VENDORID = GLTG.VendorID; });
        if (!vendor || vendor->DefaultAccount.empty()) return;
        GLTB.AccountNumber = vendor->DefaultAccount.str();
        describeAccount();
        FirstField = window().id("?GLTB:Description");
    }

    const char* firstFieldOfLayout() const {
        // Must name a control that showLayout shows for the type, since the form opens on it and
        // detailTypeChosen moves the focus to it.
        switch (detailTypeOf(GLTB)) {
            case DetailType::Job: return "?GLTB:JobID";
            case DetailType::Equipment: return "?GLTB:EquipmentID";
            case DetailType::Inventory: return "?GLTB:ItemID";
            case DetailType::GLAccount: break;
        }
        return "?GLTB:AccountNumber";
    }

    // ---- layout by detail type ----

    void showGroup(const auto& equates, bool shown) {
        for (const char* equate : equates) window()[equate].hide(!shown);
    }

    void showLayout() {
        // Each group is either shown or hidden on every call, so the result does not depend on
        // which type was shown before.
        const DetailType type = detailTypeOf(GLTB);
        showGroup(kJobGroup, type == DetailType::Job);
        showGroup(kEquipmentGroup, type == DetailType::Equipment);
        showGroup(kInventoryGroup, type == DetailType::Inventory);
        showGroup(kQuantity, type != DetailType::GLAccount);
    }

    // The type changed on the form: what belongs to the other types is cleared.
    void clearForType(DetailType type) {
        // The subsidiary fields go with the job here; SaveRecord builds them again from what the
        // line holds when it is written.
        auto clearJob = [] {
            GLTB.SubsidiaryID = "N";
            GLTB.SUBSIDIARYCODE = "";
            GLTB.JobID = "";
            GLTB.CodeTypeGroup = "";
            GLTB.CostCode = "";
            GLTB.CostType = "";
            GLTB.CostGroup = "";
        };
        auto clearInventory = [] {
            GLTB.ItemID = "";
            GLTB.LOCATIONID = "";
            GLTB.BinID = "";
            GLTB.SerialID = 0;
        };
        auto clearEquipment = [] {
            GLTB.EquipmentID = "";
            GLTB.CostCategory = "";
        };
        switch (type) {
            case DetailType::GLAccount:
                clearJob();
                clearEquipment();
                clearInventory();
                // The quantity is hidden for this type, so a value left over from another type
                // would be stored without the user seeing it. The other types show the field and
                // keep the value.
                GLTB.SUBSIDIARYQUANTITY = 0;
                GLTB.SUBSIDIARYUNIT = "";
                v_.distribution1 = v_.distribution2 = v_.distribution3 = "";
                break;
            case DetailType::Job:
                clearEquipment();
                clearInventory();
                v_.distribution3 = "";
                break;
            case DetailType::Equipment:
                clearJob();
                clearInventory();
                v_.distribution3 = "";
                break;
            case DetailType::Inventory:
                clearJob();
                clearEquipment();
                break;
        }
    }

    int detailTypeChosen() {
        // With AcceptAll set the type is being accepted along with the other fields, not chosen by
        // the user, so nothing is cleared and the focus does not move.
        if (AcceptAll) return Level::GoOn;
        const DetailType type = detailTypeOf(GLTB);
        clearForType(type);
        showLayout();
        describeAll();
        Reset();
        return select(firstFieldOfLayout());
    }

    // ---- descriptions of the line's job, equipment, item and account ----

    void describeAll() {
        // Job, equipment and item all write distribution1; if a line holds more than one, the
        // later call wins. The account is described even when it is blank, which empties its
        // description.
        if (!GLTB.JobID.empty()) describeJob();
        if (!GLTB.CodeTypeGroup.empty()) describeCostCode();
        if (!GLTB.EquipmentID.empty()) describeEquipment();
        if (!GLTB.CostCategory.empty() && detailTypeOf(GLTB) == DetailType::Equipment) describeCategory();
        if (!GLTB.ItemID.empty()) describeItem();
        if (!GLTB.LOCATIONID.empty()) describeLocation();
        if (!GLTB.BinID.empty()) describeArea();
        describeAccount();
    }

    std::optional<JCHEADERRecord> readJob() {
        return readRecord<JCHEADERRecord>("KEYJOBID", [](JCHEADERRecord& j) { j.JobID = GLTB.JobID; });
    }
    std::optional<JCCOSTRecord> readCostCode() {
        return readRecord<JCCOSTRecord>("KEYJOBCODETYPE", [](JCCOSTRecord& c) {
            c.JobID = GLTB.JobID;
            c.CodeTypeGroup = GLTB.CodeTypeGroup;
        });
    }
    std::optional<EQHEADERRecord> readEquipment() {
        return readRecord<EQHEADERRecord>("KEYEQUIPMENTID",
                                          [](EQHEADERRecord& e) { e.EQUIPMENTID = GLTB.EquipmentID; });
    }
    std::optional<INMASTERRecord> readItem() {
        return readRecord<INMASTERRecord>("KEYITEMID", [](INMASTERRecord& i) { i.ItemID = GLTB.ItemID; });
    }

    void describeJob() {
        if (auto job = readJob()) v_.distribution1 = job->JobName.str();
    }
    void describeCostCode() {
        // The income code has a fixed text and needs no cost record. For other codes this also
        // copies the record's unit into the line, so it does more than fill the screen.
        if (isJobIncomeCode(GLTB.CodeTypeGroup.str())) {
            v_.distribution2 = "Job Income";
        } else if (auto cost = readCostCode()) {
            v_.distribution2 = cost->Description.str();
            GLTB.SUBSIDIARYUNIT = cost->Unit.str();
        }
    }
    void describeEquipment() {
        if (auto equipment = readEquipment()) v_.distribution1 = equipment->DESCRIPTION.str();
    }
    void describeCategory() {
        // The two income categories have fixed texts. For others the description comes from the
        // category's code record, and if that is not found the earlier text stays.
        if (sameText(GLTB.CostCategory.str(), ".I")) v_.distribution2 = "Internal Income";
        else if (sameText(GLTB.CostCategory.str(), ".R")) v_.distribution2 = "Rental Income";
        else if (auto code = readRecord<EQCODERecord>("KEYCATEGORYID",
                                                      [](EQCODERecord& c) { c.CategoryID = GLTB.CostCategory; }))
            v_.distribution2 = code->Description.str();
    }
    void describeItem() {
        auto item = readItem();
        if (!item) return;
        Window& w = window();
        v_.distribution1 = item->Description.str();
        GLTB.SUBSIDIARYUNIT = item->Unit.str();
        const bool serialized = item->Serialized == 1;
        // A serialized item stands for a single piece: its serial number is asked for, and the
        // quantity is set to 1 and locked. For other items the quantity is opened again and a
        // serial number left from an earlier item is dropped, so the choice of item also changes
        // the line.
        w["?SERIALNUMBER:Prompt"].hide(!serialized);
        w["?SERIALNUMBER"].hide(!serialized);
        w["?GLTB:SUBSIDIARYQUANTITY"].disable(serialized);
        w["?GLTB:SUBSIDIARYQUANTITY:Prompt"].disable(serialized);
        if (serialized) GLTB.SUBSIDIARYQUANTITY = 1;
        else entryValues().SerialNumber = "";
    }
    void describeLocation() {
        if (auto l = readRecord<INLOCRecord>("KEYLOCATIONID", [](INLOCRecord& r) { r.LocationID = GLTB.LOCATIONID; }))
            v_.distribution2 = l->Description.str();
    }
    void describeArea() {
        if (GLTB.BinID.empty()) return;
        if (auto a = readRecord<INBINRecord>("KEYBINID", [](INBINRecord& r) { r.BinID = GLTB.BinID; }))
            v_.distribution3 = a->Description.str();
    }

    // The account's description; a new amount of 0 takes the account's normal side.
    void describeAccount() {
        auto account =
            readRecord<GLMASTERRecord>("KEYACCOUNT", [](GLMASTERRecord& m) { m.AccountNumber = GLTB.AccountNumber; });
        // Kept for descriptionAccepted, which decides by it where the focus goes next.
        checkingAccount_ = account && account->CheckingAccount != 0;
        if (!account) {
            v_.accountDescription = "";
            // The check form tells the user why a typed account could not be read; the journal
            // form just shows an empty description.
            if (!journal() && !GLTB.AccountNumber.empty()) message(lastFileError().text);
            return;
        }
        v_.accountDescription = account->Description.str();
        // The account's side is a proposal: it is taken in the journal form once the line is open,
        // and an amount already entered keeps the side it has.
        if (journal() && !opening_ && GLTB.AMOUNT.value().isZero() && !account->DebitCredit.empty())
            GLTB.CREDITDEBIT = account->DebitCredit.str();
    }

    // ---- lookups ----

    const char* lookupFieldOf(int button) const {
        static const std::pair<const char*, const char*> kFields[] = {{"?LookupEquipment", "?GLTB:EquipmentID"},
                                                                      {"?LookupJob", "?GLTB:JobID"},
                                                                      {"?LookupCategory", "?GLTB:CostCategory"},
                                                                      {"?LookupCostCode", "?GLTB:CodeTypeGroup"},
                                                                      {"?LookupItem", "?GLTB:ItemID"},
                                                                      {"?LookupLocation", "?GLTB:LocationID"},
                                                                      {"?LookupArea", "?GLTB:BinID"},
                                                                      {"?LookupAccount", "?GLTB:AccountNumber"}};
        // Gives the field a lookup button belongs to, or null for a control that is not a lookup
        // button, which TakeAccepted then leaves to the base form.
        for (auto [b, field] : kFields)
            if (window().find(b) && button == window().id(b)) return field;
        return nullptr;
    }

    // A lookup button: the list opens on the field's key; a chosen row is taken and the field is
    // then handled as if it had been accepted.
    int lookupButton(const char* field) {
        // What was typed is copied to the record first, so the list can open on it.
        Update();
        const int control = window().id(field);
        bool chosen = false;
        if (control == window().id("?GLTB:EquipmentID")) chosen = pickEquipment();
        else if (control == window().id("?GLTB:JobID")) chosen = pickJob();
        else if (control == window().id("?GLTB:CostCategory")) chosen = pickCategory();
        else if (control == window().id("?GLTB:CodeTypeGroup")) chosen = pickCostCode();
        else if (control == window().id("?GLTB:ItemID")) chosen = pickItem();
        else if (control == window().id("?GLTB:LocationID")) chosen = pickLocation();
        else if (control == window().id("?GLTB:BinID")) chosen = pickArea();
        else if (control == window().id("?GLTB:AccountNumber")) chosen = pickAccount();
        Reset();
        if (!chosen) return select(field);
        // Sending the field's own accepted event runs the same rule as typing the key, so a chosen
        // row gets the same checks, description and account. Without a choice the focus simply
        // returns to the field.
        window().post(Ev::Accepted, control);
        return Level::DealtWith;
    }

    bool pickEquipment() {
        // The pick methods share one pattern: the list's file record takes the line's key so the
        // list opens there, and it holds the chosen row's key afterwards. When nothing is picked,
        // GLTB is left alone.
        EQH.EQUIPMENTID = GLTB.EquipmentID;
        if (!pickFrom("BROWSEEQHEADER")) return false;
        GLTB.EquipmentID = EQH.EQUIPMENTID;
        return true;
    }
    bool pickJob() {
        JCH.JobID = GLTB.JobID;
        if (!pickFrom("BROWSEJCHEADER")) return false;
        GLTB.JobID = JCH.JobID;
        return true;
    }
    bool pickCategory() {
        // The shared field and both parts of the key are set, because the list covers the
        // categories of one piece of equipment.
        EQUIPFIELD.set(Str<10>(GLTB.EquipmentID.str()));
        EQC.EquipmentID = GLTB.EquipmentID;
        EQC.CostCategory = GLTB.CostCategory;
        if (!pickFrom("BROWSEEQCOST")) return false;
        GLTB.CostCategory = EQC.CostCategory;
        return true;
    }
    bool pickCostCode() {
        JOBFIELD.set(Str<10>(GLTB.JobID.str()));
        JCC.JobID = GLTB.JobID;
        JCC.CodeTypeGroup = GLTB.CodeTypeGroup;
        if (!pickFrom("BROWSEJCCOST")) return false;
        GLTB.CodeTypeGroup = JCC.CodeTypeGroup;
        return true;
    }
    bool pickItem() {
        INM.ItemID = GLTB.ItemID;
        if (!pickFrom("BROWSEINMASTER")) return false;
        GLTB.ItemID = INM.ItemID;
        return true;
    }
    bool pickLocation() {
        INL.LocationID = GLTB.LOCATIONID;
        if (!pickFrom("BROWSEINLOC")) return false;
        GLTB.LOCATIONID = INL.LocationID;
        return true;
    }
    bool pickArea() {
        // JOBFIELD carries the location for the area list here, not a job.
        JOBFIELD.set(Str<10>(GLTB.LOCATIONID.str()));
        INBN.LocationID = GLTB.LOCATIONID;
        INBN.BinID = GLTB.BinID;
        if (!pickFrom("BROWSEINBIN")) return false;
        GLTB.BinID = INBN.BinID;
        return true;
    }
    bool pickAccount() {
        GLM.AccountNumber = GLTB.AccountNumber;
        if (!pickFrom(BrowseGLMaster)) return false;
        GLTB.AccountNumber = GLM.AccountNumber;
        return true;
    }

    // Looks a typed key up: true when it is on file, or a row was chosen from the list instead.
    bool onFileOrPicked(bool onFile, bool (LineForm::*pick)(), const char* field) {
        // Decides in this order: a key on file passes, a blank the type does not require passes,
        // and otherwise the list opens. A choice there passes as well; without one the focus
        // returns to the field and the caller must stop. The choice changes GLTB, so a record the
        // caller read before this call may be out of date.
        if (onFile) return true;
        Control& c = window()[field];
        if (clip(c.text()).empty() && !requiredForType(field)) return true;  // a blank the line does without
        if ((this->*pick)()) {
            window()[field].display();
            return true;
        }
        select(field);
        return false;
    }

    // ---- field rules ----

    int equipmentAccepted() {
        EQUIPFIELD.set(Str<10>(GLTB.EquipmentID.str()));
        auto equipment = readEquipment();
        if (!onFileOrPicked(equipment.has_value(), &LineForm::pickEquipment, "?GLTB:EquipmentID"))
            return Level::DealtWith;
        if (AcceptAll) return Level::GoOn;
        // Read again, because the id may have just been picked from the list and the first read
        // was for the typed one.
        equipment = readEquipment();
        // The first button is Yes. Another answer takes the id off the line and keeps the focus on
        // the field.
        if (equipment && equipment->Active == 0 &&
            message("Equipment " + clip(GLTB.EquipmentID.str()) + inactiveEquipmentText(),
                    "Assign to Inactive Equipment?", Icon::None, "&Yes|&No") != 1) {
            GLTB.EquipmentID = "";
            v_.distribution1 = "";
            Reset();
            return select("?GLTB:EquipmentID");
        }
        describeEquipment();
        Reset();
        return select("?GLTB:CostCategory");
    }

    std::string inactiveEquipmentText() const {
        return journal()
                   ? " has been marked|'Inactive', are you sure you want to|assign this log entry to this piece of "
                     "equipment"
                   : " has been marked 'Inactive', are you sure you want to assign this log entry to this piece of "
                     "equipment";
    }

    int jobAccepted() {
        Window& w = window();
        // A text that is no job id is tried as a job name in the journal form, with the search
        // opening near the field. If the search did not run, the typed text goes on to the
        // ordinary test, which opens the job list.
        if (journal() && !AcceptAll && !GLTB.JobID.empty() && !readJob()) {
            const Rect at = w.at(), field = w["?GLTB:JobID"].at();
            JobSearch found = searchJobByName(GLTB.JobID.str(), at.x + field.x + 5, at.y + field.y + 30);
            if (found.searched) {
                GLTB.JobID = found.jobId;
                w["?GLTB:JobID"].display();
                if (GLTB.JobID.empty()) return select("?GLTB:JobID");
            }
        }
        JOBFIELD.set(Str<10>(GLTB.JobID.str()));
        if (!onFileOrPicked(readJob().has_value(), &LineForm::pickJob, "?GLTB:JobID")) return Level::DealtWith;
        if (!AcceptAll) {
            auto job = readJob();
            const std::string id = clip(GLTB.JobID.str());
            // A closed job is refused outright, whereas an inactive one may be used if the user
            // says so.
            if (job && job->Closed == 1) {
                message(journal() ? "Job " + id + " is closed to new transactions, |please select a different Job ID."
                                  : "Job " + id + " is closed to new transactions, please select a different Job ID.",
                        "Job is Closed");
                return clearJob();
            }
            if (job && job->Active == 0 &&
                message(journal() ? "Job " + id +
                                        " has been marked 'Inactive', |are you sure you want to assign this line "
                                        "|item to this job"
                                  : "Job " + id +
                                        " has been marked 'Inactive', are you sure you want to assign this "
                                        "line item to this job",
                        "Assign to Inactive Job?", Icon::None, "&Yes|&No") != 1)
                return clearJob();
            describeJob();
        }
        // In the two receipts journals the cost code field is skipped, so a blank code becomes the
        // job income code here. Its rule is then called directly, which also fetches the job's
        // income account.
        if (journal() && isReceiptsJournal(GLTB) && GLTB.CodeTypeGroup.empty()) {
            GLTB.CodeTypeGroup = kJobIncomeCode;
            rebuildSubsidiaryFields(GLTB);
            Reset();
            return costCodeAccepted();
        }
        Reset();
        return AcceptAll ? Level::GoOn : select("?GLTB:CodeTypeGroup");
    }

    int clearJob() {
        // Takes the job and its description off the line and keeps the focus there. Unlike the
        // local helper of the same name in clearForType, it leaves the cost code and subsidiary
        // fields alone.
        GLTB.JobID = "";
        v_.distribution1 = "";
        Reset();
        return select("?GLTB:JobID");
    }

    int categoryAccepted() {
        JOBFIELD.set(Str<10>(GLTB.EquipmentID.str()));
        // Categories starting with a point, such as ".I" and ".R", are not looked up among the
        // equipment's cost categories. Others must be on file for this piece of equipment or be
        // picked from its list.
        if (!GLTB.CostCategory.str().starts_with(".")) {
            auto category = readRecord<EQCOSTRecord>("KEYRECORDID", [](EQCOSTRecord& c) {
                c.EquipmentID = GLTB.EquipmentID;
                c.CostCategory = GLTB.CostCategory;
            });
            if (!onFileOrPicked(category.has_value(), &LineForm::pickCategory, "?GLTB:CostCategory"))
                return Level::DealtWith;
        }
        if (AcceptAll) return Level::GoOn;
        describeCategory();
        if (detailTypeOf(GLTB) == DetailType::Equipment) takeCategoryAccount();
        describeAccount();
        Reset();
        return select("?GLTB:Description");
    }

    void takeCategoryAccount() {
        // The two income categories take their account from the equipment record itself, and other
        // categories from the equipment's cost record, which also gives the unit. If the record is
        // not found, the line keeps the account it had.
        auto equipment = readEquipment();
        if (sameText(GLTB.CostCategory.str(), ".I")) {
            if (equipment) GLTB.AccountNumber = equipment->InternalIncomeAccount.str();
            return;
        }
        if (sameText(GLTB.CostCategory.str(), ".R")) {
            if (equipment) GLTB.AccountNumber = equipment->RentalIncomeAccount.str();
            return;
        }
        auto category = readRecord<EQCOSTRecord>("KEYRECORDID", [](EQCOSTRecord& c) {
            c.EquipmentID = GLTB.EquipmentID;
            c.CostCategory = GLTB.CostCategory;
        });
        if (!category) {
            message(lastFileError().text + " Reading EQCost");
            return;
        }
        GLTB.AccountNumber = category->AccountNumber.str();
        GLTB.SUBSIDIARYUNIT = category->Unit.str();
    }

    int costCodeAccepted() {
        // The shorthand is expanded before anything else, because the key and the lookups below
        // need the full code.
        GLTB.CodeTypeGroup = expandCostCodeShorthand(GLTB.CodeTypeGroup.str());
        window()["?GLTB:CodeTypeGroup"].display();
        const bool income = isJobIncomeCode(GLTB.CodeTypeGroup.str());
        // The income code is not looked up here, as it stands for the job's income and not for one
        // of its costs.
        if (!income) {
            const std::string key = costCodeKey(GLTB);
            auto cost = readRecord<JCCOSTRecord>("KEYRECORDID", [&](JCCOSTRecord& c) { c.JobCostCode = key; });
            if (!onFileOrPicked(cost.has_value(), &LineForm::pickCostCode, "?GLTB:CodeTypeGroup"))
                return Level::DealtWith;
        }
        // This test stands before the AcceptAll return, so an inactive cost code is also turned
        // away when all the fields are accepted together.
        if (journal())
            if (auto cost = readCostCode(); cost && cost->Inactive) {
                message("Cost Code " + clip(GLTB.CodeTypeGroup.str()) + " - " + clip(cost->Description.str()) + "|" +
                            "has been marked inactive.",
                        "Cannot Select Inactive Cost Code");
                GLTB.CodeTypeGroup = "";
                Reset();
                return select("?GLTB:CodeTypeGroup");
            }
        if (AcceptAll) return Level::GoOn;
        // The account is replaced on job lines; on a line of another type the code changes the
        // descriptions but not the account.
        const bool jobLine = detailTypeOf(GLTB) == DetailType::Job;
        if (income) {
            v_.distribution2 = "Job Income";
            if (jobLine)
                if (auto job = readJob()) GLTB.AccountNumber = job->IncomeAccount.str();
        } else {
            describeCostCode();
            if (jobLine) takeCostCodeAccount();
        }
        describeAccount();
        Reset();
        return select("?GLTB:Description");
    }

    void takeCostCodeAccount() {
        // Depends on costCodeAccepted having found or picked the code first: the row read here is
        // not compared with the key. If nothing can be read, the user is told and the account
        // stays.
        LocalRecord<JCCOSTRecord> cost;
        cost.rec.JobCostCode = costCodeKey(GLTB);
        cost.file().setAt("KEYRECORDID");
        if (cost.file().tryNext() != 0) {
            message(lastFileError().text + " Reading JCCost");
            return;
        }
        GLTB.AccountNumber = cost.rec.AccountNumber.str();
    }

    int itemAccepted() {
        if (!AcceptAll) {
            describeItem();
            // The item proposes its own account and unit. This is skipped under AcceptAll, so an
            // account the user typed over afterwards is not replaced when the fields are accepted
            // together.
            if (auto item = readItem()) {
                GLTB.AccountNumber = item->AccountNumber.str();
                GLTB.SUBSIDIARYUNIT = item->Unit.str();
                describeAccount();
            }
        }
        if (!onFileOrPicked(readItem().has_value(), &LineForm::pickItem, "?GLTB:ItemID")) return Level::DealtWith;
        Reset();
        return AcceptAll ? Level::GoOn : select("?GLTB:LocationID");
    }

    int locationAccepted() {
        if (!AcceptAll) describeLocation();
        auto location =
            readRecord<INLOCRecord>("KEYLOCATIONID", [](INLOCRecord& r) { r.LocationID = GLTB.LOCATIONID; });
        // A blank location passes, since requiredForType asks for nothing on an inventory line; a
        // typed one must be on file or be picked.
        if (!onFileOrPicked(location.has_value(), &LineForm::pickLocation, "?GLTB:LocationID")) return Level::DealtWith;
        Reset();
        return AcceptAll ? Level::GoOn : select("?GLTB:BinID");
    }

    int areaAccepted() {
        JOBFIELD.set(Str<10>(GLTB.LOCATIONID.str()));
        // Looked up by location and area together, so an area that exists at another location only
        // does not pass.
        auto area = readRecord<INBINRecord>("KEYLOCBIN", [](INBINRecord& r) {
            r.LocationID = GLTB.LOCATIONID;
            r.BinID = GLTB.BinID;
        });
        if (!onFileOrPicked(area.has_value(), &LineForm::pickArea, "?GLTB:BinID")) return Level::DealtWith;
        if (AcceptAll) return Level::GoOn;
        describeArea();
        Reset();
        return select("?GLTB:Description");
    }

    int accountAccepted() {
        // Put into the account number's edited form before the lookup, so the key is searched as
        // it is then kept on the line.
        GLTB.AccountNumber = editAccountNumber(GLTB.AccountNumber.str());
        auto account =
            readRecord<GLMASTERRecord>("KEYACCOUNT", [](GLMASTERRecord& m) { m.AccountNumber = GLTB.AccountNumber; });
        if (!onFileOrPicked(account.has_value(), &LineForm::pickAccount, "?GLTB:AccountNumber"))
            return Level::DealtWith;
        if (AcceptAll) return Level::GoOn;
        describeAccount();
        Reset();
        // A warning leaves the account as typed and the focus on it.
        const bool warned = warnAboutAccount(GLTB, setup_, kind_);
        if (!journal()) return warned ? select("?GLTB:AccountNumber") : Level::GoOn;
        // Read again because the number may have been picked from the list after the first read.
        account =
            readRecord<GLMASTERRecord>("KEYACCOUNT", [](GLMASTERRecord& m) { m.AccountNumber = GLTB.AccountNumber; });
        if (account && account->Active == 0 &&
            message("This account has been marked INACTIVE. Are you sure |you want to select this account?",
                    "Inactive Account Selected", Icon::None, "&Yes|&No") != 1) {
            GLTB.AccountNumber = "";
            v_.accountDescription = "";
            Reset();
            return select("?GLTB:AccountNumber");
        }
        // A checking account proposes its next check number. It is written over the number on the
        // line each time the account is accepted by itself, and nothing changes when there is no
        // proposal.
        if (account && account->CheckingAccount == 1)
            if (auto next = proposedCheckNumber(GLTB.AccountNumber.str())) {
                GLTB.CheckNo = std::to_string(*next);
                Reset();
            }
        return warned ? select("?GLTB:AccountNumber") : Level::GoOn;
    }

    int descriptionAccepted() {
        // Kept for the next new line, which starts with this description. Changing a stored line
        // does not alter the proposal.
        if (Request == InsertRecord) entryValues().LastLineDescription = GLTB.Description.str();
        // For a checking account the focus follows the form's usual order; for others it goes
        // straight to the date.
        if (AcceptAll || !journal() || checkingAccount_) return Level::GoOn;
        return select("?GLTB:TRANSDATE");
    }

    void dateAccepted() {
        // The date of one new line becomes the date proposed for the next, which PrimeFields
        // reads.
        if (journal() && Request == InsertRecord) entryValues().DefaultLineDate = GLTB.TRANSDATE;
    }

    void pickDate() {
        // The other fields are copied to the record first, or the Reset below would show their
        // older values again. Closing the calendar without a choice keeps the date.
        Update();
        if (auto chosen = askDate("Select a Date", GLTB.TRANSDATE)) GLTB.TRANSDATE = *chosen;
        dateAccepted();
        Reset();
    }

    int quantityAccepted() {
        if (AcceptAll || detailTypeOf(GLTB) != DetailType::Inventory) return Level::GoOn;
        if (GLTB.SUBSIDIARYQUANTITY.value().isZero()) {
            message("You must supply a quantity for Inventory transactions.", "No Quantity Entered");
            return select("?GLTB:SUBSIDIARYQUANTITY");
        }
        if (sameText(GLTB.CostCategory.str(), "Serialized") && GLTB.SUBSIDIARYQUANTITY.value() > Decimal(1)) {
            GLTB.SUBSIDIARYQUANTITY = 1;
            Reset();
        }
        return Level::GoOn;
    }

    // ---- amounts ----

    void enableAmounts() {
        Window& w = window();
        // One side is open at a time: a credit closes the debit field and a debit closes the
        // credit field. If both hold an amount, the credit stays open, so the user can still clear
        // it.
        const bool credit = !v_.credit.value().isZero(), debit = !v_.debit.value().isZero();
        w["?DEBITAMOUNT"].disable(credit);
        w["?CREDITAMOUNT"].disable(!credit && debit);
    }

    int amountAccepted(int field) {
        enableAmounts();
        const Decimal typed = field == window().id("?DEBITAMOUNT") ? v_.debit.value() : v_.credit.value();
        // An amount completes the line, so the focus jumps to OK. Zero leaves the usual order, so
        // the user can go on to the other side.
        if (AcceptAll || typed.isZero()) return Level::GoOn;
        return select("?OK");
    }

    void reverseSign() {
        Update();
        // Moves the amount across: a credit of 40.00 becomes a debit of 40.00. If both sides are
        // filled, the credit replaces the debit; if both are zero, nothing changes.
        if (!v_.credit.value().isZero()) {
            v_.debit = v_.credit.value();
            v_.credit = 0;
        } else if (!v_.debit.value().isZero()) {
            v_.credit = v_.debit.value();
            v_.debit = 0;
        }
        enableAmounts();
        Reset();
    }

    void finish() {
        const Decimal difference = entryValues().DebitCreditDifference.value();
        // Fills in the amount that balances the entry: with debits 120.50 above the credits, the
        // credit becomes 120.50. The line is not saved yet; the focus goes to OK and the user
        // still confirms it.
        if (difference > Decimal(0)) {
            v_.credit = difference;
            v_.debit = 0;
        } else if (difference < Decimal(0)) {
            v_.debit = -difference;
            v_.credit = 0;
        }
        enableAmounts();
        Reset();
        select("?OK");
    }

    // ---- OK ----

    bool passesOkTests() {
        // Must come first in the journal form: the typed debit or credit reaches GLTB here, and
        // the test for too large totals further down works on GLTB. Each test that fails stops the
        // rest.
        if (journal() && !takeAmountAndSide()) return false;
        if (!requiredFieldsFilled()) return false;
        if (const std::optional<std::string> tooLarge = totalsTooLargeWith(GLTG.GROUPID, GLTB)) {
            message(*tooLarge, kAmountTooLargeTitle, Icon::Exclamation);
            select(!journal() ? "?GLTB:AMOUNT" : GLTB.CREDITDEBIT == "C" ? "?CREDITAMOUNT" : "?DEBITAMOUNT");
            return false;
        }
        if (isCurrentEarningsAccount(GLTB, setup_)) {
            showCurrentEarningsMessage(kind_);
            select("?GLTB:AccountNumber");
            return false;
        }
        // An inventory line names no required fields in requiredFieldsFilled, so a missing serial
        // number is caught here.
        if (detailTypeOf(GLTB) == DetailType::Inventory) {
            auto item = readItem();
            if (item && item->Serialized == 1 && entryValues().SerialNumber.empty()) {
                message("You must supply a serial number for serialized inventory", "No Serial Number");
                select("?SERIALNUMBER");
                return false;
            }
        }
        return true;
    }

    bool takeAmountAndSide() {
        const Decimal debit = v_.debit.value(), credit = v_.credit.value();
        if (!debit.isZero() && !credit.isZero()) {
            message("You cannot enter both a credit and a debit amount in the same transaction.", "Incorrect Entry",
                    Icon::Information);
            select("?DEBITAMOUNT");
            return false;
        }
        if (!debit.isZero() || !credit.isZero()) {
            // One side is known to be zero at this point, so the other gives both amount and
            // letter: debit 0 and credit 60.00 become 60.00 with "C".
            GLTB.AMOUNT = debit.isZero() ? credit : debit;
            GLTB.CREDITDEBIT = debit.isZero() ? "C" : "D";
            return true;
        }
        // A line may carry a quantity without an amount. Its side cannot be read from the amounts
        // then, so the user is asked, and Cancel goes back to the form without saving.
        if (!GLTB.SUBSIDIARYQUANTITY.value().isZero()) {
            const int side = message(
                "You have entered a quantity with no debit or credit|amount. Would you like your "
                "quantity to be considered|a debit or a credit?",
                "Specify Quantity Debit or Credit", Icon::None, "&Debit|&Credit|Cancel");
            if (side != 1 && side != 2) return false;
            GLTB.CREDITDEBIT = side == 1 ? "D" : "C";
            GLTB.AMOUNT = 0;
            return true;
        }
        // Yes is the second button here, so an answer other than 2 returns to the form.
        if (message("Are you sure you want to enter a transaction with no Debit or Credit amount?.",
                    "Confirm Zero Transaction", Icon::None, "&No|&Yes") != 2) {
            select("?DEBITAMOUNT");
            return false;
        }
        // The side is not set here: the line keeps the one it has, which describeAccount may have
        // taken from the account.
        GLTB.AMOUNT = 0;
        return true;
    }

    bool requiredForType(std::string_view field) const {
        // Tells onFileOrPicked which fields may not be left blank while the user moves through the
        // form. requiredFieldsFilled applies the same rules at OK, so a change in one belongs in
        // the other.
        switch (detailTypeOf(GLTB)) {
            case DetailType::Job: return field == "?GLTB:JobID" || field == "?GLTB:CodeTypeGroup";
            case DetailType::Equipment: return field == "?GLTB:EquipmentID" || field == "?GLTB:CostCategory";
            case DetailType::GLAccount: return field == "?GLTB:AccountNumber";
            case DetailType::Inventory: break;
        }
        return false;
    }

    // A job line needs its job and cost code, an equipment line its equipment and category, a G/L
    // line its account; the account of the others comes from their records (a line on no account
    // posts to the suspense account). An inventory line needs nothing here.
    bool requiredFieldsFilled() {
        switch (detailTypeOf(GLTB)) {
            case DetailType::Job:
                // select moves the focus and returns Level::DealtWith, which the `!` turns into
                // false; this depends on that level being nonzero.
                if (GLTB.JobID.empty()) return !select("?GLTB:JobID");
                if (GLTB.CodeTypeGroup.empty()) return !select("?GLTB:CodeTypeGroup");
                break;
            case DetailType::Equipment:
                if (GLTB.EquipmentID.empty()) return !select("?GLTB:EquipmentID");
                if (GLTB.CostCategory.empty()) return !select("?GLTB:CostCategory");
                break;
            case DetailType::GLAccount:
                if (GLTB.AccountNumber.empty()) return !select("?GLTB:AccountNumber");
                break;
            case DetailType::Inventory: break;
        }
        return true;
    }

    // The serial number of a serialized item: its row rewritten when the number changed, or a new
    // row, which the line then names.
    Result keepSerialNumber() {
        auto item = readItem();
        // Items that are not serialized have no serial row, and the save goes on without one.
        if (!item || item->Serialized != 1) return {};
        const std::string number = entryValues().SerialNumber.str();
        LocalRecord<INSERIALRecord> serial;
        serial.rec.SerialID = GLTB.SerialID;
        // The row is rewritten if the line names one that is still on file. A number that has not
        // changed is not written again.
        if (GLTB.SerialID > 0 && serial.file().tryFetch("KEYSERIALID") == 0) {
            if (sameText(serial.rec.SerialNumber.str(), number)) return {};
            serial.rec.SerialNumber = number;
            return serial.file().updated("Saving INSerial");
        }
        // The id is cleared so that the new row does not go in under the id the line held before;
        // the line then takes the new row's id, which is why this runs before the line is written.
        serial.rec.SerialID = 0;
        serial.rec.SerialNumber = number;
        if (Result added = serial.file().inserted("Inserting INSerial"); added.failed()) return added;
        GLTB.SerialID = serial.rec.SerialID;
        return {};
    }

    // The saved line moves the entry's balance and proposes the account's next check number.
    void afterSave() {
        EntryValues& values = entryValues();
        // Works from GLTB after the save, where the amount is positive and the side final. With a
        // difference of 100.00, a new credit line of 30.00 leaves 70.00, which is what the next
        // line's finish button offers. A side that is neither leaves the difference alone.
        const std::optional<DebitCredit> side = kindOf<DebitCredit>(GLTB.CREDITDEBIT.str());
        if (side == DebitCredit::Credit)
            values.DebitCreditDifference = values.DebitCreditDifference.value() - GLTB.AMOUNT.value();
        if (side == DebitCredit::Debit)
            values.DebitCreditDifference = values.DebitCreditDifference.value() + GLTB.AMOUNT.value();
        auto account =
            readRecord<GLMASTERRecord>("KEYACCOUNT", [](GLMASTERRecord& m) { m.AccountNumber = GLTB.AccountNumber; });
        if (account && account->CheckingAccount && !GLTB.CheckNo.empty())
            rememberCheckNumber(GLTB.AccountNumber.str(), GLTB.CheckNo.str());
    }

    void openNotes() {
        const std::string heading = journal() ? std::string("Notes for Unposted GL Transaction")
                                              : "Notes for Detail of Unposted Instant GL Check to " + GLTG.Payee1.str();
        // Notes belong to the line's record number and can be written before the line is saved;
        // TakeWindowEvent deletes them if a new line is given up.
        showNotes(kLineNotesEntity, notesKey(GLTB.RECORDID), heading);
    }

    int select(const char* equate) {
        // Returns the level along with moving the focus, so a rule can end with `return
        // select(...)` and stop further handling.
        window().select(equate);
        return Level::DealtWith;
    }

    int press(const char* equate) {
        Control& c = window()[equate];
        // A hidden or disabled button is not pressed, so F2 on a field whose button is out of use
        // does nothing. The key still counts as dealt with.
        if (c.visible() && c.enabled()) window().post(Ev::Accepted, c.id());
        return Level::DealtWith;
    }

    // A reference to the values the window was built with; they must outlive the form.
    LineFormValues& v_;
    LineFormKind kind_;
    SYSTEMSRecord setup_;
    // True while Init fills the form; describeAccount then keeps the stored side.
    bool opening_ = false;
    // Holds the outcome of the latest SaveRecord; TakeAccepted and the closing event read it.
    bool saved_ = false;
    bool notesCleared_ = false;
    bool checkingAccount_ = false;
};

void runLineForm(LineFormKind kind) {
    // The values are declared before the window and the form that use them, so they are destroyed
    // last. What Run returns is left in the global response, where the caller finds whether the
    // line was saved or cancelled.
    LineFormValues values;
    Window w("Update the GLTransB File", {0, 0, 360, 180});
    buildLineFormWindow(w, values, kind);
    LineForm form(w, access(GLTB), values, kind);
    globalResponse() = form.Run();
}

}  // namespace

void UpdateGLTransB() { runLineForm(LineFormKind::Journal); }

void UpdateCheckDetail() { runLineForm(LineFormKind::CheckDistribution); }

}  // namespace qrv
