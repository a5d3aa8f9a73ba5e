/*
 * Collects the cash movements of a range of fiscal periods together with the account or category
 * each belongs to. traceCash runs four passes that append to one TracedCash: payables, payroll and
 * receivables add flows, and the ledger pass adds whole journals for the caller to interpret.
 * Small lookups turn a document line into an account and return an empty string when a record is
 * not found; addFlow then drops the flow, so an unresolved amount is left out without an error.
 */
#include "statements/cash_flow_tracing.h"

#include <map>

#include "data/gltrans.h"
#include "ledger/kinds.h"
#include "runtime/records/local_record.h"
#include "runtime/values/text.h"
#include "runtime/records/view.h"
#include "statements/statement_source.h"
#include "suite/records/equipment.h"
#include "suite/records/inventory.h"
#include "suite/records/jobcost.h"
#include "suite/records/payables.h"
#include "suite/records/payroll.h"
#include "suite/records/receivables.h"

namespace qrv {

namespace {

// Both ends are included.
bool inPeriods(int period, int first, int last) { return period >= first && period <= last; }

std::string jobCostAccount(const std::string& job, const std::string& codeTypeGroup) {
    LocalRecord<JCCOSTRecord> c;
    c.rec.JobID = job;
    c.rec.CodeTypeGroup = codeTypeGroup;
    return c.file().tryFetch("KEYJOBCODETYPE") == 0 ? clip(c.rec.AccountNumber.str()) : std::string();
}

std::string equipmentCostAccount(const std::string& equipment, const std::string& category) {
    LocalRecord<EQCOSTRecord> c;
    c.rec.EquipmentID = equipment;
    c.rec.CostCategory = category;
    return c.file().tryFetch("KEYRECORDID") == 0 ? clip(c.rec.AccountNumber.str()) : std::string();
}

std::string itemAccount(const std::string& item) {
    LocalRecord<INMASTERRecord> i;
    i.rec.ItemID = item;
    return i.file().tryFetch("KEYITEMID") == 0 ? clip(i.rec.AccountNumber.str()) : std::string();
}

// The account an invoice line was charged to, by the line's kind.
std::string detailAccount(const APDETAILRecord& d, const APINVRecord& invoice) {
    const std::string kind = sub(d.DetailType.str(), 1, 1);
    if (kind == "G") return clip(d.AccountNumber.str());
    // The job and its code come from the invoice, whereas the equipment and item cases use the
    // line's own fields. A kind other than these four gives no account, and so no flow.
    if (kind == "J") return jobCostAccount(invoice.JobID.str(), invoice.CodeTypeGroup.str());
    if (kind == "E") return equipmentCostAccount(d.EquipmentID.str(), d.CostCategory.str());
    if (kind == "I") return itemAccount(d.ItemID.str());
    return {};
}

// Category 0 tells the reader of the flow to find the category through the account.
void addFlow(TracedCash& out, int period, std::string account, Decimal amount) {
    if (account.empty()) return;
    out.flows.push_back({period, std::move(account), 0, amount});
}

void tracePayables(TracedCash& out, int first, int last, const std::set<std::string>& cash) {
    LocalRecord<APINVPMTRecord> pay;
    pay.file().setRecordOrder();
    while (pay.file().tryNext() == 0) {
        const APINVPMTRecord& p = pay.rec;
        // Tested before the invoice is fetched, so payments of other periods or drawn on other
        // accounts cost no further reads.
        if (!inPeriods(p.FiscalPeriod, first, last) || !cash.count(statementAccountKey(p.DrawnAccount.str()))) continue;
        LocalRecord<APINVRecord> invoice;
        invoice.rec.InvoiceID = p.InvoiceID;
        if (invoice.file().tryFetch("KEYINVOICEID") != 0) continue;
        // An invoice of another type than T gives one flow for the whole payment: 80.00 paid and
        // 5.00 other become -85.00 on the job's cost account.
        if (clip(invoice.rec.InvoiceType.str()) != "T") {
            addFlow(out, p.FiscalPeriod, jobCostAccount(invoice.rec.JobID.str(), invoice.rec.CodeTypeGroup.str()),
                    -(p.AmountPaid.value() + p.OtherAmount.value()));
            continue;
        }
        LocalRecord<APDETPMTRecord> paid;
        paid.rec.APIPID = p.RecordID;
        paid.file().setAt("KEYAPIPID");
        // The file reads on in key order past the payment's own records, so the change of APIPID
        // ends the loop. The amount is what was paid on the line; the detail record serves to find
        // the account.
        while (paid.file().tryNext() == 0 && paid.rec.APIPID == p.RecordID) {
            LocalRecord<APDETAILRecord> detail;
            detail.rec.DetailID = paid.rec.DetailID;
            if (detail.file().tryFetch("KEYDETAILID") != 0) continue;
            addFlow(out, p.FiscalPeriod, detailAccount(detail.rec, invoice.rec), -paid.rec.Amount.value());
        }
    }
}

void tracePayroll(TracedCash& out, int first, int last, const std::set<std::string>& cash) {
    LocalRecord<PRTRANSRecord> check;
    check.file().setRecordOrder();
    while (check.file().tryNext() == 0) {
        const PRTRANSRecord& c = check.rec;
        // The check and its deductions carry separate periods, so either can fall in the range
        // without the other.
        if (inPeriods(c.FiscalPeriod, first, last)) {
            LocalRecord<PRDETAILRecord> line;
            line.rec.TransID = c.TransID;
            line.file().setAt("KEYTRANSID");
            // One line is read, and the net pay goes to its account undivided. A check without
            // lines adds no flow here.
            if (line.file().tryNext() == 0 && line.rec.TransID == c.TransID)
                addFlow(out, c.FiscalPeriod, clip(line.rec.AccountNumber.str()), -c.NetPay.value());
        }
        if (!inPeriods(c.DeductionPeriod, first, last)) continue;
        LocalRecord<PRTDEDRecord> ded;
        ded.rec.TransID = c.TransID;
        ded.file().setAt("KEYTRANSID");
        while (ded.file().tryNext() == 0 && ded.rec.TransID == c.TransID) {
            LocalRecord<PRDEDRecord> code;
            code.rec.DedNumber = ded.rec.DedNumber;
            if (code.file().tryFetch("KEYDEDNUMBER") != 0) continue;
            if (!cash.count(statementAccountKey(code.rec.AccountNumber.str()))) continue;
            // Added directly because addFlow would drop a flow with an empty account; the set
            // category takes the account's place.
            out.flows.push_back({c.DeductionPeriod, {}, kPayrollDeductionsCategory, -ded.rec.Amount.value()});
        }
    }
}

std::string receiptInvoiceAccount(uint32_t invoiceId) {
    LocalRecord<ARINVRecord> invoice;
    invoice.rec.InvoiceID = invoiceId;
    if (invoice.file().tryFetch("KEYINVOICEID") != 0) return {};
    // These kinds take the job's income account; the others take the account of the invoice's
    // first detail line.
    if (invoice.rec.InvoiceKind >= 2) {
        LocalRecord<JCHEADERRecord> job;
        job.rec.JobID = invoice.rec.JobID;
        return job.file().tryFetch("KEYJOBID") == 0 ? clip(job.rec.IncomeAccount.str()) : std::string();
    }
    LocalRecord<ARDETAILRecord> line;
    line.rec.InvoiceID = invoiceId;
    line.file().setAt("KEYINVOICEID");
    return line.file().tryNext() == 0 && line.rec.InvoiceID == invoiceId ? clip(line.rec.AccountNumber.str())
                                                                         : std::string();
}

void traceReceivables(TracedCash& out, int first, int last) {
    LocalRecord<ARRCPTRecord> receipt;
    receipt.file().setRecordOrder();
    while (receipt.file().tryNext() == 0) {
        const ARRCPTRecord& r = receipt.rec;
        if (!inPeriods(r.FPPosted, first, last)) continue;
        // Starts at the full receipt and loses each applied amount, leaving the part not applied
        // to an invoice.
        Decimal remaining = r.Amount.value();
        std::string lastAccount;
        LocalRecord<ARINVRECRecord> applied;
        applied.rec.ReceiptNumber = r.RECEIPTNUMBER;
        applied.file().setAt("KEYRECEIPTNUMBER");
        while (applied.file().tryNext() == 0 && applied.rec.ReceiptNumber == r.RECEIPTNUMBER) {
            const std::string account = receiptInvoiceAccount(applied.rec.InvoiceID);
            // Subtracted before the account is checked, so an amount applied to an invoice without
            // an account is left out and does not slip into the rest.
            remaining -= applied.rec.Amount.value();
            if (account.empty()) continue;
            addFlow(out, r.FPPosted, account, applied.rec.Amount.value());
            lastAccount = account;
        }
        // A receipt of 100.00 applied as 60.00 and 30.00 adds a further 10.00 to the second
        // invoice's account. Applied amounts above the receipt give a negative rest, and with no
        // account found nothing is added.
        if (!remaining.isZero() && !lastAccount.empty()) addFlow(out, r.FPPosted, lastAccount, remaining);
    }
}

Decimal signedAmount(const GLTRANSRecord& t) {
    return kindOf<DebitCredit>(t.CreditDebit.str()) == DebitCredit::Credit ? -t.Amount.value() : t.Amount.value();
}

void traceJournals(TracedCash& out, int first, int last, const std::set<std::string>& sales) {
    // Maps a journal number to its position in out.journals; a position stays valid when the
    // vector grows, a pointer would not.
    std::map<uint32_t, size_t> index;
    GLTRANSRecord t;
    View v(t);
    v.setOrder("KEYFISCALPERIOD");
    v.setRange({}, Value(static_cast<long long>(first)), Value(static_cast<long long>(last)));
    v.readOnly(
        {"GLT:JournalID", "GLT:JournalNo", "GLT:AccountNumber", "GLT:CreditDebit", "GLT:Amount", "GLT:FiscalPeriod"});
    v.setPageSize(2000);
    // When the view cannot be opened no journals are added, and the flows already collected stay.
    if (v.reset() != 0) return;
    while (v.next() == 0) {
        if (clip(t.JournalID.str()) != "G/J") continue;
        const uint32_t journal = static_cast<uint32_t>(t.JournalNo.value().toLong());
        auto at = index.find(journal);
        if (at == index.end()) {
            // A journal is taken up at its first line on a sales account, so that line opens
            // periodLines. Lines of the journal read earlier are passed over here and reach the
            // result through the second pass.
            if (!sales.count(statementAccountKey(t.AccountNumber.str()))) continue;
            at = index.emplace(journal, out.journals.size()).first;
            out.journals.push_back({journal, {}, {}});
        }
        out.journals[at->second].periodLines.push_back(
            {clip(t.AccountNumber.str()), signedAmount(t), static_cast<int>(t.FiscalPeriod.value().toLong())});
    }
    // Runs after the view is finished, when the set of journals is known. It reads by journal
    // number alone, so lines of other periods are included as well.
    for (TracedJournal& j : out.journals) {
        LocalRecord<GLTRANSRecord> line;
        line.rec.JournalNo = j.journalNo;
        line.file().setAt("KEYJOURNALNO");
        while (line.file().tryNext() == 0 && line.rec.JournalNo.value().toLong() == j.journalNo)
            j.lines.push_back({clip(line.rec.AccountNumber.str()), signedAmount(line.rec),
                               static_cast<int>(line.rec.FiscalPeriod.value().toLong())});
    }
}

}  // namespace

TracedCash traceCash(int firstPeriod, int lastPeriod, const std::set<std::string>& cashAccounts,
                     const std::set<std::string>& salesAccounts) {
    TracedCash out;
    // A reversed range gives an empty result without reading a record.
    if (firstPeriod > lastPeriod) return out;
    tracePayables(out, firstPeriod, lastPeriod, cashAccounts);
    tracePayroll(out, firstPeriod, lastPeriod, cashAccounts);
    traceReceivables(out, firstPeriod, lastPeriod);
    traceJournals(out, firstPeriod, lastPeriod, salesAccounts);
    return out;
}

}  // namespace qrv
