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

std::string formatted(const Decimal& value, const char* picture) {
    std::string text = formatPicture(Value(value), picture);
    const size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first);
}

std::string trimmed(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// Months moved right so that the fiscal-year-end month lands in column 12: 12 - k columns, the
// first year starting with empty ones and the last months dropped (a whole year without a year end).
template <class T>
std::array<T, kProjectionMonths> alignedToYears(const std::array<T, kProjectionMonths>& months, int fiscalYearEnd) {
    const int shift = 12 - fiscalYearEnd;
    std::array<T, kProjectionMonths> out{};
    for (int m = kProjectionMonths; m >= 1; --m)
        if (m - shift >= 1) out[m - 1] = months[m - shift - 1];
    return out;
}

Decimal yearSum(const MonthAmounts& months, int year) {
    Decimal sum;
    for (int m = 0; m < 12; ++m) sum += months[year * 12 + m];
    return sum;
}

std::vector<std::string> yearHeadings(const ProjectionMonthTitles& titles, int year) {
    const auto headings = alignedToYears(titles.heading, titles.fiscalYearEnd);
    std::vector<std::string> out(headings.begin() + year * 12, headings.begin() + year * 12 + 12);
    out.push_back("Total");
    return out;
}

ReportRow heading(ReportRowKind kind, std::string text) { return {kind, std::move(text), {}, {}}; }

// A heading line item as the statement prints it.
std::optional<ReportRow> headingRow(const StatementLineItem& item, const LineMacroValues& macros) {
    if (std::optional<std::string> column = textBeforeHeadingMarker(item.description))
        return heading(ReportRowKind::ColumnHeading, trimmed(*column));
    const std::string text = trimmed(expandLineMacros(item.description, macros, 50));
    if (trimmed(text).empty()) return heading(ReportRowKind::Space, "");
    if (item.heading == HeadingKind::Left) return heading(ReportRowKind::LeftHeading, text);
    return heading(item.largeFont ? ReportRowKind::LargeHeading : ReportRowKind::CenteredHeading, text);
}

}  // namespace

ProjectionMonthTitles monthTitles(const ProjectionPlan& plan) {
    ProjectionMonthTitles t;
    for (const ProjectionMonth& m : plan.months)
        if (m.month >= 1 && m.month <= kProjectionMonths) t.heading[m.month - 1] = trimmed(m.description.substr(0, 8));
    t.fiscalYearEnd = fiscalYearEndMonths(plan)[0];
    return t;
}

// ---- the cash flow ----

std::vector<ReportPage> cashFlowPages(const ProjectedCashFlow& flow, const ProjectionMonthTitles& titles, bool detail) {
    using K = ProjectedCashRowKind;
    const int shift = 12 - titles.fiscalYearEnd;
    std::vector<ReportPage> pages;
    const int pagesWanted = detail ? 3 : 1;
    for (int y = 0; y < pagesWanted; ++y) {
        ReportPage page;
        if (detail) {
            page.title = std::string("Monthly Cash Flow Projection for ") + kYearWords[y] + " Year";
            page.columns = yearHeadings(titles, y);
        } else {
            page.title = "Cash Flow Projection Summary";
            page.columns = {"First Year", "Second Year", "Third Year"};
        }
        bool disbursementsDue = false;
        for (const ProjectedCashRow& r : flow.rows) {
            if (disbursementsDue) {
                page.rows.push_back(heading(ReportRowKind::LeftHeading, "Cash Disbursements"));
                disbursementsDue = false;
            }
            if (r.title == "Cash Sales") page.rows.push_back(heading(ReportRowKind::LeftHeading, "Cash Receipts"));
            if (r.title == "Purchase of Fixed Assets")
                page.rows.push_back(heading(ReportRowKind::LeftHeading, "Adjustments to Net Cash Flow"));
            if (r.kind == K::EndingCash) page.rows.push_back(heading(ReportRowKind::Space, ""));
            const bool total = r.kind == K::ReceiptsTotal || r.kind == K::DisbursementsTotal ||
                               r.kind == K::NetCashFlow || r.kind == K::AdjustedNetCashFlow;
            const bool balance = r.kind == K::BeginningCash || r.kind == K::EndingCash;
            const MonthAmounts months = alignedToYears(r.amount, titles.fiscalYearEnd);
            ReportRow row{total ? ReportRowKind::Total : ReportRowKind::Line, r.title, {}, {}};
            std::vector<Decimal> amounts;
            if (detail) {
                for (int m = 0; m < 12; ++m) amounts.push_back(months[y * 12 + m]);
                amounts.push_back(balance ? Decimal() : yearSum(months, y));
            } else {
                for (int yy = 0; yy < 3; ++yy) {
                    if (r.kind == K::BeginningCash) amounts.push_back(months[yy == 0 ? std::min(shift, 35) : yy * 12]);
                    else if (r.kind == K::EndingCash) amounts.push_back(months[yy * 12 + 11]);
                    else amounts.push_back(yearSum(months, yy));
                }
            }
            for (const Decimal& a : amounts) {
                row.cells.push_back(formatted(a, detail ? "@n-18_.2b" : "@n-18_.2"));
                row.exported.push_back(formatted(a, kExportPicture));
            }
            page.rows.push_back(std::move(row));
            if (r.kind == K::ReceiptsTotal) disbursementsDue = true;
        }
        pages.push_back(std::move(page));
    }
    return pages;
}

