// UPDATEGLBUDGETPROOFLIMITS: the form of a budget proof format (family "Budget Proof Listing"), on
// the one design of reports/limits/limit_set_form.h: the fiscal periods printed (a new format takes
// the budget range of the budget windows) and the accounts, and whether accounts without a budget
// print.
#include "reports/limits/limit_set_form.h"
#include "suite/services/session_globals.h"
#include "suite/services/procedure_registry.h"

namespace qrv {

namespace {

void buildWindow(Window& w, LimitFormLocals& locals) {
    w.moveTo({0, 0, 400, 170});
    const Control& data = w.group("?DataGroup", "", {0, 0, 400, 150});
    addFormTop(w, data, 4, 4);
    addPeriodRange(w, data, locals, true, false, 4, 18);
    addAccountCheck(w, data, 4, 64);
    w.check("?GLL:INCLUDENOBUDGETACCOUNTS", "Include Accounts with No Budget", {4, 112, 160, 10},
            GLL.INCLUDENOBUDGETACCOUNTS)
        .in(data);
    w.button("?LoadDefaults", "Load Defaults", {4, 128, 64, 14}).in(data);
    addFormButtons(w, 4, 154);
    w["?SaveAndPrint"].setText("Save && &Print");
}

void primeDefaults(GLLIMITSRecord& s) {
    s.SELECTEDFP = 1;
    s.FPFROM = FIRSTFP.load();
    s.FPTO = LASTFP.load();
}

const LimitFormSpec kSpec{
    .procedureName = "UpdateGLBudgetProofLimits",
    .family = "Budget Proof Listing",
    .captionWords = "Budget Proof Listing Report",
    .helpTopic = "html/GL_Budget_Proof_Listing.htm#gl_to_insert_or_change_a_budget_proof_listing_report",
    .reportProcedure = "PRINTGLBUDGETPROOF",
    .buildWindow = buildWindow,
    .primeDefaults = primeDefaults,
    .familyRules = {accountRangeSwitch(), {"?GLL:SELECTEDFP", {"?FPFromDescription", "?FPToDescription"}}},
    .noJobsClearsJobs = false,
    .noEquipmentClearsEquipment = false,
    .toNeverBelowFrom = false,
    .accountToNeverBelowFrom = true,
    .fromLookupAcceptsUnpicked = true};

}  // namespace

void UpdateGLBudgetProofLimits() { runLimitSetForm(kSpec); }

QRV_REGISTER_PROCEDURE("UPDATEGLBUDGETPROOFLIMITS", &UpdateGLBudgetProofLimits);

}  // namespace qrv
