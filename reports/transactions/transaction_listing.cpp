// PRINTGLTRANS: the "General Ledger Transaction Listing" of the posted lines a saved set of the
// family "Transaction File Listing" selects, in the order of its first selected range: a signed
// amount with a running balance over the whole listing, or debit and credit columns with their
// totals and the difference; each line's note under it when asked.
#include <algorithm>
#include <memory>
#include <vector>

#include "data/gltrans.h"
#include "data/systems.h"
#include "frame/listing_frame.h"
#include "frame/report_run.h"
#include "frame/export_columns.h"
#include "ledger/debit_credit_totals.h"
#include "reports/transactions/ledger_line_filter.h"
#include "reports/transactions/ledger_line_row.h"
#include "runtime/values/picture.h"
#include "runtime/values/text.h"
#include "suite/services/limit_ranges.h"
#include "suite/services/please_wait.h"
#include "suite/services/procedure_registry.h"

namespace qrv {

namespace {

// Serves both as the listing's title and as the name of its PDF.
constexpr const char* kTitle = "General Ledger Transaction Listing";
// Printed once below the listing, however many lines are marked with the asterisk it explains.
constexpr const char* kMissingBudget = "*NOTE: Job budget does not exist for this Job/Costcode combination!";
// Ten zeros, compared with the whole cost code in subsidiaryText(); a line with this code needs no
// budget row.
constexpr const char* kIncomeCostCode = "0000000000";

// Columns across the page (thousandths of an inch from the detail area's left edge).
enum Column : int {
    Account = 0,
    Period = 650,
    TransDate = 1000,
    Journal = 1550,
    Description = 2300,
    Check = 4150,
    Subsidiary = 4600,
    Quantity = 5500,
    Amount = 6000,
    Balance = 6700,
    Record = 7400,
    End = 8000
};
// Height of one printed line; bands that need space above their text add to it.
constexpr int kLine = 160;

// Holds one row at a time: printRow() works out the texts and amounts of row_ into members, and
// the controls made in layout() read those members when a band prints. A member must therefore be
// set before its band is printed, and the object must not move while the report is in use.
class TransactionListing : public LimitSetReport {
public:
    void layout(Report& r) override {
        addListingHeading(r, "?AccountHeading", "Account", Account, Period - Account);
        addListingHeading(r, "?PeriodHeading", "Period", Period, TransDate - Period);
        addListingHeading(r, "?DateHeading", "Date", TransDate, Journal - TransDate);
        addListingHeading(r, "?JournalHeading", "Journal", Journal, Description - Journal);
        addListingHeading(r, "?DescriptionHeading", "Description", Description, Check - Description);
        addListingHeading(r, "?CheckHeading", "Check #", Check, Subsidiary - Check);
        addListingHeading(r, "?CostHeading", "Cost", Subsidiary, Quantity - Subsidiary);
        // Both words of this heading sit at the same left edge; raising the first by 150 stacks it
        // on top of "Disbursement".
        r.control("?CostHeading").at.y -= 150;
        addListingHeading(r, "?DisbursementHeading", "Disbursement", Subsidiary, Quantity - Subsidiary);
        addListingHeading(r, "?QuantityHeading", "Quantity", Quantity, Amount - Quantity, TextAlign::Right);
        addListingHeading(r, "?AMOUNTPROMPT", "Amount", Amount, Balance - Amount, TextAlign::Right);
        addListingHeading(r, "?BALANCEPROMPT", "Balance", Balance, Record - Balance, TextAlign::Right);
        addListingHeading(r, "?RecordHeading", "Record#", Record, End - Record, TextAlign::Right);

        // A running balance that comes to zero must still be seen, so these pictures lack the
        // trailing b. The debit and credit pair below has it, which leaves the unused side of a
        // line blank.
        detailBand(
            r, "DETAIL", [this] { return Value(signedAmount_); }, "@n-15.2", [this] { return Value(balance_); },
            "@n-15.2");
        detailBand(
            r, "DETAILCD", [this] { return Value(debit_); }, "@n-15.2b", [this] { return Value(credit_); }, "@n-15.2b");

        ReportBand& totals = r.addBand(BandKind::Detail, "TOTALCD", {0, 0, End, kLine + 60});
        // The rule starts at 6000 and is 8000 - 6000 - 600 = 1400 long, so it ends at 7400, where
        // the record number column begins.
        totals.add({.name = "?TotalRule", .kind = ReportControlKind::Line, .at = {Amount, 20, End - Amount - 600, 0}});
        totals.add(text("?TotalsPrompt", "Totals:", Quantity, 40));
        totals.add(number(
            "?TOTALDEBITS", [this] { return Value(totals_.debits); }, "@n-15.2", Amount, 40));
        totals.add(number(
            "?TOTALCREDITS", [this] { return Value(totals_.credits); }, "@n-15.2", Balance, 40));
        // Its figures are blank when zero, so that the difference shows on one side.
        ReportBand& difference = r.addBand(BandKind::Detail, "TOTALDIFFERENCE", {0, 0, End, kLine});
        difference.add(text("?DifferencePrompt", "Difference:", Quantity, 0));
        difference.add(number(
            "?DEBITDIFFERENCE", [this] { return Value(totals_.debitDifference()); }, "@n-15.2b", Amount, 0));
        difference.add(number(
            "?CREDITDIFFERENCE", [this] { return Value(totals_.creditDifference()); }, "@n-15.2b", Balance, 0));
        // The text starts at 100 to stand clear of the lines above and ends at 260, the full
        // height of the band.
        ReportBand& error = r.addBand(BandKind::Detail, "ERRORLINE", {0, 0, End, kLine + 100});
        error.add({.name = "?ERRORSTRING",
                   .at = {Description, 100, 5000, kLine},
                   .use = [this] { return Value(errorText_); },
                   .font = kListingFont});
        // Reads the note straight from row_, so it has to be printed before the next row replaces
        // it. A row without details yields the shared empty ones, and the controls need no test of
        // their own.
        ReportBand& notes = r.addBand(BandKind::Detail, "NOTES", {0, 0, End, kLine});
        notes.add(text("?NotePrompt", "Note:", Period, 0));
        notes.add({.name = "?LPQNOTEDATE",
                   .at = {TransDate, 0, Journal - TransDate, kLine},
                   .picture = "@d1b",
                   .use = [this] { return Value(static_cast<long long>(row_.details().note.date.day)); },
                   .font = kListingFont});
        notes.add({.name = "?LPQNOTEUSERID",
                   .at = {Journal, 0, 400, kLine},
                   .use = [this] { return Value(row_.details().note.user); },
                   .font = kListingFont});
        notes.add({.name = "?LPQNOTEHEADING",
                   .at = {Description, 0, Check - Description, kLine},
                   .use = [this] { return Value(row_.details().note.heading); },
                   .font = kListingFont});
        // A text control allowed to resize, as a note can be longer than one line of the column
        // holds.
        notes.add({.name = "?LPQNOTENOTE",
                   .kind = ReportControlKind::Text,
                   .at = {Check, 0, End - Check, kLine},
                   .use = [this] { return Value(row_.details().note.text); },
                   .font = kListingFont,
                   .resize = true});
    }

