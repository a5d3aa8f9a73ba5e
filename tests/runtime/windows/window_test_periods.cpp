/*
 * Defines a small record with two keys, its buffer for each thread, and a form that edits one row
 * of it. The window's entries are bound to the fields of FIS, so typing changes the buffer that
 * the form works on through access(FIS). UpdatePeriod() builds the window, runs the form to its
 * end and passes the outcome on through globalResponse().
 */
#include "tests/runtime/windows/window_test_periods.h"

#include "runtime/windows/form.h"

namespace qrvtest {

using namespace qrv;

thread_local PeriodRec FIS;
bool periodFormRepeats = false;

// The last number of each field is its byte offset: FiscalPeriod takes two bytes, so Description
// starts at 2 and, 15 characters long, puts Status at 17.
const RecordDesc& PeriodRec::descriptor() {
    static const RecordDesc d("FISCALS", "FIS", Store::Company,
                              {QRV_FIELD(PeriodRec, FiscalPeriod, 1, 0), QRV_FIELD(PeriodRec, Description, 2, 2),
                               QRV_FIELD(PeriodRec, Status, 3, 17)},
                              {{"KEYPERIOD", {"FiscalPeriod"}, Key::Unique | Key::AutoNumber},
                               {"KEYPERIODDOWN", {KeyPart("FiscalPeriod", true)}, Key::Unique}});
    return d;
}

void UpdatePeriod() {
    Window w("Update a Period", {0, 0, 200, 100});
    w.entry("?FIS:FiscalPeriod", {}, FIS.FiscalPeriod).readOnly();
    w.entry("?FIS:Description", {}, FIS.Description).required();
    Control& status = w.option("?FIS:Status", "Status", {}, FIS.Status);
    w.radio(status, "?Status:Open", "Open", {}, "O");
    w.radio(status, "?Status:Closed", "Closed", {}, "C");
    w.button("?OK", "OK", {});
    w.button("?Cancel", "Cancel", {});
    struct M : Form {
        using Form::Form;
        int Init() override {
            if (int level = Form::Init()) return level;
            OkControl = window().id("?OK");
            FirstField = window().id("?FIS:Description");
            RepeatInsert = periodFormRepeats;
            HistoryKey = Key::CtrlQuote;
            AddHistoryFile(FIS, saved());
            AddHistoryField(FirstField, 2);
            SetAlerts();
            AddItem(window().id("?Cancel"), RequestCancelled);
            // Any answer but GoOn ends Init() here, before the window opens.
            if (PrimeUpdate() != Level::GoOn) return Level::DealtWith;
            Open();
            return Level::GoOn;
        }
        void PrimeFields() override { FIS.Status = "O"; }
        // The copy outlives each form, so the next one on this thread can recall it.
        static PeriodRec& saved() {
            thread_local PeriodRec copy;
            return copy;
        }
    } m(w, access(FIS));
    globalResponse() = m.Run();
}

}  // namespace qrvtest
