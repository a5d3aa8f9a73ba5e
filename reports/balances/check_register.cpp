// PRINTCHECKREGISTER: the "General Ledger Check Register" of one cash account (the "Credit Card
// Register" of a credit-card account) from a saved set of the family "Check Register": its posted
// lines that the set selects, each with its status, payee and the running balance from the start
// of the set's first period, in the set's order, with gaps in the check numbers flagged, the
// receipts behind each deposit and each line's note when asked, and a status summary.
#include <algorithm>
#include <optional>

#include "data/glmaster.h"
#include "frame/listing_frame.h"
#include "frame/report_run.h"
#include "ledger/balance_table.h"
#include "ledger/kinds.h"
#include "reports/balances/checking_account_set.h"
#include "reports/balances/check_register_lines.h"
#include "reports/transactions/deposit_receipts.h"
#include "frame/export_columns.h"
#include "reports/transactions/ledger_line_row.h"
#include "runtime/records/local_record.h"
#include "runtime/windows/message_box.h"
#include "runtime/values/text.h"
#include "suite/services/procedure_registry.h"

namespace qrv {

namespace {

// Height of one printed row. The beginning balance and totals bands add to it to make room for
// their rule lines.
constexpr int kLine = 160;
// Left edges of the columns. A heading's width is the next edge less its own, for example Amount
// runs from 5300 to 6200 and is 900 wide, so the values must keep rising, and moving one edge
// resizes the columns on both sides of it. The receipt, note and totals bands are placed from the
// same edges.
enum Column : int {
    Status = 0,
    Period = 650,
    TransDate = 1000,
    Journal = 1550,
    Check = 2350,
    Description = 3000,
    Amount = 5300,
    Balance = 6200,
    Record = 7200,
    End = 8000
};
const ReportFont kBold{.face = "Arial", .size = 7, .bold = true};

// The wording that differs between a bank account and a credit card. The order of summary is that
// of totals_: all, marked and outstanding lines with a check number, then the same three for lines
// without one. Swapping two entries would put a label beside the wrong total.
struct Labels {
    const char* title;
    const char* summary[6];
};
constexpr Labels kBankLabels{"General Ledger Check Register",
                             {"Total Checks:", "Marked Checks:", "Uncleared Checks:", "Total Deposits:",
                              "Marked Deposits:", "Uncleared Deposits:"}};
constexpr Labels kCardLabels{"General Ledger Credit Card Register",
                             {"Total Charges", "Marked Charges", "Uncleared Charges", "Total Payments",
                              "Marked Payments", "Uncleared Payments"}};

// The numbers are those of RegisterOrder, by which registerLines sorts. Both take an unknown value
// as check number order, so the printed wording agrees with the sort; a new order has to be added
// in both places.
const char* sortRow(uint8_t order) {
    switch (order) {
        case 1: return "Sorted by Entry Order";
        case 2: return "Sorted by Check Date";
        case 3: return "Sorted by Journal";
        default: return "Sorted by Check Number";
    }
}

// Controls made in layout hold callbacks that read the members below when a band prints, so print
// and printLine must set a member before printing the band that shows it. The balance, the six
// totals and the previous check number build up from line to line, which makes the order of the
// rows matter. Only the balance is set afresh by print, so an object serves one run.
class CheckRegister : public LimitSetReport {
public:
    // Builds the bands without any data. It has to run before print, which looks up the summary
    // label controls by name to give them their text.
    void layout(Report& r) override {
        addListingHeading(r, "?StatusHeading", "Status", Status, Period - Status);
        addListingHeading(r, "?PeriodHeading", "Period", Period, TransDate - Period);
        addListingHeading(r, "?DateHeading", "Date", TransDate, Journal - TransDate);
        addListingHeading(r, "?JournalHeading", "Journal", Journal, Check - Journal);
        addListingHeading(r, "?CheckHeading", "Check#", Check, Description - Check);
        addListingHeading(r, "?DescriptionHeading", "Description", Description, Amount - Description);
        addListingHeading(r, "?AmountHeading", "Amount", Amount, Balance - Amount, TextAlign::Right);
        addListingHeading(r, "?BalanceHeading", "Balance", Balance, Record - Balance, TextAlign::Right);
        addListingHeading(r, "?RecordHeading", "Record#", Record, End - Record, TextAlign::Right);

        ReportBand& detail = r.addBand(BandKind::Detail, "DETAIL", {0, 0, End, kLine});
        detail.add(cell(
            "?CHECKSTATUS", Status, Period, [this] { return Value(status_); }, "@s10"));
        detail.add(cell(
            "?LPQPERIOD", Period, TransDate, [this] { return Value(std::string(row_->periodLabel)); }, "@s5"));
        detail.add(cell(
            "?LPQDATE", TransDate, Journal, [this] { return Value(static_cast<long long>(row_->date.day)); }, "@d1"));
        detail.add(cell(
            "?JOURNALSTRING", Journal, Check, [this] { return Value(journal_); }, "@s15"));
        detail.add(cell(
            "?CHECKNUMBER", Check, Description, [this] { return Value(checkNumber_); }, "@s10"));
        detail.add(cell(
            "?DESCRIPTIONSTRING", Description, Amount, [this] { return Value(description_); }, "@s50"));
        detail.add(amount("?AMOUNT", Amount, Balance, [this] { return Value(amount_); }));
        detail.add(amount("?RUNNINGBALANCE", Balance, Record, [this] { return Value(balance_); }));
        detail.add({.name = "?LPQRECORDID",
                    .at = {Record, 0, End - Record, kLine},
                    .picture = "@n_13",
                    .use = [this] { return Value(static_cast<long long>(row_->recordId)); },
                    .font = kListingFont,
                    .align = TextAlign::Right});

        // Receipts are listed under their deposit line and reuse its columns: the receipt number
        // stands under Period and Date, the receipt's date under Journal. The description comes
        // from description_, which printLine overwrites for each receipt.
        ReportBand& receipt = r.addBand(BandKind::Detail, "RECEIPTDETAIL", {0, 0, End, kLine});
        receipt.add({.name = "?ARR:RECEIPTNUMBER",
                     .at = {Period, 0, Journal - Period, kLine},
                     .picture = "@n_13",
                     .use = [this] { return Value(static_cast<long long>(receipt_.number)); },
                     .font = kListingFont});
        receipt.add(cell(
            "?ReceiptDescription", Description, Amount, [this] { return Value(description_); }, "@s50"));
        receipt.add(cell(
            "?ARR:RECEIPTDATE", Journal, Check, [this] { return Value(static_cast<long long>(receipt_.date.day)); },
            "@d1"));
        receipt.add(amount("?ARR:AMOUNT", Amount, Balance, [this] { return Value(receipt_.amount); }));

        ReportBand& notes = r.addBand(BandKind::Detail, "NOTES", {0, 0, End, kLine});
        notes.add({.name = "?NotePrompt", .at = {Period, 0, 350, kLine}, .text = "Note:", .font = kListingFont});
        notes.add({.name = "?LPQNOTENOTE",
                   .kind = ReportControlKind::Text,
                   .at = {Description, 0, End - Description, kLine},
                   .use = [this] { return Value(row_->details().note.text); },
                   .font = kListingFont,
                   .resize = true});
        notes.add(cell(
            "?LPQNOTEHEADING", Check, Description, [this] { return Value(row_->details().note.heading); }, "@s20"));
        notes.add(cell(
            "?LPQNOTEDATE", TransDate, Journal,
            [this] { return Value(static_cast<long long>(row_->details().note.date.day)); }, "@d1b"));
        notes.add(cell(
            "?LPQNOTEUSERID", Journal, Check, [this] { return Value(row_->details().note.user); }, "@s3"));

        // Shows the same member as the running balance column, so it has to be printed before the
        // first line adds its amount.
        ReportBand& beginning = r.addBand(BandKind::Detail, "BEGINNINGBALANCE", {0, 0, End, kLine + 40});
        beginning.add({.name = "?BeginningPrompt",
                       .at = {Description, 0, Balance - Description, kLine},
                       .text = "Beginning Balance",
                       .font = kBold});
        beginning.add(amount("?BeginningBalance", Balance, Record, [this] { return Value(balance_); }));
        beginning.add({.name = "?BeginningRule", .kind = ReportControlKind::Line, .at = {0, kLine + 20, End, 0}});

        ReportBand& missing = r.addBand(BandKind::Detail, "MISSINGCHECKS", {0, 0, End, kLine});
        missing.add(cell(
            "?MISSINGCHECKS", Check, Description + 800, [this] { return Value(missing_); }, "@s25"));
        missing.add({.name = "?MissingText",
                     .at = {Description + 800, 0, Amount - Description, kLine},
                     .text = "- missing or not within specified limits.",
                     .font = kListingFont});

        ReportBand& totals = r.addBand(BandKind::Detail, "TOTALS", {0, 0, End, 4 * kLine + 80});
        totals.add({.name = "?TotalsRule", .kind = ReportControlKind::Line, .at = {0, 20, End, 0}});
        totals.add(
            {.name = "?SummaryPrompt", .at = {Journal, 60, 1300, kLine}, .text = "Status Summary:", .font = kBold});
        // Lays the six pairs out in two columns of three: entries 0 to 2 start at x 2700, entries
        // 3 to 5 at 4900, on rows y 60, 220 and 380. The labels get no text here because the kind
        // of account is not known until print reads it.
        for (int i = 0; i < 6; ++i) {
            const int x = i < 3 ? Description - 300 : Balance - 1300, y = 60 + (i % 3) * kLine;
            totals.add(
                {.name = "?SummaryLabel" + std::to_string(i + 1), .at = {x, y, 1200, kLine}, .font = kListingFont});
            // The index is captured by value, since the callback runs when the band prints, long
            // after this loop has ended.
            totals.add({.name = "?SummaryTotal" + std::to_string(i + 1),
                        .at = {x + 1000, y, 1200, kLine},
                        .picture = "@n-18_.2",
                        .use = [this, i] { return Value(totals_[i]); },
                        .font = kListingFont,
                        .align = TextAlign::Right});
        }
    }

