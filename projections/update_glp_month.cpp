// "Updating Percentages": one month of a projection — its cash sales (percent and amount kept in
// step) and the percentages of its credit sales collected within 30, 60 and 90 days, which must
// add up to 100.
#include "data/glprojection.h"
#include "projections/projection_form_frame.h"
#include "projections/projection_item_procedures.h"
#include "projections/projection_plan.h"
#include "runtime/windows/error_manager.h"
#include "runtime/windows/form.h"
#include "runtime/records/local_record.h"
#include "runtime/windows/message_box.h"
#include "suite/services/session_globals.h"
#include "suite/services/procedure_registry.h"

namespace qrv {

namespace {

// Holds the sum of the three collection percentages for display only. It stays outside GLPM
// because it is no part of the month's record.
struct MonthFormLocals {
    Dec<5, 2> allocated;
};

// The fields are tied to GLPM, apart from the sum, which is tied to locals; locals must therefore
// last as long as the window. Month, projected sales and the sum are read-only and skipped by the
// Tab key.
void buildMonthWindow(Window& w, MonthFormLocals& locals) {
    w.prompt("?GLPM:DESCRIPTION:Prompt", "Month:", {8, 8, 70, 10});
    w.entry("?GLPM:DESCRIPTION", {80, 8, 60, 10}, GLPM.DESCRIPTION).readOnly().skip();
    w.prompt("?GLPM:TOTALSALES:Prompt", "Projected Sales:", {8, 22, 70, 10});
    w.entry("?GLPM:TOTALSALES", {80, 22, 70, 10}, GLPM.TOTALSALES, "@n-15.2").readOnly().skip();
    w.prompt("?CashPrompt", "Percent/Amount of this month's sales that will be cash sales:", {8, 38, 220, 10});
    w.prompt("?GLPM:PERCENTCASH:Prompt", "Percent", {8, 50, 40, 10});
    w.entry("?GLPM:PERCENTCASH", {50, 50, 50, 10}, GLPM.PERCENTCASH, "@n-15.2b");
    w.prompt("?GLPM:AMOUNTCASH:Prompt", "Amount", {108, 50, 40, 10});
    w.entry("?GLPM:AMOUNTCASH", {150, 50, 70, 10}, GLPM.AMOUNTCASH, "@n-19.2b");
    w.prompt("?CreditPrompt", "For Credit Sales, the percent of this month's credit sales that will be collected",
             {8, 66, 220, 10});
    w.prompt("?GLPM:PERCENT30:Prompt", "within 30 Days:", {8, 78, 70, 10});
    w.entry("?GLPM:PERCENT30", {80, 78, 30, 10}, GLPM.PERCENT30, "@n4~%~b");
    w.prompt("?GLPM:PERCENT60:Prompt", "within 60 Days:", {8, 90, 70, 10});
    w.entry("?GLPM:PERCENT60", {80, 90, 30, 10}, GLPM.PERCENT60, "@n4~%~b");
    w.prompt("?GLPM:PERCENT90:Prompt", "within 90 Days:", {8, 102, 70, 10});
    w.entry("?GLPM:PERCENT90", {80, 102, 30, 10}, GLPM.PERCENT90, "@n4~%~b");
    w.line("?AllocatedLine", {80, 114, 30, 1});
    w.entry("?PercentAllocated", {80, 116, 30, 10}, locals.allocated, "@n4~%~b").readOnly().skip();
    w.button("?OK", "&OK", {8, 134, 45, 14}).makeDefault();
    w.button("?Cancel", "&Cancel", {58, 134, 45, 14});
    w.button("?Help", "&Help", {108, 134, 45, 14});
}

// Works on the month in the shared GLPM buffer. Each accepted cash figure recalculates the other,
// and the last pair that agreed is kept, so a figure that cannot be matched is put back. The
// collection percentages may be out of balance while typing and are tested only at OK.
class MonthForm : public Form {
public:
    MonthForm(Window& w, MonthFormLocals& locals) : Form(w, access(GLPM)), locals_(locals) {}

    int Init() override {
        ProcedureName = "UpdateGLPMonth";
        if (int level = Form::Init()) return level;
        Window& w = window();
        OkControl = w.id("?OK");
        AddItem(w.id("?Cancel"), RequestCancelled);
        w.setHelp(HELPNAME.get().str(), "html/GL_Projections.htm#ChangePercentagesButton");
        useProjectionFormFrame(*this, OkControl, {});
        // Only changing and viewing are allowed here. The other two requests are turned away with
        // a message before PrimeUpdate runs.
        if (Request == InsertRecord || Request == DeleteRecord) {
            updateFile().errors().throwMessage(Request == InsertRecord ? Msg::InsertIllegal : Msg::DeleteIllegal, "");
            return Level::DealtWith;
        }
        if (PrimeUpdate() != Level::GoOn) return Level::DealtWith;
        w.setTitle(Request == ViewRecord ? "View Record" : "Record will be Changed");
        showAllocated();
        // Must follow PrimeUpdate and come before any typing, so that the first refused entry has
        // the record's own figures to return to.
        keepCash();
        Open();
        return Level::GoOn;
    }

