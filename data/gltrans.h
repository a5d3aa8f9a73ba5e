/*
 * Declares journal entries in two stages: unposted entries with their lines, and posted entries
 * with theirs. A line carries the group number of its entry, and the non-unique KEYGROUPID on both
 * line records finds all the lines of one entry. Each field list is expanded twice, into the
 * struct members here and into the descriptor in gltrans.cpp, so one edit to the list reaches
 * both. Group numbers are 16 bits wide before posting and 32 bits after it. The global buffers are
 * thread-local, so a record read on one thread is not seen through the same name on another.
 */
#pragma once
// Journal entries: unposted groups and lines, and the posted groups and lines.
// Field names are those of the suite without the file prefix. Each record is declared once, as a
// list of its fields (name, number, byte offset or -1 where not known, type) and keys.

#include <cstdint>

#include "runtime/records/record_declaration.h"

namespace qrv {

// GLTRANSGROUP (prefix GLTG): A journal entry or instant check inside a batch (410 bytes).
#define QRV_GLTRANSGROUP_RECORD(FIELD, KEY) \
    FIELD(GROUPID, 1, 0, uint16_t) \
    FIELD(BATCHID, 2, 2, Str<10>) \
    FIELD(FISCALPERIOD, 3, 12, uint16_t) \
    FIELD(FPLABEL, 4, 14, Str<5>) \
    FIELD(DATE, 5, 19, qrv::Date) \
    FIELD(JournalID, 6, 23, Str<3>) \
    FIELD(JOURNALNO, 7, 26, Dec<7, 0>) \
    FIELD(CREDITS, 8, 30, Dec<15, 2>) \
    FIELD(DEBITS, 9, 38, Dec<15, 2>) \
    FIELD(StatusByte, 10, 46, uint8_t) \
    FIELD(AUTOASSIGNJOURNAL, 11, 47, uint8_t) \
    FIELD(INSTANTCHECK, 12, 48, uint8_t) \
    FIELD(CheckNumber, 13, 49, Str<20>) \
    FIELD(CHECKAMOUNT, 14, 69, Dec<15, 2>) \
    FIELD(CHECKACCOUNT, 15, 77, Str<12>) \
    FIELD(Payee1, 16, 89, Str<50>) \
    FIELD(PAYEE2, 17, 139, Str<50>) \
    FIELD(PAYEE3, 18, 189, Str<50>) \
    FIELD(PAYEE4, 19, 239, Str<50>) \
    FIELD(Payee5, 20, 289, Str<50>) \
    FIELD(EmployeeID, 21, 339, uint16_t) \
    FIELD(CustomerID, 22, 341, uint32_t) \
    FIELD(VendorID, 23, 345, uint32_t) \
    FIELD(CHECKPRINTED, 24, 349, uint8_t) \
    FIELD(AutoDepreciation, 25, 350, uint8_t) \
    FIELD(ReceiptNumber, 26, 351, uint32_t) \
    FIELD(Description, 27, 355, Str<50>) \
    FIELD(ADJUSTINGENTRY, 28, 405, uint8_t) \
    FIELD(SORTID, 29, 406, uint32_t) \
    KEY("KEYGROUPID", Key::Unique | Key::AutoNumber, "GROUPID") \
    KEY("KEYBATCHID", Key::None, "BATCHID")
// The offsets leave no gaps: GROUPID fills bytes 0 and 1, BATCHID starts at 2, and SORTID at 406
// ends the record at 410. Widening a field would therefore run into the one after it. KEYBATCHID
// is not unique because one batch can hold several entries.
struct GLTRANSGROUPRecord {
    // Decimals are packed two digits to a byte with a half byte for the sign: Dec<15, 2> takes 8
    // bytes (CREDITS at 30, DEBITS at 38) and Dec<7, 0> takes 4 (JOURNALNO at 26, CREDITS at 30).
    QRV_RECORD_MEMBERS(QRV_GLTRANSGROUP_RECORD)
    static const RecordDesc& descriptor();
};
inline thread_local GLTRANSGROUPRecord GLTG;

// GLTGRPP (prefix GLTP): Posted journal entries, laid out as the unposted ones.
#define QRV_GLTGRPP_RECORD(FIELD, KEY) \
    FIELD(GroupID, 1, -1, uint32_t) /* widened from 16 bits: a busy company posts more than 65535 entries */ \
    FIELD(BatchID, 2, 2, Str<10>) \
    FIELD(FiscalPeriod, 3, 12, uint16_t) \
    FIELD(FPLabel, 4, 14, Str<5>) \
    FIELD(Date, 5, 19, qrv::Date) \
    FIELD(JournalID, 6, 23, Str<3>) \
    FIELD(JournalNo, 7, 26, Dec<7, 0>) \
    FIELD(Credits, 8, 30, Dec<15, 2>) \
    FIELD(Debits, 9, 38, Dec<15, 2>) \
    FIELD(StatusByte, 10, 46, uint8_t) \
    FIELD(AutoAssignJournal, 11, 47, uint8_t) \
    FIELD(InstantCheck, 12, 48, uint8_t) \
    FIELD(CheckNumber, 13, 49, Str<20>) \
    FIELD(CheckAmount, 14, 69, Dec<15, 2>) \
    FIELD(CheckAccount, 15, 77, Str<12>) \
    FIELD(Payee1, 16, 89, Str<50>) \
    FIELD(Payee2, 17, 139, Str<50>) \
    FIELD(Payee3, 18, 189, Str<50>) \
    FIELD(Payee4, 19, 239, Str<50>) \
    FIELD(Payee5, 20, 289, Str<50>) \
    FIELD(EmployeeID, 21, 339, uint16_t) \
    FIELD(CustomerID, 22, 341, uint32_t) \
    FIELD(VendorID, 23, 345, uint32_t) \
    FIELD(CheckPrinted, 24, 349, uint8_t) \
    FIELD(AutoDepreciation, 25, 350, uint8_t) \
    FIELD(ReceiptNumber, 26, 351, uint32_t) \
    FIELD(Description, 27, 355, Str<50>) \
    FIELD(AdjustingEntry, 28, 405, uint8_t) \
    FIELD(SortID, 29, 406, uint32_t) \
    KEY("KEYGROUPID", Key::Unique, "GroupID")
// Fields 2 to 29 keep the numbers, offsets and types of GLTRANSGROUP, though many names differ in
// case, such as PAYEE2 and Payee2. GroupID has no offset because its four bytes would not fit
// before BatchID at byte 2. Its key is unique but not auto-numbered, unlike the unposted one, so
// the number has to be set before a row is added. There is no key on BatchID.
struct GLTGRPPRecord {
    QRV_RECORD_MEMBERS(QRV_GLTGRPP_RECORD)
    static const RecordDesc& descriptor();
};
inline thread_local GLTGRPPRecord GLTP;

// GLTRANSB (prefix GLTB): The unposted lines of a journal entry (467 bytes).
#define QRV_GLTRANSB_RECORD(FIELD, KEY) \
    FIELD(RECORDID, 1, 0, uint32_t) \
    FIELD(GROUPID, 2, 4, uint16_t) \
    FIELD(AccountNumber, 3, 6, Str<12>) \
    FIELD(FISCALPERIOD, 4, 18, Dec<3, 0>) \
    FIELD(FiscalPeriodLabel, 5, 20, Str<5>) \
    FIELD(JournalID, 6, 25, Str<3>) \
    FIELD(JournalNo, 7, 28, Dec<7, 0>) \
    FIELD(LINENO, 8, 32, Dec<5, 0>) \
    FIELD(TRANSDATE, 9, 35, qrv::Date) \
    FIELD(Posted, 10, 39, uint8_t) \
    FIELD(PostingDate, 11, 40, qrv::Date) \
    FIELD(PostingTime, 12, 44, qrv::Time) \
    FIELD(CheckNo, 13, 48, Str<15>) \
    FIELD(ClearedStatus, 14, 63, Str<1>) \
    FIELD(DETAILTYPE, 15, 64, Str<11>) \
    FIELD(SubsidiaryID, 16, 75, Str<1>) \
    FIELD(SUBSIDIARYCODE, 17, 76, Str<24>) \
    FIELD(JobID, 18, 100, Str<10>) \
    FIELD(CodeTypeGroup, 19, 110, Str<14>) \
    FIELD(CostCode, 20, 124, Str<10>) \
    FIELD(CostType, 21, 134, Str<1>) \
    FIELD(CostGroup, 22, 135, Str<3>) \
    FIELD(EquipmentID, 23, 138, Str<10>) \
    FIELD(CostCategory, 24, 148, Str<10>) \
    FIELD(SUBSIDIARYQUANTITY, 25, 158, Dec<15, 2>) \
    FIELD(SUBSIDIARYUNIT, 26, 166, Str<10>) \
    FIELD(Description, 27, 176, Str<60>) \
    FIELD(CREDITDEBIT, 28, 236, Str<1>) \
    FIELD(AMOUNT, 29, 237, Dec<15, 2>) \
    FIELD(ReservedAmount1, 30, 245, Dec<15, 2>) \
    FIELD(Billed, 31, 253, uint8_t) /* 1 on inventory lines */ \
    FIELD(VendorID, 32, 254, uint32_t) \
    FIELD(EmployeeID, 33, 258, uint16_t) \
    FIELD(CustomerID, 34, 260, uint32_t) \
    FIELD(ReservedLong1, 35, 264, int32_t) \
    FIELD(ReservedLong2, 36, 268, int32_t) \
    FIELD(UserID, 37, 272, Str<3>) \
    FIELD(ReservedAmount2, 38, 275, Dec<15, 2>) \
    FIELD(ReservedLong3, 39, 283, int32_t) \
    FIELD(ItemID, 40, 287, Str<15>) \
    FIELD(ReservedText, 41, 302, Str<15>) \
    FIELD(LOCATIONID, 42, 317, Str<10>) \
    FIELD(BinID, 43, 327, Str<10>) \
    FIELD(SerialID, 44, 337, uint32_t) \
    FIELD(ReservedFlag, 45, 341, uint8_t) \
    FIELD(ReservedLong4, 46, 342, int32_t) \
    FIELD(ReservedLong5, 47, 346, int32_t) \
    FIELD(GLRecDetID, 48, 350, uint32_t) \
    FIELD(SORTID, 49, 463, uint32_t) \
    KEY("KEYRECORDID", Key::Unique | Key::AutoNumber, "RECORDID") \
    KEY("KEYGROUPID", Key::None, "GROUPID")
// GROUPID has the same 16-bit width as the number of its entry in GLTRANSGROUP. FISCALPERIOD is a
// three-digit decimal here but a 16-bit integer on the entry, so a period above 999 would fit the
// entry and not its lines. Bytes 354 to 462, between GLRecDetID and SORTID, have no declared
// field.
struct GLTRANSBRecord {
    QRV_RECORD_MEMBERS(QRV_GLTRANSB_RECORD)
    static const RecordDesc& descriptor();
};
inline thread_local GLTRANSBRecord GLTB;

// GLTRANS (prefix GLT): Posted ledger lines (454 bytes); up to the amount they match the unposted
// lines.
#define QRV_GLTRANS_RECORD(FIELD, KEY) \
    FIELD(RecordID, 1, 0, uint32_t) \
    FIELD(GroupID, 2, -1, uint32_t) /* the posted entry (GLTP:GroupID), widened as it is */ \
    FIELD(AccountNumber, 3, 6, Str<12>) \
    FIELD(FiscalPeriod, 4, 18, Dec<3, 0>) \
    FIELD(FiscalPeriodLabel, 5, 20, Str<5>) \
    FIELD(JournalID, 6, 25, Str<3>) \
    FIELD(JournalNo, 7, 28, Dec<7, 0>) \
    FIELD(LineNo, 8, 32, Dec<5, 0>) \
    FIELD(TransDate, 9, 35, qrv::Date) \
    FIELD(Posted, 10, 39, uint8_t) \
    FIELD(PostingDate, 11, 40, qrv::Date) \
    FIELD(PostingTime, 12, 44, qrv::Time) \
    FIELD(CheckNo, 13, 48, Str<15>) \
    FIELD(ClearedStatus, 14, 63, Str<1>) /* '' or 'N' outstanding, 'M' marked, 'C' cleared */ \
    FIELD(DetailType, 15, 64, Str<11>) \
    FIELD(SubsidiaryID, 16, 75, Str<1>) \
    FIELD(SubsidiaryCode, 17, 76, Str<24>) \
    FIELD(JobID, 18, 100, Str<10>) \
    FIELD(CodeTypeGroup, 19, 110, Str<14>) \
    FIELD(CostCode, 20, 124, Str<10>) \
    FIELD(CostType, 21, 134, Str<1>) \
    FIELD(CostGroup, 22, 135, Str<3>) \
    FIELD(EquipmentID, 23, 138, Str<10>) \
    FIELD(CostCategory, 24, 148, Str<10>) \
    FIELD(SubsidiaryQuantity, 25, 158, Dec<15, 2>) \
    FIELD(SubsidiaryUnit, 26, 166, Str<10>) \
    FIELD(Description, 27, 176, Str<60>) \
    FIELD(CreditDebit, 28, 236, Str<1>) \
    FIELD(Amount, 29, 237, Dec<15, 2>) \
    FIELD(VendorID, 30, 254, uint32_t) \
    FIELD(EmployeeID, 31, 258, uint32_t) \
    FIELD(CustomerID, 32, 262, uint32_t) \
    FIELD(APInvoiceID, 33, 266, uint32_t) \
    FIELD(ARInvoiceID, 34, 270, uint32_t) \
    FIELD(UserID, 35, 274, Str<3>) \
    FIELD(ITEMID, 36, 289, Str<15>) \
    FIELD(LOCATIONID, 37, 319, Str<10>) \
    FIELD(BINID, 38, 329, Str<10>) \
    FIELD(SerialID, 39, 339, uint32_t) \
    KEY("KEYRECORDID", Key::Unique | Key::AutoNumber, "RecordID") \
    KEY("KEYGROUPID", Key::None, "GroupID") \
    KEY("KEYACCOUNTNUMBER", Key::None, "AccountNumber") \
    KEY("KEYACCOUNTFP", Key::None, "AccountNumber", "FiscalPeriod") \
    KEY("KEYFISCALPERIOD", Key::None, "FiscalPeriod") \
    KEY("KEYJOURNALNO", Key::None, "JournalNo") \
    KEY("KEYTRANSDATE", Key::None, "TransDate") \
    KEY("KEYJOBID", Key::None, "JobID") \
    KEY("KEYACCOUNTCLEARED", Key::None, "AccountNumber", "ClearedStatus")
// Numbers match GLTRANSB up to Amount (29), then part: VendorID is 30 here and 32 there.
// EmployeeID grows from two bytes to four, which moves CustomerID from 260 to 262 and UserID from
// 272 to 274. Moving a line between the two records by number or by raw bytes would thus put
// values in the wrong fields past that point.
struct GLTRANSRecord {
    // Outstanding lines have two ClearedStatus values, empty and 'N', so a lookup through
    // KEYACCOUNTCLEARED on a single value finds only some of them.
    QRV_RECORD_MEMBERS(QRV_GLTRANS_RECORD)
    static const RecordDesc& descriptor();
};
inline thread_local GLTRANSRecord GLT;
// Has field values of its own, so a second ledger line can be read while GLT keeps its current
// one.
inline thread_local GLTRANSRecord GLT1;  // GLTRANSALIAS: a second buffer on GLTRANS
// Goes with GLT1, whereas GLTRANSRecord::descriptor() carries the prefix GLT.
const qrv::RecordDesc& GLTRANSALIASDescriptor();

}  // namespace qrv
