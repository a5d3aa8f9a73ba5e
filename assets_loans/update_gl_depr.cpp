// "Update the GLDepr File": one month's depreciation line of a fixed asset corrected by hand: its
// month, the amount and value of each method it shows, and behind "Edit" the amount and fiscal
// period it was posted with. The line counts as posted when either is set, and as not posted when
// both are taken away. The form checks nothing but the period and shows no message of its own.
#include <vector>

#include "accounts/fiscal_procedures.h"
#include "assets_loans/asset_procedures.h"
#include "data/gldepr.h"
#include "data/glfiscal.h"
#include "frame/procedure_frame.h"
#include "runtime/windows/display.h"
#include "runtime/windows/form.h"
#include "runtime/records/local_record.h"
#include "runtime/values/text.h"
#include "suite/records/equipment.h"
#include "suite/services/procedure_registry.h"

namespace qrv {

namespace {

constexpr const char* kDeprLineHelpTopic =
    "html/GL_Fixed_Assets.htm#gl_fa_insert_or_change_a_depreciation_schedule_line_item";

// The methods' rows: the caption, the amount to depreciate and the value after depreciation. The
// first user-defined method is captioned with the asset's own name of it.
struct MethodRow {
    const char* caption;
    const char* amount;
    const char* value;
    Dec<15, 2>* amountField;
    Dec<15, 2>* valueField;
};
// This thread's buffer's fields (the record buffers are per thread).
std::vector<MethodRow> methodRows() {
    return {{"Straight Line", "?GLDP:SLAMOUNT", "?GLDP:SLVALUE", &GLDP.SLAMOUNT, &GLDP.SLVALUE},
            {"Sum of Years' Digits", "?GLDP:SYAMOUNT", "?GLDP:SYVALUE", &GLDP.SYAMOUNT, &GLDP.SYVALUE},
            {"Double-Rate Declining Balance", "?GLDP:DDBAMOUNT", "?GLDP:DDBVALUE", &GLDP.DDBAMOUNT, &GLDP.DDBVALUE},
            {"", "?GLDP:UD1AMOUNT", "?GLDP:UD1VALUE", &GLDP.UD1AMOUNT, &GLDP.UD1VALUE}};
}

void buildWindow(Window& w, uint8_t& edit) {
    const Control& schedule = w.group("?ScheduleGroup", "Depreciation Schedule Information", {});
    w.prompt("?GLDP:Date:Prompt", "Month/Year", {}).in(schedule);
    w.entry("?GLDP:Date", {}, GLDP.Date, "@d014").in(schedule);
    w.button("?DateCalendar", "...", {}).in(schedule);
    w.prompt("?MethodHeading", "Depreciation Method", {}).in(schedule);
    w.prompt("?AmountHeading", "Amount to Depreciate", {}).in(schedule);
    w.prompt("?ValueHeading", "Value After Depreciation", {}).in(schedule);
    for (const MethodRow& m : methodRows()) {
        w.prompt(std::string(m.amount) + ":Prompt", m.caption, {}).in(schedule);
        w.entry(m.amount, {}, *m.amountField, "@n-15.2b").in(schedule);
        w.entry(m.value, {}, *m.valueField, "@n-15.2b").in(schedule);
    }
    const Control& posting = w.group("?PostingGroup", "Posting Information", {});
    // Each posting field is shown as text, or, while "Edit" is on, as an entry in its place.
    w.prompt("?GLDP:ACTUALAMOUNT:Prompt", "Actual Amount Posted:", {}).in(posting);
    w.string("?ActualAmountText", "", {}).use(GLDP.ACTUALAMOUNT).picture("@n-15.2b").in(posting);
    w.entry("?GLDP:ACTUALAMOUNT", {}, GLDP.ACTUALAMOUNT, "@n-15.2b").in(posting).hide();
    w.prompt("?GLDP:FPPOSTED:Prompt", "Fiscal Period Posted:", {}).in(posting);
    w.string("?FPPostedText", "", {}).use(GLDP.FPPOSTED).picture("@n3b").in(posting);
    w.entry("?GLDP:FPPOSTED", {}, GLDP.FPPOSTED, "@n3b").in(posting).hide();
    w.button("?PeriodLookup", "...", {}).in(posting).hide();
    w.string("?GLDP:FPPOSTEDLABEL", "", {}).in(posting);
    w.check("?EDITFIELDS", "Edit", {}, edit).in(posting);
    w.button("?OK", "OK", {}).makeDefault();
    w.button("?Cancel", "Cancel", {});
    w.button("?Help", "Help", {});
}

class DepreciationLineForm : public Form {
public:
    DepreciationLineForm(Window& w, uint8_t& edit) : Form(w, access(GLDP)), edit_(edit) {}

    int Init() override {
        ProcedureName = "UpdateGLDepr";
        if (int level = Form::Init()) return level;
        Window& w = window();
        OkControl = w.id("?OK");
        FirstField = w.id("?GLDP:Date");
        AddItem(w.id("?Cancel"), RequestCancelled);
        if (ProcedureFrame* frame = ProcedureFrame::of(*this)) {
            frame->useNavigation({w.id("?OK")});
            frame->useEditMenu();
            frame->setHelpTopic(kDeprLineHelpTopic);
        }
        w["?GLDP:FPPOSTED"].alert(Key::F2);
        setUpHistory();
        SetAlerts();
        if (PrimeUpdate() != Level::GoOn) return Level::DealtWith;
        w["?GLDP:UD1AMOUNT:Prompt"].setText(clip(EQH.UD1DEPRECIATIONDESC.str()));
        w.setTitle(Request == InsertRecord   ? "Adding a Line Item"
                   : Request == ChangeRecord ? "Changing a Line Item"
                   : Request == ViewRecord   ? "View Record"
                                             : "");
        showLabel();
        Open();
        return Level::GoOn;
    }

