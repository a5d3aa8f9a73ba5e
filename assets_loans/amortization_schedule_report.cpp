// PRINTAMORTIZATIONSCHEDULE: the "Loan Payment Schedule" of the loan in the GLLO buffer, as the
// calling loan form holds it: the loan's terms, then every payment with its original (scheduled)
// interest, principal, payment and balance beside the actual ones, the additional principal and
// the paid mark, and the totals (the additional principal and the balances are not totalled).
// The lender or borrower is named from the buffer the form filled: the vendor for "Vendor", the
// customer otherwise. It takes no limit set: the run prints once, for
// the company's set-up record.
#include "assets_loans/loan_arguments.h"
#include "assets_loans/loan_procedures.h"
#include "assets_loans/loan_schedule.h"
#include "data/glloan.h"
#include "frame/listing_frame.h"
#include "frame/report_run.h"
#include "runtime/values/picture.h"
#include "runtime/values/text.h"
#include "suite/records/payables.h"
#include "suite/records/receivables.h"
#include "suite/services/session_globals.h"
#include "suite/services/procedure_registry.h"

namespace qrv {

namespace {

// Prints a loan's payment schedule and writes the same content as tab-separated export rows.
// PrintAmortizationSchedule builds a ScheduleReport from the GLLO buffer and gives it to a
// ReportRun. layout sets up the header, detail and totals bands, whose figures are callbacks
// reading row_ and totals_. print then fills those two members just before printing the band that
// reads them, and sends a matching export row alongside.
constexpr const char* kScheduleTitle = "Loan Payment Schedule";
constexpr int kScheduleLine = 160;
// The loan's lines start at 440 and the last one ends at 1080 + 160 = 1240, so they take 800 of
// these 900 units.
constexpr int kHeaderLines = 900;  // the loan's lines between the title and the headings
// Columns: the date, five original and six actual figures.
constexpr int kDate = 0, kFirst = 700, kWidth = 650;
const ReportFont kScheduleFont{.face = "Arial", .size = 7};
const ReportFont kScheduleBold{.face = "Arial", .size = 7, .bold = true};

// layout passes 0 to 8 for the figures and 9 for the paid mark. Column 0 starts at 700 and column
// 9 at 700 + 9 * 650 = 6550.
int column(int k) { return kFirst + k * kWidth; }  // k = 0 .. 9: the figures; 10 the paid mark

// Used for the amounts in the export, which are rounded to two decimals without a picture; the
// amounts on the page go through @n-15.2.
std::string scheduleAmountText(const Decimal& d) { return d.rounded(2).toString(); }
// A figure as a control shows it, without the picture's padding.
template <class T>
std::string shown(const T& value, const char* picture) {
    // The picture pads on the left, so the text is moved left first and the blanks, now trailing,
    // are clipped. 1,250.00 in a 15-character picture loses seven blanks this way.
    return clip(leftJustify(formatPicture(value, picture)));
}

struct Borrower {
    std::string label, name;
};
// The match is exact and case-sensitive, and any other text, even an empty one, takes the
// customer. The name is copied out of the buffer, so a later change to APV or ARC does not reach
// the report.
Borrower partyOf(const std::string& type) {
    if (type == "Vendor") return {"Lender:", clip(APV.VENDORNAME.str())};
    return {"Borrower:", clip(ARC.CUSTOMERNAME.str())};
}

class ScheduleReport : public LimitSetReport {
public:
    // The loan is copied and the party settled here, so the buffers must hold the right records
    // before the report is constructed.
    explicit ScheduleReport(const GLLOANRecord& loan) : loan_(loan), party_(partyOf(clip(LoanPartyType.get().str()))) {}

