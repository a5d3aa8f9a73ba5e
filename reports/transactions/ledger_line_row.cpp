#include "reports/transactions/ledger_line_row.h"

#include <memory>
#include <vector>

#include "data/glmaster.h"
#include "data/gltrans.h"
#include "ledger/kinds.h"
#include "runtime/local_record.h"
#include "runtime/text.h"
#include "runtime/view.h"
#include "suite/data/jobcost.h"
#include "suite/data/notes.h"
#include "suite/data/payables.h"
#include "suite/data/payroll.h"
#include "suite/data/receivables.h"
#include "suite/globals.h"

namespace qrv {

std::string LedgerLineRow::journalText() const {
    return clip(journalId) + " " + std::to_string(journalNo) + "-" + std::to_string(lineNo);
}

std::string lineDescription(const LedgerLineRow& row) {
    std::string text;
    const std::string journal = upper(clip(row.journalId));
    if (journal == "A/P" && (row.vendorId || row.apInvoiceId)) {
        if (row.vendorId) text = "(" + std::to_string(row.vendorId) + ") " + cutToChars(row.vendorName, 13);
        if (row.apInvoiceId) text = leftJustify(clip(text) + " (Inv#" + clip(row.apInvoiceNo) + ")");
    } else if ((journal == "A/R" || journal == "S/J" || journal == "C/R") && (row.customerId || row.arInvoiceId)) {
        if (row.customerId) text = "(" + std::to_string(row.customerId) + ") " + cutToChars(row.customerName, 13);
        if (row.arInvoiceId)
            text = leftJustify(clip(text) + (clip(row.arInvoiceNo).empty() ? " (Unnumbered Billing)"
                                                                              : " (Bill#" + clip(row.arInvoiceNo) + ")"));
    } else if (journal == "P/R" && row.employeeId) {
        text = "(" + std::to_string(row.employeeId) + ") " + clip(row.lastName) + " " + cutToChars(row.firstName, 1);
    }
    if (!clip(row.description).empty()) text = clip(text).empty() ? row.description : clip(text) + " - " + clip(row.description);
    return clip(cutToChars(text, 60));
}

namespace {

// The fields read() copies into a row: the view reads no others.
std::vector<std::string> rowFields() {
    std::vector<std::string> names;
    const std::string line = GLTRANSRecord::descriptor().prefix() + ":";
    for (const char* field : {"RecordID", "AccountNumber", "FiscalPeriod", "FiscalPeriodLabel", "TransDate", "JournalID",
                              "JournalNo", "LineNo", "CheckNo", "Description", "CreditDebit", "Amount",
                              "SubsidiaryQuantity", "SubsidiaryID", "JobID", "CostCode", "CostType", "CostGroup",
                              "EquipmentID", "CostCategory", "ITEMID", "APInvoiceID", "ARInvoiceID", "VendorID",
                              "CustomerID", "EmployeeID"})
        names.push_back(line + field);
    names.push_back(GLMASTERRecord::descriptor().prefix() + ":Description");
    names.push_back(APINVRecord::descriptor().prefix() + ":InvoiceNumber");
    names.push_back(ARINVRecord::descriptor().prefix() + ":BillNumber");
    return names;
}

}  // namespace

struct LedgerLineReader::Files {
    GLTRANSRecord line;
    GLMASTERRecord account;
    APINVRecord apInvoice;
    ARINVRecord arInvoice;
    JCCOSTRecord budget;
    GLTGRPPRecord entry;
    LocalRecord<APVENDORRecord> vendor;
    LocalRecord<ARCUSTRecord> customer;
    LocalRecord<PREMPRecord> employee;
    LocalRecord<NOTESRecord> note;
    View view{line};
};

LedgerLineReader::LedgerLineReader(const LedgerLineFilter& filter, bool withNotes)
    : withNotes_(withNotes), f_(std::make_unique<Files>()) {
    View& v = f_->view;
    v.join(f_->account, "KEYACCOUNT", {"GLT:AccountNumber"});
    v.join(f_->apInvoice, "KEYINVOICEID", {"GLT:APInvoiceID"});
    v.join(f_->arInvoice, "KEYINVOICEID", {"GLT:ARInvoiceID"});
    v.join(f_->budget, "KEYRECORDID", {"GLT:SubsidiaryCode"});
    v.join(f_->entry, "KEYGROUPID", {"GLT:GroupID"});
    v.setOrder(filter.key);
    filter.bindTo(v.names());
    v.setFilter(filter.text);
    v.readOnly(rowFields());
    v.setPageSize(1000);   // a long listing reads many pages: fewer queries
}

LedgerLineReader::~LedgerLineReader() = default;

bool LedgerLineReader::read(const std::function<void(LedgerLineRow&&)>& keep) {
    Files& f = *f_;
    if (f.view.reset() != 0) return false;
    const bool seesConfidential = EXECPR.load() != 0;
    int rc;
    while ((rc = f.view.next()) == 0) {
        const GLTRANSRecord& t = f.line;
        LedgerLineRow row;
        row.recordId = t.RecordID;
        row.account = clip(t.AccountNumber.str());
        row.accountOnFile = f.view.position(1) != 0;
        row.accountName = row.accountOnFile ? clip(f.account.Description.str()) : "Account Not Found ";
        row.period = static_cast<int>(t.FiscalPeriod.value().toLong());
        row.periodLabel = clip(t.FiscalPeriodLabel.str());
        row.date = t.TransDate;
        row.journalId = clip(t.JournalID.str());
        row.journalNo = t.JournalNo.value().toLong();
        row.lineNo = t.LineNo.value().toLong();
        row.checkNo = clip(t.CheckNo.str());
        row.description = clip(t.Description.str());
        row.debit = kindOf<DebitCredit>(t.CreditDebit.str()) == DebitCredit::Debit;   // any other side credits
        row.amount = t.Amount.value();
        row.quantity = t.SubsidiaryQuantity.value();
        row.subsidiaryId = upper(clip(t.SubsidiaryID.str()));
        row.jobId = clip(t.JobID.str());
        row.costCode = clip(t.CostCode.str());
        row.costType = clip(t.CostType.str());
        row.groupCode = clip(t.CostGroup.str());
        row.equipmentId = clip(t.EquipmentID.str());
        row.costCategory = clip(t.CostCategory.str());
        row.itemId = clip(t.ITEMID.str());
        row.hasBudgetRow = f.view.position(4) != 0;
        row.apInvoiceId = t.APInvoiceID;
        row.apInvoiceNo = clip(f.apInvoice.InvoiceNumber.str());
        if (row.apInvoiceNo.empty()) row.apInvoiceNo = "0";
        row.arInvoiceId = t.ARInvoiceID;
        row.arInvoiceNo = clip(f.arInvoice.BillNumber.str());
        row.vendorId = t.VendorID;
        if (row.vendorId) {
            f.vendor.rec.VENDORID = row.vendorId;
            if (f.vendor.file().tryFetch("KEYVENDORID") == 0) row.vendorName = clip(f.vendor.rec.VENDORNAME.str());
        }
        row.customerId = t.CustomerID;
        if (row.customerId) {
            f.customer.rec.CUSTOMERID = row.customerId;
            if (f.customer.file().tryFetch("KEYCUSTOMERID") == 0) row.customerName = clip(f.customer.rec.CUSTOMERNAME.str());
        }
        row.employeeId = t.EmployeeID;
        if (row.employeeId) {
            f.employee.rec.EMPLOYEEID = static_cast<uint16_t>(row.employeeId & 0xFFFF);
            if (f.employee.file().tryFetch("KEYEMPLOYEEID") == 0) {
                if (f.employee.rec.Confidential == 1 && !seesConfidential) continue;
                row.lastName = clip(f.employee.rec.LastName.str());
                row.firstName = clip(f.employee.rec.FirstName.str());
            }
        }
        if (withNotes_) {
            f.note.rec.FILENAME = "GLTrans";
            f.note.rec.ENTITYID = std::to_string(row.recordId);
            if (f.note.file().tryFetch("KEYENTITYID") == 0)
                row.note = {clip(f.note.rec.UserID.str()), f.note.rec.Date, clip(f.note.rec.HEADING.str()),
                            clip(f.note.rec.NOTE.str())};
        }
        keep(std::move(row));
    }
    f.view.close();
    return rc == FileErrorCode::RecordNotAvailable;
}

long long postedLineCount() {
    LocalRecord<GLTRANSRecord> line;
    return line.file().records();
}

}  // namespace qrv
