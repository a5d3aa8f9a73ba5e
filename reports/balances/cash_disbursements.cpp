// PRINTGLCASHDISBURSEMENT: the "Cash Disbursements Journal" of one checking account, from a saved
// set of the family "Cash Disbursements": every posted check line of the account that the set's
// period, date, amount and check-number ranges select (a debit, such as a void, with a negative
// amount), in check-number order, each followed by what it paid for (reports/balances/
// check_distribution.h), and the total of the checks. The distributions go into CashDisbursementQ,
// which the cash disbursements summary prints when the journal has ended.
#include <algorithm>
#include <limits>

#include "data/gltrans.h"
#include "frame/listing_frame.h"
#include "frame/report_run.h"
#include "ledger/kinds.h"
#include "ledger/line_selection.h"
#include "ledger/payroll_visibility.h"
#include "reports/balances/cash_disbursement_queue.h"
#include "reports/balances/checking_account_set.h"
#include "reports/balances/check_distribution.h"
#include "reports/balances/check_register_lines.h"
#include "frame/export_columns.h"
#include "reports/transactions/ledger_line_row.h"
#include "runtime/records/local_record.h"
#include "runtime/reports/row_order.h"
#include "runtime/values/text.h"
#include "runtime/records/view.h"
#include "suite/records/payroll.h"
#include "suite/services/limit_ranges.h"
#include "suite/services/procedure_registry.h"
#include "runtime/windows/window_request.h"