    // Runs in a fixed order: the account's kind chooses the labels, the opening balance is read
    // and printed, then the lines are gathered, sorted and printed one by one, and the summary
    // comes last because the lines fill it.
    void print(ReportRun& run) override {
        const GLLIMITSRecord& set = run.limits();
        const std::optional<const Labels*> labels = accountLabels(set);
        // The user has already been told why by accountLabels; nothing is printed for such an
        // account.
        if (!labels) return;
        Report& r = run.report();
        for (int i = 0; i < 6; ++i) r.control("?SummaryLabel" + std::to_string(i + 1)).text = (*labels)->summary[i];
        run.setTitle((*labels)->title,
                     "Status\tPeriod\tDate\tJournal\tCheck #\tDescription\tAmount\tBalance\tRecord #");
        footer_ = run.limitLines();
        // The sort wording goes last, so it is the first to be cut when the limit lines already
        // fill the space. The trimmed list is kept in a member because closingExportRows writes it
        // again at the end of the export.
        footer_.push_back(sortRow(set.TYPES));
        if (footer_.size() > kListingLimitLines) footer_.resize(kListingLimitLines);
        setListingLimitLines(r, footer_);

        // Must succeed before any line is handled, since printLine adds each amount to this
        // balance. The six tabs put the prompt under Amount and the figure under Balance in the
        // export.
        if (Result read = beginningBalance(set, balance_); read.failed()) return run.readFailed(read);
        run.printBarred("BEGINNINGBALANCE", "\t\t\t\t\t\tBeginning Balance:\t" + exportAmount(balance_));
        run.hideCancel();
        // All rows are held in memory because sorting needs the whole set. Their texts are views
        // into what texts_ keeps alive, and row_ points into this vector, so both have to last
        // until the printing is done.
        const std::vector<LedgerLineRow> rows = registerLines(set, texts_);
        // The printing runs from 50 to 100 percent, the percentage shown each time it rises.
        size_t shown = 50;
        for (size_t i = 0; i < rows.size(); ++i) {
            // Multiplying before dividing keeps the whole-number division from giving zero: row 50
            // of 200 gives 50 + 2500 / 200 = 62, and the last row 99. An empty set never enters
            // the loop, so there is no division by zero.
            const size_t percent = 50 + 50 * i / rows.size();
            run.showProgress(percent, 100);
            if (percent > shown) run.showProgressText(std::to_string(shown = percent) + "% Complete");
            printLine(run, set, rows[i]);
        }
        // Printed outside the alternating bars, so the band's fill is cleared first.
        r.band("TOTALS").fill = kNoColor;
        r.print("TOTALS");
        run.exportRow("");
        for (int i = 0; i < 6; ++i) {
            if (i == 3) run.exportRow("");
            // Both leads hold five tabs, so each label falls under Description and its total under
            // Amount. The heading appears once for each group of three, and a blank row parts the
            // groups.
            const std::string lead = i % 3 == 0 ? "\t\t\tStatus Summary\t\t" : "\t\t\t\t\t";
            run.exportRow(lead + clip((*labels)->summary[i]) + "\t" + exportAmount(totals_[i]));
        }
    }

