/*
 * Fills a demo company's subsidiary records: jobs with their cost codes, equipment with its
 * depreciation lines, vendors, customers, employees and two invoice batches. The sample data sits
 * in fixed tables, and writeDemoJobCost runs one writer for each area over them. The writers share
 * a pattern: access gives the file behind a shared record such as JCH or EQH, the buffer is
 * cleared, the fields are set, and insert adds the row and checks its status. Control accounts
 * come from the SYSTEMS record passed in, so that record must be filled before the writers run.
 */
#include "host/installation/demo_job_cost.h"

#include <stdexcept>
#include <string>

#include "assets_loans/depreciation_lines.h"
#include "batches/line_subsidiary.h"
#include "data/gldepr.h"
#include "data/gltrans.h"
#include "host/installation/record_work.h"
#include "runtime/values/date.h"
#include "runtime/values/decimal.h"
#include "runtime/records/file_manager.h"
#include "runtime/values/text.h"
#include "suite/records/equipment.h"
#include "suite/records/jobcost.h"
#include "suite/records/payables.h"
#include "suite/records/payroll.h"
#include "suite/records/receivables.h"
#include "suite/services/session_globals.h"

namespace qrv {

namespace {

struct Address {
    const char* line1;
    const char* city;
    const char* state;
    const char* zip;
    const char* phone;
};

// The tables below fill this struct by position, so a new field belongs at the end or needs every
// row changed with it.
struct DemoVendor {
    uint32_t id;
    const char* name;
    char type;  // 'V' a supplier, 'S' a subcontractor
    Address address;
    const char* contact;
    const char* email;
    const char* defaultAccount;
    const char* terms;
};

struct DemoCustomer {
    uint32_t id;
    const char* name;
    Address address;
    const char* contact;
    const char* email;
};

struct DemoEmployee {
    uint16_t id;
    const char* first;
    const char* last;
    Address address;
    bool confidential;  // shown only to users who may see confidential payroll
};

struct DemoCategory {
    const char* id;
    const char* description;
    const char* unit;
};

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid; the other tables here work the same way. Each category gives one EQCODE row and,
// for each machine, one EQCOST row.
const std::vector<DemoCategory>& demoCategories() {
    static const std::vector<DemoCategory> categories = {
        {"FUEL", "Fuel and Oil", "GAL"},
        {"REPAIR", "Repairs and Maintenance", "HRS"},
    };
    return categories;
}

const std::vector<DemoVendor>& demoVendors() {
    static const std::vector<DemoVendor> vendors = {
        {1001,
         "Front Range Ready Mix",
         'V',
         {"4100 Aggregate Way", "Longmont", "CO", "80501", "(303) 555-0190"},
         "Dana Whitfield",
         "orders@frontrangereadymix.example",
         "51000000",
         "Net 30"},
        {1002,
         "Boulder Lumber & Supply",
         'V',
         {"88 Mill Street", "Boulder", "CO", "80302", "(303) 555-0117"},
         "Luis Ortega",
         "ar@boulderlumber.example",
         "51000000",
         "Net 30"},
        {1003,
         "Peak Electric, LLC",
         'S',
         {"2250 Canyon Blvd", "Boulder", "CO", "80302", "(303) 555-0168"},
         "Tom Reyes",
         "office@peakelectric.example",
         "52000000",
         "Net 45"},
        {1004,
         "Mesa Excavating Co.",
         'S',
         {"17 Gravel Pit Road", "Lafayette", "CO", "80026", "(303) 555-0133"},
         "Kim Alvarez",
         "billing@mesaexcavating.example",
         "52000000",
         "Net 45"},
        {1005,
         "Rocky Mountain Fuel",
         'V',
         {"9 Depot Street", "Golden", "CO", "80401", "(303) 555-0155"},
         "Sam Becker",
         "accounts@rmfuel.example",
         kDemoEquipmentCosts,
         "Net 15"},
    };
    return vendors;
}

const std::vector<DemoCustomer>& demoCustomers() {
    static const std::vector<DemoCustomer> customers = {
        {2001,
         "Maple Street Health Partners",
         {"300 Maple Street", "Boulder", "CO", "80304", "(303) 555-0201"},
         "Dr. Anne Liu",
         "facilities@maplehealth.example"},
        {2002,
         "Boulder Valley School District",
         {"6500 Arapahoe Road", "Boulder", "CO", "80303", "(303) 555-0222"},
         "Greg Parsons",
         "construction@bvsd.example"},
        {2003,
         "Boulder County Public Works",
         {"2525 13th Street", "Boulder", "CO", "80304", "(303) 555-0240"},
         "Rita Gomez",
         "publicworks@bouldercounty.example"},
    };
    return customers;
}

const std::vector<DemoEmployee>& demoEmployees() {
    static const std::vector<DemoEmployee> employees = {
        {101, "Carlos", "Mendoza", {"412 Pine Street", "Boulder", "CO", "80302", "(303) 555-0301"}, false},
        {102, "Jenny", "Walsh", {"1880 Spruce Avenue", "Louisville", "CO", "80027", "(303) 555-0302"}, false},
        {103, "Marcus", "Bell", {"77 Elm Court", "Lafayette", "CO", "80026", "(303) 555-0303"}, false},
        {104, "Helen", "Park", {"950 Aspen Way", "Boulder", "CO", "80304", "(303) 555-0304"}, true},
    };
    return employees;
}

// Every direct insert of the writers goes through here, so that no status is dropped; the label
// tells requireDone which step was under way.
void insert(FileManager& f, std::string_view doing) { requireDone(f.tryInsert(), f, doing); }

// Vendors, customers and employees keep an address in fields of the same names.
template <class R>
void setAddress(R& r, const Address& a) {
    // Sets these five fields and no others. The rest of the record keeps what the buffer held,
    // which is why the callers clear it first.
    r.Address1 = a.line1;
    r.City = a.city;
    r.State = a.state;
    r.Zip = a.zip;
    r.Phone = a.phone;
}

// Picks the account that a cost type posts to from the company's set-up. 'G' has no case of its
// own and takes the default, as would an unknown letter. The result refers into setup and is valid
// only as long as that record is.
const Str<12>& controlAccountOf(char costType, const SYSTEMSRecord& setup) {
    switch (costType) {
        case 'L': return setup.LaborControl;
        case 'M': return setup.MaterialControl;
        case 'S': return setup.SubcontractControl;
        case 'E': return setup.EquipmentControl;
        case 'B': return setup.UserTypeControl;
        default: return setup.GeneralControl;
    }
}

// Knows the same letters as controlAccountOf. A new cost type needs a case in both, or its rows
// are described as General and get the general control account.
const char* costTypeName(char costType) {
    switch (costType) {
        case 'L': return "Labor";
        case 'M': return "Material";
        case 'S': return "Subcontract";
        case 'E': return "Equipment";
        case 'B': return "Burden";
        default: return "General";
    }
}

// The job-cost key of a job's cost code, made as the line forms make it from a job line.
std::string jobCostCode(const std::string& job, const std::string& codeTypeGroup) {
    // A scratch line that is never inserted: it carries just the three fields set here, and
    // rebuildSubsidiaryFields derives the key from them. Building the key by hand instead could
    // let the cost rows and the job lines drift apart.
    GLTRANSBRecord line;
    line.DETAILTYPE = "Job";
    line.JobID = job;
    line.CodeTypeGroup = codeTypeGroup;
    rebuildSubsidiaryFields(line);
    return line.SUBSIDIARYCODE.str();
}

// Writes one header per job and one cost row for each job, cost code and type letter. The five
// codes carry 3, 2, 3, 2 and 1 types, so a job gets 11 cost rows and the four jobs 44.
void writeJobs(const SYSTEMSRecord& setup) {
    FileManager& jobs = access(JCH);
    FileManager& costs = access(JCC);
    for (const DemoJob& j : demoJobs()) {
        jobs.clearBuffer();
        JCH.JobID = j.id;
        JCH.JobName = j.name;
        // The tables hold amounts as text so that they reach Decimal without passing through
        // binary floating point.
        JCH.ContractAmount = Decimal::fromString(j.contractAmount);
        JCH.BilledToDate = Decimal::fromString(j.billedToDate);
        // Active and Closed are kept as opposites: job 2301 gets 0 and 1, the other jobs 1 and 0.
        JCH.Active = j.closed ? 0 : 1;
        JCH.Closed = j.closed ? 1 : 0;
        JCH.IncomeAccount = setup.IncomeControl;
        insert(jobs, "Adding JCHeader");
        for (const DemoCostCode& c : demoCostCodes())
            for (const char* type = c.types; *type; ++type) {
                // The code is padded to the set cost code length before the type letter is added,
                // so the letter stands at the same position whatever the code's own length.
                const std::string codeTypeGroup = padTo(c.code, static_cast<size_t>(costCodeLength())) + *type;
                costs.clearBuffer();
                JCC.JobID = j.id;
                JCC.CodeTypeGroup = codeTypeGroup;
                JCC.JobCostCode = jobCostCode(j.id, codeTypeGroup);
                // Code 01-100 with type 'L' becomes "General Conditions - Labor" in HRS; its 'G'
                // and 'B' rows have an empty unit, since only labor and equipment are counted in
                // hours.
                JCC.Description = std::string(c.description) + " - " + costTypeName(*type);
                JCC.Unit = *type == 'L' || *type == 'E' ? "HRS" : "";
                JCC.AccountNumber = controlAccountOf(*type, setup);
                insert(costs, "Adding JCCost");
            }
    }
    FileManager& codes = access(JCD);
    // The code list belongs to no job and has no types, so it is written once, outside the job
    // loop: five rows.
    for (const DemoCostCode& c : demoCostCodes()) {
        codes.clearBuffer();
        JCD.CostCode = c.code;
        insert(codes, "Adding JCCode");
    }
}

// Writes each machine with its depreciation lines and its cost categories, then the category list
// once. Three machines and two categories make six EQCOST rows and two EQCODE rows.
void writeEquipment(Date yearBegins) {
    FileManager& equipment = access(EQH);
    FileManager& costs = access(EQC);
    uint32_t recordId = 0;
    for (const DemoEquipment& e : demoEquipment()) {
        equipment.clearBuffer();
        // The record ids are counted here, from 1 in table order, not taken from the insert.
        EQH.RECORDID = ++recordId;
        EQH.EQUIPMENTID = e.id;
        EQH.DESCRIPTION = e.description;
        EQH.Active = 1;
        EQH.CLASSCODE = e.classCode;
        EQH.InternalIncomeAccount = kDemoEquipmentInternalIncome;
        EQH.RentalIncomeAccount = kDemoEquipmentRentalIncome;
        EQH.PURCHASEDATE = makeDate(3, 1, e.purchaseYear);
        EQH.PURCHASEVALUE = Decimal::fromString(e.purchaseValue);
        EQH.DEPRECIATIONYEARS = kDemoDepreciationMonths;
        EQH.DepreciationMethod = 1;  // straight line
        EQH.ChargeType = "G/L Account";
        EQH.ChargeAccount = kDemoDepreciationExpense;
        EQH.AssetAccount = kDemoAccumulatedDepreciation;
        insert(equipment, "Adding EQHeader");
        // Works from the EQH buffer just inserted, so it has to run before the next pass clears
        // that buffer. A failure comes back as a Result and is raised as an exception, which ends
        // the set-up as a failed insert should.
        if (const Result lines = writeDepreciationLines(EQH, yearBegins); lines.failed())
            throw std::runtime_error(lines.text());
        for (const DemoCategory& c : demoCategories()) {
            costs.clearBuffer();
            EQC.EquipmentID = e.id;
            EQC.CostCategory = c.id;
            EQC.Unit = c.unit;
            // Both categories post to the same account, so fuel and repairs are told apart by
            // category and not in the ledger.
            EQC.AccountNumber = kDemoEquipmentCosts;
            insert(costs, "Adding EQCost");
        }
    }
    FileManager& codes = access(EQD);
    for (const DemoCategory& c : demoCategories()) {
        codes.clearBuffer();
        EQD.CategoryID = c.id;
        EQD.Description = c.description;
        insert(codes, "Adding EQCode");
    }
}

// The ids come from the table: vendors use 1001 to 1005, customers 2001 to 2003 and employees 101
// to 104. An added row needs an id of its own.
void writeVendors() {
    FileManager& f = access(APV);
    for (const DemoVendor& v : demoVendors()) {
        f.clearBuffer();
        APV.VENDORID = v.id;
        APV.VENDORNAME = v.name;
        APV.VendorType = std::string(1, v.type);
        setAddress(APV, v.address);
        APV.Contact = v.contact;
        APV.Email = v.email;
        APV.DefaultAccount = v.defaultAccount;
        APV.TermsText = v.terms;
        APV.Active = 1;
        insert(f, "Adding APVendor");
    }
}

// Receivable and income accounts are the same for all customers and come from the set-up, whereas
// each vendor row names its own default account.
void writeCustomers(const SYSTEMSRecord& setup) {
    FileManager& f = access(ARC);
    for (const DemoCustomer& c : demoCustomers()) {
        f.clearBuffer();
        ARC.CUSTOMERID = c.id;
        ARC.CUSTOMERNAME = c.name;
        setAddress(ARC, c.address);
        ARC.Contact = c.contact;
        ARC.Email = c.email;
        ARC.TermsText = "Net 30";
        ARC.Account = setup.ARAccount;
        ARC.IncomeAccount = setup.IncomeControl;
        ARC.Active = 1;
        insert(f, "Adding ARCust");
    }
}

// An open invoice batch in payables and one in receivables, for the loan billing to write into.
void writeInvoiceBatches() {
    // The two batches share one number but live in separate files. Only the batch records are
    // written, with no invoices in them.
    FileManager& payables = access(APB);
    payables.clearBuffer();
    APB.BATCHID = kDemoInvoiceBatch;
    APB.DESCRIPTION = "Loan Payments";
    insert(payables, "Adding APBatch");
    FileManager& receivables = access(ARB);
    receivables.clearBuffer();
    ARB.BATCHID = kDemoInvoiceBatch;
    ARB.DESCRIPTION = "Loan Billings";
    insert(receivables, "Adding ARBatch");
}

void writeEmployees() {
    FileManager& f = access(PRE);
    for (const DemoEmployee& e : demoEmployees()) {
        f.clearBuffer();
        PRE.EMPLOYEEID = e.id;
        PRE.FirstName = e.first;
        PRE.LastName = e.last;
        // The full name is stored beside its two parts, first name first, so a change to either
        // part has to update it as well.
        PRE.FULLNAME = std::string(e.first) + " " + e.last;
        setAddress(PRE, e.address);
        PRE.Confidential = e.confidential ? 1 : 0;
        PRE.Active = 1;
        insert(f, "Adding PREmp");
    }
}

}  // namespace

// Amounts are the contract and what has been billed so far. The closed job is billed in full,
// while 2403 has a contract of 865000.00 and no billing yet, so the sample covers a finished, a
// running and an unbilled job.
const std::vector<DemoJob>& demoJobs() {
    static const std::vector<DemoJob> jobs = {
        {"2301", "Quarry Road Warehouse", "1250000.00", "1250000.00", true},
        {"2401", "Maple Street Medical Office", "2480000.00", "620000.00", false},
        {"2402", "Riverside School Addition", "3150000.00", "410000.00", false},
        {"2403", "Boulder Creek Bridge Repair", "865000.00", "0.00", false},
    };
    return jobs;
}

// The last string holds one letter per cost type, as read by controlAccountOf and costTypeName:
// "LMS" gives Concrete a labor, a material and a subcontract row in each job.
const std::vector<DemoCostCode>& demoCostCodes() {
    static const std::vector<DemoCostCode> codes = {
        {"01-100", "General Conditions", "LGB"}, {"02-200", "Site Work", "ES"}, {"03-300", "Concrete", "LMS"},
        {"06-100", "Rough Carpentry", "LM"},     {"16-000", "Electrical", "S"},
    };
    return codes;
}

const std::vector<DemoEquipment>& demoEquipment() {
    static const std::vector<DemoEquipment> equipment = {
        {"EX-200", "Tracked Excavator, 20 Ton", "EARTHMOVING", "238000.00", 2021},
        {"DT-14", "Tandem Dump Truck", "TRUCKS", "129000.00", 2022},
        {"SK-03", "Skid Steer Loader", "EARTHMOVING", "45000.00", 2023},
    };
    return equipment;
}

// The record types behind this part of the demo company. GLDEPR is the one that no function here
// inserts directly; it stands beside the equipment files because of the depreciation lines. A
// writer for a further file needs its descriptor added.
std::vector<const RecordDesc*> demoJobCostFiles() {
    return {&JCHEADERRecord::descriptor(), &JCCOSTRecord::descriptor(),   &JCCODERecord::descriptor(),
            &EQHEADERRecord::descriptor(), &EQCOSTRecord::descriptor(),   &EQCODERecord::descriptor(),
            &GLDEPRRecord::descriptor(),   &APVENDORRecord::descriptor(), &ARCUSTRecord::descriptor(),
            &PREMPRecord::descriptor(),    &APBATCHRecord::descriptor(),  &ARBATCHRecord::descriptor()};
}

// The writers insert without looking for existing rows, so this is meant for a company that does
// not hold the demo records yet. yearBegins reaches only the equipment, for its depreciation
// lines.
void writeDemoJobCost(const SYSTEMSRecord& setup, Date yearBegins) {
    writeJobs(setup);
    writeEquipment(yearBegins);
    writeVendors();
    writeCustomers(setup);
    writeEmployees();
    writeInvoiceBatches();
}

}  // namespace qrv
