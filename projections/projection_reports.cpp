/*
 * Prints the cash flow, the projected income statement and the pro forma balance sheets through
 * one shared set of bands. A run first has the layout built, then reads the plan, ledger and
 * statement format, gathers the chosen report's pages and hands them to the bands. The title,
 * heading and amount controls read the current page and row, so those are set before a band is
 * printed. The form's entry point stores the header with the chosen format and passes the
 * projection's identifier through REPORTFILTER, because the print procedures take no arguments.
 */
#include "projections/projection_reports.h"

#include <memory>

#include "data/systems.h"
#include "frame/report_run.h"
#include "projections/new_debt_schedule.h"
#include "projections/projection_engine.h"
#include "projections/projection_ledger_reading.h"
#include "projections/projection_plan_reading.h"
#include "projections/projection_report_pages.h"
#include "runtime/values/clock.h"
#include "runtime/records/local_record.h"
#include "runtime/windows/message_box.h"
#include "runtime/values/picture.h"
#include "runtime/values/text.h"
#include "suite/services/call_globals.h"
#include "suite/services/session_globals.h"
#include "suite/services/procedure_registry.h"

namespace qrv {

namespace {

// Height of one text line in the report's units; a band that also holds a rule adds to it, so a
// total's band is 170 + 40 = 210 high.
constexpr int kLine = 170;
// The constructor makes this many controls per column band and placeColumns only shows, hides and
// moves them, so a page can show at most thirteen columns.
constexpr int kMaxColumns = 13;
// A year's block of the cash flow's summary: the row's text, then its amount.
constexpr int kBlockWidth = 10400 / 3, kBlockText = 2000, kBlockAmount = 1300;
const ReportFont kPlain{.face = "Arial", .size = 7};
const ReportFont kBold{.face = "Arial", .size = 7, .bold = true};

// The bands of every projection report: a page header with the company and the page's title, the
// column headings, and lines of a text and up to thirteen amounts.
class ProjectionBands {
public:
    // Many of the closures capture `this` and look up page_ and row_ when their band prints, so
    // the object must stay at one address until the report is done.
    explicit ProjectionBands(Report& r) : report_(r) {
        r.landscape = true;
        r.area = {300, 1000, 10400, 7000};
        ReportBand& header = r.addBand(BandKind::PageHeader, "PAGEHEADER", {300, 300, 10400, 600});
        header.add({.name = "?COMPANYNAME",
                    .at = {0, 0, 10400, 220},
                    .use = [] { return Value(clip(COMPANYNAME.get().str())); },
                    .font = {.face = "Arial", .size = 11, .bold = true},
                    .align = TextAlign::Center});
        header.add({.name = "?REPORTTITLE",
                    .at = {0, 230, 10400, 200},
                    .use = [this] { return Value(page_.title); },
                    .font = {.face = "Arial", .size = 10, .bold = true},
                    .align = TextAlign::Center});
        header.add({.name = "?RUNDATE",
                    .at = {0, 0, 2000, 180},
                    .use = [] { return Value(formatPicture(Value(today().day), "@d1")); },
                    .font = kPlain});
        header.add({.name = "?RUNTIME",
                    .at = {0, 180, 2000, 180},
                    .use = [] { return Value(formatPicture(Value(now().t), "@t7")); },
                    .font = kPlain});
        ReportBand& headings = r.addBand(BandKind::Detail, "MONTHHEADING", {0, 0, 10400, kLine + 40});
        ReportBand& line = r.addBand(BandKind::Detail, "DETAILBAND", {0, 0, 10400, kLine});
        ReportBand& total = r.addBand(BandKind::Detail, "TOTALLINE", {0, 0, 10400, kLine + 40});
        line.add(text("?DESCRIPTION", 0, kPlain));
        total.add(text("?DESCRIPTION", 40, kBold));
        // The column controls start with no x position or width. placeColumns supplies both for
        // each page, so it has to run before a heading, line or total band is printed.
        for (int c = 0; c < kMaxColumns; ++c) {
            const std::string n = std::to_string(c + 1);
            headings.add({.name = "?HEADING" + n,
                          .at = {0, 0, 0, kLine},
                          .use = [this, c] { return cell(page_.columns, c); },
                          .font = kBold,
                          .align = TextAlign::Right});
            headings.add({.name = "?HEADINGRULE" + n, .kind = ReportControlKind::Line, .at = {0, kLine + 20, 0, 0}});
            headings.add({.name = "?SUBHEADING" + n,
                          .at = {0, kLine, 0, kLine},
                          .use = [this, c] { return cell(page_.subColumns, c); },
                          .font = kBold,
                          .align = TextAlign::Right});
            line.add({.name = "?AMOUNT" + n,
                      .at = {0, 0, 0, kLine},
                      .use = [this, c] { return cell(row_.cells, c); },
                      .font = kPlain,
                      .align = TextAlign::Right});
            total.add({.name = "?TOTALRULE" + n, .kind = ReportControlKind::Line, .at = {0, 20, 0, 0}});
            total.add({.name = "?AMOUNT" + n,
                       .at = {0, 40, 0, kLine},
                       .use = [this, c] { return cell(row_.cells, c); },
                       .font = kBold,
                       .align = TextAlign::Right});
        }
        r.addBand(BandKind::Detail, "GROUPHEADER", {0, 0, 10400, kLine + 30}).add(text("?DESCRIPTION", 0, kBold));
        ReportBand& centered = r.addBand(BandKind::Detail, "GROUPHEADERCENTERED", {0, 0, 10400, kLine + 30});
        // text() makes a control 2600 wide, the description column; centering on the page needs
        // the full 10400, so the control just added is widened through back().
        centered.add(text("?DESCRIPTION", 0, kBold)).align = TextAlign::Center;
        centered.controls.back().at.w = 10400;
        ReportBand& large = r.addBand(BandKind::Detail, "GROUPHEADERCENTEREDLARGE", {0, 0, 10400, 360});
        large.add(text("?DESCRIPTION", 0, {.face = "Arial", .size = 14, .bold = true})).align = TextAlign::Center;
        // The control from text() is only one small line high, too low for 14 point type, so its
        // whole rectangle is replaced.
        large.controls.back().at = {0, 0, 10400, 340};
        r.addBand(BandKind::Detail, "SPACE", {0, 0, 10400, kLine});
        addYearBlocks(r);
    }

