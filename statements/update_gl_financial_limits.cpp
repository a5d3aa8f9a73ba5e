// UPDATEGLFINANCIALLIMITS: the form of a statement print format (family "Financial Statement"), on
// the one design of reports/limits/limit_set_form.h. Beside the set's periods, compared periods,
// year-to-date budget range, departments and printing options it keeps, per statement format, the
// line items last chosen for over/under billings in the set-up file "\QRSetup.ini", so that a new
// print format of that statement starts with them. "Save and Print" prints the set as the list does.
#include <filesystem>

#include "data/glstmt.h"
#include "data/systems.h"
#include "ledger/fiscal_calendar.h"
#include "reports/limits/limit_set_form.h"
#include "runtime/values/clock.h"
#include "runtime/windows/display.h"
#include "runtime/files/ini_file.h"
#include "runtime/records/local_record.h"
#include "runtime/windows/message_box.h"
#include "runtime/files/output_file.h"
#include "runtime/values/picture.h"
#include "runtime/files/settings_manager.h"
#include "runtime/values/text.h"
#include "statements/over_under_limits.h"
#include "statements/print_statement_set.h"
#include "statements/statement_limit_parts.h"
#include "statements/statement_options.h"
#include "suite/services/session_globals.h"
#include "suite/services/procedure_registry.h"
#include "runtime/windows/window_request.h"

