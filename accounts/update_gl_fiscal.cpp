// The form of one fiscal period. A new period gives every account its balance row; a period is
// deleted only under the calendar's rules (the highest one, with nothing posted to it).
#include <vector>

#include "ledger/balance_rows.h"
#include "accounts/fiscal_period_deletion.h"
#include "accounts/fiscal_period_numbering.h"
#include "accounts/fiscal_procedures.h"
#include "accounts/entry_form_frame.h"
#include "accounts/period_series.h"
#include "suite/services/call_globals.h"
#include "suite/services/session_globals.h"
#include "data/glfiscal.h"
#include "data/glmaster.h"
#include "frame/procedure_frame.h"
#include "ledger/kinds.h"
#include "runtime/values/date.h"
#include "runtime/windows/display.h"
#include "runtime/records/file_error.h"
#include "runtime/windows/form.h"
#include "runtime/records/local_record.h"
#include "runtime/windows/message_box.h"
#include "runtime/values/text.h"
#include "suite/records/notes.h"
#include "suite/services/notes_procedures.h"
#include "suite/services/procedure_registry.h"
#include "suite/services/user_activity_log.h"
#include "runtime/records/unit_of_work.h"

namespace qrv {

namespace {

constexpr std::string_view kPeriodFormHelpTopic =
    "html/GL_Fiscal_Period_Maintenance.htm#gl_insert_or_change_a_fiscal_period_screen";
constexpr std::string_view kDateMismatchMessage = "The ending date must be equal to or later than the beginning date.";
constexpr std::string_view kDateMismatchTitle = "Date Mismatch";

// Binds the controls to GLF's buffer. The progress bar and its text lie over the fields' area and
// start hidden; addBalanceRows swaps them with the field group.
void buildWindow(Window& w) {
    w.button("?EndCalendar2", "...", {150, 50, 12, 12});
    Control& group = w.group("?FieldsGroup", "", {4, 4, 200, 112});
    w.prompt("?GLF:Description:Prompt", "Description", {8, 10, 50, 10}).in(group);
    w.entry("?GLF:Description", {64, 10, 70, 10}, GLF.Description, "@s15").in(group);
    w.prompt("?GLF:BeginDate:Prompt", "Begin Date", {8, 24, 50, 10}).in(group);
    w.entry("?GLF:BeginDate", {64, 24, 50, 10}, GLF.BeginDate, "@d1").in(group);
    w.button("?BeginCalendar", "...", {116, 24, 12, 12}).in(group);
    w.prompt("?GLF:EndDate:Prompt", "End Date", {8, 38, 50, 10}).in(group);
    w.entry("?GLF:EndDate", {64, 38, 50, 10}, GLF.EndDate, "@d1").in(group);
    w.prompt("?GLF:FPLabel:Prompt", "Report Label", {8, 52, 50, 10}).in(group);
    w.entry("?GLF:FPLabel", {64, 52, 30, 10}, GLF.FPLabel, "@s5").in(group);
    w.prompt("?GLF:Quarter:Prompt", "P/R Quarter", {8, 66, 50, 10}).in(group);
    w.entry("?GLF:Quarter", {64, 66, 14, 10}, GLF.Quarter, "@n1b").in(group);
    w.check("?GLF:YEAREND", "Year End Closing Period", {64, 80, 100, 10}, GLF.YEAREND).in(group);
    Control& status = w.option("?GLF:Status", "Status", {8, 92, 190, 20}, GLF.Status).in(group);
    // The radio values are the letters the status is stored as, so the option and the kindOf test
    // in Init agree.
    w.radio(status, "?GLF:Status:Radio1", "Open", {14, 100, 40, 10}, std::string(letterOf(PeriodStatus::Open)));
    w.radio(status, "?GLF:Status:Radio2", "Closed", {64, 100, 40, 10}, std::string(letterOf(PeriodStatus::Closed)));
    w.radio(status, "?GLF:Status:Radio3", "Locked", {114, 100, 40, 10}, std::string(letterOf(PeriodStatus::Locked)));
    w.button("?OK", "OK", {4, 120, 45, 14}).makeDefault();
    w.button("?Cancel", "Cancel", {54, 120, 45, 14});
    w.button("?Help", "Help", {104, 120, 45, 14});
    w.button("?Notes", "Notes...", {154, 120, 45, 14});
    w.button("?EndCalendar", "...", {116, 38, 12, 12});
    w.progress("?Progress", {8, 50, 190, 10}).range(0, 100).hide();
    w.string("?ProcessingText", "Processing Files, Please Wait...", {8, 64, 190, 10}).hide();
}

// The label a period gets from its end date when none was typed: "JAN24", or "END24" for a year end.
void primeLabelFromEndDate() {
    // Without an end date there is nothing to derive, and label and quarter stay as they are.
    if (GLF.EndDate == 0) return;
    const int month = monthOf(GLF.EndDate);
    // The remainder drops a leading zero, so it is put back below: 2005 gives "5", then "05", and
    // January's label becomes "JAN05", which fills the five characters of the field.
    const std::string year = std::to_string(yearOf(GLF.EndDate) % 100);
    if (GLF.YEAREND) {
        // A year-end period counts as quarter 4 whatever month it ends in.
        GLF.Quarter = 4;
        GLF.FPLabel = "END" + std::string(year.size() < 2 ? "0" : "") + year;
    } else {
        // Months 1 to 3 give quarter 1, and so on: May is (5 - 1) / 3 + 1 = 2 and December is (12
        // - 1) / 3 + 1 = 4, with whole-number division.
        GLF.Quarter = static_cast<uint8_t>((month - 1) / 3 + 1);
        GLF.FPLabel = upper(monthAbbrev(month)) + (year.size() < 2 ? "0" : "") + year;
    }
}

// The form over the GLFISCAL record. Its checks run when OK is accepted, before Form sees the
// event; Form then calls back into SaveRecord, which reports success through saved_ so that the
// activity log is written only for a save that went through.
class FiscalPeriodForm : public Form {
public:
    using Form::Form;

