// The one design of the limit-set forms (reports/limits/limit_set_form.h).
#include "reports/limits/limit_set_form.h"

#include "data/glfiscal.h"
#include "data/glmaster.h"
#include "data/glstmt.h"
#include "data/systems.h"
#include "suite/services/job_name_search.h"
#include "frame/procedure_frame.h"
#include "reports/limits/limit_set_rules.h"
#include "runtime/values/clock.h"
#include "runtime/windows/display.h"
#include "runtime/windows/form.h"
#include "runtime/records/local_record.h"
#include "runtime/windows/message_box.h"
#include "runtime/values/text.h"
#include "suite/records/equipment.h"
#include "suite/records/installation_files.h"
#include "suite/records/jobcost.h"
#include "suite/services/call_globals.h"
#include "suite/services/report_globals.h"
#include "suite/services/session_globals.h"
#include "suite/services/limit_ranges.h"
#include "suite/services/procedure_registry.h"
#include "suite/services/readability_bars.h"
#include "suite/services/update_lim_list.h"

namespace qrv {

namespace {

// Runs one window for editing a limit set held in the shared GLL record; a LimitFormSpec supplies
// what differs between families: window, defaults, rules and optional hooks. runLimitSetForm
// builds the window and runs LimitSetForm, whose Init primes the record before anything reads it.
// Controls are addressed by name, and the text after this prefix is the GLL field's name, so small
// tables can drive enabling, range filling and lookups. An accepted field goes through
// acceptField, which may open a list, adjusts the other end of the range, then calls Reset and
// applyRules. Lists and reports are called through shared globals, which must be set before each
// call.
constexpr std::string_view kFieldPrefix = "?GLL:";

// Each rule pairs a switch with the controls that are enabled only while it is on. applyRules uses
// this table when the spec asks for the common rules and passes over a switch the window lacks.
const std::vector<SwitchRule>& commonRules() {
    static const std::vector<SwitchRule> rules = {
        {"?GLL:SELECTEDFP",
         {"?GLL:FPFROM:Prompt", "?GLL:FPFROM", "?FPFromLookup", "?GLL:FPTO:Prompt", "?GLL:FPTO", "?FPToLookup"}},
        {"?GLL:SELECTEDDATES",
         {"?GLL:DATEFROM:Prompt", "?GLL:DATEFROM", "?DateFromCalendar", "?GLL:DATETO:Prompt", "?GLL:DATETO",
          "?DateToCalendar"}},
        {"?GLL:SELECTEDREF", {"?GLL:REFFROM:Prompt", "?GLL:REFFROM", "?GLL:REFTO:Prompt", "?GLL:REFTO"}},
        {"?GLL:SELECTEDAMOUNTS",
         {"?GLL:AMOUNTFROM:Prompt", "?GLL:AMOUNTFROM", "?GLL:AMOUNTTO:Prompt", "?GLL:AMOUNTTO"}},
        {"?GLL:SELECTEDJOBS",
         {"?GLL:JobFrom:Prompt", "?GLL:JobFrom", "?JobFromLookup", "?GLL:JobTo:Prompt", "?GLL:JobTo", "?JobToLookup",
          "?GLL:CostCodeFrom:Prompt", "?GLL:CostCodeFrom", "?CostCodeFromLookup", "?GLL:CostCodeTo:Prompt",
          "?GLL:CostCodeTo", "?CostCodeToLookup", "?GLL:TYPEL", "?GLL:TYPEM", "?GLL:TYPES", "?GLL:TYPEE", "?GLL:TYPEB",
          "?GLL:TYPEG", "?GLL:TYPEINCOME"}},
        {"?GLL:SELECTEDEQUIPMENT",
         {"?GLL:EQFrom:Prompt", "?GLL:EQFrom", "?EQFromLookup", "?GLL:EQTo:Prompt", "?GLL:EQTo", "?EQToLookup",
          "?GLL:CategoryFrom:Prompt", "?GLL:CategoryFrom", "?CategoryFromLookup", "?GLL:CategoryTo:Prompt",
          "?GLL:CategoryTo", "?CategoryToLookup"}},
        {"?GLL:SELECTEDJOURNALS",
         {"?GLL:JOURNALFROM:Prompt", "?GLL:JOURNALFROM", "?GLL:JOURNALTO:Prompt", "?GLL:JOURNALTO"}},
        {"?GLL:SELECTEDCHECKS", {"?GLL:CheckFrom:Prompt", "?GLL:CheckFrom", "?GLL:CheckTo:Prompt", "?GLL:CheckTo"}},
    };
    return rules;
}

// The buttons that pick a period from the period list, and the entries they fill.
struct PeriodLookup {
    const char* button;
    const char* entry;
};
// The reference and journal entries are listed too, since a window may use them for periods. Init
// gives an entry its F2 key from this table only when the window holds both the entry and its
// button.
constexpr PeriodLookup kPeriodLookups[] = {
    {"?FPFromLookup", "?GLL:FPFROM"},           {"?FPToLookup", "?GLL:FPTO"},
    {"?RefFromLookup", "?GLL:REFFROM"},         {"?RefToLookup", "?GLL:REFTO"},
    {"?JournalFromLookup", "?GLL:JOURNALFROM"}, {"?JournalToLookup", "?GLL:JOURNALTO"}};

const PeriodLookup* periodLookupOfButton(std::string_view button) {
    for (const PeriodLookup& l : kPeriodLookups)
        if (button == l.button) return &l;
    return nullptr;
}

struct Range {
    const char* from;
    const char* to;
};
// The order within a pair matters: an empty To is filled from its From, and a To may be raised to
// its From, but never the other way round. Rows for controls a window lacks do no harm, because
// callers look for the other end before copying.
constexpr Range kRanges[] = {{"?GLL:FPFROM", "?GLL:FPTO"},
                             {"?GLL:DATEFROM", "?GLL:DATETO"},
                             {"?GLL:REFFROM", "?GLL:REFTO"},
                             {"?GLL:AMOUNTFROM", "?GLL:AMOUNTTO"},
                             {"?GLL:AccountFrom", "?GLL:AccountTo"},
                             {"?GLL:JobFrom", "?GLL:JobTo"},
                             {"?GLL:CostCodeFrom", "?GLL:CostCodeTo"},
                             {"?GLL:EQFrom", "?GLL:EQTo"},
                             {"?GLL:CategoryFrom", "?GLL:CategoryTo"},
                             {"?GLL:JOURNALFROM", "?GLL:JOURNALTO"},
                             {"?GLL:CheckFrom", "?GLL:CheckTo"}};

// A list that looks up the value of an entry: the file it is tested against and the picker.
struct Lookup {
    // Entry and button are null in the templates inside lookups() and are filled in per end of the
    // range.
    const char* entry;
    const char* button;
    // Called with a clipped, non-blank value: both callers let a blank pass before they get here.
    bool (*onFile)(const std::string& value);
    const char* picker;  // exported name of the list opened for a pick
    void (*seed)(const std::string& value);  // puts the value into the picker's key field
    std::string (*chosen)();  // the picker's key field after a pick
};

// Puts the value into a record of its own, so testing a typed value leaves the global records the
// pickers use (GLM, JCH and the like) as they were. A fetch result of 0 means the key was found.
template <class R, class F>
bool existsBy(const char* key, F set) {
    LocalRecord<R> r;
    set(r.rec);
    return r.file().tryFetch(key) == 0;
}

bool accountOnFile(const std::string& v) {
    return existsBy<GLMASTERRecord>("KEYACCOUNT", [&](auto& r) { r.AccountNumber = v; });
}
bool jobOnFile(const std::string& v) {
    return existsBy<JCHEADERRecord>("KEYJOBID", [&](auto& r) { r.JobID = v; });
}
bool costCodeOnFile(const std::string& v) {
    return existsBy<JCCODERecord>("KEYCOSTCODE", [&](auto& r) { r.CostCode = v; });
}
bool equipmentOnFile(const std::string& v) {
    return existsBy<EQHEADERRecord>("KEYEQUIPMENTID", [&](auto& r) { r.EQUIPMENTID = v; });
}
bool categoryOnFile(const std::string& v) {
    return existsBy<EQCODERecord>("KEYCATEGORYID", [&](auto& r) { r.CategoryID = v; });
}

// Built once on first use and const afterwards, so the pointers that lookupOfEntry and
// lookupOfButton hand out stay valid. Seed and chosen work on the global record of the picker's
// file, which is how a value reaches the list and the pick comes back.
const std::vector<Lookup>& lookups() {
    static const std::vector<Lookup> table = [] {
        Lookup account{nullptr,
                       nullptr,
                       accountOnFile,
                       "BROWSEGLMASTER",
                       [](const std::string& v) { GLM.AccountNumber = v; },
                       [] { return clip(GLM.AccountNumber.str()); }};
        Lookup job{nullptr,
                   nullptr,
                   jobOnFile,
                   "BROWSEJCHEADER",
                   [](const std::string& v) { JCH.JobID = v; },
                   [] { return clip(JCH.JobID.str()); }};
        Lookup code{nullptr,
                    nullptr,
                    costCodeOnFile,
                    "BROWSEJCCODE",
                    [](const std::string& v) { JCD.CostCode = v; },
                    [] { return clip(JCD.CostCode.str()); }};
        Lookup equipment{nullptr,
                         nullptr,
                         equipmentOnFile,
                         "BROWSEEQHEADER",
                         [](const std::string& v) { EQH.EQUIPMENTID = v; },
                         [] { return clip(EQH.EQUIPMENTID.str()); }};
        Lookup category{nullptr,
                        nullptr,
                        categoryOnFile,
                        "BROWSEEQCODE",
                        [](const std::string& v) { EQD.CategoryID = v; },
                        [] { return clip(EQD.CategoryID.str()); }};
        std::vector<Lookup> t;
        // Takes the template by value, so the entry and button written here go to a copy. Each
        // call adds a From row and a To row; the five calls below give ten rows.
        auto both = [&t](Lookup l, const char* from, const char* fromButton, const char* to, const char* toButton) {
            l.entry = from;
            l.button = fromButton;
            t.push_back(l);
            l.entry = to;
            l.button = toButton;
            t.push_back(l);
        };
        both(account, "?GLL:AccountFrom", "?AccountFromLookup", "?GLL:AccountTo", "?AccountToLookup");
        both(job, "?GLL:JobFrom", "?JobFromLookup", "?GLL:JobTo", "?JobToLookup");
        both(code, "?GLL:CostCodeFrom", "?CostCodeFromLookup", "?GLL:CostCodeTo", "?CostCodeToLookup");
        both(equipment, "?GLL:EQFrom", "?EQFromLookup", "?GLL:EQTo", "?EQToLookup");
        both(category, "?GLL:CategoryFrom", "?CategoryFromLookup", "?GLL:CategoryTo", "?CategoryToLookup");
        return t;
    }();
    return table;
}

// "?GLL:FPFROM" looks up the field "FPFROM"; "?OK" lacks the prefix and gives null. Callers must
// allow for null.
const FieldDesc* fieldOf(std::string_view equate) {
    if (equate.substr(0, kFieldPrefix.size()) != kFieldPrefix) return nullptr;
    return GLLIMITSRecord::descriptor().field(equate.substr(kFieldPrefix.size()));
}

// Reads the GLL record, not the control, so a value still only on the screen has to be brought
// into the record first; the pick methods call Update() for that.
Value fieldValue(std::string_view equate) {
    const FieldDesc* f = fieldOf(equate);
    return f ? f->get(&GLL) : Value();
}

// A name without a field is ignored. applyRules relies on this when it clears a rule's whole list,
// which also names lookup buttons.
void setField(std::string_view equate, const Value& v) {
    if (const FieldDesc* f = fieldOf(equate)) f->set(&GLL, v);
}

// Text is empty when nothing is left after clipping; anything else is empty when it equals zero.
// An amount of 0.00 or a period of 0 therefore counts as not filled in, and a To holding it takes
// over its From.
bool emptyValue(const Value& v) {
    if (std::holds_alternative<std::string>(v)) return clip(std::get<std::string>(v)).empty();
    return valueToDecimal(v).isZero();
}

bool switchOn(std::string_view equate) { return !emptyValue(fieldValue(equate)); }

}  // namespace

// Gives an empty text for a period that is out of range or not on file, so the result can be shown
// without a further test.
std::string describePeriod(long long period, size_t width) {
    // FiscalPeriod is set through a 16-bit cast. Without this bound 65541 would wrap to 5 and
    // describe the wrong period.
    if (period <= 0 || period > 0xFFFF) return {};
    LocalRecord<GLFISCALRecord> p;
    p.rec.FiscalPeriod = static_cast<uint16_t>(period);
    if (p.file().tryFetch("KEYFISCALPERIODDOWN") != 0) return {};
    std::string text = clip(p.rec.Description.str());
    if (p.rec.Status == "L") text += " (LOCKED)";
    if (p.rec.Status == "C") text += " (CLOSED)";
    // The cut comes after the status is added, so width limits the whole text and a long
    // description can lose part or all of its "(LOCKED)".
    return clip(cutToChars(text, width));
}

namespace {

// Keeps references to the spec and the locals, so both must outlive the form. The base Form works
// on the GLL buffer, which hooks, pickers and the rules here read and change as well.
class LimitSetForm : public Form {
public:
    LimitSetForm(Window& w, const LimitFormSpec& spec, LimitFormLocals& locals)
        : Form(w, access(GLL)), spec_(spec), locals_(locals) {
        HoldNumbersWhenFree = true;  // nothing is written under a new set's number before its account list
    }