    // Prints the pages in order, with a break before each but the first. The page is copied into
    // page_ before any of its bands print, since the title and headings are read from there. The
    // export rows are sent for both page forms, after the page's own rows.
    void printPages(const std::vector<ReportPage>& pages, ReportRun& run) {
        bool first = true;
        for (const ReportPage& page : pages) {
            if (!first) report_.pageBreak();
            first = false;
            page_ = page;
            if (page.yearBlocks) {
                report_.print("YEARHEADING");
                for (const ReportRow& row : page.rows) printInYearBlocks(row);
            } else {
                // placeColumns goes first: it shows every second-row heading within the column
                // count again, and fitHeadings then hides them if the page has no second row. In
                // the other order they would stay visible.
                placeColumns(static_cast<int>(page.columns.size()));
                fitHeadings(!page.subColumns.empty());
                if (page.headingsShown) report_.print("MONTHHEADING");
                for (const ReportRow& row : page.rows) printRow(row);
            }
            for (const std::string& row : page.exported) run.exportRow(row);
        }
    }

private:
    // A row may have fewer cells than the page has columns; the missing ones print as empty text
    // instead of reading past the end of the vector.
    static Value cell(const std::vector<std::string>& cells, int c) {
        return Value(c < static_cast<int>(cells.size()) ? cells[static_cast<size_t>(c)] : std::string());
    }

    ReportControl text(std::string name, int y, ReportFont font) {
        return {.name = std::move(name),
                .at = {0, y, 2600, kLine},
                .use = [this] { return Value(row_.text); },
                .font = std::move(font)};
    }