    // Settles the layout, opens the reader, counts, then prints row by row, and leaves the totals
    // for last because they are known once the reading is over.
    void print(ReportRun& run) override {
        const GLLIMITSRecord& set = run.limits();
        // Comes before setColumns(), which names the columns by it.
        runningBalance_ = set.BUDGETARYANALYSIS == 1;
        setColumns(run);
        // Declared outside the block below, so that the reader lives on after the notice has gone.
        std::unique_ptr<LedgerLineReader> reader;
        long long selected = 0;
        {
            // The notice lasts as long as this block, covering the preparation and the count; it
            // is gone before the first row prints.
            PleaseWaitNotice notice;
            // The set's list of accounts is fetched just when the set chooses accounts by list;
            // otherwise the filter is given an empty one.
            const std::vector<std::string> listed =
                accountChoice(set) == AccountChoice::List ? limitAccountList(set.LimitID) : std::vector<std::string>{};
            // SKIPZEROBALANCE is the flag that asks for notes in this listing. printRow() tests it
            // again, and the two must agree, or notes would be read and not printed.
            reader = std::make_unique<LedgerLineReader>(ledgerLineFilter(set, listed, readSetupRecord()),
                                                        set.SKIPZEROBALANCE != 0);
            // May be -1 when the lines cannot be counted. It is raised to 0 before the cast to an
            // unsigned size, which would turn -1 into a huge number. The count can also exceed the
            // rows printed, since payroll lines hidden from the user are included.
            selected = reader->count();
        }
        // Shares ownership of the texts: the reader ends with this method, while row_ stays in the
        // listing and still views into them.
        rowTexts_ = reader->texts();
        // Each row prints as it is read: the listing holds one row, however long. The progress
        // measures against the lines the set selects, counted before.
        run.startRows(static_cast<size_t>(std::max(0LL, selected)));
        // Counts the rows handed on, not those selected, so the totals depend on what was really
        // printed.
        size_t printed = 0;
        // A row's texts are valid until the next one is read, so all printing of it happens inside
        // this call. Collecting the rows for later would leave their views pointing at replaced
        // text.
        reader->readEach([&](LedgerLineRow&& row) {
            ++printed;
            run.rowPrinted();
            row_ = std::move(row);
            printRow(run);
        });
        printTotals(run, printed > 0);
    }

private:
    static ReportControl text(std::string name, std::string caption, int x, int y) {
        return {.name = std::move(name), .at = {x, y, 900, kLine}, .text = std::move(caption), .font = kListingFont};
    }
    // The width of 700 makes the figure columns meet: from Amount, 6000 + 700 = 6700 is Balance,
    // and from there 7400 is Record.
    static ReportControl number(std::string name, std::function<Value()> use, std::string picture, int x, int y) {
        return {.name = std::move(name),
                .at = {x, y, 700, kLine},
                .picture = std::move(picture),
                .use = std::move(use),
                .font = kListingFont,
                .align = TextAlign::Right};
    }