namespace qrv {

namespace {

constexpr const char* kSection = "Morvast Quorvel";
// Taken from the shared parts, so that the rows laid out in build keep the same spacing as the
// rows those parts add.
constexpr int kRow = StatementLimitParts::kRow;

// The set-up file that keeps each statement format's over/under line items.
std::filesystem::path setupFile() {
    // A blank INIPATH gives an empty path, on which both callers return at once: reading then
    // leaves the record's fields as they are, and writing stores nothing.
    const std::string folder = clip(INIPATH.get().str());
    return folder.empty() ? std::filesystem::path() : joinWindowsPath(folder, "\\QRSetup.ini");
}

// The keys pair as they always have: "StatementUnderBillings" holds the over-billings line item and
// "StatementOverBillings" the under-billings one.
void readOverUnderItems(GLLIMITSRecord& s, int format, bool onlyNonBlank) {
    const std::filesystem::path file = setupFile();
    if (file.empty()) return;
    const IniFile ini(file);
    // The format number ends each key, so format 3 has its own "StatementUnderBillings3",
    // "StatementOverBillings3" and "StatementOverUnderDiff3".
    const std::string n = std::to_string(format);
    const std::string over = clip(ini.read(kSection, "StatementUnderBillings" + n, "", 12));
    const std::string under = clip(ini.read(kSection, "StatementOverBillings" + n, "", 12));
    const std::string difference = clip(ini.read(kSection, "StatementOverUnderDiff" + n, "", 10));
    // The items travel in fields named for other things: CostCodeTo for over-billings, AccountTo
    // for under-billings and CostCodeFrom for the difference. With onlyNonBlank a blank value
    // leaves its field alone; without it the blank replaces what the field held. The three are
    // judged separately, so one call may replace one item and keep another.
    if (!onlyNonBlank || !over.empty()) s.CostCodeTo = over;
    if (!onlyNonBlank || !under.empty()) s.AccountTo = under;
    if (!onlyNonBlank || !difference.empty()) s.CostCodeFrom = difference;
}

void writeOverUnderItems(const GLLIMITSRecord& s) {
    const std::filesystem::path file = setupFile();
    if (file.empty()) return;
    IniFile ini(file);
    // The set's own format number picks the keys, and the fields and lengths (12, 12 and 10)
    // mirror those of readOverUnderItems; a change to one of the two functions must be made in
    // both. Blank items are written as well, not skipped.
    const std::string n = std::to_string(s.TYPEINCOME);
    ini.write(kSection, "StatementUnderBillings" + n, cutToChars(clip(s.CostCodeTo.str()), 12));
    ini.write(kSection, "StatementOverBillings" + n, cutToChars(clip(s.AccountTo.str()), 12));
    ini.write(kSection, "StatementOverUnderDiff" + n, cutToChars(clip(s.CostCodeFrom.str()), 10));
}

// The values of a new set, and of "Load Defaults" (which leaves over/under billings off).
void primeStatementSet(GLLIMITSRecord& s) {
    // Both ends take the current fiscal period, so with period 7 current the range is 7 to 7, a
    // single period.
    s.FPFROM = CURRENTFISCALPERIOD.load();
    s.FPTO = CURRENTFISCALPERIOD.load();
    s.TYPEB = 1;
    s.TYPES = 1;
    s.SELECTEDAMOUNTS = 1;
    s.PRINTACCOUNTNUMBERS = 1;
    s.TRIALBALTYPE = "M";
    // primeNewStatementSet reads the over/under items of format 1 because this is the format set
    // here; the two numbers must change together.
    s.TYPEINCOME = 1;
    s.BUDGETCOMPARE = "M";
}

// The defaults of primeStatementSet plus the items kept for format 1. Passing false lets blank
// values through, so a new set holds just what the set-up file has. The form's loadDefaults calls
// primeStatementSet alone and does not read that file.
void primeNewStatementSet(GLLIMITSRecord& s) {
    primeStatementSet(s);
    readOverUnderItems(s, 1, false);
}

// The form's own behaviour, working on the set in GLL. build creates the controls, opened fits
// them to the request and the company, and accepted, pressed and selected answer the user, passing
// shared controls on to parts_. The same object must serve all of them, because adding_ and parts_
// carry state from one call to the next. Controls are found by their "?" names, so renaming one in
// build means renaming it in the other methods too.
class FinancialLimits : public LimitFormHooks {
public:
    void build(Window& w, LimitFormLocals& locals) {
        w.moveTo({0, 0, 400, 322});
        const Control& data = w.group("?DataGroup", "", {0, 0, 400, 296});
        StatementLimitParts::addFormTopWithFormat(w, data);
        StatementLimitParts::addFiscalPeriods(w, data, locals);

        // The comparison borrows fields: SELECTEDJOBS is its switch, and JOURNALFROM and JOURNALTO
        // hold the first and last prior period.
        const Control& compare = w.group("?CompareGroup", "", {4, 80, 192, 46}).in(data);
        w.check("?GLL:SELECTEDJOBS", "Compare to Prior Period(s)", {8, 88, 120, 10}, GLL.SELECTEDJOBS).in(compare);
        StatementLimitParts::periodRow(w, compare, "?GLL:JOURNALFROM", GLL.JOURNALFROM, "?JournalFromLookup", nullptr,
                                       parts_.refFrom, "From", 8, 100);
        StatementLimitParts::periodRow(w, compare, "?GLL:JOURNALTO", GLL.JOURNALTO, "?JournalToLookup", nullptr,
                                       parts_.refFrom, "To", 8, 100 + kRow);

        const Control& budgets = w.group("?BudgetsGroup", "Budgets", {4, 130, 192, 58}).in(data);
        w.check("?GLL:BUDGETARYANALYSIS", "Print with Budgetary Analysis", {8, 138, 130, 10}, GLL.BUDGETARYANALYSIS)
            .in(budgets);
        parts_.addYearToDateRange(w, budgets);

        parts_.addDepartments(w, data, 4, 192);

        StatementLimitParts::addExportFile(w, data, 268);

        const Control& options = w.group("?OptionsGroup", "", {200, 18, 196, 206}).in(data);
        // Several options are stored in fields whose names say something else:
        // INCLUDENOBUDGETACCOUNTS holds the commas option and SELECTEDJOURNALS the trend income
        // statement. The order here is the order down the window. A new entry also needs its field
        // in the table of fieldBinding.
        const std::pair<const char*, const char*> checks[] = {
            {"?GLL:TYPEB", "Print Balance Sheet"},
            {"?GLL:TYPES", "Print Income Statement"},
            {"?GLL:INCLUDECASHFLOW", "Print Cash Flow Statement"},
            {"?GLL:SELECTEDAMOUNTS", "Year to Date Column"},
            {"?GLL:PRINTACCOUNTNUMBERS", "Print Account Numbers"},
            {"?GLL:SKIPZEROBALANCE", "Skip Zero Balance Accounts"},
            {"?GLL:INCLUDECHECKS", "Warn of Unassigned GL Accounts"},
            {"?GLL:TYPEE", "Print Design Financial Setup"},
            {"?GLL:INCLUDENOBUDGETACCOUNTS", "Print Figures with Commas"},
            {"?GLL:TYPEL", "Print negative numbers in Brackets"},
            {"?GLL:TYPEM", "Print negative numbers in Red"},
            {"?GLL:SELECTEDDATES", "Include Date/Time Stamp"},
            {"?GLL:INCLUDEMARKED", "Print ALL CAPS"},
            {"?GLL:SELECTEDJOURNALS", "Print Trend Income Statement"}};
        // The fourteen checks start at 28 and step by kRow, which leaves y at 28 + 14 * kRow, the
        // first free row, where the report type goes. Adding a check therefore moves the report
        // type down.
        int y = 28;
        for (const auto& [equate, caption] : checks) {
            w.check(equate, caption, {204, y, 150, 10}, fieldBinding(equate)).in(options);
            y += kRow;
        }
        StatementLimitParts::addReportType(w, options, y);

        parts_.addDateFormats(w, data, 200, 228, 196, {"", "", ""});
        w.button("?OverUnder", "Over/Under Billings", {200, 280, 80, 14}).in(data);
        w.button("?LoadDefaults", "Load Defaults", {284, 280, 64, 14}).in(data);
        addFormButtons(w, 4, 302);
    }