    // The bands of a page of year blocks: the years' names over their blocks, a row's text and amount
    // in each block, a section heading in each, and a rule over each block's amount before a total.
    void addYearBlocks(Report& r) {
        ReportBand& years = r.addBand(BandKind::Detail, "YEARHEADING", {0, 0, 10400, kLine + 40});
        ReportBand& line = r.addBand(BandKind::Detail, "SUMMARYLINEITEM", {0, 0, 10400, kLine});
        ReportBand& heading = r.addBand(BandKind::Detail, "SUMMARYHEADING", {0, 0, 10400, kLine + 30});
        ReportBand& rules = r.addBand(BandKind::Detail, "SUMMARYLINE", {0, 0, 10400, 40});
        for (int b = 0; b < 3; ++b) {
            const std::string n = std::to_string(b + 1);
            // The blocks start at 0, 3466 and 6932. Text and amount take 3300 of the 3466, which
            // leaves a gap of 166 before the next block, and the last one ends at 10232, inside
            // the 10400 of the band.
            const int x = b * kBlockWidth;
            years.add({.name = "?YEARTITLE" + n,
                       .at = {x, 0, kBlockText + kBlockAmount, kLine},
                       .use = [this, b] { return cell(page_.columns, b); },
                       .font = kBold,
                       .align = TextAlign::Center});
            years.add({.name = "?YEARRULE" + n,
                       .kind = ReportControlKind::Line,
                       .at = {x, kLine + 20, kBlockText + kBlockAmount, 0}});
            line.add({.name = "?LOC:DESCRIPTION" + n,
                      .at = {x, 0, kBlockText, kLine},
                      .use = [this] { return Value(row_.text); },
                      .font = kPlain});
            line.add({.name = "?LOC:YEARAMOUNT" + n,
                      .at = {x + kBlockText, 0, kBlockAmount, kLine},
                      .use = [this, b] { return cell(row_.cells, b); },
                      .font = kPlain,
                      .align = TextAlign::Right});
            heading.add({.name = "?LOC:HEADING" + n,
                         .at = {x, 0, kBlockText, kLine},
                         .use = [this] { return Value(row_.text); },
                         .font = kBold});
            // The rule covers the right three quarters of the amount: in the first block it starts
            // at 2000 + 325 = 2325, is 975 wide and ends with the amount at 3300.
            rules.add({.name = "?SUMMARYRULE" + n,
                       .kind = ReportControlKind::Line,
                       .at = {x + kBlockText + kBlockAmount / 4, 20, kBlockAmount * 3 / 4, 0}});
        }
    }

    // The counterpart of printRow for pages of year blocks. A total is a band of rules followed by
    // an ordinary line, so it keeps the plain font, and its rank is not used here.
    void printInYearBlocks(const ReportRow& row) {
        row_ = row;
        switch (row.kind) {
            case ReportRowKind::Line: report_.print("SUMMARYLINEITEM"); break;
            case ReportRowKind::Total:
                report_.print("SUMMARYLINE");
                report_.print("SUMMARYLINEITEM");
                break;
            default: report_.print("SUMMARYHEADING"); break;  // a section heading, or the empty line
        }
    }

    // The headings take a second row, and their rules go under it, when the page has one.
    void fitHeadings(bool secondRow) {
        // Height and rule position are set outright, not added to, so a page leaves nothing behind
        // for the next: one row gives a band of 210 with the rule at 190, two rows give 380 and
        // 360.
        const int rows = secondRow ? 2 : 1;
        ReportBand& headings = report_.band("MONTHHEADING");
        headings.at.h = rows * kLine + 40;
        for (ReportControl& c : headings.controls) {
            if (c.kind == ReportControlKind::Line) c.at.y = rows * kLine + 20;
            if (!secondRow && c.name.starts_with("?SUBHEADING")) c.hidden = true;
        }
    }

    // The amount columns spread over the width right of the descriptions.
    void placeColumns(int columns) {
        // The descriptions keep the left 2600 and the columns share the other 7800. With 12
        // columns the step is 650: the first starts at 2600, the last at 9750, each 630 wide so
        // that neighbors stay 20 apart. A page without columns skips the division, and all its
        // column controls are hidden.
        const int left = 2600, width = 10400 - left;
        const int step = columns > 0 ? width / columns : width;
        report_.forEachBand([&](ReportBand& band) {
            for (ReportControl& c : band.controls) {
                // The column number is read from the end of the control's name. "?HEADINGRULE3"
                // also begins with "?HEADING", but what follows that shorter prefix is not a
                // number, so only the full prefix yields 3. The controls of the year blocks begin
                // with none of these prefixes and keep their fixed places, so a new control's name
                // decides whether it is moved here.
                for (const char* prefix : {"?HEADINGRULE", "?TOTALRULE", "?HEADING", "?SUBHEADING", "?AMOUNT"}) {
                    if (c.name.rfind(prefix, 0) != 0) continue;
                    const int n = std::atoi(c.name.c_str() + std::string_view(prefix).size());
                    if (n <= 0) continue;
                    c.hidden = n > columns;
                    const int x = left + (n - 1) * step;
                    const bool rule = c.kind == ReportControlKind::Line;
                    // A rule spans the right three quarters of its column, under or over the
                    // right-aligned figures: at a step of 650 it starts 162 in and is 487 wide.
                    c.at.x = rule ? x + step / 4 : x;
                    c.at.w = rule ? step * 3 / 4 : step - 20;
                    break;
                }
            }
        });
    }

