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
#include "runtime/clock.h"
#include "runtime/display.h"
#include "runtime/ini_file.h"
#include "runtime/local_record.h"
#include "runtime/message_box.h"
#include "runtime/output_file.h"
#include "runtime/picture.h"
#include "runtime/settings_manager.h"
#include "runtime/text.h"
#include "statements/over_under_limits.h"
#include "statements/print_statement_set.h"
#include "statements/statement_options.h"
#include "suite/globals.h"
#include "suite/procedure_registry.h"

namespace qrv {

namespace {

constexpr const char* kSection = "Morvast Quorvel";
constexpr int kRow = 12;

struct DateFormat {
    const char* label;
    const char* picture;
};
constexpr DateFormat kDateFormats[] = {
    {"mm/dd/yy", "@d01"}, {"mm/dd/yyyy", "@d2"}, {"mmm dd, yyyy", "@d3"}, {"mmmmmmmmm dd, yyyy", "@d4"}};

// The set-up file that keeps each statement format's over/under line items.
std::filesystem::path setupFile() {
    const std::string folder = clip(INIPATH.get().str());
    return folder.empty() ? std::filesystem::path() : joinWindowsPath(folder, "\\QRSetup.ini");
}

// The keys pair as they always have: "StatementUnderBillings" holds the over-billings line item and
// "StatementOverBillings" the under-billings one.
void readOverUnderItems(GLLIMITSRecord& s, int format, bool onlyNonBlank) {
    const std::filesystem::path file = setupFile();
    if (file.empty()) return;
    const IniFile ini(file);
    const std::string n = std::to_string(format);
    const std::string over = clip(ini.read(kSection, "StatementUnderBillings" + n, "", 12));
    const std::string under = clip(ini.read(kSection, "StatementOverBillings" + n, "", 12));
    const std::string difference = clip(ini.read(kSection, "StatementOverUnderDiff" + n, "", 10));
    if (!onlyNonBlank || !over.empty()) s.CostCodeTo = over;
    if (!onlyNonBlank || !under.empty()) s.AccountTo = under;
    if (!onlyNonBlank || !difference.empty()) s.CostCodeFrom = difference;
}

void writeOverUnderItems(const GLLIMITSRecord& s) {
    const std::filesystem::path file = setupFile();
    if (file.empty()) return;
    IniFile ini(file);
    const std::string n = std::to_string(s.TYPEINCOME);
    ini.write(kSection, "StatementUnderBillings" + n, cutToChars(clip(s.CostCodeTo.str()), 12));
    ini.write(kSection, "StatementOverBillings" + n, cutToChars(clip(s.AccountTo.str()), 12));
    ini.write(kSection, "StatementOverUnderDiff" + n, cutToChars(clip(s.CostCodeFrom.str()), 10));
}

// The values of a new set, and of "Load Defaults" (which leaves over/under billings off).
void primeStatementSet(GLLIMITSRecord& s) {
    s.FPFROM = CURRENTFISCALPERIOD.load();
    s.FPTO = CURRENTFISCALPERIOD.load();
    s.TYPEB = 1;
    s.TYPES = 1;
    s.SELECTEDAMOUNTS = 1;
    s.PRINTACCOUNTNUMBERS = 1;
    s.TRIALBALTYPE = "M";
    s.TYPEINCOME = 1;
    s.BUDGETCOMPARE = "M";
}

void primeNewStatementSet(GLLIMITSRecord& s) {
    primeStatementSet(s);
    readOverUnderItems(s, 1, false);
}

std::optional<std::string> departmentName(const std::string& id) {
    LocalRecord<GLDEPRecord> d;
    d.rec.DepartmentID = cutToChars(clip(id), 5);
    if (d.file().tryFetch("KEYDEPARTMENTID") != 0) return std::nullopt;
    return clip(cutToChars(d.rec.Description.str(), 30));
}

class FinancialLimits : public LimitFormHooks {
public:
    void build(Window& w, LimitFormLocals& locals) {
        w.moveTo({0, 0, 400, 322});
        const Control& data = w.group("?DataGroup", "", {0, 0, 400, 296});
        addFormTop(w, data, 4, 4);
        w.prompt("?GLL:TYPEINCOME:Prompt", "Financial Statement Format", {4, 18, 96, 10}).in(data);
        w.dropList("?GLL:TYPEINCOME", {102, 18, 94, 10}, GLL.TYPEINCOME).in(data);

        const Control& periods = w.group("?FiscalPeriodsGroup", "Fiscal Periods", {4, 32, 192, 44}).in(data);
        periodRow(w, periods, "?GLL:FPFROM", GLL.FPFROM, "?FPFromLookup", "?FPFromDescription", locals.fpFromDescription, "From", 44);
        periodRow(w, periods, "?GLL:FPTO", GLL.FPTO, "?FPToLookup", "?FPToDescription", locals.fpToDescription, "To", 44 + kRow);

        const Control& compare = w.group("?CompareGroup", "Prior Periods", {4, 80, 192, 46}).in(data);
        w.check("?GLL:SELECTEDJOBS", "Compare to Prior Period(s)", {8, 88, 120, 10}, GLL.SELECTEDJOBS).in(compare);
        periodRow(w, compare, "?GLL:JOURNALFROM", GLL.JOURNALFROM, "?JournalFromLookup", nullptr, refFrom_, "From", 100);
        periodRow(w, compare, "?GLL:JOURNALTO", GLL.JOURNALTO, "?JournalToLookup", nullptr, refFrom_, "To", 100 + kRow);

        const Control& budgets = w.group("?BudgetsGroup", "Budgets", {4, 130, 192, 58}).in(data);
        w.check("?GLL:BUDGETARYANALYSIS", "Print with Budgetary Analysis", {8, 138, 130, 10}, GLL.BUDGETARYANALYSIS).in(budgets);
        w.string("?RefRange:Prompt", "Year to Date Fiscal Period Range:", {8, 150, 150, 10}).in(budgets);
        periodRow(w, budgets, "?GLL:REFFROM", GLL.REFFROM, "?RefFromLookup", "?RefFromDescription", refFrom_, "From", 162);
        periodRow(w, budgets, "?GLL:REFTO", GLL.REFTO, "?RefToLookup", "?RefToDescription", refTo_, "To", 162 + kRow);

        const Control& deps = w.group("?DepartmentsGroup", "Departments", {4, 192, 192, 72}).in(data);
        w.check("?GLL:SELECTEDACCOUNTS", "Print All Departments on One Page", {8, 200, 150, 10}, GLL.SELECTEDACCOUNTS).in(deps);
        const Control& basis = w.option("?GLL:AccountFrom", "", {8, 212, 184, 10}, GLL.AccountFrom).in(deps);
        addRadios(w, basis, "?GLL:AccountFrom", {{"Year to Date", "Y", 60}, {"Month to Date", "M", 64}}, 12, 212);
        w.check("?GLL:SELECTEDCHECKS", "Select Departments", {8, 224, 100, 10}, GLL.SELECTEDCHECKS).in(deps);
        departmentRow(w, deps, "?GLL:CheckFrom", GLL.CheckFrom, "?CheckFromLookup", "?CheckFromDescription", departmentFrom_,
                      "From", 236);
        departmentRow(w, deps, "?GLL:CheckTo", GLL.CheckTo, "?CheckToLookup", "?CheckToDescription", departmentTo_, "To",
                      236 + kRow);

        w.check("?GLL:INCLUDECLEARED", "Export to Text File:", {4, 268, 90, 10}, GLL.INCLUDECLEARED).in(data);
        w.entry("?GLL:Filename", {4, 280, 176, 10}, GLL.Filename, "@s255").in(data);
        w.button("?ExportFileLookup", "...", {182, 280, 12, 10}).in(data);

        const Control& options = w.group("?OptionsGroup", "Printing Options", {200, 18, 196, 206}).in(data);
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
        int y = 28;
        for (const auto& [equate, caption] : checks) {
            w.check(equate, caption, {204, y, 150, 10}, fieldBinding(equate)).in(options);
            y += kRow;
        }
        const Control& type = w.option("?GLL:TRIALBALTYPE", "Report Type", {204, y, 188, 22}, GLL.TRIALBALTYPE).in(options);
        addRadios(w, type, "?GLL:TRIALBALTYPE", {{"Months", "M", 50}, {"Years", "Y", 50}}, 208, y + 9);

        w.prompt("?DateFormatList:Prompt", "Date Printing Format", {200, 228, 100, 10}).in(data);
        w.list("?DateFormatList", {200, 240, 196, 36})
            .columns({{"Format", 64}, {"Sample", 70}, {"Picture", 40}})
            .rows(&dateFormats_)
            .in(data);
        w.button("?OverUnder", "Over/Under Billings", {200, 280, 80, 14}).in(data);
        w.button("?LoadDefaults", "Load Defaults", {284, 280, 64, 14}).in(data);
        addFormButtons(w, 4, 302);
    }