// ---- the income statement ----

std::vector<StatementDepartmentPass> statementDepartmentPasses() {
    const CompanyStatementSetup company = readCompanyStatementSetup();
    if (!company.useDepartments) return {StatementDepartmentPass{}};
    std::vector<StatementDepartmentPass> passes;
    for (const StatementDepartment& d : statementDepartments())
        if (d.id != "CON") passes.push_back({d.id, isZeroDepartment(company, d.id)});
    return passes;
}

namespace {

// An account or total line item of the statement, in the page's columns.
ReportRow incomeRow(const StatementLineItem& item, const MonthAmounts& amounts, const std::array<Decimal, 3>& salesBase,
                    bool detail, int year) {
    ReportRow row{
        *item.kind == LineItemKind::Total ? ReportRowKind::Total : ReportRowKind::Line, item.description, {}, {}};
    const Decimal sign = item.credit ? Decimal(-1) : Decimal(1);
    if (detail) {
        for (int m = 0; m < 12; ++m) {
            row.cells.push_back(formatted(sign * amounts[year * 12 + m], "@n-18_"));
            row.exported.push_back(formatted(sign * amounts[year * 12 + m], kExportPicture));
        }
        row.cells.push_back(formatted(sign * yearSum(amounts, year), "@n-18_"));
        row.exported.push_back(formatted(sign * yearSum(amounts, year), kExportPicture));
        return row;
    }
    for (int yy = 0; yy < 3; ++yy) {
        const Decimal a = yearSum(amounts, yy);
        // Percent of the year's sales (held as credits): both print positive.
        Decimal percent = salesBase[yy].isZero() ? Decimal() : Decimal::divide(a * Decimal(100), salesBase[yy], 1);
        if (!item.credit) percent = -percent;
        row.cells.push_back(formatted(sign * a, "@n-18_"));
        row.cells.push_back(formatted(percent, "@n-7.1~%~"));
        row.exported.push_back(formatted(sign * a, kExportPicture));
        row.exported.push_back(formatted(percent, "@n-7.1~%~"));
    }
    return row;
}

// The pages of one statement as they fill: a page heading after output on the page starts the next
// page, with the same title and columns.
class IncomePages {
public:
    IncomePages(std::vector<ReportPage>& pages, ReportPage first) : pages_(pages), page_(std::move(first)) {}

    void pageHeading() {
        if (printed_ > 0) {
            ReportPage next{page_.title, page_.columns, {}, page_.subColumns};
            pages_.push_back(std::exchange(page_, std::move(next)));
            printed_ = 0;
        }
        ++printed_;
    }
    void add(ReportRow row, bool counted) {
        if (counted) ++printed_;
        page_.rows.push_back(std::move(row));
    }
    void close() { pages_.push_back(std::move(page_)); }

private:
    std::vector<ReportPage>& pages_;
    ReportPage page_;
    int printed_ = 0;
};

}  // namespace

std::vector<ReportPage> incomeStatementPages(const std::vector<ProjectedIncomeRow>& income,
                                             const StatementFormat& format, const ProjectionMonthTitles& titles,
                                             const LineMacroValues& macros, bool detail,
                                             const std::vector<StatementDepartmentPass>& departments) {
    std::map<uint16_t, MonthAmounts> aligned;
    std::array<Decimal, 3> salesBase{};
    for (const ProjectedIncomeRow& r : income) {
        aligned[r.item] = alignedToYears(r.amount, titles.fiscalYearEnd);
        if (r.sales)
            for (int y = 0; y < 3; ++y) salesBase[y] += yearSum(aligned[r.item], y);
    }
    std::vector<ReportPage> pages;
    const int pagesWanted = detail ? 3 : 1;
    for (int y = 0; y < pagesWanted; ++y) {
        ReportPage first;
        if (detail) {
            first.title = std::string("Projected Income Statement for ") + kYearWords[y] + " Year";
            first.columns = yearHeadings(titles, y);
        } else {
            first.title = "Projected Income Statement for Three Years";
            first.columns = {"End Of First Year", "%", "End Of Second Year", "%", "End Of Third Year", "%"};
            // Each year's fiscal-year-end month under its heading.
            for (int yy = 0; yy < 3; ++yy) {
                if (yy > 0) first.subColumns.push_back("");
                first.subColumns.push_back(yearHeadings(titles, yy)[11]);
            }
        }
        IncomePages out(pages, std::move(first));
        // Totals add the line items walked before them in this year's statement, of any department.
        std::map<uint16_t, MonthAmounts> walked;
        for (const StatementDepartmentPass& pass : departments) {
            bool incomePart = false;
            for (const StatementLineItem& item : format.items()) {
                incomePart = incomePart || item.statementStart;
                if (!incomePart || !item.kind) continue;
                if (pass.department && item.department != *pass.department && !item.allDepartments) continue;
                if (*item.kind == LineItemKind::Heading) {
                    if (pass.zero) continue;
                    if (item.heading == HeadingKind::Page) out.pageHeading();
                    if (std::optional<ReportRow> h = headingRow(item, macros)) out.add(*h, false);
                    continue;
                }
                MonthAmounts amounts{};
                if (item.accountLine()) {
                    if (auto it = aligned.find(item.id); it != aligned.end()) amounts = it->second;
                } else if (*item.kind == LineItemKind::Total) {
                    for (uint16_t member : item.items)
                        if (auto it = walked.find(member); it != walked.end())
                            for (int m = 0; m < kProjectionMonths; ++m) amounts[m] += it->second[m];
                } else {
                    continue;
                }
                walked.emplace(item.id, amounts);
                if (!pass.zero) out.add(incomeRow(item, amounts, salesBase, detail, y), true);
            }
        }
        out.close();
    }
    return pages;
}

