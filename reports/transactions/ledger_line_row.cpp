/*
 * Reads posted ledger lines through a joined view and turns each into a row for the listings. The
 * constructor sets up joins, key and filter once; read() does the walk, readAccount() narrows it
 * to one account, and readEach() serves callers that drop each row after use. Short texts are not
 * owned by the rows: they view bytes in a LedgerLineTexts store, which must outlive them. Account
 * names are shared between rows, and the rarer fields sit in a separate details object.
 * lineDescription() later builds the printed words from such a row.
 */
#include "reports/transactions/ledger_line_row.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <memory>
#include <unordered_map>
#include <vector>

#include "data/glmaster.h"
#include "data/gltrans.h"
#include "ledger/kinds.h"
#include "ledger/payroll_visibility.h"
#include "runtime/records/local_record.h"
#include "runtime/values/text.h"
#include "runtime/records/view.h"
#include "suite/records/jobcost.h"
#include "suite/records/notes.h"
#include "suite/records/payables.h"
#include "suite/records/payroll.h"
#include "suite/records/receivables.h"

namespace qrv {

std::string LedgerLineRow::journalText() const {
    return clip(journalId) + " " + std::to_string(journalNo) + "-" + std::to_string(lineNo);
}

// Copies the text into the last block, which room_ and used_ describe. One that does not fit opens
// a new block: with 10 bytes left, a text of 12 leaves those 10 unused. Bytes already handed out
// are never moved, so earlier views stay valid while blocks are added.
std::string_view LedgerLineTexts::keep(std::string_view text) {
    if (text.empty()) return {};
    if (text.size() > room_ - used_) {
        room_ = std::max(kBlock, text.size());
        blocks_.push_back(std::make_unique_for_overwrite<char[]>(room_));
        used_ = 0;
    }
    char* at = blocks_.back().get() + used_;
    text.copy(at, text.size());
    used_ += text.size();
    return {at, text.size()};
}

// Ends every view given so far but keeps one block, so that reading line by line does not allocate
// again each time. It must be the last block: an earlier one may be smaller than room_, and keep()
// would then write past its end.
void LedgerLineTexts::clear() {
    if (blocks_.empty()) return;
    std::swap(blocks_.front(), blocks_.back());  // the last block's room is room_
    blocks_.resize(1);
    used_ = 0;
}

// Decides whether read() attaches details to a row. A new field has to be tested here as well, or
// it is lost on rows where nothing else is filled.
bool LedgerLineDetails::empty() const {
    return jobId.empty() && costCode.empty() && costType.empty() && groupCode.empty() && equipmentId.empty() &&
           costCategory.empty() && itemId.empty() && !hasBudgetRow && !vendorId && !customerId && !employeeId &&
           vendorName.empty() && customerName.empty() && lastName.empty() && firstName.empty() && !apInvoiceId &&
           !arInvoiceId && apInvoiceNo.empty() && arInvoiceNo.empty() && note.user.empty() && note.date.day == 0 &&
           note.heading.empty() && note.text.empty();
}

const LedgerLineDetails& LedgerLineDetails::none() {
    static const LedgerLineDetails empty;
    return empty;
}

const std::string& LedgerLineRow::accountName() const {
    static const std::string none;
    return sharedAccountName ? *sharedAccountName : none;
}

// Puts the payee before the line's own words, by journal. An A/P line of vendor 12, "Vendor of
// Lumber", with invoice 778 and description "Studs" reads "(12) Vendor of Lum (Inv#778) - Studs":
// the name is cut to 13 characters and the whole to 60. A journal without a case here, or a line
// without the matching numbers, gives the description alone.
std::string lineDescription(const LedgerLineRow& line) {
    if (!line.more) return clip(cutToChars(line.description, 60));  // no payee: the line's own words
    const LedgerLineDetails& row = line.details();
    std::string text;
    const std::string journal = upper(clip(line.journalId));
    if (journal == "A/P" && (row.vendorId || row.apInvoiceId)) {
        if (row.vendorId) text = "(" + std::to_string(row.vendorId) + ") " + cutToChars(row.vendorName, 13);
        // An invoice without a number reads as number 0.
        if (row.apInvoiceId)
            text = leftJustify(clip(text) + " (Inv#" + (row.apInvoiceNo.empty() ? "0" : row.apInvoiceNo) + ")");
    } else if ((journal == "A/R" || journal == "S/J" || journal == "C/R") && (row.customerId || row.arInvoiceId)) {
        if (row.customerId) text = "(" + std::to_string(row.customerId) + ") " + cutToChars(row.customerName, 13);
        // Without a customer the text would begin with the space before the bracket; leftJustify()
        // takes it away.
        if (row.arInvoiceId)
            text = leftJustify(clip(text) + (clip(row.arInvoiceNo).empty() ? " (Unnumbered Billing)"
                                                                           : " (Bill#" + clip(row.arInvoiceNo) + ")"));
    } else if (journal == "P/R" && row.employeeId) {
        text = "(" + std::to_string(row.employeeId) + ") " + clip(row.lastName) + " " + cutToChars(row.firstName, 1);
    }
    if (!clip(line.description).empty())
        text = clip(text).empty() ? std::string(line.description) : clip(text) + " - " + clip(line.description);
    return clip(cutToChars(text, 60));
}

namespace {

// The fields read() copies into a row: the view reads no others.
std::vector<std::string> rowFields() {
    // A field that read() starts to copy from the line or a joined record must be added here too.
    // Vendor, customer, employee and note fields are absent because they come from separate
    // look-ups.
    std::vector<std::string> names;
    const std::string line = GLTRANSRecord::descriptor().prefix() + ":";
    for (const char* field :
         {"RecordID",           "AccountNumber", "FiscalPeriod", "FiscalPeriodLabel", "TransDate",   "JournalID",
          "JournalNo",          "LineNo",        "CheckNo",      "Description",       "CreditDebit", "Amount",
          "SubsidiaryQuantity", "SubsidiaryID",  "JobID",        "CostCode",          "CostType",    "CostGroup",
          "EquipmentID",        "CostCategory",  "ITEMID",       "APInvoiceID",       "ARInvoiceID", "VendorID",
          "CustomerID",         "EmployeeID",    "ClearedStatus"})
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
    PayrollVisibility payroll;
    LocalRecord<NOTESRecord> note;
    // Declared after the records it reads into, so it is destroyed before them.
    View view{line};
    std::unordered_map<std::string, std::shared_ptr<const std::string>> accountNames;

    // The account's name, made once per account.
    std::shared_ptr<const std::string> accountName(const std::string& number, bool onFile) {
        // The first call for a number fills the entry from the joined account record, so it must
        // come while a line of that account is the current one. Later calls only share the
        // pointer.
        std::shared_ptr<const std::string>& name = accountNames[number];
        if (!name)
            name = std::make_shared<const std::string>(onFile ? clip(account.Description.str()) : "Account Not Found ");
        return name;
    }
};

LedgerLineReader::LedgerLineReader(const LineSelection& filter, bool withNotes)
    : withNotes_(withNotes),
      texts_(std::make_shared<LedgerLineTexts>()),
      textsHeld_(texts_),
      f_(std::make_unique<Files>()),
      selection_(filter) {
    View& v = f_->view;
    // The order of the joins matters: read() asks for them by number, position(1) for the account
    // and position(4) for the budget row. A join put in between would shift those numbers.
    v.join(f_->account, "KEYACCOUNT", {"GLT:AccountNumber"});
    v.join(f_->apInvoice, "KEYINVOICEID", {"GLT:APInvoiceID"});
    v.join(f_->arInvoice, "KEYINVOICEID", {"GLT:ARInvoiceID"});
    v.join(f_->budget, "KEYRECORDID", {"GLT:SubsidiaryCode"});
    v.join(f_->entry, "KEYGROUPID", {"GLT:GroupID"});
    v.setOrder(filter.key);
    filter.bindTo(v.names());
    v.setFilter(filter.text);
    v.readOnly(rowFields());
    v.setPageSize(1000);  // a long listing reads many pages: fewer queries
}

LedgerLineReader::~LedgerLineReader() = default;

// True only when the lines were read to their end. On a failure midway it returns false, though
// the rows before it have already gone to keep.
bool LedgerLineReader::read(const std::function<void(LedgerLineRow&&)>& keep) {
    Files& f = *f_;
    if (f.view.reset() != 0) return false;
    int rc;
    while ((rc = f.view.next()) == 0) {
        // In readEach() the store is emptied before each line, which ends the texts of the row
        // before.
        if (rowsForgotten_) texts_->clear();
        const GLTRANSRecord& t = f.line;
        LedgerLineRow row;
        row.recordId = t.RecordID;
        row.account = clip(t.AccountNumber.str());
        row.accountOnFile = f.view.position(1) != 0;
        row.sharedAccountName = f.accountName(row.account, row.accountOnFile);
        row.period = static_cast<int>(t.FiscalPeriod.value().toLong());
        row.periodLabel = texts_->keep(clipView(t.FiscalPeriodLabel.str()));
        row.date = t.TransDate;
        row.journalId = texts_->keep(clipView(t.JournalID.str()));
        row.journalNo = t.JournalNo.value().toLong();
        row.lineNo = t.LineNo.value().toLong();
        row.checkNo = texts_->keep(clipView(t.CheckNo.str()));
        row.description = texts_->keep(clipView(t.Description.str()));
        row.debit = kindOf<DebitCredit>(t.CreditDebit.str()) == DebitCredit::Debit;  // any other side credits
        // An empty status becomes a space. The cast to unsigned char is needed because toupper()
        // is undefined for negative values.
        row.clearedStatus = static_cast<char>(
            std::toupper(static_cast<unsigned char>(t.ClearedStatus.str().empty() ? ' ' : t.ClearedStatus.str()[0])));
        row.amount = t.Amount.value();
        row.quantity = t.SubsidiaryQuantity.value();
        row.subsidiaryId = upper(clip(t.SubsidiaryID.str()));
        LedgerLineDetails d;
        d.jobId = clip(t.JobID.str());
        d.costCode = clip(t.CostCode.str());
        d.costType = clip(t.CostType.str());
        d.groupCode = clip(t.CostGroup.str());
        d.equipmentId = clip(t.EquipmentID.str());
        d.costCategory = clip(t.CostCategory.str());
        d.itemId = clip(t.ITEMID.str());
        d.hasBudgetRow = f.view.position(4) != 0;
        d.apInvoiceId = t.APInvoiceID;
        if (d.apInvoiceId) d.apInvoiceNo = clip(f.apInvoice.InvoiceNumber.str());
        d.arInvoiceId = t.ARInvoiceID;
        d.arInvoiceNo = clip(f.arInvoice.BillNumber.str());
        d.vendorId = t.VendorID;
        if (d.vendorId) {
            // The key field is filled before the fetch. If no vendor is found the number stays and
            // the name is empty; customers are handled alike.
            f.vendor.rec.VENDORID = d.vendorId;
            if (f.vendor.file().tryFetch("KEYVENDORID") == 0) d.vendorName = clip(f.vendor.rec.VENDORNAME.str());
        }
        d.customerId = t.CustomerID;
        if (d.customerId) {
            f.customer.rec.CUSTOMERID = d.customerId;
            if (f.customer.file().tryFetch("KEYCUSTOMERID") == 0)
                d.customerName = clip(f.customer.rec.CUSTOMERNAME.str());
        }
        d.employeeId = t.EmployeeID;
        // A line whose employee may not be shown is dropped whole, not just its name. shows() has
        // to come before employee(), which takes no number of its own.
        if (!f.payroll.shows(d.employeeId)) continue;
        if (const PREMPRecord* e = f.payroll.employee()) {
            d.lastName = clip(e->LastName.str());
            d.firstName = clip(e->FirstName.str());
        }
        if (withNotes_) {
            // A note is found by the file's name together with the record number written as text.
            f.note.rec.FILENAME = "GLTrans";
            f.note.rec.ENTITYID = std::to_string(row.recordId);
            if (f.note.file().tryFetch("KEYENTITYID") == 0)
                d.note = {clip(f.note.rec.UserID.str()), f.note.rec.Date, clip(f.note.rec.HEADING.str()),
                          clip(f.note.rec.NOTE.str())};
        }
        // Rows with nothing in the details keep a null pointer, which saves memory on long
        // listings and sends lineDescription() down its short path.
        if (!d.empty()) row.more = std::make_unique<LedgerLineDetails>(std::move(d));
        keep(std::move(row));
    }
    f.view.close();
    return rc == FileErrorCode::RecordNotAvailable;
}

// The first call switches the view from the filter's key to account order, and it stays so; later
// calls change only the range.
bool LedgerLineReader::readAccount(const std::string& account, const std::function<void(LedgerLineRow&&)>& keep) {
    View& v = f_->view;
    if (!byAccount_) v.setOrder("KEYACCOUNTFP");
    byAccount_ = true;
    v.setRange({Value(account)});
    // A fresh store for each account leaves the rows of earlier accounts readable for as long as
    // their own store is held. Both pointers must change together, since one writes and the other
    // is handed out.
    texts_ = std::make_shared<LedgerLineTexts>();
    textsHeld_ = texts_;
    return read(keep);
}

// The row's texts hold only during the call to use; a caller that keeps the row must copy them.
bool LedgerLineReader::readEach(const std::function<void(LedgerLineRow&&)>& use) {
    rowsForgotten_ = true;
    const bool read = this->read(use);
    rowsForgotten_ = false;
    return read;
}

// The lines are counted joined only to the files the filter names: the reading's other joins are
// outer and on unique keys, so they cannot change the count, and would cost a look-up a line.
long long LedgerLineReader::count() {
    // This view has its own names, so the filter's values are bound again. Lines that read() drops
    // for payroll visibility are still counted, since only the filter applies here.
    View v{f_->line};
    if (selection_.needsAccount) v.join(f_->account, "KEYACCOUNT", {"GLT:AccountNumber"});
    if (selection_.needsPostedEntry) v.join(f_->entry, "KEYGROUPID", {"GLT:GroupID"});
    selection_.bindTo(v.names());
    v.setFilter(selection_.text);
    return v.recordCount();
}

// Jumps from account to account instead of reading every line. With 5 lines in account 1000 and 3
// in 2000 it calls next() three times: once for each account, and once to find the end. A failed
// read also ends the list, with the accounts found so far.
std::vector<std::string> postedLineAccounts() {
    GLTRANSRecord line;
    View v{line};
    v.setOrder("KEYACCOUNTNUMBER");
    v.readOnly({GLTRANSRecord::descriptor().prefix() + ":AccountNumber"});
    // Only one line is used after each jump, so a larger page would be read for nothing.
    v.setPageSize(1);
    std::vector<std::string> accounts;
    int rc = v.reset();
    while (rc == 0 && v.next() == 0) {
        accounts.push_back(clip(line.AccountNumber.str()));
        // Past the last line of the account: its row numbers are all below the highest.
        rc = v.resetAt({Value(accounts.back()), Value(std::numeric_limits<long long>::max())});
    }
    v.close();
    return accounts;
}

// Counts the whole file, without the filter that count() applies.
long long postedLineCount() {
    LocalRecord<GLTRANSRecord> line;
    return line.file().records();
}

}  // namespace qrv