    void opened(Window& w, int request) override {
        adding_ = request == InsertRecord;
        const CompanyStatementSetup company = readCompanyStatementSetup();
        const std::optional<SYSTEMSRecord> setup = readSetupRecord();
        spinRanges(w);
        if (company.multipleStatements) {
            std::vector<std::string> texts, stored;
            LocalRecord<GLSTMTRecord> s;
            s.file().setRecordOrder();
            while (s.file().tryNext() == 0) {
                // A print format keeps its statement format in one byte: formats above 255 cannot be printed.
                if (s.rec.MultiCompany != 0 || s.rec.StatementID == 0 || s.rec.StatementID > 255) continue;
                texts.push_back(clip(s.rec.Description.str()));
                stored.push_back(std::to_string(s.rec.StatementID));
            }
            w["?GLL:TYPEINCOME"].items(texts, stored);
        } else {
            GLL.TYPEINCOME = 1;
        }
        w["?GLL:TYPEINCOME"].hide(!company.multipleStatements);
        w["?GLL:TYPEINCOME:Prompt"].hide(!company.multipleStatements);
        w["?DepartmentsGroup"].hide(!setup || setup->DepartmentSegment == 0);
        w["?OverUnder"].hide(GENERIC.load() != 0);
        describe();
        dateFormats_.clear();
        int chosen = 1;
        const std::string picture = clip(GLL.CategoryFrom.str()).empty() ? kDefaultDatePicture : clip(GLL.CategoryFrom.str());
        for (size_t i = 0; i < std::size(kDateFormats); ++i) {
            dateFormats_.add({kDateFormats[i].label, clip(leftJustify(formatPicture(today(), kDateFormats[i].picture))),
                              kDateFormats[i].picture});
            if (picture == kDateFormats[i].picture) chosen = static_cast<int>(i) + 1;
        }
        w["?DateFormatList"].selectRow(chosen);
    }