    void layout(Report& r) override {
        // The headings first: the loan's own lines go between the title and them.
        addListingHeading(r, "?DateHeading", "Month/Year", kDate, kFirst);
        // The order here must match figures and sums below, since all three are placed by the same
        // column index.
        const char* headings[] = {"Interest",  "Principal",       "Payment", "Loan Balance", "Interest",
                                  "Principal", "Addl. Principal", "Payment", "Loan Balance", "Paid"};
        for (int k = 0; k < 10; ++k)
            addListingHeading(r, "?Heading" + std::to_string(k), headings[k], column(k), kWidth,
                              k == 9 ? TextAlign::Center : TextAlign::Right);
        growListingHeader(r, kHeaderLines);

        ReportBand& header = r.band("Header");
        // These texts are fixed once at layout, unlike the detail and totals controls, which fetch
        // their values through callbacks.
        auto text = [&](std::string name, std::string t, int x, int y, int w, ReportFont f = kScheduleFont) {
            header.add({.name = std::move(name), .at = {x, y, w, kScheduleLine}, .text = std::move(t), .font = f});
        };
        text("?PartyLabel", party_.label, 0, 440, 800, kScheduleBold);
        text("?PartyName", party_.name, 800, 440, 4000);
        text("?LoanNumberPrompt", "Loan Number:", 0, 600, 800, kScheduleBold);
        text("?GLLO:LoanNumber", clip(loan_.LoanNumber.str()), 800, 600, 3000);
        text("?LoanDatePrompt", "Loan Date:", 0, 760, 800, kScheduleBold);
        text("?GLLO:LOANDATE", shown(loan_.LOANDATE, "@d1b"), 800, 760, 1000);
        text("?RatePrompt", "Interest Rate:", 2200, 760, 1000, kScheduleBold);
        text("?GLLO:INTERESTRATE", rateText(), 3200, 760, 1000);
        text("?PaymentPrompt", "Monthly Payment:", 4600, 760, 1100, kScheduleBold);
        text("?GLLO:MONTHLYPAYMENT", shown(loan_.MONTHLYPAYMENT, "@n-15.2"), 5700, 760, 1200);
        text("?AmountPrompt", "Loan Amount:", 0, 920, 800, kScheduleBold);
        text("?GLLO:LOANAMOUNT", shown(loan_.LOANAMOUNT, "@n-15.2"), 800, 920, 1400);
        text("?TermPrompt", "Term in Months:", 2200, 920, 1000, kScheduleBold);
        text("?GLLO:TERMINMONTHS", shown(static_cast<long long>(loan_.TERMINMONTHS), "@n5b"), 3200, 920, 800);
        text("?SchedulePrompt", "Payment Schedule:", 0, 1080, 1500, kScheduleBold);
        // Centred over the four scheduled columns, from 700 to 3300, where the actual figures
        // begin.
        header.add({.name = "?OriginalGroup",
                    .at = {column(0), 1080, 4 * kWidth, kScheduleLine},
                    .text = "Original",
                    .font = kScheduleBold,
                    .align = TextAlign::Center});
        header.add({.name = "?ActualGroup",
                    .at = {column(4), 1080, 7 * kWidth, kScheduleLine},
                    .text = "Actual",
                    .font = kScheduleBold,
                    .align = TextAlign::Center});

        ReportBand& detail = r.addBand(BandKind::Detail, "Detail", {0, 0, kListingWidth, kScheduleLine});
        // The callback reads row_ when the band prints, not now, so one control serves every
        // payment and this object must outlive the printing.
        detail.add({.name = "?GLA:Date",
                    .at = {kDate, 0, kFirst, kScheduleLine},
                    .picture = "@d014",
                    .use = [this] { return Value(static_cast<long long>(row_.date.day)); },
                    .font = kScheduleFont});
        const Decimal LoanPayment::*figures[] = {&LoanPayment::interest,
                                                 &LoanPayment::principal,
                                                 &LoanPayment::payment,
                                                 &LoanPayment::balance,
                                                 &LoanPayment::actualInterest,
                                                 &LoanPayment::actualPrincipal,
                                                 &LoanPayment::additionalPrincipal,
                                                 &LoanPayment::actualAmount,
                                                 &LoanPayment::actualBalance};
        for (int k = 0; k < 9; ++k) {
            const Decimal LoanPayment::*f = figures[k];
            // The member pointer is captured by value because f is local to each pass of the loop,
            // while the callback runs later.
            detail.add(amount("?Figure" + std::to_string(k), column(k), [this, f] { return Value(row_.*f); }));
        }
        detail.add({.name = "?PaidBox",
                    .kind = ReportControlKind::Box,
                    .at = {column(9) + 260, 20, 110, 110},
                    .lineWidth = 5});
        // Laid over the box at the same position, so an unpaid payment shows the box empty.
        detail.add({.name = "?GLA:PAID",
                    .at = {column(9) + 260, 0, 110, kScheduleLine},
                    .use = [this] { return Value(std::string(row_.paid ? "X" : "")); },
                    .font = kScheduleFont,
                    .align = TextAlign::Center});

        // Also a detail band, but printed by name just once, after the last payment. The extra 60
        // units of height make room for the rule above the figures.
        ReportBand& totals = r.addBand(BandKind::Detail, "Totals", {0, 0, kListingWidth, kScheduleLine + 60});
        // The nullptr entries keep each sum under its own column: index 7, the actual payment,
        // lands at 700 + 7 * 650 = 5250. Leaving them out would shift the later totals to the
        // left.
        const Decimal ScheduleTotals::*sums[] = {&ScheduleTotals::interest,
                                                 &ScheduleTotals::principal,
                                                 &ScheduleTotals::payment,
                                                 nullptr,
                                                 &ScheduleTotals::actualInterest,
                                                 &ScheduleTotals::actualPrincipal,
                                                 nullptr,
                                                 &ScheduleTotals::actualAmount};
        for (int k = 0; k < 8; ++k) {
            if (!sums[k]) continue;
            const Decimal ScheduleTotals::*f = sums[k];
            totals.add({.name = "?TotalRule" + std::to_string(k),
                        .kind = ReportControlKind::Line,
                        .at = {column(k) + 100, 20, kWidth - 100, 0}});
            // The offset of 40 puts the figure below the rule drawn at 20; it ends at 200, within
            // the band's 220.
            totals.add(amount(
                "?Total" + std::to_string(k), column(k), [this, f] { return Value(totals_.*f); }, 40));
        }
    }