    // Works in two halves: keys, lists and history are set up first, then PrimeUpdate readies the
    // record, and what depends on the record's values follows. A non-zero level from the base ends
    // the opening at once.
    int Init() override {
        ProcedureName = spec_.procedureName;
        if (int level = Form::Init()) return level;
        Window& w = window();
        OkControl = w.id("?OK");
        FirstField = w.id("?GLL:ReportTitle");
        AddItem(w.id("?Cancel"), RequestCancelled);
        fillUsers();
        setUpHistory();
        setUpFrame();
        for (const Lookup& l : lookups())
            if (w.find(l.entry)) w[l.entry].alert(Key::F2);
        for (const char* period : {"?GLL:FPFROM", "?GLL:FPTO", "?GLL:DATEFROM", "?GLL:DATETO"})
            if (w.find(period)) w[period].alert(Key::F2);
        for (const PeriodLookup& p : kPeriodLookups)
            if (w.find(p.button) && w.find(p.entry)) w[p.entry].alert(Key::F2);
        SetAlerts();
        // Everything below reads GLL, so it has to stay after this call. When priming does not go
        // on, the form is not opened.
        if (PrimeUpdate() != Level::GoOn) return Level::DealtWith;
        setPeriodSpinRanges();
        // The cost type behind TYPEB can carry the installation's own name; a blank name leaves
        // the text the window was built with.
        if (Control* b = w.find("?GLL:TYPEB")) {
            const std::string own = clip(UDCOSTTYPE.get().str());
            if (!own.empty()) b->setText(own);
        }
        if (clip(GLL.ORIENTATION.str()).empty()) GLL.ORIENTATION = "P";
        if (clip(GLL.USERID.str()).empty()) GLL.USERID = USERID.get().str();
        // The same test in saveAndPrint keeps a locked set from being written there; here it
        // disables the data controls.
        if (lockedAgainst(GLL, clip(USERID.get().str()))) w["?DataGroup"].disable();
        if (GENERIC.load() != 0) {
            if (Control* jobs = w.find("?JobsGroup")) jobs->hide();
            if (Control* types = w.find("?GLL:TRIALBALTYPE")) types->hide();
        }
        showDepartments();
        w.setTitle(caption());
        describeOpeningPeriods();
        // The family's hook runs before Reset and applyRules, so changes it makes to the record
        // are taken into account when the controls are enabled.
        if (spec_.hooks) spec_.hooks->opened(w, Request);
        Reset();
        applyRules();
        showBarColour();
        Open();
        return Level::GoOn;
    }

