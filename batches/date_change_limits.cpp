/*
 * Runs the window that gives the entries of the tagged batches a new fiscal period, date and
 * journal number. DateChangeLimits binds one process-wide set of fields to the controls and hands
 * it to DateChangeWindow, whose handlers change the same fields. On OK the window checks period
 * and date, reads the tags and has moveEntries rewrite the records inside a unit of work. The tags
 * must therefore be in place by the time OK is pressed.
 */
#include "batches/date_change_limits.h"

#include <cstdint>
#include <string>
#include <vector>

#include "batches/fiscal_period_pick.h"
#include "data/glfiscal.h"
#include "data/gltrans.h"
#include "frame/procedure_frame.h"
#include "ledger/batch_entries.h"
#include "runtime/values/clock.h"
#include "runtime/windows/display.h"
#include "runtime/records/local_record.h"
#include "runtime/windows/message_box.h"
#include "runtime/records/unit_of_work.h"
#include "runtime/windows/window_manager.h"
#include "suite/services/session_globals.h"
#include "suite/services/procedure_registry.h"
#include "suite/services/tagged_batches.h"

namespace qrv {

namespace {

constexpr std::string_view kTitle = "Transaction Date Change";

struct DateChangeFields {
    uint16_t newFiscalPeriod = 0;
    Date newDate;
    uint32_t newJournalNumber = 0;  // kept from one opening to the next
};

// The static object outlives each window. Init sets the period and date afresh, so only the
// journal number carries over to the next opening.
DateChangeFields& fields() {
    static DateChangeFields f;
    return f;
}

// Every entry of the batches and each of its lines to the new period, label, date and journal
// number; stops at the first failure.
Result moveEntries(const std::vector<uint16_t>& batches, const DateChangeFields& f, const std::string& label) {
    // The lists below supply only the keys. Each record is fetched again into these buffers before
    // it is changed, so the fields not set here keep their stored values.
    LocalRecord<GLTRANSGROUPRecord> entry;
    LocalRecord<GLTRANSBRecord> line;
    for (uint16_t batch : batches)
        for (const GLTRANSGROUPRecord& e : entriesOfBatch(batch)) {
            entry.rec.GROUPID = e.GROUPID;
            // Returning the failed result makes the surrounding unit of work roll back the records
            // already saved.
            if (Result found = entry.file().fetched("KEYGROUPID", "Getting GLTransGroup"); found.failed()) return found;
            entry.rec.FISCALPERIOD = f.newFiscalPeriod;
            entry.rec.FPLABEL = label;
            entry.rec.DATE = f.newDate;
            entry.rec.JOURNALNO = static_cast<int64_t>(f.newJournalNumber);
            if (Result saved = entry.file().updated("Saving GLTransGroup"); saved.failed()) return saved;
            for (const GLTRANSBRecord& l : linesOfEntry(e.GROUPID)) {
                line.rec.RECORDID = l.RECORDID;
                if (Result found = line.file().fetched("KEYRECORDID", "Getting GLTransB"); found.failed()) return found;
                line.rec.FISCALPERIOD = f.newFiscalPeriod;
                line.rec.FiscalPeriodLabel = label;
                line.rec.TRANSDATE = f.newDate;
                line.rec.JournalNo = static_cast<int64_t>(f.newJournalNumber);
                if (Result saved = line.file().updated("Saving GLTransB"); saved.failed()) return saved;
            }
        }
    return {};
}

// The controls are tied to the members of f, so f must outlive the window. The handlers find the
// controls by these "?" names, so a renamed control needs the same change there.
void buildWindow(Window& w, DateChangeFields& f, const PeriodRange& range) {
    w.prompt("?NewFiscalPeriod:Prompt", "New Fiscal Period", {8, 8, 90, 10});
    // The limits give only the lowest and highest period and do not prove that a number between
    // them exists, so ok() still looks it up.
    w.spin("?NewFiscalPeriod", {100, 8, 40, 10}, f.newFiscalPeriod, "@n5").range(range.first, range.last);
    w.button("?LookupPeriod", "...", {144, 8, 12, 10});
    w.prompt("?NewDate:Prompt", "New Transaction Date", {8, 22, 90, 10});
    w.entry("?NewDate", {100, 22, 50, 10}, f.newDate, "@d2");
    w.button("?Calendar", "...", {154, 22, 12, 10});
    w.prompt("?NewJournalNumber:Prompt", "New Journal Number", {8, 36, 90, 10});
    w.entry("?NewJournalNumber", {100, 36, 50, 10}, f.newJournalNumber, "@n7");
    w.button("?OK", "OK", {60, 54, 45, 14}).makeDefault();
    w.button("?Cancel", "Cancel", {110, 54, 45, 14});
}

class DateChangeWindow : public WindowManager {
public:
    DateChangeWindow(Window& w, DateChangeFields& f) : WindowManager(w), f_(f) {}

