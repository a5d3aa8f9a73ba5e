// UPDATEGLPROOFLIMITS: the form of a proof listing's set (family "Transaction Edit Listing"), on
// the one design of reports/limits/limit_set_form.h: ranges checked on the unposted lines, with no
// account list, department, printing options or period descriptions; a To is never below its From.
#include "reports/limits/proof_limits_form.h"

#include "reports/limits/limit_families.h"
#include "reports/limits/limit_set_form.h"
#include "suite/services/procedure_registry.h"

namespace qrv {

namespace {

void buildProofLimitsWindow(Window& w, LimitFormLocals& locals) {
    // The ranges in two columns; the orientation, "Load Defaults" and the format at the bottom.
    w.moveTo({0, 0, 396, 308});
    const Control& data = w.group("?DataGroup", "", {0, 0, 396, 288});
    addFormTop(w, data, 4, 4);
    addPeriodRange(w, data, locals, false, false, 4, 18);
    addDateRange(w, data, 4, 64);
    addReferenceRange(w, data, 4, 110);
    addAmountRange(w, data, 4, 156);
    addAccountCheck(w, data, 4, 202);
    addJobRanges(w, data, 200, 18);
    addEquipmentRanges(w, data, 200, 116, "No Equip.", "Select Equip.:", "Eq ID");
    addJournalRanges(w, data, 200, 190, false);
    addOrientation(w, data, 4, 250);
    w.button("?LoadDefaults", "Load Defaults", {148, 256, 64, 14}).in(data);
    const Control& format =
        w.option("?GLL:BUDGETARYANALYSIS", "Format", {216, 250, 176, 34}, GLL.BUDGETARYANALYSIS).in(data);
    w.radio(format, "?GLL:BUDGETARYANALYSIS:0", "Debit and Credit Columns", {220, 260, 150, 10}, "0");
    w.radio(format, "?GLL:BUDGETARYANALYSIS:1", "Running Balance Column", {220, 270, 150, 10}, "1");
    addFormButtons(w, 4, 292);
}

void primeProofLimits(GLLIMITSRecord& s) {
    for (auto flag : {&GLLIMITSRecord::TYPEL, &GLLIMITSRecord::TYPEM, &GLLIMITSRecord::TYPES, &GLLIMITSRecord::TYPEE,
                      &GLLIMITSRecord::TYPEG, &GLLIMITSRecord::TYPEB, &GLLIMITSRecord::TYPEINCOME})
        s.*flag = 1;
}

const LimitFormSpec kProofLimitsSpec{
    .procedureName = "UpdateGLProofLimits",
    .family = kProofListingFamily,
    .captionWords = "Proof List",
    .helpTopic = "html/GL_Transaction_Proof_Listing.htm#insert_or_change_a_transaction_proof_listing",
    .reportProcedure = "PRINTGLPROOF",
    .buildWindow = buildProofLimitsWindow,
    .primeDefaults = primeProofLimits,
    .familyRules = {accountRangeSwitch()},
    .noJobsClearsJobs = false,
    .noEquipmentClearsEquipment = false,
    .toNeverBelowFrom = true};

}  // namespace

void UpdateGLProofLimits() { runLimitSetForm(kProofLimitsSpec); }

QRV_REGISTER_PROCEDURE("UPDATEGLPROOFLIMITS", &UpdateGLProofLimits);

}  // namespace qrv