    void PrimeFields() override { primeNewSet(); }

    // The order of the tests decides who handles a button: the table lookups come first, then the
    // family's hook, then the period and calendar buttons. A hook can thus take over
    // "?FPFromLookup" but not "?JobFromLookup". A hook that handled the press, or a field that was
    // refused, ends the event before the base form sees it.
    int TakeAccepted() override {
        Window& w = window();
        const int field = w.field();
        const Control* c = w.control(field);
        const std::string equate = c ? c->equate() : std::string();
        if (equate == "?Help") w.pressKey(Key::F1);
        else if (equate == "?LoadDefaults") loadDefaults();
        else if (equate == "?EditAccountList") editAccountList();
        else if (equate == "?SaveAndPrint") saveAndPrint();
        else if (equate == "?BarColor") chooseBarColour();
        else if (const Lookup* l = lookupOfButton(equate)) pick(*l, true);
        else if (spec_.hooks && spec_.hooks->pressed(w, equate)) return Level::DealtWith;
        else if (const PeriodLookup* p = periodLookupOfButton(equate)) pickPeriod(p->entry);
        else if (equate == "?DateFromCalendar" || equate == "?DateToCalendar")
            pickDate(equate == "?DateFromCalendar" ? "?GLL:DATEFROM" : "?GLL:DATETO");
        else if (equate.rfind(kFieldPrefix, 0) == 0 && !acceptField(equate)) return Level::DealtWith;
        return Form::TakeAccepted();
    }