    void print(ReportRun& run) override {
        run.report().control("?Title").text = kScheduleTitle;
        run.exportRow(clip(COMPANYNAME.get().str()));
        run.exportRow(kScheduleTitle);
        run.exportRow("");
        run.exportRow(party_.label + " " + party_.name);
        run.exportRow("Loan Number: " + clip(loan_.LoanNumber.str()));
        // The three tabs put the interest rate in the fourth field and the monthly payment in the
        // seventh.
        run.exportRow("Loan Date: " + shown(loan_.LOANDATE, "@d1b") + "\t\t\tInterest Rate: " + rateText() +
                      "\t\t\tMonthly Payment: " + scheduleAmountText(loan_.MONTHLYPAYMENT));
        run.exportRow("Loan Amount: " + scheduleAmountText(loan_.LOANAMOUNT) +
                      "\t\t\tTerm in Months: " + std::to_string(loan_.TERMINMONTHS));
        run.exportRow("");
        run.exportRow("Payment Schedule:\t\tOriginal\t\t\t\t\tActual");
        run.exportRow(
            "Month/Year\tInterest\tPrincipal\tPayment\tLoan Balance\tInterest\tPrincipal\tAddl. Principal\tPayment\t"
            "Loan Balance\tPaid");
        // The payments are collected first because the progress display needs their number and the
        // totals need the whole list. With no payments the loop is skipped, but the totals band
        // and its export row are still produced.
        std::vector<LoanPayment> rows;
        for (const StoredPayment& s : readSchedule(loan_.LOANID)) rows.push_back(s.payment);
        for (size_t i = 0; i < rows.size(); ++i) {
            // Must be set before the Detail band prints, as that band's callbacks read row_.
            row_ = rows[i];
            run.showProgress(i, rows.size());
            run.report().print("Detail");
            // Eleven fields in the order of the heading row above. The date uses @d2 here but
            // @d014 on the page, and the paid mark becomes 1 or 0 instead of an X.
            run.exportRow(shown(row_.date, "@d2") + "\t" + scheduleAmountText(row_.interest) + "\t" +
                          scheduleAmountText(row_.principal) + "\t" + scheduleAmountText(row_.payment) + "\t" +
                          scheduleAmountText(row_.balance) + "\t" + scheduleAmountText(row_.actualInterest) + "\t" +
                          scheduleAmountText(row_.actualPrincipal) + "\t" +
                          scheduleAmountText(row_.additionalPrincipal) + "\t" + scheduleAmountText(row_.actualAmount) +
                          "\t" + scheduleAmountText(row_.actualBalance) + "\t" + (row_.paid ? "1" : "0"));
        }
        // Must be set before the Totals band prints, for the same reason as row_.
        totals_ = scheduleTotals(rows);
        run.report().print("Totals");
        // The leading tab skips the date, and each double tab skips a column without a total, so
        // the actual payment falls in the ninth field, under its heading.
        run.exportRow("\t" + scheduleAmountText(totals_.interest) + "\t" + scheduleAmountText(totals_.principal) +
                      "\t" + scheduleAmountText(totals_.payment) + "\t\t" + scheduleAmountText(totals_.actualInterest) +
                      "\t" + scheduleAmountText(totals_.actualPrincipal) + "\t\t" +
                      scheduleAmountText(totals_.actualAmount));
    }

    // The schedule adds no report parameters to its text export.
    std::optional<std::vector<std::string>> closingExportRows(const ReportRun&) const override {
        // An optional that holds an empty list; a bare {} would give an optional with no value
        // instead.
        return std::vector<std::string>{};
    }

private:
    // The shared shape of a money control. Detail figures keep y at 0, and totals pass their own
    // offset.
    static ReportControl amount(std::string name, int x, std::function<Value()> use, int y = 0) {
        return {.name = std::move(name),
                .at = {x, y, kWidth, kScheduleLine},
                .picture = "@n-15.2",
                .use = std::move(use),
                .font = kScheduleFont,
                .align = TextAlign::Right};
    }

    // The stored rate is taken as a percentage already, so 6.5 means 6.5% and is not multiplied by
    // 100. Both the page and the export use this text.
    std::string rateText() const { return loan_.INTERESTRATE.value().toString(4) + "%"; }

    GLLOANRecord loan_;
    Borrower party_;
    // The payment being printed; print replaces it for each row.
    LoanPayment row_;
    ScheduleTotals totals_;
};

}  // namespace

void PrintAmortizationSchedule() {
    // Both report and spec are locals that last until run() returns, which keeps the band
    // callbacks' object alive throughout the printing.
    ScheduleReport report(GLLO);
    ReportRunSpec spec;
    spec.procedureName = "PrintAmortizationSchedule";
    spec.pdfName = kScheduleTitle;
    spec.landscapeFactor = 0;
    spec.limitFooter = false;
    spec.departmentLine = false;
    spec.withoutLimitSet = true;
    spec.icons = kListingRunIcons;
    spec.pdfOfUnprintedAsks = true;
    ReportRun(spec, report).run();
}

QRV_REGISTER_PROCEDURE("PRINTAMORTIZATIONSCHEDULE", &PrintAmortizationSchedule);

}  // namespace qrv
