// "Update the EQLimits File": one format of the fixed asset report, kept in the equipment module's
// limit file (family "Fixed Assets"): the title, the range of assets and of class codes, sold
// assets, sorting and subtotals by class, the effective month, the order, readability bars and the
// orientation. "Save and Print" writes the format as it stands and prints it at once. The format's
// owner is set only by "Load Defaults"; its lock is honoured by the list and set nowhere here.
#include <algorithm>

#include "assets_loans/asset_procedures.h"
#include "frame/procedure_frame.h"
#include "reports/limits/limit_families.h"
#include "reports/limits/limit_set_rules.h"
#include "runtime/values/clock.h"
#include "runtime/windows/display.h"
#include "runtime/windows/form.h"
#include "runtime/records/local_record.h"
#include "runtime/windows/message_box.h"
#include "runtime/values/text.h"
#include "suite/records/droplist.h"
#include "suite/records/equipment.h"
#include "suite/services/drop_list.h"
#include "suite/services/call_globals.h"
#include "suite/services/report_globals.h"
#include "suite/services/session_globals.h"
#include "suite/services/procedure_registry.h"
#include "suite/services/readability_bars.h"

namespace qrv {

namespace {

constexpr const char* kHelpPage = "html/GL_Fixed_Asset_Report.htm";
constexpr const char* kTopic = "html/GL_Fixed_Asset_Report.htm#InsertOrChange";

// The controls are bound to these two texts, so the struct has to live as long as the window;
// refresh() fills it again whenever the range may have changed.
struct Descriptions {
    Str<30> from, to;
};

// Binds the controls straight to the EQLM buffer, so a change on screen lands in the record that
// is saved. Several fields carry a meaning their names do not suggest: SELECTEDFP holds the choice
// to include sold assets, INCLUDEINACTIVE sorting by class and SKIPEQUIPMENT the class subtotals.
void buildWindow(Window& w, Descriptions& d) {
    w.prompt("?EQLM:ReportTitle:Prompt", "Report Title", {});
    w.entry("?EQLM:ReportTitle", {}, EQLM.ReportTitle, "@s40");
    const Control& assets = w.group("?AssetGroup", "Asset ID", {});
    w.check("?EQLM:SELECTEDEQUIPMENT", "Select Fixed Assets:", {}, EQLM.SELECTEDEQUIPMENT).in(assets);
    w.prompt("?EQLM:EquipmentFrom:Prompt", "From", {}).in(assets);
    w.entry("?EQLM:EquipmentFrom", {}, EQLM.EquipmentFrom, "@s10").in(assets);
    w.button("?EQFromLookup", "...", {}).in(assets);
    w.string("?EQFROMDESC", "", {}).use(d.from).picture("@s30").in(assets);
    w.prompt("?EQLM:EquipmentTo:Prompt", "To", {}).in(assets);
    w.entry("?EQLM:EquipmentTo", {}, EQLM.EquipmentTo, "@s10").in(assets);
    w.button("?EQToLookup", "...", {}).in(assets);
    w.string("?EQTODESC", "", {}).use(d.to).picture("@s30").in(assets);
    w.check("?EQLM:SELECTEDFP", "Include Assets that have been sold", {}, EQLM.SELECTEDFP).in(assets);

    const Control& classes = w.group("?ClassGroup", "Class Codes", {});
    w.check("?EQLM:SELECTEDCLASS", "Select Class Codes:", {}, EQLM.SELECTEDCLASS).in(classes);
    w.prompt("?EQLM:ClassFrom:Prompt", "From", {}).in(classes);
    w.dropCombo("?EQLM:ClassFrom", {}, EQLM.ClassFrom).in(classes);
    w.prompt("?EQLM:ClassTo:Prompt", "To", {}).in(classes);
    w.dropCombo("?EQLM:ClassTo", {}, EQLM.ClassTo).in(classes);
    w.check("?EQLM:INCLUDEINACTIVE", "Sort by Class Code", {}, EQLM.INCLUDEINACTIVE).in(classes);
    w.check("?EQLM:SKIPEQUIPMENT", "Subtotal by Class Code", {}, EQLM.SKIPEQUIPMENT).in(classes);

    // The radio values are stored as 0 or 1 in SELECTEDDATES; refresh() enables the date entry and
    // its calendar button only for 1.
    const Control& month = w.option("?EQLM:SELECTEDDATES", "Effective Month", {}, EQLM.SELECTEDDATES);
    w.radio(month, "?EQLM:SELECTEDDATES:Current", "Current Month", {}, "0");
    w.radio(month, "?EQLM:SELECTEDDATES:Month", "Month", {}, "1");
    w.entry("?EQLM:DATEFROM", {}, EQLM.DATEFROM, "@d014").in(month);
    w.button("?DateCalendar", "...", {}).in(month);

    const Control& order = w.option("?EQLM:REPORTFORMAT", "Sorting Fixed Assets by", {}, EQLM.REPORTFORMAT);
    w.radio(order, "?EQLM:REPORTFORMAT:I", "Asset ID", {}, "I");
    w.radio(order, "?EQLM:REPORTFORMAT:N", "Asset Description", {}, "N");
    w.radio(order, "?EQLM:REPORTFORMAT:D", "Purchase Date", {}, "D");

    const Control& options = w.group("?OptionsGroup", "Options", {});
    w.check("?EQLM:COLORBARS", "Readability Bars", {}, EQLM.COLORBARS).in(options);
    w.button("?BarColor", "", {}).handCursor().in(options);  // the colour's sample, clicked to change it
    const Control& orientation = w.option("?EQLM:ORIENTATION", "Orientation", {}, EQLM.ORIENTATION);
    w.radio(orientation, "?EQLM:ORIENTATION:P", "Portrait", {}, "P");
    w.radio(orientation, "?EQLM:ORIENTATION:L", "Landscape", {}, "L");

    w.button("?LoadDefaults", "Load Defaults", {});
    w.button("?OK", "&OK", {}).makeDefault();
    w.button("?Cancel", "&Cancel", {});
    w.button("?Help", "&Help", {});
    w.button("?SaveAndPrint", "Save and &Print", {});
}

// Returns no value for a blank or unknown id, and a possibly empty text for an asset on file, so
// checkAsset can tell a missing asset from one without a description. The lookup uses a local
// record and leaves the shared EQH buffer alone.
std::optional<std::string> assetDescription(const std::string& id) {
    if (id.empty()) return std::nullopt;
    LocalRecord<EQHEADERRecord> a;
    a.rec.EQUIPMENTID = id;
    if (a.file().tryFetch("KEYEQUIPMENTID") != 0) return std::nullopt;
    return clip(cutToChars(a.rec.DESCRIPTION.str(), 30));
}

// The class codes the class drop combos offer: those of the drop list "EQH Class Code".
std::vector<std::string> classCodes() { return dropListValues(kClassCodeList); }

// Edits one format through the shared EQLM buffer. TakeAccepted sends buttons and fields to the
// private helpers, and these finish with refresh() to bring descriptions, enabled controls and the
// colour sample back in line with the buffer.
class AssetFormatForm : public Form {
public:
    AssetFormatForm(Window& w, Descriptions& d) : Form(w, access(EQLM)), d_(d) {}