    int TakeNewSelection() override {
        const std::string equate =
            window().control(window().field()) ? window().control(window().field())->equate() : "";
        // The reference entries count as periods only where the window shows them as spin boxes;
        // as plain entries they wait for the ordinary accept. The answer of acceptField is not
        // used here, so the base form gets the event in either case.
        const Control* spin = window().find(equate);
        const bool periodSpin = (equate == "?GLL:REFFROM" || equate == "?GLL:REFTO") && spin &&
                                spin->kind() == ControlKind::Spin;  // a year-to-date range of periods
        if (equate == "?GLL:FPFROM" || equate == "?GLL:FPTO" || periodSpin) {  // a spin box's arrows accept it
            Update();
            acceptField(equate);
        }
        return Form::TakeNewSelection();
    }

    // Moving into an empty To proposes its From: with JobFrom at 1001 and JobTo blank, entering
    // JobTo puts 1001 there. A To that already holds a value is left alone.
    int TakeSelected() override {
        Window& w = window();
        // Where the family lets focus choose a radio, that choice must pass through acceptField
        // like a click, or the dependent controls would keep their old state.
        if (const Control* option = chooseRadioOnFocus(spec_.radiosChooseOnFocus)) acceptField(option->equate());
        if (const Control* c = w.control(w.field()))
            for (const Range& r : kRanges)
                if (c->equate() == r.to && takesFrom(r) && w.find(r.from) && emptyValue(fieldValue(r.to))) {
                    setField(r.to, fieldValue(r.from));
                    // Both ends now hold the same period, so the description is copied instead of
                    // being fetched again.
                    if (c->equate() == "?GLL:FPTO") locals_.fpToDescription = locals_.fpFromDescription;
                    Reset();
                }
        if (const Control* c = w.control(w.field()); c && spec_.hooks) spec_.hooks->selected(w, c->equate());
        return Form::TakeSelected();
    }

    // F2 on an entry does what its lookup button does, by way of pressLookupOf.
    int TakeFieldEvent() override {
        Window& w = window();
        if (const Control* c = w.control(w.field()); c && w.eventCode() == Ev::AlertKey && w.keyCode() == Key::F2)
            pressLookupOf(c->equate());
        return Form::TakeFieldEvent();
    }

    // The family's hook may refuse completion, which keeps the form open; it is not asked when a
    // set is viewed or deleted.
    int TakeCompleted() override {
        if (Request != ViewRecord && Request != DeleteRecord && spec_.hooks && !spec_.hooks->completing(window()))
            return Level::DealtWith;
        if (Request != ViewRecord) {
            GLL.MODIFYDATE = today();
            // CheckFrom doubles as the store for the chosen department. It is overwritten only
            // while the department list is showing, so other windows keep their check range.
            if (const Control* d = window().find("?Department"); d && d->visible()) GLL.CheckFrom = locals_.department;
        }
        return Form::TakeCompleted();
    }

protected:
    // Replaces the base form's deletion: the rows kept under the set's number go through one
    // service call, and a failure is reported and returned as Notify.
    int RemoveRecord() override {
        return deleteLimitSetRows(GLL.LimitID).report().ok() ? Level::Benign : Level::Notify;
    }

    // An account list a withdrawn new set left under this number is not the new set's.
    void NumbersHeld() override { deleteLimitSetRows(GLL.LimitID).report(); }

private:
    // The family's defaults come last, so they can replace the report or user set here.
    void primeNewSet() {
        GLL.REPORT = spec_.family;
        GLL.USERID = USERID.get().str();
        spec_.primeDefaults(GLL);
    }

    void fillUsers() {
        std::vector<std::string> users;
        LocalRecord<USERFILERecord> u;
        u.file().set("KEYUSERID");
        while (u.file().tryNext() == 0) users.push_back(clip(u.rec.USERID.str()));
        window()["?GLL:USERID"].items(users);
    }

    void setUpHistory() {
        Window& w = window();
        HistoryKey = Key::CtrlQuote;
        AddHistoryFile(GLL, saved());
        // A name with a second colon, such as "?GLL:SELECTEDACCOUNTS:Range", belongs to a prompt
        // or a single radio and is left out, so only the field's main control is tied to its
        // history.
        for (const auto& c : w.controls())
            if (const FieldDesc* f = fieldOf(c->equate());
                f && c->equate().find(':', kFieldPrefix.size()) == std::string::npos)
                AddHistoryField(c->id(), f->number);
    }
    // Lives as long as the thread, not the form, so the history values are still there when
    // another form is opened on the same thread.
    static GLLIMITSRecord& saved() {
        thread_local GLLIMITSRecord copy;
        return copy;
    }

    // Does nothing when the form has no procedure frame, so the form also runs without one.
    void setUpFrame() {
        ProcedureFrame* frame = ProcedureFrame::of(*this);
        if (!frame) return;
        Window& w = window();
        frame->useNavigation({w.id("?OK")});
        frame->useEditMenu();
        frame->setHelpTopic(spec_.helpTopic);
        frame->useLetterCase(w.id("?GLL:ReportTitle"), "ReportTitle");
        // Entries are remembered under the field's name: "?GLL:JobFrom" gives "JobFrom". The
        // prefix is cut off by length alone, so each name in the spec's list must begin with
        // "?GLL:".
        for (const char* equate : spec_.rememberedEntries)
            if (w.find(equate)) frame->rememberEntries(w.id(equate), std::string(equate).substr(kFieldPrefix.size()));
    }