    // Relies on print having filled footer_; after an early return there it holds no lines and
    // just the heading is written. Blank lines are left out.
    std::optional<std::vector<std::string>> closingExportRows(const ReportRun&) const override {
        std::vector<std::string> rows{"", "Report Parameters:"};
        for (const std::string& l : footer_)
            if (!clip(l).empty()) rows.push_back(clip(l));
        return rows;
    }

private:
    // Stops 40 short of the next column so that neighbouring texts do not touch.
    static ReportControl cell(std::string name, int from, int to, std::function<Value()> use, std::string picture) {
        return {.name = std::move(name),
                .at = {from, 0, to - from - 40, kLine},
                .picture = std::move(picture),
                .use = std::move(use),
                .font = kListingFont};
    }
    // Uses the full width, unlike cell, so that right-aligned figures end exactly at the column's
    // edge.
    static ReportControl amount(std::string name, int from, int to, std::function<Value()> use) {
        return {.name = std::move(name),
                .at = {from, 0, to - from, kLine},
                .picture = "@n-18_.2",
                .use = std::move(use),
                .font = kListingFont,
                .align = TextAlign::Right};
    }

    // The labels of a cash or credit-card account; none (after the message) for another account.
    static std::optional<const Labels*> accountLabels(const GLLIMITSRecord& set) {
        const std::string account = clip(set.AccountFrom.str());
        LocalRecord<GLMASTERRecord> a;
        a.rec.AccountNumber = account;
        // Anything but zero counts as no such account, so a failed look-up gives the same message
        // as an unknown number.
        if (a.file().tryFetch("KEYACCOUNT") != 0) {
            message("Account " + account + " is not a valid General Ledger Account.", "Invalid Account",
                    Icon::Information);
            return std::nullopt;
        }
        const auto type = kindOf<AccountType>(a.rec.AccountType.str());
        // The returned pointers refer to constants that live as long as the program, so the caller
        // may keep them.
        if (type == AccountType::CreditCard) return &kCardLabels;
        if (type == AccountType::Cash) return &kBankLabels;
        message("Account " + account + " is not a valid Cash or Credit Card Account.", "Invalid Account",
                Icon::Information);
        return std::nullopt;
    }

