/*
 * Lays out the rows of the payables files: vendors, unposted batches with their invoices and
 * lines, and invoices with their lines and payments. One list macro per file holds its fields and
 * keys, and QRV_RECORD_MEMBERS turns it into the struct's members, so a field is added to the list
 * and never to the struct. Every struct has a static descriptor() and one inline thread_local
 * buffer. All code on a thread shares that buffer, so a routine that loads another row replaces
 * the one its caller was working on.
 */
#pragma once
// Records of the payables module.
// Field names are those of the suite without the file prefix. Each record is declared once, as a
// list of its fields (name, number, byte offset or -1 where not known, type) and keys.

#include <cstdint>

#include "runtime/records/record_declaration.h"

namespace qrv {

// APVENDOR (prefix APV): Vendors.
#define QRV_APVENDOR_RECORD(FIELD, KEY) \
    FIELD(VENDORID, 1, 0, uint32_t) \
    FIELD(VENDORNAME, 2, 24, Str<50>) \
    FIELD(Address1, 3, 74, Str<50>) \
    FIELD(Address2, 4, 124, Str<50>) \
    FIELD(City, 5, 174, Str<30>) \
    FIELD(State, 6, 204, Str<2>) \
    FIELD(Zip, 7, 206, Str<10>) \
    FIELD(Phone, 8, 276, Str<20>) \
    FIELD(Fax, 9, 302, Str<20>) \
    FIELD(Email, 10, 322, Str<60>) \
    FIELD(Contact, 11, 422, Str<40>) \
    FIELD(RemitTo, 12, 594, Str<10>) /* remit-to address: an ARSHIPTO record number as text, blank: none */ \
    FIELD(VendorType, 13, 656, Str<1>) \
    FIELD(Active, 14, 687, uint8_t) \
    FIELD(DefaultAccount, 15, 765, Str<12>) \
    FIELD(TermsText, 16, -1, Str<15>) \
    FIELD(TermsType, 17, -1, uint8_t) \
    FIELD(TermsDays, 18, -1, Dec<3, 0>) \
    FIELD(Account1, 19, -1, Str<12>) \
    FIELD(Account2, 20, -1, Str<12>) \
    KEY("KEYVENDORID", Key::Unique, "VENDORID")
// RemitTo holds a number as text, and ten characters are just enough for the largest uint32_t,
// 4294967295. Test it for blank, then convert it, before matching it with the numeric RecordID of
// ARSHIPTO.
struct APVENDORRecord {
    QRV_RECORD_MEMBERS(QRV_APVENDOR_RECORD)
    static const RecordDesc& descriptor();
};
inline thread_local APVENDORRecord APV;

// APBATCH (prefix APB): Batches of unposted payables invoices.
#define QRV_APBATCH_RECORD(FIELD, KEY) \
    FIELD(BATCHID, 1, -1, uint16_t) \
    FIELD(DESCRIPTION, 2, -1, Str<25>) \
    FIELD(Repeating, 3, -1, uint8_t) \
    KEY("KEYBATCHID", Key::Unique, "BATCHID")
// BATCHID is a uint16_t while BatchNo in APINVB is Str<10>, so one must be converted before the
// two are compared. The highest number, 65535, fills five of the ten characters.
struct APBATCHRecord {
    QRV_RECORD_MEMBERS(QRV_APBATCH_RECORD)
    static const RecordDesc& descriptor();
};
inline thread_local APBATCHRecord APB;

// APINV (prefix API): Payables invoices.
#define QRV_APINV_RECORD(FIELD, KEY) \
    FIELD(InvoiceID, 1, 0, uint32_t) \
    FIELD(InvoiceType, 2, 34, Str<1>) \
    FIELD(InvoiceNumber, 3, 35, Str<30>) \
    FIELD(InvoiceDate, 4, 65, qrv::Date) \
    FIELD(JobID, 5, 115, Str<10>) \
    FIELD(CodeTypeGroup, 6, 125, Str<14>) \
    FIELD(Deductions, 7, 268, Dec<15, 2>) \
    FIELD(Description, 8, 280, Str<50>) \
    FIELD(Amount, 9, 349, Dec<15, 2>) \
    KEY("KEYINVOICEID", Key::Unique, "InvoiceID")
// The offsets leave gaps: CodeTypeGroup ends at 125 + 14 = 139 and Deductions starts at 268. A new
// field needs its own known offset, not the sum of the sizes before it.
struct APINVRecord {
    QRV_RECORD_MEMBERS(QRV_APINV_RECORD)
    static const RecordDesc& descriptor();
};
inline thread_local APINVRecord API;

// APINVB (prefix APIB): Unposted payables invoices.
#define QRV_APINVB_RECORD(FIELD, KEY) \
    FIELD(InvoiceID, 1, -1, uint32_t) \
    FIELD(BatchNo, 2, -1, Str<10>) \
    FIELD(VendorID, 3, -1, uint32_t) \
    FIELD(EntryDate, 4, -1, qrv::Date) \
    FIELD(EntryType, 5, -1, uint8_t) \
    FIELD(InvoiceNo, 6, -1, Str<30>) \
    FIELD(InvoiceDate, 7, -1, qrv::Date) \
    FIELD(Status, 8, -1, uint8_t) \
    FIELD(DueDate, 9, -1, qrv::Date) \
    FIELD(Description, 10, -1, Str<50>) \
    FIELD(Amount, 11, -1, Dec<15, 2>) \
    FIELD(TermsText, 12, -1, Str<15>) \
    FIELD(Account1, 13, -1, Str<12>) \
    FIELD(Account2, 14, -1, Str<12>) \
    KEY("KEYINVOICEID", Key::Unique | Key::AutoNumber, "InvoiceID") \
    KEY("KEYBATCHNO", Key::None, "BatchNo")
// InvoiceID carries Key::AutoNumber here but not in APINV. KEYBATCHNO is not unique, because the
// invoices of one batch share its number.
struct APINVBRecord {
    QRV_RECORD_MEMBERS(QRV_APINVB_RECORD)
    static const RecordDesc& descriptor();
};
inline thread_local APINVBRecord APIB;

// APDETB (prefix APDB): Lines of unposted payables invoices.
#define QRV_APDETB_RECORD(FIELD, KEY) \
    FIELD(LineID, 1, -1, uint32_t) \
    FIELD(InvoiceID, 2, -1, uint32_t) \
    FIELD(DetailType, 3, -1, Str<11>) \
    FIELD(Account, 4, -1, Str<12>) \
    FIELD(AccountText, 5, -1, Str<26>) \
    FIELD(Description, 6, -1, Str<100>) \
    FIELD(Amount, 7, -1, Dec<15, 2>) \
    FIELD(Amount2, 8, -1, Dec<15, 2>) \
    KEY("KEYLINEID", Key::Unique | Key::AutoNumber, "LineID") \
    KEY("KEYINVOICEID", Key::None, "InvoiceID")
// KEYLINEID finds a single line and KEYINVOICEID the lines of one invoice, so InvoiceID must be
// filled from the APINVB row before a line is added.
struct APDETBRecord {
    QRV_RECORD_MEMBERS(QRV_APDETB_RECORD)
    static const RecordDesc& descriptor();
};
inline thread_local APDETBRecord APDB;

// APINVPMT (prefix APIP): Payments of payables invoices.
#define QRV_APINVPMT_RECORD(FIELD, KEY) \
    FIELD(RecordID, 1, 0, uint32_t) \
    FIELD(InvoiceID, 2, 4, uint32_t) \
    FIELD(Date, 3, 8, qrv::Date) \
    FIELD(FiscalPeriod, 4, 16, uint16_t) \
    FIELD(CheckNumber, 5, 28, Str<15>) \
    FIELD(DrawnAccount, 6, 43, Str<12>) \
    FIELD(AmountPaid, 7, 55, Dec<15, 2>) \
    FIELD(OtherAmount, 8, 72, Dec<15, 2>) \
    FIELD(CoPayeeID, 9, 80, uint16_t) \
    KEY("KEYRECORDID", Key::Unique, "RecordID") \
    KEY("KEYCHECKNUMBER", Key::None, "CheckNumber")
// No key covers InvoiceID, so the payments of one invoice can only be picked out by testing that
// field. CheckNumber may repeat, as its key is not unique.
struct APINVPMTRecord {
    QRV_RECORD_MEMBERS(QRV_APINVPMT_RECORD)
    static const RecordDesc& descriptor();
};
inline thread_local APINVPMTRecord APIP;

// APDETAIL (prefix APD): Lines of payables invoices.
#define QRV_APDETAIL_RECORD(FIELD, KEY) \
    FIELD(DetailID, 1, 0, uint32_t) \
    FIELD(InvoiceID, 2, 4, uint32_t) \
    FIELD(AccountNumber, 3, 8, Str<12>) \
    FIELD(DetailType, 4, 20, Str<11>) \
    FIELD(JobID, 5, 31, Str<10>) \
    FIELD(CodeTypeGroup, 6, 41, Str<14>) \
    FIELD(EquipmentID, 7, 55, Str<10>) \
    FIELD(CostCategory, 8, 65, Str<10>) \
    FIELD(SubsidiaryCode, 9, 75, Str<26>) \
    FIELD(ItemID, 10, 212, Str<15>) \
    KEY("KEYDETAILID", Key::Unique, "DetailID") \
    KEY("KEYINVOICEID", Key::None, "InvoiceID")
// The fields adjoin up to SubsidiaryCode, which ends at 75 + 26 = 101; ItemID follows only at 212.
struct APDETAILRecord {
    QRV_RECORD_MEMBERS(QRV_APDETAIL_RECORD)
    static const RecordDesc& descriptor();
};
inline thread_local APDETAILRecord APD;

// APDETPMT (prefix APDP): Amounts paid per payables invoice line.
#define QRV_APDETPMT_RECORD(FIELD, KEY) \
    FIELD(DetailID, 1, 4, uint32_t) \
    FIELD(APIPID, 2, 8, uint32_t) \
    FIELD(Amount, 3, 27, Dec<15, 2>) \
    KEY("KEYAPIPID", Key::None, "APIPID")
// The only key is APIPID, and it is not unique: it gathers the amounts of one payment. A total per
// invoice line has to be filtered on DetailID.
struct APDETPMTRecord {
    QRV_RECORD_MEMBERS(QRV_APDETPMT_RECORD)
    static const RecordDesc& descriptor();
};
inline thread_local APDETPMTRecord APDP;

}  // namespace qrv
