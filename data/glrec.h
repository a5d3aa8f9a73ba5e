#pragma once
// Bank reconciliations, their cleared-line links and imported bank-statement lines.
// Field names are those of the suite without the file prefix. Each record is declared once, as a
// list of its fields (name, number, byte offset or -1 where not known, type) and keys.

#include <cstdint>

#include "runtime/records/record_declaration.h"

namespace qrv {

// GLREC (prefix GLR): One reconciliation of one account (443 bytes).
#define QRV_GLREC_RECORD(FIELD, KEY) \
    FIELD(RecordID, 1, 0, uint32_t) \
    FIELD(AccountNumber, 2, 4, Str<12>) \
    FIELD(MARKEDCHECKS, 3, 16, Dec<15, 2>) \
    FIELD(MARKEDDEPOSITS, 4, 24, Dec<15, 2>) \
    FIELD(ENDINGBALANCE, 5, 32, Dec<15, 2>) \
    FIELD(OPENCHECKS, 6, 40, Dec<15, 2>) \
    FIELD(CLEAREDCHECKS, 7, 48, Dec<15, 2>) \
    FIELD(OPENDEPOSITS, 8, 56, Dec<15, 2>) \
    FIELD(CLEAREDDEPOSITS, 9, 64, Dec<15, 2>) \
    FIELD(CutoffDate, 10, 72, qrv::Date) \
    FIELD(CutoffFP, 11, 76, uint16_t) \
    FIELD(STATEMENTENDDATE, 12, 78, qrv::Date) \
    FIELD(STATEMENTBEGINNINGBALANCE, 13, 82, Dec<15, 2>) \
    FIELD(STATEMENTENDINGBALANCE, 14, 90, Dec<15, 2>) \
    FIELD(STATEMENTTOTALCHECKS, 15, 98, Dec<15, 2>) \
    FIELD(STATEMENTTOTALDEPOSITS, 16, 106, Dec<15, 2>) \
    FIELD(STATEMENTTOTALOTHER, 17, 114, Dec<15, 2>) \
    FIELD(AutoStartDate, 21, 385, qrv::Date) \
    FIELD(AutoEndDate, 22, 389, qrv::Date) \
    FIELD(StatementLedgerBalance, 23, 393, Dec<15, 2>) \
    FIELD(BankAccountID, 24, 401, Str<30>) \
    FIELD(COMPUTERBEGINNINGBALANCE, 25, 431, Dec<15, 2>) \
    FIELD(CompletionDate, 26, 439, qrv::Date) \
    KEY("KEYACCOUNTNUMBER", Key::None, "AccountNumber") \
    KEY("KEYRECORDID", Key::Unique | Key::AutoNumber, "RecordID")
struct GLRECRecord {
    QRV_RECORD_MEMBERS(QRV_GLREC_RECORD)
    static const RecordDesc& descriptor();
};
inline thread_local GLRECRecord GLR;

// GLRECTRN (prefix GLRT): The link from a cleared ledger line to the reconciliation that cleared it.
#define QRV_GLRECTRN_RECORD(FIELD, KEY) \
    FIELD(RECORDID, 1, 0, uint32_t) \
    FIELD(GLTransID, 2, 4, uint32_t) \
    FIELD(GLRECID, 3, 8, uint32_t) \
    KEY("KEYGLRECID", Key::None, "GLRECID") \
    KEY("KEYGLTRANSID", Key::Unique, "GLTransID") \
    KEY("KEYRECORDID", Key::Unique | Key::AutoNumber, "RECORDID")
struct GLRECTRNRecord {
    QRV_RECORD_MEMBERS(QRV_GLRECTRN_RECORD)
    static const RecordDesc& descriptor();
};
inline thread_local GLRECTRNRecord GLRT;

// GLRECDET (prefix GLRD): Imported bank-statement lines with their matching state.
#define QRV_GLRECDET_RECORD(FIELD, KEY) \
    FIELD(RECORDID, 1, 0, uint32_t) \
    FIELD(GLACCOUNT, 2, 4, Str<12>) \
    FIELD(FitID, 3, 16, Str<60>) \
    FIELD(CHECKNO, 4, 76, Str<15>) \
    FIELD(TranType, 5, 91, Str<10>) \
    FIELD(Date, 6, 101, qrv::Date) \
    FIELD(Time, 7, 105, qrv::Time) \
    FIELD(AMOUNT, 8, 109, Dec<15, 2>) \
    FIELD(DESCRIPTION, 9, 117, Str<50>) \
    FIELD(Memo, 10, 167, Str<50>) \
    FIELD(Marked, 11, 217, uint8_t) /* matching state 0 to 6 */ \
    FIELD(BatchLineID, 12, 218, uint32_t) \
    FIELD(GLTransID, 13, 222, uint32_t) \
    KEY("KEYRECORDID", Key::Unique | Key::AutoNumber, "RECORDID") \
    KEY("KEYACCOUNT", Key::None, "GLACCOUNT") \
    KEY("KEYACCDATE", Key::None, "GLACCOUNT", KeyPart("Date", true)) \
    KEY("KEYACCFITDATE", Key::None, "GLACCOUNT", "FitID", "Date")
struct GLRECDETRecord {
    QRV_RECORD_MEMBERS(QRV_GLRECDET_RECORD)
    static const RecordDesc& descriptor();
};
inline thread_local GLRECDETRecord GLRD;

}  // namespace qrv
