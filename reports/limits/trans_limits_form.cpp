// UPDATEGLTRANSLIMITS: the form of a transaction listing's saved set (family "Transaction File
// Listing"), on the one design of reports/limits/limit_set_form.h.
#include "reports/limits/limit_families.h"
#include "reports/limits/limit_set_form.h"
#include "suite/procedure_registry.h"

namespace qrv {

namespace {

void buildWindow(Window& w, LimitFormLocals& locals) {
    const Control& data = w.group("?DataGroup", "", {0, 0, 400, 316});
    addFormTop(w, data, 4, 4);
    addPeriodRange(w, data, locals, true, 4, 18);
    addDateRange(w, data, 4, 64);
    addReferenceRange(w, data, 4, 110);
    addAmountRange(w, data, 4, 156);
    addAccountChoice(w, data, locals, 4, 202);
    addJobRanges(w, data, 200, 18, "No Jobs");
    addEquipmentRanges(w, data, 200, 116, "No Equipment", "Select Equipment:");
    addJournalRanges(w, data, 200, 188, true);
    const Control& types = w.option("?GLL:TRIALBALTYPE", "Types to Include", {200, 248, 190, 20}, GLL.TRIALBALTYPE).in(data);
    w.radio(types, "?GLL:TRIALBALTYPE:Jobs", "Jobs", {204, 256, 40, 10}, "J");
    w.radio(types, "?GLL:TRIALBALTYPE:All", "All", {248, 256, 40, 10}, "A");
    w.radio(types, "?GLL:TRIALBALTYPE:Equipment", "Equipment", {292, 256, 50, 10}, "E");
    const Control& printing = w.group("?PrintingGroup", "Printing Options", {4, 288, 392, 26}).in(data);
    addBarColour(w, printing, 8, 296);
    w.check("?GLL:SKIPZEROBALANCE", "Print Transaction Notes", {104, 296, 90, 10}, GLL.SKIPZEROBALANCE).in(printing);
    w.check("?GLL:INCLUDECASHFLOW", "Wrap Long Descriptions", {196, 296, 90, 10}, GLL.INCLUDECASHFLOW).in(printing);
    addOrientation(w, data, 200, 270);
    w.button("?LoadDefaults", "Load Defaults", {294, 270, 60, 14}).in(data);
    const Control& columns = w.option("?GLL:BUDGETARYANALYSIS", "Amount Columns", {290, 296, 104, 20}, GLL.BUDGETARYANALYSIS).in(printing);
    w.radio(columns, "?GLL:BUDGETARYANALYSIS:DebitCredit", "Debit && Credit", {292, 296, 50, 10}, "0");
    w.radio(columns, "?GLL:BUDGETARYANALYSIS:Running", "Amount && Running Balance", {292, 306, 100, 10}, "1");
    addFormButtons(w, 4, 320);
}

void primeDefaults(GLLIMITSRecord& s) {
    primeListingDefaults(s);
    s.TRIALBALTYPE = "A";
}

const LimitFormSpec kSpec{.procedureName = "UpdateGLTransLimits",
                          .family = kTransactionListingFamily,
                          .captionWords = "Transaction Listing",
                          .helpTopic = "html/GL_Posted_Transaction_Listing.htm#gl_insert_or_change_a_transaction_listing_screen",
                          .reportProcedure = "PRINTGLTRANS",
                          .buildWindow = buildWindow,
                          .primeDefaults = primeDefaults,
                          .familyRules = {},
                          .noJobsClearsJobs = true,
                          .noEquipmentClearsEquipment = false,
                          .toNeverBelowFrom = false};

}  // namespace

void UpdateGLTransLimits() { runLimitSetForm(kSpec); }

static const ProcedureRegistrar reg("UPDATEGLTRANSLIMITS", &UpdateGLTransLimits);

}  // namespace qrv
