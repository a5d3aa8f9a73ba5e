// PRINTGLCASHDISBURSEMENTSUMMARY: the "Cash Disbursements Summary" the cash disbursements journal
// prints after itself: one line per row of CashDisbursementQ by account and cost text, described by
// its equipment, else its job, else its account (or the cost text when none is set), and the total.
#include "data/glmaster.h"
#include "frame/listing_frame.h"
#include "frame/report_run.h"
#include "reports/balances/cash_disbursement_queue.h"
#include "frame/export_columns.h"
#include "reports/transactions/ledger_line_row.h"
#include "runtime/records/local_record.h"
#include "runtime/values/text.h"
#include "suite/records/equipment.h"
#include "suite/records/jobcost.h"
#include "suite/services/procedure_registry.h"

namespace qrv {

namespace {

constexpr const char* kTitle = "Cash Disbursements Summary";
// Height of one printed line, shared by the bands and the controls in them.
constexpr int kLine = 160;
// Left edges of the columns, with End as the right edge of the last. Widths are differences
// between neighbours, so moving one edge resizes the column before it as well, in heading and
// detail alike.
enum Column : int {
    Account = 0,
    Subsidiary = 677,
    Description = 2021,
    Check = 3729,
    Payee = 4323,
    CheckDate = 5875,
    Amount = 7094,
    End = 8000
};
const ReportFont kBold{.face = "Arial", .size = 7, .bold = true};

// The line's description: equipment over job over account; the cost text when none is set.
std::string summaryDescription(CashDisbursementRow& r) {
    // The blocks below run from the weakest source to the strongest, each overwriting the one
    // before. A row with account, job and equipment makes three lookups and keeps the equipment's
    // result, even when that is "Invalid Equipment ID" and the job was found.
    std::string description = clip(r.DESCRIPTION.str());
    if (const std::string account = clip(r.ACCOUNT.str()); !account.empty()) {
        LocalRecord<GLMASTERRecord> a;
        a.rec.AccountNumber = account;
        // An account whose description is blank counts as not found. Jobs and equipment differ: a
        // record found with a blank name leaves the description empty, which can bring in the cost
        // text below.
        const bool found = a.file().tryFetch("KEYACCOUNT") == 0 && !clip(a.rec.Description.str()).empty();
        description = found ? clip(a.rec.Description.str()) : "Invalid G/L Account";
    }
    if (const std::string job = clip(r.JOBID.str()); !job.empty()) {
        LocalRecord<JCHEADERRecord> j;
        // The queue holds up to 20 characters of the job, but the lookup uses the first ten.
        j.rec.JobID = cutToChars(job, 10);
        description = j.file().tryFetch("KEYJOBID") == 0 ? clip(j.rec.JobName.str()) : "Invalid Job ID";
    }
    if (const std::string equipment = clip(r.EQUIPID.str()); !equipment.empty()) {
        LocalRecord<EQHEADERRecord> e;
        e.rec.EQUIPMENTID = cutToChars(equipment, 10);
        description = e.file().tryFetch("KEYEQUIPMENTID") == 0 ? clip(e.rec.DESCRIPTION.str()) : "Invalid Equipment ID";
    }
    // The cost text moves rather than being copied: the caller's row loses it, so the line does
    // not show it twice. The journal's "General Journal Entry" row, which has no account, job or
    // equipment, prints this way, with its text under Description and nothing under Cost
    // Disbursement.
    if (description.empty()) {
        description = clip(r.SUBSIDIARY.str());
        r.SUBSIDIARY = "";
    }
    return leftJustify(description);
}

// The controls made in layout() capture this and read row_, description_ and total_ when a band
// prints. So print() must fill these members before it prints a band, and the object must outlive
// the run.
class CashDisbursementSummary : public LimitSetReport {
public:
    void layout(Report& r) override {
        addListingHeading(r, "?AccountHeading", "Account", Account, Subsidiary - Account);
        addListingHeading(r, "?SubsidiaryHeading", "Cost Disbursement", Subsidiary, Description - Subsidiary);
        addListingHeading(r, "?DescriptionHeading", "Description", Description, Check - Description);
        addListingHeading(r, "?CheckHeading", "Check #", Check, Payee - Check);
        addListingHeading(r, "?PayeeHeading", "Payee", Payee, CheckDate - Payee);
        addListingHeading(r, "?DateHeading", "Check Date", CheckDate, Amount - CheckDate);
        addListingHeading(r, "?AmountHeading", "Amount", Amount, End - Amount, TextAlign::Right);
        ReportBand& detail = r.addBand(BandKind::Detail, "DETAIL", {0, 0, End, kLine});
        cell(
            detail, "?CS:ACCOUNT", Account, Subsidiary, [this] { return Value(clip(row_.ACCOUNT.str())); }, "@s12");
        cell(
            detail, "?CS:SUBSIDIARY", Subsidiary, Description, [this] { return Value(clip(row_.SUBSIDIARY.str())); },
            "@s24");
        cell(
            detail, "?DESCRIPTION", Description, Check, [this] { return Value(description_); }, "@s60");
        cell(
            detail, "?CS:CHECKNO", Check, Payee, [this] { return Value(clip(row_.CHECKNO.str())); }, "@s15");
        cell(
            detail, "?CS:PAYEE", Payee, CheckDate, [this] { return Value(clip(row_.PAYEE.str())); }, "@s50");
        cell(
            detail, "?CS:CHECKDATE", CheckDate, Amount,
            [this] { return Value(static_cast<long long>(row_.CHECKDATE.day)); }, "@d1b");
        // Built without cell(), which neither right-aligns nor uses the full width: the amount has
        // to end exactly at End, in line with its heading and the total.
        detail.add({.name = "?CS:AMOUNT",
                    .at = {Amount, 0, End - Amount, kLine},
                    .picture = "@n-18_.2",
                    .use = [this] { return Value(row_.AMOUNT.value()); },
                    .font = kListingFont,
                    .align = TextAlign::Right});
        // The 60 extra units make room for the rule at 20 and the texts that start at 40.
        ReportBand& total = r.addBand(BandKind::Detail, "TOTAL", {0, 0, End, kLine + 60});
        total.add(
            {.name = "?TotalRule", .kind = ReportControlKind::Line, .at = {Amount + 200, 20, End - Amount - 200, 0}});
        // Spans the payee and check date columns, 4323 to 7094, so that the right-aligned words
        // end where the amount column begins.
        total.add({.name = "?TotalPrompt",
                   .at = {Payee, 40, Amount - Payee, kLine},
                   .text = "Total Cash Disbursements:",
                   .font = kBold,
                   .align = TextAlign::Right});
        total.add({.name = "?TOTAL",
                   .at = {Amount, 40, End - Amount, kLine},
                   .picture = "@n-18_.2",
                   .use = [this] { return Value(total_); },
                   .font = kListingFont,
                   .align = TextAlign::Right});
    }

