// PRINTGLDETAIL: the "General Ledger Detail by Account" of a saved set of the family "General
// Ledger Detail". Each account prints its header, its listed lines (one a line in the Detail
// format, one per journal entry and period in Abbreviated, one per journal and period in Summary),
// its debit and credit totals, and four balance lines that tie the listed lines to its period
// balances: the opening balance of the first listed period, the net of the listed lines, the net
// of the lines of those periods that were not listed, and the closing balance of the last listed
// period (opening + listed + not listed = closing). All amounts are debit-positive.
#include <map>
#include <memory>

#include "data/gltrans.h"
#include "frame/listing_frame.h"
#include "frame/report_run.h"
#include "reports/transactions/deposit_receipts.h"
#include "reports/transactions/detail_gathering.h"
#include "frame/export_columns.h"
#include "runtime/records/local_record.h"
#include "runtime/values/text.h"
#include "suite/services/please_wait.h"
#include "suite/services/procedure_registry.h"

namespace qrv {

namespace {

// The numbers are those stored in PRINTACCOUNTNUMBERS; print() takes any value other than 2 or 3
// as Detail.
enum class Format { Detail = 1, Abbreviated = 2, Summary = 3 };

// Left edges of the columns. A column's width is the distance to the next edge (Date: 1000 - 450 =
// 550), so moving one edge shifts the heading and the cells on both sides of it together.
enum Column : int {
    PeriodCol = 0,
    DateCol = 450,
    JournalCol = 1000,
    DescriptionCol = 1750,
    SubsidiaryCol = 4100,
    CheckCol = 5400,
    DebitCol = 6050,
    CreditCol = 6750,
    RecordCol = 7500,
    End = 8000
};
constexpr int kLine = 160;

// In the order of balances_, which printBalances fills: the index here, in balances_ and in
// balanceBand must stay the same.
const char* const kBalanceLabels[4] = {
    "Starting Balance of First Listed Fiscal Period:", "Balance of Transactions Within Selected Range:",
    "Balance of Transactions Outside Selected Range:", "Ending Balance of Last Listed Fiscal Period:"};

std::string title(Format f) {
    if (f == Format::Abbreviated) return "Abbreviated General Ledger Detail by Account";
    if (f == Format::Summary) return "General Ledger Summary by Account";
    return "General Ledger Detail by Account";
}

// The line's job, equipment or item, in 20 characters.
std::string subsidiaryText(const LedgerLineRow& row) {
    // A line of no known kind prints "None". The text is cut to 20 characters before it is
    // clipped, so a cut that falls just after a space leaves no trailing blank.
    const LedgerLineDetails& l = row.details();
    std::string text = "None";
    if (row.subsidiaryId == "J") text = "Job " + l.jobId + " " + l.costCode + l.costType + l.groupCode;
    if (row.subsidiaryId == "E") text = "Equipment " + l.equipmentId + " " + l.costCategory;
    if (row.subsidiaryId == "I") text = "Inventory " + l.itemId;
    return clip(cutToChars(text, 20));
}

// What one printed detail line shows.
struct PrintedLine {
    // With a running balance `debit` holds the line's net amount and `credit` the balance after it
    // (see setAmounts). On a receipt line `record` is the receipt's number and `debit` its amount.
    std::string periodLabel{}, journal{}, description{}, check{}, subsidiary{};
    Date date{};
    Decimal debit{}, credit{};
    long long record = 0;
};

// A summed line of the Abbreviated and Summary formats.
struct SummaryLine {
    // Kept in summary_ under period and journal; sumLine takes an empty `journal` as the sign of a
    // line just created.
    std::string periodLabel;
    std::string journal;
    std::string description;
    Decimal debit, credit;
};

// The bands hold no data of their own: their controls call back into this object as they print, so
// line_, note_, the totals and balances_ must be filled before their band is printed. print()
// reads the settings and balances once, then takes the accounts one by one through printAccount.
// That sends each line to printLine, or to sumLine and later printSummary, and ends with
// printBalances.
class DetailByAccount : public LimitSetReport {
public:
    void layout(Report& r) override {
        addListingHeading(r, "?PeriodHeading", "Period", PeriodCol, DateCol - PeriodCol);
        addListingHeading(r, "?DateHeading", "Date", DateCol, JournalCol - DateCol);
        addListingHeading(r, "?JournalHeading", "Journal", JournalCol, DescriptionCol - JournalCol);
        addListingHeading(r, "?DescriptionHeading", "Description", DescriptionCol, SubsidiaryCol - DescriptionCol);
        addListingHeading(r, "?SubsidiaryHeading", "Subsidiary Information", SubsidiaryCol, CheckCol - SubsidiaryCol);
        addListingHeading(r, "?CheckHeading", "Check #", CheckCol, DebitCol - CheckCol);
        addListingHeading(r, "?DebitHeading", "Debits", DebitCol, CreditCol - DebitCol, TextAlign::Right);
        addListingHeading(r, "?CreditHeading", "Credits", CreditCol, RecordCol - CreditCol, TextAlign::Right);
        addListingHeading(r, "?RecordHeading", "Record #", RecordCol, End - RecordCol, TextAlign::Right);

        ReportBand& header = r.addBand(BandKind::Detail, "ACCOUNTHEADER", {0, 0, End, kLine + 60});
        header.add({.name = "?AccountHeader",
                    .at = {0, 30, 6000, kLine},
                    .use = [this] { return Value(headerText_); },
                    .font = {.face = "Arial", .size = 8, .bold = true}});

        ReportBand& detail = r.addBand(BandKind::Detail, "DETAIL", {0, 0, End, kLine});
        // Wraps a getter so that it reads line_ when the band prints, not now, while the layout is
        // built.
        auto shown = [this](auto get) { return [this, get] { return Value(get(line_)); }; };
        detail.add(cell("?PeriodLabel", PeriodCol, DateCol, shown([](const PrintedLine& l) { return l.periodLabel; })));
        ReportControl date = cell("?TransDate", DateCol, JournalCol,
                                  shown([](const PrintedLine& l) { return static_cast<long long>(l.date.day); }));
        // The b in the picture leaves a zero date blank, as on the "Beginning Balance" line, which
        // has none.
        date.picture = "@d1b";
        detail.add(date);
        detail.add(
            cell("?JournalString", JournalCol, DescriptionCol, shown([](const PrintedLine& l) { return l.journal; })));
        addDescription(detail, shown([](const PrintedLine& l) { return l.description; }));
        detail.add(
            cell("?Subsidiary", SubsidiaryCol, CheckCol, shown([](const PrintedLine& l) { return l.subsidiary; })));
        detail.add(cell("?CheckNo", CheckCol, DebitCol, shown([](const PrintedLine& l) { return l.check; })));
        detail.add(amount(
            "?Debit", DebitCol, CreditCol, [this] { return Value(line_.debit); }, "@n-18_.2b"));
        detail.add(amount(
            "?Credit", CreditCol, RecordCol, [this] { return Value(line_.credit); }, "@n-18_.2b"));
        ReportControl record = amount(
            "?RecordID", RecordCol, End, [this] { return Value(line_.record); }, "@N13_B");
        detail.add(record);

        // Shows line_ as well, which printReceipts fills with the receipt for the time it takes to
        // print.
        ReportBand& receipt = r.addBand(BandKind::Detail, "RECEIPTDETAIL", {0, 0, End, kLine});
        receipt.add(amount(
            "?ReceiptNumber", JournalCol - 300, JournalCol + 400, [this] { return Value(line_.record); }, "@n_7"));
        ReportControl receiptDate =
            cell("?ReceiptDate", DateCol, JournalCol,
                 shown([](const PrintedLine& l) { return static_cast<long long>(l.date.day); }));
        receiptDate.picture = "@d1";
        receipt.add(receiptDate);
        addDescription(receipt, shown([](const PrintedLine& l) { return l.description; }));
        receipt.add(cell("?ReceiptCheckNo", CheckCol, DebitCol, shown([](const PrintedLine& l) { return l.check; })));
        receipt.add(amount(
            "?ReceiptAmount", DebitCol, CreditCol, [this] { return Value(line_.debit); }, "@n-18_.2b"));

        // Filled from note_, which printLine and sumLine set just before they print the band.
        ReportBand& notes = r.addBand(BandKind::Detail, "NOTES", {0, 0, End, kLine});
        notes.add({.name = "?NotePrompt", .at = {PeriodCol, 0, 450, kLine}, .text = "Note:", .font = kListingFont});
        notes.add({.name = "?NoteDate",
                   .at = {DateCol, 0, 550, kLine},
                   .picture = "@d1b",
                   .use = [this] { return Value(static_cast<long long>(note_.date.day)); },
                   .font = kListingFont});
        notes.add({.name = "?NoteUser",
                   .at = {JournalCol, 0, 300, kLine},
                   .use = [this] { return Value(note_.user); },
                   .font = kListingFont});
        notes.add({.name = "?NoteHeading",
                   .at = {JournalCol + 300, 0, 1200, kLine},
                   .use = [this] { return Value(note_.heading); },
                   .font = kListingFont});
        notes.add({.name = "?NoteText",
                   .kind = ReportControlKind::Text,
                   .at = {DescriptionCol + 600, 0, End - DescriptionCol - 600, kLine},
                   .use = [this] { return Value(note_.text); },
                   .font = kListingFont,
                   .resize = true});

        ReportBand& totals = r.addBand(BandKind::Detail, "ACCOUNTTOTALS", {0, 0, End, kLine + 80});
        totals.add(
            {.name = "?TotalsRule", .kind = ReportControlKind::Line, .at = {DebitCol, 20, RecordCol - DebitCol, 0}});
        totals.add(amount(
            "?TotalDebit", DebitCol, CreditCol, [this] { return Value(totalDebit_); }, "@n-18_.2", 40));
        totals.add(amount(
            "?TotalCredit", CreditCol, RecordCol, [this] { return Value(totalCredit_); }, "@n-18_.2", 40));
        totals.add({.name = "?TotalsRule2",
                    .kind = ReportControlKind::Line,
                    .at = {DebitCol, kLine + 60, RecordCol - DebitCol, 0}});
        // `i` is captured by value, so that each band keeps its own index into balances_ after the
        // loop has ended.
        for (int i = 0; i < 4; ++i) {
            ReportBand& b = r.addBand(BandKind::Detail, balanceBand(i), {0, 0, End, kLine});
            b.add({.name = "?BalanceLabel" + std::to_string(i + 1),
                   .at = {DescriptionCol, 0, 4300, kLine},
                   .text = kBalanceLabels[i],
                   .font = kListingFont,
                   .align = TextAlign::Right});
            b.add(amount(
                "?BalanceValue" + std::to_string(i + 1), DebitCol, CreditCol, [this, i] { return Value(balances_[i]); },
                "@n-18_.2"));
        }
        ReportBand& closing = r.addBand(BandKind::Detail, "ACCOUNTBALANCE5", {0, 0, End, 100});
        closing.add({.name = "?ClosingRule", .kind = ReportControlKind::Line, .at = {0, 50, End, 0}});
    }

