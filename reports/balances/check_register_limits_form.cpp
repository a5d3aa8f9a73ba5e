// UPDATECHECKREGISTERLIMITS: the form of a check register's saved set (family "Check Register"), on
// the one design of reports/limits/limit_set_form.h: the cash or credit-card account, the period,
// date, amount and check-number ranges, which lines and statuses print, the order, and the
// register's options.
#include "data/systems.h"
#include "reports/balances/checking_account_entry.h"
#include "reports/limits/limit_set_form.h"
#include "runtime/values/text.h"
#include "suite/services/procedure_registry.h"

namespace qrv {

namespace {

// Lays out the form in two columns, the ranges at the left and the choices at the right, with each
// box tied straight to a field of the set. Several fields serve a purpose here that their names do
// not tell, so go by the label when tracing one into the report.
void buildCheckRegisterForm(Window& w, LimitFormLocals& locals) {
    w.moveTo({0, 0, 400, 250});
    const Control& data = w.group("?DataGroup", "", {0, 0, 400, 230});
    addFormTop(w, data, 4, 4);
    addCheckingAccount(w, data, 4, 18);
    addPeriodRange(w, data, locals, true, false, 4, 32, true, "");
    addDateRange(w, data, 4, 78, "");
    addAmountRange(w, data, 4, 124, "@n19.2b", "");
    addCheckNumberRange(w, data, 4, 170, "@s12", "");
    // The checks and deposits boxes are tested line by line while printing, whereas the three
    // statuses and the instant-check box become part of the filter. With none of the statuses
    // ticked, lines of every status are selected, just as with all three.
    const Control& include = w.group("?IncludeGroup", "", {204, 32, kLimitColumnWidth, 66}).in(data);
    w.check("?GLL:INCLUDECHECKS", "Include Checks", {208, 42, 90, 10}, GLL.INCLUDECHECKS).in(include);
    // The doubled ampersand shows as a single one; alone it would mark a shortcut letter.
    w.check("?GLL:INCLUDEDEPOSITS", "Include Deposits && Other", {208, 54, 98, 10}, GLL.INCLUDEDEPOSITS).in(include);
    w.check("?GLL:INCLUDECLEARED", "Cleared Transactions", {208, 66, 98, 10}, GLL.INCLUDECLEARED).in(include);
    w.check("?GLL:INCLUDEMARKED", "Marked Transactions", {208, 78, 98, 10}, GLL.INCLUDEMARKED).in(include);
    w.check("?GLL:INCLUDEOUTSTANDING", "Outstanding Transactions", {308, 42, 86, 10}, GLL.INCLUDEOUTSTANDING)
        .in(include);
    w.check("?GLL:TYPEG", "GL Instant Checks Only", {308, 54, 86, 10}, GLL.TYPEG).in(include);
    const Control& sort = w.option("?GLL:TYPES", "Sort by", {204, 102, kLimitColumnWidth, 24}, GLL.TYPES).in(data);
    // The stored values must stay those of RegisterOrder, since both the sort and the sort wording
    // in the footer read them.
    addRadios(w, sort, "?GLL:TYPES",
              {{"Check Number", "0", 52}, {"Entry Order", "1", 44}, {"Check Date", "2", 40}, {"Journal", "3", 32}}, 208,
              112);
    const Control& options = w.group("?OptionsGroup", "", {204, 130, kLimitColumnWidth, 92}).in(data);
    w.check("?GLL:TYPEB", "Flag Missing Check Numbers", {208, 140, 120, 10}, GLL.TYPEB).in(options);
    w.check("?GLL:SKIPZEROBALANCE", "Print Transaction Notes", {208, 152, 120, 10}, GLL.SKIPZEROBALANCE).in(options);
    w.check("?GLL:BUDGETARYANALYSIS", "Itemize Receipts", {208, 164, 120, 10}, GLL.BUDGETARYANALYSIS).in(options);
    addBarColour(w, options, 208, 176);
    addOrientation(w, options, 208, 190);
    w.button("?LoadDefaults", "Load Defaults", {330, 212, 64, 12}).in(data);
    addFormButtons(w, 4, 234);
}

// What "Load Defaults" gives: every line and status, gaps flagged, the pale green bars; no account.
void loadCheckRegisterDefaults(GLLIMITSRecord& s) {
    // Sets only these six switches and the bar colour. Ranges, sort order, instant-check, notes
    // and receipts choices stay as they are, and so does the account, so loading defaults into an
    // existing set does not move it to another account.
    for (auto flag : {&GLLIMITSRecord::INCLUDECHECKS, &GLLIMITSRecord::INCLUDEDEPOSITS, &GLLIMITSRecord::INCLUDECLEARED,
                      &GLLIMITSRecord::INCLUDEMARKED, &GLLIMITSRecord::INCLUDEOUTSTANDING, &GLLIMITSRecord::TYPEB})
        s.*flag = 1;
    s.BarColor = 14155735;
}

// A new set: the defaults, and the company's checking account.
void primeCheckRegisterDefaults(GLLIMITSRecord& s) {
    loadCheckRegisterDefaults(s);
    // Without a setup record the account stays as it was and the user has to choose one.
    if (const std::optional<SYSTEMSRecord> company = readSetupRecord()) s.AccountFrom = company->CheckingAccount.str();
}

// Keeps the account name shown beside the number in step with it, once when the form opens and
// again whenever the account field is accepted. It holds no data of its own, so one shared object
// is enough.
class CheckRegisterRules : public LimitFormHooks {
public:
    bool loadDefaults(GLLIMITSRecord& s) override {
        loadCheckRegisterDefaults(s);
        return true;
    }
    void opened(Window& w, int) override { showCheckingAccountName(w); }
    // Other fields need nothing extra, and returning true in every case means these rules never
    // refuse an entry.
    bool accepted(Window& w, const std::string& equate, bool) override {
        if (equate == "?GLL:AccountFrom") showCheckingAccountName(w);
        return true;
    }
} checkRegisterRules;

// Ties the form's parts together. The report name must equal the one the register is registered
// under, and the hooks object has to outlive the form, which a static one does.
const LimitFormSpec kCheckRegisterForm{
    .procedureName = "UpdateCheckRegisterLimits",
    .family = "Check Register",
    .captionWords = "Check Register Report",
    .helpTopic = "html/GL_Check_Register_Listing.htm#gl_insert_or_change_a_check_register_listing",
    .reportProcedure = "PRINTCHECKREGISTER",
    .buildWindow = buildCheckRegisterForm,
    .primeDefaults = primeCheckRegisterDefaults,
    .familyRules = {{"?GLL:SELECTEDFP", {"?FPFromDescription", "?FPToDescription"}}},
    .accountFilterWord = "Checking Accounts",
    .hooks = &checkRegisterRules,
    .loadDefaultsIcon = Icon::Warning};

}  // namespace

void UpdateCheckRegisterLimits() { runLimitSetForm(kCheckRegisterForm); }

QRV_REGISTER_PROCEDURE("UPDATECHECKREGISTERLIMITS", &UpdateCheckRegisterLimits);

}  // namespace qrv
