// PRINTGLPROOF: the "General Ledger Batch Proof Listing" of the unposted lines of the batches
// tagged at the batch desk (TAGQUE), batch by batch and entry by entry, limited by a saved set of
// the family "Transaction Edit Listing". One layout shows debit and credit columns, and after each
// batch the totals and difference of every line printed so far in the run; the other a signed amount with the running balance of each entry,
// which counts every line of the entry, printed or not, so that its last line shows the entry's net.
#include <memory>

#include "data/glbatch.h"
#include "data/gltrans.h"
#include "ledger/debit_credit_totals.h"
#include "ledger/kinds.h"
#include "frame/listing_frame.h"
#include "frame/report_run.h"
#include "frame/export_columns.h"
#include "reports/transactions/proof_line_limits.h"
#include "runtime/records/local_record.h"
#include "runtime/values/picture.h"
#include "runtime/values/text.h"
#include "suite/services/procedure_registry.h"
#include "suite/services/tagged_batches.h"

namespace qrv {

namespace {

// Serves both as the listing's title and as the name of its PDF.
constexpr const char* kTitle = "General Ledger Batch Proof Listing";
constexpr const char* kEmptyBatch = "No transactions found in this batch.";
constexpr const char* kNothingWithinLimits = "No transactions found within Limits.";

// Left edges of the columns. A width is the distance to the next edge, so Check runs from 2350 to
// 2900 and is 550 wide; moving one edge resizes the column before it too, and the values must stay
// in ascending order.
enum Column : int {
    Reference = 0,
    Description = 750,
    Check = 2350,
    Period = 2900,
    TransDate = 3200,
    Journal = 3750,
    Account = 4550,
    Subsidiary = 5250,
    Quantity = 6250,
    Amount = 6750,
    Balance = 7400,
    End = 8000
};
constexpr int kLine = 160;

// The values of the line being printed, already signed and clipped. The band controls read them at
// the moment a band prints, so they must be filled before that.
struct ProofLine {
    uint32_t reference = 0;
    std::string description, check, journal, account, subsidiary;
    long long period = 0;
    Date date;
    Decimal quantity, amount, balance, debit, credit;
};

// Prints through shared state: layout() ties the band controls to members by lambdas that capture
// this, and the print methods fill those members just before they print a band. The object must
// therefore stay in place, and alive, for as long as the report may print.
class ProofListing : public LimitSetReport {
public:
    void layout(Report& r) override {
        const std::pair<const char*, std::pair<int, int>> headings[] = {{"Reference", {Reference, Description}},
                                                                        {"Description", {Description, Check}},
                                                                        {"Check#", {Check, Period}},
                                                                        {"FP", {Period, TransDate}},
                                                                        {"Date", {TransDate, Journal}},
                                                                        {"Journal", {Journal, Account}},
                                                                        {"Account", {Account, Subsidiary}},
                                                                        {"Subsidiary", {Subsidiary, Quantity}}};
        for (const auto& [text, at] : headings)
            addListingHeading(r, std::string("?") + text + "Heading", text, at.first, at.second - at.first);
        // The heading starts 200 to the left to give a narrow column room: 6050 plus a width of
        // 700 ends at 6750, the same right edge as the figures below it, which start at 6100 and
        // are 650 wide.
        addListingHeading(r, "?QuantityHeading", "Quantity", Quantity - 200, Amount - Quantity + 200, TextAlign::Right);
        addListingHeading(r, "?AmountHeading", "Amount", Amount, Balance - Amount, TextAlign::Right);
        addListingHeading(r, "?BalanceHeading", "Balance", Balance, End - Balance, TextAlign::Right);

        // Two bands with the same columns up to the quantity; printGroup() picks one by
        // runningBalance_. They differ in what the last two columns read.
        lineBand(
            r, "Detail", [this] { return Value(line_.amount); }, [this] { return Value(line_.balance); });
        lineBand(
            r, "DetailCD", [this] { return Value(line_.debit); }, [this] { return Value(line_.credit); });
        // The extra 60 makes room for the rule: it lies at 20, the texts start at 40 and end at
        // 200, inside a height of 220.
        ReportBand& totals = r.addBand(BandKind::Detail, "TotalCD", {0, 0, End, kLine + 60});
        totals.add({.name = "?TotalRule", .kind = ReportControlKind::Line, .at = {Amount, 20, End - Amount, 0}});
        totals.add(caption("?TotalsPrompt", "Totals:", 40));
        // The totals' picture has no trailing b, so a total of zero is still printed, while the
        // differences below leave a zero blank and show a figure on one side.
        totals.add(number(
            "?TotalDebits", Amount, [this] { return Value(totals_.debits); }, "@n-15.2", 40));
        totals.add(number(
            "?TotalCredits", Balance, [this] { return Value(totals_.credits); }, "@n-15.2", 40));
        ReportBand& difference = r.addBand(BandKind::Detail, "TotalDifference", {0, 0, End, kLine});
        difference.add(caption("?DifferencePrompt", "Difference:", 0));
        difference.add(number(
            "?CreditDifference", Amount, [this] { return Value(totals_.debitDifference()); }, "@n-15.2b", 0));
        difference.add(number(
            "?DebitDifference", Balance, [this] { return Value(totals_.creditDifference()); }, "@n-15.2b", 0));
        // A band without controls, printed for its height alone as the gap after an entry.
        r.addBand(BandKind::Detail, "Space", {0, 0, End, kLine});
        ReportBand& batch = r.addBand(BandKind::Detail, "BatchHeader", {0, 0, End, kLine + 80});
        batch.add({.name = "?GLB:BATCHID",
                   .at = {Reference, 40, 700, kLine},
                   .picture = "@n_5",
                   .use = [this] { return Value(static_cast<long long>(batch_.BATCHID)); },
                   .font = {.face = "Arial", .size = 8, .bold = true}});
        batch.add({.name = "?GLB:Description",
                   .at = {Description, 40, 3000, kLine},
                   .use = [this] { return Value(clip(batch_.Description.str())); },
                   .font = {.face = "Arial", .size = 8, .bold = true}});
        // One band serves both messages, because its text is read from emptyText_ when it prints.
        ReportBand& empty = r.addBand(BandKind::Detail, "EmptyBatch", {0, 0, End, kLine});
        empty.add({.name = "?EmptyString",
                   .at = {Description, 0, 4000, kLine},
                   .use = [this] { return Value(emptyText_); },
                   .font = kListingFont});
    }

