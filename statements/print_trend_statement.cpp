// PRINTTRENDSTATEMENT: the trend statement of a statement print format, always of this company's
// own statement formats, on the one report run: a landscape page of twelve amount columns with a
// Total and an Average, whole numbers, the column headings repeated on the pages a statement
// continues on.
#include "statements/statement_procedures.h"

#include "frame/report_run.h"
#include "runtime/values/text.h"
#include "statements/ledger_statement_source.h"
#include "statements/statement_line_text.h"
#include "statements/statement_pictures.h"
#include "statements/statement_text_file.h"
#include "statements/trend_statement.h"
#include "suite/services/procedure_registry.h"

namespace qrv {

namespace {

constexpr int kTrendLine = 160;
constexpr int kTrendWidth = 10400;
// COL1 is the rightmost amount, next to the Total, and COL12 the leftmost, so a higher index means
// further left. The step is 625 units, and 636 between the last two.
constexpr int kColumnX[kTrendColumns] = {8240, 7615, 6990, 6365, 5740, 5115,
                                         4490, 3865, 3240, 2615, 1990, 1354};  // COL1 .. COL12
// Reference points for the column headings, from which headingRows subtracts its own offsets. For
// COL1 the label runs from 8635 - 400 = 8235 to 8835, so its right edge falls within 5 units of
// the amount's, at 8240 + 600 = 8840.
constexpr int kLabelX[kTrendColumns] = {8635, 8010, 7385, 6760, 6135, 5510, 4885, 4260, 3635, 3010, 2385, 1760};
constexpr int kTrendTotalX = 8865, kAverageX = 9448, kTotalHeadingX = 9344, kAverageHeadingX = 9938;
const ReportFont kNarrow{.face = "Arial Narrow", .size = 8};
const ReportFont kNarrowBold{.face = "Arial Narrow", .size = 8, .bold = true};

// Receives the rows that TrendStatement produces and prints them as report bands. The constructor
// builds the bands, configure fits them to the options, and print fills v_ and prints. The
// controls capture this object, so it must stay at one address while the report uses them.
class TrendBands : public TrendSink {
public:
    explicit TrendBands(Report& r) : report_(r) {
        r.setPaper(1);
        r.landscape = true;
        // The body runs from 700 to 8000. The page header above it ends at 300 + 360 = 660 and the
        // footer starts at 8100, so a change to one of these heights has to respect the others.
        r.area = {300, 700, kTrendWidth, 7300};
        ReportBand& header =
            r.addBand(BandKind::PageHeader, "PAGEHEADERGROUP", {300, 300, kTrendWidth, 2 * kTrendLine + 40});
        headingRows(header, 0);
        ReportBand& footer = r.addBand(BandKind::PageFooter, "Footer", {300, 8100, kTrendWidth, kTrendLine});
        footer.add({.name = "?PagePrompt", .at = {9200, 0, 500, kTrendLine}, .text = "Page:", .font = kNarrow});
        footer.add({.name = "?ReportPageNo",
                    .at = {9700, 0, 700, kTrendLine},
                    .picture = "@n5",
                    .special = ControlSpecial::PageNumber,
                    .font = kNarrow});
        // Left without text here; configure writes the stamp once the options are known.
        footer.add({.name = "?DATETIMESTRING", .at = {0, 0, 4000, kTrendLine}, .font = kNarrow});
        r.addBand(BandKind::Detail, "GROUPHEADER", {0, 0, kTrendWidth, 200})
            .add(text("?ACCOUNTDESCRIPTION", 938, 6000, kNarrowBold));
        r.addBand(BandKind::Detail, "GROUPHEADERCENTERED", {0, 0, kTrendWidth, 220})
            .add(text("?ACCOUNTDESCRIPTION", 1427, 7500, {.face = "Arial Narrow", .size = 10, .bold = true},
                      TextAlign::Center));
        r.addBand(BandKind::Detail, "GROUPHEADERCENTEREDLARGE", {0, 0, kTrendWidth, 400})
            .add(text("?ACCOUNTDESCRIPTION", 1427, 7500, {.face = "Arial Narrow", .size = 20, .bold = true},
                      TextAlign::Center));
        // text() makes controls one line high, 160 units, which is too low for size 20 type, so
        // the height is raised after the control has been added.
        r.band("GROUPHEADERCENTEREDLARGE").controls.back().at.h = 380;
        r.addBand(BandKind::Detail, "SPACE", {0, 0, kTrendWidth, kTrendLine});
        ReportBand& heading = r.addBand(BandKind::Detail, "INCHEADING", {0, 0, kTrendWidth, 2 * kTrendLine + 40});
        // Set one line down, level with the second heading row, which carries the years.
        heading.add(text("?ACCOUNTDESCRIPTION", 531, 1200, kNarrowBold, TextAlign::Left, kTrendLine));
        headingRows(heading, 0);
        ReportBand& line = r.addBand(BandKind::Detail, "INCLINEITEM", {0, 0, kTrendWidth, kTrendLine});
        line.add({.name = "?ACCOUNTNUMBER",
                  .at = {0, 0, 440, kTrendLine},
                  .use = [this] { return Value(v_.accountNumber); },
                  .font = kNarrow});
        line.add(text("?ACCOUNTDESCRIPTION", 448, 900, kNarrow));
        amounts(line, 0, kNarrow);
        ReportBand& total = r.addBand(BandKind::Detail, "INCTOTAL", {0, 0, kTrendWidth, kTrendLine + 50});
        total.add(text("?ACCOUNTDESCRIPTION", 531, 820, kNarrowBold, TextAlign::Left, 40));
        amounts(total, 40, kNarrowBold);
        // Draws 14 rules above the amounts: k 0 to 11 take the month columns, 12 the Total and 13
        // the Average. They are named LINE1 to LINE14, and columnOf relies on the last two numbers
        // lying past the columns.
        for (size_t k = 0; k < kTrendColumns + 2; ++k) {
            const int x = k < kTrendColumns ? kColumnX[k] : k == kTrendColumns ? kTrendTotalX : kAverageX;
            total.add({.name = "?LINE" + std::to_string(k + 1),
                       .kind = ReportControlKind::Line,
                       .at = {x + 100, 20, 480, 0}});
        }
    }

