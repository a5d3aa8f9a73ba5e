#pragma once
// Bank reconciliations, their cleared-line links and imported bank-statement lines.
// Field names are those of the suite without the file prefix; byte offsets, where known, are in
// the descriptors.

#include <cstdint>

#include "runtime/record.h"

namespace qrv {

// GLREC (prefix GLR): One reconciliation of one account (443 bytes).
struct GLRECRecord {
    uint32_t RecordID = 0;
    qrv::Str<12> AccountNumber;
    qrv::Dec<15, 2> MARKEDCHECKS;
    qrv::Dec<15, 2> MARKEDDEPOSITS;
    qrv::Dec<15, 2> ENDINGBALANCE;
    qrv::Dec<15, 2> OPENCHECKS;
    qrv::Dec<15, 2> CLEAREDCHECKS;
    qrv::Dec<15, 2> OPENDEPOSITS;
    qrv::Dec<15, 2> CLEAREDDEPOSITS;
    qrv::Date CutoffDate;
    uint16_t CutoffFP = 0;
    qrv::Date STATEMENTENDDATE;
    qrv::Dec<15, 2> STATEMENTBEGINNINGBALANCE;
    qrv::Dec<15, 2> STATEMENTENDINGBALANCE;
    qrv::Dec<15, 2> STATEMENTTOTALCHECKS;
    qrv::Dec<15, 2> STATEMENTTOTALDEPOSITS;
    qrv::Dec<15, 2> STATEMENTTOTALOTHER;
    qrv::Date AutoStartDate;
    qrv::Date AutoEndDate;
    qrv::Dec<15, 2> StatementLedgerBalance;
    qrv::Str<30> BankAccountID;
    qrv::Dec<15, 2> COMPUTERBEGINNINGBALANCE;
    qrv::Date CompletionDate;
    static const qrv::RecordDesc& descriptor();
};
inline thread_local GLRECRecord GLR;

// GLRECTRN (prefix GLRT): The link from a cleared ledger line to the reconciliation that cleared it.
struct GLRECTRNRecord {
    uint32_t RECORDID = 0;
    uint32_t GLTransID = 0;
    uint32_t GLRECID = 0;
    static const qrv::RecordDesc& descriptor();
};
inline thread_local GLRECTRNRecord GLRT;

// GLRECDET (prefix GLRD): Imported bank-statement lines with their matching state.
struct GLRECDETRecord {
    uint32_t RECORDID = 0;
    qrv::Str<12> GLACCOUNT;
    qrv::Str<60> FitID;
    qrv::Str<15> CHECKNO;
    qrv::Str<10> TranType;
    qrv::Date Date;
    qrv::Time Time;
    qrv::Dec<15, 2> AMOUNT;
    qrv::Str<50> DESCRIPTION;
    qrv::Str<50> Memo;
    uint8_t Marked = 0;   // matching state 0 to 6
    uint32_t BatchLineID = 0;
    uint32_t GLTransID = 0;
    static const qrv::RecordDesc& descriptor();
};
inline thread_local GLRECDETRecord GLRD;

}  // namespace qrv
