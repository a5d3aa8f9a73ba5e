// BROWSEMCGLFINANCIALLIMITS and UPDATEMCGLFINANCIALLIMITS: the multi-company print formats (sets of
// the family "MC Financial Statement"), listed as every family's limit sets are, with "Gather
// Information" before Print: it gathers the highlighted format's companies for its periods while a
// window shows the progress, and enables Print. The form, on the one design
// of reports/limits/limit_set_form.h, keeps the periods, the layout (plain, compared with a period,
// or with the budget and its year-to-date range), the departments, the statements to print, the
// printing options and the date format — the parts it shares with the company's statement print
// formats come from statements/statement_limit_parts.h.
#include "multicompany/build_mc_queues.h"
#include "multicompany/gathering_requests.h"
#include "multicompany/mc_statement_options.h"
#include "multicompany/print_mc_financials.h"
#include "reports/limits/limit_set_form.h"
#include "reports/limits/limit_set_list.h"
#include "runtime/values/checked_narrow.h"
#include "runtime/values/text.h"
#include "statements/statement_limit_parts.h"
#include "suite/services/session_globals.h"
#include "suite/services/procedure_registry.h"

namespace qrv {

namespace {

// Starts gathering the highlighted format's companies for its periods, its window on a thread of its
// own, and enables Print at once: the list stays the user's meanwhile, and Print waits for the
// gathering (and refuses one that does not serve the set).
bool gatherHighlightedFormat() {
    startBuildMCQueues(printGathering(GLL));
    return true;
}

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
                                     .prepare = gatherHighlightedFormat,
                                     .refusalIcon = Icon::Information};

constexpr int kMcRow = StatementLimitParts::kRow;

void buildMultiCompanyLimitsWindow(Window& w, LimitFormLocals& locals, StatementLimitParts& parts) {
    w.moveTo({0, 0, 400, 326});
    const Control& data = w.group("?DataGroup", "", {0, 0, 400, 302});
    StatementLimitParts::addFormTopWithFormat(w, data);
    StatementLimitParts::addFiscalPeriods(w, data, locals);

    const Control& compare = w.group("?CompareGroup", "", {4, 80, kLimitColumnWidth, 34}).in(data);
    w.check("?GLL:SELECTEDJOBS", "Compare to Prior Period", {8, 88, 110, 10}, GLL.SELECTEDJOBS).in(compare);
    StatementLimitParts::periodRow(w, compare, "?GLL:JOURNALFROM", GLL.JOURNALFROM, "?JournalFromLookup", nullptr,
                                   parts.refFrom, nullptr, 8, 100);

    const Control& budgets = w.group("?BudgetsGroup", "", {4, 118, kLimitColumnWidth, 70}).in(data);
    w.check("?GLL:BUDGETARYANALYSIS", "Print with Budgetary Analysis", {8, 126, 130, 10}, GLL.BUDGETARYANALYSIS)
        .in(budgets);
    const Control& basis = w.option("?GLL:BUDGETCOMPARE", "", {8, 138, 184, 10}, GLL.BUDGETCOMPARE).in(budgets);
    addRadios(w, basis, "?GLL:BUDGETCOMPARE", {{"Compare Month to Date", "M", 90}, {"Compare Year to Date", "Y", 86}},
              10, 138);
    parts.addYearToDateRange(w, budgets);

    parts.addDepartments(w, data, 4, 192);

    StatementLimitParts::addExportFile(w, data, 266, "Text File");

    const Control& print = w.group("?PrintGroup", "", {200, 18, 196, 146}).in(data);
    int y = 28;
    for (auto [equate, caption, field] : std::initializer_list<std::tuple<const char*, const char*, uint8_t*>>{
             {"?GLL:TYPEB", "Print Balance Sheet", &GLL.TYPEB},
             {"?GLL:TYPES", "Print Income Statement", &GLL.TYPES},
             {"?GLL:PRINTACCOUNTNUMBERS", "Print Account Numbers", &GLL.PRINTACCOUNTNUMBERS},
             {"?GLL:SKIPZEROBALANCE", "Skip Zero Balance Accounts", &GLL.SKIPZEROBALANCE},
             {"?GLL:INCLUDECHECKS", "Warn of Unassigned GL Accounts", &GLL.INCLUDECHECKS},
             {"?GLL:TYPEL", "Brackets", &GLL.TYPEL},
             {"?GLL:TYPEM", "Print in Red", &GLL.TYPEM},
             {"?GLL:TYPEE", "Print Design Financial Setup", &GLL.TYPEE},
             {"?GLL:SELECTEDJOURNALS", "Print Trend Income Statement", &GLL.SELECTEDJOURNALS}}) {
        // Brackets and red for negative numbers stand after their prompt, on one row.
        const bool negatives = std::string_view(equate) == "?GLL:TYPEL";
        if (negatives) w.prompt("?NegativeNumbers:Prompt", "Negative Numbers", {204, y, 62, 10}).in(print);
        const bool red = std::string_view(equate) == "?GLL:TYPEM";
        w.check(equate, caption, {negatives ? 268 : red ? 316 : 204, y, negatives ? 46 : red ? 76 : 150, 10}, *field)
            .in(print);
        if (!negatives) y += kMcRow;
    }
    StatementLimitParts::addReportType(w, print, y);

    parts.addDateFormats(w, data, 200, 170, 196, {"Date Format", "Example", nullptr});
    addFormButtons(w, 4, 306);
}

// The first multi-company format as a print format keeps it, in one byte: none (0) for a format
// numbered above 255, never the format its lower bits would name.
uint8_t firstFormatOfSet() { return narrowed<uint8_t>(firstMultiCompanyFormat()).value_or(0); }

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
    s.TYPEINCOME = 1;
}