    // Builds either line band; the caller supplies what the two amount columns read and how they
    // are formatted, and the rest is the same in both.
    void detailBand(Report& r, const std::string& name, std::function<Value()> first, std::string firstPicture,
                    std::function<Value()> second, std::string secondPicture) {
        ReportBand& b = r.addBand(BandKind::Detail, name, {0, 0, End, kLine});
        // Wraps a getter so that it is applied to row_ at print time, not to the row present when
        // the band is built, which is still an empty one.
        auto field = [this](auto get) { return [this, get] { return Value(get(row_)); }; };
        b.add({.name = "?LPQACCOUNT",
               .at = {Account, 0, Period - Account, kLine},
               .use = field([](const LedgerLineRow& l) { return l.account; }),
               .font = kListingFont});
        // The label is a view into the reader's texts, so it is copied into a string for the
        // value.
        b.add({.name = "?LPQPERIOD",
               .at = {Period, 0, TransDate - Period, kLine},
               .use = field([](const LedgerLineRow& l) { return std::string(l.periodLabel); }),
               .font = kListingFont});
        b.add({.name = "?LPQDATE",
               .at = {TransDate, 0, Journal - TransDate, kLine},
               .picture = "@d1b",
               .use = field([](const LedgerLineRow& l) { return static_cast<long long>(l.date.day); }),
               .font = kListingFont});
        b.add({.name = "?JOURNALSTRING",
               .at = {Journal, 0, Description - Journal, kLine},
               .use = [this] { return Value(journal_); },
               .font = kListingFont});
        b.add({.name = "?DESCRIPTIONSTRING",
               .at = {Description, 0, Check - Description, kLine},
               .use = [this] { return Value(description_); },
               .font = kListingFont});
        // Lies exactly over the one-line description and starts hidden. setColumns() shows one of
        // the two; with both visible the text would print twice in the same place.
        b.add({.name = "?DESCRIPTIONSTRING:LONG",
               .kind = ReportControlKind::Text,
               .at = {Description, 0, Check - Description, kLine},
               .use = [this] { return Value(description_); },
               .font = kListingFont,
               .hidden = true,
               .resize = true});
        b.add({.name = "?LPQCHECKNO",
               .at = {Check, 0, Subsidiary - Check, kLine},
               .use = field([](const LedgerLineRow& l) { return std::string(l.checkNo); }),
               .font = kListingFont});
        b.add({.name = "?SUBSIDIARY",
               .at = {Subsidiary, 0, Quantity - Subsidiary, kLine},
               .use = [this] { return Value(subsidiary_); },
               .font = kListingFont});
        // Starts 200 to the left of its column: 5300 + 700 = 6000, so the quantity ends where
        // Amount begins.
        b.add(number(
            "?SUBSIDIARYQUANTITY", [this] { return Value(quantity_); }, "@n-15.2b", Quantity - 200, 0));
        // The control names depend on the band being called "DETAIL", so a renamed band would get
        // the debit and credit names.
        b.add(number(name == "DETAIL" ? "?AMOUNT" : "?DEBITAMOUNT", std::move(first), std::move(firstPicture), Amount,
                     0));
        b.add(number(name == "DETAIL" ? "?RUNNINGBALANCE" : "?CREDITAMOUNT", std::move(second),
                     std::move(secondPicture), Balance, 0));
        b.add({.name = "?LPQRECORDID",
               .at = {Record, 0, End - Record, kLine},
               .picture = "@n13",
               .use = field([](const LedgerLineRow& l) { return static_cast<long long>(l.recordId); }),
               .font = kListingFont,
               .align = TextAlign::Right});
    }