    // The balance at the start of the set's first period (period 0 without a period range): its
    // balance row's closing less its activity; zero without that row.
    static Result beginningBalance(const GLLIMITSRecord& set, Decimal& balance) {
        const std::string account = clip(set.AccountFrom.str());
        // Reading starts at period 0 without a range because the filter then takes lines of all
        // periods. One period is both first and last here, as only its opening is needed.
        const int period = set.SELECTEDFP == 1 ? static_cast<int>(set.FPFROM.value().toLong()) : 0;
        BalanceTable t;
        if (Result read = BalanceTable::read({.first = period, .last = period}, t); read.failed()) return read;
        const PeriodBalance* row = t.row(account, period);
        balance = row ? row->opening() : Decimal();
        return {};
    }

    // Prints one line with whatever belongs to it, in this order: the gap before it, the line, its
    // receipts, its note.
    void printLine(ReportRun& run, const GLLIMITSRecord& set, const LedgerLineRow& row) {
        const bool check = isCheckLine(row);
        // A line left out returns before anything is changed, so it counts neither in the balance
        // nor in the totals, nor as the previous check number.
        if (check ? !set.INCLUDECHECKS : !set.INCLUDEDEPOSITS) return;
        row_ = &row;
        description_ = registerDescription(row);
        // Debits are positive, credits negative: after a balance of 500.00, a credit of 120.00
        // gives an amount of -120.00 and a balance of 380.00.
        amount_ = row.debit ? row.amount : -row.amount;
        balance_ += amount_;
        journal_ = row.journalText();
        status_ = row.clearedStatus == 'C' ? "CLEARED" : row.clearedStatus == 'M' ? "MARKED" : ". . . . .";
        const long long number = leadingCheckNumberValue(row.checkNo);
        // Printed ahead of the line that closes the gap. After 1002, a line numbered 1005 first
        // gives "1003 TO 1004". A line without a number counts as 0, so no gap is reported across
        // it.
        if (set.TYPEB)
            if (std::optional<std::string> gap = missingChecks(previous_, number)) {
                missing_ = *gap;
                run.printBarred("MISSINGCHECKS", "\t\t\t" + missing_ + " - missing or not within specified limits.");
            }
        // Any other status counts as outstanding, a blank one included, so each printed line falls
        // into exactly one of the three.
        const bool outstanding = row.clearedStatus != 'C' && row.clearedStatus != 'M';
        // The summary splits on whether the check number is filled in, a different test from
        // isCheckLine, which decides whether the line prints at all.
        if (!clip(row.checkNo).empty()) {
            // Subtracted because a check is normally a credit: an amount of -120.00 raises the
            // total by 120.00, while a debit with a check number lowers it.
            totals_[0] -= amount_;
            if (row.clearedStatus == 'M') totals_[1] -= amount_;
            if (outstanding) totals_[2] -= amount_;
            checkNumber_ = clip(cutToChars(row.checkNo, 10));
            // A number made up of zeros alone prints as blank, though the line has already been
            // counted with the checks.
            if (checkNumber_.find_first_not_of('0') == std::string::npos) checkNumber_.clear();
        } else {
            totals_[3] += amount_;
            if (row.clearedStatus == 'M') totals_[4] += amount_;
            if (outstanding) totals_[5] += amount_;
            checkNumber_.clear();
        }
        run.printBarred(
            "DETAIL", tabbed({status_, std::string(row.periodLabel) + ".", exportDate(row.date), journal_, checkNumber_,
                              description_, exportAmount(amount_), exportAmount(balance_), exportWhole(row.recordId)}));
        // BUDGETARYANALYSIS is the form's "Itemize Receipts" box. Only debit lines of the receipts
        // journal are looked up, by the line's period and record.
        if (set.BUDGETARYANALYSIS && upper(clip(row.journalId)) == "C/R" && row.debit)
            for (const DepositReceipt& r : depositReceipts(row.period, row.recordId)) {
                receipt_ = r;
                // Replaces the line's own description, which is possible only because the DETAIL
                // band has been printed by now.
                description_ = "(" + std::to_string(r.customerId) + ") " + r.customerName;
                run.printBarred("RECEIPTDETAIL", tabbed({"", "", exportDate(r.date), "", "", description_,
                                                         exportAmount(r.amount), "", exportWhole(r.number)}));
            }
        // SKIPZEROBALANCE is the form's "Print Transaction Notes" box; registerLines hands the
        // same switch to the line reader.
        if (set.SKIPZEROBALANCE) {
            const LedgerLineNote& n = row.details().note;
            run.report().band("NOTES").fill = kNoColor;
            run.report().print("NOTES");
            run.exportRow(tabbed({"", "Note:", exportDate(n.date), n.user, journal_, n.heading, n.text}));
        }
        // Kept for printed lines only, so gaps are judged between neighbours on the page.
        previous_ = number;
    }