    // Applies pictures, hidden columns and shifts to the bands. The shifts are added to the
    // present places, so a second call on the same bands would move the controls again.
    void configure(const StatementOptions& o, const TrendColumns& columns) {
        red_ = o.red;
        const std::string picture = trendPicture(o.brackets, o.commas);
        report_.forEachBand([&](ReportBand& band) {
            for (ReportControl& c : band.controls) {
                // A picture marks an amount here, and the one given at layout is replaced. The
                // page number has a picture too but keeps its own, which is why special controls
                // are left out.
                if (!c.picture.empty() && c.special == ControlSpecial::None) c.picture = picture;
                const int column = columnOf(c.name);
                if (column > 0) {
                    // Column numbers start at 1 and the arrays at 0, so COL3, its headings FP3 and
                    // FPY3 and its rule LINE3 all use entry 2 and hide or move together.
                    c.hidden = !columns.shown[static_cast<size_t>(column - 1)];
                    c.at.x += columns.shift[static_cast<size_t>(column - 1)];
                } else if (column < 0) {
                    c.at.x += columns.totalsShift;
                }
            }
        });
        report_.control("?DATETIMESTRING").text = dateTimeStamp(o.dateStamp);
        // Hidden until print receives a row that asks for the page heading.
        report_.band("PAGEHEADERGROUP").hidden = true;
    }

    void onProgress(ReportRun& run) { run_ = &run; }

