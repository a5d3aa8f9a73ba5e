#pragma once
// What the journal entry form and the instant check form share: a new entry is made in the batch
// in the GLB buffer; the Insert key adds a line; F2 opens a field's lookup; the period and date
// pickers; the period test of OK; and the clean-up when the form closes without its entry saved.
// While the form is open to insert or change, its entry is marked open in a form: no posting, move
// or delete elsewhere touches it.

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "batches/entry_snapshot.h"
#include "ledger/entries_in_forms.h"
#include "runtime/field_types.h"
#include "runtime/form.h"

namespace qrv {
class Browse;
}

namespace qrv {

class EntryFormBase : public Form {
public:
    using Form::Form;

    // A new entry belongs to the batch in the GLB buffer and is stored, as primed, when the form opens.
    int PrimeUpdate() override;
    int TakeWindowEvent() override;
    int TakeFieldEvent() override;

protected:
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

private:
    bool markOpenInForm();

    EntrySnapshot snapshot_;
    std::optional<EntryInForm> inForm_;  // while the form holds the entry open
    std::map<int, std::string> f2Buttons_;
    bool closed_ = false;
};

}  // namespace qrv