    // runningBalance_ is settled first, since the headings, the export titles and the choice of
    // bands all follow from it.
    void print(ReportRun& run) override {
        const GLLIMITSRecord& s = run.limits();
        runningBalance_ = s.BUDGETARYANALYSIS == 1;
        // layout() is given the report but not the limit set, so it names the columns for the
        // running balance and they are renamed here for the other layout.
        if (!runningBalance_) {
            run.report().control("?AmountHeading").text = "Debits";
            run.report().control("?BalanceHeading").text = "Credits";
        }
        // The tabs must match the rows printGroup() exports: nine common columns, then the two
        // that depend on the layout.
        run.setTitle(
            kTitle, std::string("Reference\tDescription\tCheck #\tFP\tDate\tJournal\tAccount\tSubsidiary\tQuantity\t") +
                        (runningBalance_ ? "Amount\tBalance" : "Debits\tCredits"));
        // With no batch tagged the loop does not run, and no batch header or message is printed.
        const std::vector<uint16_t> batches = taggedBatches();
        for (size_t i = 0; i < batches.size(); ++i) {
            run.showProgress(i, batches.size());
            printBatch(run, batches[i]);
        }
    }

private:
    static ReportControl caption(std::string name, std::string text, int y) {
        return {.name = std::move(name),
                .at = {Subsidiary, y, Quantity - Subsidiary, kLine},
                .text = std::move(text),
                .font = kListingFont};
    }
    // The width is fixed at 650, which makes a figure placed at Amount (6750) end exactly where
    // Balance starts (7400).
    static ReportControl number(std::string name, int x, std::function<Value()> use, std::string picture, int y) {
        return {.name = std::move(name),
                .at = {x, y, 650, kLine},
                .picture = std::move(picture),
                .use = std::move(use),
                .font = kListingFont,
                .align = TextAlign::Right};
    }
    static ReportControl text(std::string name, int from, int to, std::function<Value()> use) {
        return {
            .name = std::move(name), .at = {from, 0, to - from, kLine}, .use = std::move(use), .font = kListingFont};
    }

