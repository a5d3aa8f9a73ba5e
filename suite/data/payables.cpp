/*
 * Describes the payables tables to the record runtime: vendors, batches, invoices, invoice lines
 * and payments. Invoices come in two layouts, APINV with lines in APDETAIL and APINVB with lines
 * in APDETB, and the second is tied to a batch by BatchNo. In both, lines are reached from their
 * invoice through the non-unique KEYINVOICEID. Each description is constructed on the first call
 * to its descriptor() and the same object is returned afterwards.
 */
#include "suite/data/payables.h"

namespace qrv {

// Offsets are known up to DefaultAccount at 765. From TermsText on they are -1, and the positions
// 16 to 20 say nothing about where those fields lie in the record. VENDORNAME has no key, so a
// search by name cannot use an index declared here.
const qrv::RecordDesc& APVENDORRecord::descriptor() {
    static const qrv::RecordDesc d("APVENDOR", "APV", qrv::Store::Company,
        {QRV_FIELD(APVENDORRecord, VENDORID, 1, 0),
         QRV_FIELD(APVENDORRecord, VENDORNAME, 2, 24),
         QRV_FIELD(APVENDORRecord, Address1, 3, 74),
         QRV_FIELD(APVENDORRecord, Address2, 4, 124),
         QRV_FIELD(APVENDORRecord, City, 5, 174),
         QRV_FIELD(APVENDORRecord, State, 6, 204),
         QRV_FIELD(APVENDORRecord, Zip, 7, 206),
         QRV_FIELD(APVENDORRecord, Phone, 8, 276),
         QRV_FIELD(APVENDORRecord, Fax, 9, 302),
         QRV_FIELD(APVENDORRecord, Email, 10, 322),
         QRV_FIELD(APVENDORRecord, Contact, 11, 422),
         QRV_FIELD(APVENDORRecord, RemitTo, 12, 594),
         QRV_FIELD(APVENDORRecord, VendorType, 13, 656),
         QRV_FIELD(APVENDORRecord, Active, 14, 687),
         QRV_FIELD(APVENDORRecord, DefaultAccount, 15, 765),
         QRV_FIELD(APVENDORRecord, TermsText, 16, -1),
         QRV_FIELD(APVENDORRecord, TermsType, 17, -1),
         QRV_FIELD(APVENDORRecord, TermsDays, 18, -1),
         QRV_FIELD(APVENDORRecord, Account1, 19, -1),
         QRV_FIELD(APVENDORRecord, Account2, 20, -1)},
        {{"KEYVENDORID", {"VENDORID"}, qrv::Key::Unique}});
    return d;
}

const qrv::RecordDesc& APBATCHRecord::descriptor() {
    static const qrv::RecordDesc d("APBATCH", "APB", qrv::Store::Company,
        {QRV_FIELD(APBATCHRecord, BATCHID, 1, -1),
         QRV_FIELD(APBATCHRecord, DESCRIPTION, 2, -1),
         QRV_FIELD(APBATCHRecord, Repeating, 3, -1)},
        {{"KEYBATCHID", {"BATCHID"}, qrv::Key::Unique}});
    return d;
}

// InvoiceID is unique but not flagged AutoNumber, unlike in APINVB, so the number has to be set
// before a record is added. InvoiceNumber has no key of its own and may repeat, for example when
// two vendors use the same number. InvoiceType at 34 and InvoiceNumber at 35 leave exactly one
// byte for the type.
const qrv::RecordDesc& APINVRecord::descriptor() {
    static const qrv::RecordDesc d("APINV", "API", qrv::Store::Company,
        {QRV_FIELD(APINVRecord, InvoiceID, 1, 0),
         QRV_FIELD(APINVRecord, InvoiceType, 2, 34),
         QRV_FIELD(APINVRecord, InvoiceNumber, 3, 35),
         QRV_FIELD(APINVRecord, InvoiceDate, 4, 65),
         QRV_FIELD(APINVRecord, JobID, 5, 115),
         QRV_FIELD(APINVRecord, CodeTypeGroup, 6, 125),
         QRV_FIELD(APINVRecord, Deductions, 7, 268),
         QRV_FIELD(APINVRecord, Description, 8, 280),
         QRV_FIELD(APINVRecord, Amount, 9, 349)},
        {{"KEYINVOICEID", {"InvoiceID"}, qrv::Key::Unique}});
    return d;
}

// KEYBATCHNO is not unique because a batch gathers several invoices; InvoiceID identifies each one
// and is the value its lines in APDETB refer to.
const qrv::RecordDesc& APINVBRecord::descriptor() {
    static const qrv::RecordDesc d("APINVB", "APIB", qrv::Store::Company,
        {QRV_FIELD(APINVBRecord, InvoiceID, 1, -1),
         QRV_FIELD(APINVBRecord, BatchNo, 2, -1),
         QRV_FIELD(APINVBRecord, VendorID, 3, -1),
         QRV_FIELD(APINVBRecord, EntryDate, 4, -1),
         QRV_FIELD(APINVBRecord, EntryType, 5, -1),
         QRV_FIELD(APINVBRecord, InvoiceNo, 6, -1),
         QRV_FIELD(APINVBRecord, InvoiceDate, 7, -1),
         QRV_FIELD(APINVBRecord, Status, 8, -1),
         QRV_FIELD(APINVBRecord, DueDate, 9, -1),
         QRV_FIELD(APINVBRecord, Description, 10, -1),
         QRV_FIELD(APINVBRecord, Amount, 11, -1),
         QRV_FIELD(APINVBRecord, TermsText, 12, -1),
         QRV_FIELD(APINVBRecord, Account1, 13, -1),
         QRV_FIELD(APINVBRecord, Account2, 14, -1)},
        {{"KEYINVOICEID", {"InvoiceID"}, qrv::Key::Unique | qrv::Key::AutoNumber},
         {"KEYBATCHNO", {"BatchNo"}}});
    return d;
}

// LineID identifies a line, while KEYINVOICEID collects all lines of one invoice. No key holds a
// line number within the invoice, so the order of lines must come from LineID.
const qrv::RecordDesc& APDETBRecord::descriptor() {
    static const qrv::RecordDesc d("APDETB", "APDB", qrv::Store::Company,
        {QRV_FIELD(APDETBRecord, LineID, 1, -1),
         QRV_FIELD(APDETBRecord, InvoiceID, 2, -1),
         QRV_FIELD(APDETBRecord, DetailType, 3, -1),
         QRV_FIELD(APDETBRecord, Account, 4, -1),
         QRV_FIELD(APDETBRecord, AccountText, 5, -1),
         QRV_FIELD(APDETBRecord, Description, 6, -1),
         QRV_FIELD(APDETBRecord, Amount, 7, -1),
         QRV_FIELD(APDETBRecord, Amount2, 8, -1)},
        {{"KEYLINEID", {"LineID"}, qrv::Key::Unique | qrv::Key::AutoNumber},
         {"KEYINVOICEID", {"InvoiceID"}}});
    return d;
}

// KEYCHECKNUMBER is not unique, so one check can cover several invoices: check 1001 paying three
// invoices gives three records under the same key. InvoiceID has no key here, so collecting the
// payments of one invoice means scanning and comparing that field.
const qrv::RecordDesc& APINVPMTRecord::descriptor() {
    static const qrv::RecordDesc d("APINVPMT", "APIP", qrv::Store::Company,
        {QRV_FIELD(APINVPMTRecord, RecordID, 1, 0),
         QRV_FIELD(APINVPMTRecord, InvoiceID, 2, 4),
         QRV_FIELD(APINVPMTRecord, Date, 3, 8),
         QRV_FIELD(APINVPMTRecord, FiscalPeriod, 4, 16),
         QRV_FIELD(APINVPMTRecord, CheckNumber, 5, 28),
         QRV_FIELD(APINVPMTRecord, DrawnAccount, 6, 43),
         QRV_FIELD(APINVPMTRecord, AmountPaid, 7, 55),
         QRV_FIELD(APINVPMTRecord, OtherAmount, 8, 72),
         QRV_FIELD(APINVPMTRecord, CoPayeeID, 9, 80)},
        {{"KEYRECORDID", {"RecordID"}, qrv::Key::Unique},
         {"KEYCHECKNUMBER", {"CheckNumber"}}});
    return d;
}

// The offsets from JobID to SubsidiaryCode follow the widths used in the other modules: 31 plus 10
// gives 41, plus 14 gives 55, plus 10 gives 65, plus 10 gives 75. JobID with CodeTypeGroup matches
// KEYJOBCODETYPE of JCCOST, and EquipmentID with CostCategory matches the unique key of EQCOST, so
// these widths must stay in step.
const qrv::RecordDesc& APDETAILRecord::descriptor() {
    static const qrv::RecordDesc d("APDETAIL", "APD", qrv::Store::Company,
        {QRV_FIELD(APDETAILRecord, DetailID, 1, 0),
         QRV_FIELD(APDETAILRecord, InvoiceID, 2, 4),
         QRV_FIELD(APDETAILRecord, AccountNumber, 3, 8),
         QRV_FIELD(APDETAILRecord, DetailType, 4, 20),
         QRV_FIELD(APDETAILRecord, JobID, 5, 31),
         QRV_FIELD(APDETAILRecord, CodeTypeGroup, 6, 41),
         QRV_FIELD(APDETAILRecord, EquipmentID, 7, 55),
         QRV_FIELD(APDETAILRecord, CostCategory, 8, 65),
         QRV_FIELD(APDETAILRecord, SubsidiaryCode, 9, 75),
         QRV_FIELD(APDETAILRecord, ItemID, 10, 212)},
        {{"KEYDETAILID", {"DetailID"}, qrv::Key::Unique},
         {"KEYINVOICEID", {"InvoiceID"}}});
    return d;
}

// The only key is APIPID and it is not unique, so one value can lead to several amounts, each for
// its own DetailID. No key identifies a single record, so code that changes one must check
// DetailID too.
const qrv::RecordDesc& APDETPMTRecord::descriptor() {
    static const qrv::RecordDesc d("APDETPMT", "APDP", qrv::Store::Company,
        {QRV_FIELD(APDETPMTRecord, DetailID, 1, 4),
         QRV_FIELD(APDETPMTRecord, APIPID, 2, 8),
         QRV_FIELD(APDETPMTRecord, Amount, 3, 27)},
        {{"KEYAPIPID", {"APIPID"}}});
    return d;
}

}  // namespace qrv
