/*
 * Builds the descriptors of three company tables that share a LimitID: a wide row of report
 * limits, a small row with file name and titles, and a list of single values. The field and key
 * lists are written out here, apart from the structs they describe, so a changed member must be
 * changed in both places. Each descriptor is a function-local static, built on the first call and
 * then shared by all threads.
 */
#include "data/gllimits.h"

namespace qrv {

const qrv::RecordDesc& GLLIMITSRecord::descriptor() {
    // Every field passes -1, the mark for an unknown byte offset, so no record layout can be read
    // from this list; the field numbers run from 1 to 67 without a gap. Key parts are plain
    // strings that the compiler does not match against the members: renaming REPORT also means
    // editing KEYREPORT. Only KEYLIMITID asks for uniqueness; KEYREPORT passes no flags.
    static const qrv::RecordDesc d("GLLIMITS", "GLL", qrv::Store::Company,
        {QRV_FIELD(GLLIMITSRecord, LimitID, 1, -1),
         QRV_FIELD(GLLIMITSRecord, USERID, 2, -1),
         QRV_FIELD(GLLIMITSRecord, REPORT, 3, -1),
         QRV_FIELD(GLLIMITSRecord, ReportTitle, 4, -1),
         QRV_FIELD(GLLIMITSRecord, MODIFYDATE, 5, -1),
         QRV_FIELD(GLLIMITSRecord, SELECTEDFP, 6, -1),
         QRV_FIELD(GLLIMITSRecord, FPFROM, 7, -1),
         QRV_FIELD(GLLIMITSRecord, FPTO, 8, -1),
         QRV_FIELD(GLLIMITSRecord, JournalType, 9, -1),
         QRV_FIELD(GLLIMITSRecord, SELECTEDJOURNALS, 10, -1),
         QRV_FIELD(GLLIMITSRecord, JOURNALFROM, 11, -1),
         QRV_FIELD(GLLIMITSRecord, JOURNALTO, 12, -1),
         QRV_FIELD(GLLIMITSRecord, SELECTEDDATES, 13, -1),
         QRV_FIELD(GLLIMITSRecord, DATEFROM, 14, -1),
         QRV_FIELD(GLLIMITSRecord, DATETO, 15, -1),
         QRV_FIELD(GLLIMITSRecord, SELECTEDAMOUNTS, 16, -1),
         QRV_FIELD(GLLIMITSRecord, AMOUNTFROM, 17, -1),
         QRV_FIELD(GLLIMITSRecord, AMOUNTTO, 18, -1),
         QRV_FIELD(GLLIMITSRecord, SELECTEDCHECKS, 19, -1),
         QRV_FIELD(GLLIMITSRecord, CheckFrom, 20, -1),
         QRV_FIELD(GLLIMITSRecord, CheckTo, 21, -1),
         QRV_FIELD(GLLIMITSRecord, INCLUDECHECKS, 22, -1),
         QRV_FIELD(GLLIMITSRecord, INCLUDEDEPOSITS, 23, -1),
         QRV_FIELD(GLLIMITSRecord, INCLUDECLEARED, 24, -1),
         QRV_FIELD(GLLIMITSRecord, INCLUDEMARKED, 25, -1),
         QRV_FIELD(GLLIMITSRecord, INCLUDEOUTSTANDING, 26, -1),
         QRV_FIELD(GLLIMITSRecord, INCLUDECASHFLOW, 27, -1),
         QRV_FIELD(GLLIMITSRecord, SELECTEDREF, 28, -1),
         QRV_FIELD(GLLIMITSRecord, REFFROM, 29, -1),
         QRV_FIELD(GLLIMITSRecord, REFTO, 30, -1),
         QRV_FIELD(GLLIMITSRecord, NOJOBS, 31, -1),
         QRV_FIELD(GLLIMITSRecord, SELECTEDJOBS, 32, -1),
         QRV_FIELD(GLLIMITSRecord, JobFrom, 33, -1),
         QRV_FIELD(GLLIMITSRecord, JobTo, 34, -1),
         QRV_FIELD(GLLIMITSRecord, CostCodeFrom, 35, -1),
         QRV_FIELD(GLLIMITSRecord, CostCodeTo, 36, -1),
         QRV_FIELD(GLLIMITSRecord, TYPEL, 37, -1),
         QRV_FIELD(GLLIMITSRecord, TYPEM, 38, -1),
         QRV_FIELD(GLLIMITSRecord, TYPES, 39, -1),
         QRV_FIELD(GLLIMITSRecord, TYPEE, 40, -1),
         QRV_FIELD(GLLIMITSRecord, TYPEG, 41, -1),
         QRV_FIELD(GLLIMITSRecord, TYPEB, 42, -1),
         QRV_FIELD(GLLIMITSRecord, TYPEINCOME, 43, -1),
         QRV_FIELD(GLLIMITSRecord, NOEQUIPMENT, 44, -1),
         QRV_FIELD(GLLIMITSRecord, SELECTEDEQUIPMENT, 45, -1),
         QRV_FIELD(GLLIMITSRecord, EQFrom, 46, -1),
         QRV_FIELD(GLLIMITSRecord, EQTo, 47, -1),
         QRV_FIELD(GLLIMITSRecord, CategoryFrom, 48, -1),
         QRV_FIELD(GLLIMITSRecord, CategoryTo, 49, -1),
         QRV_FIELD(GLLIMITSRecord, SELECTEDACCOUNTS, 50, -1),
         QRV_FIELD(GLLIMITSRecord, AccountFrom, 51, -1),
         QRV_FIELD(GLLIMITSRecord, AccountTo, 52, -1),
         QRV_FIELD(GLLIMITSRecord, INCLUDENOBUDGETACCOUNTS, 53, -1),
         QRV_FIELD(GLLIMITSRecord, TRIALBALTYPE, 54, -1),
         QRV_FIELD(GLLIMITSRecord, PRINTACCOUNTNUMBERS, 55, -1),
         QRV_FIELD(GLLIMITSRecord, SKIPZEROBALANCE, 56, -1),
         QRV_FIELD(GLLIMITSRecord, BUDGETARYANALYSIS, 57, -1),
         QRV_FIELD(GLLIMITSRecord, BUDGETCOMPARE, 58, -1),
         QRV_FIELD(GLLIMITSRecord, COMPAREPERIOD, 59, -1),
         QRV_FIELD(GLLIMITSRecord, Filename, 60, -1),
         QRV_FIELD(GLLIMITSRecord, LOCKED, 61, -1),
         QRV_FIELD(GLLIMITSRecord, COLORBARS, 62, -1),
         QRV_FIELD(GLLIMITSRecord, BarColor, 63, -1),
         QRV_FIELD(GLLIMITSRecord, ORIENTATION, 64, -1),
         QRV_FIELD(GLLIMITSRecord, ADJUSTINGENTRIES, 65, -1),
         QRV_FIELD(GLLIMITSRecord, SKIPINACTIVE, 66, -1),
         QRV_FIELD(GLLIMITSRecord, COLORCODING, 67, -1)},
        {{"KEYLIMITID", {"LimitID"}, qrv::Key::Unique | qrv::Key::AutoNumber},
         {"KEYREPORT", {"REPORT", "ReportTitle"}}});
    return d;
}

const qrv::RecordDesc& MEMLIMITRecord::descriptor() {
    // Member spelling differs between the records: UserID and FileName here, USERID and Filename
    // in GLLIMITS. The only key is on RecordID, so no declared key finds the rows of one LimitID.
    static const qrv::RecordDesc d("MEMLIMIT", "ML", qrv::Store::Company,
        {QRV_FIELD(MEMLIMITRecord, RecordID, 1, -1),
         QRV_FIELD(MEMLIMITRecord, LimitID, 2, -1),
         QRV_FIELD(MEMLIMITRecord, UserID, 3, -1),
         QRV_FIELD(MEMLIMITRecord, FileName, 4, -1),
         QRV_FIELD(MEMLIMITRecord, Description, 5, -1),
         QRV_FIELD(MEMLIMITRecord, ReportTitle, 6, -1)},
        {{"KEYRECORDID", {"RecordID"}, qrv::Key::Unique | qrv::Key::AutoNumber}});
    return d;
}

const qrv::RecordDesc& LIMLISTRecord::descriptor() {
    // These offsets are known and show the widths: FileName runs from 4 to 14 (10 bytes), LimitID
    // from 14 to 18 (4 bytes), ListType from 18 to 38 (20 bytes). Field numbers start at 2, and
    // bytes 0 to 3 belong to no listed field. KEYSTRING keeps the values of one list together, but
    // a search on it has to start with FileName, not LimitID.
    static const qrv::RecordDesc d("LIMLIST", "LL", qrv::Store::Company,
        {QRV_FIELD(LIMLISTRecord, FileName, 2, 4),
         QRV_FIELD(LIMLISTRecord, LimitID, 3, 14),
         QRV_FIELD(LIMLISTRecord, ListType, 4, 18),
         QRV_FIELD(LIMLISTRecord, Value, 5, 38)},
        {{"KEYSTRING", {"FileName", "LimitID", "ListType", "Value"}}});
    return d;
}

}  // namespace qrv
