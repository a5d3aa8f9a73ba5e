/*
 * Lays out the cash flow, the income statement and the pro-forma balance sheets as pages that
 * carry printed rows and tab-separated export rows side by side. The cash flow and the income
 * statement first shift their months so that each fiscal year fills twelve columns, then sum or
 * cut them by year. The two statements walk the line items of a statement format in order, keep
 * the amounts in a map from which later totals add their members, and feed their rows to
 * StatementPages, which decides where a page ends. Statement amounts stay in ledger sign until
 * they are shown.
 */
#include "projections/projection_report_pages.h"

#include "projections/projection_engine.h"

#include <map>
#include <utility>

#include "runtime/values/picture.h"
#include "statements/statement_line_text.h"
#include "statements/statement_options.h"

namespace qrv {

namespace {

constexpr const char* kYearWords[] = {"First", "Second", "Third"};
constexpr const char* kExportPicture = "@n-15.2";
// Four empty export rows: they part the years of the detailed cash flow and mark a page break of
// the balance sheets.
const std::vector<std::string> kFourEmptyRows(4);

// The blanks in front of the formatted number are cut so that cells hold the bare text. A value
// the picture leaves blank comes out as an empty string, which the ratio rows test for.
std::string formatted(const Decimal& value, const char* picture) {
    std::string text = formatPicture(Value(value), picture);
    const size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first);
}

std::string exportedAmount(const Decimal& value) { return formatted(value, kExportPicture); }

std::string trimmed(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// An export row: the cells joined by tabs.
std::string tabbed(const std::vector<std::string>& cells) {
    std::string out;
    for (size_t i = 0; i < cells.size(); ++i) out += (i ? "\t" : "") + cells[i];
    return out;
}

void append(std::vector<std::string>& rows, const std::vector<std::string>& more) {
    rows.insert(rows.end(), more.begin(), more.end());
}

// Months moved right so that the fiscal-year-end month lands in column 12: 12 - k columns, the
// first year starting with empty ones and the last months dropped (a whole year without a year end).
template <class T>
std::array<T, kProjectionMonths> alignedToYears(const std::array<T, kProjectionMonths>& months, int fiscalYearEnd) {
    // With the first year end in projection month 9 the shift is 3: month 1 lands in column 4,
    // month 9 in column 12, month 33 in column 36, and months 34 to 36 fall off. A year end of 0
    // shifts by a whole year.
    const int shift = 12 - fiscalYearEnd;
    std::array<T, kProjectionMonths> out{};
    for (int m = kProjectionMonths; m >= 1; --m)
        if (m - shift >= 1) out[m - 1] = months[m - shift - 1];
    return out;
}

// Expects months already aligned to fiscal years, with the year counted from 0: year 1 adds
// elements 12 to 23.
Decimal yearSum(const MonthAmounts& months, int year) {
    Decimal sum;
    for (int m = 0; m < 12; ++m) sum += months[year * 12 + m];
    return sum;
}

// Answers thirteen headings, the twelve months of the year and "Total". Columns before the first
// projection month stay empty, and element 11 is the year-end month, which the summary income
// statement picks out.
std::vector<std::string> yearHeadings(const ProjectionMonthTitles& titles, int year) {
    const auto headings = alignedToYears(titles.heading, titles.fiscalYearEnd);
    std::vector<std::string> out(headings.begin() + year * 12, headings.begin() + year * 12 + 12);
    out.push_back("Total");
    return out;
}

ReportRow heading(ReportRowKind kind, std::string text) { return {kind, std::move(text), {}}; }

// A page or centered heading with a text prints nothing more than its page break: the statement
// format's own title lines stay out of the projection reports.
bool printsNothingMore(const StatementLineItem& item) {
    return (item.heading == HeadingKind::Page || item.heading == HeadingKind::Centered) &&
           item.description.find_first_not_of(' ') != std::string::npos;
}

// A line item's text in `width` characters: its description with the macros replaced, or the text
// before a column-heading marker.
std::string lineText(const StatementLineItem& item, const LineMacroValues& macros, size_t width) {
    if (std::optional<std::string> column = textBeforeHeadingMarker(item.description))
        return trimmed(cutToChars(*column, width));
    return trimmed(expandLineMacros(item.description, macros, width));
}

// A heading line item as the statement prints it, in `width` characters; with `columnHeadings`, a
// text marked "[Heading]" heads the amount columns.
ReportRow headingRow(const StatementLineItem& item, const LineMacroValues& macros, size_t width,
                     bool columnHeadings = true) {
    std::string text = lineText(item, macros, width);
    // The marker is tested before the empty text, so where column headings are wanted a marked
    // line with nothing in front of the marker still heads the columns, while an unmarked blank
    // one becomes a space row.
    if (columnHeadings && textBeforeHeadingMarker(item.description))
        return heading(ReportRowKind::ColumnHeading, std::move(text));
    if (text.empty()) return heading(ReportRowKind::Space, "");
    if (item.heading == HeadingKind::Left) return heading(ReportRowKind::LeftHeading, text);
    return heading(item.largeFont ? ReportRowKind::LargeHeading : ReportRowKind::CenteredHeading, text);
}

}  // namespace

ProjectionMonthTitles monthTitles(const ProjectionPlan& plan) {
    ProjectionMonthTitles t;
    // Titles go to their place by month number, not by row order, and a month without a row keeps
    // an empty title. Eight characters hold "Jan 2027" in full.
    for (const ProjectionMonth& m : plan.months)
        if (m.month >= 1 && m.month <= kProjectionMonths) t.heading[m.month - 1] = trimmed(m.description.substr(0, 8));
    t.fiscalYearEnd = fiscalYearEndMonths(plan)[0];
    return t;
}

// ---- the cash flow ----

namespace {

// The heading before the ending balance: one no-break space (character 160).
constexpr const char* kEndingCashHeading = "\u00A0";

// The export's rows of a section heading: detail, an empty row and the heading; summary, the heading
// over each year's descriptions.
std::vector<std::string> exportedCashHeading(const std::string& text, bool detail) {
    if (detail) return {"", text};
    // The text stands in cells 2, 6 and 10, above the descriptions in each year's block of four.
    return {tabbed({"", text, "", "", "", text, "", "", "", text})};
}

}  // namespace

// The detail walks the flow's rows once for each year and makes a page of twelve months and a
// total; the summary walks them once and puts the three years side by side on one page. Section
// headings are not rows of the flow: they are inserted when certain titles or row kinds come by,
// on the page and in its export alike.
std::vector<ReportPage> cashFlowPages(const ProjectedCashFlow& flow, const ProjectionMonthTitles& titles, bool detail,
                                      const std::string& company) {
    using K = ProjectedCashRowKind;
    const int shift = 12 - titles.fiscalYearEnd;
    std::vector<ReportPage> pages;
    const int pagesWanted = detail ? 3 : 1;
    for (int y = 0; y < pagesWanted; ++y) {
        ReportPage page;
        if (detail) {
            page.title = std::string("Monthly Cash Flow Projection for ") + kYearWords[y] + " Year";
            page.columns = yearHeadings(titles, y);
            std::vector<std::string> headings = {""};
            append(headings, page.columns);
            page.exported = {company, page.title, "", tabbed(headings)};
        } else {
            page.title = "Cash Flow Projection Summary";
            page.columns = {"First Year", "Second Year", "Third Year"};
            page.yearBlocks = true;
            page.exported = {tabbed({"", "First Year", "", "", "", "Second Year", "", "", "", "Third Year"})};
        }
        const auto sectionHeading = [&](ReportRowKind kind, const std::string& text) {
            page.rows.push_back(heading(kind, text));
            append(page.exported, exportedCashHeading(text, detail));
        };
        // Set after the receipts total and acted on at the next row, so the disbursements heading
        // stands before whatever row follows and is left out when none does.
        bool disbursementsDue = false;
        for (const ProjectedCashRow& r : flow.rows) {
            if (disbursementsDue) {
                sectionHeading(ReportRowKind::LeftHeading, "Cash Disbursements");
                disbursementsDue = false;
            }
            // This heading and the next hang on exact row titles: a title changed in the engine
            // but not here makes its heading disappear.
            if (r.title == "Cash Sales") sectionHeading(ReportRowKind::LeftHeading, "Cash Receipts");
            if (r.title == "Purchase of Fixed Assets")
                sectionHeading(ReportRowKind::LeftHeading, "Adjustments to Net Cash Flow");
            if (r.kind == K::EndingCash) {  // prints as an empty line; the file keeps its no-break space
                page.rows.push_back(heading(ReportRowKind::Space, ""));
                append(page.exported, exportedCashHeading(kEndingCashHeading, detail));
            }
            const bool total = r.kind == K::ReceiptsTotal || r.kind == K::DisbursementsTotal ||
                               r.kind == K::NetCashFlow || r.kind == K::AdjustedNetCashFlow;
            const bool balance = r.kind == K::BeginningCash || r.kind == K::EndingCash;
            const MonthAmounts months = alignedToYears(r.amount, titles.fiscalYearEnd);
            ReportRow row{total ? ReportRowKind::Total : ReportRowKind::Line, r.title, {}};
            std::vector<std::string> exported;
            if (detail) {
                exported.push_back(r.title);
                for (int m = 0; m < 12; ++m) {
                    row.cells.push_back(formatted(months[y * 12 + m], "@n-18_.2b"));
                    exported.push_back(exportedAmount(months[y * 12 + m]));
                }
                // Beginning and ending balances cannot be added up over months, so their yearly
                // total is left at zero; the printed picture ends in b, which shows a zero as
                // blank.
                const Decimal yearTotal = balance ? Decimal() : yearSum(months, y);
                row.cells.push_back(formatted(yearTotal, "@n-18_.2b"));
                exported.push_back(exportedAmount(yearTotal));
            } else {
                // A block of four cells a year under the year's name: description, empty, amount, empty.
                exported.push_back("");
                for (int yy = 0; yy < 3; ++yy) {
                    Decimal amount;
                    // The first year's beginning cash stands in the column of projection month 1,
                    // which the alignment moved to element shift: 3 for a year end in month 9.
                    // Later years begin at elements 12 and 24. The limit of 35 keeps a large shift
                    // from indexing past the array.
                    if (r.kind == K::BeginningCash) amount = months[yy == 0 ? std::min(shift, 35) : yy * 12];
                    else if (r.kind == K::EndingCash) amount = months[yy * 12 + 11];
                    else amount = yearSum(months, yy);
                    row.cells.push_back(formatted(amount, "@n-18_.2"));
                    append(exported, {r.title, "", exportedAmount(amount), ""});
                }
            }
            page.rows.push_back(std::move(row));
            page.exported.push_back(tabbed(exported));
            if (r.kind == K::ReceiptsTotal) disbursementsDue = true;
        }
        if (detail && y < 2) append(page.exported, kFourEmptyRows);
        pages.push_back(std::move(page));
    }
    return pages;
}

// ---- the income statement ----

std::vector<StatementDepartmentPass> statementDepartmentPasses() {
    const CompanyStatementSetup company = readCompanyStatementSetup();
    // Without departments, a single pass with no department set lets the line items of every
    // department through.
    if (!company.useDepartments) return {StatementDepartmentPass{}};
    std::vector<StatementDepartmentPass> passes;
    bool consolidation = false;
    for (const StatementDepartment& d : statementDepartments()) {
        // CON is only noted here and appended after the loop, so its pass comes last wherever it
        // stands in the department list.
        if (d.id == "CON") consolidation = true;
        else passes.push_back({d.id, isZeroDepartment(company, d.id)});
    }
    if (consolidation) passes.push_back({"CON", false, true});
    return passes;
}

namespace {

// An account or total line item of the statement, in the page's columns, and its export row: detail,
// the text, the twelve months and the year's total; summary, the text, then for each year an empty
// cell, the amount and its percentage of the year's sales.
std::pair<ReportRow, std::string> incomeRow(const StatementLineItem& item, const std::string& text,
                                            const MonthAmounts& amounts, const std::array<Decimal, 3>& salesBase,
                                            bool detail, int year) {
    ReportRow row{*item.kind == LineItemKind::Total ? ReportRowKind::Total : ReportRowKind::Line, text, {}};
    std::vector<std::string> exported = {text};
    const Decimal sign = item.credit ? Decimal(-1) : Decimal(1);
    if (detail) {
        for (int m = 0; m < 12; ++m) {
            row.cells.push_back(formatted(sign * amounts[year * 12 + m], "@n-18_"));
            exported.push_back(exportedAmount(sign * amounts[year * 12 + m]));
        }
        row.cells.push_back(formatted(sign * yearSum(amounts, year), "@n-18_"));
        exported.push_back(exportedAmount(sign * yearSum(amounts, year)));
        return {row, tabbed(exported)};
    }
    for (int yy = 0; yy < 3; ++yy) {
        const Decimal a = yearSum(amounts, yy);
        // Percent of the year's sales (held as credits): both print positive.
        Decimal percent = salesBase[yy].isZero() ? Decimal() : Decimal::divide(a * Decimal(100), salesBase[yy], 1);
        // The sales base is negative. With sales of -200000, the sales item itself gives 100.0 and
        // stays, while an expense of 50000 gives -25.0 and is negated to 25.0. A year without
        // sales shows a zero percentage instead of dividing by zero.
        if (!item.credit) percent = -percent;
        row.cells.push_back(formatted(sign * a, "@n-18_"));
        row.cells.push_back(formatted(percent, "@n-7.1~%~"));
        // Three cells a year after the text, so the amounts stand in cells 3, 6 and 9, under the
        // year names of the export's heading rows.
        append(exported, {"", exportedAmount(sign * a), formatted(percent, "@n-7.1~%~")});
    }
    return {row, tabbed(exported)};
}

// The pages of a statement as they fill. A page heading starts the next page once the run has
// printed a line item or a page heading, and then writes the export rows of a page break; the new
// page takes the title set last (a statement that runs on from the one before keeps the page it
// started on).
class StatementPages {
public:
    StatementPages(std::vector<ReportPage>& pages, bool headingsOnEveryPage)
        : pages_(pages), headingsOnEveryPage_(headingsOnEveryPage) {}

