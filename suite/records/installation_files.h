#pragma once
// Installation-wide files: control record, companies, users, activity log, logged-in users.
// Field names are those of the suite without the file prefix. Each record is declared once, as a
// list of its fields (name, number, byte offset or -1 where not known, type) and keys.

#include <cstdint>

#include "runtime/records/record_declaration.h"

namespace qrv {

// CONTROL (prefix CTRL): The one-record control file.
#define QRV_CONTROL_RECORD(FIELD, KEY) \
    FIELD(SystemPassword, 1, -1, \
          Str<128>) /* the salted hash of the system password (suite/services/password_hash.h) */ \
    FIELD(RegistrationText, 2, 21, Str<30>)
struct CONTROLRecord {
    QRV_RECORD_MEMBERS(QRV_CONTROL_RECORD)
    static const RecordDesc& descriptor();
};
inline thread_local CONTROLRecord CTRL;

// COMPANY (prefix COM): The companies of the installation with their data folders.
#define QRV_COMPANY_RECORD(FIELD, KEY) \
    FIELD(CompanyID, 1, 0, Str<5>) \
    FIELD(CompanyName, 2, 5, Str<50>) \
    FIELD(DataPath, 3, 55, Str<250>) \
    FIELD(REVISION, 4, 305, Dec<3, 1>) \
    KEY("KEYCOMPANYID", Key::Unique, "CompanyID")
struct COMPANYRecord {
    QRV_RECORD_MEMBERS(QRV_COMPANY_RECORD)
    static const RecordDesc& descriptor();
};
inline thread_local COMPANYRecord COM;

// USERFILE (prefix USR): Users and their rights.
#define QRV_USERFILE_RECORD(FIELD, KEY) \
    FIELD(USERID, 1, 4, Str<3>) \
    FIELD(FirstName, 2, 11, Str<20>) \
    FIELD(LastName, 3, 32, Str<20>) \
    FIELD(MayPostGL, 4, 110, uint8_t) \
    FIELD(MayChangeAccounts, 5, 119, uint8_t) \
    FIELD(SeeAccountSetup, 6, 120, uint8_t) /* the four tab rights are characters: '0' hides the tab */ \
    FIELD(SeeFinancialStatement, 7, 121, uint8_t) \
    FIELD(SeeAccountBalances, 8, 122, uint8_t) \
    FIELD(SeeDistribution, 9, 123, uint8_t) \
    FIELD(MaintainFiscalPeriods, 10, 143, uint8_t) \
    FIELD(SetCurrentPeriod, 11, 144, uint8_t) \
    FIELD(PayrollAmounts, 12, 280, uint8_t) \
    FIELD(ConfidentialPayroll, 13, 281, uint8_t) \
    FIELD(SaveUnbalanced, 14, 434, uint8_t) \
    FIELD(BackupBeforePosting, 15, 510, uint8_t) \
    FIELD(EmailText, 16, -1, Str<500>) \
    FIELD(Password, 17, -1, Str<160>) /* the salted hash of suite/services/password_hash.h, never the typed text */ \
    KEY("KEYUSERID", Key::Unique, "USERID")
struct USERFILERecord {
    QRV_RECORD_MEMBERS(QRV_USERFILE_RECORD)
    static const RecordDesc& descriptor();
};
inline thread_local USERFILERecord USR;

// USERLOG (prefix USL): The user-activity log (155 bytes).
#define QRV_USERLOG_RECORD(FIELD, KEY) \
    FIELD(RecordID, 1, 0, uint32_t) \
    FIELD(UserID, 2, 4, Str<3>) \
    FIELD(Date, 3, 7, qrv::Date) \
    FIELD(Time, 4, 11, qrv::Time) \
    FIELD(Area, 5, 15, Str<40>) \
    FIELD(Text, 6, 55, Str<100>) \
    KEY("KEYRECORDID", Key::Unique | Key::AutoNumber, "RecordID")
struct USERLOGRecord {
    QRV_RECORD_MEMBERS(QRV_USERLOG_RECORD)
    static const RecordDesc& descriptor();
};
inline thread_local USERLOGRecord USL;

// NETUSER (prefix NET): Who is logged into which company and what they are doing. NET:Process names
// the process signed in (runtime/records/number_holds.h: thisHolder); a row whose process has ended is no
// sign-in. It is blank in rows written by programs that do not know it: those count as signed in.
#define QRV_NETUSER_RECORD(FIELD, KEY) \
    FIELD(UserID, 1, 0, Str<3>) \
    FIELD(CompanyID, 2, 7, Str<5>) \
    FIELD(Company, 3, 28, Str<50>) \
    FIELD(Activity, 4, 78, Str<30>) \
    FIELD(Process, 5, -1, Str<80>) \
    KEY("KEYUSERCOMPANY", Key::None, "UserID", "CompanyID")
struct NETUSERRecord {
    QRV_RECORD_MEMBERS(QRV_NETUSER_RECORD)
    static const RecordDesc& descriptor();
};
inline thread_local NETUSERRecord NET;

}  // namespace qrv
