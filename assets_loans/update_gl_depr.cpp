// "Update the GLDepr File": one month's depreciation line of a fixed asset corrected by hand: its
// month, the amount and value of each method it shows, and behind "Edit" the amount and fiscal
// period it was posted with. The line counts as posted when either is set. Taking both away from
// a posted line would have the next depreciation batch post it again, so the form asks first.
#include "accounts/fiscal_procedures.h"
#include "assets_loans/asset_procedures.h"
#include "data/gldepr.h"
#include "data/glfiscal.h"
#include "frame/procedure_frame.h"
#include "runtime/windows/display.h"
#include "runtime/windows/form.h"
#include "runtime/records/local_record.h"
#include "runtime/windows/message_box.h"
#include "runtime/values/text.h"
#include "suite/records/equipment.h"
#include "suite/services/procedure_registry.h"

namespace qrv {

namespace {

constexpr const char* kDeprLineHelpTopic =
    "html/GL_Fixed_Assets.htm#gl_fa_insert_or_change_a_depreciation_schedule_line_item";

void buildWindow(Window& w, uint8_t& edit) {
    const Control& schedule = w.group("?ScheduleGroup", "Depreciation Schedule Information", {});
    w.prompt("?GLDP:Date:Prompt", "Month/Year", {}).in(schedule);
    w.entry("?GLDP:Date", {}, GLDP.Date, "@d014").in(schedule);
    w.button("?DateCalendar", "...", {}).in(schedule);
    const struct {
        const char* caption;
        const char* amount;
        const char* value;
        Dec<15, 2>* amountField;
        Dec<15, 2>* valueField;
    } methods[] = {
        {"Straight Line", "?GLDP:SLAMOUNT", "?GLDP:SLVALUE", &GLDP.SLAMOUNT, &GLDP.SLVALUE},
        {"Sum of Years' Digits", "?GLDP:SYAMOUNT", "?GLDP:SYVALUE", &GLDP.SYAMOUNT, &GLDP.SYVALUE},
        {"Double-Rate Declining Balance", "?GLDP:DDBAMOUNT", "?GLDP:DDBVALUE", &GLDP.DDBAMOUNT, &GLDP.DDBVALUE},
        {"User Defined", "?GLDP:UD1AMOUNT", "?GLDP:UD1VALUE", &GLDP.UD1AMOUNT, &GLDP.UD1VALUE}};
    for (const auto& m : methods) {
        const Control& row = w.group(std::string(m.amount) + ":Group", m.caption, {}).in(schedule);
        w.prompt(std::string(m.amount) + ":Prompt", "Amount to Depreciate", {}).in(row);
        w.entry(m.amount, {}, *m.amountField, "@n-15.2b").in(row);
        w.prompt(std::string(m.value) + ":Prompt", "Value After Depreciation", {}).in(row);
        w.entry(m.value, {}, *m.valueField, "@n-15.2b").in(row);
    }
    const Control& posting = w.group("?PostingGroup", "Posting Information", {});
    w.prompt("?GLDP:ACTUALAMOUNT:Prompt", "Actual Amount Posted:", {}).in(posting);
    w.entry("?GLDP:ACTUALAMOUNT", {}, GLDP.ACTUALAMOUNT, "@n-15.2b").readOnly().skip().in(posting);
    w.prompt("?GLDP:FPPOSTED:Prompt", "Fiscal Period Posted:", {}).in(posting);
    w.entry("?GLDP:FPPOSTED", {}, GLDP.FPPOSTED, "@n3b").readOnly().skip().in(posting);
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
        SetAlerts();
        if (PrimeUpdate() != Level::GoOn) return Level::DealtWith;
        postedAtOpen_ = GLDP.POSTED != 0;
        const std::string ownMethod = clip(EQH.UD1DEPRECIATIONDESC.str());
        if (!ownMethod.empty()) w["?GLDP:UD1AMOUNT:Group"].setText(ownMethod);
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
            const bool posted = GLDP.ACTUALAMOUNT != 0 || GLDP.FPPOSTED != 0;
            if (postedAtOpen_ && !posted &&
                message("This line has been posted. With no amount and period posted it will be offered to the next "
                        "depreciation batch|and posted again.||Mark it not posted?",
                        "Depreciation Posted", Icon::Question, "&Yes|&No") != 1)
                return Level::DealtWith;
            GLDP.POSTED = posted ? 1 : 0;
        }
        return Form::TakeAccepted();
    }

    int TakeFieldEvent() override {
        Window& w = window();
        if (w.eventCode() == Ev::AlertKey && w.keyCode() == Key::F2 && w.field() == w.id("?GLDP:FPPOSTED")) {
            if (w["?PeriodLookup"].visible()) pickPeriod();
            return Level::DealtWith;
        }
        return Form::TakeFieldEvent();
    }

private:
    void applyEdit() {
        Window& w = window();
        const bool on = edit_ != 0 && Request != ViewRecord;
        for (const char* equate : {"?GLDP:ACTUALAMOUNT", "?GLDP:FPPOSTED"}) w[equate].readOnly(!on).skip(!on);
        w["?PeriodLookup"].hide(!on);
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
    bool postedAtOpen_ = false;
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
