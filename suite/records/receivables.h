/*
 * Lays out the rows of the receivables files: customers, addresses, unposted batches with their
 * invoices and lines, billings, and receipts with the amounts applied from them. As in the
 * payables records, one list macro per file feeds the struct's members, and every struct has a
 * static descriptor() and a thread_local buffer. The buffer is the thread's current row of that
 * file, so code that must keep a row while reading another has to save it first. Key strings
 * repeat field names, so renaming a field means changing its keys too.
 */
#pragma once
// Records of the receivables module.
// Field names are those of the suite without the file prefix. Each record is declared once, as a
// list of its fields (name, number, byte offset or -1 where not known, type) and keys.

#include <cstdint>

#include "runtime/records/record_declaration.h"

namespace qrv {

// ARCUST (prefix ARC): Customers.
#define QRV_ARCUST_RECORD(FIELD, KEY) \
    FIELD(CUSTOMERID, 1, 0, uint32_t) \
    FIELD(CUSTOMERNAME, 2, 25, Str<50>) \
    FIELD(Address1, 3, 75, Str<50>) \
    FIELD(Address2, 4, 125, Str<50>) \
    FIELD(City, 5, 175, Str<30>) \
    FIELD(State, 6, 205, Str<2>) \
    FIELD(Zip, 7, 207, Str<10>) \
    FIELD(Phone, 8, 297, Str<20>) \
    FIELD(Fax, 9, 323, Str<20>) \
    FIELD(Email, 10, 343, Str<60>) \
    FIELD(Contact, 11, 443, Str<40>) \
    FIELD(Active, 12, 484, uint8_t) \
    FIELD(TermsText, 13, -1, Str<20>) \
    FIELD(TermsType, 14, -1, uint8_t) \
    FIELD(TermsDays, 15, -1, Dec<3, 0>) \
    FIELD(Account, 16, -1, Str<12>) \
    FIELD(IncomeAccount, 17, -1, Str<12>) \
    KEY("KEYCUSTOMERID", Key::Unique, "CUSTOMERID")
// Zip ends at 207 + 10 = 217 and Phone starts at 297, so the offsets cannot be rebuilt from the
// sizes. The fields from TermsText on have no known offset.
struct ARCUSTRecord {
    QRV_RECORD_MEMBERS(QRV_ARCUST_RECORD)
    static const RecordDesc& descriptor();
};
inline thread_local ARCUSTRecord ARC;

// ARSHIPTO (prefix ARS): Ship-to and remit-to addresses.
#define QRV_ARSHIPTO_RECORD(FIELD, KEY) \
    FIELD(RecordID, 1, -1, uint32_t) \
    FIELD(Name, 2, -1, Str<50>) \
    FIELD(Address1, 3, -1, Str<50>) \
    FIELD(Address2, 4, -1, Str<50>) \
    FIELD(City, 5, -1, Str<30>) \
    FIELD(State, 6, -1, Str<2>) \
    FIELD(Zip, 7, -1, Str<10>) \
    KEY("KEYRECORDID", Key::Unique, "RecordID")
// Vendors point here too: RemitTo in APVENDOR is a RecordID written as text. Before a row is
// removed or renumbered, both customers and vendors have to be considered.
struct ARSHIPTORecord {
    QRV_RECORD_MEMBERS(QRV_ARSHIPTO_RECORD)
    static const RecordDesc& descriptor();
};
inline thread_local ARSHIPTORecord ARS;

// ARBATCH (prefix ARB): Batches of unposted receivables invoices.
#define QRV_ARBATCH_RECORD(FIELD, KEY) \
    FIELD(BATCHID, 1, 0, uint16_t) \
    FIELD(DESCRIPTION, 2, -1, Str<25>) \
    FIELD(Account, 3, -1, Str<12>) \
    KEY("KEYBATCHID", Key::Unique, "BATCHID")
// BATCHID is numeric and ends at 65535, while BatchNo in ARINVB is text, so a lookup through
// KEYBATCHNO needs the number converted first.
struct ARBATCHRecord {
    QRV_RECORD_MEMBERS(QRV_ARBATCH_RECORD)
    static const RecordDesc& descriptor();
};
inline thread_local ARBATCHRecord ARB;

// ARINV (prefix ARI): Receivables invoices (billings).
#define QRV_ARINV_RECORD(FIELD, KEY) \
    FIELD(InvoiceID, 1, 0, uint32_t) \
    FIELD(Posted, 2, 15, uint8_t) \
    FIELD(FiscalPeriod, 3, 16, uint16_t) \
    FIELD(JournalNo, 4, 23, uint32_t) \
    FIELD(CustomerID, 5, 27, uint32_t) \
    FIELD(InvoiceKind, 6, 496, uint8_t) \
    FIELD(BillNumber, 7, 498, Str<15>) \
    FIELD(InvoiceDate, 8, 586, qrv::Date) \
    FIELD(JobID, 9, 590, Str<10>) \
    FIELD(InvoiceNumber, 10, 630, Str<10>) \
    FIELD(InvoiceAmount, 11, 992, Dec<15, 2>) \
    KEY("KEYINVOICEID", Key::Unique, "InvoiceID") \
    KEY("KEYFPPOSTED", Key::None, "FiscalPeriod")
// KEYFPPOSTED covers FiscalPeriod alone, not Posted. A pass over one period therefore meets rows
// with any value of Posted, and a caller that wants one kind must test the field itself.
struct ARINVRecord {
    QRV_RECORD_MEMBERS(QRV_ARINV_RECORD)
    static const RecordDesc& descriptor();
};
inline thread_local ARINVRecord ARI;

// ARINVB (prefix ARIB): Unposted receivables invoices.
#define QRV_ARINVB_RECORD(FIELD, KEY) \
    FIELD(InvoiceID, 1, -1, uint32_t) \
    FIELD(BatchNo, 2, -1, Str<10>) \
    FIELD(CustomerID, 3, -1, uint32_t) \
    FIELD(InvoiceNo, 4, -1, Str<15>) \
    FIELD(InvoiceDate, 5, -1, qrv::Date) \
    FIELD(InvoiceDay, 6, -1, int32_t) \
    FIELD(DueDate, 7, -1, qrv::Date) \
    FIELD(Amount, 8, -1, Dec<15, 2>) \
    FIELD(TermsText, 9, -1, Str<20>) \
    FIELD(Account1, 10, -1, Str<12>) \
    FIELD(Account2, 11, -1, Str<12>) \
    KEY("KEYINVOICEID", Key::Unique | Key::AutoNumber, "InvoiceID") \
    KEY("KEYBATCHNO", Key::None, "BatchNo")
// InvoiceID is an auto-numbered key, and the lines in ARDETB carry that number. The invoice row
// needs its number before its lines can be written.
struct ARINVBRecord {
    QRV_RECORD_MEMBERS(QRV_ARINVB_RECORD)
    static const RecordDesc& descriptor();
};
inline thread_local ARINVBRecord ARIB;

// ARDETB (prefix ARDB): Lines of unposted receivables invoices.
#define QRV_ARDETB_RECORD(FIELD, KEY) \
    FIELD(LineID, 1, -1, uint32_t) \
    FIELD(InvoiceID, 2, -1, uint32_t) \
    FIELD(Account, 3, -1, Str<12>) \
    FIELD(Description, 4, -1, Str<150>) \
    FIELD(Quantity, 5, -1, Dec<17, 4>) \
    FIELD(Price, 6, -1, Dec<31, 15>) \
    FIELD(PriceText, 7, -1, Str<20>) \
    FIELD(Amount, 8, -1, Dec<15, 2>) \
    KEY("KEYLINEID", Key::Unique | Key::AutoNumber, "LineID") \
    KEY("KEYINVOICEID", Key::None, "InvoiceID")
// Quantity has 4 decimals and Price 15, so their product can have 19 while Amount keeps 2. For
// example, 1.2500 times 0.333 is 0.41625, which has to be rounded to 0.42 to fit.
struct ARDETBRecord {
    QRV_RECORD_MEMBERS(QRV_ARDETB_RECORD)
    static const RecordDesc& descriptor();
};
inline thread_local ARDETBRecord ARDB;

// ARRCPT (prefix ARR): Receivables receipts.
#define QRV_ARRCPT_RECORD(FIELD, KEY) \
    FIELD(RECEIPTNUMBER, 1, 0, uint32_t) \
    FIELD(CustomerID, 2, 4, uint32_t) \
    FIELD(PayerName, 3, 8, Str<35>) \
    FIELD(NonCustomer, 4, 43, uint8_t) \
    FIELD(ReceiptDate, 5, 68, qrv::Date) \
    FIELD(Amount, 6, 72, Dec<15, 2>) \
    FIELD(CheckNo, 7, 108, Str<15>) \
    FIELD(DEPOSITREF, 8, 123, Str<15>) \
    FIELD(FPPosted, 9, 140, uint16_t) \
    FIELD(GLTRecordID, 10, 147, uint32_t) \
    FIELD(GLEntryAmount, 11, 208, Dec<15, 2>) /* cleared with the two links when the journal entry is deleted */ \
    FIELD(GLEntryGroupID, 12, 216, uint32_t) \
    FIELD(GLEntryLineID, 13, 220, uint32_t) \
    KEY("KEYRECEIPTNUMBER", Key::Unique, "RECEIPTNUMBER") \
    KEY("KEYFPPOSTED", Key::None, "FPPosted")
// GLEntryAmount takes bytes 208 to 215, directly before GLEntryGroupID at 216 and GLEntryLineID at
// 220. These three are cleared together, so code that sets one should keep the others in step.
// KEYFPPOSTED here covers FPPosted, unlike the key of the same name in ARINV.
struct ARRCPTRecord {
    QRV_RECORD_MEMBERS(QRV_ARRCPT_RECORD)
    static const RecordDesc& descriptor();
};
inline thread_local ARRCPTRecord ARR;

// ARINVREC (prefix ARIR): Receipts applied to invoices.
#define QRV_ARINVREC_RECORD(FIELD, KEY) \
    FIELD(ReceiptNumber, 1, 4, uint32_t) \
    FIELD(InvoiceID, 2, 8, uint32_t) \
    FIELD(Amount, 3, 16, Dec<15, 2>) \
    KEY("KEYRECEIPTNUMBER", Key::None, "ReceiptNumber")
// The only key is the receipt, so the invoices a receipt paid are found directly, but the receipts
// of one invoice only by testing InvoiceID. The field is spelled ReceiptNumber here and
// RECEIPTNUMBER in ARRCPT.
struct ARINVRECRecord {
    QRV_RECORD_MEMBERS(QRV_ARINVREC_RECORD)
    static const RecordDesc& descriptor();
};
inline thread_local ARINVRECRecord ARIR;

// ARDETAIL (prefix ARD): Lines of receivables invoices.
#define QRV_ARDETAIL_RECORD(FIELD, KEY) \
    FIELD(InvoiceID, 1, 4, uint32_t) \
    FIELD(AccountNumber, 2, 336, Str<12>) \
    KEY("KEYINVOICEID", Key::None, "InvoiceID")
// Bytes 8 to 335 belong to no declared field. The single key is not unique, so it yields the lines
// of an invoice but cannot pick out one of them.
struct ARDETAILRecord {
    QRV_RECORD_MEMBERS(QRV_ARDETAIL_RECORD)
    static const RecordDesc& descriptor();
};
inline thread_local ARDETAILRecord ARD;

}  // namespace qrv