    // Fits the finished layout to the limit set, which layout() does not receive. It needs
    // runningBalance_ already set.
    void setColumns(ReportRun& run) {
        Report& r = run.report();
        const GLLIMITSRecord& set = run.limits();
        if (!runningBalance_) {
            r.control("?AMOUNTPROMPT").text = "Debits";
            r.control("?BALANCEPROMPT").text = "Credits";
        }
        // INCLUDECASHFLOW is the flag that lets long descriptions wrap in this listing.
        const bool wrap = set.INCLUDECASHFLOW != 0;
        // Both bands are adjusted, though a run prints just one of them. The result of find() is
        // used directly, so the names here must stay the same as in detailBand().
        for (const char* band : {"DETAIL", "DETAILCD"}) {
            r.band(band).find("?DESCRIPTIONSTRING")->hidden = wrap;
            r.band(band).find("?DESCRIPTIONSTRING:LONG")->hidden = !wrap;
        }
        // Eight common columns, two amounts and the record number, in the order printRow() exports
        // them.
        run.setTitle(
            kTitle, std::string("Account\tPeriod\tDate\tJournal\tDescription\tCheck #\tCost Dusbursement\tQuantity\t") +
                        (runningBalance_ ? "Amount\tBalance" : "Debits\tCredits") + "\tRecord #");
    }

    // The job, equipment or "None" column; a job line without a budget row is marked.
    std::string subsidiaryText() {
        // Besides returning the text, this may set errorText_, which printTotals() prints at the
        // end; it is meant to be called once for each printed row.
        const LedgerLineDetails& d = row_.details();
        if (row_.subsidiaryId == "J") {
            // Cost code and type are joined without a blank: job 1001, code 0200 and type L give
            // "J 1001 0200L", followed by the group code. If the budget has no row for the code, "
            // *" is added.
            std::string text = "J " + d.jobId + " " + d.costCode + d.costType;
            // The income code passes even without a budget row, so it neither gets the mark nor
            // causes the message.
            if (d.hasBudgetRow || d.costCode == kIncomeCostCode) return text + d.groupCode;
            errorText_ = kMissingBudget;
            return text + d.groupCode + " *";
        }
        if (row_.subsidiaryId == "E") return "E " + d.equipmentId + " " + d.costCategory;
        return "None";
    }

