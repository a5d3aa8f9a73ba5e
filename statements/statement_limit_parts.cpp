/*
 * Builds the controls that statement limit forms have in common and applies their rules, covering
 * format choice, departments, date format, periods, export file and report type. The add methods
 * lay out controls bound to the limits record GLL or to the object's own description strings, so
 * they must run before opened, which looks those controls up by equate. While the form is up,
 * accepted, pressed and selected react to the entries, change GLL and call describe, which refills
 * the description strings. The date format is the exception: it lives only as a highlighted list
 * row until completing writes its picture into GLL.
 */
#include "statements/statement_limit_parts.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "data/glstmt.h"
#include "data/systems.h"
#include "ledger/fiscal_calendar.h"
#include "reports/limits/limit_set_form.h"
#include "runtime/values/clock.h"
#include "runtime/values/date.h"
#include "runtime/windows/display.h"
#include "runtime/records/local_record.h"
#include "runtime/windows/message_box.h"
#include "runtime/files/user_file_name.h"
#include "runtime/values/picture.h"
#include "runtime/values/text.h"
#include "statements/statement_options.h"
#include "suite/records/limits.h"
#include "suite/services/procedure_registry.h"
#include "runtime/windows/window_request.h"

namespace qrv {

namespace {

// The label is what the list shows; the picture is what GLL.CategoryFrom stores and what formats
// the example.
struct DateFormat {
    const char* label;
    const char* picture;
};
// The place in this table is the list row less one. opened and completing both rely on that, and
// completing also tests for row 4 as the last, so a fifth format needs that bound changed too.
constexpr DateFormat kDateFormats[] = {
    {"mm/dd/yy", "@d01"}, {"mm/dd/yyyy", "@d2"}, {"mmm dd, yyyy", "@d3"}, {"mmmmmmmmm dd, yyyy", "@d4"}};

// Returns nothing when the department is not on file, but an empty string when it is on file with
// a blank description. departmentOnFile depends on that difference; describe shows both as blank.
std::optional<std::string> departmentName(const std::string& id) {
    LocalRecord<GLDEPRecord> d;
    d.rec.DepartmentID = cutToChars(clip(id), 5);
    if (d.file().tryFetch("KEYDEPARTMENTID") != 0) return std::nullopt;
    return clip(cutToChars(d.rec.Description.str(), 30));
}

// Lays out one line of prompt, entry, lookup button and description. The description control shows
// `text` itself, so that string must outlive the window and a change to it appears at the next
// display.
void departmentRow(Window& w, const Control& group, const char* equate, Str<12>& field, const char* lookup,
                   const char* description, std::string& text, const char* caption, int x, int y) {
    w.prompt(std::string(equate) + ":Prompt", caption, {x, y, 26, 10}).in(group);
    w.entry(equate, {x + 28, y, 34, 10}, field, "@s5").in(group);
    w.button(lookup, "...", {x + 64, y, 12, 10}).in(group);
    w.string(description, "", {x + 80, y, 104, 10}).use(text).in(group);
}

// Every equate other than the From entry gives the To field, so callers must pass one of these two
// equates and not that of a lookup button.
Str<12>& departmentField(const std::string& equate) { return equate == "?GLL:CheckFrom" ? GLL.CheckFrom : GLL.CheckTo; }

}  // namespace

// Fills the format drop list with the formats whose multi-company flag matches, in record order.
// Number 0 is left out as well.
void StatementLimitParts::offerFormats(Window& w, bool multiCompany) {
    std::vector<std::string> texts, stored;
    LocalRecord<GLSTMTRecord> s;
    s.file().setRecordOrder();
    while (s.file().tryNext() == 0) {
        // A print format keeps its statement format in one byte: formats above 255 cannot be printed.
        if ((s.rec.MultiCompany != 0) != multiCompany || s.rec.StatementID == 0 || s.rec.StatementID > 255) continue;
        // The two lists run in parallel: the description is what the user sees, and the number at
        // the same place is what goes into GLL.TYPEINCOME.
        texts.push_back(clip(s.rec.Description.str()));
        stored.push_back(std::to_string(s.rec.StatementID));
    }
    w["?GLL:TYPEINCOME"].items(texts, stored);
}

// The basis option and the From and To rows hang on the two check boxes; applyDepartmentRules
// enables or disables them to match.
void StatementLimitParts::addDepartments(Window& w, const Control& parent, int x, int y) {
    const Control& deps = w.group("?DepartmentsGroup", "Departments", {x, y, kLimitColumnWidth, 72}).in(parent);
    w.check("?GLL:SELECTEDACCOUNTS", "Print All Departments on One Page", {x + 4, y + 8, 150, 10}, GLL.SELECTEDACCOUNTS)
        .in(deps);
    const Control& basis = w.option("?GLL:AccountFrom", "", {x + 4, y + 20, 184, 10}, GLL.AccountFrom).in(deps);
    addRadios(w, basis, "?GLL:AccountFrom", {{"Year to Date", "Y", 60}, {"Month to Date", "M", 64}}, x + 8, y + 20);
    w.check("?GLL:SELECTEDCHECKS", "Select Departments", {x + 4, y + 32, 100, 10}, GLL.SELECTEDCHECKS).in(deps);
    departmentRow(w, deps, "?GLL:CheckFrom", GLL.CheckFrom, "?CheckFromLookup", "?CheckFromDescription", departmentFrom,
                  "From", x + 4, y + 44);
    departmentRow(w, deps, "?GLL:CheckTo", GLL.CheckTo, "?CheckToLookup", "?CheckToDescription", departmentTo, "To",
                  x + 4, y + 44 + kRow);
}

// The list reads its rows from dateFormats_, which stays empty until opened fills it. Those rows
// have three cells, while the picture column is added only when a heading for it is given.
void StatementLimitParts::addDateFormats(Window& w, const Control& parent, int x, int y, int width,
                                         DateFormatHeadings headings) {
    w.prompt("?DateFormatList:Prompt", "Date Printing Format", {x, y, 100, 10}).in(parent);
    std::vector<ListColumn> columns{{headings.mask, 94}, {headings.example, 72}};
    if (headings.picture) columns.push_back({headings.picture, 26});
    w.list("?DateFormatList", {x, y + 12, width, 36}).columns(std::move(columns)).rows(&dateFormats_).in(parent);
}

// Prepares a form whose controls are already built: limits the given period entries to the periods
// on file, hides the departments when the setup record is absent or has no department segment, and
// highlights the stored date format.
void StatementLimitParts::opened(Window& w, std::initializer_list<const char*> periods) {
    const FiscalCalendar calendar = FiscalCalendar::read();
    // With no periods on file there is no first or last one to read, so the entries are left
    // without a range.
    if (!calendar.periods().empty())
        for (const char* equate : periods)
            w[equate].range(calendar.periods().front().number, calendar.periods().back().number);
    const std::optional<SYSTEMSRecord> setup = readSetupRecord();
    w["?DepartmentsGroup"].hide(!setup || setup->DepartmentSegment == 0);
    describe();
    dateFormats_.clear();
    // Rows count from 1. A stored picture that matches none of the table leaves the first row
    // highlighted, and completing will then save that one.
    int chosen = 1;
    const std::string picture =
        clip(GLL.CategoryFrom.str()).empty() ? kDefaultDatePicture : clip(GLL.CategoryFrom.str());
    for (size_t i = 0; i < std::size(kDateFormats); ++i) {
        dateFormats_.add({kDateFormats[i].label, clip(leftJustify(formatPicture(today(), kDateFormats[i].picture))),
                          kDateFormats[i].picture});
        if (picture == kDateFormats[i].picture) chosen = static_cast<int>(i) + 1;
    }
    w["?DateFormatList"].selectRow(chosen);
}

// Returns false when the entry is refused. On the OK pass the department check is skipped, so no
// department list opens then, but the blank To is still filled and the descriptions are still
// refreshed.
bool StatementLimitParts::accepted(Window& w, const std::string& equate, bool okPass) {
    if (equate == "?GLL:FPFROM" || equate == "?GLL:FPTO") deriveYearToDateRange();
    if (equate == "?GLL:CheckFrom" || equate == "?GLL:CheckTo") {
        if (!okPass && !departmentOnFile(w, equate)) return false;
        if (equate == "?GLL:CheckFrom" && clip(GLL.CheckTo.str()).empty()) GLL.CheckTo = GLL.CheckFrom;
    }
    describe();
    return true;
}

// The entries themselves only by F2: an entry accepted is no press of its lookup.
bool StatementLimitParts::pressed(Window& w, const std::string& equate) {
    const bool f2 = w.eventCode() == Ev::AlertKey && w.keyCode() == Key::F2;
    // The comma drops the pick's own result: the press counts as handled even when the user
    // cancels the list.
    if (equate == "?CheckFromLookup" || (f2 && equate == "?GLL:CheckFrom"))
        return pickDepartment(w, "?GLL:CheckFrom"), true;
    if (equate == "?CheckToLookup" || (f2 && equate == "?GLL:CheckTo")) return pickDepartment(w, "?GLL:CheckTo"), true;
    if (equate == "?ExportFileLookup" || (f2 && equate == "?GLL:Filename")) return chooseExportFile(w), true;
    return false;
}

// Runs as an entry gains the focus. Arriving at a blank To department offers the From department
// as a one-department range, which the user can then overtype.
void StatementLimitParts::selected(Window& w, const std::string& equate) {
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

// `off` disables the whole group. Otherwise the balance basis follows the one-page check box and
// the From and To controls follow the selection check box. `descriptions` says whether the two
// department names are switched as well or left as they are.
void StatementLimitParts::applyDepartmentRules(Window& w, bool off, bool descriptions) const {
    w["?DepartmentsGroup"].disable(off);
    w["?GLL:SELECTEDACCOUNTS"].disable(off);
    w["?GLL:SELECTEDCHECKS"].disable(off);
    for (const char* equate : {"?GLL:AccountFrom:Y", "?GLL:AccountFrom:M", "?GLL:AccountFrom"})
        w[equate].disable(off || GLL.SELECTEDACCOUNTS != 1);
    for (const char* equate : {"?GLL:CheckFrom", "?GLL:CheckTo", "?CheckFromLookup", "?CheckToLookup",
                               "?GLL:CheckFrom:Prompt", "?GLL:CheckTo:Prompt"})
        w[equate].disable(off || GLL.SELECTEDCHECKS != 1);
    if (descriptions)
        for (const char* equate : {"?CheckFromDescription", "?CheckToDescription"})
            w[equate].disable(off || GLL.SELECTEDCHECKS != 1);
}

// Last check before the form closes. A basis is demanded only when the departments are visible and
// wanted on one page, so a company without departments is not stopped by a setting it cannot see.
bool StatementLimitParts::completing(Window& w, Icon refusalIcon) const {
    const std::string basis = clip(GLL.AccountFrom.str());
    if (!w["?DepartmentsGroup"].hidden() && GLL.SELECTEDACCOUNTS == 1 && basis != "Y" && basis != "M") {
        message("Select to print either Year to Date or Month to Date Balances.", "Invalid Selections", refusalIcon);
        w.select("?GLL:SELECTEDACCOUNTS");
        return false;
    }
    const int row = w["?DateFormatList"].selectedRow();
    // With no row highlighted, or one outside 1 to 4, the first format is stored.
    GLL.CategoryFrom = kDateFormats[row >= 1 && row <= 4 ? row - 1 : 0].picture;
    return true;
}

namespace {

// Twelve period numbers from the first period that begins in January of `year`, cut to the highest
// period on file; none when no period begins in that January.
std::optional<PeriodRange> januaryToDecember(const FiscalCalendar& calendar, int year) {
    // If January is period 13 and the last on file is 20, the range is 13 to 20, the smaller of 24
    // and 20; with 30 on file it is 13 to 24.
    for (const FiscalPeriod& p : calendar.periods())
        if (yearOf(p.begin) == year && monthOf(p.begin) == 1)
            return PeriodRange{p.number, std::min(p.number + 11, calendar.periods().back().number)};
    return std::nullopt;
}

}  // namespace

// Proposes the year-to-date range from the To period alone. It acts only while both ends are zero,
// so a range typed or derived earlier stays when the To period changes later.
void StatementLimitParts::deriveYearToDateRange() {
    if (GLL.REFFROM != 0 || GLL.REFTO != 0) return;
    const FiscalCalendar calendar = FiscalCalendar::read();
    const int to = static_cast<int>(GLL.FPTO.value().toLong());
    const FiscalPeriod* toPeriod = calendar.find(to);
    if (!toPeriod) return;
    std::optional<PeriodRange> year = januaryToDecember(calendar, yearOf(toPeriod->begin));
    // The calendar year is used only if it lies within one fiscal year. Where fiscal years run
    // July to June, January to December touches two of them, so the fiscal year holding the To
    // period is taken instead. If no period begins in that January, both ends stay zero.
    if (year && calendar.spansFiscalYears(*year)) year = calendar.fiscalYearOf(to);
    if (year) {
        GLL.REFFROM = static_cast<uint32_t>(year->first);
        GLL.REFTO = static_cast<uint32_t>(year->last);
    }
}

// Refills the strings behind the description controls from GLL. It does not redraw, so callers
// outside the accept handling follow it with displayAll. Department names are blanked while no
// selection is asked for.
void StatementLimitParts::describe() {
    refFrom = describePeriod(GLL.REFFROM, 30);
    refTo = describePeriod(GLL.REFTO, 30);
    const bool selecting = GLL.SELECTEDCHECKS == 1;
    departmentFrom = selecting ? departmentName(GLL.CheckFrom.str()).value_or("") : "";
    departmentTo = selecting ? departmentName(GLL.CheckTo.str()).value_or("") : "";
}

// A typed department must be on file: otherwise the department list opens for a pick; a cancelled
// pick refuses the entry.
bool StatementLimitParts::departmentOnFile(Window& w, const std::string& equate) {
    // A blank entry passes, since an open end is allowed here.
    const Str<12>& field = departmentField(equate);
    if (clip(field.str()).empty() || departmentName(field.str())) return true;
    if (pickDepartment(w, equate)) return true;
    w.select(equate);
    return false;
}

// Returns true only when a department was chosen and stored. The choice travels through the shared
// GLD record: its identifier is set before the list is called and read back afterwards.
bool StatementLimitParts::pickDepartment(Window& w, const std::string& equate) {
    if (!ProcedureRegistry::instance().contains("BROWSEGLDEP")) return false;
    Str<12>& field = departmentField(equate);
    // The screen is taken into the fields first, because the field is read next and displayAll
    // finally redraws every control from them.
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

// GLL.Filename changes only after a name was chosen and passed the check for writing; a cancelled
// dialog or a refused name keeps the earlier one.
void StatementLimitParts::chooseExportFile(Window& w) const {
    w.updateAll();
    FileDialog d;
    d.title = "Export File Name";
    d.filter = "Text Files|*.txt|All Files|*.*";
    d.value = clip(GLL.Filename.str());
    d.keepFolder = true;
    const std::optional<std::string> chosen = Display::current().fileDialog(d);
    if (!chosen || chosen->empty()) return;
    if (const std::optional<std::string> refusal = refuseUserFile(*chosen, FileUse::Write)) {
        message(userFileRefusal(userFileShown(*chosen), *refusal, FileUse::Write), "Export File Name",
                Icon::Exclamation);
        return;
    }
    GLL.Filename = userFileShown(*chosen);
    w.displayAll();
}

void StatementLimitParts::addFormTopWithFormat(Window& w, const Control& data) {
    addFormTop(w, data, 4, 4);
    w.prompt("?GLL:TYPEINCOME:Prompt", "Financial Statement Format", {4, 18, 96, 10}).in(data);
    w.dropList("?GLL:TYPEINCOME", {102, 18, 94, 10}, GLL.TYPEINCOME).in(data);
}

// The descriptions here belong to the form's locals, not to this object, so describe does not
// refresh them.
void StatementLimitParts::addFiscalPeriods(Window& w, const Control& data, LimitFormLocals& locals) {
    const Control& periods = w.group("?FiscalPeriodsGroup", "Fiscal Periods", {4, 32, kLimitColumnWidth, 44}).in(data);
    periodRow(w, periods, "?GLL:FPFROM", GLL.FPFROM, "?FPFromLookup", "?FPFromDescription", locals.fpFromDescription,
              "From", 8, 44);
    periodRow(w, periods, "?GLL:FPTO", GLL.FPTO, "?FPToLookup", "?FPToDescription", locals.fpToDescription, "To", 8,
              44 + kRow);
}

void StatementLimitParts::addYearToDateRange(Window& w, const Control& budgets) {
    w.string("?RefRange:Prompt", "Year to Date Fiscal Period Range:", {8, 150, 150, 10}).in(budgets);
    periodRow(w, budgets, "?GLL:REFFROM", GLL.REFFROM, "?RefFromLookup", "?RefFromDescription", refFrom, "From", 8,
              162);
    periodRow(w, budgets, "?GLL:REFTO", GLL.REFTO, "?RefToLookup", "?RefToDescription", refTo, "To", 8, 162 + kRow);
}

// With a group heading the controls sit in a box of their own, 8 units lower and 4 further right.
// For y = 100 the check box is at 108 and the entry at 120; without a heading they are at 100 and
// 112.
void StatementLimitParts::addExportFile(Window& w, const Control& data, int y, const char* group) {
    const Control& parent = group ? w.group("?TextFileGroup", group, {4, y, kLimitColumnWidth, 32}).in(data) : data;
    const int x = group ? 8 : 4, top = group ? y + 8 : y;
    w.check("?GLL:INCLUDECLEARED", "Export to Text File:", {x, top, 90, 10}, GLL.INCLUDECLEARED).in(parent);
    w.entry("?GLL:Filename", {x, top + 12, group ? 168 : 176, 10}, GLL.Filename, "@s255").in(parent);
    w.button("?ExportFileLookup", "...", {group ? 178 : 182, top + 12, 12, 10}).in(parent);
}

void StatementLimitParts::addReportType(Window& w, const Control& parent, int y) {
    const Control& type = w.option("?GLL:TRIALBALTYPE", "Report Type", {204, y, 188, 22}, GLL.TRIALBALTYPE).in(parent);
    addRadios(w, type, "?GLL:TRIALBALTYPE", {{"Months", "M", 50}, {"Years", "Y", 50}}, 208, y + 9);
}

// Keeps the two choices exclusive: the one just ticked wins and clears the other. Unticking
// changes nothing else, so both may be off.
void StatementLimitParts::keepCompareOrTrend(const std::string& equate) {
    if (equate == "?GLL:SELECTEDJOURNALS" && GLL.SELECTEDJOURNALS) GLL.SELECTEDJOBS = 0;
    if (equate == "?GLL:SELECTEDJOBS" && GLL.SELECTEDJOBS) GLL.SELECTEDJOURNALS = 0;
}

// Sets every state outright on each call instead of toggling, so it can be repeated whenever
// `design` or `trend` changes. The report type shows only for a trend layout, which also disables
// ?GLL:SELECTEDJOBS and ?GLL:TYPEB.
void StatementLimitParts::applyLayoutRules(Window& w, bool design, bool trend) {
    w["?FiscalPeriodsGroup"].disable(design);
    for (const char* equate :
         {"?GLL:FPFROM", "?GLL:FPTO", "?FPFromLookup", "?FPToLookup", "?GLL:FPFROM:Prompt", "?GLL:FPTO:Prompt"})
        w[equate].disable(design);
    w["?GLL:TRIALBALTYPE"].hide(!trend);
    for (const char* equate : {"?GLL:TRIALBALTYPE:M", "?GLL:TRIALBALTYPE:Y"}) w[equate].hide(!trend).disable(design);
    w["?GLL:SELECTEDJOBS"].disable(trend);
    w["?GLL:TYPEB"].disable(design || trend);
}

void StatementLimitParts::disableYearToDateRange(Window& w, bool off) {
    for (const char* equate : {"?GLL:REFFROM", "?GLL:REFTO", "?RefFromLookup", "?RefToLookup", "?RefFromDescription",
                               "?RefToDescription", "?GLL:REFFROM:Prompt", "?GLL:REFTO:Prompt", "?RefRange:Prompt"})
        w[equate].disable(off);
}

// At least one of the two statements must be ticked; otherwise the user is told and the result is
// false. Unlike completing, it leaves the focus where it was.
bool StatementLimitParts::printsAStatement() {
    if (GLL.TYPEB == 1 || GLL.TYPES == 1) return true;
    message("Select to print either the Balance Sheet, the Income Statement, or both.", "Invalid Selections",
            Icon::Information);
    return false;
}

}  // namespace qrv
