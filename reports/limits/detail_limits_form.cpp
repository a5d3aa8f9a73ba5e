// UPDATEGLDETAILLIMITS: the form of a detail-by-account set (family "General Ledger Detail"), on the
// one design of reports/limits/limit_set_form.h, in two tabs: the report's options, and its jobs
// and equipment ("Equipment" alone in the edition without job costs).
#include "reports/limits/detail_limits_form.h"

#include "reports/limits/limit_families.h"
#include "reports/limits/limit_set_form.h"
#include "suite/services/session_globals.h"
#include "suite/services/procedure_registry.h"

namespace qrv {

namespace {

// The options tab has three columns, at x 8, 202 and 396. A range group is 44 high, so with a gap
// of 2 the dates, references and amounts start 46 apart, at 92, 138 and 184. A taller group means
// moving everything below it in its column.
void buildWindow(Window& w, LimitFormLocals& locals) {
    w.moveTo({0, 0, 592, 324});
    const Control& data = w.group("?DataGroup", "", {0, 0, 592, 304});
    addFormTop(w, data, 4, 4);
    Control& sheet = w.sheet("?Sheet", {4, 18, 584, 284}).in(data);
    const Control& options = w.tab(sheet, "?Tab:ReportOptions", "Report Options");
    addPeriodRange(w, options, locals, true, true, 8, 34);
    addDateRange(w, options, 8, 92);
    addReferenceRange(w, options, 8, 138);
    addAmountRange(w, options, 8, 184, "@n19.2b");
    // Asking for the two empty-account checks makes this group 24 higher, which the y of the
    // journal group below allows for.
    addAccountChoice(w, options, locals, true, 202, 34);
    addJournalRanges(w, options, 202, 134, true);
    const Control& format =
        w.option("?GLL:PRINTACCOUNTNUMBERS", "Report Format", {202, 194, 192, 24}, GLL.PRINTACCOUNTNUMBERS).in(options);
    addRadios(w, format, "?GLL:PRINTACCOUNTNUMBERS",
              {{"Detail", "1", 40}, {"Abbreviated", "2", 56}, {"Summary", "3", 50}}, 206, 204);
    // INCLUDECHECKS holds the sort and SELECTEDCHECKS the direction. addCheckNumberRange uses the
    // same SELECTEDCHECKS field and control name for its switch, so that group cannot be added to
    // this form.
    const Control& sort =
        w.option("?GLL:INCLUDECHECKS", "Sort Detail By:", {202, 220, 192, 24}, GLL.INCLUDECHECKS).in(options);
    addRadios(w, sort, "?GLL:INCLUDECHECKS",
              {{"Posting Order", "0", 56}, {"Transaction Date", "1", 64}, {"Check Number", "2", 54}}, 206, 230);
    const Control& order = w.option("?GLL:SELECTEDCHECKS", "", {202, 246, 192, 14}, GLL.SELECTEDCHECKS).in(options);
    addRadios(w, order, "?GLL:SELECTEDCHECKS", {{"Ascending", "0", 50}, {"Descending", "1", 56}}, 206, 248);
    const Control& printing = w.group("?PrintingGroup", "Printing Options", {396, 34, 188, 136}).in(options);
    addBarColour(w, printing, 400, 42);
    w.check("?GLL:INCLUDECLEARED", "New Page for New Account", {400, 54, 130, 10}, GLL.INCLUDECLEARED).in(printing);
    w.check("?GLL:COMPAREPERIOD", "Print Transaction Notes", {400, 66, 130, 10}, GLL.COMPAREPERIOD).in(printing);
    w.check("?GLL:INCLUDEOUTSTANDING", "Itemize Receipts", {400, 78, 130, 10}, GLL.INCLUDEOUTSTANDING).in(printing);
    w.check("?GLL:INCLUDECASHFLOW", "Wrap Long Descriptions", {400, 90, 130, 10}, GLL.INCLUDECASHFLOW).in(printing);
    addOrientation(w, printing, 400, 102);
    const Control& columns =
        w.option("?GLL:COLORCODING", "Amount Columns", {400, 128, 180, 40}, GLL.COLORCODING).in(printing);
    // A doubled ampersand shows as one; a single one would mark the shortcut letter, as in "&OK".
    w.radio(columns, "?GLL:COLORCODING:0", "Debit && Credit", {404, 138, 120, 10}, "0");
    w.radio(columns, "?GLL:COLORCODING:1", "Amount && Running", {404, 148, 120, 10}, "1");
    // Ends the caption of the second radio, "Amount & Running Balance", one line lower and
    // indented to stand under its text.
    w.string("?RunningBalanceText", "Balance", {416, 158, 60, 8}).in(columns);
    w.button("?LoadDefaults", "Load Defaults", {400, 176, 64, 14}).in(options);
    // GENERIC changes only the tab's caption here; the job ranges are created in either case.
    const Control& jobsTab = w.tab(sheet, "?Tab:JobsEquipment", GENERIC.load() != 0 ? "Equipment" : "Jobs / Equipment");
    addJobRanges(w, jobsTab, 8, 34, true);
    addEquipmentRanges(w, jobsTab, 202, 34, "No Equip.", "Select Equip.:", "Eq ID");
    addFormButtons(w, 4, 308);
}

// The shared listing defaults come first, so that the two values set here win over whatever they
// put in these fields. Format 1 is "Detail", the value the sort controls depend on in kSpec.
void primeDefaults(GLLIMITSRecord& s) {
    primeListingDefaults(s);
    s.PRINTACCOUNTNUMBERS = 1;
    s.BUDGETARYANALYSIS = 0;
}

// The third member of a rule is the value it waits for: sort and direction belong to format "1",
// Detail. The rules on check boxes name no value. The family key comes from limit_families.h, so
// that the form and the family table cannot drift apart unnoticed in this file.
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
    .toNeverBelowFrom = false,
    .radiosChooseOnFocus = {"?GLL:PRINTACCOUNTNUMBERS"}};

}  // namespace

void UpdateGLDetailLimits() { runLimitSetForm(kSpec); }

// The family table names no form procedure for this family, as its list opens the form directly;
// registering it makes it reachable by name as well.
QRV_REGISTER_PROCEDURE("UPDATEGLDETAILLIMITS", &UpdateGLDetailLimits);

}  // namespace qrv