    void opened(Window& w, int request) override {
        // Kept for accepted, which brings in a format's stored items only while a set is being
        // added; changing the format of an existing set leaves its items alone.
        adding_ = request == InsertRecord;
        const CompanyStatementSetup company = readCompanyStatementSetup();
        parts_.opened(w, {"?GLL:REFFROM", "?GLL:REFTO", "?GLL:JOURNALFROM", "?GLL:JOURNALTO"});
        if (company.multipleStatements) {
            StatementLimitParts::offerFormats(w, false);
        } else {
            // The format control is hidden below in this case, so a set holding another number
            // could not be corrected by the user; it is put back to format 1 here.
            GLL.TYPEINCOME = 1;
        }
        w["?GLL:TYPEINCOME"].hide(!company.multipleStatements);
        w["?GLL:TYPEINCOME:Prompt"].hide(!company.multipleStatements);
        w["?OverUnder"].hide(GENERIC.load() != 0);
    }

    bool accepted(Window& w, const std::string& equate, bool okPass) override {
        StatementLimitParts::keepCompareOrTrend(equate);
        // The true keeps what is already in the set wherever the newly chosen format has nothing
        // stored. If format 1 supplied an over-billings item and format 3 has a blank one,
        // choosing 3 leaves the item of format 1 in place.
        if (equate == "?GLL:TYPEINCOME" && adding_) readOverUnderItems(GLL, GLL.TYPEINCOME, true);
        return parts_.accepted(w, equate, okPass);
    }

    bool pressed(Window& w, const std::string& equate) override {
        // The shared parts get the button first; true means it was dealt with, and the code below
        // must not act on it again.
        if (parts_.pressed(w, equate)) return true;
        if (equate == "?OverUnder") {
            w.updateAll();
            OverUnderLimits();
            w.displayAll();
            return true;
        }
        return false;
    }

    void selected(Window& w, const std::string& equate) override { parts_.selected(w, equate); }

    void applyRules(Window& w) override {
        const bool design = GLL.TYPEE == 1, trend = GLL.SELECTEDJOURNALS == 1;
        StatementLimitParts::applyLayoutRules(w, design, trend);
        for (const char* equate :
             {"?GLL:BUDGETARYANALYSIS", "?GLL:TYPES", "?GLL:PRINTACCOUNTNUMBERS", "?GLL:SKIPZEROBALANCE",
              "?GLL:INCLUDECHECKS", "?GLL:SELECTEDJOURNALS", "?OverUnder", "?GLL:TRIALBALTYPE"})
            w[equate].disable(design);
        // A trend statement rules out the comparison even while its check is ticked: with
        // SELECTEDJOBS 1 and SELECTEDJOURNALS 1, compare is false and both period rows are
        // disabled.
        const bool compare = GLL.SELECTEDJOBS == 1 && !trend;
        for (const char* equate : {"?GLL:JOURNALFROM", "?GLL:JOURNALTO", "?JournalFromLookup", "?JournalToLookup",
                                   "?GLL:JOURNALFROM:Prompt", "?GLL:JOURNALTO:Prompt"})
            w[equate].disable(!compare);
        // The budget range is open only when budgetary analysis and the year-to-date column are
        // both ticked; either one alone leaves it disabled.
        StatementLimitParts::disableYearToDateRange(w, !(GLL.BUDGETARYANALYSIS == 1 && GLL.SELECTEDAMOUNTS == 1));
        parts_.applyDepartmentRules(w, design);
    }