    void print(ReportRun& run) override {
        // The set's fields carry names from other reports. Here PRINTACCOUNTNUMBERS is the format,
        // COLORCODING 1 the running balance, INCLUDECLEARED a new page per account,
        // INCLUDECASHFLOW wrapped descriptions, COMPAREPERIOD the notes and INCLUDEOUTSTANDING the
        // receipts.
        const GLLIMITSRecord& s = run.limits();
        format_ = s.PRINTACCOUNTNUMBERS == 2   ? Format::Abbreviated
                  : s.PRINTACCOUNTNUMBERS == 3 ? Format::Summary
                                               : Format::Detail;
        running_ = s.COLORCODING == 1;
        skipEmpty_ = s.SKIPZEROBALANCE != 0;
        // Only has a meaning along with skipEmpty_: it brings back accounts without listed lines
        // when their opening or closing balance is not zero.
        nonZero_ = skipEmpty_ && s.INCLUDENOBUDGETACCOUNTS != 0;
        setHeadings(run);
        // The page break hangs on the last band of a balance block, so with totals by period it
        // comes after each period's block too.
        run.report().band("ACCOUNTBALANCE5").pageAfter = s.INCLUDECLEARED != 0;
        run.setCaption("Gathering Information ...");
        Result read;
        {
            // The inner scope ends the notice before a failed read is reported or the first
            // account is printed.
            PleaseWaitNotice notice;
            data_ = std::make_unique<DetailGathering>(s, readSetupRecord());
            read = data_->readBalances();
        }
        if (read.failed()) return run.readFailed(read);
        // Totals by period need both switches and a range of more than one period; from period 3
        // to 3 the account's own totals already are the period's.
        byPeriod_ = s.SELECTEDFP && s.BUDGETARYANALYSIS && data_->firstPeriod() < data_->lastPeriod();
        run.setCaption("Generating Report ...");
        // Account by account: only the account being printed has its lines read. The progress
        // names the account, its bar starting again and going half way by the last account.
        const size_t accounts = data_->accountsToPrint();
        run.showProgress(0, 1);
        DetailAccountLines account;
        for (size_t done = 1; data_->nextAccount(account); ++done) {
            run.showProgressText("Account " + account.account.number);
            run.showProgress(done, 2 * accounts);
            printAccount(run, account);
        }
        // The balances go with it: opening() and closing() read data_, so nothing that needs them
        // may run after this.
        data_.reset();
    }

private:
    // The first band has no number and the others count from 2: index 0 is ACCOUNTBALANCE, index 3
    // is ACCOUNTBALANCE4. ACCOUNTBALANCE5 is not a balance but the rule that closes the block.
    static std::string balanceBand(int i) {
        return i == 0 ? "ACCOUNTBALANCE" : "ACCOUNTBALANCE" + std::to_string(i + 1);
    }