    // The order matters: the controls, history and class lists are set up first, PrimeUpdate then
    // prepares the record, and only after that are the caption and the first refresh() worked out,
    // since both read EQLM.
    int Init() override {
        ProcedureName = "UpdateGLAssetReportLimits";
        if (int level = Form::Init()) return level;
        Window& w = window();
        OkControl = w.id("?OK");
        FirstField = w.id("?EQLM:ReportTitle");
        AddItem(w.id("?Cancel"), RequestCancelled);
        // The frame's extras are optional: without a ProcedureFrame the form still works, only
        // without this navigation, edit menu, help topic, letter case and remembered entries.
        if (ProcedureFrame* frame = ProcedureFrame::of(*this)) {
            frame->useNavigation({w.id("?OK")});
            frame->useEditMenu();
            frame->setHelpTopic(kTopic);
            frame->useLetterCase(w.id("?EQLM:ReportTitle"), "ReportTitle");
            for (const char* equate :
                 {"?EQLM:ClassFrom", "?EQLM:ClassTo", "?EQLM:EquipmentFrom", "?EQLM:EquipmentTo", "?EQLM:ReportTitle"})
                frame->rememberEntries(w.id(equate), equate);
        }
        HistoryKey = Key::CtrlQuote;
        AddHistoryFile(EQLM, saved());
        // Each name serves twice, as the control's equate after "?EQLM:" and as the field's name
        // in the record descriptor, so it must match both.
        for (const char* field : {"ReportTitle", "SELECTEDEQUIPMENT", "EquipmentFrom", "EquipmentTo", "SELECTEDFP",
                                  "SELECTEDCLASS", "ClassFrom", "ClassTo", "INCLUDEINACTIVE", "SKIPEQUIPMENT",
                                  "SELECTEDDATES", "DATEFROM", "REPORTFORMAT", "COLORBARS", "ORIENTATION"})
            AddHistoryField(w.id(std::string("?EQLM:") + field), EQLIMITSRecord::descriptor().field(field)->number);
        for (const char* equate : {"?EQLM:EquipmentFrom", "?EQLM:EquipmentTo", "?EQLM:DATEFROM"})
            w[equate].alert(Key::F2);
        // Both combos get the same values, read once here; offerNewClass() loads them again after
        // the list's editor has been open.
        const std::vector<std::string> codes = classCodes();
        for (const char* equate : {"?EQLM:ClassFrom", "?EQLM:ClassTo"}) w[equate].items(codes);
        SetAlerts();
        if (PrimeUpdate() != Level::GoOn) return Level::DealtWith;
        // Neither priming a new format nor an older record guarantees an orientation, so a blank
        // one becomes portrait before the window opens and a radio button is always marked.
        if (clip(EQLM.ORIENTATION.str()).empty()) EQLM.ORIENTATION = "P";
        w.setTitle(caption());
        refresh();
        Open();
        return Level::GoOn;
    }

