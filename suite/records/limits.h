#pragma once
// Saved report limit sets, favourite reports and the account lists of limit sets: the ledger's
// files, kept with the suite's records because the shared procedures (footer lines, account-list
// editor) read them too.
// Field names are those of the suite without the file prefix. Each record is declared once, as a
// list of its fields (name, number, byte offset or -1 where not known, type) and keys.

#include <cstdint>

#include "runtime/records/record_declaration.h"

namespace qrv {

// GLLIMITS (prefix GLL): One saved report limit set (574 bytes, 67 fields, offsets in field order);
// most fields are generic and each report family fixes their meaning.
#define QRV_GLLIMITS_RECORD(FIELD, KEY) \
    FIELD(LimitID, 1, 0, uint32_t) \
    FIELD(USERID, 2, 4, Str<10>) \
    FIELD(REPORT, 3, 14, Str<30>) \
    FIELD(ReportTitle, 4, 44, Str<40>) \
    FIELD(MODIFYDATE, 5, 84, qrv::Date) \
    FIELD(SELECTEDFP, 6, 88, uint8_t) \
    FIELD(FPFROM, 7, 89, Dec<5, 0>) \
    FIELD(FPTO, 8, 92, Dec<5, 0>) \
    FIELD(JournalType, 9, 95, Str<15>) \
    FIELD(SELECTEDJOURNALS, 10, 110, uint8_t) \
    FIELD(JOURNALFROM, 11, 111, Dec<7, 0>) \
    FIELD(JOURNALTO, 12, 115, Dec<7, 0>) \
    FIELD(SELECTEDDATES, 13, 119, uint8_t) \
    FIELD(DATEFROM, 14, 120, qrv::Date) \
    FIELD(DATETO, 15, 124, qrv::Date) \
    FIELD(SELECTEDAMOUNTS, 16, 128, uint8_t) \
    FIELD(AMOUNTFROM, 17, 129, Dec<15, 2>) \
    FIELD(AMOUNTTO, 18, 137, Dec<15, 2>) \
    FIELD(SELECTEDCHECKS, 19, 145, uint8_t) \
    FIELD(CheckFrom, 20, 146, Str<12>) \
    FIELD(CheckTo, 21, 158, Str<12>) \
    FIELD(INCLUDECHECKS, 22, 170, uint8_t) \
    FIELD(INCLUDEDEPOSITS, 23, 171, uint8_t) \
    FIELD(INCLUDECLEARED, 24, 172, uint8_t) \
    FIELD(INCLUDEMARKED, 25, 173, uint8_t) \
    FIELD(INCLUDEOUTSTANDING, 26, 174, uint8_t) \
    FIELD(INCLUDECASHFLOW, 27, 175, uint8_t) \
    FIELD(SELECTEDREF, 28, 176, uint8_t) \
    FIELD(REFFROM, 29, 177, uint32_t) \
    FIELD(REFTO, 30, 181, uint32_t) \
    FIELD(NOJOBS, 31, 185, uint8_t) \
    FIELD(SELECTEDJOBS, 32, 186, uint8_t) \
    FIELD(JobFrom, 33, 187, Str<10>) \
    FIELD(JobTo, 34, 197, Str<10>) \
    FIELD(CostCodeFrom, 35, 207, Str<10>) \
    FIELD(CostCodeTo, 36, 217, Str<10>) \
    FIELD(TYPEL, 37, 227, uint8_t) \
    FIELD(TYPEM, 38, 228, uint8_t) \
    FIELD(TYPES, 39, 229, uint8_t) \
    FIELD(TYPEE, 40, 230, uint8_t) \
    FIELD(TYPEG, 41, 231, uint8_t) \
    FIELD(TYPEB, 42, 232, uint8_t) \
    FIELD(TYPEINCOME, 43, 233, uint8_t) \
    FIELD(NOEQUIPMENT, 44, 234, uint8_t) \
    FIELD(SELECTEDEQUIPMENT, 45, 235, uint8_t) \
    FIELD(EQFrom, 46, 236, Str<10>) \
    FIELD(EQTo, 47, 246, Str<10>) \
    FIELD(CategoryFrom, 48, 256, Str<10>) \
    FIELD(CategoryTo, 49, 266, Str<10>) \
    FIELD(SELECTEDACCOUNTS, 50, 276, uint8_t) \
    FIELD(AccountFrom, 51, 277, Str<12>) \
    FIELD(AccountTo, 52, 289, Str<12>) \
    FIELD(INCLUDENOBUDGETACCOUNTS, 53, 301, uint8_t) \
    FIELD(TRIALBALTYPE, 54, 302, Str<1>) \
    FIELD(PRINTACCOUNTNUMBERS, 55, 303, uint8_t) \
    FIELD(SKIPZEROBALANCE, 56, 304, uint8_t) \
    FIELD(BUDGETARYANALYSIS, 57, 305, uint8_t) \
    FIELD(BUDGETCOMPARE, 58, 306, Str<1>) \
    FIELD(COMPAREPERIOD, 59, 307, int16_t) \
    FIELD(Filename, 60, 309, Str<255>) \
    FIELD(LOCKED, 61, 564, uint8_t) \
    FIELD(COLORBARS, 62, 565, uint8_t) \
    FIELD(BarColor, 63, 566, int32_t) \
    FIELD(ORIENTATION, 64, 570, Str<1>) \
    FIELD(ADJUSTINGENTRIES, 65, 571, uint8_t) \
    FIELD(SKIPINACTIVE, 66, 572, uint8_t) \
    FIELD(COLORCODING, 67, 573, uint8_t) \
    KEY("KEYLIMITID", Key::Unique | Key::AutoNumber, "LimitID") \
    KEY("KEYREPORT", Key::None, "REPORT", "ReportTitle")
struct GLLIMITSRecord {
    QRV_RECORD_MEMBERS(QRV_GLLIMITS_RECORD)
    static const RecordDesc& descriptor();
};
inline thread_local GLLIMITSRecord GLL;

// MEMLIMIT (prefix ML): One favourite report of one user (100 bytes); read from start to end.
#define QRV_MEMLIMIT_RECORD(FIELD, KEY) \
    FIELD(RecordID, 1, 0, uint32_t) \
    FIELD(LimitID, 2, 4, int32_t) \
    FIELD(UserID, 3, 8, Str<10>) \
    FIELD(FileName, 4, 18, Str<12>) \
    FIELD(Description, 5, 30, Str<30>) \
    FIELD(ReportTitle, 6, 60, Str<40>) \
    KEY("KEYRECORDID", Key::Unique | Key::AutoNumber, "RecordID")
struct MEMLIMITRecord {
    QRV_RECORD_MEMBERS(QRV_MEMLIMIT_RECORD)
    static const RecordDesc& descriptor();
};
inline thread_local MEMLIMITRecord ML;

// LIMLIST (prefix LL): One listed value (an account) of a limit set's list (68 bytes).
#define QRV_LIMLIST_RECORD(FIELD, KEY) \
    FIELD(FileName, 2, 4, Str<10>) \
    FIELD(LimitID, 3, 14, int32_t) \
    FIELD(ListType, 4, 18, Str<20>) \
    FIELD(Value, 5, 38, Str<30>) \
    KEY("KEYSTRING", Key::None, "FileName", "LimitID", "ListType", "Value")
struct LIMLISTRecord {
    QRV_RECORD_MEMBERS(QRV_LIMLIST_RECORD)
    static const RecordDesc& descriptor();
};
inline thread_local LIMLISTRecord LL;

}  // namespace qrv
