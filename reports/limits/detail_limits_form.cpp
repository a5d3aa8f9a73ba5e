// UPDATEGLDETAILLIMITS: the form of a detail-by-account set (family "General Ledger Detail"), on the
// one design of reports/limits/limit_set_form.h, in two tabs: the report's options, and its jobs
// and equipment ("Equipment" alone in the edition without job costs).
#include "reports/limits/limit_families.h"
#include "reports/limits/limit_set_form.h"
#include "suite/globals.h"
#include "suite/procedure_registry.h"

namespace qrv {

namespace {

void radios(Window& w, const Control& option, const char* base, std::initializer_list<std::pair<const char*, const char*>> items,
            int x, int y, int step) {
    for (const auto& [caption, value] : items) {
        w.radio(option, std::string(base) + ":" + value, caption, {x, y, step - 2, 10}, value);
        x += step;
    }
}

void buildWindow(Window& w, LimitFormLocals& locals) {
    const Control& data = w.group("?DataGroup", "", {0, 0, 400, 316});
    addFormTop(w, data, 4, 4);
    Control& sheet = w.sheet("?Sheet", {4, 18, 392, 296}).in(data);
    const Control& options = w.tab(sheet, "?Tab:ReportOptions", "Report Options");
    addPeriodRange(w, options, locals, true, 4, 34);
    w.check("?GLL:BUDGETARYANALYSIS", "Print Totals by Period", {100, 42, 90, 10}, GLL.BUDGETARYANALYSIS).in(options);
    addDateRange(w, options, 4, 80);
    addReferenceRange(w, options, 4, 126);
    addAmountRange(w, options, 4, 172);
    addAccountChoice(w, options, locals, 4, 218);
    w.check("?GLL:SKIPZEROBALANCE", "Skip Accts. w/ No Trans.", {110, 226, 84, 10}, GLL.SKIPZEROBALANCE).in(options);
    w.check("?GLL:INCLUDENOBUDGETACCOUNTS", "Include Non-Zero Balances", {110, 238, 84, 10}, GLL.INCLUDENOBUDGETACCOUNTS)
        .in(options);
    addJournalRanges(w, options, 200, 34, true);
    const Control& format = w.option("?GLL:PRINTACCOUNTNUMBERS", "Report Format", {200, 94, 190, 20}, GLL.PRINTACCOUNTNUMBERS).in(options);
    radios(w, format, "?GLL:PRINTACCOUNTNUMBERS", {{"Detail", "1"}, {"Abbreviated", "2"}, {"Summary", "3"}}, 204, 102, 60);
    const Control& sort = w.option("?GLL:INCLUDECHECKS", "Sort Detail By:", {200, 116, 190, 20}, GLL.INCLUDECHECKS).in(options);
    radios(w, sort, "?GLL:INCLUDECHECKS", {{"Posting Order", "0"}, {"Transaction Date", "1"}, {"Check Number", "2"}}, 204, 124, 62);
    const Control& order = w.option("?GLL:SELECTEDCHECKS", "", {200, 138, 190, 12}, GLL.SELECTEDCHECKS).in(options);
    radios(w, order, "?GLL:SELECTEDCHECKS", {{"Ascending", "0"}, {"Descending", "1"}}, 204, 138, 60);
    const Control& printing = w.group("?PrintingGroup", "Printing Options", {200, 154, 190, 120}).in(options);
    addBarColour(w, printing, 204, 164);
    w.check("?GLL:INCLUDECLEARED", "New Page for New Account", {204, 176, 100, 10}, GLL.INCLUDECLEARED).in(printing);
    w.check("?GLL:COMPAREPERIOD", "Print Transaction Notes", {204, 188, 100, 10}, GLL.COMPAREPERIOD).in(printing);
    w.check("?GLL:INCLUDEOUTSTANDING", "Itemize Receipts", {204, 200, 100, 10}, GLL.INCLUDEOUTSTANDING).in(printing);
    w.check("?GLL:INCLUDECASHFLOW", "Wrap Long Descriptions", {204, 212, 100, 10}, GLL.INCLUDECASHFLOW).in(printing);
    addOrientation(w, printing, 204, 224);
    const Control& columns = w.option("?GLL:COLORCODING", "Amount Columns", {204, 248, 180, 22}, GLL.COLORCODING).in(printing);
    w.radio(columns, "?GLL:COLORCODING:DebitCredit", "Debit && Credit", {208, 256, 60, 10}, "0");
    w.radio(columns, "?GLL:COLORCODING:Running", "Amount && Running", {272, 256, 80, 10}, "1");
    w.string("?RunningBalanceText", "Balance", {272, 264, 60, 8}).in(columns);
    const bool generic = GENERIC.load() != 0;
    const Control& jobsTab = w.tab(sheet, "?Tab:JobsEquipment", generic ? "Equipment" : "Jobs / Equipment");
    addJobRanges(w, jobsTab, 4, 34, "No Jobs");
    addEquipmentRanges(w, jobsTab, 200, 34, "No Equip.", "Select Equip.:");
    w.button("?LoadDefaults", "Load Defaults", {330, 320, 60, 14});
    addFormButtons(w, 4, 320);
}

void primeDefaults(GLLIMITSRecord& s) {
    primeListingDefaults(s);
    s.PRINTACCOUNTNUMBERS = 1;
    s.BUDGETARYANALYSIS = 0;
}

const LimitFormSpec kSpec{
    .procedureName = "UpdateGLDetailLimits",
    .family = kDetailListingFamily,
    .captionWords = "Detail Listing",
    .helpTopic = "html/GL_Detail_By_Account.htm#gl_insert_or_change_a_detail_listing",
    .reportProcedure = "PRINTGLDETAIL",
    .buildWindow = buildWindow,
    .primeDefaults = primeDefaults,
    .familyRules = {{"?GLL:SELECTEDFP", {"?GLL:BUDGETARYANALYSIS"}},
                    {"?GLL:SKIPZEROBALANCE", {"?GLL:INCLUDENOBUDGETACCOUNTS"}, nullptr, true},
                    {"?GLL:PRINTACCOUNTNUMBERS", {"?GLL:INCLUDECHECKS", "?GLL:SELECTEDCHECKS"}, "1"}},
    .noJobsClearsJobs = true,
    .noEquipmentClearsEquipment = true,
    .toNeverBelowFrom = false};

}  // namespace

void UpdateGLDetailLimits() { runLimitSetForm(kSpec); }

static const ProcedureRegistrar reg("UPDATEGLDETAILLIMITS", &UpdateGLDetailLimits);

}  // namespace qrv
