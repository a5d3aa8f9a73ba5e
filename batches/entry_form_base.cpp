/*
 * Takes a journal entry through the life of its form. PrimeUpdate marks the entry open and stores
 * a new one at once with a note that it is unsaved; takeOk tests, saves and logs it; putEntryBack,
 * for the derived form to call, undoes what was written. These steps find their records through
 * the shared GLTG and GLB buffers, so both must stay on the entry and its batch while the form is
 * open. The derived form supplies the tests, the save, the log and the closing step.
 */
#include "batches/entry_form_base.h"

#include "batches/batch_reference.h"
#include "batches/entry_period.h"
#include "batches/entry_removal.h"
#include "batches/entry_values.h"
#include "batches/fiscal_period_pick.h"
#include "data/glbatch.h"
#include "data/gltrans.h"
#include "runtime/windows/browse.h"
#include "runtime/values/clock.h"
#include "runtime/windows/display.h"
#include "runtime/windows/message_box.h"
#include "runtime/records/unit_of_work.h"
#include "suite/records/notes.h"
#include "suite/services/session_globals.h"

namespace qrv {

EntryLineList::EntryLineList(WindowManager& m, int control, View& view, std::function<void()> showRow,
                             std::function<void()> loaded)
    : Browse(m, control, view, GLTB), showRow_(std::move(showRow)), loaded_(std::move(loaded)) {}

// The computed columns are filled first, so that they are ready when the base takes the row into
// the list.
void EntryLineList::SetQueueRecord() {
    showRow_();
    Browse::SetQueueRecord();
}

int EntryFormBase::takeOk() {
    if (window().field() != OkControl || Request == ViewRecord) return RecordForm::TakeAccepted();
    // The tests read the record, so what was typed has to reach it first.
    Update();
    if (!passesOkTests()) return Level::DealtWith;
    // Both facts are read before the base handles OK, because the save can alter them and the log
    // needs the state from before it.
    const bool wasChanged = changed();
    const bool adding = Request == InsertRecord;
    // Cleared for this press and set again in SaveRecord, so an OK that ends without a save logs
    // nothing, even when an earlier one did save.
    savedNow_ = false;
    const int level = RecordForm::TakeAccepted();
    if (savedNow_) logSave(adding, wasChanged);
    return level;
}

// A failed saveEntry returns before any flag is set, so the log is skipped and accepted_ keeps its
// value. savedNow_ speaks for one press of OK, while accepted_ stays true once set.
int EntryFormBase::SaveRecord() {
    if (!saveEntry()) return Level::Notify;
    savedNow_ = true;
    accepted_ = true;
    if (Request == InsertRecord) entryValues().GroupAdded = 1;
    return Level::Benign;
}

std::string EntryFormBase::batchCaption() const {
    return std::string(requestCaption()) + " in Batch (" + std::to_string(GLB.BATCHID) + ") " + GLB.Description.str();
}

int EntryFormBase::openEntryForm() {
    if (int level = openForm()) return level;
    setUpFrame();
    return Level::GoOn;
}

// Each form keeps its own copy of the entry it saved last, per thread, between calls.
void EntryFormBase::keepHistory(std::initializer_list<std::pair<const char*, int>> fields) {
    // The history file is handed a record inside this map. A std::map does not move its elements,
    // so the record stays in place when another form adds its own under a different ProcedureName.
    thread_local std::map<std::string, GLTRANSGROUPRecord> lastSaved;
    HistoryKey = Key::CtrlQuote;
    AddHistoryFile(GLTG, lastSaved[ProcedureName]);
    for (auto [equate, field] : fields) AddHistoryField(window().id(equate), field);
}

int EntryFormBase::showEntry() {
    SetAlerts();
    window().setTitle(batchCaption());
    Open();
    return Level::GoOn;
}

void EntryFormBase::listEntryLines(Browse& lines) {
    lines.addSortOrder("KEYGROUPID");
    lines.appendOrder("GLTB:LINENO");
    lines.addRange(GLTG.GROUPID);
}

int EntryFormBase::PrimeUpdate() {
    // A change is marked before the base primes the form. An insert is marked only after the base
    // has primed it, because the mark needs the new entry's GROUPID. Other requests go to the base
    // without a mark.
    if (Request == ChangeRecord && !markOpenInForm()) return Level::DealtWith;
    if (Request != InsertRecord) return Form::PrimeUpdate();
    primeNextInsert(GLTRANSGROUPRecord::descriptor(),
                    {{GLTRANSGROUPRecord::descriptor().fieldIndex("BATCHID"), Value(batchIdText(GLB.BATCHID))}});
    if (const int level = Form::PrimeUpdate(); level != Level::GoOn) return level;
    if (!markOpenInForm()) return Level::DealtWith;
    // The new entry is stored at once: its lines, their notes and a printed check are written while
    // the form is open and belong to it; OK puts the entry in place, Cancel removes it with them. It
    // is noted as unsaved with it, so that a station killed before either leaves nothing postable.
    const Result stored = UnitOfWork({&GLTRANSGROUPRecord::descriptor()}, "Insert").run([&] {
        // Note and entry share one unit of work: if either write fails, neither stays, and the
        // form ends as cancelled.
        if (Result noted = noteNewEntry(GLTG.GROUPID, USERID.get().str()); noted.failed()) return noted;
        return updateFile().inserted("Adding GLTransGroup");
    });
    if (stored.failed()) {
        Response = RequestCancelled;
        return Level::DealtWith;
    }
    return Level::GoOn;
}

// The entry is marked before the form touches it, so that a posting or a move elsewhere either
// sees the mark or is done with the entry before the form reads it.
bool EntryFormBase::markOpenInForm() {
    // The mark lasts as long as inForm_ holds its object. On refusal the reason is shown, the
    // object is dropped and Response is set to cancelled, so the caller only has to stop.
    inForm_.emplace(GLTG.GROUPID, USERID.get().str());
    if (inForm_->held()) return true;
    message(inForm_->error() + "|The entry cannot be opened.", "Entry Not Opened", Icon::Exclamation);
    inForm_.reset();
    Response = RequestCancelled;
    return false;
}

int EntryFormBase::TakeWindowEvent() {
    Window& w = window();
    if (w.eventCode() == Ev::AlertKey && w.keyCode() == Key::Insert) return press("?INSERT");
    if ((w.eventCode() == Ev::CloseWindow || w.eventCode() == Ev::CloseDown) && !closed_) {
        // Set before closing() runs, so a second close event cannot repeat the clean-up. closing()
        // is called whatever accepted_ says, so the derived form has to look at that flag before
        // it undoes anything.
        closed_ = true;
        closing();
    }
    return Form::TakeWindowEvent();
}

int EntryFormBase::TakeFieldEvent() {
    Window& w = window();
    if (w.eventCode() == Ev::AlertKey && w.keyCode() == Key::F2)
        if (auto it = f2Buttons_.find(w.field()); it != f2Buttons_.end()) return press(it->second);
    return Form::TakeFieldEvent();
}

void EntryFormBase::pressOnF2(std::string_view field, std::string_view button) {
    window()[field].alert(Key::F2);
    f2Buttons_[window().id(field)] = std::string(button);
}

// Posts the button's Accepted event instead of running its action here. A hidden or disabled
// button gets no event, yet the key still counts as dealt with.
int EntryFormBase::press(std::string_view equate) {
    Control& c = window()[equate];
    if (c.visible() && c.enabled()) window().post(Ev::Accepted, c.id());
    return Level::DealtWith;
}

void EntryFormBase::primeEntryHeader() {
    GLTG.FISCALPERIOD = static_cast<uint16_t>(CURRENTFISCALPERIOD.load());
    GLTG.FPLABEL = CURRENTFPLABEL.get().str();
    GLTG.DATE = today();
    GLTG.JournalID = "G/J";
    GLTG.AUTOASSIGNJOURNAL = 1;
}

void EntryFormBase::rangePeriodField() {
    const PeriodRange periods = fiscalPeriodRange();
    window()["?GLTG:FISCALPERIOD"].range(periods.first, periods.last);
}

void EntryFormBase::pickThePeriod() {
    // Brings typed values into the record before the picker opens, so showing the form again does
    // not lose them. A cancelled pick leaves the period as it was.
    Update();
    if (auto chosen = pickFiscalPeriod(GLTG.FISCALPERIOD)) GLTG.FISCALPERIOD = *chosen;
    showPeriod();
}

void EntryFormBase::pickDate() {
    Update();
    if (auto chosen = askDate("Select a Date", GLTG.DATE)) GLTG.DATE = *chosen;
    Reset();
}

bool EntryFormBase::periodTakesEntries(StrBase& shownDescription) {
    switch (refuseEntriesTo(GLTG.FISCALPERIOD)) {
        case PeriodRefusal::None: return true;
        case PeriodRefusal::Missing: break;
        case PeriodRefusal::Locked:
        case PeriodRefusal::Closed:
            // A locked period 7, for example, becomes 0 with an empty description, so it cannot be
            // saved by a later OK unnoticed. A missing period keeps its typed number for
            // correction.
            GLTG.FISCALPERIOD = 0;
            shownDescription.assign("", 0);
            Reset();
            break;
    }
    window().select("?GLTG:FISCALPERIOD");
    return false;
}

// For a change, takeSnapshot must have run before the first edit, since the lines are replaced by
// what it holds. For an insert, the receipt link is left alone (false), and newEntryKept ends the
// unsaved note in the same unit of work that removes the entry.
void EntryFormBase::putEntryBack() {
    if (Request == ChangeRecord) {
        (void)restoreEntry(snapshot_);
        return;
    }
    if (Request != InsertRecord) return;
    (void)UnitOfWork({&GLTRANSGROUPRecord::descriptor(), &GLTRANSBRecord::descriptor(), &NOTESRecord::descriptor()},
                     "Cancel")
        .run([&] {
            if (Result removed = removeEntry(GLTG.GROUPID, false); removed.failed()) return removed;
            return newEntryKept(GLTG.GROUPID);
        });
}

bool EntryFormBase::deleteHighlightedLine(Browse& lines) {
    if (Request == ViewRecord || !lines.highlighted()) return false;
    // Loads the highlighted row into GLTB; without it RECORDID could belong to another line.
    lines.updateBuffer();
    if (message("Are you sure you want to delete this record?", "Confirm Delete", Icon::Question, "&Yes|&No") != 1)
        return false;
    return UnitOfWork({&GLTRANSBRecord::descriptor(), &NOTESRecord::descriptor()}, "Delete")
        .run([&] { return removeLine(GLTB.RECORDID); })
        .ok();
}

}  // namespace qrv