    // Sets row_ before printing, because the band's controls take their text and cells from it. A
    // column heading row goes through the ordinary line band, which puts its cells in the amount
    // columns.
    void printRow(const ReportRow& row) {
        row_ = row;
        switch (row.kind) {
            case ReportRowKind::Line: report_.print("DETAILBAND"); break;
            case ReportRowKind::Total: printTotal(row.rank); break;
            case ReportRowKind::Heading:
            case ReportRowKind::LeftHeading: report_.print("GROUPHEADER"); break;
            case ReportRowKind::CenteredHeading: report_.print("GROUPHEADERCENTERED"); break;
            case ReportRowKind::LargeHeading: report_.print("GROUPHEADERCENTEREDLARGE"); break;
            case ReportRowKind::ColumnHeading: report_.print("DETAILBAND"); break;
            case ReportRowKind::Space: report_.print("SPACE"); break;
        }
    }

    // A ranked total: its amounts and their rules move rank x 100 units right, its text 100.
    void printTotal(int rank) {
        // The band's controls are shared by all totals, so the shift is undone after printing;
        // otherwise each ranked total would push the next one further. For rank 2 the amounts and
        // rules go 200 right and the text 100, then both go back. Rank 0 must skip the call, since
        // a shift by 0 would take the branch that moves the text 100 left.
        ReportBand& total = report_.band("TOTALLINE");
        const auto shift = [&](int by) {
            for (ReportControl& c : total.controls) c.at.x += c.name == "?DESCRIPTION" ? (by > 0 ? 100 : -100) : by;
        };
        if (rank > 0) shift(rank * 100);
        report_.print("TOTALLINE");
        if (rank > 0) shift(-rank * 100);
    }

    Report& report_;
    // A copy of the page being printed, read by the title and heading controls.
    ReportPage page_;
    // The row being printed; printRow and printInYearBlocks replace it before each print.
    ReportRow row_;
};

// A projection report: its pages gathered from the projection named by the run's set.
class ProjectionReportWork : public LimitSetReport {
public:
    explicit ProjectionReportWork(ProjectionReport which) : which_(which) {}

    // Has to run before print, which uses bands_ without a check.
    void layout(Report& report) override { bands_ = std::make_unique<ProjectionBands>(report); }

    // Gathers all the pages before the first is printed. The plan comes first, because the ledger
    // reading needs its start period and the debt schedule is worked out from it; all three
    // reports share that schedule.
    void print(ReportRun& run) override {
        const GLLIMITSRecord& header = run.limits();
        const ProjectionPlan plan = readProjectionPlan(header);
        const ProjectionLedger ledger = readProjectionLedger(header.TYPEINCOME, plan.startPeriod);
        const StatementFormat format = StatementFormat::read(header.TYPEINCOME);
        const ProjectionMonthTitles titles = monthTitles(plan);
        // Any value other than "D" means summary. The balance sheets take no such choice.
        const bool detail = clip(header.TRIALBALTYPE.str()) == "D";
        const DebtSchedule schedule = newDebtSchedule(plan);
        // "[Date]" is the end of the period the header names as its last (none: an empty date).
        const Date dateMacro = periodTexts(static_cast<int>(static_cast<const Decimal&>(header.FPTO).toLong())).end;
        LineMacroValues macros{dateMacro ? formatPicture(Value(dateMacro.day), "@d1") : "",
                               clip(COMPANYNAME.get().str()), formatPicture(Value(today().day), "@d1")};
        std::vector<ReportPage> pages;
        switch (which_) {
            case ProjectionReport::CashFlow:
                pages = cashFlowPages(BuildCashFlowQ(plan, ledger, schedule), titles, detail, macros.company);
                break;
            case ProjectionReport::IncomeStatement:
                pages = incomeStatementPages(BuildProjectionQ(plan, ledger, schedule), format, titles, macros, detail,
                                             statementDepartmentPasses(),
                                             [&run](const std::string& caption) { run.setCaption(caption); });
                break;
            case ProjectionReport::BalanceSheets: {
                run.setCaption("Generating Balance Sheet");
                LocalRecord<SYSTEMSRecord> setup;
                setup.file().setRecordOrder();
                // Only the first set-up record in file order is used. If there is none, the buffer
                // is cleared, so the two line item numbers below come from an emptied record.
                if (setup.file().tryNext() != 0) setup.file().clearBuffer();
                pages = proFormaPages(BuildBalanceSheetQ(plan, ledger, schedule), format, macros,
                                      static_cast<uint16_t>(setup.rec.CurrentAssetsItem),
                                      static_cast<uint16_t>(setup.rec.CurrentLiabilitiesItem));
                break;
            }
        }
        bands_->printPages(pages, run);
    }