    void print(ReportRun& run) override {
        run.bars().restart();
        // Seven export headings, in the same order as the values in the tabbed() call below; a new
        // column needs a change in both.
        run.setTitle(kTitle, "Account\tCost Disbursement\tDescription\tCheck Number\tPayee\tCheck Date\tAmount");
        // The rows are copied inside this block so that the queue's lock is released before the
        // file lookups and the printing begin.
        std::vector<CashDisbursementRow> rows;
        {
            auto q = CashDisbursementQ.lock();
            // Job and equipment take no part in the order, though they do keep rows apart, so one
            // account and cost text can print on several lines.
            q->sort(asc(&CashDisbursementRow::ACCOUNT), asc(&CashDisbursementRow::SUBSIDIARY));
            rows.assign(q->begin(), q->end());
        }
        for (size_t i = 0; i < rows.size(); ++i) {
            run.showProgress(i, rows.size());
            // A copy, because summaryDescription may blank its cost text. The call must come
            // before printBarred, as both the band and the export line read the changed row.
            row_ = rows[i];
            description_ = summaryDescription(row_);
            run.printBarred("DETAIL", tabbed({clip(row_.ACCOUNT.str()), clip(row_.SUBSIDIARY.str()), clip(description_),
                                              clip(row_.CHECKNO.str()), clip(row_.PAYEE.str()),
                                              exportDate(row_.CHECKDATE), exportAmount(row_.AMOUNT.value())}));
            total_ += row_.AMOUNT.value();
        }
        // Printed even when the queue was empty. Five tabs put the words in the sixth export
        // column and the amount in the seventh, under Amount.
        run.printBarred("TOTAL", "\t\t\t\t\tTotal Cash Disbursements\t" + exportAmount(total_));
    }

private:
    // Leaves a gap of 40 before the next column: the account cell, from 0 to 677, is 637 wide.
    static void cell(ReportBand& b, const char* name, int from, int to, std::function<Value()> use,
                     const char* picture) {
        b.add({.name = name,
               .at = {from, 0, to - from - 40, kLine},
               .picture = picture,
               .use = std::move(use),
               .font = kListingFont});
    }

    CashDisbursementRow row_;
    std::string description_;
    Decimal total_;
};

}  // namespace

// Takes its rows from CashDisbursementQ and not from the limit set, so the queue must be filled
// beforehand. A new report object for each call starts the total afresh.
void PrintGLCashDisbursementSummary() {
    CashDisbursementSummary report;
    ReportRun({.procedureName = "PrintGLCashDisbursementSummary",
               .pdfName = kTitle,
               .landscapeFactor = 1.3,
               .scanOrder = LimitScanOrder::FileOrder,
               .primaryRecords = postedLineCount,
               .departmentLine = false,
               .percentShown = false,
               .barsGoOnFromLastReport = true,
               .cancelDefaultsToNo = true},
              report)
        .run();
}

QRV_REGISTER_PROCEDURE("PRINTGLCASHDISBURSEMENTSUMMARY", &PrintGLCashDisbursementSummary);

}  // namespace qrv