    int Init() override {
        ProcedureName = "UpdateGLFiscal";
        if (int level = Form::Init()) return level;
        Window& w = window();
        OkControl = w.id("?OK");
        FirstField = w.id("?GLF:Description");
        AddItem(w.id("?Cancel"), RequestCancelled);
        HistoryKey = Key::CtrlQuote;
        AddHistoryFile(GLF, saved());
        // The numbers are handed out in step with the list of equates, from 2 for the description
        // to 8 for the status, so that list must stay in the record's field order.
        int fieldNumber = 2;  // description, begin date, end date, report label, quarter, year end, status
        for (const char* equate : {"?GLF:Description", "?GLF:BeginDate", "?GLF:EndDate", "?GLF:FPLabel", "?GLF:Quarter",
                                   "?GLF:YEAREND", "?GLF:Status"})
            AddHistoryField(w.id(equate), fieldNumber++);
        w.setHelp(HELPNAME.get().str(), std::string(kPeriodFormHelpTopic));
        w["?GLF:BeginDate"].alert(Key::F2);
        w["?GLF:EndDate"].alert(Key::F2);
        if (ProcedureFrame* frame = useEntryFormFrame(*this, OkControl)) {
            frame->useLetterCase(w.id("?GLF:Description"), "GLF:Description");
            frame->rememberEntries(w.id("?GLF:Description"), "GLF:Description");
            frame->rememberEntries(w.id("?GLF:FPLabel"), "GLF:FPLabel");
        }
        SetAlerts();
        // A deletion is finished here, before the record is primed for editing and without opening
        // the window.
        if (Request == DeleteRecord) return deleteUnderTheCalendarsRules();
        if (PrimeUpdate() != Level::GoOn) return Level::DealtWith;
        // The status of a locked period cannot be changed in this form.
        if (kindOf<PeriodStatus>(GLF.Status.str()) == PeriodStatus::Locked) w["?GLF:Status"].disable();
        if (GLF.Status.empty()) GLF.Status = letterOf(PeriodStatus::Open);
        w.setTitle(caption());
        Open();
        return Level::GoOn;
    }

