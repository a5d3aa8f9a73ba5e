// "Outstanding Transaction Listing": every line outstanding at the reconciliation — the wizard's
// unmarked lines for the reconciliation in progress, or what was outstanding at a finished one as
// its view worked it out — with a running subtotal, closed by the outstanding analysis.
#include <algorithm>

#include "bankrec/bankrec_procedures.h"
#include "bankrec/outstanding_party.h"
#include "bankrec/reconciliation_work.h"
#include "bankrec/report_columns.h"
#include "data/glmaster.h"
#include "data/glrec.h"
#include "data/gltrans.h"
#include "frame/export_columns.h"
#include "frame/report_run.h"
#include "ledger/kinds.h"
#include "runtime/records/local_record.h"
#include "runtime/values/picture.h"
#include "runtime/values/text.h"
#include "suite/services/call_globals.h"
#include "suite/services/procedure_registry.h"

namespace qrv {

namespace {

constexpr const char* kTitle = "Outstanding Transaction Listing";
// Left edges of the columns. Each detail field runs to the next edge, so the amount is 6800 - 5900
// = 900 wide.
enum Column : int {
    Period = 0,
    When = 450,
    Journal = 1150,
    Check = 2100,
    Text = 2700,
    Subsidiary = 5000,
    Amount = 5900,
    Subtotal = 6800,
    Record = 7600,
    End = 8000
};

// One printed line, its texts and signed amount worked out beforehand. The subtotal depends on the
// rows above it, so it is filled only after the sort.
struct Row {
    GLTRANSRecord line;
    Decimal amount, subtotal;
    std::string journal, description, subsidiary;
};

// Works in two stages: layout builds bands whose functions read row_, rec_ and the shared
// reconciliation work, and print gathers the rows, puts each into row_ and prints its band. The
// functions run when a band is printed, so row_ must be set first, and the object must not be
// moved in between because they hold its address.
class OutstandingListing : public LimitSetReport {
public:
    OutstandingListing(const GLRECRecord& rec, bool card) : rec_(rec), card_(card) {}

    void layout(Report& r) override {
        // Each entry is a heading with its left and right edge. The control's name is made from
        // the text: "Disbursement" becomes "?DisbursementHeading", which is looked up below, so
        // changing the text breaks that lookup.
        const std::pair<const char*, std::pair<int, int>> headings[] = {
            {"Period", {Period, When}}, {"Date", {When, Journal}},           {"Journal", {Journal, Check}},
            {"Check #", {Check, Text}}, {"Description", {Text, Subsidiary}}, {"Disbursement", {Subsidiary, Amount}}};
        for (const auto& [text, at] : headings)
            addListingHeading(r, std::string("?") + text + "Heading", text, at.first, at.second - at.first);
        addListingHeading(r, "?AmountHeading", "Amount", Amount, Subtotal - Amount, TextAlign::Right);
        addListingHeading(r, "?SubtotalHeading", "Subtotal", Subtotal, Record - Subtotal, TextAlign::Right);
        addListingHeading(r, "?RecordHeading", "Record#", Record, End - Record, TextAlign::Right);
        // Under the title the statement's date, then "Cost" over "Disbursement" above the headings.
        constexpr int kOver = 150;
        // One line for the statement date with 40 to spare, and another 150 for "Cost".
        growListingHeader(r, kReportLine + 40 + kOver);
        addListingHeading(r, "?CostHeading", "Cost", Subsidiary, Amount - Subsidiary);
        // Placed relative to the other heading, once the header has grown, so that the pair stays
        // together wherever the headings stand.
        r.control("?CostHeading").at.y = r.control("?DisbursementHeading").at.y - kOver;
        // Unlike the detail fields, this text is made once, at layout; it is the same for the
        // whole run.
        ReportControl ending = reportCaption("?StatementEndingDate", Text, Amount,
                                             "Statement Ending Date: " + formatPicture(rec_.STATEMENTENDDATE, "@d1b"));
        ending.at.y = kListingHeadingsY;
        r.band("Header").add(ending);
        ReportBand& d = r.addBand(BandKind::Detail, "Detail", {0, 0, End, kReportLine});
        d.add(reportText("?GLT:FiscalPeriodLabel", Period, When,
                         [this] { return Value(row_.line.FiscalPeriodLabel.str()); }));
        d.add(reportText("?GLT:TransDate", When, Journal,
                         [this] { return Value(formatPicture(row_.line.TransDate, "@d1b")); }));
        d.add(reportText("?JOURNALSTRING", Journal, Check, [this] { return Value(sub(row_.journal, 1, 15)); }));
        d.add(reportText("?GLT:CheckNo", Check, Text, [this] { return Value(sub(row_.line.CheckNo.str(), 1, 8)); }));
        d.add(reportText("?DESCRIPTIONSTRING", Text, Subsidiary, [this] { return Value(row_.description); }));
        d.add(reportText("?SUBSIDIARY", Subsidiary, Amount, [this] { return Value(row_.subsidiary); }));
        d.add(reportNumber(
            "?AMOUNT", Amount, Subtotal, [this] { return Value(row_.amount); }, "@n-18_.2"));
        d.add(reportNumber(
            "?RUNNINGBALANCE", Subtotal, Record, [this] { return Value(row_.subtotal); }, "@n-18_.2"));
        d.add(reportNumber(
            "?GLT:RecordID", Record, End, [this] { return Value(static_cast<long long>(row_.line.RecordID)); },
            "@n_9"));
        // Room for seven lines: the title, five figures and the conclusion. The first figure
        // stands at one line plus 60, so the conclusion ends at seven lines plus 60, within the
        // extra 200.
        ReportBand& a = r.addBand(BandKind::Detail, "Analysis", {0, 0, End, 7 * kReportLine + 200});
        a.add(reportCaption("?AnalysisTitle", Text, End,
                            "O U T S T A N D I N G   T R A N S A C T I O N   A N A L Y S I S", true));
        int y = kReportLine + 60;
        // Adds a label and its figure at the current y, then moves y down one line, so the order
        // of the calls is the order on the page. The label function is copied into the control
        // because it is still needed after this lambda is gone.
        auto line = [&](const std::string& name, std::function<std::string()> label, std::function<Value()> value) {
            ReportControl l = reportText(name + ":Label", Text, Amount, [label] { return Value(label()); });
            l.at.y = y;
            ReportControl v = reportNumber(name, Amount, Subtotal, std::move(value), "@n-18_.2");
            v.at.y = y;
            a.add(l);
            a.add(v);
            y += kReportLine;
        };
        line(
            "?GLR:STATEMENTENDINGBALANCE", [] { return std::string("Current Statement Ending Balance:"); },
            [this] { return Value(Decimal(rec_.STATEMENTENDINGBALANCE)); });
        line(
            "?GLR:OPENCHECKS", [this] { return checksLabel(); }, [this] { return Value(Decimal(rec_.OPENCHECKS)); });
        line(
            "?GLR:OPENDEPOSITS", [this] { return depositsLabel(); },
            [this] { return Value(Decimal(rec_.OPENDEPOSITS)); });
        // Both computer balances come from the shared reconciliation work, not from the
        // reconciliation record, so the figures there must be worked out before the listing runs.
        line(
            "?ComputerBalanceSB", [] { return std::string("Computer Balance Should Be:"); },
            [] { return Value(reconciliationWork().figures.computerBalanceSB); });
        line(
            "?ComputerBalanceIs", [this] { return actualLabel(); },
            [] { return Value(reconciliationWork().figures.computerBalanceIs); });
        ReportControl c = reportText(
            "?CONCLUSION", Subtotal, End, [this] { return Value(conclusion()); }, true);
        c.at.y = y;
        a.add(c);
    }