    void PrimeFields() override { GLDP.EquipmentID = EQH.EQUIPMENTID; }

    int TakeAccepted() override {
        Window& w = window();
        const int field = w.field();
        if (field == w.id("?Help")) w.pressKey(Key::F1);
        else if (field == w.id("?EDITFIELDS")) applyEdit();
        else if (field == w.id("?DateCalendar")) pickDate();
        else if (field == w.id("?PeriodLookup")) pickPeriod();
        else if (field == w.id("?GLDP:FPPOSTED") && !AcceptAll && !checkPeriod()) return Level::DealtWith;
        else if (field == w.id("?GLDP:FPPOSTED")) showLabel();
        else if (field == OkControl && Request != ViewRecord) {
            Update();
            GLDP.POSTED = GLDP.ACTUALAMOUNT != 0 || GLDP.FPPOSTED != 0 ? 1 : 0;
        }
        return Form::TakeAccepted();
    }

    int TakeFieldEvent() override {
        Window& w = window();
        if (w.eventCode() == Ev::AlertKey && w.keyCode() == Key::F2 && w.field() == w.id("?GLDP:FPPOSTED")) {
            if (w["?PeriodLookup"].visible()) pickPeriod();
            return Level::DealtWith;
        }
        const bool periodRecalled =
            w.eventCode() == Ev::AlertKey && w.keyCode() == HistoryKey && w.field() == w.id("?GLDP:FPPOSTED");
        const int level = Form::TakeFieldEvent();
        if (periodRecalled) showLabel();  // the period comes back with its label
        return level;
    }

private:
    // Ctrl+' puts back a field's value of the line saved last: the month, the methods' amounts and
    // values, the amount and the period posted.
    void setUpHistory() {
        Window& w = window();
        HistoryKey = Key::CtrlQuote;
        AddHistoryFile(GLDP, saved());
        std::vector<std::string> fields = {"Date", "ACTUALAMOUNT", "FPPOSTED"};
        for (const MethodRow& m : methodRows())
            for (const char* equate : {m.amount, m.value}) fields.emplace_back(equate + 6);  // after "?GLDP:"
        for (const std::string& f : fields)
            AddHistoryField(w.id("?GLDP:" + f), GLDEPRRecord::descriptor().field(f)->number);
    }
    static GLDEPRRecord& saved() {
        thread_local GLDEPRRecord copy;
        return copy;
    }

    void applyEdit() {
        Window& w = window();
        const bool on = edit_ != 0;
        for (const char* equate : {"?GLDP:ACTUALAMOUNT", "?GLDP:FPPOSTED", "?PeriodLookup"}) w[equate].hide(!on);
        for (const char* equate : {"?ActualAmountText", "?FPPostedText"}) w[equate].hide(on);
        w.displayAll();
    }

    void showLabel() {
        LocalRecord<GLFISCALRecord> p;
        p.rec.FiscalPeriod = static_cast<uint16_t>(GLDP.FPPOSTED);
        GLDP.FPPOSTEDLABEL =
            GLDP.FPPOSTED != 0 && p.file().tryFetch("KEYFISCALPERIODDOWN") == 0 ? p.rec.FPLabel.str() : "";
        window()["?GLDP:FPPOSTEDLABEL"].setText(clip(GLDP.FPPOSTEDLABEL.str()));
        window().displayAll();
    }

    // A period posted must be on file; the period list opens for one that is not.
    bool checkPeriod() {
        if (GLDP.FPPOSTED != 0) {
            LocalRecord<GLFISCALRecord> p;
            p.rec.FiscalPeriod = static_cast<uint16_t>(GLDP.FPPOSTED);
            if (p.file().tryFetch("KEYFISCALPERIODDOWN") != 0 && !pickedPeriod()) {
                window().select("?GLDP:FPPOSTED");
                return false;
            }
        }
        showLabel();
        return true;
    }

    bool pickedPeriod() {
        if (Request == ViewRecord) return false;
        GLF.FiscalPeriod = static_cast<uint16_t>(GLDP.FPPOSTED > 0 ? GLDP.FPPOSTED : 0);
        globalRequest() = SelectRecord;
        BrowseGLFiscal();
        if (globalResponse() != RequestCompleted) return false;
        GLDP.FPPOSTED = static_cast<int16_t>(GLF.FiscalPeriod);
        return true;
    }

    void pickPeriod() {
        Update();
        if (pickedPeriod()) showLabel();
    }

    void pickDate() {
        Update();
        if (const std::optional<Date> chosen = askDate("Select a Date", GLDP.Date)) GLDP.Date = *chosen;
        window().displayAll();
    }

    uint8_t& edit_;
};

}  // namespace

void UpdateGLDepr() {
    uint8_t edit = 0;
    Window w("Update the GLDepr File", {0, 0, 300, 260});
    buildWindow(w, edit);
    DepreciationLineForm form(w, edit);
    globalResponse() = form.Run();
}

QRV_REGISTER_PROCEDURE("UPDATEGLDEPR", &UpdateGLDepr);

}  // namespace qrv