    // Builds one of the two line bands. The controls hold no values of their own; they look into
    // line_ each time the band prints.
    void lineBand(Report& r, const std::string& name, std::function<Value()> first, std::function<Value()> second) {
        ReportBand& b = r.addBand(BandKind::Detail, name, {0, 0, End, kLine});
        ReportControl reference = number(
            "?GLTB:RECORDID", Reference, [this] { return Value(static_cast<long long>(line_.reference)); }, "@n_9", 0);
        // 750 - 0 - 100 = 650, which leaves a gap of 100 before the description.
        reference.at.w = Description - Reference - 100;
        b.add(reference);
        b.add(text("?GLTB:Description", Description, Check, [this] { return Value(line_.description); }));
        b.add(text("?GLTB:CheckNo", Check, Period, [this] { return Value(line_.check); }));
        b.add({.name = "?GLTB:FISCALPERIOD",
               .at = {Period, 0, TransDate - Period, kLine},
               .picture = "@n3",
               .use = [this] { return Value(line_.period); },
               .font = kListingFont});
        b.add({.name = "?GLTB:TRANSDATE",
               .at = {TransDate, 0, Journal - TransDate, kLine},
               .picture = "@d1b",
               .use = [this] { return Value(static_cast<long long>(line_.date.day)); },
               .font = kListingFont});
        b.add(text("?JournalString", Journal, Account, [this] { return Value(line_.journal); }));
        b.add(text("?GLTB:AccountNumber", Account, Subsidiary, [this] { return Value(line_.account); }));
        b.add(text("?GLTB:SUBSIDIARYCODE", Subsidiary, Quantity, [this] { return Value(line_.subsidiary); }));
        b.add(number(
            "?SubsidiaryQuantity", Quantity - 150, [this] { return Value(line_.quantity); }, "@n-15.2b", 0));
        // The control names hang on the band's name, so renaming "Detail" would also rename its
        // amount and balance controls.
        b.add(number(name == "Detail" ? "?Amount" : "?DebitAmount", Amount, std::move(first), "@n-15.2b", 0));
        b.add(
            number(name == "Detail" ? "?RunningBalance" : "?CreditAmount", Balance, std::move(second), "@n-15.2b", 0));
    }

    // Prints the batch's header, then its entries in key order, and closes with either a message
    // or the totals. What printGroup() leaves in printedInBatch_ and emptyText_ decides which.
    void printBatch(ReportRun& run, uint16_t batchNo) {
        LocalRecord<GLBATCHRecord> batch;
        batch.rec.BATCHID = batchNo;
        // A tagged batch without a record of its own is still printed: the buffer is cleared of
        // what it held and the number put back, so the header shows the number with a blank
        // description.
        if (batch.file().tryFetch("KEYBATCHID") != 0) {
            batch.file().clearBuffer();
            batch.rec.BATCHID = batchNo;
        }
        // The header's controls read the member, as the local record ends with this method.
        batch_ = batch.rec;
        run.report().print("BatchHeader");
        run.exportRow("\t\t\t\t\t" + std::to_string(batchNo) + " " + clip(batch_.Description.str()));
        run.exportRow("");
        // Both are reset before the entries are read. The text starts as the message for a batch
        // without lines, and printGroup() replaces it at the first line it meets, whether or not
        // that line passes.
        emptyText_ = kEmptyBatch;
        printedInBatch_ = false;
        LocalRecord<GLTRANSGROUPRecord> group;
        // The group record keeps the batch number as text, so the key is set with text but the
        // loop compares numbers. Reading from "12", a following "120" converts to 120, differs
        // from 12 and ends the loop.
        group.rec.BATCHID = std::to_string(batchNo);
        group.file().setAt("KEYBATCHID");
        while (group.file().tryNext() == 0 && valueToLong(Value(clip(group.rec.BATCHID.str()))) == batchNo)
            printGroup(run, group.rec.GROUPID);
        // A batch with nothing printed gets a message and no totals. The running-balance layout
        // has no totals either, since its balance column already shows the net.
        if (!printedInBatch_) {
            run.report().print("EmptyBatch");
            run.exportRow("\t\t\t\t\t" + emptyText_);
            run.exportRow("");
        } else if (!runningBalance_) {
            printTotals(run);
        }
    }