    // Returns a list that is present but empty, so this report supplies no closing rows of its
    // own; the export rows went out page by page in printPages.
    std::optional<std::vector<std::string>> closingExportRows(const ReportRun&) const override {
        return std::vector<std::string>{};
    }

private:
    ProjectionReport which_;
    // Made by layout and kept until the work object goes, since the report's controls point into
    // it.
    std::unique_ptr<ProjectionBands> bands_;
};

// The work object is declared before the run that uses it, so it outlives the whole run and the
// bands it owns stay valid while printing.
void runProjectionReport(ProjectionReport which, const char* procedure, const char* pdfName) {
    ProjectionReportWork work(which);
    ReportRun({.procedureName = procedure,
               .pdfName = pdfName,
               .landscapeFactor = 0,
               .scanOrder = LimitScanOrder::FileOrder,
               .listingFrame = false,
               .departmentLine = false,
               .limitFooter = false,
               .icons = kPlainRunIcons},
              work)
        .run();
}

// The report reads the projection from the file: the header as the form shows it (with the format
// chosen) is written first, and read again after the report.
void printWithFormat(ProjectionReport which, GLLIMITSRecord& header, const char* format,
                     const ProjectionHeaderWriter& write) {
    header.TRIALBALTYPE = format;
    // Without a stored header the report would read the earlier format from the file, so nothing
    // is printed. The caller's header keeps the new format even then.
    if (!write(header)) return;
    REPORTFILTER.set(Str<3000>(std::to_string(header.LimitID)));
    switch (which) {
        case ProjectionReport::CashFlow: PrintCashFlow(); break;
        case ProjectionReport::IncomeStatement: PrintProjectedStatement(); break;
        case ProjectionReport::BalanceSheets: PrintProFormaBalanceSheets(); break;
    }
    // The caller's header is replaced only if the fetch succeeds; otherwise it stays as it was
    // written. When both formats are printed, the second pass starts from the header read here.
    LocalRecord<GLLIMITSRecord> stored;
    stored.rec.LimitID = header.LimitID;
    if (stored.file().tryFetch("KEYLIMITID") == 0) header = stored.rec;
}

}  // namespace

void PrintCashFlow() { runProjectionReport(ProjectionReport::CashFlow, "PrintCashFlow", "Cash Flow Projections"); }
void PrintProjectedStatement() {
    runProjectionReport(ProjectionReport::IncomeStatement, "PrintProjectedStatement", "Projected Income Statements");
}
void PrintProFormaBalanceSheets() {
    runProjectionReport(ProjectionReport::BalanceSheets, "PrintProFormaBalanceSheets", "Pro Forma Balance Sheets");
}

// message returns the number of the chosen button, counted from 1. For the two reports with a
// choice, 3 (Both) meets both conditions and prints detail, then summary, each with its own write
// and run; 4 (Cancel) meets neither, and the header is left untouched.
void printProjection(ProjectionReport which, GLLIMITSRecord& header, const ProjectionHeaderWriter& write) {
    if (which == ProjectionReport::BalanceSheets) {
        if (message("This will print a Current Balance Sheet and Pro Forma Balance Sheets for three years.",
                    "Proceed With Printing?", Icon::Question, "&Proceed|&Cancel") != 1)
            return;
        printWithFormat(which, header, "S", write);
        return;
    }
    const std::string what = which == ProjectionReport::CashFlow ? "Cash Flow" : "Income Statement";
    const int choice =
        message("Print " + what +
                    " Projections in Detail (One page for each year, itemized by Month) or Summary (One page "
                    "with a summary for each Year)?",
                "Select Report Format", Icon::Question, "&Detail|&Summary|&Both|&Cancel");
    if (choice == 1 || choice == 3) printWithFormat(which, header, "D", write);
    if (choice == 2 || choice == 3) printWithFormat(which, header, "S", write);
}

// Registered by name, so these two can also be started through the procedure registry.
QRV_REGISTER_PROCEDURE("PRINTPROJECTEDSTATEMENT", &PrintProjectedStatement);
QRV_REGISTER_PROCEDURE("PRINTPROFORMABALANCESHEETS", &PrintProFormaBalanceSheets);

}  // namespace qrv
