/*
 * Describes the job-cost tables to the record runtime, from jobs and their cost codes to posted
 * amounts and saved limit sets. JobID runs through jobs, cost codes and transactions, and
 * JobCostCode joins a transaction to its cost code. Each description is built once, on first use,
 * and stays valid until the program ends.
 */
#include "suite/data/jobcost.h"

namespace qrv {

// Job names may repeat, since KEYJOBNAME is not unique; JobID is the identifier to store in other
// records.
const qrv::RecordDesc& JCHEADERRecord::descriptor() {
    static const qrv::RecordDesc d("JCHEADER", "JCH", qrv::Store::Company,
        {QRV_FIELD(JCHEADERRecord, JobID, 1, 5),
         QRV_FIELD(JCHEADERRecord, JobName, 2, 15),
         QRV_FIELD(JCHEADERRecord, ContractAmount, 3, 81),
         QRV_FIELD(JCHEADERRecord, BilledToDate, 4, 105),
         QRV_FIELD(JCHEADERRecord, Active, 5, 861),
         QRV_FIELD(JCHEADERRecord, Closed, 6, 862),
         QRV_FIELD(JCHEADERRecord, IncomeAccount, 7, 872),
         QRV_FIELD(JCHEADERRecord, EstimatedCostOverride, 8, 2697)},
        {{"KEYJOBID", {"JobID"}, qrv::Key::Unique},
         {"KEYJOBNAME", {"JobName"}}});
    return d;
}

// JobCostCode is unique by itself because it already contains the job. The fields pack tightly at
// first: 4 plus 24 gives 28 for CodeTypeGroup, and 28 plus 14 gives 42 for JobID. After that there
// are gaps, as JobID ends at 51 and Unit starts at 106.
const qrv::RecordDesc& JCCOSTRecord::descriptor() {
    static const qrv::RecordDesc d("JCCOST", "JCC", qrv::Store::Company,
        {QRV_FIELD(JCCOSTRecord, JobCostCode, 1, 4),
         QRV_FIELD(JCCOSTRecord, CodeTypeGroup, 2, 28),
         QRV_FIELD(JCCOSTRecord, JobID, 3, 42),
         QRV_FIELD(JCCOSTRecord, Unit, 4, 106),
         QRV_FIELD(JCCOSTRecord, AccountNumber, 5, 256),
         QRV_FIELD(JCCOSTRecord, Description, 6, 344),
         QRV_FIELD(JCCOSTRecord, Inactive, 7, 3670),
         QRV_FIELD(JCCOSTRecord, EstimatedCost, 8, -1)},
        {{"KEYRECORDID", {"JobCostCode"}, qrv::Key::Unique},
         {"KEYJOBCODETYPE", {"JobID", "CodeTypeGroup"}},
         {"KEYJOBID", {"JobID"}}});
    return d;
}

// Both secondary keys end in FiscalPeriod, so the entries of one job or cost code come together by
// period. Billings have a blank JobCostCode and so share one blank group in KEYJOBCOSTCODE; use
// KEYJOBID to find those of a given job.
const qrv::RecordDesc& JCTRANSRecord::descriptor() {
    static const qrv::RecordDesc d("JCTRANS", "JCT", qrv::Store::Company,
        {QRV_FIELD(JCTRANSRecord, RecordID, 1, -1),
         QRV_FIELD(JCTRANSRecord, JobID, 2, -1),
         QRV_FIELD(JCTRANSRecord, JobCostCode, 3, -1),
         QRV_FIELD(JCTRANSRecord, FiscalPeriod, 4, -1),
         QRV_FIELD(JCTRANSRecord, Kind, 5, -1),
         QRV_FIELD(JCTRANSRecord, Amount, 6, -1)},
        {{"KEYRECORDID", {"RecordID"}, qrv::Key::Unique | qrv::Key::AutoNumber},
         {"KEYJOBCOSTCODE", {"JobCostCode", "FiscalPeriod"}},
         {"KEYJOBID", {"JobID", "FiscalPeriod"}}});
    return d;
}

const qrv::RecordDesc& JCCODERecord::descriptor() {
    static const qrv::RecordDesc d("JCCODE", "JCD", qrv::Store::Company,
        {QRV_FIELD(JCCODERecord, CostCode, 1, -1)},
        {{"KEYCOSTCODE", {"CostCode"}, qrv::Key::Unique}});
    return d;
}

// The known offsets agree with GLLIMITS, so bytes 84 to 87, where that layout has MODIFYDATE, are
// left undeclared here.
const qrv::RecordDesc& JCLIMITSRecord::descriptor() {
    static const qrv::RecordDesc d("JCLIMITS", "JCL", qrv::Store::Company,
        {QRV_FIELD(JCLIMITSRecord, LIMITID, 1, 0),
         QRV_FIELD(JCLIMITSRecord, USERID, 2, 4),
         QRV_FIELD(JCLIMITSRecord, REPORT, 3, 14),
         QRV_FIELD(JCLIMITSRecord, ReportTitle, 4, 44),
         QRV_FIELD(JCLIMITSRecord, SELECTEDFP, 5, 88),
         QRV_FIELD(JCLIMITSRecord, FPTO, 6, 92),
         QRV_FIELD(JCLIMITSRecord, PRINTORDER, 7, -1),
         QRV_FIELD(JCLIMITSRecord, JOBTO, 8, -1),
         QRV_FIELD(JCLIMITSRecord, SKIP, 9, -1),
         QRV_FIELD(JCLIMITSRecord, NameFrom, 10, -1),
         QRV_FIELD(JCLIMITSRecord, NameTo, 11, -1),
         QRV_FIELD(JCLIMITSRecord, Layout, 12, -1)},
        {{"KEYLIMITID", {"LIMITID"}, qrv::Key::Unique | qrv::Key::AutoNumber},
         {"KEYREPORT", {"REPORT", "ReportTitle"}}});
    return d;
}

}  // namespace qrv