    // Reads the lines of one entry in key order, stopping at the first line of another group or at
    // the end of the file. The limits decide what is printed, not what is read.
    void printGroup(ReportRun& run, uint16_t groupId) {
        const GLLIMITSRecord& s = run.limits();
        // Local to the entry, so it starts from zero each time. With lines of 100 debit, 40 credit
        // and 60 credit it runs 100, 60, 0; if the limits leave out the second, the listing shows
        // 100 and then 0.
        Decimal balance;
        LocalRecord<GLTRANSBRecord> l;
        l.rec.GROUPID = groupId;
        l.file().setAt("KEYGROUPID");
        while (l.file().tryNext() == 0 && l.rec.GROUPID == groupId) {
            // Whatever is not read as a debit is treated as a credit and gets the minus sign.
            const bool debit = kindOf<DebitCredit>(l.rec.CREDITDEBIT.str()) == DebitCredit::Debit;
            // Clears the line before, or its debit would still stand beside this line's credit.
            line_ = {};
            line_.amount = debit ? l.rec.AMOUNT.value() : -l.rec.AMOUNT.value();
            line_.quantity = debit ? l.rec.SUBSIDIARYQUANTITY.value() : -l.rec.SUBSIDIARYQUANTITY.value();
            balance += line_.amount;
            line_.balance = balance;
            const long long journalNo = l.rec.JournalNo.value().toLong();
            line_.journal = clip(l.rec.JournalID.str()) + " " + (journalNo ? std::to_string(journalNo) : "Auto") + "-" +
                            std::to_string(l.rec.LINENO.value().toLong());
            // Set ahead of the limit check, so that a batch whose lines all fail it says so
            // instead of claiming to have none.
            emptyText_ = kNothingWithinLimits;
            // Built at the first line met and then kept for the whole run, which saves making the
            // filter again for each line. A change to the set during the run would not be noticed.
            if (!selected_) selected_ = std::make_unique<LineCheck<GLTRANSBRecord>>(proofLineSelection(s));
            // Must stay below the balance: a line skipped here has already been added to it.
            if (!selected_->passes(l.rec)) continue;
            printedInBatch_ = true;
            line_.reference = l.rec.RECORDID;
            line_.description = clip(l.rec.Description.str());
            line_.check = clip(l.rec.CheckNo.str());
            line_.period = l.rec.FISCALPERIOD.value().toLong();
            line_.date = l.rec.TRANSDATE;
            line_.account = clip(l.rec.AccountNumber.str());
            line_.subsidiary = clip(l.rec.SUBSIDIARYCODE.str());
            // The columns both layouts export, in the order of the titles set in print(). The
            // period goes through its picture and is then moved left, to drop the picture's
            // padding.
            const std::string common =
                tabbed({std::to_string(line_.reference), line_.description, line_.check,
                        leftJustify(formatPicture(line_.period, "@n3")), exportDate(line_.date), line_.journal,
                        line_.account, line_.subsidiary, exportAmount(line_.quantity)});
            if (runningBalance_) {
                run.report().print("Detail");
                run.exportRow(common + "\t" + tabbed({exportAmount(line_.amount), exportAmount(line_.balance)}));
                // Leaves before totals_ is touched, so the totals gather amounts in the debit and
                // credit layout alone.
                continue;
            }
            (debit ? line_.debit : line_.credit) = l.rec.AMOUNT.value();
            // Takes the amount as stored, without the sign line_.amount carries; the side is given
            // by the kind.
            totals_.add(debit ? DebitCredit::Debit : DebitCredit::Credit, l.rec.AMOUNT.value());
            run.report().print("DetailCD");
            run.exportRow(common + "\t" + tabbed({exportAmount(line_.debit), exportAmount(line_.credit)}));
        }
        if (printedInBatch_) {
            run.report().print("Space");
            run.exportRow("");
        }
    }

    // The run's totals so far; a difference stands under the column that is short.
    void printTotals(ReportRun& run) {
        // Eight tabs put the caption in the ninth exported column, Quantity, so the two sums fall
        // under Debits and Credits.
        run.report().print("TotalCD");
        run.exportRow("\t\t\t\t\t\t\t\tTotals:\t" +
                      tabbed({exportAmount(totals_.debits), exportAmount(totals_.credits)}));
        // Equal sums end the block here, without a difference line.
        if (totals_.balanced()) return;
        run.report().print("TotalDifference");
        run.exportRow("\t\t\t\t\t\t\t\tDifference:\t" +
                      tabbed({exportAmount(totals_.debitDifference()), exportAmount(totals_.creditDifference())}));
    }

    // Chosen once in print() and fixed for the run.
    bool runningBalance_ = false;
    bool printedInBatch_ = false;
    GLBATCHRecord batch_;
    std::string emptyText_;
    ProofLine line_;
    DebitCreditTotals totals_;  // every line printed so far, never restarted between batches
    std::unique_ptr<LineCheck<GLTRANSBRecord>> selected_;  // the set's limits
};

// Counts the whole file of unposted lines, whatever batches are tagged or limits set; the run
// takes it as its number of primary records.
long long unpostedLineCount() {
    LocalRecord<GLTRANSBRecord> line;
    return line.file().records();
}

}  // namespace

// The listing is a local that outlives the run, as the report's controls point back into it.
void PrintGLProof() {
    ProofListing proof;
    ReportRun({.procedureName = "PrintGLProof",
               .pdfName = kTitle,
               .landscapeFactor = 1.3,
               .scanOrder = LimitScanOrder::ByLimitId,
               .primaryRecords = unpostedLineCount,
               .departmentLine = false,
               .scanCountsRecords = true,
               .icons = kListingRunIcons},
              proof)
        .run();
}

// Makes the procedure reachable by this name, so the text must match what callers ask for.
QRV_REGISTER_PROCEDURE("PRINTGLPROOF", &PrintGLProof);

}  // namespace qrv
