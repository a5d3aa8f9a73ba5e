#pragma once
// Records of the job-cost module.
// Field names are those of the suite without the file prefix. Each record is declared once, as a
// list of its fields (name, number, byte offset or -1 where not known, type) and keys.

#include <cstdint>

#include "runtime/records/record_declaration.h"

namespace qrv {

// JCHEADER (prefix JCH): Jobs.
#define QRV_JCHEADER_RECORD(FIELD, KEY) \
    FIELD(JobID, 1, 5, Str<10>) \
    FIELD(JobName, 2, 15, Str<50>) \
    FIELD(ContractAmount, 3, 81, Dec<15, 2>) \
    FIELD(BilledToDate, 4, 105, Dec<15, 2>) \
    FIELD(Active, 5, 861, uint8_t) \
    FIELD(Closed, 6, 862, uint8_t) \
    FIELD(IncomeAccount, 7, 872, Str<12>) \
    FIELD(EstimatedCostOverride, 8, 2697, Dec<15, 2>) \
    KEY("KEYJOBID", Key::Unique, "JobID") \
    KEY("KEYJOBNAME", Key::None, "JobName")
struct JCHEADERRecord {
    QRV_RECORD_MEMBERS(QRV_JCHEADER_RECORD)
    static const RecordDesc& descriptor();
};
inline thread_local JCHEADERRecord JCH;

// JCCOST (prefix JCC): Job cost codes.
#define QRV_JCCOST_RECORD(FIELD, KEY) \
    FIELD(JobCostCode, 1, 4, Str<24>) \
    FIELD(CodeTypeGroup, 2, 28, Str<14>) \
    FIELD(JobID, 3, 42, Str<10>) \
    FIELD(Unit, 4, 106, Str<8>) \
    FIELD(AccountNumber, 5, 256, Str<12>) \
    FIELD(Description, 6, 344, Str<100>) \
    FIELD(Inactive, 7, 3670, uint8_t) \
    FIELD(EstimatedCost, 8, -1, Dec<15, 2>) /* the cost code's estimate */ \
    KEY("KEYRECORDID", Key::Unique, "JobCostCode") \
    KEY("KEYJOBCODETYPE", Key::None, "JobID", "CodeTypeGroup") \
    KEY("KEYJOBID", Key::None, "JobID")
struct JCCOSTRecord {
    QRV_RECORD_MEMBERS(QRV_JCCOST_RECORD)
    static const RecordDesc& descriptor();
};
inline thread_local JCCOSTRecord JCC;

// JCTRANS (prefix JCT): The job-cost module's posted costs and billings, by cost code and fiscal
// period (Kind 'C' a cost, 'B' a billing of the job; JobCostCode is the job followed by the cost
// code, blank for a billing).
#define QRV_JCTRANS_RECORD(FIELD, KEY) \
    FIELD(RecordID, 1, -1, uint32_t) \
    FIELD(JobID, 2, -1, Str<10>) \
    FIELD(JobCostCode, 3, -1, Str<24>) \
    FIELD(FiscalPeriod, 4, -1, uint16_t) \
    FIELD(Kind, 5, -1, Str<1>) \
    FIELD(Amount, 6, -1, Dec<15, 2>) \
    KEY("KEYRECORDID", Key::Unique | Key::AutoNumber, "RecordID") \
    KEY("KEYJOBCOSTCODE", Key::None, "JobCostCode", "FiscalPeriod") \
    KEY("KEYJOBID", Key::None, "JobID", "FiscalPeriod")
struct JCTRANSRecord {
    QRV_RECORD_MEMBERS(QRV_JCTRANS_RECORD)
    static const RecordDesc& descriptor();
};
inline thread_local JCTRANSRecord JCT;

// JCCODE (prefix JCD): The cost-code list of the job-cost module.
#define QRV_JCCODE_RECORD(FIELD, KEY) \
    FIELD(CostCode, 1, -1, Str<10>) \
    KEY("KEYCOSTCODE", Key::Unique, "CostCode")
struct JCCODERecord {
    QRV_RECORD_MEMBERS(QRV_JCCODE_RECORD)
    static const RecordDesc& descriptor();
};
inline thread_local JCCODERecord JCD;

// JCLIMITS (prefix JCL): The job-cost module's limit file: import sources and temporary report sets.
#define QRV_JCLIMITS_RECORD(FIELD, KEY) \
    FIELD(LIMITID, 1, 0, uint32_t) \
    FIELD(USERID, 2, 4, Str<10>) \
    FIELD(REPORT, 3, 14, Str<30>) \
    FIELD(ReportTitle, 4, 44, Str<40>) \
    FIELD(SELECTEDFP, 5, 88, uint8_t) \
    FIELD(FPTO, 6, 92, Dec<5, 0>) \
    FIELD(PRINTORDER, 7, -1, Str<1>) \
    FIELD(JOBTO, 8, -1, Str<10>) \
    FIELD(SKIP, 9, -1, uint8_t) \
    FIELD(NameFrom, 10, -1, Str<200>) \
    FIELD(NameTo, 11, -1, Str<200>) \
    FIELD(Layout, 12, -1, Str<500>) \
    KEY("KEYLIMITID", Key::Unique | Key::AutoNumber, "LIMITID") \
    KEY("KEYREPORT", Key::None, "REPORT", "ReportTitle")
struct JCLIMITSRecord {
    QRV_RECORD_MEMBERS(QRV_JCLIMITS_RECORD)
    static const RecordDesc& descriptor();
};
inline thread_local JCLIMITSRecord JCL;

}  // namespace qrv
