/*
 * Carries one record through its request: PrimeUpdate() readies the buffer, TakeCompleted()
 * validates and saves, and TakeCloseEvent() settles the answer of a form closed without
 * completing. These steps share the file manager's buffer, and loaded_ is the image that later
 * edits are compared with. numbersLater_ marks a new record whose numbers are still to be held,
 * which HoldNumbers() must do before the record is written.
 */
#include "runtime/windows/form.h"

#include "runtime/records/unit_of_work.h"
#include "runtime/windows/message_box.h"

namespace qrv {
namespace {
struct InsertPriming {
    const RecordDesc* file = nullptr;
    std::vector<std::pair<int, Value>> values;  // field index, value
};
thread_local InsertPriming insertPriming;

void applyInsertPriming(const RecordDesc& file, void* buffer) {
    if (insertPriming.file == &file)
        for (const auto& [field, value] : insertPriming.values) file.fields()[field].set(buffer, value);
    // Cleared even when the file did not match, so values meant for one insert cannot turn up in a
    // later one.
    insertPriming = {};
}
}  // namespace

void primeNextInsert(const RecordDesc& file, std::vector<std::pair<int, Value>> fieldValues) {
    insertPriming = {&file, std::move(fieldValues)};
}

// The record in the buffer (left there by a list) becomes the file manager's current record, so
// that it can be put or deleted: it is fetched again by its first unique key.
bool Form::fetchCurrent() {
    for (const KeyDesc& key : file_.descriptor().keys())
        if (key.unique()) return file_.tryFetch(key) == Level::Benign;
    return false;
}

int Form::PrimeUpdate() {
    switch (Request) {
        case InsertRecord:
            file_.clearBuffer();
            applyInsertPriming(file_.descriptor(), file_.buffer());
            if (!primeNumbers()) return Level::Notify;
            // Runs after the clearing, the list's values and the number step, so it has the last
            // word on a field.
            PrimeFields();
            break;
        case ChangeRecord:
            if (!fetchCurrent()) {
                file_.fetch(file_.descriptor().keys().front());  // reports why through the error manager
                return Level::Notify;
            }
            break;
        case DeleteRecord: return deleteRecord();
        case ViewRecord: makeReadOnly(); break;
        default: break;
    }
    // Taken after priming, so primed values do not count as a change in changed().
    loaded_ = file_.saveBuffer();
    return Level::GoOn;
}

// Holds the new record's numbers, or leaves them for later when the form may and another station
// is writing (a unit that writes nothing tells whether it could begin without waiting).
bool Form::primeNumbers() {
    // Set before either path: HoldNumbers() returns at once while it is false, and when the
    // attempt cannot begin it stays true for a later call.
    numbersLater_ = true;
    if (HoldNumbersWhenFree &&
        !UnitOfWork({&file_.descriptor()}, "Autoincrementing").attemptNow([] { return Result{}; }))
        return true;
    return HoldNumbers();
}

bool Form::HoldNumbers() {
    if (!numbersLater_ || Request != InsertRecord) return true;
    if (file_.reserveAutoInc() != Level::Benign) return false;
    // Cleared before the hook, so an override that calls HoldNumbers() returns at once. A failed
    // hold leaves it set, and the next call tries again.
    numbersLater_ = false;
    NumbersHeld();
    return true;
}

int Form::deleteRecord() {
    // Stands unless the removal succeeds, so a failed fetch or a declined question answers
    // cancelled.
    Response = RequestCancelled;
    if (!fetchCurrent()) return Level::DealtWith;
    if (ConfirmDelete &&
        message("You've selected to delete the highlighted record.  Press OK to confirm deletion of this record.",
                "Confirm Delete", Icon::Question, Button::Ok | Button::Cancel, Button::Cancel) != Button::Ok)
        return Level::DealtWith;
    if (RemoveRecord() == Level::Benign) Response = RequestCompleted;
    return Level::DealtWith;
}

void Form::makeReadOnly() {
    for (const auto& c : window().controls())
        if (c->edits()) c->readOnly();
}

Form::~Form() {
    if (file_.reserved()) file_.cancelAutoInc();
}

int Form::SaveRecord() { return Request == InsertRecord ? file_.insert() : file_.update(); }

int Form::RemoveRecord() { return file_.deleteRecord(); }

int Form::SaveInPlace() {
    if (Request != InsertRecord && Request != ChangeRecord) return Level::Notify;
    if (!HoldNumbers() || SaveRecord() != Level::Benign) return Level::Notify;
    if (Request == InsertRecord) {
        inserted_ = true;
        // From here a further save puts the same record instead of adding it twice; inserted_
        // keeps the fact for TakeCloseEvent().
        Request = ChangeRecord;
    }
    loaded_ = file_.saveBuffer();
    return Level::Benign;
}

int Form::TakeCompleted() {
    if (Request == ViewRecord) {
        SetResponse(RequestCompleted);
        return Level::GoOn;
    }
    if (!ValidateAll() || !HoldNumbers()) return Level::DealtWith;
    if (SaveRecord() != Level::Benign) {
        if (file_.errorCode() == FileErrorCode::ChangedByAnotherStation) showStoredRecord();
        return Level::DealtWith;
    }
    SaveHistory();
    if (Request == InsertRecord && RepeatInsert) {
        inserted_ = true;
        // If the next record cannot be primed, the saved one still counts: the form completes as
        // after a single insert.
        if (PrimeUpdate() == Level::GoOn) {
            Reset();
            if (FirstField) window().select(FirstField);
            return Level::GoOn;
        }
    }
    SetResponse(RequestCompleted);
    return Level::GoOn;
}

void Form::showStoredRecord() {
    // Has to come before the fetch, which replaces the buffer with the stored record.
    SaveHistory();  // what the user entered, for the history key
    if (fetchCurrent()) loaded_ = file_.saveBuffer();
    Reset();
}

int Form::TakeCloseEvent() {
    int level = WindowManager::TakeCloseEvent();
    if (level != Level::GoOn || Response == RequestCompleted) return level;
    if (Request == InsertRecord && file_.reserved()) file_.cancelAutoInc();
    // With two records added in a batch and the third cancelled, the form still answers completed.
    if (inserted_) Response = RequestCompleted;
    return level;
}

}  // namespace qrv