    // The period spin boxes run from the first period on file to the last (in storage order).
    void setPeriodSpinRanges() {
        LocalRecord<GLFISCALRecord> p;
        p.file().setRecordOrder();
        // With no periods on file the spin boxes keep the range the window gave them.
        if (p.file().tryNext() != 0) return;
        // Copied out before the second read, which overwrites the same record.
        const long long low = p.rec.FiscalPeriod;
        p.file().setRecordOrder();
        // Setting the order again starts afresh, so reading backwards gives the last record.
        // Should that read fail, the range shrinks to the first period alone.
        const long long high = p.file().tryPrevious() == 0 ? p.rec.FiscalPeriod : low;
        for (const char* equate : {"?GLL:FPFROM", "?GLL:FPTO"})
            if (Control* c = window().find(equate)) c->range(low, high);
    }

    // The department list is shown only when the window has one and the setup record says
    // departments are used; otherwise CheckFrom is not touched.
    void showDepartments() {
        Control* list = window().find("?Department");
        const std::optional<SYSTEMSRecord> company = readSetupRecord();
        if (!list || !company || !company->UseDepartments) return;
        std::vector<std::vector<std::string>> rows{{"All", ""}};
        // Runs parallel to the rows: entry n is the value kept when row n is chosen. Both vectors
        // must be extended together.
        std::vector<std::string> stored{"All"};
        LocalRecord<GLDEPRecord> d;
        d.file().set("KEYDEPARTMENTID");
        while (d.file().tryNext() == 0) {
            rows.push_back({clip(d.rec.DepartmentID.str()), clip(d.rec.Description.str())});
            stored.push_back(clip(d.rec.DepartmentID.str()));
        }
        list->itemsInColumns(std::move(rows), stored);
        list->unhide();
        window()["?Department:Prompt"].unhide();
        // Only the first five characters of CheckFrom are compared with the department ids.
        const std::string current = clip(sub(GLL.CheckFrom.str(), 1, 5));
        // The search skips the "All" row at the front. A new set, or one whose department is no
        // longer in the list, falls back to "All".
        const bool known =
            Request != InsertRecord && std::find(stored.begin() + 1, stored.end(), current) != stored.end();
        locals_.department = known ? current : "All";
        // An existing set gets the fallback in its record at once; a new set gets it when
        // TakeCompleted stores the choice.
        if (!known && Request != InsertRecord) GLL.CheckFrom = "All";
    }

    // A caption from the family's hook wins. The last case serves deletion and any other request,
    // showing the title alone.
    std::string caption() const {
        if (spec_.hooks)
            if (std::optional<std::string> own = spec_.hooks->caption(Request)) return *own;
        const std::string words = spec_.captionWords;
        switch (Request) {
            case ViewRecord: return "View Record";
            case InsertRecord: return "Adding a " + words + "  (New)";
            case ChangeRecord: return "Changing a " + words + "  (" + clip(GLL.ReportTitle.str()) + ")";
            default: return "  (" + clip(GLL.ReportTitle.str()) + ")";
        }
    }

    // ---- enabling ----
    void applyRules() {
        Window& w = window();
        // Disabling a switch does not change its value, and the rules below follow the value.
        // Where the family wants the switch off as well, acceptField sets it to 0.
        if (Control* noJobs = w.find("?GLL:NOJOBS")) w["?GLL:SELECTEDJOBS"].disable(noJobs->checked());
        if (Control* noEquipment = w.find("?GLL:NOEQUIPMENT"))
            w["?GLL:SELECTEDEQUIPMENT"].disable(noEquipment->checked());
        const std::vector<SwitchRule> none;
        // The family's rules run after the common ones, so for a control named in both the
        // family's state is the one that stays.
        for (const auto* rules : {spec_.commonRules ? &commonRules() : &none, &spec_.familyRules})
            for (const SwitchRule& rule : *rules) {
                if (!w.find(rule.control)) continue;
                // With an onValue the field's text must equal it, which suits radios; without one,
                // any non-empty value turns the rule on.
                const bool on = rule.onValue ? clip(valueToString(fieldValue(rule.control))) == rule.onValue
                                             : switchOn(rule.control);
                for (const char* equate : rule.enables) {
                    // Clearing changes the record, not just the display: once the switch is off,
                    // the old values are gone and do not return when it is turned on again.
                    if (!on && rule.clearWhenOff) setField(equate, Value(0LL));
                    if (Control* c = w.find(equate)) c->disable(!on);
                }
            }
        showAccountChoice();
        // Comes after the tables and the account choice, so the hook has the last word on any
        // control's state.
        if (spec_.hooks) spec_.hooks->applyRules(w);
        w.displayAll();
        w.refresh();
    }

    // The range's controls and "Edit Account List" follow the choice: hidden while another is chosen,
    // or, where the family says so, disabled.
    void showAccountChoice() {
        Window& w = window();
        if (!w.find("?GLL:SELECTEDACCOUNTS:Range")) return;
        // 1 stands for a range and 2 for a list; with any other value the controls of both are
        // hidden or disabled.
        const bool range = GLL.SELECTEDACCOUNTS == 1, list = GLL.SELECTEDACCOUNTS == 2;
        auto follow = [&](const char* equate, bool on) {
            if (spec_.accountChoiceDisables) w[equate].disable(!on);
            else w[equate].hide(!on);
        };
        // The controls come from accountRangeSwitch(), so a control added there follows the choice
        // here too. They are reached without a test, so a window with the Range radio must hold
        // them all.
        for (const char* equate : accountRangeSwitch().enables) follow(equate, range);
        follow("?EditAccountList", list);
    }