namespace qrv {

// Declared by hand and outside the unnamed namespace: inside it, the name would mean a function
// private to this file and not the one that the summary's file defines.
void PrintGLCashDisbursementSummary();

namespace {

constexpr const char* kTitle = "Cash Disbursements Journal";
constexpr int kLine = 160;
// Left edges of the columns, each width being the distance to the next edge. The account's heading
// and cell start 100 further right, to keep clear of the right-aligned detail amount that ends at
// Account.
enum Column : int {
    Check = 0,
    Period = 600,
    TransDate = 950,
    Description = 1500,
    CheckAmount = 2900,
    DetailAmount = 3700,
    Account = 4500,
    Subsidiary = 5200,
    RowDescription = 6500,
    End = 8000
};
const ReportFont kBold{.face = "Arial", .size = 7, .bold = true};

// The progress bar while the lines are read: 5 points a line, from 0 again once past 100.
class ReadingProgress {
public:
    // The number of lines is not known while reading, so the bar only shows activity. Twenty lines
    // bring it to 100, the twenty-first sets it to 0, and the next starts again at 5.
    explicit ReadingProgress(ReportRun& run) : run_(run) {}
    void lineRead() {
        bar_ += 5;
        if (bar_ > 100) bar_ = 0;
        run_.showProgress(static_cast<size_t>(bar_), 100);
    }

private:
    // Held by reference, so the run must outlive this object.
    ReportRun& run_;
    int bar_ = 0;
};

// The ledger is read from the lower bound of one range to its upper bound: the account's lines (by
// period when periods are selected), unless a record-number, journal-number or date range is
// selected, the last of these in that order taking the reading. Lines outside the reading's range
// are never read, so a record-number or journal-number range limits the checks only when it takes
// the reading; the other ranges are tested line by line.
void readInSelectedOrder(View& v, const GLLIMITSRecord& s, const std::string& account) {
    const Value lowest(0LL), highest(std::numeric_limits<long long>::max());
    // The equal values fix the leading fields of the key and the bounds apply to the field after
    // them. With no equal values, the bounds apply to the first field.
    auto readBy = [&](const char* key, std::vector<Value> equal, const LimitRange& r) {
        v.setOrder(key);
        v.setRange(std::move(equal), r.from.value_or(lowest), r.to.value_or(highest));
    };
    // The first test that holds wins, so the order of these lines is the precedence: a set with
    // both dates and journal numbers is read by date. These three readings do not fix the account,
    // so lines of other accounts can come up as well.
    if (s.SELECTEDDATES) return readBy("KEYTRANSDATE", {}, dateRange(s));
    if (s.SELECTEDJOURNALS) return readBy("KEYJOURNALNO", {}, journalNumberRange(s));
    if (s.SELECTEDREF) return readBy("KEYRECORDID", {}, referenceRange(s));
    // Account and period are both in this key, so the account is fixed and only its periods in the
    // range are read.
    if (s.SELECTEDFP) return readBy("KEYACCOUNTFP", {Value(account)}, periodRange(s));
    v.setOrder("KEYACCOUNTNUMBER");
    v.setRange({Value(account)});
}

// The posted check lines of the checking account the set selects, in the order they print.
std::vector<GLTRANSRecord> checkLines(const GLLIMITSRecord& s, ReadingProgress& progress) {
    // Every selected line is collected before any is printed, because the sorting and the
    // percentage in print() need the full list.
    const std::string account = clip(s.AccountFrom.str());
    std::vector<GLTRANSRecord> checks;
    // A set without a checking account selects nothing; the journal then consists of its headings
    // and a total of zero.
    if (account.empty()) return checks;
    GLTRANSRecord line;
    // The view is bound to this one record, which next() fills again for each line. That is why a
    // selected line is copied into the vector.
    View v(line);
    readInSelectedOrder(v, s, account);
    LineCheck<GLTRANSRecord> selected(checkLineSelection(s));
    PayrollVisibility payroll;
    int status = v.reset();
    // A nonzero status from reset() or next() ends the reading, and the lines gathered up to then
    // go on to be sorted.
    while (status == 0 && (status = v.next()) == 0) {
        // Counted before the tests, so that the bar keeps moving through long stretches of lines
        // that are not selected.
        progress.lineRead();
        // A line the user may not see because of its employee is left out altogether: it is not
        // printed, queued or counted in the total.
        if (!selected.passes(line) || !payroll.shows(line.EmployeeID)) continue;
        checks.push_back(line);
    }
    // By the first ten characters of the check number as text, then in posting order.
    sortRowsBy(checks, [](const GLTRANSRecord& l) { return std::pair(cutToChars(l.CheckNo.str(), 10), l.RecordID); });
    // Since the numbers are compared as text, "1000" comes before "999". Lines with the same first
    // ten characters, such as a check and its void, follow each other by RecordID.
    return checks;
}

// printCheck() sets check_, amount_, description_ and row_ for the line at hand, and the bands and
// export helpers read them from there. They must be set before printBarred is called, since the
// controls fetch their values only as a band prints.
class CashDisbursementsJournal : public LimitSetReport {
public:
    void layout(Report& r) override {
        addListingHeading(r, "?CheckHeading", "Check#", Check, Period - Check);
        addListingHeading(r, "?PeriodHeading", "Period", Period, TransDate - Period);
        addListingHeading(r, "?DateHeading", "Date", TransDate, Description - TransDate);
        addListingHeading(r, "?DescriptionHeading", "Description", Description, CheckAmount - Description);
        overHeading(r, "?CheckOver", "Check", CheckAmount, DetailAmount - CheckAmount);
        addListingHeading(r, "?CheckAmountHeading", "Amount", CheckAmount, DetailAmount - CheckAmount,
                          TextAlign::Right);
        overHeading(r, "?DetailOver", "Detail", DetailAmount, Account - DetailAmount);
        addListingHeading(r, "?DetailAmountHeading", "Amount", DetailAmount, Account - DetailAmount, TextAlign::Right);
        // Not made with overHeading(), which right-aligns: this caption starts at the left with
        // the account heading beneath it.
        r.band("Header").add({.name = "?ControlOver",
                              .at = {Account + 100, kListingHeadingsY - 130, 600, 130},
                              .text = "Control",
                              .font = kBold});
        addListingHeading(r, "?AccountHeading", "Account", Account + 100, Subsidiary - Account - 100);
        addListingHeading(r, "?SubsidiaryHeading", "Cost Disbursement", Subsidiary, RowDescription - Subsidiary);
        addListingHeading(r, "?RowDescriptionHeading", "Description", RowDescription, End - RowDescription);

        // Both bands carry check and distribution columns, for the first row of a block.
        // printCheck() picks a band by its name, so the names here and there must agree.
        for (const char* name : {"DETAIL", "PR1DETAIL"}) {
            ReportBand& b = r.addBand(BandKind::Detail, name, {0, 0, End, kLine});
            checkColumns(b);
            distributionColumns(b);
        }
        // Continuation rows: the check columns stay empty, so the check's amount is not shown
        // again beside each thing it paid for.
        for (const char* name : {"APDETAIL", "PR2DETAIL"})
            distributionColumns(r.addBand(BandKind::Detail, name, {0, 0, End, kLine}));
        ReportBand& gl = r.addBand(BandKind::Detail, "GLDETAIL", {0, 0, End, kLine});
        checkColumns(gl);
        gl.add(text("?GLText", "General Ledger Journal Entry", RowDescription, End));
        // Its text starts at the account column and runs to the right edge, taking the place of
        // the distribution columns.
        ReportBand& none = r.addBand(BandKind::Detail, "APNODETAIL", {0, 0, End, kLine});
        checkColumns(none);
        none.add(text("?NoDetailText", "No detail associated with this check.", Account, End));
        ReportBand& total = r.addBand(BandKind::Detail, "TOTALCHECKS", {0, 0, End, kLine + 60});
        total.add({.name = "?TotalRule",
                   .kind = ReportControlKind::Line,
                   .at = {CheckAmount, 20, DetailAmount - CheckAmount, 0}});
        total.add({.name = "?TotalPrompt",
                   .at = {Description, 40, CheckAmount - Description, kLine},
                   .text = "Total Checks:",
                   .font = kBold});
        total.add(amount(
            "?TOTALCHECKS", CheckAmount, DetailAmount, [this] { return Value(total_); }, "@n18_.2", 40));
    }