    // Writes page and export side by side. Without rows it stops after the export's statement
    // date, and neither a detail line nor the analysis is printed.
    void print(ReportRun& run) override {
        const std::string& account = reconciliationWork().accountToPrint;
        run.setTitle(std::string(kTitle) + " - " + clip(account),
                     "Period\tDate\tJournal\tCheck #\tDescription\tCash Disbursement\tAmount\tSubtotal\tRecord #");
        run.report().control("?Title").text = std::string(kTitle) + "  -" + account;  // as the page header has it
        run.exportRow("");
        run.exportRow("Statement Ending Date: " + formatPicture(rec_.STATEMENTENDDATE, "@d2b"));
        const std::vector<Row> rows = gather();
        if (rows.empty()) return;
        for (size_t i = 0; i < rows.size(); ++i) {
            row_ = rows[i];
            run.showProgress(i, rows.size());
            run.report().print("Detail");
            run.exportRow(clip(row_.line.FiscalPeriodLabel.str()) + ".\t" + exportDate(row_.line.TransDate) + "\t" +
                          row_.journal + "\t" + clip(row_.line.CheckNo.str()) + "\t" + row_.description + "\t" +
                          row_.subsidiary + "\t" + exportFigure(row_.amount) + "\t" + exportFigure(row_.subtotal) +
                          "\t" + std::to_string(row_.line.RecordID));
        }
        run.report().print("Analysis");
        const ReconciliationFigures& f = reconciliationWork().figures;
        run.exportRow("");
        run.exportRow("");
        run.exportRow("\t\t\t\tOUTSTANDING TRANSACTION ANALYSIS");
        run.exportRow("\t\t\t\tCurrent Statement Ending Balance:\t" + exportFigure(rec_.STATEMENTENDINGBALANCE));
        run.exportRow("\t\t\t\t" + checksLabel() + "\t" + exportFigure(rec_.OPENCHECKS));
        run.exportRow("\t\t\t\t" + depositsLabel() + "\t" + exportFigure(rec_.OPENDEPOSITS));
        run.exportRow("\t\t\t\t\t----------");
        run.exportRow("\t\t\t\tCurrent Statement Ending Balance:\t" + exportFigure(rec_.STATEMENTENDINGBALANCE));
        run.exportRow("\t\t\t\tComputer Balance Should Be:\t" + exportFigure(f.computerBalanceSB));
        run.exportRow("\t\t\t\t" + actualLabel() + "\t" + exportFigure(f.computerBalanceIs));
        run.exportRow("\t\t\t\t" + conclusion());
    }

