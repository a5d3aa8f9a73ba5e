// UPDATEGLTRIALBALANCELIMITS: the form of a trial balance's saved set (family "Trial Balance"), on
// the one design of reports/limits/limit_set_form.h: the period range (no "Select" switch: a trial
// balance always has one), the report type, the order (by account or by a statement format), the
// text file, the accounts, the department and the printing options.
#include "data/systems.h"
#include "reports/balances/statement_format_list.h"
#include "reports/limits/limit_set_form.h"
#include "runtime/files/user_file_name.h"
#include "runtime/windows/display.h"
#include "runtime/values/text.h"
#include "suite/services/session_globals.h"
#include "suite/services/procedure_registry.h"

namespace qrv {

namespace {

// The layout is absolute: each group's y is worked out by hand from the height of the one above
// it. Several GLL fields hold something else here than on other forms: TYPEL is a job type and
// COMPAREPERIOD the transaction notes switch elsewhere, so a saved value means something only
// together with its family.
void buildTrialBalanceForm(Window& w, LimitFormLocals& locals) {
    w.moveTo({0, 0, 400, 270});
    const Control& data = w.group("?DataGroup", "", {0, 0, 400, 250});
    addFormTop(w, data, 4, 4);
    // Descriptions are on, totals by period and the switch off. The group is then 44 - 12 = 32
    // high and ends at 18 + 32 = 50, which leaves a gap of 4 before the report type at 54.
    addPeriodRange(w, data, locals, true, false, 4, 18, false);
    const Control& type =
        w.option("?GLL:TRIALBALTYPE", "Report Type", {4, 54, kLimitColumnWidth, 36}, GLL.TRIALBALTYPE).in(data);
    w.radio(type, "?GLL:TRIALBALTYPE:S", "Summary Trial Balance", {8, 64, 100, 10}, "S");
    w.radio(type, "?GLL:TRIALBALTYPE:W", "Working Trial Balance", {8, 76, 100, 10}, "W");
    w.check("?GLL:TYPEL", "Exclude 'Change' Column", {110, 64, 84, 10}, GLL.TYPEL).in(data);
    const Control& order =
        w.option("?GLL:COMPAREPERIOD", "Special", {4, 94, kLimitColumnWidth, 50}, GLL.COMPAREPERIOD).in(data);
    w.radio(order, "?GLL:COMPAREPERIOD:1", "Order by Account Number", {8, 104, 120, 10}, "1");
    w.radio(order, "?GLL:COMPAREPERIOD:2", "Order by Financial Statement", {8, 116, 120, 10}, "2");
    // Built hidden; opened passes it to showStatementFormats, and completing tests whether it is
    // visible.
    w.dropList("?GLL:TYPES", {8, 128, 180, 10}, GLL.TYPES).in(data).hide();
    w.check("?GLL:SKIPZEROBALANCE", "Skip Accounts with No Activity", {4, 150, 150, 10}, GLL.SKIPZEROBALANCE).in(data);
    w.check("?GLL:INCLUDECLEARED", "Export to Text File:", {4, 164, 90, 10}, GLL.INCLUDECLEARED).in(data);
    w.entry("?GLL:Filename", {4, 176, 172, 10}, GLL.Filename, "@s255").in(data);
    w.button("?FilenameLookup", "...", {180, 176, 12, 10}).in(data);
    addAccountChoice(w, data, locals, false, 204, 18);
    addBarColour(w, data, 208, 100);
    addOrientation(w, data, 204, 114);
    w.button("?LoadDefaults", "Load Defaults", {204, 154, 64, 14}).in(data);
    addFormButtons(w, 4, 254);
}

// Leaves COMPAREPERIOD alone, because opened turns any value but 1 or 2 into 1. TYPES 0 stands for
// every statement format when the figures are gathered.
void primeTrialBalanceDefaults(GLLIMITSRecord& s) {
    s.TRIALBALTYPE = "S";
    s.FPFROM = CURRENTFISCALPERIOD.load();
    s.FPTO = CURRENTFISCALPERIOD.load();
    s.TYPES = 0;
    s.BarColor = 14155735;
}

// Adds no fields of its own: the hooks work on GLL and the window, so nothing is carried here from
// one opening of the form to the next.
class TrialBalanceRules : public LimitFormHooks {
public:
    void opened(Window& w, int) override {
        // Without this neither radio would match the stored value, and the tests for 2 below would
        // read a set with no order chosen.
        if (GLL.COMPAREPERIOD != 1 && GLL.COMPAREPERIOD != 2) GLL.COMPAREPERIOD = 1;
        // Only a range with both ends 0 is filled. From 0 with To 3 stays as it is, since
        // trialBalancePeriods settles a single 0 when the report is printed.
        if (GLL.FPFROM.value().isZero() && GLL.FPTO.value().isZero()) {  // their descriptions stay blank
            GLL.FPFROM = CURRENTFISCALPERIOD.load();
            GLL.FPTO = CURRENTFISCALPERIOD.load();
        }
        showStatementFormats(w, "?GLL:TYPES", nullptr, true);
    }
    // True means that the press was dealt with here, and so it is returned after a cancelled
    // dialog too; every other button gets false.
    bool pressed(Window& w, const std::string& equate) override {
        if (equate != "?FilenameLookup") return false;
        FileDialog d{.title = "Export File Name",
                     .filter = "Text Files|*.txt|All Files|*.*",
                     .value = clip(GLL.Filename.str()),
                     .save = true,
                     .keepFolder = true};
        // A cancelled dialog or an empty name keeps the old file name. The field is changed by
        // code and not by typing, so the window has to be displayed again.
        if (std::optional<std::string> chosen = Display::current().fileDialog(d); chosen && !chosen->empty()) {
            GLL.Filename = userFileShown(*chosen);
            w.displayAll();
        }
        return true;
    }
    // Ordering by account number clears the statement format the company's several formats offer.
    bool accepted(Window&, const std::string& equate, bool) override {
        // Nothing is refused here: every path returns true. GLL.COMPAREPERIOD already holds the
        // new choice at this point.
        if (equate != "?GLL:COMPAREPERIOD" || GLL.COMPAREPERIOD == 2) return true;
        const std::optional<SYSTEMSRecord> company = readSetupRecord();
        if (company && company->MultipleStatements) GLL.TYPES = 0;
        return true;
    }
    // Printing by a statement format needs a format when the company keeps several: OK goes to the list.
    bool completing(Window& w) override {
        // The test for visibility matters: OK must not be held back for a list the user cannot see
        // or reach. False keeps the form from completing.
        const std::optional<SYSTEMSRecord> company = readSetupRecord();
        if (!company || !company->MultipleStatements || GLL.COMPAREPERIOD != 2 || GLL.TYPES != 0 ||
            !w["?GLL:TYPES"].visible())
            return true;
        w.select("?GLL:TYPES");
        return false;
    }
} trialBalanceRules;

// Each family rule ties controls to another control's value: the 'Change' switch to "S", the
// format list to "2", the file name and its button to the export check. Designated initialisers
// must follow the order in which LimitFormSpec declares its members.
const LimitFormSpec kTrialBalanceForm{
    .procedureName = "UpdateGLTrialBalanceLimits",
    .family = "Trial Balance",
    .captionWords = "Trial Balance Listing",
    .helpTopic = "html/GL_Trial_Balance_Listing.htm#gl_insert_or_change_a_trial_balance_screen",
    .reportProcedure = "PRINTGLTRIALBALANCE",
    .buildWindow = buildTrialBalanceForm,
    .primeDefaults = primeTrialBalanceDefaults,
    .familyRules = {{"?GLL:TRIALBALTYPE", {"?GLL:TYPEL"}, "S"},
                    {"?GLL:COMPAREPERIOD", {"?GLL:TYPES"}, "2"},
                    {"?GLL:INCLUDECLEARED", {"?GLL:Filename", "?FilenameLookup"}}},
    .periodToFollowsFrom = true,
    .accountFromFillsTo = false,
    .hooks = &trialBalanceRules,
    .rememberedEntries = {"?GLL:AccountFrom", "?GLL:AccountTo", "?GLL:Filename", "?GLL:ReportTitle"},
    .radiosChooseOnFocus = {"?GLL:TRIALBALTYPE", "?GLL:COMPAREPERIOD"}};

}  // namespace

void UpdateGLTrialBalanceLimits() { runLimitSetForm(kTrialBalanceForm); }

// The name must equal the form procedure given for "Trial Balance" in the table of
// limit_families.cpp.
QRV_REGISTER_PROCEDURE("UPDATEGLTRIALBALANCELIMITS", &UpdateGLTrialBalanceLimits);

}  // namespace qrv
