#pragma once
// A form: a window manager that edits one record of its update file by the request it was called
// with. Insert primes a new record and holds its automatic numbers while the window is open (no
// record is written before OK; the numbers are given back when the window ends without saving,
// runtime/records/number_holds.h); change edits the record in the
// buffer; delete deletes it without showing the window (after its confirmation, where asked);
// view shows it read-only and OK only closes. OK runs the pass that accepts every field again,
// then saves the record and completes; Cancel closes without saving. When another station changed
// the record meanwhile, the save is refused (the error manager says so), the stored record is
// shown, and the user's own values wait in the history copy for the history key.
//
//     struct UpdateWindow : qrv::Form {
//         using Form::Form;
//         int Init() override {
//             if (int level = Form::Init()) return level;
//             OkControl = window().id("?OK");
//             AddItem(window().id("?Cancel"), qrv::RequestCancelled);
//             if (PrimeUpdate()) return qrv::Level::DealtWith;
//             Open();
//             return 0;
//         }
//         void PrimeFields() override { GLF.Status = "O"; }
//     };

#include "runtime/records/file_manager.h"
#include "runtime/windows/window_manager.h"

namespace qrv {

// Values that the next insert on this thread into the file takes after its buffer is cleared: a
// list primes the records added through it with its range values this way.
void primeNextInsert(const RecordDesc& file, std::vector<std::pair<int, Value>> fieldValues);

class Form : public WindowManager {
public:
    Form(Window& window, FileManager& updateFile) : WindowManager(window), file_(updateFile) {}
    ~Form() override;  // gives back numbers still held, however the procedure ended

    bool ConfirmDelete = true;  // a delete request asks before it deletes
    // Batch insert: a saved insert primes the next new record and keeps the window open; the form
    // then answers completed when it closes, as records were added.
    bool RepeatInsert = false;
    // Insert opens at once while another station is writing: the new record's numbers are then held
    // by HoldNumbers() at the first act that needs them (the save at the latest). For a form that
    // writes nothing under the new number before that act calls HoldNumbers() first.
    bool HoldNumbersWhenFree = false;

    FileManager& updateFile() const { return file_; }

    // Readies the record for the request: GoOn, or a level that keeps the window from opening.
    // A delete request deletes here and answers DealtWith (the window never opens).
    virtual int PrimeUpdate();
    // Sets the fields of a new record (insert only), after its number was taken.
    virtual void PrimeFields() {}
    // Holds the new record's numbers if the insert opened without them; false when they could not
    // be held (the user was told). True at once otherwise.
    bool HoldNumbers();
    bool numbersHeld() const { return !numbersLater_; }

    int TakeCompleted() override;
    int TakeCloseEvent() override;

    // Writes the record as it stands and keeps the window open (no accept-all pass): a new record is
    // added with its held numbers and the form goes on as a change of it, answering completed when
    // it closes; any other is put. Benign when written; a failure has been reported.
    int SaveInPlace();

    // The record differs from the one the form loaded (change) — for logs that name changes only.
    bool changed() const { return !file_.equalBuffer(loaded_); }

protected:
    // Called once the numbers of a new record are held, however late (see HoldNumbersWhenFree).
    virtual void NumbersHeld() {}
    // Saves the buffer: adds the new record with its held numbers, or puts the record changed.
    // A form that writes more with the record overrides it and makes the whole one unit of work;
    // when the unit is rolled back the update file takes back its current record, so OK may save again.
    virtual int SaveRecord();
    // Deletes the current record once the delete was confirmed; a form that removes more with it
    // overrides it the same way.
    virtual int RemoveRecord();

private:
    void makeReadOnly();
    int deleteRecord();
    bool fetchCurrent();
    bool primeNumbers();

    void showStoredRecord();

    FileManager& file_;
    RowImage loaded_;
    bool inserted_ = false;
    bool numbersLater_ = false;
};

}  // namespace qrv