    void print(ReportRun& run) override {
        // Four tabs place "Check" over the fifth export column, with "Detail" over the sixth and
        // "Control" over the seventh. The row exported next names all nine columns.
        run.setTitle(kTitle, "\t\t\t\tCheck\tDetail\tControl");
        run.exportRow("Check #\tPeriod\tDate\tDescription\tAmount\tAmount\tAccount\tCost Disbursement\tDescription");
        ReadingProgress reading(run);
        const std::vector<GLTRANSRecord> checks = checkLines(run.limits(), reading);
        // printCheck() adds to the rows it finds, so the queue has to be empty before the first
        // check is printed.
        CashDisbursementQ.lock()->free();
        // The printing runs from 50 to 100 percent, the percentage shown each time it rises.
        run.showProgress(50, 100);
        size_t shown = 50;
        for (size_t i = 0; i < checks.size(); ++i) {
            // Whole-number division: three checks give 66, 83 and 100. Without checks the loop is
            // not entered, so there is no division by zero.
            const size_t percent = 50 + 50 * (i + 1) / checks.size();
            run.showProgress(percent, 100);
            // The assignment inside the call records the new percentage. With 200 checks it rises
            // at every fourth one, so the text is written 50 times and not 200.
            if (percent > shown) run.showProgressText(std::to_string(shown = percent) + "% Complete");
            printCheck(run, checks[i]);
        }
        // Three tabs put the words under Description and the total under the check's Amount, the
        // fifth export column.
        run.printBarred("TOTALCHECKS", "\t\t\tTotal Checks:\t" + exportAmount(total_));
    }

private:
    static void overHeading(Report& r, const char* name, const char* caption, int x, int width) {
        r.band("Header").add({.name = name,
                              .at = {x, kListingHeadingsY - 130, width, 130},
                              .text = caption,
                              .font = kBold,
                              .align = TextAlign::Right});
    }
    static ReportControl text(const char* name, const char* caption, int from, int to) {
        return {.name = name, .at = {from, 0, to - from, kLine}, .text = caption, .font = kListingFont};
    }
    static ReportControl amount(const char* name, int from, int to, std::function<Value()> use, const char* picture,
                                int y = 0) {
        return {.name = name,
                .at = {from, y, to - from, kLine},
                .picture = picture,
                .use = std::move(use),
                .font = kListingFont,
                .align = TextAlign::Right};
    }