    int Init() override {
        ProcedureName = "DateChangeLimits";
        // A nonzero level from the base class ends the set-up before the window is opened.
        if (int level = WindowManager::Init()) return level;
        Window& w = window();
        AddItem(w.id("?Cancel"), RequestCancelled);
        if (ProcedureFrame* frame = ProcedureFrame::of(*this)) frame->useNavigation({w.id("?OK")});
        // F2 reaches TakeFieldEvent as an AlertKey event only for controls that ask for it here.
        w["?NewFiscalPeriod"].alert(Key::F2);
        w["?NewDate"].alert(Key::F2);
        // Filled in before Open so that the window first appears with the current period and
        // today's date.
        f_.newFiscalPeriod = static_cast<uint16_t>(CURRENTFISCALPERIOD.load());
        f_.newDate = today();
        FirstField = w.id("?NewFiscalPeriod");
        Open();
        return Level::GoOn;
    }

    // The base class gets the event after the window's own handling in each case, as it serves the
    // other controls, such as the Cancel button added in Init.
    int TakeAccepted() override {
        const int field = window().field();
        if (field == window().id("?OK")) ok();
        if (field == window().id("?Calendar")) pickDate();
        if (field == window().id("?LookupPeriod")) pickPeriod();
        return WindowManager::TakeAccepted();
    }

    // An empty date gets today's as the user comes to it.
    int TakeSelected() override {
        if (window().field() == window().id("?NewDate") && f_.newDate == 0) {
            f_.newDate = today();
            Reset();
        }
        return WindowManager::TakeSelected();
    }

    // F2 opens the field's list: the period list, or the calendar.
    int TakeFieldEvent() override {
        Window& w = window();
        if (w.eventCode() == Ev::AlertKey && w.keyCode() == Key::F2) {
            if (w.field() == w.id("?NewFiscalPeriod")) pickPeriod();
            if (w.field() == w.id("?NewDate")) pickDate();
            // F2 ends here and is not passed on to the base class.
            return Level::DealtWith;
        }
        return WindowManager::TakeFieldEvent();
    }

private:
    void pickDate() {
        // Takes over what is typed in the controls first, so the calendar opens on that date and
        // Reset does not lose other edits.
        Update();
        if (auto chosen = askDate("Select a Date", f_.newDate)) {
            f_.newDate = *chosen;
            Reset();
        }
    }

    void pickPeriod() {
        Update();
        // No choice leaves the period as typed.
        if (auto period = pickFiscalPeriod(f_.newFiscalPeriod)) f_.newFiscalPeriod = *period;
        Reset();
    }

    // Checks first, then writes: an unknown period is refused, while a date outside the period
    // only needs a confirmation. The window stays open after a refusal, a No or a failed save, so
    // the user can correct the fields and press OK again.
    void ok() {
        Update();
        // This record serves twice: its dates are the limits for the check below, and its label is
        // written to the entries and lines.
        LocalRecord<GLFISCALRecord> period;
        period.rec.FiscalPeriod = f_.newFiscalPeriod;
        if (period.file().tryFetch("KEYFISCALPERIODDOWN") != 0) {
            message("Fiscal period " + std::to_string(f_.newFiscalPeriod) + " does not exist.", kTitle,
                    Icon::Exclamation);
            window().select("?NewFiscalPeriod");
            return;
        }
        // Both limits belong to the period: with 1/1 to 1/31, the date 1/31 passes and 2/1 asks.
        // Yes is the second button, so any answer but 2 stops.
        if (f_.newDate < period.rec.BeginDate || f_.newDate > period.rec.EndDate) {
            if (message("The selected date does not fall within the selected fiscal period.  Are you sure you wish to "
                        "proceed?",
                        "Date - Fiscal Period Mismatch", Icon::Question, "&No|&Yes") != 2)
                return;
        }
        const std::vector<uint16_t> batches = taggedBatches();
        window().setBusy(true);
        const Result moved =
            UnitOfWork({&GLTRANSGROUPRecord::descriptor(), &GLTRANSBRecord::descriptor()}, "Change").attempt([&] {
                return moveEntries(batches, f_, period.rec.FPLabel.str());
            });
        window().setBusy(false);
        if (moved.failed()) {  // rolled back: nothing was changed
            // wasTold means the user has already seen the reason, so it is not shown twice.
            if (!moved.wasTold())
                message(moved.text() + ". No transaction dates were changed.", kTitle, Icon::Exclamation);
            return;
        }
        message("The transaction dates in the tagged batches have been modified", "Process Complete");
        SetResponse(RequestCompleted);
    }

    DateChangeFields& f_;
};

}  // namespace

void DateChangeLimits() {
    DateChangeFields& f = fields();
    Window w(std::string(kTitle), {0, 0, 180, 76});
    buildWindow(w, f, fiscalPeriodRange());
    DateChangeWindow manager(w, f);
    // Tells the caller through the shared response whether the change was completed or cancelled.
    globalResponse() = manager.Run();
}

QRV_REGISTER_PROCEDURE("DATECHANGELIMITS", &DateChangeLimits);

}  // namespace qrv