    // Values go into v_ first, because the controls read it. The page header is shown or hidden
    // next, before a page break or a band can start a new page, so that page gets the heading its
    // row asks for.
    void print(TrendBand which, const TrendValues& values) override {
        v_ = values;
        report_.band("PAGEHEADERGROUP").hidden = !v_.pageHeader;
        if (which == TrendBand::Page) return report_.pageBreak();
        ReportBand& band = report_.band(bandName(which));
        // Bands are reused from row to row, so the colour is set both ways: without the return to
        // black, an amount printed red once would stay red for later positive figures.
        for (ReportControl& c : band.controls)
            if (!c.picture.empty() && c.use) c.font.color = red_ && valueToDecimal(c.use()).isNegative() ? 255 : kBlack;
        report_.print(band);
    }
    // Does nothing until onProgress has supplied the run; the same holds for caption.
    void progress(int percent) override {
        if (run_) run_->showProgress(static_cast<size_t>(percent), 100);
    }
    void caption(const std::string& text) override {
        if (run_) run_->setCaption(text);
    }

private:
    static const char* bandName(TrendBand b) {
        switch (b) {
            case TrendBand::GroupHeader: return "GROUPHEADER";
            case TrendBand::GroupHeaderCentered: return "GROUPHEADERCENTERED";
            case TrendBand::GroupHeaderCenteredLarge: return "GROUPHEADERCENTEREDLARGE";
            case TrendBand::Space: return "SPACE";
            case TrendBand::Heading: return "INCHEADING";
            case TrendBand::Line: return "INCLINEITEM";
            case TrendBand::Total: return "INCTOTAL";
            // Has no band of its own; print makes the page break and returns before asking for a
            // name.
            case TrendBand::Page: break;
        }
        return "SPACE";
    }

    // The column of a control: COL3, FP3, FPY3 and LINE3 are column 3; the Total and Average
    // places answer -1; anything else 0.
    static int columnOf(const std::string& name) {
        // "?FPY" has to be tried before "?FP". For "?FPY3" the shorter prefix would match as well,
        // leave "Y3" for atoi and give 0, so the year heading would neither hide nor move with its
        // column.
        for (const char* prefix : {"?COL", "?FPY", "?FP", "?LINE"})
            if (name.rfind(prefix, 0) == 0) {
                // A number past the twelve columns belongs to the totals: LINE12 gives 12, while
                // LINE13 and LINE14 give -1 and take the totals' shift.
                const int n = std::atoi(name.c_str() + std::string_view(prefix).size());
                return n <= static_cast<int>(kTrendColumns) ? n : -1;
            }
        for (const char* totals :
             {"?TOTALALLPERIODS", "?AVERAGEALLPERIODS", "?HEADING13A", "?HEADING13B", "?HEADING14A", "?HEADING14B"})
            if (name == totals) return -1;
        return 0;
    }

    // A control showing the row's description. The bands use the same control name for it with
    // different places and fonts, and the getter reads whatever row print stored last.
    ReportControl text(std::string name, int x, int w, ReportFont font, TextAlign align = TextAlign::Left, int y = 0) {
        return {.name = std::move(name),
                .at = {x, y, w, kTrendLine},
                .use = [this] { return Value(v_.description); },
                .font = std::move(font),
                .align = align};
    }

    // Adds the two heading rows, labels above years, used by both the page header and the
    // INCHEADING band. Since the names are the same in both, configure hides and shifts them
    // alike.
    void headingRows(ReportBand& band, int y) {
        for (size_t k = 0; k < kTrendColumns; ++k) {
            const std::string n = std::to_string(k + 1);
            band.add({.name = "?FP" + n,
                      .at = {kLabelX[k] - 400, y, 600, kTrendLine},
                      .use = [this, k] { return Value(v_.headings.labels[k]); },
                      .font = kNarrowBold,
                      .align = TextAlign::Right});
            band.add({.name = "?FPY" + n,
                      .at = {kLabelX[k] - 243, y + kTrendLine, 600, kTrendLine},
                      .use = [this, k] { return Value(v_.headings.years[k]); },
                      .font = kNarrowBold,
                      .align = TextAlign::Left});
        }
        // Row 0 or 1 chooses the line. The Total heading ends at 9344 - 350 + 600 = 9594, somewhat
        // right of its amounts, which end at 8865 + 580 = 9445.
        auto heading = [&](const char* name, int x, int row, std::function<Value()> use) {
            band.add({.name = name,
                      .at = {x - 350, y + row * kTrendLine, 600, kTrendLine},
                      .use = std::move(use),
                      .font = kNarrowBold,
                      .align = TextAlign::Right});
        };
        heading("?HEADING13A", kTotalHeadingX, 0, [this] { return Value(v_.headings.totalHeading); });
        heading("?HEADING13B", kTotalHeadingX, 1, [this] { return Value(v_.headings.totalHeading2); });
        heading("?HEADING14A", kAverageHeadingX, 0, [this] { return Value(v_.headings.averageHeading); });
        heading("?HEADING14B", kAverageHeadingX, 1, [this] { return Value(v_.headings.averageHeading2); });
    }