    // The controls read check_, description_ and amount_ as they print, so the same columns serve
    // all the bands that begin with a check.
    void checkColumns(ReportBand& b) {
        b.add({.name = "?GLT:CheckNo",
               .at = {Check, 0, Period - Check, kLine},
               .picture = "@s15",
               .use = [this] { return Value(clip(check_.CheckNo.str())); },
               .font = kListingFont});
        b.add({.name = "?GLT:FiscalPeriodLabel",
               .at = {Period, 0, TransDate - Period, kLine},
               .picture = "@s5",
               .use = [this] { return Value(clip(check_.FiscalPeriodLabel.str())); },
               .font = kListingFont});
        b.add({.name = "?GLT:TransDate",
               .at = {TransDate, 0, Description - TransDate, kLine},
               .picture = "@d1b",
               .use = [this] { return Value(static_cast<long long>(check_.TransDate.day)); },
               .font = kListingFont});
        // Ends 50 short of the next column, so that a long description does not run into the
        // check's amount.
        b.add({.name = "?DESCRIPTIONSTRING",
               .at = {Description, 0, CheckAmount - Description - 50, kLine},
               .use = [this] { return Value(description_); },
               .font = kListingFont});
        b.add(amount(
            "?AMOUNT", CheckAmount, DetailAmount, [this] { return Value(amount_); }, "@n-18_.2"));
    }

    void distributionColumns(ReportBand& b) {
        b.add(amount(
            "?DQ:AMOUNT", DetailAmount, Account, [this] { return Value(row_.amount); }, "@n-18_.2"));
        b.add({.name = "?DQ:ACCOUNT",
               .at = {Account + 100, 0, Subsidiary - Account - 100, kLine},
               .picture = "@s12",
               .use = [this] { return Value(row_.account); },
               .font = kListingFont});
        b.add({.name = "?DQ:SUBSIDIARY",
               .at = {Subsidiary, 0, RowDescription - Subsidiary, kLine},
               .picture = "@s24",
               .use = [this] { return Value(row_.text); },
               .font = kListingFont});
        b.add({.name = "?DQ:DESCRIPTION",
               .at = {RowDescription, 0, End - RowDescription, kLine},
               .picture = "@s30",
               .use = [this] { return Value(row_.description); },
               .font = kListingFont});
    }

    // Fills the first five export columns. The period gets a full stop here that the printed
    // column does not have.
    std::string checkExport() const {
        return tabbed({clip(check_.CheckNo.str()), clip(check_.FiscalPeriodLabel.str()) + ".",
                       exportDate(check_.TransDate), description_, exportAmount(amount_)});
    }
    // Fills export columns six to nine, so whatever precedes it on the line must account for
    // exactly five columns.
    std::string rowExport() const {
        return tabbed({exportAmount(row_.amount), row_.account, row_.text, clip(row_.description)});
    }