    void PrimeFields() override { GLF.Status = letterOf(PeriodStatus::Open); }

    // Fills in the end date, label and quarter when the focus reaches the end date. With a begin
    // date of 1 February 2024 and no end date yet, the end becomes 29 February, the label "FEB24"
    // and the quarter 1, unless it is a year-end period.
    int TakeSelected() override {
        Window& w = window();
        if (w.field() == w.id("?GLF:EndDate")) {
            Update();
            // A blank end date is 0 and so counts as earlier than a begin date. The label is
            // cleared as well, because it belonged to the old end date and would otherwise not be
            // derived anew.
            if (GLF.EndDate < GLF.BeginDate) {
                GLF.FPLabel = "";
                GLF.EndDate = lastDayOfMonth(GLF.BeginDate);
            }
            if (GLF.FPLabel == "") primeLabelFromEndDate();
            Reset();
        }
        return Form::TakeSelected();
    }

    // F2 in either date field opens the calendar, like the button beside it.
    int TakeFieldEvent() override {
        Window& w = window();
        if (w.eventCode() == Ev::AlertKey && w.keyCode() == Key::F2) {
            if (w.field() == w.id("?GLF:BeginDate")) pickDate(GLF.BeginDate);
            if (w.field() == w.id("?GLF:EndDate")) pickDate(GLF.EndDate);
        }
        return Form::TakeFieldEvent();
    }

    int TakeAccepted() override {
        Window& w = window();
        const int field = w.field();
        if (field == w.id("?BeginCalendar")) pickDate(GLF.BeginDate);
        else if (field == w.id("?EndCalendar") || field == w.id("?EndCalendar2")) pickDate(GLF.EndDate);
        else if (field == w.id("?Help")) w.pressKey(Key::F1);
        else if (field == w.id("?Notes")) openNotes();
        // Only OK on a form that is not just viewing goes on to the checks and the log below.
        if (field != OkControl || Request == ViewRecord) return Form::TakeAccepted();

        Update();
        if (!fieldsAreComplete()) return Level::DealtWith;
        // Asked before Form::TakeAccepted, which may save the record, and used afterwards for the
        // log: an OK with nothing changed is not logged.
        const bool wasChanged = changed();
        // Reset for each OK, so that an earlier save does not count for this one.
        saved_ = false;
        const int level = Form::TakeAccepted();
        // Logged after the save, when GLF.FiscalPeriod holds the number the period was really
        // saved under.
        if (saved_ && Request == InsertRecord)
            logUserActivity(kFiscalLogArea,
                            "Added a new fiscal period " + periodReference(GLF.FiscalPeriod, GLF.Description.str()));
        if (saved_ && Request == ChangeRecord && wasChanged)
            logUserActivity(kFiscalLogArea,
                            "Changed fiscal period " + periodReference(GLF.FiscalPeriod, GLF.Description.str()));
        return level;
    }

protected:
    // A new period and every account's row for it are saved as one unit of work. The period takes
    // the number after the calendar's highest as read inside the unit, so periods added meanwhile by
    // another station are followed, not duplicated; notes made under the number held meanwhile follow it.
    int SaveRecord() override {
        if (Request != InsertRecord) {
            const int level = Form::SaveRecord();
            saved_ = level == Level::Benign;
            return level;
        }
        // The number shown so far, under which notes may already have been made. It is needed to
        // move those notes, and to put the number back if the insert fails.
        const int held = GLF.FiscalPeriod;
        int level = Level::Benign;
        const Result inserted = UnitOfWork({&GLFISCALRecord::descriptor(), &GLMASTERRecord::descriptor(),
                                            &GLBALRecord::descriptor(), &NOTESRecord::descriptor()},
                                           "Insert")
                                    .run([&] {
                                        // Usually the same as held. If the form held 25 and period
                                        // 24 has been deleted elsewhere since, the highest is 23
                                        // and the new period becomes 24.
                                        const int number = highestFiscalPeriod() + 1;
                                        if (Result numbered = numberNewPeriod(access(GLF), number); numbered.failed())
                                            return numbered;
                                        // level is set outside the lambda so that the form's own
                                        // result survives the unit of work. The told result makes
                                        // the unit fail without a message text of its own.
                                        if ((level = Form::SaveRecord()) != Level::Benign) return Result::told();
                                        if (number != held)
                                            if (Result notes = moveNotesOfPeriod(held, number); notes.failed())
                                                return notes;
                                        // Last step of the unit: if the balance rows cannot be
                                        // added, the insert as a whole fails.
                                        return addBalanceRows();
                                    });
        // The form goes back to the number it held before, the one its notes are kept under, so
        // that another OK starts from the same state.
        if (inserted.failed()) GLF.FiscalPeriod = static_cast<uint16_t>(held);
        // A failure of the record's own save is returned as Form gave it; failures of the other
        // steps become Notify.
        if (level != Level::Benign) return level;
        if (inserted.failed()) return Level::Notify;
        saved_ = true;
        return Level::Benign;
    }

