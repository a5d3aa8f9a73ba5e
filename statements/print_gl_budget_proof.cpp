// PRINTGLBUDGETPROOF: the "General Ledger Budget Proof Listing" of a budget proof format (family
// "Budget Proof Listing"): one line per account with its budget in each of up to thirteen
// consecutive fiscal periods and their total, on a landscape page. A format that selects no
// periods prints the fiscal year of the current period.
#include "data/glfiscal.h"
#include "data/glmaster.h"
#include "data/glmbudget.h"
#include "frame/export_columns.h"
#include "frame/listing_frame.h"
#include "frame/report_landscape.h"
#include "frame/report_run.h"
#include "ledger/fiscal_calendar.h"
#include "runtime/records/local_record.h"
#include "runtime/values/text.h"
#include "suite/services/session_globals.h"
#include "suite/services/procedure_registry.h"

namespace qrv {

namespace {

constexpr const char* kProofTitle = "General Ledger Budget Proof Listing";
// Thirteen columns match a range whose last number is its first plus 12, the limit adjustPeriods
// applies. Changing one means changing the other.
constexpr size_t kPeriods = 13;
constexpr int kProofLine = 150;
// Columns must fit the 10500-wide detail band: thirteen periods of 560 starting at 3180 end at
// 10460. The total, 740 wide from 2420, ends at 3160, just before the first period.
constexpr int kAccountX = 0, kDescriptionX = 820, kTotalX = 2420, kFirstPeriodX = 3180, kPeriodWidth = 560;
const ReportFont kFont{.face = "Arial Narrow", .size = 7};
const ReportFont kHeadingFont{.face = "Arial Narrow", .size = 7, .bold = true};

// Without a selected range, the year of the current period: from the first period that begins in
// the current period's calendar year, thirteen period numbers (a year and its closing period where
// the year begins in January); where those would straddle two fiscal years, the current period's
// fiscal year. None when no period begins in that year.
std::optional<PeriodRange> currentYear(const FiscalCalendar& calendar) {
    const int current = CURRENTFISCALPERIOD.load();
    const FiscalPeriod* now = calendar.find(current);
    if (!now) return std::nullopt;
    // The first match decides, so the result depends on the order of calendar.periods(). If that
    // period is number 25, the range tried is 25 to 37.
    for (const FiscalPeriod& p : calendar.periods())
        if (yearOf(p.begin) == yearOf(now->begin)) {
            const PeriodRange year{p.number, p.number + 12};
            return calendar.spansFiscalYears(year) ? calendar.fiscalYearOf(current) : year;
        }
    return std::nullopt;
}

// The periods printed: a selected range raised to the first period on file and cut to thirteen
// period numbers, or the year of the current period.
void adjustPeriods(GLLIMITSRecord& s) {
    const FiscalCalendar calendar = FiscalCalendar::read();
    // With no periods on file the limits stay exactly as they were set.
    if (calendar.periods().empty()) return;
    const int lowest = calendar.periods().front().number;
    if (s.FPFROM.value().toLong() < lowest) s.FPFROM = lowest;
    // If currentYear finds nothing, the range already in the set is kept and still goes through
    // the cut below.
    if (s.SELECTEDFP == 0)
        if (std::optional<PeriodRange> year = currentYear(calendar)) {
            s.FPFROM = year->first;
            s.FPTO = year->last;
        }
    // Applies to both kinds of range: 5 to 30 becomes 5 to 17. It has to follow the changes to
    // FPFROM, since it measures from the final start.
    if (s.FPTO.value().toLong() - s.FPFROM.value().toLong() > 12) s.FPTO = s.FPFROM.value().toLong() + 12;
}

// layout builds the controls once, and print then fills the members and prints the Detail band for
// each account. The detail controls hold no values of their own: their use functions read
// account_, description_, total_ and amounts_, so these must be set before the band is printed.
class BudgetProof : public LimitSetReport {
public:
    void layout(Report& r) override {
        turnToLandscape(r, 10500.0 / kListingWidth, true);
        addListingHeading(r, "?AccountHeading", "Account", kAccountX, 800);
        addListingHeading(r, "?DescriptionHeading", "Description", kDescriptionX, 1500);
        addListingHeading(r, "?TotalHeading", "Total Budget", kTotalX, 740, TextAlign::Right);
        // The headings start empty because the periods are not known yet; print finds them again
        // by these names, numbered from 1, and puts in the period labels.
        for (size_t k = 0; k < kPeriods; ++k)
            addListingHeading(r, "?LOC:HEADING_" + std::to_string(k + 1), "",
                              kFirstPeriodX + static_cast<int>(k) * kPeriodWidth, kPeriodWidth, TextAlign::Right);
        ReportBand& d = r.addBand(BandKind::Detail, "Detail", {0, 0, 10500, kProofLine});
        d.add({.name = "?GLM:AccountNumber",
               .at = {kAccountX, 0, 800, kProofLine},
               .use = [this] { return Value(account_); },
               .font = kFont});
        d.add({.name = "?GLM:Description",
               .at = {kDescriptionX, 0, 1580, kProofLine},
               .use = [this] { return Value(description_); },
               .font = kFont});
        d.add({.name = "?RANGETOTAL",
               .at = {kTotalX, 0, 740, kProofLine},
               .picture = "@n-18_.2B",
               .use = [this] { return Value(total_); },
               .font = kFont,
               .align = TextAlign::Right});
        // k is captured by value because the function is called long after this loop has ended.
        for (size_t k = 0; k < kPeriods; ++k)
            d.add({.name = "?LOC:AMOUNT_" + std::to_string(k + 1),
                   .at = {kFirstPeriodX + static_cast<int>(k) * kPeriodWidth, 0, kPeriodWidth, kProofLine},
                   .picture = "@n-18_.2B",
                   .use = [this, k] { return Value(amounts_[k]); },
                   .font = kFont,
                   .align = TextAlign::Right});
        // rfind with position 0 tests for a prefix, so this picks the thirteen period headings and
        // the total; the Account and Description headings keep the font they were given.
        for (ReportControl& c : r.band("Header").controls)
            if (c.name.rfind("?LOC:HEADING_", 0) == 0 || c.name == "?TotalHeading") c.font = kHeadingFont;
    }