    // Shares primeNewFormat() with loadDefaults(), so a new format and a reset one start from the
    // same family and order.
    void PrimeFields() override { primeNewFormat(); }

    // Runs the form's own action first and then passes the event to the base class, except when a
    // typed asset is refused: that returns early, and the base never sees the entry as accepted.
    int TakeAccepted() override {
        Window& w = window();
        const Control* c = w.control(w.field());
        const std::string equate = c ? c->equate() : std::string();
        if (equate == "?Help") w.pressKey(Key::F1);
        else if (equate == "?LoadDefaults") loadDefaults();
        else if (equate == "?SaveAndPrint") saveAndPrint();
        else if (equate == "?BarColor") chooseBarColour();
        else if (equate == "?EQFromLookup") pickAsset(true);
        else if (equate == "?EQToLookup") pickAsset(false);
        else if (equate == "?DateCalendar") pickMonth();
        else if (equate == "?EQLM:EquipmentFrom" || equate == "?EQLM:EquipmentTo") {
            // While AcceptAll is set neither this check nor the class offer below runs, so
            // accepting all fields at once opens no lookup window.
            if (!AcceptAll && !checkAsset(equate == "?EQLM:EquipmentFrom")) return Level::DealtWith;
        } else if ((equate == "?EQLM:ClassFrom" || equate == "?EQLM:ClassTo") && !AcceptAll) {
            // The offer comes before the copy, so the editor is closed again when "To" is filled.
            // With "From" 10 and an empty "To", the range becomes 10 to 10.
            offerNewClass(equate == "?EQLM:ClassFrom" ? EQLM.ClassFrom : EQLM.ClassTo);
            if (equate == "?EQLM:ClassFrom" && clip(EQLM.ClassTo.str()).empty()) EQLM.ClassTo = EQLM.ClassFrom;
        }
        // A prefix test: any control bound to an EQLM field redraws the dependent parts, while the
        // plain buttons leave that to their own helpers.
        if (equate.rfind("?EQLM:", 0) == 0) refresh();
        return Form::TakeAccepted();
    }