    std::optional<std::vector<std::string>> closingExportRows(const ReportRun&) const override {
        return std::vector<std::string>{"", "Report Parameters:"};
    }

private:
    // The wording follows the kind of account. Page and export both call these label functions, so
    // their labels cannot differ.
    std::string checksLabel() const {
        return card_ ? "(less) Outstanding Charges:" : "(LESS) Total Outstanding Checks:";
    }
    std::string depositsLabel() const {
        return card_ ? "(add) Outstanding Payments:" : "(ADD) Total Outstanding Deposits:";
    }
    std::string actualLabel() const {
        return "Actual Computer Balance (AS OF " + formatPicture(rec_.CutoffDate, "@d01") + "):";
    }
    std::string conclusion() const {
        return reconciliationWork().figures.balanced() ? "(In-Balance)" : "(Out-of-Balance)";
    }

    // The lines of the caller's list, in check number order (as text; equal numbers keep their order).
    // A finished reconciliation's list is itself left in that order, as its view then shows it.
    std::vector<Row> gather() const {
        std::vector<uint32_t> ids;
        ReconciliationWork& work = reconciliationWork();
        // Zero selects the reconciliation in progress, with the entries still unmarked in its
        // marking list. Another value selects the list worked out for a finished one. The caller
        // must set it before the run.
        if (DECIMALVARIABLE.get().value().isZero()) {
            for (const MarkingEntry& e : work.marks.entries())
                if (!e.marked) ids.push_back(e.recordId);
        } else {
            std::stable_sort(work.outstanding.begin(), work.outstanding.end(),
                             [](const OutstandingLine& a, const OutstandingLine& b) { return a.checkNo < b.checkNo; });
            for (const OutstandingLine& l : work.outstanding) ids.push_back(l.recordId);
        }
        std::vector<Row> rows;
        LocalRecord<GLTRANSRecord> line;
        for (uint32_t id : ids) {
            line.rec.RecordID = id;
            // A line no longer found in the ledger is left out, and so out of the subtotals as
            // well.
            if (line.file().tryFetch("KEYRECORDID") != 0) continue;
            Row r;
            r.line = line.rec;
            // The sign is turned for a credit: 250.00 credited becomes -250.00.
            const bool credit = kindOf<DebitCredit>(r.line.CreditDebit.str()) == DebitCredit::Credit;
            r.amount = credit ? -Decimal(r.line.Amount) : Decimal(r.line.Amount);
            r.journal = journalReference(r.line);
            r.description = outstandingDescription(r.line);
            r.subsidiary = outstandingSubsidiary(r.line);
            rows.push_back(std::move(r));
        }
        // Sorts by the check number the ledger holds now; the entries of the marking list have not
        // been sorted here before this. The order is that of text, so "1000" comes before "999".
        std::stable_sort(rows.begin(), rows.end(),
                         [](const Row& a, const Row& b) { return a.line.CheckNo.str() < b.line.CheckNo.str(); });
        Decimal subtotal;
        // Adds first, then stores the new total: amounts 100.00 and -250.00 give subtotals 100.00
        // and -150.00. This has to follow the sort, or the totals would not run in the printed
        // order.
        for (Row& r : rows) r.subtotal = subtotal += r.amount;
        return rows;
    }

    // A reference, not a copy: the record passed in must outlive the listing, as the local in
    // PrintGLOutstanding does.
    const GLRECRecord& rec_;
    bool card_;
    Row row_;
};

}  // namespace

// Expects GLR and GLM to hold the reconciliation and its account, and the shared reconciliation
// work to be filled, before it is called.
void PrintGLOutstanding() {
    // A copy, so the report keeps its figures even if the shared record changes while it runs.
    const GLRECRecord rec = GLR;
    // A credit card account changes only the wording of two labels, not the arithmetic.
    const bool card = kindOf<AccountType>(GLM.AccountType.str()) == AccountType::CreditCard;
    OutstandingListing listing(rec, card);
    ReportRun({.procedureName = "PrintGLOutstanding",
               .pdfName = kTitle,
               .limitFooter = false,
               .withoutLimitSet = true,
               .nothingToPrint = "There are no outstanding transactions for this account.",
               .icons = kListingRunIcons,
               .pdfOfUnprintedAsks = true},
              listing)
        .run();
}

QRV_REGISTER_PROCEDURE("PRINTGLOUTSTANDING", &PrintGLOutstanding);

}  // namespace qrv