    int TakeAccepted() override {
        Window& w = window();
        const int field = w.field();
        if (field == w.id("?GLPM:PERCENTCASH")) {
            Update();
            // With sales of 2,000.00, a typed 25 percent gives a cash amount of 500.00.
            const Decimal amount = cents(Decimal(GLPM.TOTALSALES) * Decimal(GLPM.PERCENTCASH) / Decimal(100));
            if (!keptInStep(GLPM.AMOUNTCASH, amount)) {
                // Only the typed figure is put back, and before refuseCash, whose Reset shows the
                // restored value.
                GLPM.PERCENTCASH = keptPercent_;
                return refuseCash("?GLPM:PERCENTCASH",
                                  "That percent of the month's projected sales is more than a cash amount can hold.");
            }
            // The pair now agrees, so it becomes the one to return to.
            keepCash();
            Reset();
        } else if (field == w.id("?GLPM:AMOUNTCASH")) {
            Update();
            const Decimal sales = GLPM.TOTALSALES;
            // Zero sales give zero percent, which avoids dividing by zero. Rounding comes after
            // the multiplication by 100: 500.00 of 1,500.00 gives 33.33, where rounding the
            // fraction first would give 33.00.
            const Decimal percent =
                sales.isZero() ? Decimal() : cents(Decimal::divide(GLPM.AMOUNTCASH, sales, 10) * Decimal(100));
            // Cash of 100.00 against sales of 10.00 would be 1,000 percent, which is over the
            // field's limit, so the typed amount goes back to the kept one.
            if (!keptInStep(GLPM.PERCENTCASH, percent)) {
                GLPM.AMOUNTCASH = keptAmount_;
                return refuseCash("?GLPM:AMOUNTCASH",
                                  "A cash amount of more than 999.99 percent of the month's projected sales cannot be "
                                  "kept.");
            }
            keepCash();
            Reset();
        } else if (field == w.id("?GLPM:PERCENT30") || field == w.id("?GLPM:PERCENT60") ||
                   field == w.id("?GLPM:PERCENT90")) {
            // The percentages must reach the buffer before they are added; a sum other than 100 is
            // shown here without complaint.
            Update();
            showAllocated();
        } else if (field == w.id("?Help")) {
            w.pressKey(Key::F1);
        } else if (field == OkControl && Request != ViewRecord) {
            // Update brings in a figure still being typed. 50, 30 and 20 pass; 50, 30 and 10 make
            // 90, so the user is sent to the first percentage and the base form does not see the
            // OK. The test also applies when the whole month is cash sales.
            Update();
            if (GLPM.PERCENT30 + GLPM.PERCENT60 + GLPM.PERCENT90 != 100) {
                message("The three percentages must add up to 100%.", "Incorrect Percentages", Icon::Exclamation);
                w.select("?GLPM:PERCENT30");
                return Level::DealtWith;
            }
        }
        return Form::TakeAccepted();
    }

private:
    // The other cash figure worked out from the one typed; false when it does not fit its field.
    template <class Field>
    static bool keptInStep(Field& field, const Decimal& value) {
        // Relies on the field's assignment to throw when the value is too large; any other
        // exception passes through to the caller.
        try {
            field = value;
        } catch (const DecimalOverflow&) { return false; }
        return true;
    }

    // The cash figures last kept in step, for a typed one that cannot be.
    void keepCash() {
        keptPercent_ = GLPM.PERCENTCASH;
        keptAmount_ = GLPM.AMOUNTCASH;
    }

    // The caller restores the typed figure first. Returning DealtWith keeps the refused entry from
    // Form::TakeAccepted.
    int refuseCash(const char* equate, const char* why) {
        message(why, "Updating Percentages", Icon::Exclamation);
        Reset();
        window().select(equate);
        return Level::DealtWith;
    }

    // Needs the three percentages already in GLPM, which is why the event handler calls Update
    // first; Reset then brings the new sum to the window.
    void showAllocated() {
        locals_.allocated = Decimal(GLPM.PERCENT30 + GLPM.PERCENT60 + GLPM.PERCENT90);
        Reset();
    }

    MonthFormLocals& locals_;
    // These two belong together and are set only by keepCash, so they are always a pair taken at
    // one moment.
    Decimal keptPercent_, keptAmount_;
};

}  // namespace

// The locals come first because both the window and the form refer to them; being declared first,
// they are destroyed last.
void UpdateGLPMonth() {
    MonthFormLocals locals;
    Window w("Updating Percentages", {0, 0, 236, 154});
    buildMonthWindow(w, locals);
    MonthForm form(w, locals);
    globalResponse() = form.Run();
}

QRV_REGISTER_PROCEDURE("UPDATEGLPMONTH", &UpdateGLPMonth);

}  // namespace qrv