    // Entering an empty "To" field proposes the "From" value, so a range of one asset or class
    // needs typing only once. A "To" that already holds something is left alone.
    int TakeSelected() override {
        Window& w = window();
        if (w.field() == w.id("?EQLM:EquipmentTo") && clip(EQLM.EquipmentTo.str()).empty()) {
            EQLM.EquipmentTo = EQLM.EquipmentFrom;
            refresh();
        } else if (w.field() == w.id("?EQLM:ClassTo") && clip(EQLM.ClassTo.str()).empty()) {
            EQLM.ClassTo = EQLM.ClassFrom;
            refresh();
        }
        // REPORTFILTER is shared between uses: here it names the class code list, while
        // saveAndPrint() puts a format's identifier in it. Each use therefore sets it afresh just
        // beforehand.
        if (w.field() == w.id("?EQLM:ClassFrom") || w.field() == w.id("?EQLM:ClassTo"))
            REPORTFILTER.set(Str<3000>(std::string(kClassCodeList)));
        return Form::TakeSelected();
    }

    int TakeFieldEvent() override {
        Window& w = window();
        // F2 does the work of the lookup button beside the field. For the date it acts only while
        // "Month" is chosen, in step with the disabled calendar button. The key counts as dealt
        // with in either case.
        if (w.eventCode() == Ev::AlertKey && w.keyCode() == Key::F2) {
            if (w.field() == w.id("?EQLM:EquipmentFrom")) pickAsset(true);
            else if (w.field() == w.id("?EQLM:EquipmentTo")) pickAsset(false);
            else if (w.field() == w.id("?EQLM:DATEFROM") && EQLM.SELECTEDDATES == 1) pickMonth();
            return Level::DealtWith;
        }
        return Form::TakeFieldEvent();
    }

    // The date is stamped before the base class completes the form, so that it is in the buffer
    // when the record is written; viewing leaves it untouched.
    int TakeCompleted() override {
        if (Request != ViewRecord) EQLM.MODIFYDATE = today();
        return Form::TakeCompleted();
    }

protected:
    // Deletion goes through the report format's own routine instead of the form's default.
    // Anything but an ok report returns Notify, so the form does not take the record as removed.
    int RemoveRecord() override {
        return deleteAssetReportFormat(EQLM.LimitID).report().ok() ? Level::Benign : Level::Notify;
    }

private:
    // The history copy is static, so it outlives a single form, and thread_local, so forms on
    // different threads do not overwrite each other's.
    static EQLIMITSRecord& saved() {
        thread_local EQLIMITSRecord copy;
        return copy;
    }

    // REPORT holds the family that marks a row as a fixed asset format in a limit file it shares
    // with others; "I" selects the order by asset ID.
    void primeNewFormat() {
        EQLM.REPORT = std::string(kFixedAssetFamily);
        EQLM.REPORTFORMAT = "I";
    }

    std::string caption() const {
        const std::string title = clip(EQLM.ReportTitle.str());
        // A new format has its own fixed caption without the title; a request other than view,
        // insert or change shows just the title in brackets.
        switch (Request) {
            case ViewRecord: return "View Record";
            case InsertRecord: return "Adding a Fixed Asset Listing  (New)";
            case ChangeRecord: return "Changing a Fixed Asset Listing  (" + title + ")";
            default: return "  (" + title + ")";
        }
    }

