// UPDATEGLCASHDISBURSEMENTLIMITS: the form of a cash disbursements journal's saved set (family
// "Cash Disbursements"), on the one design of reports/limits/limit_set_form.h: the checking account
// and the period, date, check-number and amount ranges of its checks.
#include "data/systems.h"
#include "reports/balances/checking_account_entry.h"
#include "reports/limits/limit_set_form.h"
#include "runtime/values/text.h"
#include "suite/services/procedure_registry.h"

namespace qrv {

namespace {

void buildCashDisbursementForm(Window& w, LimitFormLocals& locals) {
    w.moveTo({0, 0, 400, 204});
    const Control& data = w.group("?DataGroup", "", {0, 0, 400, 184});
    addFormTop(w, data, 4, 4);
    addCheckingAccount(w, data, 4, 18);
    addPeriodRange(w, data, locals, true, false, 4, 32);
    addDateRange(w, data, 4, 78, "Dates");
    addCheckNumberRange(w, data, 204, 32, "@s8");
    addAmountRange(w, data, 204, 78);
    const Control& options = w.group("?OptionsGroup", "Options", {4, 126, 196, 24}).in(data);
    addBarColour(w, options, 8, 136);
    addOrientation(w, data, 204, 126);
    w.button("?LoadDefaults", "Load Defaults", {4, 168, 64, 12}).in(data);
    addFormButtons(w, 4, 188, "Save && &Print");
}

// A new set proposes the company's checking account; nothing else.
void primeCashDisbursementDefaults(GLLIMITSRecord& s) {
    if (const std::optional<SYSTEMSRecord> company = readSetupRecord()) s.AccountFrom = company->CheckingAccount.str();
}

class CashDisbursementRules : public LimitFormHooks {
public:
    void opened(Window& w, int) override { showCheckingAccountName(w); }
    bool accepted(Window& w, const std::string& equate, bool) override {
        if (equate == "?GLL:AccountFrom") showCheckingAccountName(w);
        return true;
    }
    // Only the family and the owner: the checking account stays blank.
    bool loadDefaults(GLLIMITSRecord&) override { return true; }
} cashDisbursementRules;

const LimitFormSpec kCashDisbursementForm{
    .procedureName = "UpdateGLCashDisbursementLimits",
    .family = "Cash Disbursements",
    .captionWords = "Cash Disbursement Report",
    .helpTopic = "html/GL_Cash_Disbursements.htm#gl_insert_or_change_a_cash_disbursement_report",
    .reportProcedure = "PRINTGLCASHDISBURSEMENT",
    .buildWindow = buildCashDisbursementForm,
    .primeDefaults = primeCashDisbursementDefaults,
    .familyRules = {{"?GLL:SELECTEDFP", {"?FPFromDescription", "?FPToDescription"}}},
    .hooks = &cashDisbursementRules,
    .openingDescriptions = OpeningDescriptions::ChangeOnly,
    .rememberedEntries = {"?GLL:ReportTitle", "?GLL:AccountFrom", "?GLL:CheckFrom", "?GLL:CheckTo"}};

}  // namespace

void UpdateGLCashDisbursementLimits() { runLimitSetForm(kCashDisbursementForm); }

QRV_REGISTER_PROCEDURE("UPDATEGLCASHDISBURSEMENTLIMITS", &UpdateGLCashDisbursementLimits);

}  // namespace qrv