    static ReportControl cell(std::string name, int from, int to, std::function<Value()> use) {
        return {
            .name = std::move(name), .at = {from, 0, to - from, kLine}, .use = std::move(use), .font = kListingFont};
    }
    // `y` moves the amount down in its band; the totals use 40 to clear the rule drawn at 20.
    static ReportControl amount(std::string name, int from, int to, std::function<Value()> use, std::string picture,
                                int y = 0) {
        return {.name = std::move(name),
                .at = {from, y, to - from, kLine},
                .picture = std::move(picture),
                .use = std::move(use),
                .font = kListingFont,
                .align = TextAlign::Right};
    }
    // Puts two controls in the same place, a one-line one and a wrapping one that starts hidden.
    // setHeadings shows one of them and hides the other, so both names must exist in every band it
    // goes through.
    static void addDescription(ReportBand& b, std::function<Value()> use) {
        b.add({.name = "?Description",
               .at = {DescriptionCol, 0, SubsidiaryCol - DescriptionCol, kLine},
               .use = use,
               .font = kListingFont});
        b.add({.name = "?Description:Wrap",
               .kind = ReportControlKind::Text,
               .at = {DescriptionCol, 0, SubsidiaryCol - DescriptionCol, kLine},
               .use = std::move(use),
               .font = kListingFont,
               .hidden = true,
               .resize = true});
    }

