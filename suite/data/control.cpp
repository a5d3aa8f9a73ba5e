/*
 * Describes five record types to the record runtime: the store each is kept in, its fields and its
 * keys. Each descriptor() builds its description on the first call and returns that same object
 * from then on; C++ guards this first construction, so threads may call it at the same time. The
 * first number of a field entry counts up within its record, and the second is its byte offset in
 * the suite's layout, or -1 where it has none. USERLOG alone is in the Company store; the others
 * are in Control.
 */
#include "suite/data/control.h"

namespace qrv {

const qrv::RecordDesc& CONTROLRecord::descriptor() {
    // RegistrationText stays at byte 21, just past the 20 characters from byte 1 (1 + 20). The key
    // list is empty, as the file holds one record.
    static const qrv::RecordDesc d("CONTROL", "CTRL", qrv::Store::Control,
        // The system password is kept as its salted hash, wider than the 20 characters at byte 1 of
        // the suite's layout; the field has no place in that layout any more.
        {QRV_FIELD(CONTROLRecord, SystemPassword, 1, -1),
         QRV_FIELD(CONTROLRecord, RegistrationText, 2, 21)},
        {});
    return d;
}

const qrv::RecordDesc& COMPANYRecord::descriptor() {
    // The offsets follow from the field widths without gaps: 0 + 5 = 5, 5 + 50 = 55, 55 + 250 =
    // 305.
    static const qrv::RecordDesc d("COMPANY", "COM", qrv::Store::Control,
        {QRV_FIELD(COMPANYRecord, CompanyID, 1, 0),
         QRV_FIELD(COMPANYRecord, CompanyName, 2, 5),
         QRV_FIELD(COMPANYRecord, DataPath, 3, 55),
         QRV_FIELD(COMPANYRecord, REVISION, 4, 305)},
        {{"KEYCOMPANYID", {"CompanyID"}, qrv::Key::Unique}});
    return d;
}

const qrv::RecordDesc& USERFILERecord::descriptor() {
    // The offsets here have gaps (LastName ends at 32 + 20 = 52, the next field is at 110), so
    // they cannot be worked out from the widths.
    static const qrv::RecordDesc d("USERFILE", "USR", qrv::Store::Control,
        {QRV_FIELD(USERFILERecord, USERID, 1, 4),
         QRV_FIELD(USERFILERecord, FirstName, 2, 11),
         QRV_FIELD(USERFILERecord, LastName, 3, 32),
         QRV_FIELD(USERFILERecord, MayPostGL, 4, 110),
         QRV_FIELD(USERFILERecord, MayChangeAccounts, 5, 119),
         QRV_FIELD(USERFILERecord, SeeAccountSetup, 6, 120),
         QRV_FIELD(USERFILERecord, SeeFinancialStatement, 7, 121),
         QRV_FIELD(USERFILERecord, SeeAccountBalances, 8, 122),
         QRV_FIELD(USERFILERecord, SeeDistribution, 9, 123),
         QRV_FIELD(USERFILERecord, MaintainFiscalPeriods, 10, 143),
         QRV_FIELD(USERFILERecord, SetCurrentPeriod, 11, 144),
         QRV_FIELD(USERFILERecord, PayrollAmounts, 12, 280),
         QRV_FIELD(USERFILERecord, ConfidentialPayroll, 13, 281),
         QRV_FIELD(USERFILERecord, SaveUnbalanced, 14, 434),
         QRV_FIELD(USERFILERecord, BackupBeforePosting, 15, 510),
         QRV_FIELD(USERFILERecord, EmailText, 16, -1),
         QRV_FIELD(USERFILERecord, Password, 17, -1)},
        {{"KEYUSERID", {"USERID"}, qrv::Key::Unique}});
    return d;
}

const qrv::RecordDesc& USERLOGRecord::descriptor() {
    // Text ends at 55 + 100 = 155, the record's full length.
    static const qrv::RecordDesc d("USERLOG", "USL", qrv::Store::Company,
        {QRV_FIELD(USERLOGRecord, RecordID, 1, 0),
         QRV_FIELD(USERLOGRecord, UserID, 2, 4),
         QRV_FIELD(USERLOGRecord, Date, 3, 7),
         QRV_FIELD(USERLOGRecord, Time, 4, 11),
         QRV_FIELD(USERLOGRecord, Area, 5, 15),
         QRV_FIELD(USERLOGRecord, Text, 6, 55)},
        {{"KEYRECORDID", {"RecordID"}, qrv::Key::Unique | qrv::Key::AutoNumber}});
    return d;
}

const qrv::RecordDesc& NETUSERRecord::descriptor() {
    // The key is not unique, so one user may have several rows for the same company.
    static const qrv::RecordDesc d("NETUSER", "NET", qrv::Store::Control,
        {QRV_FIELD(NETUSERRecord, UserID, 1, 0),
         QRV_FIELD(NETUSERRecord, CompanyID, 2, 7),
         QRV_FIELD(NETUSERRecord, Company, 3, 28),
         QRV_FIELD(NETUSERRecord, Activity, 4, 78),
         QRV_FIELD(NETUSERRecord, Process, 5, -1)},
        {{"KEYUSERCOMPANY", {"UserID", "CompanyID"}}});
    return d;
}

}  // namespace qrv