    bool accepted(Window& w, const std::string& equate, bool okPass) override {
        if (equate == "?GLL:FPFROM" || equate == "?GLL:FPTO") deriveYearToDateRange();
        if (equate == "?GLL:SELECTEDJOURNALS" && GLL.SELECTEDJOURNALS) GLL.SELECTEDJOBS = 0;
        if (equate == "?GLL:SELECTEDJOBS" && GLL.SELECTEDJOBS) GLL.SELECTEDJOURNALS = 0;
        if (equate == "?GLL:TYPEINCOME" && adding_) readOverUnderItems(GLL, GLL.TYPEINCOME, true);
        if (equate == "?GLL:CheckFrom" || equate == "?GLL:CheckTo") {
            if (!okPass && !departmentOnFile(w, equate)) return false;
            if (equate == "?GLL:CheckFrom" && clip(GLL.CheckTo.str()).empty()) GLL.CheckTo = GLL.CheckFrom;
        }
        describe();
        return true;
    }

    bool pressed(Window& w, const std::string& equate) override {
        if (equate == "?CheckFromLookup" || equate == "?GLL:CheckFrom") return pickDepartment(w, "?GLL:CheckFrom"), true;
        if (equate == "?CheckToLookup" || equate == "?GLL:CheckTo") return pickDepartment(w, "?GLL:CheckTo"), true;
        if (equate == "?ExportFileLookup" || equate == "?GLL:Filename") return chooseExportFile(w), true;
        if (equate == "?OverUnder") {
            w.updateAll();
            OverUnderLimits();
            w.displayAll();
            return true;
        }
        return false;
    }