    void showBarColour() {
        Control* sample = window().find("?BarColor");
        if (!sample) return;
        Colours c = sample->colours();
        // A colour of 0 or less means none was chosen, and the button goes back to its own
        // background.
        c.background = GLL.BarColor > 0 ? GLL.BarColor : kOwnColour;
        sample->colours(c);
        window().refresh();
    }

    void refreshDescriptions() {
        locals_.fpFromDescription = describePeriod(GLL.FPFROM.value().toLong());
        locals_.fpToDescription = describePeriod(GLL.FPTO.value().toLong());
    }

    // Always describes both ends, ChangeOnly just those of an existing set. NewSetPlain does both
    // too, but a new set's From then loses its status marker while its To keeps it.
    void describeOpeningPeriods() {
        switch (spec_.openingDescriptions) {
            case OpeningDescriptions::Always: return refreshDescriptions();
            case OpeningDescriptions::ChangeOnly:
                if (Request == ChangeRecord) refreshDescriptions();
                return;
            case OpeningDescriptions::NewSetPlain:
                refreshDescriptions();
                if (Request == InsertRecord) locals_.fpFromDescription = periodNameOnly(GLL.FPFROM.value().toLong());
                return;
        }
    }

    // Same bounds and key as describePeriod, but without status marker or width limit.
    static std::string periodNameOnly(long long period) {
        if (period <= 0 || period > 0xFFFF) return {};
        LocalRecord<GLFISCALRecord> p;
        p.rec.FiscalPeriod = static_cast<uint16_t>(period);
        return p.file().tryFetch("KEYFISCALPERIODDOWN") == 0 ? clip(p.rec.Description.str()) : std::string();
    }

    // ---- a field accepted: false stops the event (the focus went back to a field) ----
    bool acceptField(const std::string& equate) {
        // The steps below depend on their order: switches are cleared, a job name becomes an id,
        // To is raised to From, the value is looked up, an empty To is filled, and only then are
        // descriptions, hook and display brought up to date.
        if (equate == "?GLL:NOJOBS" && spec_.noJobsClearsJobs && GLL.NOJOBS) GLL.SELECTEDJOBS = 0;
        if (equate == "?GLL:NOEQUIPMENT" && spec_.noEquipmentClearsEquipment && GLL.NOEQUIPMENT)
            GLL.SELECTEDEQUIPMENT = 0;
        // While AcceptAll is set neither the name search nor a pick list opens. The search comes
        // before the lookup because a typed name is not on file as an id and would open the full
        // job list.
        if (!AcceptAll && (equate == "?GLL:JobFrom" || equate == "?GLL:JobTo") && isEntry(equate) &&
            !findJobByName(equate))
            return false;
        // A To below its From becomes the From, before it is looked up.
        const bool neverBelow = spec_.toNeverBelowFrom || (spec_.accountToNeverBelowFrom && equate == "?GLL:AccountTo");
        // With From at 500 and To entered as 300, To becomes 500. An empty To also counts as below
        // a From above zero, so it is filled here as well.
        for (const Range& r : kRanges)
            if (equate == r.to && neverBelow && window().find(r.from) && below(r)) setField(r.to, fieldValue(r.from));
        if (!AcceptAll)
            if (const Lookup* l = lookupOfEntry(equate); l && isEntry(equate) && !passesLookup(*l)) return false;
        for (const Range& r : kRanges) {
            if (equate != r.from || !takesFrom(r)) continue;
            const bool period = equate == "?GLL:FPFROM", account = equate == "?GLL:AccountFrom";
            // Normally only an empty To is filled, and for accounts only where the spec says so.
            // With periodToFollowsFrom a filled period To moves too: at 5 to 5, changing From to 7
            // gives 7 to 7.
            if (window().find(r.to) && (account ? spec_.accountFromFillsTo : true) &&
                (emptyValue(fieldValue(r.to)) || (period && spec_.periodToFollowsFrom && !AcceptAll)))
                setField(r.to, fieldValue(r.from));
        }
        // Must follow the copy above, so that the To description belongs to the value just put
        // there.
        if (equate == "?GLL:FPFROM" || equate == "?GLL:FPTO") refreshDescriptions();
        // The hook sees the adjusted values. If it refuses, the display and the rules are not
        // renewed here.
        if (spec_.hooks && !spec_.hooks->accepted(window(), equate, AcceptAll)) return false;
        Reset();
        applyRules();
        return true;
    }

    // Every range but the journals copies From into To; the journals do so only where the spec
    // asks for it.
    bool takesFrom(const Range& r) const {
        return spec_.journalToTakesFrom || std::string_view(r.from) != "?GLL:JOURNALFROM";
    }

    // Text is compared character by character after clipping, so as text "10" is below "9"; other
    // values are compared as numbers.
    static bool below(const Range& r) {
        const Value from = fieldValue(r.from), to = fieldValue(r.to);
        if (std::holds_alternative<std::string>(from)) return clip(valueToString(to)) < clip(valueToString(from));
        return valueToDecimal(to) < valueToDecimal(from);
    }

    // ---- lookups ----
    // A family may keep something else than the lookup's value in the field (a choice of radios).
    bool isEntry(const std::string& equate) const {
        const Control* c = window().find(equate);
        return c && c->kind() == ControlKind::Entry;
    }

    // The pointer leads into the static table and needs no release; null means the entry has no
    // lookup of this kind.
    static const Lookup* lookupOfEntry(std::string_view equate) {
        for (const Lookup& l : lookups())
            if (equate == l.entry) return &l;
        return nullptr;
    }
    static const Lookup* lookupOfButton(std::string_view equate) {
        for (const Lookup& l : lookups())
            if (equate == l.button) return &l;
        return nullptr;
    }