    // Must come before any row is added: it replaces the open page, so earlier rows would be lost.
    // Title and columns are kept apart as well, for the pages that follow.
    void start(ReportPage first) {
        title_ = first.title;
        columns_ = first.columns;
        page_ = std::move(first);
    }
    // What pages begun from now on are headed by.
    void retitle(std::string title, std::vector<std::string> columns) {
        title_ = std::move(title);
        columns_ = std::move(columns);
    }
    void pageHeading(const std::vector<std::string>& breakRows) {
        // A page heading at the top of the statement finds nothing printed and opens no second
        // page. The count is not reset at a page break, so every page heading after that does
        // start one.
        if (printed_ > 0) {
            // The next page is built before the exchange because it copies the sub-headings of the
            // page being closed. After the exchange page_ is the new page, so the break rows open
            // that page's export.
            ReportPage next{title_, columns_,
                            {},     headingsOnEveryPage_ ? page_.subColumns : std::vector<std::string>{},
                            {},     headingsOnEveryPage_};
            pages_.push_back(std::exchange(page_, std::move(next)));
            append(page_.exported, breakRows);
        }
        counted();
    }
    // Does not count the row as printed; callers add counted() for the rows that should make the
    // next page heading start a page.
    void add(ReportRow row, std::string exported) {
        page_.rows.push_back(std::move(row));
        page_.exported.push_back(std::move(exported));
    }
    void counted() { ++printed_; }
    // Hands over the last page, which pageHeading leaves open. Without this call it would be
    // missing from the result, and rows added afterwards would not reach it.
    void close() { pages_.push_back(std::move(page_)); }

private:
    std::vector<ReportPage>& pages_;
    const bool headingsOnEveryPage_;
    ReportPage page_;
    std::string title_;
    std::vector<std::string> columns_;
    int printed_ = 0;  // line items and page headings printed so far in the run
};

}  // namespace

// Walks the format once for each round of years and each department: three rounds in the detail,
// one in the summary, whose rows hold all three years. All rounds feed one StatementPages, so a
// new year does not begin a page by itself: its rows go on the open page until a page heading in
// the format breaks it.
std::vector<ReportPage> incomeStatementPages(const std::vector<ProjectedIncomeRow>& income,
                                             const StatementFormat& format, const ProjectionMonthTitles& titles,
                                             const LineMacroValues& macros, bool detail,
                                             const std::vector<StatementDepartmentPass>& departments,
                                             const ProgressCaption& caption) {
    // The aligned months by line item and the yearly sales that the percentages divide by. Both
    // are complete before any line is laid out, since a line may need its percentage of sales
    // ahead of the last sales row.
    std::map<uint16_t, MonthAmounts> aligned;
    std::array<Decimal, 3> salesBase{};
    for (const ProjectedIncomeRow& r : income) {
        aligned[r.item] = alignedToYears(r.amount, titles.fiscalYearEnd);
        if (r.sales)
            for (int y = 0; y < 3; ++y) salesBase[y] += yearSum(aligned[r.item], y);
    }
    std::vector<ReportPage> pages;
    StatementPages out(pages, false);
    const int pagesWanted = detail ? 3 : 1;
    for (int y = 0; y < pagesWanted; ++y) {
        ReportPage first;
        if (detail) {
            first.title = std::string("Projected Income Statement for ") + kYearWords[y] + " Year";
            first.columns = yearHeadings(titles, y);
            first.headingsShown = false;  // the months head the statement's column-heading line items
            // Only the first year opens the export with the company and title. Later years pass
            // just their title and columns to retitle, and their title reaches the export through
            // the page-break rows.
            if (y == 0) first.exported = {macros.company, first.title, ""};
        } else {
            first.title = "Projected Income Statement for Three Years";
            first.columns = {"End Of First Year", "%", "End Of Second Year", "%", "End Of Third Year", "%"};
            // Each year's fiscal-year-end month under its heading.
            std::array<std::string, 3> yearEnds;
            for (int yy = 0; yy < 3; ++yy) {
                yearEnds[yy] = yearHeadings(titles, yy)[11];
                if (yy > 0) first.subColumns.push_back("");
                first.subColumns.push_back(yearEnds[yy]);
            }
            first.exported = {
                macros.company, first.title, "",
                tabbed({"", "", "End of First Year", "", "", "End of Second Year", "", "", "End of Third Year"}),
                tabbed({"", "", yearEnds[0], "", "", yearEnds[1], "", "", yearEnds[2]})};
        }
        // The break rows and the month headings are copied here because first is moved from just
        // below in the first round.
        const std::vector<std::string> pageBreakRows = {"", "", "", "", first.title, ""};
        std::vector<std::string> monthHeadings(first.columns.begin(), first.columns.end());
        if (y == 0) out.start(std::move(first));
        else out.retitle(first.title, first.columns);
        // Totals add the line items walked before them in this year's statement, of any department.
        std::map<uint16_t, MonthAmounts> walked;
        for (const StatementDepartmentPass& pass : departments) {
            if (caption)
                caption(pass.consolidation ? "Generating Consolidation"
                        : pass.department  ? "Generating Department " + *pass.department
                                           : "Generating Income Statement");
            if (pass.consolidation) continue;
            bool incomePart = false;
            for (const StatementLineItem& item : format.items()) {
                // The income statement begins at the item marked statementStart; the items before
                // it belong to the balance sheet. The mark is looked at before the kind, so it
                // counts even on an item without one.
                incomePart = incomePart || item.statementStart;
                if (!incomePart || !item.kind) continue;
                if (pass.department && item.department != *pass.department && !item.allDepartments) continue;
                if (*item.kind == LineItemKind::Heading) {
                    // A zero department prints no headings and breaks no pages, but its accounts
                    // and totals are still walked below so that later totals can add them.
                    if (pass.zero) continue;
                    if (item.heading == HeadingKind::Page) out.pageHeading(pageBreakRows);
                    if (printsNothingMore(item)) continue;
                    // A heading exports its text alone (an empty row for an empty one); a column heading
                    // of the detail, its months and "Total" after it.
                    ReportRow h = headingRow(item, macros, 40);
                    std::string exported = h.text;
                    if (h.kind == ReportRowKind::ColumnHeading && detail) {
                        h.cells = monthHeadings;
                        std::vector<std::string> cells = {h.text};
                        append(cells, monthHeadings);
                        exported = tabbed(cells);
                    }
                    out.add(std::move(h), std::move(exported));
                    continue;
                }
                MonthAmounts amounts{};
                if (item.accountLine()) {
                    if (auto it = aligned.find(item.id); it != aligned.end()) amounts = it->second;
                } else if (*item.kind == LineItemKind::Total) {
                    // Only items walked earlier count: a total standing above one of its members
                    // adds nothing for that member.
                    for (uint16_t member : item.items)
                        if (auto it = walked.find(member); it != walked.end())
                            for (int m = 0; m < kProjectionMonths; ++m) amounts[m] += it->second[m];
                } else {
                    continue;
                }
                // The first entry is kept: an item for all departments that is walked again in a
                // later pass leaves the stored amounts as they were.
                walked.emplace(item.id, amounts);
                if (pass.zero) continue;
                auto [row, exported] = incomeRow(item, lineText(item, macros, 40), amounts, salesBase, detail, y);
                out.add(std::move(row), std::move(exported));
                out.counted();
            }
        }
    }
    out.close();
    return pages;
}

// ---- the pro-forma balance sheets ----

std::vector<ReportPage> proFormaPages(const ProFormaBalanceSheets& sheets, const StatementFormat& format,
                                      const LineMacroValues& macros, uint16_t currentAssetsItem,
                                      uint16_t currentLiabilitiesItem) {
    const std::vector<std::string> columnHeadings = {"Current", "Projected End of First Year",
                                                     "Projected End of Second Year", "Projected End of Third Year"};
    ReportPage first;
    first.title = "Pro Forma Balance Sheets";
    first.columns = columnHeadings;
    // Element 3 of columnTitle heads the current column and elements 0 to 2 the year ends, so the
    // last element is put in front.
    first.subColumns = {sheets.columnTitle[3], sheets.columnTitle[0], sheets.columnTitle[1], sheets.columnTitle[2]};
    std::vector<std::string> headings = {""}, months = {"", sheets.columnTitle[3]};
    append(headings, columnHeadings);
    append(months, {sheets.columnTitle[0], sheets.columnTitle[1], sheets.columnTitle[2]});
    first.exported = {macros.company, first.title, "", tabbed(headings), tabbed(months)};
    std::vector<ReportPage> pages;
    StatementPages out(pages, true);
    out.start(std::move(first));
    // A row of a text and four amounts, printed and exported alike.
    const auto amountsRow = [](ReportRowKind kind, const std::string& text, const std::array<Decimal, 4>& amounts) {
        ReportRow row{kind, text, {}};
        std::vector<std::string> exported = {text};
        for (const Decimal& a : amounts) {
            row.cells.push_back(formatted(a, "@n-18_.2"));
            exported.push_back(exportedAmount(a));
        }
        return std::pair{row, tabbed(exported)};
    };
    const auto space = [&] { out.add(heading(ReportRowKind::Space, ""), ""); };
    // The ranks of the totals' indents: 1 for the smallest, 2 for the next, ...
    std::map<int, int> rankOf;
    // Collects the distinct indents of the balance sheet's totals. The map sorts them, so indents
    // 0, 4 and 8 get ranks 1, 2 and 3, and totals with equal indents share a rank.
    for (const StatementLineItem& item : format.items()) {
        if (item.statementStart) break;
        if (item.kind == LineItemKind::Total) rankOf[item.indent] = 0;
    }
    int rank = 0;
    for (auto& [indent, r] : rankOf) r = ++rank;
    std::map<uint16_t, std::array<Decimal, 4>> walked;  // current, then the three year ends
    for (const StatementLineItem& item : format.items()) {
        if (item.statementStart) break;
        if (!item.kind) continue;
        if (*item.kind == LineItemKind::Heading) {
            if (item.heading == HeadingKind::Page) out.pageHeading(kFourEmptyRows);
            if (printsNothingMore(item)) continue;
            ReportRow h = headingRow(item, macros, 50, false);
            std::string exported = h.text;
            out.add(std::move(h), std::move(exported));
            continue;
        }
        std::array<Decimal, 4> amounts{};
        if (item.accountLine()) {
            if (const BalanceSheetRow* r = sheets.find(item.id))
                amounts = {r->opening, r->yearEnd[0], r->yearEnd[1], r->yearEnd[2]};
        } else if (*item.kind == LineItemKind::Total) {
            for (uint16_t member : item.items)
                if (auto it = walked.find(member); it != walked.end())
                    for (size_t c = 0; c < 4; ++c) amounts[c] += it->second[c];
        } else {
            continue;
        }
        // Stored before the sign is turned: totals and liquidity ratios work in ledger sign, and
        // only the copy in shown is negated for credit items.
        walked.emplace(item.id, amounts);
        std::array<Decimal, 4> shown = amounts;
        if (item.credit)
            for (Decimal& a : shown) a = -a;
        const bool total = *item.kind == LineItemKind::Total;
        auto [row, exported] =
            amountsRow(total ? ReportRowKind::Total : ReportRowKind::Line, trimmed(item.description), shown);
        if (total) row.rank = rankOf[item.indent];
        out.add(std::move(row), std::move(exported));
        // Unlike in the income statement, totals do not count as printed here, so a page heading
        // preceded by nothing but totals starts no new page.
        if (!total) out.counted();
    }
    // The ratios need both line items set, as 0 leaves the whole block out; an item number that
    // was not walked yields zeros.
    if (currentAssetsItem != 0 && currentLiabilitiesItem != 0) {
        const auto of = [&](uint16_t item) {
            auto it = walked.find(item);
            return it == walked.end() ? std::array<Decimal, 4>{} : it->second;
        };
        const LiquidityRatios r = liquidityRatios(of(currentAssetsItem), of(currentLiabilitiesItem),
                                                  sheets.retentionReceivable, sheets.quickExcluded);
        space();
        std::vector<std::string> ratioHeadings = {"Liquidity Ratios"};
        append(ratioHeadings, columnHeadings);
        out.add({ReportRowKind::ColumnHeading, "Liquidity Ratios", columnHeadings}, tabbed(ratioHeadings));
        for (const auto& [label, ratios] :
             {std::pair{"Current Ratio", &r.currentRatio}, std::pair{"Quick Ratio", &r.quickRatio}}) {
            ReportRow row{ReportRowKind::Line, label, {}};
            std::vector<std::string> exported = {std::string("  ") + label};
            for (const Decimal& ratio : *ratios) {
                // A ratio of 1.8 prints as "1.8: 1" and is exported as "1.80:1". One that the
                // picture leaves blank gives an empty printed cell without the ": 1".
                const std::string text = formatted(ratio, "@n-6.1b");
                row.cells.push_back(text.empty() ? "" : text + ": 1");
                exported.push_back(exportedAmount(ratio) + ":1");
            }
            out.add(std::move(row), tabbed(exported));
        }
        space();
        auto [capital, exported] = amountsRow(ReportRowKind::Line, "Working Capital", r.workingCapital);
        out.add(std::move(capital), std::move(exported));
    }
    space();
    // The export splits this heading over two rows, and its second half shares a row with the
    // year-end titles.
    out.add(heading(ReportRowKind::CenteredHeading, "Pro Forma Statements of Owners Equity for Three Years"),
            tabbed({"", "Pro Forma Statements of Owners"}));
    out.add(
        {ReportRowKind::ColumnHeading, "", {"", sheets.columnTitle[0], sheets.columnTitle[1], sheets.columnTitle[2]}},
        tabbed({"", "Equity for Three Years", sheets.columnTitle[0], sheets.columnTitle[1], sheets.columnTitle[2]}));
    const OwnersEquity& e = sheets.equity;
    struct EquityRow {
        const char* label;
        const char* exportedLabel;  // the file's own spelling
        const std::array<Decimal, 3>* values;
    };
    for (const EquityRow& r : {EquityRow{"Beginning Retained Earnings", "Beginning Retained Earnings", &e.beginning},
                               EquityRow{"(+) New Investment", "(+) New Investment", &e.newInvestment},
                               EquityRow{"(+) Net Income", "(+) Net Income", &e.netIncome},
                               EquityRow{"(-) Dividends / Withdrawals", "(-) Dividents / Withdrawals", &e.dividends},
                               EquityRow{"Ending Retained Earnings", "Ending Retained Earnings", &e.ending}}) {
        const auto& [label, exportedLabel, values] = r;
        // The empty first cell fills the current column, so the three years fall under the
        // year-end columns; the export does the same with an empty cell before the label.
        ReportRow row{ReportRowKind::Line, label, {""}};
        std::vector<std::string> exported = {"", std::string("  ") + exportedLabel};
        for (const Decimal& v : *values) {
            row.cells.push_back(formatted(v, "@n-18_.2"));
            exported.push_back(exportedAmount(v));
        }
        out.add(std::move(row), tabbed(exported));
    }
    out.close();
    return pages;
}

}  // namespace qrv