    void print(ReportRun& run) override {
        GLLIMITSRecord s = run.limits();
        adjustPeriods(s);
        // s is a local copy, so the adjusted range is handed back to the run here, before the
        // periods are read.
        run.adjustLimits(s);
        const int from = static_cast<int>(s.FPFROM.value().toLong()), to = static_cast<int>(s.FPTO.value().toLong());
        std::vector<int> periods;
        std::string headings = "Account\tDescription\tTotal Budget\t";
        {
            LocalRecord<GLFISCALRecord> p;
            // A negative start is raised to 0 first, since converting it to uint16_t would wrap it
            // to a large period number.
            p.rec.FiscalPeriod = static_cast<uint16_t>(std::max(from, 0));
            p.file().setAt("KEYFISCALPERIODUP");
            // Only periods on file take a column, so a gap closes up: 1 to 13 with period 5
            // missing fills twelve columns and leaves the last heading blank.
            while (p.file().tryNext() == 0 && p.rec.FiscalPeriod <= to && periods.size() < kPeriods) {
                periods.push_back(p.rec.FiscalPeriod);
                run.report().control("?LOC:HEADING_" + std::to_string(periods.size())).text = clip(p.rec.FPLabel.str());
            }
        }
        // All thirteen headings are exported even when fewer periods were found, because each row
        // below also carries thirteen amounts. Both have sixteen tab-separated columns in the same
        // order.
        for (size_t k = 0; k < kPeriods; ++k)
            headings += (k ? "\t" : "") + clip(run.report().control("?LOC:HEADING_" + std::to_string(k + 1)).text);
        run.setTitle(kProofTitle, headings);

        LocalRecord<GLMASTERRecord> a;
        const long long accounts = a.file().records();
        long long done = 0;
        a.file().set("KEYACCOUNT");
        while (a.file().tryNext() == 0) {
            // Counted before the account filters, so skipped accounts move the progress too. The
            // maximum with 1 keeps a zero or negative record count from reaching the cast.
            run.showProgress(static_cast<size_t>(++done), static_cast<size_t>(std::max<long long>(accounts, 1)));
            account_ = clip(a.rec.AccountNumber.str());
            // Both sides are padded to 12 before comparing, and both ends of the range are
            // included.
            if (s.SELECTEDACCOUNTS == 1 && (padTo(account_, 12) < padTo(s.AccountFrom.str(), 12) ||
                                            padTo(account_, 12) > padTo(s.AccountTo.str(), 12)))
                continue;
            // The members still hold the previous account's figures. Without this reset a period
            // with no balance row would print the earlier account's amount, since the loop below
            // skips it.
            total_ = Decimal();
            amounts_.fill(Decimal());
            for (size_t k = 0; k < periods.size(); ++k) {
                LocalRecord<GLBALRecord> b;
                b.rec.AccountNumber = account_;
                b.rec.FiscalPeriod = static_cast<uint16_t>(periods[k]);
                // A missing balance row leaves the period at zero, and the remaining periods are
                // still read.
                if (b.file().tryFetch("KEYACCOUNTFP") != 0) continue;
                amounts_[k] = b.rec.Budget.value();
                total_ += amounts_[k];
            }
            // Has to wait for the finished total. An account skipped here appears neither on the
            // page nor in the export.
            if (s.INCLUDENOBUDGETACCOUNTS == 0 && total_.isZero()) continue;
            description_ = clip(a.rec.Description.str());
            std::string row = account_ + "\t" + description_ + "\t" + clip(exportAmount(total_));
            for (const Decimal& amount : amounts_) row += "\t" + clip(exportAmount(amount));
            run.report().print("Detail");
            run.exportRow(row);
        }
    }

private:
    std::string account_, description_;
    Decimal total_;
    std::array<Decimal, kPeriods> amounts_{};
};

// Supplies the record count the run takes as primaryRecords; the amounts printed come from the
// GLBAL rows.
long long budgetRecords() {
    LocalRecord<GLMBUDGETRecord> b;
    return b.file().records();
}

}  // namespace

// The report object lives on this stack frame for the whole run, so nothing carries over from one
// listing to the next.
void PrintGLBudgetProof() {
    BudgetProof proof;
    ReportRun({.procedureName = "PrintGLBudgetProof",
               .pdfName = kProofTitle,
               .landscapeFactor = 0,
               .scanOrder = LimitScanOrder::FileOrder,
               .primaryRecords = budgetRecords,
               .departmentLine = false,
               .percentShown = false,
               .previewTextFile = false,
               .closingLimitLines = 9,
               .cancelDefaultsToNo = true},
              proof)
        .run();
}

QRV_REGISTER_PROCEDURE("PRINTGLBUDGETPROOF", &PrintGLBudgetProof);

}  // namespace qrv