class MultiCompanyLimits : public LimitFormHooks {
public:
    void build(Window& w, LimitFormLocals& locals) { buildMultiCompanyLimitsWindow(w, locals, parts_); }

    void opened(Window& w, int) override {
        parts_.opened(w, {"?GLL:REFFROM", "?GLL:REFTO", "?GLL:JOURNALFROM"});
        const bool several = keepsSeveralFormats();
        if (several) StatementLimitParts::offerFormats(w, true);
        w["?GLL:TYPEINCOME"].hide(!several);
        w["?GLL:TYPEINCOME:Prompt"].hide(!several);
    }
    bool accepted(Window& w, const std::string& equate, bool okPass) override {
        StatementLimitParts::keepCompareOrTrend(equate);
        if (equate == "?GLL:BUDGETCOMPARE") StatementLimitParts::deriveYearToDateRange();
        return parts_.accepted(w, equate, okPass);
    }
    bool pressed(Window& w, const std::string& equate) override { return parts_.pressed(w, equate); }
    void selected(Window& w, const std::string& equate) override { parts_.selected(w, equate); }
    void applyRules(Window& w) override {
        const bool design = GLL.TYPEE == 1, trend = GLL.SELECTEDJOURNALS == 1;
        StatementLimitParts::applyLayoutRules(w, design, trend);
        for (const char* equate : {"?GLL:TYPES", "?GLL:PRINTACCOUNTNUMBERS", "?GLL:SKIPZEROBALANCE",
                                   "?GLL:INCLUDECHECKS", "?GLL:BUDGETARYANALYSIS", "?GLL:SELECTEDJOURNALS"})
            w[equate].disable(design);
        const bool compare = GLL.SELECTEDJOBS == 1 && !trend;
        for (const char* equate : {"?GLL:JOURNALFROM", "?JournalFromLookup"}) w[equate].disable(!compare);
        w["?GLL:SELECTEDJOURNALS"].disable(design || compare);
        const bool budget = GLL.BUDGETARYANALYSIS == 1 && !design;
        for (const char* equate : {"?GLL:BUDGETCOMPARE:M", "?GLL:BUDGETCOMPARE:Y"}) w[equate].disable(!budget);
        StatementLimitParts::disableYearToDateRange(w, !(budget && clip(GLL.BUDGETCOMPARE.str()) == "Y"));
        parts_.applyDepartmentRules(w, design, true);
    }
    bool completing(Window& w) override {
        if (!StatementLimitParts::printsAStatement() || !parts_.completing(w, Icon::Information)) return false;
        if (!keepsSeveralFormats()) GLL.TYPEINCOME = firstFormatOfSet();
        return true;
    }
    bool loadDefaults(GLLIMITSRecord& s) override {
        primeMultiCompanySet(s);
        return true;
    }
    // "Save and Print" gathers what the set needs first when the last gathering does not serve it:
    // "Gather Information" is on the list behind the form, out of the user's reach here.
    bool print() override {
        const bool consolidated = GLL.TYPEE != 1 && GLL.SELECTEDJOURNALS != 1;
        const StatementOptions options = multiCompanyStatementOptions(GLL);
        if (consolidated && !servesPrint(printGatheringServing(options).get(), options) &&
            !BuildMCQueues(printGathering(GLL)))
            return true;
        printMultiCompanySet();
        return true;
    }

private:
    StatementLimitParts parts_;
};

}  // namespace

void BrowseMCGLFinancialLimits() { runLimitList(kMultiCompanyFormats); }

void UpdateMCGLFinancialLimits() {
    MultiCompanyLimits hooks;
    const LimitFormSpec spec{
        .procedureName = "UpdateMCGLFinancialLimits",
        .family = kMultiCompanyStatementFamily,
        .captionWords = "Financial Statement",
        .helpTopic =
            "html/GL_Print_Multi_Company_Financial_Statement.htm#gl_insert_or_change_a_multi_company_financial_"
            "statement",
        .reportProcedure = "PRINTMCFINANCIALS",
        .buildWindow = [&hooks](Window& w, LimitFormLocals& locals) { hooks.build(w, locals); },
        .primeDefaults = primeMultiCompanySet,
        .familyRules = {},
        .commonRules = false,
        .hooks = &hooks};
    runLimitSetForm(spec);
}

QRV_REGISTER_PROCEDURE("BROWSEMCGLFINANCIALLIMITS", &BrowseMCGLFinancialLimits);
QRV_REGISTER_PROCEDURE("UPDATEMCGLFINANCIALLIMITS", &UpdateMCGLFinancialLimits);

}  // namespace qrv
