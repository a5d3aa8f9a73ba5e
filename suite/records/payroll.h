#pragma once
// Records of the payroll module.
// Field names are those of the suite without the file prefix. Each record is declared once, as a
// list of its fields (name, number, byte offset or -1 where not known, type) and keys.

#include <cstdint>

#include "runtime/records/record_declaration.h"

namespace qrv {

// PREMP (prefix PRE): Employees.
#define QRV_PREMP_RECORD(FIELD, KEY) \
    FIELD(EMPLOYEEID, 1, 0, uint16_t) \
    FIELD(FirstName, 2, 22, Str<20>) \
    FIELD(LastName, 3, 42, Str<20>) \
    FIELD(FULLNAME, 4, 110, Str<50>) \
    FIELD(Active, 5, 160, uint8_t) \
    FIELD(Phone, 6, 188, Str<20>) \
    FIELD(Email, 7, 208, Str<20>) \
    FIELD(Address1, 8, 350, Str<50>) \
    FIELD(Address2, 9, 400, Str<50>) \
    FIELD(City, 10, 450, Str<30>) \
    FIELD(State, 11, 480, Str<2>) \
    FIELD(Zip, 12, 482, Str<10>) \
    FIELD(Confidential, 13, 1588, uint8_t) \
    FIELD(PayRate, 14, -1, Dec<11, 4>) /* the hourly rate an imported quantity of hours is costed at */ \
    KEY("KEYEMPLOYEEID", Key::Unique, "EMPLOYEEID")
struct PREMPRecord {
    QRV_RECORD_MEMBERS(QRV_PREMP_RECORD)
    static const RecordDesc& descriptor();
};
inline thread_local PREMPRecord PRE;

// PRTRANS (prefix PRTR): Payroll checks.
#define QRV_PRTRANS_RECORD(FIELD, KEY) \
    FIELD(TransID, 1, 0, uint32_t) \
    FIELD(EmployeeID, 2, 4, uint16_t) \
    FIELD(PeriodEndDate, 3, 17, qrv::Date) \
    FIELD(DeductionPeriod, 4, 21, uint16_t) \
    FIELD(FiscalPeriod, 5, 32, uint16_t) \
    FIELD(CheckNo, 6, 39, Str<15>) \
    FIELD(Date, 7, 54, qrv::Date) \
    FIELD(GrossPay, 8, 62, Dec<15, 2>) \
    FIELD(NetPay, 9, 202, Dec<15, 2>) \
    KEY("KEYTRANSID", Key::Unique, "TransID") \
    KEY("KEYCHECKNO", Key::None, "CheckNo")
struct PRTRANSRecord {
    QRV_RECORD_MEMBERS(QRV_PRTRANS_RECORD)
    static const RecordDesc& descriptor();
};
inline thread_local PRTRANSRecord PRTR;
inline thread_local PRTRANSRecord PRTR1;  // PRTRANSALIAS: a second buffer on PRTRANS
const qrv::RecordDesc& PRTRANSALIASDescriptor();

// PRDETAIL (prefix PRDET): Payroll check lines.
#define QRV_PRDETAIL_RECORD(FIELD, KEY) \
    FIELD(TransID, 1, 4, uint32_t) \
    FIELD(LineKind, 2, 10, uint8_t) \
    FIELD(DetailType, 3, 20, Str<11>) \
    FIELD(AccountNumber, 4, 31, Str<12>) \
    FIELD(JobID, 5, 43, Str<10>) \
    FIELD(CodeTypeGroup, 6, 53, Str<14>) \
    FIELD(EquipmentID, 7, 67, Str<10>) \
    FIELD(CostCategory, 8, 77, Str<10>) \
    FIELD(Description, 9, 466, Str<30>) \
    FIELD(Amount1, 10, 496, Dec<15, 2>) \
    FIELD(Amount2, 11, 504, Dec<15, 2>) \
    FIELD(LineAmount, 12, 520, Dec<15, 2>) \
    FIELD(Date, 13, -1, qrv::Date) \
    KEY("KEYTRANSID", Key::None, "TransID")
struct PRDETAILRecord {
    QRV_RECORD_MEMBERS(QRV_PRDETAIL_RECORD)
    static const RecordDesc& descriptor();
};
inline thread_local PRDETAILRecord PRDET;

// PRTDED (prefix PRTRD): Deductions of a payroll check.
#define QRV_PRTDED_RECORD(FIELD, KEY) \
    FIELD(TransID, 1, 4, uint32_t) \
    FIELD(DedNumber, 2, 8, uint16_t) \
    FIELD(Amount, 3, 16, Dec<15, 2>) \
    KEY("KEYTRANSID", Key::None, "TransID")
struct PRTDEDRecord {
    QRV_RECORD_MEMBERS(QRV_PRTDED_RECORD)
    static const RecordDesc& descriptor();
};
inline thread_local PRTDEDRecord PRTRD;

// PRDED (prefix PRD): Deduction codes.
#define QRV_PRDED_RECORD(FIELD, KEY) \
    FIELD(DedNumber, 1, 0, uint16_t) \
    FIELD(AccountNumber, 2, 33, Str<12>) \
    KEY("KEYDEDNUMBER", Key::Unique, "DedNumber")
struct PRDEDRecord {
    QRV_RECORD_MEMBERS(QRV_PRDED_RECORD)
    static const RecordDesc& descriptor();
};
inline thread_local PRDEDRecord PRD;

// PRTIMX (prefix PRTX): The payroll translation file; rows with PRLIMITID 99999 convert an outside
// package's account names.
#define QRV_PRTIMX_RECORD(FIELD, KEY) \
    FIELD(RECORDID, 1, -1, uint32_t) \
    FIELD(PRLIMITID, 2, -1, uint32_t) \
    FIELD(ImportCode, 3, -1, Str<50>) \
    FIELD(GLAccount, 4, -1, Str<12>) \
    KEY("KEYRECORDID", Key::Unique | Key::AutoNumber, "RECORDID") \
    KEY("KEYPRLIMITID", Key::None, "PRLIMITID") \
    KEY("KEYIMPORTCODE", Key::None, "PRLIMITID", "ImportCode")
struct PRTIMXRecord {
    QRV_RECORD_MEMBERS(QRV_PRTIMX_RECORD)
    static const RecordDesc& descriptor();
};
inline thread_local PRTIMXRecord PRTX;

}  // namespace qrv
