#pragma once
// What the journal entry form and the instant check form share: a new entry is made in the batch
// in the GLB buffer; its caption names the request and the batch; the Insert key adds a line; F2
// opens a field's lookup; the list of the entry's lines; the period and date pickers; the field
// history; OK's order (the form's tests, the save in one unit of work, the batch log); and the
// clean-up when the form closes without its entry saved.
// While the form is open to insert or change, its entry is marked open in a form: no posting, move
// or delete elsewhere touches it.

#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "batches/entry_snapshot.h"
#include "ledger/entries_in_forms.h"
#include "data/gltrans.h"
#include "frame/record_form.h"
#include "runtime/windows/browse.h"
#include "runtime/values/field_types.h"

namespace qrv {

// The entry's lines in line-number order; `showRow` fills the list's computed columns of the line
// in the buffer, `loaded` follows each reading of the list.
class EntryLineList : public Browse {
public:
    EntryLineList(WindowManager& m, int control, View& view, std::function<void()> showRow,
                  std::function<void()> loaded);
    void SetQueueRecord() override;
    void Fetch() override { loaded_(); }

private:
    std::function<void()> showRow_;
    std::function<void()> loaded_;
};

class EntryFormBase : public RecordForm {
public:
    using RecordForm::RecordForm;

    // A new entry belongs to the batch in the GLB buffer and is stored, as primed, when the form opens.
    int PrimeUpdate() override;
    int TakeWindowEvent() override;
    int TakeFieldEvent() override;

protected:
    // OK runs the member's tests, saves (SaveRecord) and logs what was saved; any other field goes
    // to the form.
    int takeOk();
    virtual bool passesOkTests() = 0;
    // The entry and what is written with it, in one unit of work; true when written.
    virtual bool saveEntry() = 0;
    // An entry saved by OK, for the batch's log.
    virtual void logSave(bool adding, bool wasChanged) = 0;
    int SaveRecord() final;
    // The request's caption, in the batch in the GLB buffer.
    std::string batchCaption() const;
    // The form's frame, then the member's (setUpFrame): GoOn, or the level that ends the member's Init.
    int openEntryForm();
    // The history key, the navigation and the remembered entries of the member's fields.
    virtual void setUpFrame() = 0;
    // The history key puts back the fields (control, field number) as this form last saved them.
    void keepHistory(std::initializer_list<std::pair<const char*, int>> fields);
    // The end of the member's Init: the alerts, the caption, the window open.
    int showEntry();
    // The list shows the lines of the entry in the GLTG buffer.
    void listEntryLines(Browse& lines);

    // The form closes without its entry accepted (called once).
    virtual void closing() = 0;
    // The entry's period was chosen or changed: its label and description are shown again.
    virtual void showPeriod() = 0;

    // F2 in `field` presses `button`.
    void pressOnF2(std::string_view field, std::string_view button);
    int press(std::string_view equate);
    // A new entry's header: the current period, dated today, in journal "G/J" numbered at posting.
    void primeEntryHeader();
    // The period field's spin runs from the first to the last period of the calendar.
    void rangePeriodField();
    void pickThePeriod();
    void pickDate();
    // OK's period test: a refusal is shown; a locked or closed period is cleared (with its shown
    // description) and the focus goes to the period.
    bool periodTakesEntries(StrBase& shownDescription);

    // The entry as it is now, to put back when a change is cancelled.
    void takeSnapshot() { snapshot_ = takeEntrySnapshot(GLTG.GROUPID); }
    // A cancelled change gets the entry back as it was; a cancelled new entry goes with its lines
    // and notes.
    void putEntryBack();
    // In the unit of work that saves the entry: a new entry is kept from now on.
    Result keepEntry() { return newEntryKept(GLTG.GROUPID); }
    // The highlighted line of the list, with its notes and links, after "Confirm Delete"; true when deleted.
    bool deleteHighlightedLine(Browse& lines);

    bool accepted_ = false;  // saved by OK since the entry was opened

private:
    bool markOpenInForm();

    EntrySnapshot snapshot_;
    std::optional<EntryInForm> inForm_;  // while the form holds the entry open
    std::map<int, std::string> f2Buttons_;
    bool closed_ = false;
    bool savedNow_ = false;  // by the OK being taken
};

}  // namespace qrv