    // The descriptions beside the asset range and the controls each switch enables.
    void refresh() {
        Window& w = window();
        d_.from = assetDescription(clip(EQLM.EquipmentFrom.str())).value_or("");
        d_.to = assetDescription(clip(EQLM.EquipmentTo.str())).value_or("");
        // Each switch governs its whole group, prompts and lookup buttons included. Disabling a
        // group does not clear its values, so they return when the switch is set again.
        const bool assets = EQLM.SELECTEDEQUIPMENT != 0, classes = EQLM.SELECTEDCLASS != 0,
                   month = EQLM.SELECTEDDATES == 1;
        for (const char* equate : {"?EQLM:EquipmentFrom:Prompt", "?EQLM:EquipmentFrom", "?EQFromLookup", "?EQFROMDESC",
                                   "?EQLM:EquipmentTo:Prompt", "?EQLM:EquipmentTo", "?EQToLookup", "?EQTODESC"})
            w[equate].disable(!assets);
        for (const char* equate :
             {"?EQLM:ClassFrom:Prompt", "?EQLM:ClassFrom", "?EQLM:ClassTo:Prompt", "?EQLM:ClassTo"})
            w[equate].disable(!classes);
        for (const char* equate : {"?EQLM:DATEFROM", "?DateCalendar"}) w[equate].disable(!month);
        Control& sample = w["?BarColor"];
        Colours colours = sample.colours();
        // Only a positive BarColor is shown as a colour; 0 or less leaves the sample button in its
        // own.
        colours.background = EQLM.BarColor > 0 ? EQLM.BarColor : kOwnColour;
        sample.colours(colours);
        w.displayAll();
        w.refresh();
    }

    // A class code typed that the drop list lacks opens the list's editor with it, to be added.
    void offerNewClass(const Str<30>& typed) {
        const std::string code = clip(typed.str());
        const std::vector<std::string> codes = classCodes();
        // A blank code or an exact match needs no editor, so leaving the field unchanged does not
        // interrupt the user.
        if (code.empty() || std::find(codes.begin(), codes.end(), code) != codes.end()) return;
        REPORTFILTER.set(Str<3000>(std::string(kClassCodeList)));
        DRP.Value = code;
        // The editor is told to insert through the global request, which is saved and put back so
        // that the rest of the form does not see the changed value.
        const int32_t request = globalRequest();
        globalRequest() = InsertRecord;
        UpdateDropList();
        globalRequest() = request;
        // Read again whatever the editor's outcome, and given to both combos, so a code just added
        // can be picked in either.
        const std::vector<std::string> now = classCodes();
        for (const char* equate : {"?EQLM:ClassFrom", "?EQLM:ClassTo"}) window()[equate].items(now);
    }

    // A typed asset must be on file: the equipment list opens for one that is not. A "From" fills
    // an empty "To".
    bool checkAsset(bool from) {
        // A blank id passes without a lookup, leaving that end of the range open to be filled
        // later.
        Str<10>& field = from ? EQLM.EquipmentFrom : EQLM.EquipmentTo;
        const std::string id = clip(field.str());
        if (!id.empty() && !assetDescription(id)) {
            // EQH carries the typed id to the equipment list and brings the chosen one back. If
            // nothing is chosen, the cursor returns to the field and false makes TakeAccepted()
            // stop.
            EQH.EQUIPMENTID = id;
            if (!pickedAsset()) {
                window().select(from ? "?EQLM:EquipmentFrom" : "?EQLM:EquipmentTo");
                return false;
            }
            field = EQH.EQUIPMENTID.str();
        }
        if (from && clip(EQLM.EquipmentTo.str()).empty()) EQLM.EquipmentTo = EQLM.EquipmentFrom;
        refresh();
        return true;
    }

    // Calls the equipment list by its registered name and reads the answer from the global
    // response. The caller must put the starting id in EQH first, and may read EQH afterwards only
    // when this returns true.
    bool pickedAsset() {
        globalRequest() = SelectRecord;
        ProcedureRegistry::instance().call("BROWSEEQHEADER");
        return globalResponse() == RequestCompleted;
    }