    // Fits the finished layout to the set's choices, so it must run after layout() and before the
    // first band prints. The titles passed to setTitle follow the order of the row in
    // printDetailBand, with the check before the subsidiary, unlike on the page. Outside the
    // Detail format three titles are blank, but their tabs stay, so the amounts keep their
    // columns.
    void setHeadings(ReportRun& run) {
        Report& r = run.report();
        const bool detail = format_ == Format::Detail;
        const std::string check = detail ? "Check #" : "", subsidiary = detail ? "Subsidiary Information" : "",
                          record = detail ? "Record #" : "";
        r.control("?CheckHeading").text = check;
        r.control("?SubsidiaryHeading").text = subsidiary;
        r.control("?RecordHeading").text = record;
        r.control("?DebitHeading").text = running_ ? "Amount" : "Debits";
        r.control("?CreditHeading").text = running_ ? "Running Bal" : "Credits";
        // Without the b a zero is printed, so that a running balance that comes down to nothing
        // still shows as a figure. printHeader puts the b back for one line.
        if (running_) {
            r.band("DETAIL").find("?Debit")->picture = "@n-21.2";
            r.band("DETAIL").find("?Credit")->picture = "@n-21.2";
        }
        const bool wrap = run.limits().INCLUDECASHFLOW != 0;
        for (const char* band : {"DETAIL", "RECEIPTDETAIL"}) {
            r.band(band).find("?Description")->hidden = wrap;
            r.band(band).find("?Description:Wrap")->hidden = !wrap;
        }
        run.setTitle(title(format_), "Period\tDate\tJournal\tDescription\t" + check + "\t" + subsidiary + "\t" +
                                         (running_ ? "Amount\tRunning Bal" : "Debits\tCredits") + "\t" + record);
    }

