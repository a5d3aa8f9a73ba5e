// UPDATEGLACCOUNTLISTLIMITS: the form of a chart-of-accounts listing's saved set (family "Chart of
// Accounts Listing"), on the one design of reports/limits/limit_set_form.h: the accounts (all, a
// range or the set's list), inactive accounts, the order (by account or by a statement format),
// readability bars and orientation.
#include <string>
#include <vector>

#include "reports/balances/statement_format_choice.h"
#include "reports/limits/limit_set_form.h"
#include "runtime/values/text.h"
#include "runtime/windows/window_request.h"
#include "suite/services/procedure_registry.h"

namespace qrv {

namespace {

void buildAccountListForm(Window& w, LimitFormLocals& locals) {
    w.moveTo({0, 0, 360, 206});
    const Control& data = w.group("?DataGroup", "", {0, 0, 360, 186});
    addFormTop(w, data, 4, 4);
    addAccountChoice(w, data, locals, false, 4, 18, true, false);
    const Control& order = w.option("?GLL:COMPAREPERIOD", "Order", {200, 18, 156, 52}, GLL.COMPAREPERIOD).in(data);
    w.radio(order, "?GLL:COMPAREPERIOD:1", "By Account Number", {204, 28, 110, 10}, "1");
    w.radio(order, "?GLL:COMPAREPERIOD:2", "By Financial Statement", {204, 40, 110, 10}, "2");
    w.dropList("?GLL:REFFROM", {204, 54, 136, 10}, GLL.REFFROM).in(data).hide();
    const Control& options = w.group("?OptionsGroup", "Options", {200, 74, 156, 24}).in(data);
    addBarColour(w, options, 204, 84);
    addOrientation(w, data, 200, 104);
    w.button("?LoadDefaults", "Load Defaults", {200, 134, 64, 14}).in(data);
    addFormButtons(w, 4, 190);
}

void primeAccountListDefaults(GLLIMITSRecord&) {}  // every field empty: all accounts by number, portrait, no bars

// The statement list shows while the order is "By Financial Statement"; its choice stays stored.
void showStatements(Window& w) { w["?GLL:REFFROM"].hide(GLL.COMPAREPERIOD != 2); }

class AccountListRules : public LimitFormHooks {
public:
    std::optional<std::string> caption(int request) override {
        if (request == ViewRecord) return "View Record";
        if (request == InsertRecord) return "Chart of Accounts List  (New)";
        return "Chart of Accounts List  (" + clip(GLL.ReportTitle.str()) + ")";
    }
    void opened(Window& w, int) override {
        if (GLL.COMPAREPERIOD != 1 && GLL.COMPAREPERIOD != 2) GLL.COMPAREPERIOD = 1;
        std::vector<std::string> texts, stored;
        for (const auto& [id, description] : choosableStatementFormats(false, false)) {
            texts.push_back(description);
            stored.push_back(std::to_string(id));
        }
        w["?GLL:REFFROM"].items(texts, stored);
        showStatements(w);
    }
    bool accepted(Window& w, const std::string& equate, bool) override {
        if (equate == "?GLL:COMPAREPERIOD") showStatements(w);
        return true;
    }
    // Defaults are the cleared set: no order and no orientation chosen until the form opens again.
    bool loadDefaults(GLLIMITSRecord&) override { return true; }
    void reshown(Window& w, int) override { showStatements(w); }
} accountListRules;

const LimitFormSpec kAccountListForm{
    .procedureName = "UpdateGLAccountListLimits",
    .family = "Chart of Accounts Listing",
    .captionWords = "Chart of Accounts List",
    .helpTopic = "html/GL_Chart_of_Account_Listing.htm#gl_insert_or_change_a_chart_of_accounts_list",
    .reportProcedure = "PRINTGLCHARTOFACCOUNTS",
    .buildWindow = buildAccountListForm,
    .primeDefaults = primeAccountListDefaults,
    .familyRules = {},
    .toNeverBelowFrom = true,
    .fromLookupAcceptsUnpicked = true,
    .viewingOpensNoList = true,
    .accountChoiceDisables = true,
    .hooks = &accountListRules,
    .radiosChooseOnFocus = {"?GLL:COMPAREPERIOD"},
    .loadDefaultsIcon = Icon::None};

}  // namespace

void UpdateGLAccountListLimits() { runLimitSetForm(kAccountListForm); }

QRV_REGISTER_PROCEDURE("UPDATEGLACCOUNTLISTLIMITS", &UpdateGLAccountListLimits);

}  // namespace qrv
