#pragma once
// Chart of accounts: accounts, their distribution sub-accounts and per-period balances.
// Field names are those of the suite without the file prefix; byte offsets, where known, are in
// the descriptors.

#include <cstdint>

#include "runtime/record.h"

namespace qrv {

// GLMASTER (prefix GLM): One record per account (401 bytes).
struct GLMASTERRecord {
    uint32_t RECORDID = 0;
    qrv::Str<12> AccountNumber;
    qrv::Str<40> Description;
    int16_t GroupID = 0;
    qrv::Str<1> DebitCredit;
    qrv::Str<10> MasterSub;
    qrv::Dec<15, 2> BeginningBalance;
    qrv::Str<1> DetailLevel;
    qrv::Str<1> AccountType;   // 'C' cash, 'V' card, 'S' sales, 'R' receivable, 'P' payable, 'B' subcontracts, 'U' none
    uint8_t CheckingAccount = 0;
    qrv::Str<10> NextCheckNo;
    qrv::Dec<15, 2> TempBalance;
    qrv::Str<5> DepartmentID;
    uint8_t DISTRIBUTION = 0;
    qrv::Dec<15, 0> NEXTCHECK;
    qrv::Dec<15, 0> NEXTVOUCHER;
    qrv::Str<250> BankFilename;
    uint8_t AUTORECONCILE = 0;
    qrv::Str<12> BankChargeAccount;
    qrv::Dec<15, 2> CREDITLIMIT;
    qrv::Dec<15, 2> CREDITLIMITWARNING;
    uint8_t Reserved = 0;
    uint8_t Active = 0;
    static const qrv::RecordDesc& descriptor();
};
inline thread_local GLMASTERRecord GLM;
inline thread_local GLMASTERRecord GLM1;   // GLMASTERALIAS: a second buffer on GLMASTER
const qrv::RecordDesc& GLMASTERALIASDescriptor();

// GLSUBACT (prefix GLSA): The sub-accounts and percentages over which a distribution account is spread
// (31 bytes).
struct GLSUBACTRecord {
    uint32_t RECORDID = 0;
    qrv::Str<12> GLACCOUNT;
    qrv::Str<12> GLSubAccount;
    qrv::Dec<5, 2> PERCENT;
    static const qrv::RecordDesc& descriptor();
};
inline thread_local GLSUBACTRecord GLSA;

// GLBAL (prefix GLBAL): One row per account and fiscal period (50 bytes); amounts are debit-positive.
struct GLBALRecord {
    uint32_t RECORDID = 0;
    qrv::Str<12> AccountNumber;
    uint16_t FiscalPeriod = 0;
    qrv::Dec<15, 2> Balance;
    qrv::Dec<15, 2> RunningBalance;
    qrv::Dec<15, 2> Budget;
    double BudgetPercent = 0.0;
    static const qrv::RecordDesc& descriptor();
};
inline thread_local GLBALRecord GLBAL;

}  // namespace qrv