    bool completing(Window& w) override {
        // These checks come before the write, so a form that is refused leaves the set-up file as
        // it was. printsAStatement is asked first, and when it fails the checks of parts_ do not
        // run.
        if (!StatementLimitParts::printsAStatement() || !parts_.completing(w, Icon::None)) return false;
        // With TYPEG at any other value the items last kept for this format stay in the file.
        if (GLL.TYPEG == 1) writeOverUnderItems(GLL);
        return true;
    }

    bool loadDefaults(GLLIMITSRecord& s) override {
        primeStatementSet(s);
        return true;
    }

    bool print() override {
        printStatementSet();
        return true;
    }

private:
    static Binding fieldBinding(const char* equate) {
        // Drops the five characters of "?GLL:", so "?GLL:TYPEB" becomes "TYPEB". The equate must
        // begin with that prefix.
        const std::string name(equate + 5);
        for (auto [n, member] : std::initializer_list<std::pair<const char*, uint8_t GLLIMITSRecord::*>>{
                 {"TYPEB", &GLLIMITSRecord::TYPEB},
                 {"TYPES", &GLLIMITSRecord::TYPES},
                 {"INCLUDECASHFLOW", &GLLIMITSRecord::INCLUDECASHFLOW},
                 {"SELECTEDAMOUNTS", &GLLIMITSRecord::SELECTEDAMOUNTS},
                 {"PRINTACCOUNTNUMBERS", &GLLIMITSRecord::PRINTACCOUNTNUMBERS},
                 {"SKIPZEROBALANCE", &GLLIMITSRecord::SKIPZEROBALANCE},
                 {"INCLUDECHECKS", &GLLIMITSRecord::INCLUDECHECKS},
                 {"TYPEE", &GLLIMITSRecord::TYPEE},
                 {"INCLUDENOBUDGETACCOUNTS", &GLLIMITSRecord::INCLUDENOBUDGETACCOUNTS},
                 {"TYPEL", &GLLIMITSRecord::TYPEL},
                 {"TYPEM", &GLLIMITSRecord::TYPEM},
                 {"SELECTEDDATES", &GLLIMITSRecord::SELECTEDDATES},
                 {"INCLUDEMARKED", &GLLIMITSRecord::INCLUDEMARKED},
                 {"SELECTEDJOURNALS", &GLLIMITSRecord::SELECTEDJOURNALS}})
            if (name == n) return Binding(GLL.*member);
        // Reached when the name is not in the table. Each equate passed by build must therefore be
        // listed above, or its check would share the field of "Print Balance Sheet".
        return Binding(GLL.TYPEB);
    }

    bool adding_ = false;
    StatementLimitParts parts_;
};

}  // namespace

void UpdateGLFinancialLimits() {
    // Declared before the spec, which holds its address and a lambda that refers to it, so it must
    // outlive the run of the form. Being local, it starts fresh at each call.
    FinancialLimits hooks;
    // familyRules is empty and commonRules is off because this form enables and disables its
    // controls in applyRules.
    const LimitFormSpec spec{
        .procedureName = "UpdateGLFinancialLimits",
        .family = kStatementFamily,
        .captionWords = "Financial Statement",
        .helpTopic = "html/GL_Financial_Statement_Printing.htm#gl_insert_or_change_a_financial_statement",
        .reportProcedure = "PRINTGLFINDEPTBUDGET",
        .buildWindow = [&hooks](Window& w, LimitFormLocals& locals) { hooks.build(w, locals); },
        .primeDefaults = primeNewStatementSet,
        .familyRules = {},
        .journalToTakesFrom = false,
        .commonRules = false,
        .hooks = &hooks,
        .loadDefaultsIcon = Icon::Exclamation};
    runLimitSetForm(spec);
}

QRV_REGISTER_PROCEDURE("UPDATEGLFINANCIALLIMITS", &UpdateGLFinancialLimits);

}  // namespace qrv
