#pragma once
// Installation-wide files: control record, companies, users, activity log, logged-in users.
// Field names are those of the suite without the file prefix; byte offsets, where known, are in
// the descriptors.

#include <cstdint>

#include "runtime/record.h"

namespace qrv {

// CONTROL (prefix CTRL): The one-record control file.
struct CONTROLRecord {
    qrv::Str<128> SystemPassword;   // the salted hash of the system password (suite/password_hash.h)
    qrv::Str<30> RegistrationText;
    static const qrv::RecordDesc& descriptor();
};
inline thread_local CONTROLRecord CTRL;

// COMPANY (prefix COM): The companies of the installation with their data folders.
struct COMPANYRecord {
    qrv::Str<5> CompanyID;
    qrv::Str<50> CompanyName;
    qrv::Str<250> DataPath;
    qrv::Dec<3, 1> REVISION;
    static const qrv::RecordDesc& descriptor();
};
inline thread_local COMPANYRecord COM;

// USERFILE (prefix USR): Users and their rights.
struct USERFILERecord {
    qrv::Str<3> USERID;
    qrv::Str<20> FirstName;
    qrv::Str<20> LastName;
    uint8_t MayPostGL = 0;
    uint8_t MayChangeAccounts = 0;
    uint8_t SeeAccountSetup = 0;
    uint8_t SeeFinancialStatement = 0;
    uint8_t SeeAccountBalances = 0;
    uint8_t SeeDistribution = 0;
    uint8_t MaintainFiscalPeriods = 0;
    uint8_t SetCurrentPeriod = 0;
    uint8_t PayrollAmounts = 0;
    uint8_t ConfidentialPayroll = 0;
    uint8_t SaveUnbalanced = 0;
    uint8_t BackupBeforePosting = 0;
    qrv::Str<500> EmailText;
    qrv::Str<160> Password;   // the salted hash of suite/password_hash.h, never the typed text
    static const qrv::RecordDesc& descriptor();
};
inline thread_local USERFILERecord USR;

// USERLOG (prefix USL): The user-activity log (155 bytes).
struct USERLOGRecord {
    uint32_t RecordID = 0;
    qrv::Str<3> UserID;
    qrv::Date Date;
    qrv::Time Time;
    qrv::Str<40> Area;
    qrv::Str<100> Text;
    static const qrv::RecordDesc& descriptor();
};
inline thread_local USERLOGRecord USL;

// NETUSER (prefix NET): Who is logged into which company and what they are doing.
struct NETUSERRecord {
    qrv::Str<3> UserID;
    qrv::Str<5> CompanyID;
    qrv::Str<50> Company;
    qrv::Str<30> Activity;
    // The process signed in (runtime/number_holds.h: thisHolder); a row whose process has ended is
    // no sign-in. Blank in rows written by programs that do not know it: those count as signed in.
    qrv::Str<80> Process;
    static const qrv::RecordDesc& descriptor();
};
inline thread_local NETUSERRecord NET;

}  // namespace qrv
