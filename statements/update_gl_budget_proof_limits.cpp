// UPDATEGLBUDGETPROOFLIMITS: the form of a budget proof format (family "Budget Proof Listing"), on
// the one design of reports/limits/limit_set_form.h: the fiscal periods printed (a new format takes
// the budget range of the budget windows) and the accounts, and whether accounts without a budget
// print.
#include "data/glmaster.h"
#include "reports/limits/limit_set_form.h"
#include "runtime/records/local_record.h"
#include "runtime/values/text.h"
#include "suite/services/session_globals.h"
#include "suite/services/procedure_registry.h"

namespace qrv {

namespace {

// What the two names beside the account range show.
thread_local std::string accountFromDescription, accountToDescription;

// The name of the first account at or after `number` in account order; blank for a blank number or
// when no account follows.
std::string nameOfAccountFrom(const std::string& number) {
    if (clip(number).empty()) return {};
    LocalRecord<GLMASTERRecord> a;
    a.rec.AccountNumber = number;
    a.file().setAt("KEYACCOUNT");
    return a.file().tryNext() == 0 ? clip(cutToChars(a.rec.Description.str(), 30)) : std::string();
}

void describeAccounts(Window& w) {
    accountFromDescription = nameOfAccountFrom(GLL.AccountFrom.str());
    accountToDescription = nameOfAccountFrom(GLL.AccountTo.str());
    w.displayAll();
}

// The account range's group runs across the window, so that the names beside it show whole.
void addAccountDescriptions(Window& w) {
    Control& accounts = w["?AccountsGroup"];
    Rect r = accounts.at();
    r.w = 392;
    accounts.moveTo(r);
    w.string("?AccountFromDescription", "", {108, r.y + 20, 140, 10}).use(accountFromDescription).in(accounts);
    w.string("?AccountToDescription", "", {108, r.y + 32, 140, 10}).use(accountToDescription).in(accounts);
}

class BudgetProofRules : public LimitFormHooks {
public:
    void opened(Window& w, int) override { describeAccounts(w); }
    bool accepted(Window& w, const std::string&, bool) override {
        describeAccounts(w);
        return true;
    }
    void selected(Window& w, const std::string&) override { describeAccounts(w); }
    void picked(Window& w, const std::string&) override { describeAccounts(w); }
} budgetProofRules;

void buildWindow(Window& w, LimitFormLocals& locals) {
    w.moveTo({0, 0, 400, 170});
    const Control& data = w.group("?DataGroup", "", {0, 0, 400, 150});
    addFormTop(w, data, 4, 4);
    addPeriodRange(w, data, locals, true, false, 4, 18);
    addAccountCheck(w, data, 4, 64);
    addAccountDescriptions(w);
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
    .familyRules = {accountRangeSwitch(),
                    {"?GLL:SELECTEDFP", {"?FPFromDescription", "?FPToDescription"}},
                    {"?GLL:SELECTEDACCOUNTS", {"?AccountFromDescription", "?AccountToDescription"}}},
    .noJobsClearsJobs = false,
    .noEquipmentClearsEquipment = false,
    .toNeverBelowFrom = false,
    .accountToNeverBelowFrom = true,
    .fromLookupAcceptsUnpicked = true,
    .hooks = &budgetProofRules};

}  // namespace

void UpdateGLBudgetProofLimits() { runLimitSetForm(kSpec); }

QRV_REGISTER_PROCEDURE("UPDATEGLBUDGETPROOFLIMITS", &UpdateGLBudgetProofLimits);

}  // namespace qrv