    // A period without a balance record for the account counts as zero, here and in closing().
    Decimal opening(int period) const {
        auto b = data_->balance(account_, period);
        return b ? b->opening() : Decimal();
    }
    Decimal closing(int period) const {
        auto b = data_->balance(account_, period);
        return b ? b->closing : Decimal();
    }

    // Prints one account from its header to its closing rule. The lines must come in period order,
    // because firstPeriod_ and lastPeriod_ are taken from them as they pass and closePeriodBlock
    // compares only with the current block.
    void printAccount(ReportRun& run, const DetailAccountLines& a) {
        // With a page per account the bars start afresh, so that each account's first line is
        // shaded alike.
        if (run.limits().INCLUDECLEARED) run.bars().restart();
        account_ = a.account.number;
        headerText_ = "Account: " + a.account.number + "  " + a.account.name;
        // The whole selected range stands for an account without listed lines; the first and last
        // lines narrow it to the periods they fall in.
        firstPeriod_ = data_->firstPeriod();
        lastPeriod_ = data_->lastPeriod();
        headerPending_ = true;
        // When empty accounts are left out the header waits for the first line, since it is not
        // yet known whether anything will follow it.
        if (!skipEmpty_) printHeader(run, firstPeriod_, format_ == Format::Detail);
        summary_.clear();
        for (const LedgerLineRow& row : a.lines) {
            // Done for the first line only: after that closePeriodBlock moves firstPeriod_
            // forward, and setting it again would keep a block from ever closing.
            if (&row == &a.lines.front()) firstPeriod_ = row.period;
            if (format_ == Format::Detail) printLine(run, row);
            else sumLine(run, row);
            lastPeriod_ = row.period;
        }
        // The summed lines can only be printed once all the account's lines are in, but must come
        // before the balances that close the last block.
        if (format_ != Format::Detail) printSummary(run);
        // No line has called for the header, yet printBalances will print this account for its
        // balances. The test matches the one there, so that the balance lines never stand without
        // a header.
        if (headerPending_ && nonZero_ && (!opening(firstPeriod_).isZero() || !closing(lastPeriod_).isZero()))
            printHeader(run, firstPeriod_, false);
        printBalances(run, firstPeriod_, lastPeriod_);
    }

    // The account's header; a running balance starts at the opening balance of `period`, shown
    // as a "Beginning Balance" line when that period moved the account and the balance is not zero.
    void printHeader(ReportRun& run, int period, bool beginningLine) {
        headerPending_ = false;
        run.printBarred("ACCOUNTHEADER", headerText_);
        if (!running_) return;
        // Set even when no "Beginning Balance" line follows, as setAmounts counts on from here.
        balance_ = opening(period);
        const auto row = data_->balance(account_, period);
        if (!beginningLine || !row || row->activity.isZero() || balance_.isZero()) return;
        // The balance goes in `credit`, the running balance column. An opening balance of 250.00
        // shows there, while the Amount column must stay blank.
        line_ = {.description = "Beginning Balance", .credit = balance_};
        ReportControl& debit = *run.report().band("DETAIL").find("?Debit");
        const std::string picture = debit.picture;
        // The running picture would print 0.00 under Amount, so the b is added for this line
        // alone. The old picture is kept as a copy because `debit` refers to the control itself.
        debit.picture = "@n-21.2b";
        printDetailBand(run);
        debit.picture = picture;
    }

    void printDetailBand(ReportRun& run) {
        run.printBarred("DETAIL", tabbed({line_.periodLabel + ".", exportDate(line_.date), line_.journal,
                                          line_.description, line_.check, line_.subsidiary, exportAmount(line_.debit),
                                          exportAmount(line_.credit), exportWhole(line_.record)}));
    }

