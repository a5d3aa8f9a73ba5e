/*
 * Describes three related tables to the record runtime: saved limit sets, users' favourite reports
 * and the value lists of limit sets. LimitID occurs in all three, but only GLLIMITS numbers it
 * automatically, while the other two merely carry it. Each description is made on the first call
 * and then shared by all threads, whereas the current records GLL, ML and LL are separate for each
 * thread.
 */
#include "suite/data/limits.h"

namespace qrv {

// This layout has no gaps, so each offset is the previous offset plus the previous field's stored
// size. Packed decimals take two digits per byte with a half byte for the sign: FPFROM has 5
// digits and takes 3 bytes, 89 to 91, so FPTO starts at 92; AMOUNTFROM has 15 digits and takes 8,
// so AMOUNTTO moves from 129 to 137. The last field, at 573, brings the total to 574 bytes.
// Widening any field shifts every offset after it and no longer matches existing records.
const qrv::RecordDesc& GLLIMITSRecord::descriptor() {
    // KEYREPORT allows several sets with the same report and title, for instance from different
    // users, because USERID is not part of it. Code that needs one user's set must compare USERID
    // as well, or go by LimitID.
    static const qrv::RecordDesc d("GLLIMITS", "GLL", qrv::Store::Company,
        {QRV_FIELD(GLLIMITSRecord, LimitID, 1, 0),
         QRV_FIELD(GLLIMITSRecord, USERID, 2, 4),
         QRV_FIELD(GLLIMITSRecord, REPORT, 3, 14),
         QRV_FIELD(GLLIMITSRecord, ReportTitle, 4, 44),
         QRV_FIELD(GLLIMITSRecord, MODIFYDATE, 5, 84),
         QRV_FIELD(GLLIMITSRecord, SELECTEDFP, 6, 88),
         QRV_FIELD(GLLIMITSRecord, FPFROM, 7, 89),
         QRV_FIELD(GLLIMITSRecord, FPTO, 8, 92),
         QRV_FIELD(GLLIMITSRecord, JournalType, 9, 95),
         QRV_FIELD(GLLIMITSRecord, SELECTEDJOURNALS, 10, 110),
         QRV_FIELD(GLLIMITSRecord, JOURNALFROM, 11, 111),
         QRV_FIELD(GLLIMITSRecord, JOURNALTO, 12, 115),
         QRV_FIELD(GLLIMITSRecord, SELECTEDDATES, 13, 119),
         QRV_FIELD(GLLIMITSRecord, DATEFROM, 14, 120),
         QRV_FIELD(GLLIMITSRecord, DATETO, 15, 124),
         QRV_FIELD(GLLIMITSRecord, SELECTEDAMOUNTS, 16, 128),
         QRV_FIELD(GLLIMITSRecord, AMOUNTFROM, 17, 129),
         QRV_FIELD(GLLIMITSRecord, AMOUNTTO, 18, 137),
         QRV_FIELD(GLLIMITSRecord, SELECTEDCHECKS, 19, 145),
         QRV_FIELD(GLLIMITSRecord, CheckFrom, 20, 146),
         QRV_FIELD(GLLIMITSRecord, CheckTo, 21, 158),
         QRV_FIELD(GLLIMITSRecord, INCLUDECHECKS, 22, 170),
         QRV_FIELD(GLLIMITSRecord, INCLUDEDEPOSITS, 23, 171),
         QRV_FIELD(GLLIMITSRecord, INCLUDECLEARED, 24, 172),
         QRV_FIELD(GLLIMITSRecord, INCLUDEMARKED, 25, 173),
         QRV_FIELD(GLLIMITSRecord, INCLUDEOUTSTANDING, 26, 174),
         QRV_FIELD(GLLIMITSRecord, INCLUDECASHFLOW, 27, 175),
         QRV_FIELD(GLLIMITSRecord, SELECTEDREF, 28, 176),
         QRV_FIELD(GLLIMITSRecord, REFFROM, 29, 177),
         QRV_FIELD(GLLIMITSRecord, REFTO, 30, 181),
         QRV_FIELD(GLLIMITSRecord, NOJOBS, 31, 185),
         QRV_FIELD(GLLIMITSRecord, SELECTEDJOBS, 32, 186),
         QRV_FIELD(GLLIMITSRecord, JobFrom, 33, 187),
         QRV_FIELD(GLLIMITSRecord, JobTo, 34, 197),
         QRV_FIELD(GLLIMITSRecord, CostCodeFrom, 35, 207),
         QRV_FIELD(GLLIMITSRecord, CostCodeTo, 36, 217),
         QRV_FIELD(GLLIMITSRecord, TYPEL, 37, 227),
         QRV_FIELD(GLLIMITSRecord, TYPEM, 38, 228),
         QRV_FIELD(GLLIMITSRecord, TYPES, 39, 229),
         QRV_FIELD(GLLIMITSRecord, TYPEE, 40, 230),
         QRV_FIELD(GLLIMITSRecord, TYPEG, 41, 231),
         QRV_FIELD(GLLIMITSRecord, TYPEB, 42, 232),
         QRV_FIELD(GLLIMITSRecord, TYPEINCOME, 43, 233),
         QRV_FIELD(GLLIMITSRecord, NOEQUIPMENT, 44, 234),
         QRV_FIELD(GLLIMITSRecord, SELECTEDEQUIPMENT, 45, 235),
         QRV_FIELD(GLLIMITSRecord, EQFrom, 46, 236),
         QRV_FIELD(GLLIMITSRecord, EQTo, 47, 246),
         QRV_FIELD(GLLIMITSRecord, CategoryFrom, 48, 256),
         QRV_FIELD(GLLIMITSRecord, CategoryTo, 49, 266),
         QRV_FIELD(GLLIMITSRecord, SELECTEDACCOUNTS, 50, 276),
         QRV_FIELD(GLLIMITSRecord, AccountFrom, 51, 277),
         QRV_FIELD(GLLIMITSRecord, AccountTo, 52, 289),
         QRV_FIELD(GLLIMITSRecord, INCLUDENOBUDGETACCOUNTS, 53, 301),
         QRV_FIELD(GLLIMITSRecord, TRIALBALTYPE, 54, 302),
         QRV_FIELD(GLLIMITSRecord, PRINTACCOUNTNUMBERS, 55, 303),
         QRV_FIELD(GLLIMITSRecord, SKIPZEROBALANCE, 56, 304),
         QRV_FIELD(GLLIMITSRecord, BUDGETARYANALYSIS, 57, 305),
         QRV_FIELD(GLLIMITSRecord, BUDGETCOMPARE, 58, 306),
         QRV_FIELD(GLLIMITSRecord, COMPAREPERIOD, 59, 307),
         QRV_FIELD(GLLIMITSRecord, Filename, 60, 309),
         QRV_FIELD(GLLIMITSRecord, LOCKED, 61, 564),
         QRV_FIELD(GLLIMITSRecord, COLORBARS, 62, 565),
         QRV_FIELD(GLLIMITSRecord, BarColor, 63, 566),
         QRV_FIELD(GLLIMITSRecord, ORIENTATION, 64, 570),
         QRV_FIELD(GLLIMITSRecord, ADJUSTINGENTRIES, 65, 571),
         QRV_FIELD(GLLIMITSRecord, SKIPINACTIVE, 66, 572),
         QRV_FIELD(GLLIMITSRecord, COLORCODING, 67, 573)},
        {{"KEYLIMITID", {"LimitID"}, qrv::Key::Unique | qrv::Key::AutoNumber},
         {"KEYREPORT", {"REPORT", "ReportTitle"}}});
    return d;
}

// No key covers UserID, so finding one user's favourites means reading through the records and
// comparing it. LimitID is signed here but unsigned in GLLIMITS, which matters when the two are
// compared directly.
const qrv::RecordDesc& MEMLIMITRecord::descriptor() {
    static const qrv::RecordDesc d("MEMLIMIT", "ML", qrv::Store::Company,
        {QRV_FIELD(MEMLIMITRecord, RecordID, 1, 0),
         QRV_FIELD(MEMLIMITRecord, LimitID, 2, 4),
         QRV_FIELD(MEMLIMITRecord, UserID, 3, 8),
         QRV_FIELD(MEMLIMITRecord, FileName, 4, 18),
         QRV_FIELD(MEMLIMITRecord, Description, 5, 30),
         QRV_FIELD(MEMLIMITRecord, ReportTitle, 6, 60)},
        {{"KEYRECORDID", {"RecordID"}, qrv::Key::Unique | qrv::Key::AutoNumber}});
    return d;
}

// Field positions start at 2 and the first offset is 4, so bytes 0 to 3 belong to no declared
// field. KEYSTRING puts Value last, which keeps the entries of one list together in value order;
// it is not unique, so a value can be listed twice.
const qrv::RecordDesc& LIMLISTRecord::descriptor() {
    static const qrv::RecordDesc d("LIMLIST", "LL", qrv::Store::Company,
        {QRV_FIELD(LIMLISTRecord, FileName, 2, 4),
         QRV_FIELD(LIMLISTRecord, LimitID, 3, 14),
         QRV_FIELD(LIMLISTRecord, ListType, 4, 18),
         QRV_FIELD(LIMLISTRecord, Value, 5, 38)},
        {{"KEYSTRING", {"FileName", "LimitID", "ListType", "Value"}}});
    return d;
}

}  // namespace qrv