    void pickAsset(bool from) {
        // Brings what is typed on screen into the buffer first; otherwise the list would start
        // from an outdated id. After a choice checkAsset() is run for its side effects, the fill
        // of "To" and the refresh, so its result is dropped.
        Update();
        Str<10>& field = from ? EQLM.EquipmentFrom : EQLM.EquipmentTo;
        EQH.EQUIPMENTID = field.str();
        if (!pickedAsset()) return;
        field = EQH.EQUIPMENTID.str();
        (void)checkAsset(from);
    }

    void pickMonth() {
        Update();
        // A cancelled calendar returns no date, and the month stays as it was.
        if (const std::optional<Date> chosen = askDate("Select a Date", EQLM.DATEFROM)) EQLM.DATEFROM = *chosen;
        refresh();
    }

    void chooseBarColour() {
        Update();
        // DECIMALVARIABLE carries the colour both ways: the present one goes in before the dialog,
        // and whatever it holds afterwards becomes the new BarColor.
        DECIMALVARIABLE.set(Dec<11, 2>(Decimal(EQLM.BarColor)));
        READABILITYBARS();
        EQLM.BarColor = static_cast<int32_t>(DECIMALVARIABLE.get().value().toLong());
        refresh();
    }

    // Replaces the values in the buffer only; the file changes when the form is saved. An answer
    // other than the first button, "Yes", leaves everything as it is.
    void loadDefaults() {
        if (message("Are you sure you want to replace the displayed|limits with default limits?",
                    "Confirm Loading Default Limits", Icon::Question, "&Yes|&No") != 1)
            return;
        // The identifier and title are carried over the reset, so the same record is still the one
        // being edited and keeps its name in the list.
        const uint32_t id = EQLM.LimitID;
        const std::string title = EQLM.ReportTitle.str();
        EQLM = EQLIMITSRecord{};
        EQLM.LimitID = id;
        EQLM.ReportTitle = title;
        primeNewFormat();
        EQLM.USERID = USERID.get().str();
        EQLM.ORIENTATION = "P";
        refresh();
    }

    // Writes the format as it stands, prints it, and shows it again as the file has it. The caption
    // stays as the form opened: a new format keeps "Adding ...  (New)".
    void saveAndPrint() {
        Update();
        FileManager& f = updateFile();
        // A new format has to be inserted before it can be printed, because the report finds it in
        // the file by its identifier. When the write fails the method ends here and nothing is
        // printed.
        if (Request == InsertRecord) {
            if (SaveRecord() != Level::Benign) return;
            Request = ChangeRecord;  // a later OK changes the format just added
        } else if (f.tryUpdate() != 0) {
            message(f.errorText() + " Saving EQLimits");
            return;
        }
        // Kept in a local because the report may use the EQLM buffer itself; the identifier is
        // restored below and the record fetched again by it before the form is redrawn.
        const uint32_t id = EQLM.LimitID;
        REPORTFILTER.set(Str<3000>(std::to_string(id)));
        PrintGLAssetReport();
        // A preview setting of 0 after the report is put back to 1; other values stay.
        if (GLO_PRINTPREVIEW.load() == 0) GLO_PRINTPREVIEW = 1;
        EQLM.LimitID = id;
        f.tryFetch("KEYLIMITID");
        refresh();
    }

    Window& w() { return window(); }

    Descriptions& d_;
};

}  // namespace

void UpdateGLAssetReportLimits() {
    // The descriptions are declared before the window and the form, which refer to them, so they
    // are destroyed last.
    Descriptions d;
    Window w("Update the EQLimits File", {0, 0, 320, 320});
    w.setHelp("", kHelpPage);
    buildWindow(w, d);
    AssetFormatForm form(w, d);
    globalResponse() = form.Run();
}

QRV_REGISTER_PROCEDURE("UPDATEGLASSETREPORTLIMITS", &UpdateGLAssetReportLimits);

}  // namespace qrv