// ---- the pro-forma balance sheets ----

ReportPage proFormaPage(const ProFormaBalanceSheets& sheets, const StatementFormat& format,
                        const LineMacroValues& macros, uint16_t currentAssetsItem, uint16_t currentLiabilitiesItem) {
    ReportPage page;
    page.title = "Pro Forma Balance Sheets";
    page.columns = {"Current " + sheets.columnTitle[3], "Projected End of First Year " + sheets.columnTitle[0],
                    "Projected End of Second Year " + sheets.columnTitle[1],
                    "Projected End of Third Year " + sheets.columnTitle[2]};
    const auto cells = [](ReportRow& row, const std::array<Decimal, 4>& amounts) {
        for (const Decimal& a : amounts) {
            row.cells.push_back(formatted(a, "@n-18_.2"));
            row.exported.push_back(formatted(a, kExportPicture));
        }
    };
    std::map<uint16_t, std::array<Decimal, 4>> walked;  // current, then the three year ends
    for (const StatementLineItem& item : format.items()) {
        if (item.statementStart) break;
        if (!item.kind) continue;
        if (*item.kind == LineItemKind::Heading) {
            if (std::optional<ReportRow> h = headingRow(item, macros)) page.rows.push_back(*h);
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
        walked.emplace(item.id, amounts);
        ReportRow row{
            *item.kind == LineItemKind::Total ? ReportRowKind::Total : ReportRowKind::Line, item.description, {}, {}};
        std::array<Decimal, 4> shown = amounts;
        if (item.credit)
            for (Decimal& a : shown) a = -a;
        cells(row, shown);
        page.rows.push_back(std::move(row));
    }
    if (currentAssetsItem != 0 && currentLiabilitiesItem != 0) {
        const auto of = [&](uint16_t item) {
            auto it = walked.find(item);
            return it == walked.end() ? std::array<Decimal, 4>{} : it->second;
        };
        const LiquidityRatios r = liquidityRatios(of(currentAssetsItem), of(currentLiabilitiesItem),
                                                  sheets.retentionReceivable, sheets.quickExcluded);
        page.rows.push_back(heading(ReportRowKind::Space, ""));
        page.rows.push_back(heading(ReportRowKind::LeftHeading, "Liquidity Ratios"));
        for (const auto& [label, ratios] :
             {std::pair{"Current Ratio", &r.currentRatio}, std::pair{"Quick Ratio", &r.quickRatio}}) {
            ReportRow row{ReportRowKind::Line, label, {}, {}};
            for (const Decimal& ratio : *ratios) {
                const std::string text = formatted(ratio, "@n-6.1b");
                row.cells.push_back(text.empty() ? "" : text + ": 1");
                row.exported.push_back(formatted(ratio, kExportPicture) + ":1");
            }
            page.rows.push_back(std::move(row));
        }
        page.rows.push_back(heading(ReportRowKind::Space, ""));
        ReportRow capital{ReportRowKind::Line, "Working Capital", {}, {}};
        cells(capital, r.workingCapital);
        page.rows.push_back(std::move(capital));
    }
    page.rows.push_back(heading(ReportRowKind::Space, ""));
    page.rows.push_back(
        heading(ReportRowKind::CenteredHeading, "Pro Forma Statements of Owners Equity for Three Years"));
    page.rows.push_back({ReportRowKind::ColumnHeading,
                         "",
                         {"", sheets.columnTitle[0], sheets.columnTitle[1], sheets.columnTitle[2]},
                         {}});
    const OwnersEquity& e = sheets.equity;
    for (const auto& [label, values] :
         {std::pair{"Beginning Retained Earnings", &e.beginning}, std::pair{"(+) New Investment", &e.newInvestment},
          std::pair{"(+) Net Income", &e.netIncome}, std::pair{"(-) Dividends / Withdrawals", &e.dividends},
          std::pair{"Ending Retained Earnings", &e.ending}}) {
        ReportRow row{ReportRowKind::Line, label, {""}, {""}};
        for (const Decimal& v : *values) {
            row.cells.push_back(formatted(v, "@n-18_.2"));
            row.exported.push_back(formatted(v, kExportPicture));
        }
        page.rows.push_back(std::move(row));
    }
    return page;
}

}  // namespace qrv