    // Adds the twelve amounts, the Total and the Average to a line or total band. The picture
    // given here is provisional, but it must not be empty: configure and print recognise amounts
    // by it.
    void amounts(ReportBand& band, int y, const ReportFont& font) {
        for (size_t k = 0; k < kTrendColumns; ++k)
            band.add({.name = "?COL" + std::to_string(k + 1),
                      .at = {kColumnX[k], y, 600, kTrendLine},
                      .picture = "@n-18_",
                      .use = [this, k] { return Value(v_.columns[k]); },
                      .font = font,
                      .align = TextAlign::Right});
        band.add({.name = "?TOTALALLPERIODS",
                  .at = {kTrendTotalX, y, 580, kTrendLine},
                  .picture = "@n-18_",
                  .use = [this] { return Value(v_.total); },
                  .font = font,
                  .align = TextAlign::Right});
        band.add({.name = "?AVERAGEALLPERIODS",
                  .at = {kAverageX, y, 580, kTrendLine},
                  .picture = "@n-18_",
                  .use = [this] { return Value(v_.average); },
                  .font = font,
                  .align = TextAlign::Right});
    }

    Report& report_;
    TrendValues v_;
    bool red_ = false;
    // Borrowed from the report being printed and null until onProgress is called.
    ReportRun* run_ = nullptr;
};

// Joins the report run to the trend statement. layout must come before print, because it creates
// the bands that print uses.
class TrendReport : public LimitSetReport {
public:
    void layout(Report& report) override { bands_ = std::make_unique<TrendBands>(report); }

    void print(ReportRun& run) override {
        const CompanyStatementSetup company = readCompanyStatementSetup();
        const StatementOptions options = statementOptions(run.limits(), company);
        const LedgerStatementSource source;
        TrendStatement trend(options, company, source);
        // The bands are configured and given the run before the statement starts, since trend.run
        // prints through them and reports its progress there.
        bands_->configure(options, trendColumns(options));
        bands_->onProgress(run);
        trend.run(*bands_);
        // The export rows and the text file rows are taken from the statement after it has run.
        for (const std::string& row : trend.textRows()) run.exportRow(row);
        keepStatementTextFile(run, options.exportFile, options.exportPath, trend.fileRows(), false);
    }

    // Answers with a list that is present but empty, which differs from nullopt: the closing rows
    // are given, and there are none of them.
    std::optional<std::vector<std::string>> closingExportRows(const ReportRun&) const override {
        return std::vector<std::string>{};
    }

private:
    std::unique_ptr<TrendBands> bands_;
};

}  // namespace

void PrintTrendStatement() {
    TrendReport trend;
    ReportRun({.procedureName = "PrintTrendStatement",
               .pdfName = "Financial Statement",
               .landscapeFactor = 0,
               .scanOrder = LimitScanOrder::FileOrder,
               .listingFrame = false,
               .departmentLine = false,
               .limitFooter = false,
               .previewTextFile = false,
               .cancelDefaultsToNo = true},
              trend)
        .run();
}

QRV_REGISTER_PROCEDURE("PRINTTRENDSTATEMENT", &PrintTrendStatement);

}  // namespace qrv
