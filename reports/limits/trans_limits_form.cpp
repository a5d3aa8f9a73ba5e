// UPDATEGLTRANSLIMITS: the form of a transaction listing's saved set (family "Transaction File
// Listing"), on the one design of reports/limits/limit_set_form.h.
#include "reports/limits/trans_limits_form.h"

#include "reports/limits/limit_families.h"
#include "reports/limits/limit_set_form.h"
#include "suite/services/procedure_registry.h"

namespace qrv {

namespace {

// Three columns of controls: the ranges from x 4, jobs, equipment and journals from x 200, the
// printing options from x 396. A group has to exist before the controls placed in it, so the order
// of the calls matters.
void buildTransLimitsWindow(Window& w, LimitFormLocals& locals) {
    w.moveTo({0, 0, 592, 302});
    const Control& data = w.group("?DataGroup", "", {0, 0, 592, 282});
    addFormTop(w, data, 4, 4);
    addPeriodRange(w, data, locals, true, false, 4, 18);
    addDateRange(w, data, 4, 64);
    addReferenceRange(w, data, 4, 110);
    addAmountRange(w, data, 4, 156);
    addAccountChoice(w, data, locals, false, 4, 202);
    addJobRanges(w, data, 200, 18);
    addEquipmentRanges(w, data, 200, 116, "No Equipment", "Select Equipment:");
    const Control& journal = addJournalRanges(w, data, 200, 190, true, 28);  // "Types to Include" below its rows
    const Control& types =
        w.option("?GLL:TRIALBALTYPE", "Types to Include", {204, 248, 184, 24}, GLL.TRIALBALTYPE).in(journal);
    // The second text is the value stored in TRIALBALTYPE; primeTransLimits starts it at "A",
    // which must stay one of these.
    addRadios(w, types, "?GLL:TRIALBALTYPE", {{"Jobs", "J", 40}, {"All", "A", 30}, {"Equipment", "E", 60}}, 208, 258);
    const Control& printing = w.group("?PrintingGroup", "Printing Options", {396, 18, 192, 128}).in(data);
    addBarColour(w, printing, 400, 26);
    // The record's fields are reused by each report family, so their names don't tell what they
    // hold: here SKIPZEROBALANCE switches the notes, while the detail by account reads it as
    // leaving out accounts.
    w.check("?GLL:SKIPZEROBALANCE", "Print Transaction Notes", {400, 38, 130, 10}, GLL.SKIPZEROBALANCE).in(printing);
    w.check("?GLL:INCLUDECASHFLOW", "Wrap Long Descriptions", {400, 50, 130, 10}, GLL.INCLUDECASHFLOW).in(printing);
    addOrientation(w, printing, 400, 62);
    w.button("?LoadDefaults", "Load Defaults", {400, 90, 64, 14}).in(printing);
    const Control& columns =
        w.option("?GLL:BUDGETARYANALYSIS", "Amount Columns", {400, 108, 184, 32}, GLL.BUDGETARYANALYSIS).in(printing);
    w.radio(columns, "?GLL:BUDGETARYANALYSIS:0", "Debit && Credit", {404, 118, 120, 10}, "0");
    w.radio(columns, "?GLL:BUDGETARYANALYSIS:1", "Amount && Running Balance", {404, 128, 150, 10}, "1");
    addFormButtons(w, 4, 286);
}

// The shared listing defaults go in first, so that "A" stands whatever they put in TRIALBALTYPE.
void primeTransLimits(GLLIMITSRecord& s) {
    primeListingDefaults(s);
    s.TRIALBALTYPE = "A";
}

// Designated initialisers must keep the order in which LimitFormSpec declares its members. Unlike
// the proof listing's form, this one sets noJobsClearsJobs and leaves toNeverBelowFrom off.
const LimitFormSpec kTransLimitsSpec{
    .procedureName = "UpdateGLTransLimits",
    .family = kTransactionListingFamily,
    .captionWords = "Transaction Listing",
    .helpTopic = "html/GL_Posted_Transaction_Listing.htm#gl_insert_or_change_a_transaction_listing_screen",
    .reportProcedure = "PRINTGLTRANS",
    .buildWindow = buildTransLimitsWindow,
    .primeDefaults = primeTransLimits,
    .familyRules = {},
    .noJobsClearsJobs = true,
    .noEquipmentClearsEquipment = false,
    .toNeverBelowFrom = false};

}  // namespace

void UpdateGLTransLimits() { runLimitSetForm(kTransLimitsSpec); }

QRV_REGISTER_PROCEDURE("UPDATEGLTRANSLIMITS", &UpdateGLTransLimits);

}  // namespace qrv