    void printCheck(ReportRun& run, const GLTRANSRecord& line) {
        // Comes first because checkExport(), queue() and the controls all take the check from this
        // member and not from the parameter.
        check_ = line;
        // Any line that is not a credit is negated: a check of 500.00 credits the account and
        // counts as 500.00, its void debits it and counts as -500.00, and the two cancel out in
        // the total.
        amount_ = kindOf<DebitCredit>(line.CreditDebit.str()) == DebitCredit::Credit ? line.Amount.value()
                                                                                     : -line.Amount.value();
        const CheckDistribution d = distributeCheck(line, amount_);
        description_ = d.description;
        // Every path is named and there is no default, so a compiler that warns about unhandled
        // enumerators will point here when a new one is added. Other leaves without printing,
        // queueing or counting the line.
        switch (d.path) {
            case CheckPath::Other: return;
            case CheckPath::GeneralJournal:
                // The row is queued without account, job or equipment, so all checks of this path
                // merge in the summary: 100.00 and 250.00 become one row of 350.00, under the
                // first one's number and date. In the export, four tabs after the five check
                // columns lead to the ninth.
                total_ += amount_;
                run.printBarred("GLDETAIL", checkExport() + "\t\t\t\tGeneral Ledger Journal Entry");
                queue({.text = "General Journal Entry", .amount = amount_}, "");
                return;
            case CheckPath::InstantCheck:
            case CheckPath::Payables:
            case CheckPath::Payroll: break;
        }
        const bool payroll = d.path == CheckPath::Payroll;
        // Becomes true with the first row printed, whichever block it comes from; an empty block
        // does not change it.
        bool any = false;
        for (const DistributionBlock& block : d.blocks)
            for (size_t i = 0; i < block.rows.size(); ++i) {
                row_ = block.rows[i];
                // Each block opens with the check's columns again. Blocks of two and three rows on
                // a payables check print DETAIL, APDETAIL, DETAIL, APDETAIL, APDETAIL.
                const bool first = i == 0 || d.path == CheckPath::InstantCheck;  // an instant check repeats its columns
                // The check's columns may be printed several times, but its amount must enter the
                // total once. The first row printed is always the first of its block, so this test
                // cannot miss a check that has rows.
                if (first && !any) total_ += amount_;
                if (first) run.printBarred(payroll ? "PR1DETAIL" : "DETAIL", checkExport() + "\t" + rowExport());
                else run.printBarred(payroll ? "PR2DETAIL" : "APDETAIL", "\t\t\t\t\t" + rowExport());
                // What is queued is the row's own amount, not the check's, so a check split over
                // several accounts is split the same way in the summary.
                queue(row_, d.payee);
                any = true;
            }
        // An instant check without other lines, or a payables check of nothing that leaves nothing, prints nothing.
        if (any || !payroll) return;
        // Reached only by a payroll check without rows, whatever the band's name suggests. Its
        // amount counts in this total but nothing is queued, so the summary's total does not
        // include it. Two tabs after the check columns put the text under Account, as on the page.
        total_ += amount_;
        run.printBarred("APNODETAIL", checkExport() + "\t\tNo detail associated with this check.");
    }

    // Number and date come from check_, so this must run while its check is still the current one.
    // When the row merges into an existing one, only the amount is used.
    void queue(const Distribution& d, const std::string& payee) {
        CashDisbursementRow row;
        row.ACCOUNT = d.account;
        row.SUBSIDIARY = d.text;
        row.JOBID = d.jobId;
        row.EQUIPID = d.equipmentId;
        row.DESCRIPTION = d.description;
        row.AMOUNT = d.amount;
        row.CHECKNO = check_.CheckNo.str();
        row.CHECKDATE = check_.TransDate;
        row.PAYEE = payee;
        addCashDisbursement(row);
    }

    GLTRANSRecord check_;
    std::string description_;
    // total_ grows over the whole journal, while amount_ is replaced for each check. A new report
    // object for each call starts the total afresh.
    Decimal amount_, total_;
    Distribution row_;
};

}  // namespace

void PrintGLCashDisbursement() {
    // Emptied here as well as in print(): should the run end before print() is called, the summary
    // below would otherwise list the rows of an earlier journal.
    CashDisbursementQ.lock()->free();
    int response = 2;
    {
        CashDisbursementsJournal report;
        // The report is passed by reference and used by the run until run() returns. The enclosing
        // block then destroys it before the summary starts.
        response = ReportRun({.procedureName = "PrintGLCashDisbursement",
                              .pdfName = kTitle,
                              .landscapeFactor = 1.3,
                              .scanOrder = LimitScanOrder::FileOrder,
                              .primaryRecords = postedLineCount,
                              .departmentLine = false,
                              .scanChangesPercent = false,
                              .adjustSet = limitToCheckingAccount,
                              .icons = kListingRunIcons},
                             report)
                       .run();
    }
    // Called whatever the response was, with the rows queued up to the point where the journal
    // ended.
    PrintGLCashDisbursementSummary();
    // Set after the summary, so that the caller gets the journal's response whatever the summary's
    // own run leaves there.
    globalResponse() = response;
}

QRV_REGISTER_PROCEDURE("PRINTGLCASHDISBURSEMENT", &PrintGLCashDisbursement);

}  // namespace qrv