    // The period, its notes and every account's row for it go as one unit of work, after the
    // calendar's rules are checked again inside it (another station may have added a period since).
    int RemoveRecord() override {
        // Copied before the deletion, as the companions are deleted by this number after the
        // record itself is gone.
        const int period = GLF.FiscalPeriod;
        int level = Level::Benign;
        Result removed = UnitOfWork(periodDeletionFiles(), "Delete").attempt([&] {
            if (auto refusal = periodDeletionRefusal(period))
                return Result::failed(std::string(*refusal)).withTitle(std::string(kCannotDeleteTitle));
            // The record goes first. If Form does not complete the deletion, the period's
            // companions are left alone and level carries Form's answer out of the unit.
            if ((level = Form::RemoveRecord()) != Level::Benign) return Result::told();
            return deletePeriodCompanions(period);
        });
        removed.report({}, Icon::None);  // "Cannot Delete" as the list says it, without an icon
        if (level != Level::Benign) return level;
        return removed.ok() ? Level::Benign : Level::Notify;
    }

private:
    // The record the history key restores from, one per thread. It outlives the form, so the next
    // form on the thread can still use it.
    static GLFISCALRecord& saved() {
        thread_local GLFISCALRecord copy;
        return copy;
    }

    // Named by request; a request not listed keeps the title the window already has.
    std::string caption() const {
        switch (Request) {
            case InsertRecord: return "Adding a Fiscal Period  (New)";
            case ChangeRecord: return "Changing a Fiscal Period  (" + clip(GLF.Description.str()) + ")";
            case ViewRecord: return "View Record";
            default: return window().title();
        }
    }

    // The checks of OK, in order; the first that fails takes the focus to its field.
    bool fieldsAreComplete() {
        Window& w = window();
        auto fail = [&](const char* equate) {
            w.select(equate);
            return false;
        };
        // The missing values only move the focus, while the date order below also shows a message.
        // A quarter of 0, as when it is left blank, fails here.
        if (GLF.Quarter < 1 || GLF.Quarter > 4) return fail("?GLF:Quarter");
        if (GLF.Description == "") return fail("?GLF:Description");
        if (GLF.FPLabel == "") return fail("?GLF:FPLabel");
        if (GLF.BeginDate == 0) return fail("?GLF:BeginDate");
        if (GLF.EndDate == 0) return fail("?GLF:EndDate");
        // Equal dates pass, so a period may be a single day.
        if (GLF.EndDate < GLF.BeginDate) {
            message(kDateMismatchMessage, kDateMismatchTitle, Icon::Exclamation);
            return fail("?GLF:EndDate");
        }
        return true;
    }