    // A period block ends when a line of a later period comes (with totals by period).
    void closePeriodBlock(ReportRun& run, int period) {
        // With lines in periods 3, 3 and 5, the line of period 5 prints the balances from 3 to 3
        // and starts a block at 5, which printAccount closes at the end. The first line never
        // closes anything, as firstPeriod_ was just set to its period.
        if (!byPeriod_ || period == firstPeriod_) return;
        printBalances(run, firstPeriod_, firstPeriod_);
        firstPeriod_ = period;
    }

    void printLine(ReportRun& run, const LedgerLineRow& row) {
        // Must come before the amount is added: printBalances prints the totals and clears them,
        // and this line belongs to the next block.
        closePeriodBlock(run, row.period);
        (row.debit ? totalDebit_ : totalCredit_) += row.amount;
        // The first listed line brings out the delayed header. It has to come before line_ is
        // filled, because printHeader may use line_ for the "Beginning Balance".
        if (headerPending_ && skipEmpty_) printHeader(run, firstPeriod_, true);
        line_ = {.periodLabel = std::string(row.periodLabel),
                 .journal = row.journalText(),
                 .description = lineDescription(row),
                 .check = std::string(row.checkNo),
                 .subsidiary = subsidiaryText(row),
                 .date = row.date,
                 .record = row.recordId};
        setAmounts(row.debit ? row.amount : Decimal(), row.debit ? Decimal() : row.amount);
        printDetailBand(run);
        // Only the debit side of a "C/R" line is itemised, the side that holds the deposit.
        if (run.limits().INCLUDEOUTSTANDING && upper(row.journalId) == "C/R" && row.debit) printReceipts(run, row);
        if (run.limits().COMPAREPERIOD && !row.details().note.text.empty()) {
            note_ = row.details().note;
            // Goes out through print and exportRow rather than printBarred, so the note is
            // exported as a row of its own with "Note:" in the second column.
            run.report().print("NOTES");
            run.exportRow(
                tabbed({"", "Note:", exportDate(note_.date), note_.user, line_.journal, note_.heading, note_.text}));
        }
    }

    // The two amount columns: debit and credit, or the net and the running balance after it.
    void setAmounts(const Decimal& debit, const Decimal& credit) {
        if (!running_) {
            line_.debit = debit;
            line_.credit = credit;
            return;
        }
        // From a balance of 100.00, a debit of 40.00 shows 40.00 and 140.00; a credit of 25.00
        // after it shows -25.00 and 115.00. Each line must therefore pass here once, in printing
        // order.
        line_.debit = debit - credit;
        balance_ += line_.debit;
        line_.credit = balance_;
    }

    // Itemises a deposit under its line. The receipts are not added to the totals, which already
    // hold the deposit's own amount.
    void printReceipts(ReportRun& run, const LedgerLineRow& row) {
        for (const DepositReceipt& r : depositReceipts(row.period, row.recordId)) {
            // The receipt band prints from line_, so the deposit line is put aside and restored;
            // the note that may follow still exports its journal.
            const PrintedLine saved = line_;
            line_ = {
                .description = r.payer(), .check = r.checkNo, .date = r.date, .debit = r.amount, .record = r.number};
            run.printBarred("RECEIPTDETAIL",
                            "\t\t\t" + tabbed({line_.description, "", exportDate(line_.date), exportAmount(line_.debit),
                                               "", exportWhole(row.recordId)}));
            line_ = saved;
        }
    }

    // Adds a line to the summed line of its period and journal instead of printing it. Abbreviated
    // keys by the entry's number, Summary by the journal's code, so two "C/R" entries of one
    // period make two lines in the first and one in the second. A note is printed at once, and so
    // stands above the summed lines of its account.
    void sumLine(ReportRun& run, const LedgerLineRow& row) {
        (row.debit ? totalDebit_ : totalCredit_) += row.amount;
        if (headerPending_ && skipEmpty_) printHeader(run, firstPeriod_, false);
        const std::string journal =
            format_ == Format::Abbreviated ? std::to_string(row.journalNo) : std::string(row.journalId);
        // A key not seen before creates a blank line here, which is then given its texts and zero
        // amounts. The period comes first in the key, so that the map hands the lines back in
        // period order, as closePeriodBlock needs.
        SummaryLine& s = summary_[{row.period, journal}];
        if (s.journal.empty())
            s = {std::string(row.periodLabel), journal, std::string(row.journalId) + " - Posting Summary", {}, {}};
        (row.debit ? s.debit : s.credit) += row.amount;
        if (run.limits().COMPAREPERIOD && !row.details().note.text.empty()) {
            note_ = row.details().note;
            run.report().print("NOTES");
            run.exportRow(tabbed(
                {"", "Note:", exportDate(note_.date), note_.user, row.journalText(), note_.heading, note_.text}));
        }
    }

