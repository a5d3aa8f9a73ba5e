// UPDATEGLSUBSIDIARYLIMITS: the form of a subsidiary schedule's saved set (family "Subsidiary
// Schedule"), on the one design of reports/limits/limit_set_form.h: the one period it prints for,
// the statement format (when the company keeps several), readability bars and orientation.
#include "data/systems.h"
#include "reports/balances/statement_format_list.h"
#include "reports/limits/limit_set_form.h"
#include "runtime/values/text.h"
#include "runtime/windows/window_request.h"
#include "suite/services/session_globals.h"
#include "suite/services/procedure_registry.h"

namespace qrv {

namespace {

// Lays out the form. Entries are bound straight to the fields of GLL, while the period's
// description comes from the form's locals, which must therefore outlive the window.
void buildSubsidiaryForm(Window& w, LimitFormLocals& locals) {
    w.moveTo({0, 0, 348, 150});
    const Control& data = w.group("?DataGroup", "", {0, 0, 348, 130});
    addFormTop(w, data, 4, 4);
    const Control& general = w.group("?GeneralGroup", "General", {4, 18, 340, 50}).in(data);
    w.prompt("?GLL:FPFROM:Prompt", "Print for Fiscal Period:", {8, 28, 84, 10}).in(general);
    w.spin("?GLL:FPFROM", {94, 28, 34, 10}, GLL.FPFROM, "@n4b").in(general);
    w.button("?FPFromLookup", "...", {130, 28, 12, 10}).in(general);
    w.string("?FPFromDescription", "", {146, 28, 104, 10}).use(locals.fpFromDescription).in(general);
    // The prompt and the list start hidden; opening the form shows them when the company keeps
    // several formats.
    w.prompt("?StatementFormat:Prompt", "Statement Format", {8, 42, 84, 10}).in(general).hide();
    w.dropList("?GLL:TYPES", {94, 42, 200, 10}, GLL.TYPES).in(general).hide();
    addBarColour(w, data, 8, 76);
    addOrientation(w, data, 4, 90);
    addFormButtons(w, 4, 134);
}

// Starting values for a new set: the current fiscal period and a bar colour. The format is not set
// here.
void primeSubsidiaryDefaults(GLLIMITSRecord& s) {
    s.FPFROM = CURRENTFISCALPERIOD.load();
    s.BarColor = 14155735;
}

// What this form does differently from the shared limit-set form: its caption, the filling of the
// format list, and the check before it completes.
class SubsidiaryRules : public LimitFormHooks {
public:
    std::optional<std::string> caption(int request) override {
        if (request == ViewRecord) return "View Record";
        if (request == InsertRecord) return "Subsidiary Schedule  (New)";
        return "Subsidiary Schedule  (" + clip(GLL.ReportTitle.str()) + ")";
    }
    // The false lets multi-company formats be offered too. The list is filled each time the form
    // opens.
    void opened(Window& w, int) override { showStatementFormats(w, "?GLL:TYPES", "?StatementFormat:Prompt", false); }
    // With several formats kept, the schedule needs one: OK goes to the format list.
    bool completing(Window& w) override {
        // With one format kept the list is hidden and 0 is accepted, because the report then
        // prints by format 1 whatever the set holds.
        if (GLL.TYPES != 0 || !w["?GLL:TYPES"].visible()) return true;
        w.select("?GLL:TYPES");
        return false;
    }
} subsidiaryRules;

// The form finds its report by the registered name, so the two must stay the same. The hooks are
// held by pointer to the static object above.
const LimitFormSpec kSubsidiaryForm{
    .procedureName = "UpdateGLSubsidiaryLimits",
    .family = "Subsidiary Schedule",
    .captionWords = "Subsidiary Schedule",
    .helpTopic = "html/GL_Subsidiary_Schedule_Printing.htm#gl_insert_or_change_a_subsidiary_schedule_printing",
    .reportProcedure = "PRINTGLSUBSIDIARY",
    .buildWindow = buildSubsidiaryForm,
    .primeDefaults = primeSubsidiaryDefaults,
    .familyRules = {},
    .hooks = &subsidiaryRules,
    .openingDescriptions = OpeningDescriptions::NewSetPlain,
    .rememberedEntries = {"?GLL:ReportTitle"}};

}  // namespace

void UpdateGLSubsidiaryLimits() { runLimitSetForm(kSubsidiaryForm); }

QRV_REGISTER_PROCEDURE("UPDATEGLSUBSIDIARYLIMITS", &UpdateGLSubsidiaryLimits);

}  // namespace qrv