    // Finds the button for the entry and posts an accept for it, so F2 takes the same path through
    // TakeAccepted as a click.
    void pressLookupOf(const std::string& equate) {
        const Lookup* l = lookupOfEntry(equate);
        std::string button = l                           ? l->button
                             : equate == "?GLL:DATEFROM" ? "?DateFromCalendar"
                             : equate == "?GLL:DATETO"   ? "?DateToCalendar"
                                                         : "";
        for (const PeriodLookup& p : kPeriodLookups)
            if (equate == p.entry) button = p.button;
        // An entry without a button is offered to the family's hook under its own name.
        if (button.empty() && spec_.hooks && spec_.hooks->pressed(window(), equate)) return;
        // A hidden or disabled button is not pressed, so F2 cannot open a list for a range that is
        // switched off.
        if (Control* b = window().find(button); b && b->visible() && b->enabled()) window().post(Ev::Accepted, b->id());
    }

    // A job typed that is not a job's id: the open jobs whose name begins with it, one taken at once,
    // several offered in a pick list. False when the pick list was closed without a choice.
    bool findJobByName(const std::string& equate) {
        const std::string typed = clip(valueToString(fieldValue(equate)));
        // A blank, or a value that is a job's id, needs no search.
        if (typed.empty() || jobOnFile(typed)) return true;
        const Rect at = window().at(), field = window()[equate].at();
        // The window's position plus the field's, moved 5 right and 30 down: a window at 100,80
        // with the field at 40,60 puts the list at 145,170.
        const JobSearch found = searchJobByName(typed, at.x + field.x + 5, at.y + field.y + 30);
        // When no search was made the typed text stays, and passesLookup deals with it next.
        if (!found.searched) return true;
        // Also runs when nothing was chosen: the entry is then blanked before the focus returns to
        // it.
        setField(equate, Value(found.jobId));
        window()[equate].display();
        if (!found.jobId.empty()) return true;
        window().select(equate);
        return false;
    }

    // A blank value, or one on file, passes; any other opens the list for a pick.
    bool passesLookup(const Lookup& l) {
        const std::string value = clip(valueToString(fieldValue(l.entry)));
        if (value.empty() || l.onFile(value)) return true;
        // Passing false keeps pick from calling acceptField, which is already running for this
        // entry.
        if (pick(l, false)) return true;
        window().select(l.entry);
        return false;
    }

    // Opens the entry's list; a pick goes into the entry. A From button accepts its From again
    // after a pick (and, where the family says so, a From account also when nothing was picked).
    bool pick(const Lookup& l, bool fromButton) {
        // Without a registered picker nothing opens and the result is false, the same as a list
        // closed without a pick.
        if (!ProcedureRegistry::instance().contains(l.picker)) return false;
        Update();
        const bool opens = Request != ViewRecord || !spec_.viewingOpensNoList;
        if (opens) {
            // Seeds the picker's key with the entry's present value; Update() must come first so
            // that this is what the user sees.
            l.seed(clip(valueToString(fieldValue(l.entry))));
            // The account list narrows itself by a word in REPORTFILTER: the family's, never one left there.
            if (std::string_view(l.picker) == "BROWSEGLMASTER") REPORTFILTER.set(Str<3000>(spec_.accountFilterWord));
            // The request has to be set right before the call, as the picker learns from it that
            // it is opened for a choice.
            globalRequest() = SelectRecord;
            ProcedureRegistry::instance().call(l.picker);
        }
        const std::string entry = l.entry;
        const bool fromAgain = fromButton && entry.find("From") != std::string::npos;
        // When no list was opened the response is left over from some earlier call, so opens is
        // tested first.
        if (!opens || globalResponse() != RequestCompleted) {
            if (fromAgain && spec_.fromLookupAcceptsUnpicked && std::string_view(l.picker) == "BROWSEGLMASTER")
                acceptField(entry);
            return false;
        }
        setField(l.entry, Value(l.chosen()));
        Reset();
        // The hook learns of the pick before the From is accepted again, so it can act on the
        // value before the range rules do.
        if (spec_.hooks) spec_.hooks->picked(window(), entry);
        if (fromAgain) acceptField(entry);
        return true;
    }

    void pickPeriod(const char* entry) {
        if (!ProcedureRegistry::instance().contains("BROWSEGLFISCAL")) return;
        Update();
        GLF.FiscalPeriod = static_cast<uint16_t>(valueToLong(fieldValue(entry)));
        globalRequest() = SelectRecord;
        ProcedureRegistry::instance().call("BROWSEGLFISCAL");
        // Closing the list without a choice leaves the entry as it was.
        if (globalResponse() != RequestCompleted) return;
        setField(entry, Value(static_cast<long long>(GLF.FiscalPeriod)));
        // Unlike in pick, both ends are accepted again, which renews the descriptions and lets To
        // follow From.
        acceptField(entry);
    }

    void pickDate(const char* entry) {
        Update();
        std::optional<Date> chosen =
            Display::current().calendar({"Select a Date", Date(valueToLong(fieldValue(entry)))});
        if (!chosen) return;
        setField(entry, Value(static_cast<long long>(chosen->day)));
        // The field is not accepted again here, so a picked From date is not copied at once; an
        // empty To takes it when the focus gets there.
        Reset();
    }

    // ---- buttons ----
    void chooseBarColour() {
        // The colour goes to the dialog and comes back through this shared variable, so it must be
        // set before the call and read straight after.
        DECIMALVARIABLE.set(Dec<11, 2>(Decimal(GLL.BarColor)));
        READABILITYBARS();
        GLL.BarColor = static_cast<int32_t>(DECIMALVARIABLE.get().value().toLong());
        showBarColour();
    }