    void selected(Window& w, const std::string& equate) override {
        if (equate == "?GLL:CheckTo" && clip(GLL.CheckTo.str()).empty() && !clip(GLL.CheckFrom.str()).empty()) {
            GLL.CheckTo = GLL.CheckFrom;
            describe();
            w.displayAll();
        }
        if (equate == "?GLL:REFTO") {
            describe();
            w.displayAll();
        }
    }

    void applyRules(Window& w) override {
        const bool design = GLL.TYPEE == 1, trend = GLL.SELECTEDJOURNALS == 1;
        for (const char* equate : {"?GLL:FPFROM", "?GLL:FPTO", "?FPFromLookup", "?FPToLookup", "?GLL:FPFROM:Prompt",
                                   "?GLL:FPTO:Prompt"})
            w[equate].disable(design);
        w["?GLL:TRIALBALTYPE"].hide(!trend);
        for (const char* equate : {"?GLL:TRIALBALTYPE:M", "?GLL:TRIALBALTYPE:Y"}) w[equate].hide(!trend).disable(design);
        w["?GLL:SELECTEDJOBS"].disable(design || trend);
        w["?GLL:TYPEB"].disable(design || trend);
        for (const char* equate : {"?GLL:BUDGETARYANALYSIS", "?GLL:TYPES", "?GLL:PRINTACCOUNTNUMBERS", "?GLL:SKIPZEROBALANCE",
                                   "?GLL:INCLUDECHECKS", "?GLL:SELECTEDJOURNALS", "?OverUnder", "?GLL:TRIALBALTYPE"})
            w[equate].disable(design);
        const bool compare = GLL.SELECTEDJOBS == 1 && !design && !trend;
        for (const char* equate : {"?GLL:JOURNALFROM", "?GLL:JOURNALTO", "?JournalFromLookup", "?JournalToLookup",
                                   "?GLL:JOURNALFROM:Prompt", "?GLL:JOURNALTO:Prompt"})
            w[equate].disable(!compare);
        const bool ytdRange = GLL.BUDGETARYANALYSIS == 1 && GLL.SELECTEDAMOUNTS == 1;
        for (const char* equate : {"?GLL:REFFROM", "?GLL:REFTO", "?RefFromLookup", "?RefToLookup", "?RefFromDescription",
                                   "?RefToDescription", "?GLL:REFFROM:Prompt", "?GLL:REFTO:Prompt", "?RefRange:Prompt"})
            w[equate].disable(!ytdRange);
        const bool departmentsOff = design;
        w["?GLL:SELECTEDACCOUNTS"].disable(departmentsOff);
        w["?GLL:SELECTEDCHECKS"].disable(departmentsOff);
        for (const char* equate : {"?GLL:AccountFrom:Y", "?GLL:AccountFrom:M", "?GLL:AccountFrom"})
            w[equate].disable(departmentsOff || GLL.SELECTEDACCOUNTS != 1);
        for (const char* equate : {"?GLL:CheckFrom", "?GLL:CheckTo", "?CheckFromLookup", "?CheckToLookup",
                                   "?GLL:CheckFrom:Prompt", "?GLL:CheckTo:Prompt"})
            w[equate].disable(departmentsOff || GLL.SELECTEDCHECKS != 1);
        w["?GLL:Filename"].disable(GLL.INCLUDECLEARED != 1);
        w["?ExportFileLookup"].disable(GLL.INCLUDECLEARED != 1);
    }

