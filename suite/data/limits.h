#pragma once
// Saved report limit sets, favourite reports and the account lists of limit sets: the ledger's
// files, kept with the suite's records because the shared procedures (footer lines, account-list
// editor) read them too.
// Field names are those of the suite without the file prefix; byte offsets, where known, are in
// the descriptors.

#include <cstdint>

#include "runtime/record.h"

namespace qrv {

// GLLIMITS (prefix GLL): One saved report limit set (574 bytes, 67 fields, offsets in field order);
// most fields are generic and each report family fixes their meaning.
struct GLLIMITSRecord {
    uint32_t LimitID = 0;
    qrv::Str<10> USERID;
    qrv::Str<30> REPORT;
    qrv::Str<40> ReportTitle;
    qrv::Date MODIFYDATE;
    uint8_t SELECTEDFP = 0;
    qrv::Dec<5, 0> FPFROM;
    qrv::Dec<5, 0> FPTO;
    qrv::Str<15> JournalType;
    uint8_t SELECTEDJOURNALS = 0;
    qrv::Dec<7, 0> JOURNALFROM;
    qrv::Dec<7, 0> JOURNALTO;
    uint8_t SELECTEDDATES = 0;
    qrv::Date DATEFROM;
    qrv::Date DATETO;
    uint8_t SELECTEDAMOUNTS = 0;
    qrv::Dec<15, 2> AMOUNTFROM;
    qrv::Dec<15, 2> AMOUNTTO;
    uint8_t SELECTEDCHECKS = 0;
    qrv::Str<12> CheckFrom;
    qrv::Str<12> CheckTo;
    uint8_t INCLUDECHECKS = 0;
    uint8_t INCLUDEDEPOSITS = 0;
    uint8_t INCLUDECLEARED = 0;
    uint8_t INCLUDEMARKED = 0;
    uint8_t INCLUDEOUTSTANDING = 0;
    uint8_t INCLUDECASHFLOW = 0;
    uint8_t SELECTEDREF = 0;
    uint32_t REFFROM = 0;
    uint32_t REFTO = 0;
    uint8_t NOJOBS = 0;
    uint8_t SELECTEDJOBS = 0;
    qrv::Str<10> JobFrom;
    qrv::Str<10> JobTo;
    qrv::Str<10> CostCodeFrom;
    qrv::Str<10> CostCodeTo;
    uint8_t TYPEL = 0;
    uint8_t TYPEM = 0;
    uint8_t TYPES = 0;
    uint8_t TYPEE = 0;
    uint8_t TYPEG = 0;
    uint8_t TYPEB = 0;
    uint8_t TYPEINCOME = 0;
    uint8_t NOEQUIPMENT = 0;
    uint8_t SELECTEDEQUIPMENT = 0;
    qrv::Str<10> EQFrom;
    qrv::Str<10> EQTo;
    qrv::Str<10> CategoryFrom;
    qrv::Str<10> CategoryTo;
    uint8_t SELECTEDACCOUNTS = 0;
    qrv::Str<12> AccountFrom;
    qrv::Str<12> AccountTo;
    uint8_t INCLUDENOBUDGETACCOUNTS = 0;
    qrv::Str<1> TRIALBALTYPE;
    uint8_t PRINTACCOUNTNUMBERS = 0;
    uint8_t SKIPZEROBALANCE = 0;
    uint8_t BUDGETARYANALYSIS = 0;
    qrv::Str<1> BUDGETCOMPARE;
    int16_t COMPAREPERIOD = 0;
    qrv::Str<255> Filename;
    uint8_t LOCKED = 0;
    uint8_t COLORBARS = 0;
    int32_t BarColor = 0;
    qrv::Str<1> ORIENTATION;
    uint8_t ADJUSTINGENTRIES = 0;
    uint8_t SKIPINACTIVE = 0;
    uint8_t COLORCODING = 0;
    static const qrv::RecordDesc& descriptor();
};
inline thread_local GLLIMITSRecord GLL;

// MEMLIMIT (prefix ML): One favourite report of one user (100 bytes); read from start to end.
struct MEMLIMITRecord {
    uint32_t RecordID = 0;
    int32_t LimitID = 0;
    qrv::Str<10> UserID;
    qrv::Str<12> FileName;
    qrv::Str<30> Description;
    qrv::Str<40> ReportTitle;
    static const qrv::RecordDesc& descriptor();
};
inline thread_local MEMLIMITRecord ML;

// LIMLIST (prefix LL): One listed value (an account) of a limit set's list (68 bytes).
struct LIMLISTRecord {
    qrv::Str<10> FileName;
    int32_t LimitID = 0;
    qrv::Str<20> ListType;
    qrv::Str<30> Value;
    static const qrv::RecordDesc& descriptor();
};
inline thread_local LIMLISTRecord LL;

}  // namespace qrv