    // Every account's row for the new period, behind the progress bar.
    Result addBalanceRows() {
        Window& w = window();
        w["?FieldsGroup"].hide();
        Control& bar = w["?Progress"];
        bar.setProgress(0);
        bar.unhide();
        w["?ProcessingText"].unhide();
        // Draws the bar and text before the long step starts.
        w.refresh();
        if (Result rows = addBalanceRowsForNewPeriods(); rows.failed()) {
            // Brings the fields back after a failure, so the user can correct the entry or cancel.
            bar.hide();
            w["?ProcessingText"].hide();
            w["?FieldsGroup"].unhide();
            return rows;
        }
        bar.setProgress(100);
        return {};
    }

    // Checks the rules before PrimeUpdate, so a period that may not go is refused without a
    // confirmation. RemoveRecord checks them again inside its unit of work. Both paths return
    // DealtWith, so the window does not open.
    int deleteUnderTheCalendarsRules() {
        // Set ahead of the check so that a refusal answers cancelled.
        Response = RequestCancelled;
        const int period = GLF.FiscalPeriod;
        if (auto refusal = periodDeletionRefusal(period)) {
            message(*refusal, kCannotDeleteTitle);
            return Level::DealtWith;
        }
        PrimeUpdate();  // confirms and removes the period with what goes with it
        return Level::DealtWith;
    }

    // Update saves what has been typed in the other fields before Reset redraws them. A cancelled
    // calendar changes nothing.
    void pickDate(Date& field) {
        Update();
        if (auto chosen = askDate("Select a Date", field)) {
            field = *chosen;
            Reset();
        }
    }

    // Passes the entity and the period number, as text, to BrowseNote through the two globals.
    // moveNotesOfPeriod looks notes up by the same pair.
    void openNotes() {
        JOBFIELD.set(Str<10>(kFiscalNotesEntity));
        REPORTFILTER.set(Str<3000>(std::to_string(GLF.FiscalPeriod)));
        BrowseNote();
    }

    // Notes kept under the number the form held go to the number the period was saved under,
    // unless a period of that number exists (its notes are its own).
    static Result moveNotesOfPeriod(int from, int to) {
        // The lookups use local records so that GLF's buffer, which the form is still saving, is
        // not disturbed.
        LocalRecord<GLFISCALRecord> period;
        period.rec.FiscalPeriod = static_cast<uint16_t>(from);
        // By now the new period is already saved under its own number, so a period found under the
        // old one is a different one.
        if (period.file().tryFetch("KEYFISCALPERIODUP") == 0) return {};
        LocalRecord<NOTESRecord> note;
        // The rows are collected first and changed afterwards. Changing ENTITYID moves a note
        // within KEYENTITYID, the key being read, so updating inside the loop could make it lose
        // its place.
        std::vector<int64_t> rows;
        note.rec.FILENAME = kFiscalNotesEntity;
        note.rec.ENTITYID = std::to_string(from);
        note.file().setAt("KEYENTITYID");
        // Reads on from the first note of the period and stops at the first of another period or
        // entity.
        while (note.file().tryNext() == 0 && note.rec.FILENAME == kFiscalNotesEntity &&
               note.rec.ENTITYID == std::to_string(from))
            rows.push_back(note.file().position());
        for (int64_t row : rows) {
            // A note that cannot be read or updated stops the move and returns a failure, which
            // fails the unit of work around it.
            if (note.file().tryFetchPosition(row) != 0) return note.file().failure("Saving Notes");
            note.rec.ENTITYID = std::to_string(to);
            if (Result saved = note.file().updated("Saving Notes"); saved.failed()) return saved;
        }
        return {};
    }

    // Whether the last OK saved the record: SaveRecord sets it, TakeAccepted resets and reads it.
    bool saved_ = false;
};

}  // namespace

void UpdateGLFiscal() {
    Window w("Update the GLFiscal File", {0, 0, 208, 140});
    buildWindow(w);
    FiscalPeriodForm form(w, access(GLF));
    globalResponse() = form.Run();
}

QRV_REGISTER_PROCEDURE("UPDATEGLFISCAL", &UpdateGLFiscal);

}  // namespace qrv