    bool completing(Window& w) override {
        if (GLL.TYPEB != 1 && GLL.TYPES != 1) {
            message("Select to print either the Balance Sheet, the Income Statement, or both.", "Invalid Selections",
                    Icon::Information);
            return false;
        }
        const std::string basis = clip(GLL.AccountFrom.str());
        if (GLL.SELECTEDACCOUNTS == 1 && basis != "Y" && basis != "M") {
            message("Select to print either Year to Date or Month to Date Balances.", "Invalid Selections", Icon::Information);
            w.select("?GLL:SELECTEDACCOUNTS");
            return false;
        }
        const int row = w["?DateFormatList"].selectedRow();
        GLL.CategoryFrom = kDateFormats[row >= 1 && row <= 4 ? row - 1 : 0].picture;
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
        const std::string name(equate + 5);
        for (auto [n, member] : std::initializer_list<std::pair<const char*, uint8_t GLLIMITSRecord::*>>{
                 {"TYPEB", &GLLIMITSRecord::TYPEB}, {"TYPES", &GLLIMITSRecord::TYPES},
                 {"INCLUDECASHFLOW", &GLLIMITSRecord::INCLUDECASHFLOW}, {"SELECTEDAMOUNTS", &GLLIMITSRecord::SELECTEDAMOUNTS},
                 {"PRINTACCOUNTNUMBERS", &GLLIMITSRecord::PRINTACCOUNTNUMBERS},
                 {"SKIPZEROBALANCE", &GLLIMITSRecord::SKIPZEROBALANCE}, {"INCLUDECHECKS", &GLLIMITSRecord::INCLUDECHECKS},
                 {"TYPEE", &GLLIMITSRecord::TYPEE}, {"INCLUDENOBUDGETACCOUNTS", &GLLIMITSRecord::INCLUDENOBUDGETACCOUNTS},
                 {"TYPEL", &GLLIMITSRecord::TYPEL}, {"TYPEM", &GLLIMITSRecord::TYPEM},
                 {"SELECTEDDATES", &GLLIMITSRecord::SELECTEDDATES}, {"INCLUDEMARKED", &GLLIMITSRecord::INCLUDEMARKED},
                 {"SELECTEDJOURNALS", &GLLIMITSRecord::SELECTEDJOURNALS}})
            if (name == n) return Binding(GLL.*member);
        return Binding(GLL.TYPEB);
    }

    template <class Field>
    static void periodRow(Window& w, const Control& group, const char* equate, Field& field, const char* lookup,
                          const char* description, std::string& text, const char* caption, int y) {
        w.prompt(std::string(equate) + ":Prompt", caption, {8, y, 26, 10}).in(group);
        w.spin(equate, {36, y, 34, 10}, field, "@n3b").in(group);
        w.button(lookup, "...", {72, y, 12, 10}).in(group);
        if (description) w.string(description, "", {88, y, 104, 10}).use(text).in(group);
    }

    static void departmentRow(Window& w, const Control& group, const char* equate, Str<12>& field, const char* lookup,
                              const char* description, std::string& text, const char* caption, int y) {
        w.prompt(std::string(equate) + ":Prompt", caption, {8, y, 26, 10}).in(group);
        w.entry(equate, {36, y, 34, 10}, field, "@s5").in(group);
        w.button(lookup, "...", {72, y, 12, 10}).in(group);
        w.string(description, "", {88, y, 104, 10}).use(text).in(group);
    }

    // The spin boxes run from the first period on file to the last.
    static void spinRanges(Window& w) {
        const FiscalCalendar calendar = FiscalCalendar::read();
        if (calendar.periods().empty()) return;
        for (const char* equate : {"?GLL:REFFROM", "?GLL:REFTO", "?GLL:JOURNALFROM", "?GLL:JOURNALTO"})
            w[equate].range(calendar.periods().front().number, calendar.periods().back().number);
    }

