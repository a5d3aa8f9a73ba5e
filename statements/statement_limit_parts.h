#pragma once
// What the two statement print formats' forms (the company's statements and the consolidated ones)
// share beyond the one limit-set design: a period row with its lookup and description, the
// Departments group with its rules and department lookups, the date-format list, the export file's
// dialog, and the year-to-date budget range a To period gives. Each form keeps one of these and
// calls it from its hooks.

#include <initializer_list>
#include <string>

#include "runtime/windows/control_list.h"
#include "runtime/windows/message_box.h"
#include "runtime/windows/window.h"

namespace qrv {

struct LimitFormLocals;

class StatementLimitParts {
public:
    static constexpr int kRow = 12;

    // "From" [spin] [...] description, from (x, y); no description control when `description` is null,
    // no prompt when `caption` is.
    template <class Field>
    static void periodRow(Window& w, const Control& group, const char* equate, Field& field, const char* lookup,
                          const char* description, std::string& text, const char* caption, int x, int y) {
        if (caption) w.prompt(std::string(equate) + ":Prompt", caption, {x, y, 26, 10}).in(group);
        w.spin(equate, {x + 28, y, 34, 10}, field, "@n3b").in(group);
        w.button(lookup, "...", {x + 64, y, 12, 10}).in(group);
        if (description) w.string(description, "", {x + 80, y, 104, 10}).use(text).in(group);
    }

    // The statement formats "?GLL:TYPEINCOME" offers: the company's own, or the multi-company ones.
    static void offerFormats(Window& w, bool multiCompany);

    // The form's top: the set's name and "Financial Statement Format" with its list.
    static void addFormTopWithFormat(Window& w, const Control& data);
    // "?FiscalPeriodsGroup": the From and To periods with their descriptions.
    static void addFiscalPeriods(Window& w, const Control& data, LimitFormLocals& locals);
    // "Year to Date Fiscal Period Range:" with its From and To rows, in the Budgets group.
    void addYearToDateRange(Window& w, const Control& budgets);
    // "Export to Text File:", its file name and "..." at (4, y); in a group of that caption when one
    // is given.
    static void addExportFile(Window& w, const Control& data, int y, const char* group = nullptr);
    // The trend statement's "Report Type" (Months or Years) at (204, y).
    static void addReportType(Window& w, const Control& parent, int y);

    // "?DepartmentsGroup" (kLimitColumnWidth wide, 72 high) at (x, y).
    void addDepartments(Window& w, const Control& parent, int x, int y);
    // "Date Printing Format" and its list ("?DateFormatList") at (x, y), `width` wide: each format's
    // mask, today's date in it and its picture, under the given headings; without a third heading
    // the picture is not shown.
    struct DateFormatHeadings {
        const char* mask;
        const char* example;
        const char* picture;
    };
    void addDateFormats(Window& w, const Control& parent, int x, int y, int width, DateFormatHeadings headings);

    // Opening: the spin boxes of `periods` run from the first period on file to the last; the
    // Departments group shows only for a company whose accounts carry a department; the date format
    // of the set is chosen; the descriptions are shown.
    void opened(Window& w, std::initializer_list<const char*> periods);
    // The department fields' rules (a typed department must be on file); false stops the event.
    bool accepted(Window& w, const std::string& equate, bool okPass);
    // The department lookups and the export file's button; true when it was one of them.
    bool pressed(Window& w, const std::string& equate);
    // An empty department To takes the From; the year-to-date To shows its description.
    void selected(Window& w, const std::string& equate);
    // Comparing with prior periods and the trend statement exclude each other.
    static void keepCompareOrTrend(const std::string& equate);
    // A design print has no periods and no balance sheet; a trend statement its report type, no
    // balance sheet and no comparison.
    static void applyLayoutRules(Window& w, bool design, bool trend);
    static void disableYearToDateRange(Window& w, bool off);
    // The Departments group's enabling (`off`: the whole group is off); `descriptions`: the
    // departments' names follow "Select Departments" with their entries.
    void applyDepartmentRules(Window& w, bool off, bool descriptions = false) const;
    // OK's first test: the balance sheet, the income statement or both are printed.
    static bool printsAStatement();
    // OK: "Year to Date" or "Month to Date" must be chosen for all departments on one page (the
    // refusal carries the form's icon); the date format chosen goes into the set. False when refused
    // (the user was told).
    bool completing(Window& w, Icon refusalIcon) const;

    // The year to date of the set's To period, only while the set has no range of its own: in a
    // year that begins in January, twelve periods from that year's January period; in another, the
    // To period's fiscal year, as far as the calendar has it.
    static void deriveYearToDateRange();
    void describe();

    std::string refFrom, refTo, departmentFrom, departmentTo;

private:
    bool departmentOnFile(Window& w, const std::string& equate);
    bool pickDepartment(Window& w, const std::string& equate);
    void chooseExportFile(Window& w) const;

    TextListModel dateFormats_;
};

}  // namespace qrv
