#pragma once
// The demo company's records in the suite's other modules: jobs with their cost codes, equipment
// with its cost categories and depreciation, vendors, customers, employees, and an open invoice
// batch in payables and in receivables. Each names accounts of the demo chart:
// a cost code takes the control account the set-up names for its cost type and a job the job income
// control, so that job and equipment lines entered on the demo post where the control accounts
// expect them.

#include <vector>

#include "data/systems.h"
#include "runtime/records/record.h"

namespace qrv {

struct DemoJob {
    const char* id;
    const char* name;
    const char* contractAmount;
    const char* billedToDate;
    bool closed;
};
const std::vector<DemoJob>& demoJobs();

// A cost code and the cost types ("L" labor, "M" material, "S" subcontract, "E" equipment,
// "G" general, "B" burden) every job carries it with.
struct DemoCostCode {
    const char* code;
    const char* description;
    const char* types;
};
const std::vector<DemoCostCode>& demoCostCodes();

struct DemoEquipment {
    const char* id;
    const char* description;
    const char* classCode;
    const char* purchaseValue;
    int purchaseYear;
};
const std::vector<DemoEquipment>& demoEquipment();

// The accounts equipment lines post to.
inline constexpr const char* kDemoEquipmentCosts = "67000000";
inline constexpr const char* kDemoEquipmentInternalIncome = "45000000";
inline constexpr const char* kDemoEquipmentRentalIncome = "46000000";
inline constexpr const char* kDemoEquipmentAsset = "15000000";  // where the equipment's cost stands
// Where the equipment's depreciation goes: straight line over seven years, charged to the expense
// account and credited to the accumulated depreciation.
inline constexpr int kDemoDepreciationMonths = 84;
inline constexpr const char* kDemoDepreciationExpense = "64000000";
inline constexpr const char* kDemoAccumulatedDepreciation = "15500000";

// The open invoice batch of payables and of receivables.
inline constexpr uint16_t kDemoInvoiceBatch = 1;

// The files written by writeDemoJobCost, for the caller's unit of work.
std::vector<const RecordDesc*> demoJobCostFiles();

// Writes the records above inside the caller's unit of work, taking the cost types' accounts from
// `setup`; the equipment's depreciation of the months before `yearBegins` stands as posted. Throws
// std::runtime_error when a record cannot be written.
void writeDemoJobCost(const SYSTEMSRecord& setup, Date yearBegins);

}  // namespace qrv