    void describe() {
        refFrom_ = describePeriod(GLL.REFFROM, 30);
        refTo_ = describePeriod(GLL.REFTO, 30);
        const bool selecting = GLL.SELECTEDCHECKS == 1;
        departmentFrom_ = selecting ? departmentName(GLL.CheckFrom.str()).value_or("") : "";
        departmentTo_ = selecting ? departmentName(GLL.CheckTo.str()).value_or("") : "";
    }

    // The year to date of a To period is its fiscal year, as far as the calendar has it; only while
    // the set has no range of its own.
    static void deriveYearToDateRange() {
        if (GLL.REFFROM != 0 || GLL.REFTO != 0) return;
        const FiscalCalendar calendar = FiscalCalendar::read();
        if (!calendar.find(static_cast<int>(GLL.FPTO.value().toLong()))) return;
        if (std::optional<PeriodRange> year = calendar.fiscalYearOf(static_cast<int>(GLL.FPTO.value().toLong()))) {
            GLL.REFFROM = static_cast<uint32_t>(year->first);
            GLL.REFTO = static_cast<uint32_t>(year->last);
        }
    }

    // A typed department must be on file: otherwise the department list opens for a pick; a
    // cancelled pick refuses the entry.
    bool departmentOnFile(Window& w, const std::string& equate) {
        Str<12>& field = equate == "?GLL:CheckFrom" ? GLL.CheckFrom : GLL.CheckTo;
        if (clip(field.str()).empty() || departmentName(field.str())) return true;
        if (pickDepartment(w, equate)) return true;
        w.select(equate);
        return false;
    }

    bool pickDepartment(Window& w, const std::string& equate) {
        if (!ProcedureRegistry::instance().contains("BROWSEGLDEP")) return false;
        Str<12>& field = equate == "?GLL:CheckFrom" ? GLL.CheckFrom : GLL.CheckTo;
        w.updateAll();
        GLD.DepartmentID = cutToChars(field.str(), 5);
        globalRequest() = SelectRecord;
        ProcedureRegistry::instance().call("BROWSEGLDEP");
        if (globalResponse() != RequestCompleted) return false;
        field = clip(GLD.DepartmentID.str());
        if (equate == "?GLL:CheckFrom" && clip(GLL.CheckTo.str()).empty()) GLL.CheckTo = GLL.CheckFrom;
        describe();
        w.displayAll();
        return true;
    }

    void chooseExportFile(Window& w) {
        w.updateAll();
        FileDialog d;
        d.title = "Export File Name";
        d.filter = "Text Files|*.txt|All Files|*.*";
        d.value = clip(GLL.Filename.str());
        d.keepFolder = true;
        const std::optional<std::string> chosen = Display::current().fileDialog(d);
        if (!chosen || chosen->empty()) return;
        if (const std::string refusal = refuseOutputFile(*chosen); !refusal.empty()) {
            message(refusal, "Export File Name", Icon::Exclamation);
            return;
        }
        GLL.Filename = *chosen;
        w.displayAll();
    }

    bool adding_ = false;
    std::string refFrom_, refTo_, departmentFrom_, departmentTo_;
    TextListModel dateFormats_;
};

}  // namespace

void UpdateGLFinancialLimits() {
    FinancialLimits hooks;
    const LimitFormSpec spec{
        .procedureName = "UpdateGLFinancialLimits",
        .family = kStatementFamily,
        .captionWords = "Financial Statement",
        .helpTopic = "html/GL_Financial_Statement_Printing.htm#gl_insert_or_change_a_financial_statement",
        .reportProcedure = "PRINTGLFINDEPTBUDGET",
        .buildWindow = [&hooks](Window& w, LimitFormLocals& locals) { hooks.build(w, locals); },
        .primeDefaults = primeNewStatementSet,
        .familyRules = {},
        .commonRules = false,
        .hooks = &hooks};
    runLimitSetForm(spec);
}

QRV_REGISTER_PROCEDURE("UPDATEGLFINANCIALLIMITS", &UpdateGLFinancialLimits);

}  // namespace qrv
