/*
 * Composes the texts that describe a posted line in the outstanding listing. The line's journal
 * chooses which records are looked up for the party: vendor and invoice, customer and billing, or
 * employee; a record that is not found adds nothing. The party then goes before the ledger
 * description, and the whole is cut to a fixed width.
 */
#include "bankrec/outstanding_party.h"

#include "bankrec/line_employee.h"
#include "runtime/records/local_record.h"
#include "runtime/values/text.h"
#include "suite/records/payables.h"
#include "suite/records/payroll.h"
#include "suite/records/receivables.h"

namespace qrv {

namespace {

constexpr long kWidth = 60;

// Vendor 70001 named "Ready Mix Concrete" with invoice 4411 gives "(70001) Ready Mix Con
// (Inv#4411)", the name cut to 13 characters. When only the invoice is found the text begins with
// a blank, which outstandingDescription removes.
std::string payablesParty(const GLTRANSRecord& l) {
    std::string text;
    if (l.VendorID != 0) {
        LocalRecord<APVENDORRecord> v;
        v.rec.VENDORID = l.VendorID;
        if (v.file().tryFetch("KEYVENDORID") == 0)
            text = "(" + std::to_string(l.VendorID) + ") " + sub(v.rec.VENDORNAME.str(), 1, 13);
    }
    if (l.APInvoiceID != 0) {
        LocalRecord<APINVRecord> i;
        i.rec.InvoiceID = l.APInvoiceID;
        if (i.file().tryFetch("KEYINVOICEID") == 0)
            text += clip(i.rec.InvoiceNumber.str()).empty() ? " (Unnumbered Invoice)"
                                                            : " (Inv#" + clip(i.rec.InvoiceNumber.str()) + ")";
    }
    return text;
}

std::string receivablesParty(const GLTRANSRecord& l) {
    const std::string check = clip(l.CheckNo.str());
    // A numeric check number is enough by itself: customer and billing are not looked up, even
    // when the line has them.
    if (!check.empty() && isNumeric(check)) return "CK#" + check;
    std::string text;
    if (l.CustomerID != 0) {
        LocalRecord<ARCUSTRecord> c;
        c.rec.CUSTOMERID = l.CustomerID;
        if (c.file().tryFetch("KEYCUSTOMERID") == 0)
            text = "(" + std::to_string(l.CustomerID) + ") " + sub(c.rec.CUSTOMERNAME.str(), 1, 13);
    }
    if (l.ARInvoiceID != 0) {
        LocalRecord<ARINVRecord> i;
        i.rec.InvoiceID = l.ARInvoiceID;
        if (i.file().tryFetch("KEYINVOICEID") == 0)
            text += clip(i.rec.BillNumber.str()).empty() ? " (Unnumbered Billing)"
                                                         : " (Bill#" + clip(i.rec.BillNumber.str()) + ")";
    }
    return text;
}

std::string payrollParty(const GLTRANSRecord& l) {
    std::string text;
    if (const std::optional<PREMPRecord> e = lineEmployee(l.EmployeeID))
        text =
            "(" + std::to_string(e->EMPLOYEEID) + ") " + clip(e->LastName.str()) + " " + sub(e->FirstName.str(), 1, 1);
    // The check goes in front of the employee, so check 501 of employee 12 begins "CK#501-(12) ".
    if (!clip(l.CheckNo.str()).empty()) text = "CK#" + clip(l.CheckNo.str()) + "-" + text;
    return text;
}

}  // namespace

std::string outstandingDescription(const GLTRANSRecord& l) {
    const std::string journal = clip(l.JournalID.str());
    std::string party;
    // An A/P line with neither vendor nor invoice keeps its plain ledger description.
    if (journal == "A/P" && (l.VendorID != 0 || l.APInvoiceID != 0)) party = payablesParty(l);
    else if (journal == "A/R" || journal == "S/J" || journal == "C/R") party = receivablesParty(l);
    else if (journal == "P/R") party = payrollParty(l);
    party = sub(clip(party), 1, kWidth);
    // The limit covers party and description together, so a long party shortens the description.
    std::string text =
        party.empty() ? sub(l.Description.str(), 1, kWidth) : sub(party + " - " + clip(l.Description.str()), 1, kWidth);
    if (!text.empty() && text.front() == ' ') text.erase(0, 1);
    // Case matters: this drops the leading "Ck#1234 " of a ledger description that stands alone,
    // while the "CK#" put there by a party stays.
    if (text.compare(0, 3, "Ck#") == 0) {
        const size_t blank = text.find(' ');
        if (blank != std::string::npos) text.erase(0, blank + 1);
    }
    return text;
}

std::string outstandingSubsidiary(const GLTRANSRecord& l) {
    const std::string kind = clip(l.SubsidiaryID.str());
    if (kind == "J")
        return "J " + clip(l.JobID.str()) + " " + clip(l.CostCode.str()) + l.CostType.str() + l.CostGroup.str();
    if (kind == "E") return "E " + clip(l.EquipmentID.str()) + " " + clip(l.CostCategory.str());
    return "None";
}

std::string journalReference(const GLTRANSRecord& l) {
    return clip(l.JournalID.str()) + " " + std::to_string(l.JournalNo.value().toLong()) + "-" +
           std::to_string(l.LineNo.value().toLong());
}

}  // namespace qrv
