#pragma once
// Records of the job-cost module.
// Field names are those of the suite without the file prefix; byte offsets, where known, are in
// the descriptors.

#include <cstdint>

#include "runtime/record.h"

namespace qrv {

// JCHEADER (prefix JCH): Jobs.
struct JCHEADERRecord {
    qrv::Str<10> JobID;
    qrv::Str<50> JobName;
    qrv::Dec<15, 2> ContractAmount;
    qrv::Dec<15, 2> BilledToDate;
    uint8_t Active = 0;
    uint8_t Closed = 0;
    qrv::Str<12> IncomeAccount;
    qrv::Dec<15, 2> EstimatedCostOverride;
    static const qrv::RecordDesc& descriptor();
};
inline thread_local JCHEADERRecord JCH;

// JCCOST (prefix JCC): Job cost codes.
struct JCCOSTRecord {
    qrv::Str<24> JobCostCode;
    qrv::Str<14> CodeTypeGroup;
    qrv::Str<10> JobID;
    qrv::Str<8> Unit;
    qrv::Str<12> AccountNumber;
    qrv::Str<100> Description;
    uint8_t Inactive = 0;
    qrv::Dec<15, 2> EstimatedCost;   // the cost code's estimate
    static const qrv::RecordDesc& descriptor();
};
inline thread_local JCCOSTRecord JCC;

// JCTRANS (prefix JCT): The job-cost module's posted costs and billings, by cost code and fiscal
// period ('C' a cost, 'B' a billing of the job).
struct JCTRANSRecord {
    uint32_t RecordID = 0;
    qrv::Str<10> JobID;
    qrv::Str<24> JobCostCode;   // the job followed by the cost code; blank for a billing
    uint16_t FiscalPeriod = 0;
    qrv::Str<1> Kind;
    qrv::Dec<15, 2> Amount;
    static const qrv::RecordDesc& descriptor();
};
inline thread_local JCTRANSRecord JCT;

// JCCODE (prefix JCD): The cost-code list of the job-cost module.
struct JCCODERecord {
    qrv::Str<10> CostCode;
    static const qrv::RecordDesc& descriptor();
};
inline thread_local JCCODERecord JCD;

// JCLIMITS (prefix JCL): The job-cost module's limit file: import sources and temporary report sets.
struct JCLIMITSRecord {
    uint32_t LIMITID = 0;
    qrv::Str<10> USERID;
    qrv::Str<30> REPORT;
    qrv::Str<40> ReportTitle;
    uint8_t SELECTEDFP = 0;
    qrv::Dec<5, 0> FPTO;
    qrv::Str<1> PRINTORDER;
    qrv::Str<10> JOBTO;
    uint8_t SKIP = 0;
    qrv::Str<200> NameFrom;
    qrv::Str<200> NameTo;
    qrv::Str<500> Layout;
    static const qrv::RecordDesc& descriptor();
};
inline thread_local JCLIMITSRecord JCL;

}  // namespace qrv
