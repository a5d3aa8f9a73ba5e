#pragma once
// Chart of accounts: accounts, their distribution sub-accounts and per-period balances.
// Field names are those of the suite without the file prefix. Each record is declared once, as a
// list of its fields (name, number, byte offset or -1 where not known, type) and keys.

#include <cstdint>

#include "runtime/records/record_declaration.h"

namespace qrv {

// GLMASTER (prefix GLM): One record per account (401 bytes).
#define QRV_GLMASTER_RECORD(FIELD, KEY) \
    FIELD(RECORDID, 1, 0, uint32_t) \
    FIELD(AccountNumber, 2, 4, Str<12>) \
    FIELD(Description, 3, 16, Str<40>) \
    FIELD(GroupID, 4, 56, int16_t) \
    FIELD(DebitCredit, 5, 58, Str<1>) \
    FIELD(MasterSub, 6, 59, Str<10>) \
    FIELD(BeginningBalance, 7, 69, Dec<15, 2>) \
    FIELD(DetailLevel, 8, 77, Str<1>) \
    /* AccountType: 'C' cash, 'V' card, 'S' sales, 'R' receivable, 'P' payable, 'B' subcontracts, 'U' none */ \
    FIELD(AccountType, 9, 78, Str<1>) \
    FIELD(CheckingAccount, 10, 79, uint8_t) \
    FIELD(NextCheckNo, 11, 80, Str<10>) \
    FIELD(TempBalance, 12, 90, Dec<15, 2>) \
    FIELD(DepartmentID, 13, 98, Str<5>) \
    FIELD(DISTRIBUTION, 14, 103, uint8_t) \
    FIELD(NEXTCHECK, 15, 104, Dec<15, 0>) \
    FIELD(NEXTVOUCHER, 16, 112, Dec<15, 0>) \
    FIELD(BankFilename, 17, 120, Str<250>) \
    FIELD(AUTORECONCILE, 18, 370, uint8_t) \
    FIELD(BankChargeAccount, 19, 371, Str<12>) \
    FIELD(CREDITLIMIT, 20, 383, Dec<15, 2>) \
    FIELD(CREDITLIMITWARNING, 21, 391, Dec<15, 2>) \
    FIELD(Reserved, 22, 399, uint8_t) \
    FIELD(Active, 23, 400, uint8_t) \
    KEY("KEYACCOUNT", Key::Unique | Key::NoCase, "AccountNumber") \
    KEY("KEYRECORDID", Key::Unique | Key::AutoNumber, "RECORDID")
struct GLMASTERRecord {
    QRV_RECORD_MEMBERS(QRV_GLMASTER_RECORD)
    static const RecordDesc& descriptor();
};
inline thread_local GLMASTERRecord GLM;
inline thread_local GLMASTERRecord GLM1;  // GLMASTERALIAS: a second buffer on GLMASTER
const qrv::RecordDesc& GLMASTERALIASDescriptor();

// GLSUBACT (prefix GLSA): The sub-accounts and percentages over which a distribution account is spread
// (31 bytes).
#define QRV_GLSUBACT_RECORD(FIELD, KEY) \
    FIELD(RECORDID, 1, 0, uint32_t) \
    FIELD(GLACCOUNT, 2, 4, Str<12>) \
    FIELD(GLSubAccount, 3, 16, Str<12>) \
    FIELD(PERCENT, 4, 28, Dec<5, 2>) \
    KEY("KEYACCOUNT", Key::None, "GLACCOUNT") \
    KEY("KEYRECORDID", Key::Unique | Key::AutoNumber, "RECORDID")
struct GLSUBACTRecord {
    QRV_RECORD_MEMBERS(QRV_GLSUBACT_RECORD)
    static const RecordDesc& descriptor();
};
inline thread_local GLSUBACTRecord GLSA;

// GLBAL (prefix GLBAL): One row per account and fiscal period (50 bytes); amounts are debit-positive.
#define QRV_GLBAL_RECORD(FIELD, KEY) \
    FIELD(RECORDID, 1, 0, uint32_t) \
    FIELD(AccountNumber, 2, 4, Str<12>) \
    FIELD(FiscalPeriod, 3, 16, uint16_t) \
    FIELD(Balance, 4, 18, Dec<15, 2>) \
    FIELD(RunningBalance, 5, 26, Dec<15, 2>) \
    FIELD(Budget, 6, 34, Dec<15, 2>) \
    FIELD(BudgetPercent, 7, 42, double) \
    KEY("KEYACCOUNTFP", Key::Unique, "AccountNumber", "FiscalPeriod") \
    KEY("KEYACCOUNTNUMBER", Key::None, "AccountNumber") \
    KEY("KEYFISCALPERIOD", Key::None, "FiscalPeriod") \
    KEY("KEYRECORDID", Key::Unique | Key::AutoNumber, "RECORDID")
struct GLBALRecord {
    QRV_RECORD_MEMBERS(QRV_GLBAL_RECORD)
    static const RecordDesc& descriptor();
};
inline thread_local GLBALRecord GLBAL;

}  // namespace qrv