    // First works out the members the controls read, then prints the band, then the note. Printing
    // earlier would show values of the row before.
    void printRow(ReportRun& run) {
        description_ = lineDescription(row_);
        signedAmount_ = row_.signedAmount();
        quantity_ = row_.signedQuantity();
        // Runs over the whole listing and is not reset between accounts: a debit of 100 and a
        // credit of 30 show 100 and then 70. The amounts are stored without a sign, so the sign
        // comes from signedAmount().
        balance_ += signedAmount_;
        journal_ = row_.journalText();
        subsidiary_ = subsidiaryText();
        // The columns both layouts export, in the order of the titles. The period gets a closing
        // dot here that the printed band does not have.
        const std::string common =
            tabbed({row_.account, std::string(row_.periodLabel) + ".", exportDate(row_.date), journal_, description_,
                    std::string(row_.checkNo), subsidiary_, exportAmount(quantity_)});
        const std::string record = exportWhole(row_.recordId);
        if (runningBalance_) {
            run.printBarred("DETAIL",
                            common + "\t" + tabbed({exportAmount(signedAmount_), exportAmount(balance_), record}));
        } else {
            // One side takes the amount and the other is set to zero, which clears what the row
            // before left there.
            debit_ = row_.debit ? row_.amount : Decimal();
            credit_ = row_.debit ? Decimal() : row_.amount;
            totals_.add(row_.debit ? DebitCredit::Debit : DebitCredit::Credit, row_.amount);
            run.printBarred("DETAILCD", common + "\t" + tabbed({exportAmount(debit_), exportAmount(credit_), record}));
        }
        // The note's text decides: a note with just a heading is not printed. The line follows its
        // row directly, so the two stay together in the export as well.
        if (run.limits().SKIPZEROBALANCE && !row_.details().note.text.empty()) {
            run.report().print("NOTES");
            run.exportRow(tabbed({"", "Note:", exportDate(row_.details().note.date), row_.details().note.user, journal_,
                                  row_.details().note.heading, row_.details().note.text}));
        }
    }

    // Closes the listing. Totals belong to the debit and credit layout and need at least one row;
    // the budget message is independent of both and can follow either layout.
    void printTotals(ReportRun& run, bool anyRow) {
        if (!runningBalance_ && anyRow) {
            run.report().print("TOTALCD");
            run.exportRow("\t\t\t\t\t\t\tTotals:\t" +
                          tabbed({exportAmount(totals_.debits), exportAmount(totals_.credits)}));
            // The difference line is left out when the two sums agree.
            if (!totals_.balanced()) {
                run.report().print("TOTALDIFFERENCE");
                run.exportRow("\t\t\t\t\t\t\tDifference:\t" + tabbed({exportAmount(totals_.debitDifference()),
                                                                      exportAmount(totals_.creditDifference())}));
            }
        }
        // Filled by subsidiaryText() if some job line lacked its budget row, and never cleared, so
        // one such line anywhere in the listing is enough.
        if (!errorText_.empty()) {
            run.report().print("ERRORLINE");
            run.exportRow("");
            run.exportRow(errorText_);
            run.exportRow("");
        }
    }

    bool runningBalance_ = false;
    std::shared_ptr<const LedgerLineTexts> rowTexts_;  // what the rows' texts view, kept as long as row_
    // Declared after rowTexts_ and so destroyed before it, which keeps the views valid to the end.
    LedgerLineRow row_;
    std::string description_, journal_, subsidiary_, errorText_;
    Decimal signedAmount_, quantity_, balance_, debit_, credit_;
    DebitCreditTotals totals_;
};

}  // namespace

// The listing is a local that outlives the run, because the report's controls point back into it.
// The record count passed is that of the whole posted file; the lines selected are counted later,
// in print().
void PrintGLTrans() {
    TransactionListing listing;
    ReportRun({.procedureName = "PrintGLTrans",
               .pdfName = kTitle,
               .landscapeFactor = 1.25,
               .scanOrder = LimitScanOrder::FileOrder,
               .primaryRecords = postedLineCount,
               .scanCountsRecords = true,
               .icons = kListingRunIcons},
              listing)
        .run();
}

// Makes the procedure reachable by this name, so the text must match what callers ask for.
QRV_REGISTER_PROCEDURE("PRINTGLTRANS", &PrintGLTrans);

}  // namespace qrv
