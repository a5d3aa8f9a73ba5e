// BROWSEMCGLFINANCIALLIMITS and UPDATEMCGLFINANCIALLIMITS: the multi-company print formats (sets of
// the family "MC Financial Statement"), listed as every family's limit sets are, with "Gather
// Information" before Print: it gathers the highlighted format's companies for its periods while a
// window shows the progress, and only a finished gathering enables Print. The form, on the one design
// of reports/limits/limit_set_form.h, keeps the periods, the layout (plain, compared with a period,
// or with the budget), the statements to print and the printing options.
#include "multicompany/build_mc_queues.h"
#include "multicompany/gathering_requests.h"
#include "multicompany/mc_statement_options.h"
#include "multicompany/print_mc_financials.h"
#include "reports/limits/limit_set_form.h"
#include "reports/limits/limit_set_list.h"
#include "runtime/message_box.h"
#include "runtime/text.h"
#include "suite/globals.h"
#include "suite/procedure_registry.h"

namespace qrv {

namespace {

bool gatherHighlightedFormat() { return BuildMCQueues(printGathering(GLL)) != nullptr; }

const LimitList kMultiCompanyFormats{.procedureName = "BrowseMCGLFinancialLimits",
                                     .caption = "Multi-Company Financial Statement Printing",
                                     .family = kMultiCompanyStatementFamily,
                                     .helpPage = "html/GL_Print_Multi_Company_Financial_Statement.htm",
                                     .favourites = true,
                                     .titleWidth = 135,
                                     .userWidth = 37,
                                     .datePicture = "@d1b",
                                     .print = printMultiCompanySet,
                                     .prepareCaption = "&Gather Information",
                                     .prepare = gatherHighlightedFormat};

void buildMultiCompanyLimitsWindow(Window& w, LimitFormLocals& locals) {
    w.moveTo({0, 0, 400, 236});
    const Control& data = w.group("?DataGroup", "", {0, 0, 400, 216});
    addFormTop(w, data, 4, 4);
    addPeriodRange(w, data, locals, true, false, 4, 18);
    const Control& layout = w.group("?LayoutGroup", "Layout", {4, 66, kLimitColumnWidth, 70}).in(data);
    w.check("?GLL:SELECTEDJOBS", "Compare to Prior Period", {8, 76, 110, 10}, GLL.SELECTEDJOBS).in(layout);
    w.spin("?GLL:JOURNALFROM", {124, 76, 34, 10}, GLL.JOURNALFROM, "@n_7b").in(layout);
    w.check("?GLL:BUDGETARYANALYSIS", "Print with Budgetary Analysis", {8, 90, 130, 10}, GLL.BUDGETARYANALYSIS).in(layout);
    const Control& compare = w.option("?GLL:BUDGETCOMPARE", "", {8, 100, 180, 12}, GLL.BUDGETCOMPARE).in(layout);
    w.radio(compare, "?GLL:BUDGETCOMPARE:M", "Compare Month to Date", {10, 101, 90, 10}, "M");
    w.radio(compare, "?GLL:BUDGETCOMPARE:Y", "Compare Year to Date", {100, 101, 86, 10}, "Y");
    w.prompt("?GLL:REFFROM:Prompt", "Year to Date From", {8, 116, 64, 10}).in(layout);
    w.spin("?GLL:REFFROM", {74, 116, 30, 10}, GLL.REFFROM, "@n_5b").in(layout);
    w.prompt("?GLL:REFTO:Prompt", "To", {110, 116, 12, 10}).in(layout);
    w.spin("?GLL:REFTO", {124, 116, 30, 10}, GLL.REFTO, "@n_5b").in(layout);
    const Control& print = w.group("?PrintGroup", "Print", {200, 18, kLimitColumnWidth, 118}).in(data);
    int y = 28;
    for (auto [equate, caption, field] :
         std::initializer_list<std::tuple<const char*, const char*, uint8_t*>>{
             {"?GLL:TYPEB", "Print Balance Sheet", &GLL.TYPEB},
             {"?GLL:TYPES", "Print Income Statement", &GLL.TYPES},
             {"?GLL:PRINTACCOUNTNUMBERS", "Print Account Numbers", &GLL.PRINTACCOUNTNUMBERS},
             {"?GLL:SKIPZEROBALANCE", "Skip Zero Balance Accounts", &GLL.SKIPZEROBALANCE},
             {"?GLL:INCLUDECHECKS", "Warn of Unassigned GL Accounts", &GLL.INCLUDECHECKS},
             {"?GLL:TYPEL", "Negative Numbers in Brackets", &GLL.TYPEL},
             {"?GLL:TYPEM", "Print in Red", &GLL.TYPEM},
             {"?GLL:TYPEE", "Print Design Financial Setup", &GLL.TYPEE},
             {"?GLL:SELECTEDJOURNALS", "Print Trend Income Statement", &GLL.SELECTEDJOURNALS}}) {
        w.check(equate, caption, {204, y, 150, 10}, *field).in(print);
        y += 12;
    }
    w.prompt("?GLL:TYPEINCOME:Prompt", "Financial Statement Format", {4, 144, 100, 10}).in(data);
    w.spin("?GLL:TYPEINCOME", {106, 144, 30, 10}, GLL.TYPEINCOME, "@n_5").in(data);
    w.check("?GLL:INCLUDECLEARED", "Export to Text File:", {4, 160, 80, 10}, GLL.INCLUDECLEARED).in(data);
    w.entry("?GLL:Filename", {86, 160, 300, 10}, GLL.Filename, "@s255").in(data);
    addFormButtons(w, 4, 220);
}

void primeMultiCompanySet(GLLIMITSRecord& s) {
    const int current = static_cast<int>(CURRENTFISCALPERIOD.load());
    s.SELECTEDFP = 1;
    s.FPFROM = current;
    s.FPTO = current;
    s.TYPEB = 1;
    s.TYPES = 1;
    s.PRINTACCOUNTNUMBERS = 1;
    s.BUDGETCOMPARE = "M";
    s.TRIALBALTYPE = "M";
    s.CategoryFrom = kDefaultDatePicture;
    s.TYPEINCOME = firstMultiCompanyFormat();
}

class MultiCompanyLimits : public LimitFormHooks {
public:
    void opened(Window& w, int) override {
        w["?GLL:SELECTEDFP"].hide();
        const bool several = keepsSeveralFormats();
        w["?GLL:TYPEINCOME"].hide(!several);
        w["?GLL:TYPEINCOME:Prompt"].hide(!several);
    }
    bool accepted(Window&, const std::string& equate, bool) override {
        if (equate == "?GLL:SELECTEDJOURNALS" && GLL.SELECTEDJOURNALS) GLL.SELECTEDJOBS = 0;
        if (equate == "?GLL:SELECTEDJOBS" && GLL.SELECTEDJOBS) GLL.SELECTEDJOURNALS = 0;
        return true;
    }
    void applyRules(Window& w) override {
        const bool design = GLL.TYPEE == 1, trend = GLL.SELECTEDJOURNALS == 1;
        for (const char* equate : {"?GLL:FPFROM", "?GLL:FPTO", "?FPFromLookup", "?FPToLookup", "?GLL:TYPES",
                                   "?GLL:PRINTACCOUNTNUMBERS", "?GLL:SKIPZEROBALANCE", "?GLL:INCLUDECHECKS",
                                   "?GLL:BUDGETARYANALYSIS", "?GLL:SELECTEDJOURNALS"})
            w[equate].disable(design);
        w["?GLL:TYPEB"].disable(design || trend);
        w["?GLL:SELECTEDJOBS"].disable(design || trend);
        w["?GLL:JOURNALFROM"].disable(design || trend || GLL.SELECTEDJOBS != 1);
        const bool budget = GLL.BUDGETARYANALYSIS == 1 && !design;
        for (const char* equate : {"?GLL:BUDGETCOMPARE:M", "?GLL:BUDGETCOMPARE:Y"}) w[equate].disable(!budget);
        const bool yearToDate = budget && clip(GLL.BUDGETCOMPARE.str()) == "Y";
        for (const char* equate : {"?GLL:REFFROM", "?GLL:REFTO", "?GLL:REFFROM:Prompt", "?GLL:REFTO:Prompt"})
            w[equate].disable(!yearToDate);
        w["?GLL:Filename"].disable(GLL.INCLUDECLEARED != 1);
    }
    bool completing(Window&) override {
        if (GLL.TYPEB != 1 && GLL.TYPES != 1) {
            message("Select to print either the Balance Sheet, the Income Statement, or both.", "Invalid Selections",
                    Icon::Information);
            return false;
        }
        if (!keepsSeveralFormats()) GLL.TYPEINCOME = firstMultiCompanyFormat();
        if (clip(GLL.CategoryFrom.str()).empty()) GLL.CategoryFrom = kDefaultDatePicture;
        return true;
    }
    bool loadDefaults(GLLIMITSRecord& s) override {
        primeMultiCompanySet(s);
        return true;
    }
    bool print() override {
        printMultiCompanySet();
        return true;
    }
};

}  // namespace

void BrowseMCGLFinancialLimits() { runLimitList(kMultiCompanyFormats); }

void UpdateMCGLFinancialLimits() {
    MultiCompanyLimits hooks;
    const LimitFormSpec spec{
        .procedureName = "UpdateMCGLFinancialLimits",
        .family = kMultiCompanyStatementFamily,
        .captionWords = "Financial Statement",
        .helpTopic = "html/GL_Print_Multi_Company_Financial_Statement.htm#gl_insert_or_change_a_multi_company_financial_"
                     "statement",
        .reportProcedure = "PRINTMCFINANCIALS",
        .buildWindow = buildMultiCompanyLimitsWindow,
        .primeDefaults = primeMultiCompanySet,
        .familyRules = {},
        .commonRules = false,
        .hooks = &hooks};
    runLimitSetForm(spec);
}

QRV_REGISTER_PROCEDURE("BROWSEMCGLFINANCIALLIMITS", &BrowseMCGLFinancialLimits);
QRV_REGISTER_PROCEDURE("UPDATEMCGLFINANCIALLIMITS", &UpdateMCGLFinancialLimits);

}  // namespace qrv