    void loadDefaults() {
        if (message("Are you sure you want to replace the displayed|limits with default limits?",
                    "Confirm Loading Default Limits", spec_.loadDefaultsIcon, "&Yes|&No") != 1)
            return;
        // Number and title are copied out first because the next step empties the record; without
        // the number the set would lose its identity and its account list.
        const uint32_t id = GLL.LimitID;
        const std::string title = GLL.ReportTitle.str();
        GLL = GLLIMITSRecord{};
        GLL.LimitID = id;
        GLL.ReportTitle = title;
        GLL.REPORT = spec_.family;
        GLL.USERID = USERID.get().str();
        // The orientation is left blank (it prints portrait), as are the others not primed.
        if (!spec_.hooks || !spec_.hooks->loadDefaults(GLL)) spec_.primeDefaults(GLL);
        // Called after the new values are in place, so the hook can bring its own controls in line
        // with them.
        if (spec_.hooks) spec_.hooks->reshown(window(), Request);
        refreshDescriptions();
        Reset();
        applyRules();
        showBarColour();
    }

    void editAccountList() {
        if (!HoldNumbers()) return;  // the list is kept under the set's number
        // UPDATELIMLIST takes no arguments, so these two shared values are set just before the
        // call.
        JOBFIELD.set(Str<10>("GLLimits"));
        REPORTFILTER.set(Str<3000>("GLAccount"));
        UPDATELIMLIST();
    }

    // Writes the set as it stands (not dated), prints it, and shows it again as the file has it. A new
    // set is added by its first Save and Print; the form then goes on as a change of it, under the
    // caption it opened with. A set only viewed, or locked by another user, is printed as stored and
    // never written.
    void saveAndPrint() {
        FileManager& f = updateFile();
        if (Request != ViewRecord && !lockedAgainst(GLL, clip(USERID.get().str()))) {
            Update();
            // A set that could not be saved is not printed, as the report is given only the set's
            // number and not the values on the screen.
            if (SaveInPlace() != Level::Benign) return;
        }
        // The set's number travels to the report as text in this shared filter: set 42 is passed
        // as "42".
        REPORTFILTER.set(Str<3000>(std::to_string(GLL.LimitID)));
        // A hook that returns true has done the printing itself; otherwise the family's report
        // procedure is called if it is registered.
        if (spec_.hooks && spec_.hooks->print()) {
        } else if (ProcedureRegistry::instance().contains(spec_.reportProcedure)) {
            ProcedureRegistry::instance().call(spec_.reportProcedure);
        }
        if (GLO_PRINTPREVIEW.load() == 0) GLO_PRINTPREVIEW = 1;
        // The number is read back from the filter, so a report that leaves another number there
        // makes the form go on with that set. Text that holds no number leaves the present one.
        if (std::optional<uint32_t> id = limitIdFromText(REPORTFILTER.get().str())) GLL.LimitID = *id;
        // Reads the record again under that number, so what is shown next is what the file holds.
        f.tryFetch("KEYLIMITID");
        refreshDescriptions();
        if (spec_.hooks) spec_.hooks->reshown(window(), Request);
        Reset();
        applyRules();
    }

    const LimitFormSpec& spec_;
    LimitFormLocals& locals_;
};

}  // namespace

// A ready-made list for specs to use. Names a window lacks are skipped in setUpFrame, so one list
// can serve windows with different entries.
const std::vector<const char*>& commonRememberedEntries() {
    static const std::vector<const char*> entries = {"?GLL:ReportTitle",  "?GLL:JournalType",  "?GLL:AccountFrom",
                                                     "?GLL:AccountTo",    "?GLL:JobFrom",      "?GLL:JobTo",
                                                     "?GLL:CostCodeFrom", "?GLL:CostCodeTo",   "?GLL:EQFrom",
                                                     "?GLL:EQTo",         "?GLL:CategoryFrom", "?GLL:CategoryTo"};
    return entries;
}

// Turns on six of the cost type flags, leaving TYPEB as it is, and limits the set to the current
// fiscal period by using it for both ends.
void primeListingDefaults(GLLIMITSRecord& s) {
    for (auto flag : {&GLLIMITSRecord::TYPEL, &GLLIMITSRecord::TYPEM, &GLLIMITSRecord::TYPES, &GLLIMITSRecord::TYPEE,
                      &GLLIMITSRecord::TYPEG, &GLLIMITSRecord::TYPEINCOME})
        s.*flag = 1;
    s.SELECTEDFP = 1;
    s.FPFROM = CURRENTFISCALPERIOD.load();
    s.FPTO = CURRENTFISCALPERIOD.load();
    s.BarColor = 14155735;
}

// The locals are declared first because the window and the form both refer to them and must be
// gone before they are. The outcome goes back to the caller through globalResponse.
void runLimitSetForm(const LimitFormSpec& spec) {
    LimitFormLocals locals;
    Window w("Update the GLLimits File", {0, 0, 400, 340});
    spec.buildWindow(w, locals);
    // Must happen before the form runs, since its request decides between priming a new set and
    // opening an existing one.
    if (globalRequest() == NoRequest) globalRequest() = InsertRecord;  // opened on its own: a new set
    LimitSetForm form(w, spec, locals);
    globalResponse() = form.Run();
}

// Names the account range's controls in one place; showAccountChoice uses just the list of
// controls and makes its own test of the choice.
SwitchRule accountRangeSwitch() {
    return {"?GLL:SELECTEDACCOUNTS",
            {"?GLL:AccountFrom:Prompt", "?GLL:AccountFrom", "?AccountFromLookup", "?GLL:AccountTo:Prompt",
             "?GLL:AccountTo", "?AccountToLookup"}};
}

}  // namespace qrv