    void printSummary(ReportRun& run) {
        // sumLine has added up the totals over all periods. By period they are built again line by
        // line: with debits of 50.00 in period 3 and 70.00 in period 4, the 120.00 is dropped, the
        // first block closes with 50.00 and the last with 70.00.
        if (byPeriod_) totalDebit_ = totalCredit_ = Decimal();
        for (const auto& [key, s] : summary_) {
            closePeriodBlock(run, key.first);
            if (byPeriod_) {
                totalDebit_ += s.debit;
                totalCredit_ += s.credit;
            }
            line_ = {.periodLabel = s.periodLabel, .journal = s.journal, .description = s.description};
            setAmounts(s.debit, s.credit);
            printDetailBand(run);
        }
    }

    // The account's totals and its four balance lines for the periods `first` to `last`.
    void printBalances(ReportRun& run, int first, int last) {
        // An opening balance of 100.00, a closing one of 180.00, debits of 90.00 and credits of
        // 30.00 give 60.00 listed and 180.00 - 100.00 - 60.00 = 20.00 not listed. The third
        // balance is always the remainder, so the four lines tie by construction.
        balances_[0] = opening(first);
        balances_[3] = closing(last);
        balances_[1] = totalDebit_ - totalCredit_;
        balances_[2] = balances_[3] - balances_[0] - balances_[1];
        // Looks at both sides, not at the net: debits and credits of 50.00 each cancel out, but
        // the account did move and is printed.
        const bool moved = !totalDebit_.isZero() || !totalCredit_.isZero();
        if (moved || !skipEmpty_ || (nonZero_ && (!balances_[0].isZero() || !balances_[3].isZero()))) {
            // With a running balance the two columns hold net amounts and balances, so debit and
            // credit totals would not fit under them.
            if (!running_)
                run.printBarred("ACCOUNTTOTALS", "\t\t\t\t\tTotals:\t" +
                                                     tabbed({exportAmount(totalDebit_), exportAmount(totalCredit_)}));
            for (int i = 0; i < 4; ++i)
                run.printBarred(balanceBand(i), "\t\t\t" + tabbed({kBalanceLabels[i], exportAmount(balances_[i])}));
            run.printBarred("ACCOUNTBALANCE5", "");
        }
        // Cleared even when nothing was printed, because the next period block or account adds to
        // the same totals.
        totalDebit_ = totalCredit_ = Decimal();
    }

    Format format_ = Format::Detail;
    // The first four are set once in print() and hold for the whole run; headerPending_ is set
    // again for each account.
    bool running_ = false, skipEmpty_ = false, nonZero_ = false, byPeriod_ = false, headerPending_ = false;
    std::unique_ptr<DetailGathering> data_;
    std::string account_, headerText_;
    // The periods of the block being printed: the account's whole range, or a single period with
    // totals by period.
    int firstPeriod_ = 0, lastPeriod_ = 0;
    PrintedLine line_;
    LedgerLineNote note_;
    std::map<std::pair<int, std::string>, SummaryLine> summary_;
    // The totals cover the current block and are cleared by printBalances; balance_ runs on
    // through the whole account and is used only with a running balance.
    Decimal totalDebit_, totalCredit_, balance_;
    Decimal balances_[4];
};

}  // namespace

// `detail` is declared before the run that refers to it, and so outlives it along with the
// callbacks its bands hold.
void PrintGLDetail() {
    DetailByAccount detail;
    ReportRun({.procedureName = "PrintGLDetail",
               .pdfName = "General Ledger Detail Listing",
               .landscapeFactor = 1.3,
               .scanOrder = LimitScanOrder::FileOrder,
               .primaryRecords = postedLineCount,
               .scanCountsRecords = true,
               .icons = kListingRunIcons},
              detail)
        .run();
}

QRV_REGISTER_PROCEDURE("PRINTGLDETAIL", &PrintGLDetail);

}  // namespace qrv
