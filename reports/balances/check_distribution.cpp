/*
 * Works out where the money of one check went. distributeCheck picks a path from the journal and
 * description of the ledger line, and the path decides what is read: the same ledger entry, the
 * payables payments and invoices, or the payroll records. Each of these routes collects text,
 * account and amount into the rows of a block. Payables and payroll rows are sorted by text and
 * then brought to the check amount, by a closing difference row or by scaling. Instant check rows
 * keep their ledger order and amounts, and the remaining paths return no blocks.
 */
#include "reports/balances/check_distribution.h"

#include <algorithm>
#include <optional>

#include "data/glmaster.h"
#include "ledger/kinds.h"
#include "ledger/payroll_visibility.h"
#include "runtime/records/local_record.h"
#include "runtime/reports/row_order.h"
#include "runtime/values/text.h"
#include "suite/records/equipment.h"
#include "suite/records/inventory.h"
#include "suite/records/jobcost.h"
#include "suite/records/payables.h"
#include "suite/records/payroll.h"
#include "suite/services/session_globals.h"

namespace qrv {

namespace {

constexpr const char* kOtherAmount = "OTHER AMOUNT";
constexpr const char* kOtherAmounts = "OTHER AMOUNTS";
constexpr const char* kNoDetail = "NO DETAIL";
// The comparison is strict, so on two-decimal amounts a gap of at most one cent is folded into a
// row.
const Decimal kShareTolerance = Decimal::fromString("0.02");
const Decimal kRemainderTolerance = Decimal::fromString("0.01");

std::string cut(std::string_view text, size_t chars) { return clip(cutToChars(text, chars)); }

std::optional<std::string> accountName(std::string_view number) {
    LocalRecord<GLMASTERRecord> a;
    a.rec.AccountNumber = std::string(number);
    if (a.file().tryFetch("KEYACCOUNT") != 0) return std::nullopt;
    return clip(a.rec.Description.str());
}

// Takes the first cost record for the job and code. Positioning may land on another job's record
// or past the end, so both key parts are compared again before the account is used.
std::optional<std::string> jobCostAccount(const std::string& job, const std::string& codeTypeGroup) {
    LocalRecord<JCCOSTRecord> c;
    c.rec.JobID = job;
    c.rec.CodeTypeGroup = codeTypeGroup;
    c.file().setAt("KEYJOBCODETYPE");
    if (c.file().tryNext() != 0 || !sameText(c.rec.JobID.str(), job) ||
        !sameText(c.rec.CodeTypeGroup.str(), codeTypeGroup))
        return std::nullopt;
    return clip(c.rec.AccountNumber.str());
}

std::optional<std::string> equipmentCostAccount(const std::string& equipment, const std::string& category) {
    LocalRecord<EQCOSTRecord> c;
    c.rec.EquipmentID = equipment;
    c.rec.CostCategory = category;
    if (c.file().tryFetch("KEYRECORDID") != 0) return std::nullopt;
    return clip(c.rec.AccountNumber.str());
}

std::optional<std::string> itemAccount(const std::string& item) {
    LocalRecord<INMASTERRecord> i;
    i.rec.ItemID = item;
    if (i.file().tryFetch("KEYITEMID") != 0) return std::nullopt;
    return clip(i.rec.AccountNumber.str());
}

// Adds the row, or its amount to the row with its text; rows that never merge are appended.
void merge(std::vector<Distribution>& rows, Distribution row, bool mergeable = true) {
    // Merging compares the text only, so the first row keeps its account, description and invoice
    // and just gains the amount. Rows without detail stay separate, as each describes its own
    // invoice.
    if (mergeable)
        for (Distribution& r : rows)
            if (r.text == row.text && r.text != kNoDetail) {
                r.amount += row.amount;
                return;
            }
    rows.push_back(std::move(row));
}

void sortByText(std::vector<Distribution>& rows) {
    sortRowsBy(rows, [](const Distribution& d) { return d.text; });
}

// ---- instant checks: the other lines of the posted entry

DistributionBlock instantCheckRows(const GLTRANSRecord& check) {
    DistributionBlock block;
    LocalRecord<GLTRANSRecord> l;
    l.rec.GroupID = check.GroupID;
    l.file().setAt("KEYGROUPID");
    while (l.file().tryNext() == 0 && l.rec.GroupID == check.GroupID) {
        if (l.rec.RecordID <= check.RecordID) continue;  // the check line, and lines before it
        const std::string account = clip(l.rec.AccountNumber.str());
        const bool debit = kindOf<DebitCredit>(l.rec.CreditDebit.str()) == DebitCredit::Debit;
        // Debits are positive and credits negative, so a check of 120.00 posted against debits of
        // 100.00 and 20.00 gives those two rows. An account missing from the master shows its
        // number.
        block.rows.push_back({.text = cut(accountName(account).value_or(account), 24),
                              .account = account,
                              .amount = debit ? l.rec.Amount.value() : -l.rec.Amount.value()});
    }
    return block;
}

// ---- payables checks: the invoices the check's payments paid

std::string invoiceDescription(const APINVRecord& i) {
    std::string text;
    if (!clip(i.InvoiceNumber.str()).empty()) text = "Inv# " + clip(i.InvoiceNumber.str());
    if (!clip(i.Description.str()).empty()) text += " (" + clip(i.Description.str()) + ")";
    return leftJustify(text);
}

// The amount the payment paid on an invoice line (0 when none).
Decimal paidOnLine(uint32_t paymentId, uint32_t detailId) {
    LocalRecord<APDETPMTRecord> p;
    p.rec.APIPID = paymentId;
    p.file().setAt("KEYAPIPID");
    // Zero comes back both for no record and for a paid amount of zero; payablesRows skips the
    // line in either case.
    while (p.file().tryNext() == 0 && p.rec.APIPID == paymentId)
        if (p.rec.DetailID == detailId) return p.rec.Amount.value();
    return {};
}

// A payables line's text and control account by its detail type.
void describeInvoiceLine(const APDETAILRecord& d, Distribution& row) {
    const std::string type = clip(d.DetailType.str());
    // The line's own account is set first so that it remains when the job, equipment or item
    // lookup finds nothing.
    row.account = clip(d.AccountNumber.str());
    const std::string code = clip(d.SubsidiaryCode.str());
    if (type == "G/L Account") {
        row.text = accountName(row.account).value_or(row.account);
    } else if (type == "Job") {
        row.account = jobCostAccount(d.JobID.str(), d.CodeTypeGroup.str()).value_or(row.account);
        row.text = "J " + code;
    } else if (type == "Equipment") {
        row.account = equipmentCostAccount(d.EquipmentID.str(), d.CostCategory.str()).value_or(row.account);
        row.text = "E " + code;
    } else if (type == "Inventory") {
        row.account = itemAccount(d.ItemID.str()).value_or(row.account);
        row.text = "I " + code;
    } else {
        row.text = row.account;
    }
    row.text = cut(row.text, 24);
}

DistributionBlock payablesRows(const GLTRANSRecord& check, const Decimal& amount) {
    DistributionBlock block;
    bool added = false;
    LocalRecord<APINVPMTRecord> payment;
    LocalRecord<APINVRecord> invoice;
    LocalRecord<APDETAILRecord> line;
    payment.rec.CheckNumber = check.CheckNo.str();
    payment.file().setAt("KEYCHECKNUMBER");
    while (payment.file().tryNext() == 0 && sameText(payment.rec.CheckNumber.str(), check.CheckNo.str())) {
        // The check number alone does not settle the match; a payment with the same number but
        // another date is passed over.
        if (payment.rec.Date != check.TransDate) continue;
        invoice.rec.InvoiceID = payment.rec.InvoiceID;
        if (invoice.file().tryFetch("KEYINVOICEID") != 0) continue;
        const APINVRecord& i = invoice.rec;
        // Type S invoices are taken whole, as one job row of amount less deductions: 1,000.00 with
        // 100.00 deducted gives 900.00. Other types are split by invoice line.
        if (clip(i.InvoiceType.str()) == "S") {
            const std::string job = clip(i.JobID.str());
            merge(block.rows, {.text = cut("J " + job + " " + i.CodeTypeGroup.str(), 24),
                               .account = jobCostAccount(i.JobID.str(), i.CodeTypeGroup.str()).value_or(""),
                               .jobId = job,
                               .description = invoiceDescription(i),
                               .amount = i.Amount.value() - i.Deductions.value(),
                               .invoiceId = i.InvoiceID});
            added = true;
        } else {
            line.rec.InvoiceID = i.InvoiceID;
            line.file().setAt("KEYINVOICEID");
            while (line.file().tryNext() == 0 && line.rec.InvoiceID == i.InvoiceID) {
                const Decimal paid = paidOnLine(payment.rec.RecordID, line.rec.DetailID);
                if (paid.isZero()) continue;
                Distribution row{.jobId = clip(line.rec.JobID.str()),
                                 .equipmentId = clip(line.rec.EquipmentID.str()),
                                 .description = invoiceDescription(i),
                                 .amount = paid,
                                 .invoiceId = i.InvoiceID};
                describeInvoiceLine(line.rec, row);
                merge(block.rows, std::move(row));
                added = true;
            }
        }
        if (!added)
            merge(block.rows,
                  {.text = kNoDetail,
                   .description = clip(i.Description.str()),
                   .amount = i.Amount.value(),
                   .invoiceId = i.InvoiceID},
                  false);
    }
    sortByText(block.rows);
    Decimal distributed;
    for (const Distribution& r : block.rows) distributed += r.amount;
    // Added after sorting so that it stays last. It makes the rows sum to the check: 950.00
    // distributed on a check of 1,000.00 adds 50.00, too much distributed adds a negative row, and
    // a check with no rows at all gets its whole amount here.
    if (distributed != amount) block.rows.push_back({.text = kOtherAmount, .amount = amount - distributed});
    return block;
}

// ---- payroll checks: the lines of each payroll check record, as shares of the check

std::string payrollText(const PRDETAILRecord& d) {
    const std::string type = clip(d.DetailType.str());
    // Padding to 14 keeps the four characters from position 11 in reach even when the stored code
    // is shorter; the part before them takes costCodeLength characters from the front.
    const std::string codeTypeGroup = padTo(d.CodeTypeGroup.str(), 14);
    if (type == "Job")
        return cut(
            "J " + clip(d.JobID.str()) + " " + sub(codeTypeGroup, 1, costCodeLength()) + sub(codeTypeGroup, 11, 4), 20);
    if (type == "Equipment") return cut("E " + clip(d.EquipmentID.str()) + " " + clip(d.CostCategory.str()), 20);
    const std::string account = clip(d.AccountNumber.str());
    return cut(accountName(account).value_or(account), 20);
}

// The amounts collected here serve only as weights, which shareOutPayroll scales to the check
// amount. Sorting comes first because the cent adjustment there depends on row order.
DistributionBlock payrollRecordRows(const PRTRANSRecord& record, const Decimal& amount) {
    DistributionBlock block;
    LocalRecord<PRDETAILRecord> d;
    d.rec.TransID = record.TransID;
    d.file().setAt("KEYTRANSID");
    while (d.file().tryNext() == 0 && d.rec.TransID == record.TransID) {
        const std::string text = payrollText(d.rec);
        auto it =
            std::find_if(block.rows.begin(), block.rows.end(), [&](const Distribution& r) { return r.text == text; });
        if (it != block.rows.end()) {
            it->amount += d.rec.Amount1.value() + d.rec.Amount2.value();
            continue;
        }
        block.rows.push_back({.text = text,
                              .account = clip(d.rec.AccountNumber.str()),
                              .jobId = clip(d.rec.JobID.str()),
                              .equipmentId = clip(d.rec.EquipmentID.str()),
                              .description = clip(d.rec.Description.str()),
                              .amount = d.rec.LineKind == 3 ? record.NetPay.value() : d.rec.LineAmount.value(),
                              .invoiceId = d.rec.TransID});
    }
    sortByText(block.rows);
    shareOutPayroll(block.rows, amount);
    return block;
}

std::vector<DistributionBlock> payrollBlocks(const GLTRANSRecord& check, const Decimal& amount) {
    std::vector<DistributionBlock> blocks;
    LocalRecord<PRTRANSRecord> record;
    record.rec.CheckNo = check.CheckNo.str();
    record.file().setAt("KEYCHECKNO");
    while (record.file().tryNext() == 0 && sameText(record.rec.CheckNo.str(), check.CheckNo.str()))
        if (record.rec.Date == check.TransDate) blocks.push_back(payrollRecordRows(record.rec, amount));
    return blocks;
}

}  // namespace

// Scales the rows in place so that together they make up the check, each becoming its amount times
// the check divided by the total, at two decimals.
void shareOutPayroll(std::vector<Distribution>& rows, const Decimal& check) {
    Decimal total;
    for (const Distribution& r : rows) total += r.amount;
    // With a zero total there is nothing to divide by, so the rows give way to a single one for
    // the whole check, or to none when the check is zero as well.
    if (total.isZero()) {
        rows.clear();
        if (!check.isZero()) rows.push_back({.text = kOtherAmounts, .amount = check});
        return;
    }
    Decimal running;
    for (Distribution& r : rows) {
        r.amount = Decimal::divide(r.amount * check, total, 2);
        running += r.amount;
        // A gap of a cent goes to the current row: three equal rows on 100.00 get 33.33 each,
        // running stands at 99.99, and the third becomes 33.34. The test runs after each row, so
        // an earlier one can take the cent: weights of 99.99 and 0.01 on 100.00 become 100.00 and
        // 0.00.
        if ((check - running).abs() < kShareTolerance) {
            r.amount += check - running;
            running = check;
        }
    }
    // After the loop running either equals the check or misses it by at least two cents, and a
    // miss becomes a row of its own. Seven equal shares of 100.00 at 14.29 each reach 100.03, so a
    // row of -0.03 follows.
    if ((running - check).abs() > kRemainderTolerance)
        rows.push_back({.text = kOtherAmounts, .amount = check - running});
}

CheckPath checkPath(const GLTRANSRecord& line) {
    // The journal is compared in upper case, while the description must begin with Instant Check
    // in exactly this spelling.
    const std::string journal = upper(clip(line.JournalID.str()));
    if (journal == "G/J")
        return sub(line.Description.str(), 1, 13) == "Instant Check" ? CheckPath::InstantCheck
                                                                     : CheckPath::GeneralJournal;
    if (journal == "A/P") return CheckPath::Payables;
    if (journal == "P/R") return CheckPath::Payroll;
    return CheckPath::Other;
}

CheckDistribution distributeCheck(const GLTRANSRecord& check, const Decimal& amount) {
    // The ledger description with a leading blank is the fallback; the payables and payroll cases
    // replace it only when the vendor or employee is found.
    CheckDistribution d{.path = checkPath(check), .description = " " + clip(check.Description.str())};
    switch (d.path) {
        case CheckPath::GeneralJournal:
        case CheckPath::Other: break;
        case CheckPath::InstantCheck:
            // The payee is read out of the ledger description, up to 30 characters from position
            // 17, so it depends on the layout of that text.
            d.payee = clip(sub(check.Description.str(), 17, 30));
            d.blocks.push_back(instantCheckRows(check));
            break;
        case CheckPath::Payables: {
            LocalRecord<APVENDORRecord> v;
            v.rec.VENDORID = check.VendorID;
            if (check.VendorID != 0 && v.file().tryFetch("KEYVENDORID") == 0) {
                d.description = "(" + std::to_string(check.VendorID) + ") " + clip(v.rec.VENDORNAME.str());
                d.payee = d.description;
            }
            d.blocks.push_back(payablesRows(check, amount));
            break;
        }
        case CheckPath::Payroll: {
            LocalRecord<PREMPRecord> e;
            // A missing employee key becomes 0, which skips the lookup; the blocks are built
            // either way.
            e.rec.EMPLOYEEID = employeeKey(check.EmployeeID).value_or(0);
            if (e.rec.EMPLOYEEID != 0 && e.file().tryFetch("KEYEMPLOYEEID") == 0) {
                d.description = "(" + std::to_string(check.EmployeeID) + ")" + clip(e.rec.FULLNAME.str());
                d.payee = "(" + std::to_string(check.EmployeeID) + ") " + clip(e.rec.FULLNAME.str());
            }
            d.blocks = payrollBlocks(check, amount);
            break;
        }
    }
    return d;
}

}  // namespace qrv