    std::shared_ptr<const LedgerLineTexts> texts_;
    // Points into the rows held by print and is valid only while that runs.
    const LedgerLineRow* row_ = nullptr;
    std::string status_, journal_, checkNumber_, description_, missing_;
    Decimal amount_, balance_;
    // Entries 0 to 2 are lines with a check number, 3 to 5 those without; each three are all,
    // marked and outstanding.
    Decimal totals_[6];
    DepositReceipt receipt_;
    // Zero means no number to compare with, so the first line never reports a gap.
    long long previous_ = 0;
    std::vector<std::string> footer_;
};

}  // namespace

// A new object for each run makes the totals and the previous number start from zero.
void PrintCheckRegister() {
    CheckRegister report;
    ReportRun({.procedureName = "PrintCheckRegister",
               .pdfName = "Check Register",
               .landscapeFactor = 1.3,
               .scanOrder = LimitScanOrder::FileOrder,
               .primaryRecords = postedLineCount,
               .departmentLine = false,
               .adjustSet = limitToCheckingAccount,
               .icons = kListingRunIcons,
               .pdfOfUnprintedAsks = true},
              report)
        .run();
}

// The limits form starts the report by this name, so the two must be changed together.
QRV_REGISTER_PROCEDURE("PRINTCHECKREGISTER", &PrintCheckRegister);

}  // namespace qrv
