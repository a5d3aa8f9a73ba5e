/*
 * Maps the receivables structs to their stored files, from customers and addresses through
 * unposted batches to invoices, receipts and their lines. Each function builds its descriptor on
 * the first call, under the language's guard against racing threads, and hands back the same
 * object afterwards. Rows refer to one another by number: lines carry an InvoiceID, and ARINVREC
 * ties a ReceiptNumber to an InvoiceID. The descriptors declare keys but no such links, so keeping
 * the numbers consistent is up to the code that writes the rows.
 */
#include "suite/data/receivables.h"

namespace qrv {

const qrv::RecordDesc& ARCUSTRecord::descriptor() {
    // The address block is contiguous, CUSTOMERNAME's 50 characters at 25 leading to Address1 at
    // 75, but Zip ends at 217 and Phone starts at 297. The five fields from TermsText on have no
    // known offset and carry -1.
    static const qrv::RecordDesc d("ARCUST", "ARC", qrv::Store::Company,
        {QRV_FIELD(ARCUSTRecord, CUSTOMERID, 1, 0),
         QRV_FIELD(ARCUSTRecord, CUSTOMERNAME, 2, 25),
         QRV_FIELD(ARCUSTRecord, Address1, 3, 75),
         QRV_FIELD(ARCUSTRecord, Address2, 4, 125),
         QRV_FIELD(ARCUSTRecord, City, 5, 175),
         QRV_FIELD(ARCUSTRecord, State, 6, 205),
         QRV_FIELD(ARCUSTRecord, Zip, 7, 207),
         QRV_FIELD(ARCUSTRecord, Phone, 8, 297),
         QRV_FIELD(ARCUSTRecord, Fax, 9, 323),
         QRV_FIELD(ARCUSTRecord, Email, 10, 343),
         QRV_FIELD(ARCUSTRecord, Contact, 11, 443),
         QRV_FIELD(ARCUSTRecord, Active, 12, 484),
         QRV_FIELD(ARCUSTRecord, TermsText, 13, -1),
         QRV_FIELD(ARCUSTRecord, TermsType, 14, -1),
         QRV_FIELD(ARCUSTRecord, TermsDays, 15, -1),
         QRV_FIELD(ARCUSTRecord, Account, 16, -1),
         QRV_FIELD(ARCUSTRecord, IncomeAccount, 17, -1)},
        {{"KEYCUSTOMERID", {"CUSTOMERID"}, qrv::Key::Unique}});
    return d;
}

const qrv::RecordDesc& ARSHIPTORecord::descriptor() {
    // RecordID is unique but not auto-numbered, so code that adds an address has to supply the
    // number. A vendor's RemitTo holds this number as text.
    static const qrv::RecordDesc d("ARSHIPTO", "ARS", qrv::Store::Company,
        {QRV_FIELD(ARSHIPTORecord, RecordID, 1, -1),
         QRV_FIELD(ARSHIPTORecord, Name, 2, -1),
         QRV_FIELD(ARSHIPTORecord, Address1, 3, -1),
         QRV_FIELD(ARSHIPTORecord, Address2, 4, -1),
         QRV_FIELD(ARSHIPTORecord, City, 5, -1),
         QRV_FIELD(ARSHIPTORecord, State, 6, -1),
         QRV_FIELD(ARSHIPTORecord, Zip, 7, -1)},
        {{"KEYRECORDID", {"RecordID"}, qrv::Key::Unique}});
    return d;
}

const qrv::RecordDesc& ARBATCHRecord::descriptor() {
    // BATCHID is a 16-bit number, while BatchNo in ARINVB is text of up to 10 characters, so
    // matching an invoice to its batch takes a conversion.
    static const qrv::RecordDesc d("ARBATCH", "ARB", qrv::Store::Company,
        {QRV_FIELD(ARBATCHRecord, BATCHID, 1, 0),
         QRV_FIELD(ARBATCHRecord, DESCRIPTION, 2, -1),
         QRV_FIELD(ARBATCHRecord, Account, 3, -1)},
        {{"KEYBATCHID", {"BATCHID"}, qrv::Key::Unique}});
    return d;
}

const qrv::RecordDesc& ARINVRecord::descriptor() {
    // KEYFPPOSTED covers FiscalPeriod alone. The Posted flag is not part of it, so a scan of one
    // period can return rows in either state, and a reader that wants one state has to test Posted
    // itself.
    static const qrv::RecordDesc d("ARINV", "ARI", qrv::Store::Company,
        {QRV_FIELD(ARINVRecord, InvoiceID, 1, 0),
         QRV_FIELD(ARINVRecord, Posted, 2, 15),
         QRV_FIELD(ARINVRecord, FiscalPeriod, 3, 16),
         QRV_FIELD(ARINVRecord, JournalNo, 4, 23),
         QRV_FIELD(ARINVRecord, CustomerID, 5, 27),
         QRV_FIELD(ARINVRecord, InvoiceKind, 6, 496),
         QRV_FIELD(ARINVRecord, BillNumber, 7, 498),
         QRV_FIELD(ARINVRecord, InvoiceDate, 8, 586),
         QRV_FIELD(ARINVRecord, JobID, 9, 590),
         QRV_FIELD(ARINVRecord, InvoiceNumber, 10, 630),
         QRV_FIELD(ARINVRecord, InvoiceAmount, 11, 992)},
        {{"KEYINVOICEID", {"InvoiceID"}, qrv::Key::Unique},
         {"KEYFPPOSTED", {"FiscalPeriod"}}});
    return d;
}

const qrv::RecordDesc& ARINVBRecord::descriptor() {
    // InvoiceID is auto-numbered here, unlike in ARINV. KEYBATCHNO is not unique, as the invoices
    // of one batch share its BatchNo.
    static const qrv::RecordDesc d("ARINVB", "ARIB", qrv::Store::Company,
        {QRV_FIELD(ARINVBRecord, InvoiceID, 1, -1),
         QRV_FIELD(ARINVBRecord, BatchNo, 2, -1),
         QRV_FIELD(ARINVBRecord, CustomerID, 3, -1),
         QRV_FIELD(ARINVBRecord, InvoiceNo, 4, -1),
         QRV_FIELD(ARINVBRecord, InvoiceDate, 5, -1),
         QRV_FIELD(ARINVBRecord, InvoiceDay, 6, -1),
         QRV_FIELD(ARINVBRecord, DueDate, 7, -1),
         QRV_FIELD(ARINVBRecord, Amount, 8, -1),
         QRV_FIELD(ARINVBRecord, TermsText, 9, -1),
         QRV_FIELD(ARINVBRecord, Account1, 10, -1),
         QRV_FIELD(ARINVBRecord, Account2, 11, -1)},
        {{"KEYINVOICEID", {"InvoiceID"}, qrv::Key::Unique | qrv::Key::AutoNumber},
         {"KEYBATCHNO", {"BatchNo"}}});
    return d;
}

const qrv::RecordDesc& ARDETBRecord::descriptor() {
    // LineID numbers the line itself and InvoiceID names its owner, so the invoice's number must
    // be known before its lines are added.
    static const qrv::RecordDesc d("ARDETB", "ARDB", qrv::Store::Company,
        {QRV_FIELD(ARDETBRecord, LineID, 1, -1),
         QRV_FIELD(ARDETBRecord, InvoiceID, 2, -1),
         QRV_FIELD(ARDETBRecord, Account, 3, -1),
         QRV_FIELD(ARDETBRecord, Description, 4, -1),
         QRV_FIELD(ARDETBRecord, Quantity, 5, -1),
         QRV_FIELD(ARDETBRecord, Price, 6, -1),
         QRV_FIELD(ARDETBRecord, PriceText, 7, -1),
         QRV_FIELD(ARDETBRecord, Amount, 8, -1)},
        {{"KEYLINEID", {"LineID"}, qrv::Key::Unique | qrv::Key::AutoNumber},
         {"KEYINVOICEID", {"InvoiceID"}}});
    return d;
}

const qrv::RecordDesc& ARRCPTRecord::descriptor() {
    // Here KEYFPPOSTED is built on the field FPPosted, whereas the ARINV key of the same name uses
    // FiscalPeriod. The three GLEntry fields lie side by side: 8 bytes at 208, then numbers at 216
    // and 220.
    static const qrv::RecordDesc d("ARRCPT", "ARR", qrv::Store::Company,
        {QRV_FIELD(ARRCPTRecord, RECEIPTNUMBER, 1, 0),
         QRV_FIELD(ARRCPTRecord, CustomerID, 2, 4),
         QRV_FIELD(ARRCPTRecord, PayerName, 3, 8),
         QRV_FIELD(ARRCPTRecord, NonCustomer, 4, 43),
         QRV_FIELD(ARRCPTRecord, ReceiptDate, 5, 68),
         QRV_FIELD(ARRCPTRecord, Amount, 6, 72),
         QRV_FIELD(ARRCPTRecord, CheckNo, 7, 108),
         QRV_FIELD(ARRCPTRecord, DEPOSITREF, 8, 123),
         QRV_FIELD(ARRCPTRecord, FPPosted, 9, 140),
         QRV_FIELD(ARRCPTRecord, GLTRecordID, 10, 147),
         QRV_FIELD(ARRCPTRecord, GLEntryAmount, 11, 208),
         QRV_FIELD(ARRCPTRecord, GLEntryGroupID, 12, 216),
         QRV_FIELD(ARRCPTRecord, GLEntryLineID, 13, 220)},
        {{"KEYRECEIPTNUMBER", {"RECEIPTNUMBER"}, qrv::Key::Unique},
         {"KEYFPPOSTED", {"FPPosted"}}});
    return d;
}

const qrv::RecordDesc& ARINVRECRecord::descriptor() {
    // The one key is by receipt, so finding the receipts applied to a given invoice cannot go
    // through a key declared here.
    static const qrv::RecordDesc d("ARINVREC", "ARIR", qrv::Store::Company,
        {QRV_FIELD(ARINVRECRecord, ReceiptNumber, 1, 4),
         QRV_FIELD(ARINVRECRecord, InvoiceID, 2, 8),
         QRV_FIELD(ARINVRECRecord, Amount, 3, 16)},
        {{"KEYRECEIPTNUMBER", {"ReceiptNumber"}}});
    return d;
}

const qrv::RecordDesc& ARDETAILRecord::descriptor() {
    // Just two fields are mapped, and bytes 8 to 335 between them belong to neither.
    static const qrv::RecordDesc d("ARDETAIL", "ARD", qrv::Store::Company,
        {QRV_FIELD(ARDETAILRecord, InvoiceID, 1, 4),
         QRV_FIELD(ARDETAILRecord, AccountNumber, 2, 336)},
        {{"KEYINVOICEID", {"InvoiceID"}}});
    return d;
}

}  // namespace qrv
