#pragma once
// Records of the payroll module.
// Field names are those of the suite without the file prefix; byte offsets, where known, are in
// the descriptors.

#include <cstdint>

#include "runtime/record.h"

namespace qrv {

// PREMP (prefix PRE): Employees.
struct PREMPRecord {
    uint16_t EMPLOYEEID = 0;
    qrv::Str<20> FirstName;
    qrv::Str<20> LastName;
    qrv::Str<50> FULLNAME;
    uint8_t Active = 0;
    qrv::Str<20> Phone;
    qrv::Str<20> Email;
    qrv::Str<50> Address1;
    qrv::Str<50> Address2;
    qrv::Str<30> City;
    qrv::Str<2> State;
    qrv::Str<10> Zip;
    uint8_t Confidential = 0;
    qrv::Dec<11, 4> PayRate;   // the hourly rate an imported quantity of hours is costed at
    static const qrv::RecordDesc& descriptor();
};
inline thread_local PREMPRecord PRE;

// PRTRANS (prefix PRTR): Payroll checks.
struct PRTRANSRecord {
    uint32_t TransID = 0;
    uint16_t EmployeeID = 0;
    qrv::Date PeriodEndDate;
    uint16_t DeductionPeriod = 0;
    uint16_t FiscalPeriod = 0;
    qrv::Str<15> CheckNo;
    qrv::Date Date;
    qrv::Dec<15, 2> GrossPay;
    qrv::Dec<15, 2> NetPay;
    static const qrv::RecordDesc& descriptor();
};
inline thread_local PRTRANSRecord PRTR;
inline thread_local PRTRANSRecord PRTR1;   // PRTRANSALIAS: a second buffer on PRTRANS
const qrv::RecordDesc& PRTRANSALIASDescriptor();

// PRDETAIL (prefix PRDET): Payroll check lines.
struct PRDETAILRecord {
    uint32_t TransID = 0;
    uint8_t LineKind = 0;
    qrv::Str<11> DetailType;
    qrv::Str<12> AccountNumber;
    qrv::Str<10> JobID;
    qrv::Str<14> CodeTypeGroup;
    qrv::Str<10> EquipmentID;
    qrv::Str<10> CostCategory;
    qrv::Str<30> Description;
    qrv::Dec<15, 2> Amount1;
    qrv::Dec<15, 2> Amount2;
    qrv::Dec<15, 2> LineAmount;
    qrv::Date Date;
    static const qrv::RecordDesc& descriptor();
};
inline thread_local PRDETAILRecord PRDET;

// PRTDED (prefix PRTRD): Deductions of a payroll check.
struct PRTDEDRecord {
    uint32_t TransID = 0;
    uint16_t DedNumber = 0;
    qrv::Dec<15, 2> Amount;
    static const qrv::RecordDesc& descriptor();
};
inline thread_local PRTDEDRecord PRTRD;

// PRDED (prefix PRD): Deduction codes.
struct PRDEDRecord {
    uint16_t DedNumber = 0;
    qrv::Str<12> AccountNumber;
    static const qrv::RecordDesc& descriptor();
};
inline thread_local PRDEDRecord PRD;

// PRTIMX (prefix PRTX): The payroll translation file; rows with PRLIMITID 99999 convert an outside
// package's account names.
struct PRTIMXRecord {
    uint32_t RECORDID = 0;
    uint32_t PRLIMITID = 0;
    qrv::Str<50> ImportCode;
    qrv::Str<12> GLAccount;
    static const qrv::RecordDesc& descriptor();
};
inline thread_local PRTIMXRecord PRTX;

}  // namespace qrv
