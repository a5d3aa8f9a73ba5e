// The demo company's job-cost side: its jobs, cost codes, equipment, vendors, customers and
// employees name accounts of its chart, each cost code the control account of its cost type; and a
// bookkeeper on a fresh installation enters job and equipment lines without a control-account
// warning and picks payees from a full list.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "data/gldepr.h"
#include "data/glmaster.h"
#include "data/systems.h"
#include "host/installation/demo_job_cost.h"
#include "tests/host/signed_in_installation.h"
#include "runtime/values/date.h"
#include "runtime/records/file_manager.h"
#include "runtime/records/local_record.h"
#include "runtime/values/text.h"
#include "suite/records/equipment.h"
#include "suite/records/jobcost.h"
#include "suite/records/payables.h"
#include "suite/records/payroll.h"
#include "suite/records/receivables.h"
#include "suite/services/call_globals.h"
#include "suite/services/session_globals.h"
#include "support/test_driver.h"

namespace {

using namespace qrv;

// The helpers copy whole files into plain values before a test compares them. Account numbers and
// identifiers are clipped before they are compared or serve as keys, so padding does not decide a
// match.
class DemoJobCost : public test::SignedInInstallation {
protected:
    // R picks the file: the local record holds both its handle and the buffer each read refills,
    // so a row is copied out before the next read. The first status other than 0 ends the loop,
    // and an empty file gives an empty vector.
    template <class R>
    static std::vector<R> readAll() {
        std::vector<R> rows;
        LocalRecord<R> r;
        r.file().setRecordOrder();
        while (r.file().tryNext() == 0) rows.push_back(r.rec);
        return rows;
    }
    static std::string clipped(const StrBase& s) { return clip(s.str()); }

    // The set-up file must hold a record, since front() on an empty vector is undefined; the first
    // in record order is used.
    SYSTEMSRecord setup() { return readAll<SYSTEMSRecord>().front(); }

    // The accounts of the chart, by number.
    std::map<std::string, std::string> chart() {
        std::map<std::string, std::string> accounts;
        // The clipped number is the key, so a lookup must clip its number too. A second record
        // with the same number would replace the description.
        for (const GLMASTERRecord& a : readAll<GLMASTERRecord>())
            accounts[clipped(a.AccountNumber)] = clipped(a.Description);
        return accounts;
    }
};

TEST_F(DemoJobCost, EveryRecordNamesAnAccountOfTheChartAndCostCodesTheirTypesControl) {
    const auto accounts = chart();
    const SYSTEMSRecord sys = setup();
    // The expectation is not fatal, so one run reports every bad account, and `who` tells which
    // record named it.
    auto expectAccount = [&](const StrBase& number, const std::string& who) {
        EXPECT_TRUE(accounts.count(clipped(number))) << who << " names " << number.str() << ", which is no account";
    };
    for (const Str<12>* control :
         {&sys.LaborControl, &sys.MaterialControl, &sys.SubcontractControl, &sys.EquipmentControl, &sys.GeneralControl,
          &sys.UserTypeControl, &sys.IncomeControl, &sys.PriorYearsLabor, &sys.PriorYearsMaterial,
          &sys.PriorYearsSubcontract, &sys.PriorYearsEquipment, &sys.PriorYearsGeneral, &sys.PriorYearsUserType,
          &sys.PriorYearsIncome})
        expectAccount(*control, "the set-up");

    // The key is the type letter that follows the cost code in CodeTypeGroup. The accounts come
    // from the set-up record, so the check holds for whatever controls it names.
    const std::map<char, std::string> controlOfType = {
        {'L', clipped(sys.LaborControl)},       {'M', clipped(sys.MaterialControl)},
        {'S', clipped(sys.SubcontractControl)}, {'E', clipped(sys.EquipmentControl)},
        {'G', clipped(sys.GeneralControl)},     {'B', clipped(sys.UserTypeControl)}};
    const auto jobs = readAll<JCHEADERRecord>();
    ASSERT_EQ(jobs.size(), demoJobs().size());
    std::set<std::string> jobIds;
    for (const JCHEADERRecord& j : jobs) {
        jobIds.insert(clipped(j.JobID));
        EXPECT_EQ(clipped(j.IncomeAccount), clipped(sys.IncomeControl)) << j.JobID.str();
    }
    std::set<std::string> codes;
    for (const JCCODERecord& c : readAll<JCCODERecord>()) codes.insert(clipped(c.CostCode));
    const auto costs = readAll<JCCOSTRecord>();
    // With no cost records the loop below would pass without checking anything.
    EXPECT_FALSE(costs.empty());
    for (const JCCOSTRecord& c : costs) {
        // Padding to 14 characters lets a shorter group be split at the cost code's length without
        // reading past its end.
        const std::string group = padTo(c.CodeTypeGroup.str(), 14);
        // A length of 0 falls back to 10. With 10, "03-300    M" splits into the code "03-300",
        // once clipped, and the letter 'M' at index 10.
        const size_t length = static_cast<size_t>(COSTCODELEN.load() ? COSTCODELEN.load() : 10);
        EXPECT_TRUE(jobIds.count(clipped(c.JobID))) << c.JobCostCode.str();
        EXPECT_TRUE(codes.count(clip(group.substr(0, length)))) << c.JobCostCode.str();
        // A letter outside the six makes at() throw, which fails the test rather than skipping the
        // record.
        EXPECT_EQ(clipped(c.AccountNumber), controlOfType.at(group[length])) << c.JobCostCode.str();
        // The job ID is padded to ten characters, so for job 2401 the cost code starts at index 10
        // and, with a ten-character code, the type letter stands at index 20.
        EXPECT_EQ(clipped(c.JobCostCode), clip(padTo(c.JobID.str(), 10) + group)) << "the key the line forms look up";
    }

    // The sum runs over all equipment and is compared after the loop, so a changed purchase value
    // in the demo needs the same change in the asset account's beginning balance.
    Decimal purchased;
    for (const EQHEADERRecord& e : readAll<EQHEADERRecord>()) {
        purchased += e.PURCHASEVALUE.value();
        // The casts give the three pointers one type, which a braced list in a range-for needs to
        // be deduced.
        for (const StrBase* a :
             {static_cast<const StrBase*>(&e.InternalIncomeAccount),
              static_cast<const StrBase*>(&e.RentalIncomeAccount), static_cast<const StrBase*>(&e.AssetAccount)})
            expectAccount(*a, e.EQUIPMENTID.str());
    }
    // The key field is filled before the fetch by KEYACCOUNT. The fatal check keeps the balance of
    // a record that was not found out of the comparison.
    LocalRecord<GLMASTERRecord> asset;
    asset.rec.AccountNumber = kDemoEquipmentAsset;
    ASSERT_EQ(asset.file().tryFetch("KEYACCOUNT"), 0);
    EXPECT_EQ(purchased, asset.rec.BeginningBalance.value()) << "the equipment adds up to its asset account";
    for (const EQCOSTRecord& c : readAll<EQCOSTRecord>()) expectAccount(c.AccountNumber, c.EquipmentID.str());
    for (const APVENDORRecord& v : readAll<APVENDORRecord>()) {
        expectAccount(v.DefaultAccount, v.VENDORNAME.str());
        EXPECT_TRUE(v.VendorType == "V" || v.VendorType == "S") << v.VENDORNAME.str();
    }
    for (const ARCUSTRecord& c : readAll<ARCUSTRecord>()) {
        expectAccount(c.Account, c.CUSTOMERNAME.str());
        expectAccount(c.IncomeAccount, c.CUSTOMERNAME.str());
    }
    EXPECT_FALSE(readAll<PREMPRecord>().empty());
}

// Through the batch desk: a new batch, an entry and its line form, as the bookkeeper opens them.
TestDriver openLineForm() {
    auto ui = TestDriver::start("BROWSEGLBATCH");
    ui.press("?INSERT:3").type("?GLB:DESCRIPTION", "Job costs").press("?OK");
    // The row count used as a row number picks the last row, where the new batch is expected.
    ui.pick("?BROWSE:1", ui.rowCount("?BROWSE:1"));
    ui.press("?INSERT").type("?GLTG:Description", "Week 12 costs").press("?INSERT");
    // rfind from position 0 tests for a prefix, so the rest of the title may vary. A fatal
    // assertion cannot be used here, because the function returns a value.
    EXPECT_EQ(ui.title().rfind("Adding a Transaction in Batch", 0), 0u) << ui.title();
    return ui;
}

TEST_F(DemoJobCost, JobAndEquipmentLinesTakeTheirAccountsWithoutAControlAccountWarning) {
    auto ui = openLineForm();
    struct Case {
        const char* type;
        // A vector keeps the typing order: the job or equipment goes in before the code that
        // belongs to it.
        std::vector<std::pair<const char*, std::string>> typed;
        const char* account;
        const char* description;
    };
    // The padding puts the appended type letter at index 10, right after a ten-character cost
    // code.
    const std::string concrete = padTo("03-300", 10);
    for (const Case& c : std::vector<Case>{
             {"Job",
              {{"?GLTB:JobID", "2401"}, {"?GLTB:CodeTypeGroup", concrete + "M"}},
              "5100",
              "Job Costs - Materials"},
             {"Job", {{"?GLTB:JobID", "2402"}, {"?GLTB:CodeTypeGroup", concrete + "L"}}, "5000", "Job Costs - Labor"},
             {"Job", {{"?GLTB:JobID", "2403"}, {"?GLTB:CodeTypeGroup", "0"}}, "4000", "Contract Revenue"},
             {"Equipment",
              {{"?GLTB:EquipmentID", "EX-200"}, {"?GLTB:CostCategory", "FUEL"}},
              "6700",
              "Equipment Fuel and Repairs"}}) {
        SCOPED_TRACE(std::string(c.type) + " " + c.typed.front().second);
        // One unsaved line form serves all the cases, so each first chooses its type and then
        // types over what the case before left.
        ui.choose("?GLTB:DETAILTYPE", c.type);
        for (const auto& [field, text] : c.typed) {
            ui.type(field, text);
            // Both checks follow each field, so a failure points at the value that caused it; a
            // changed title means another window has come to the front.
            ASSERT_FALSE(ui.showsMessage()) << ui.message().title << ": " << ui.message().text;
            ASSERT_EQ(ui.title().rfind("Adding a Transaction in Batch", 0), 0u) << "the typed value was not found";
        }
        // The account is searched for its leading digits, since chart numbers are longer, while
        // the description must match whole.
        EXPECT_NE(ui.text("?GLTB:AccountNumber").find(c.account), std::string::npos) << ui.text("?GLTB:AccountNumber");
        EXPECT_EQ(ui.text("?ACCOUNTDESCRIPTION"), c.description);
    }
    ui.closeDown();
}

TEST_F(DemoJobCost, ThePayeeLookupListsTheCompanyVendorsCustomersAndEmployees) {
    // The filter is set before the lookup starts, because the rows are counted as soon as it is
    // open.
    REPORTFILTER.set(Str<3000>("InstantCheck"));
    auto ui = TestDriver::start("LOOKUPENTITIES");
    // One company, five vendors, three customers and four employees make 13 rows; a payee added to
    // the demo changes its term.
    EXPECT_EQ(ui.rowCount("?List"), 1 + 5 + 3 + 4);
    ui.closeDown();
}

TEST_F(DemoJobCost, TheAssetsDepreciateByStraightLineAndTheChartHoldsTheAccountsOfALoan) {
    const auto accounts = chart();
    // The loan billing test types these two account numbers into its loan, so renumbering them
    // breaks that test as well.
    EXPECT_EQ(accounts.count("25000000"), 1u);
    EXPECT_EQ(accounts.at("25000000"), "Notes Payable");
    EXPECT_EQ(accounts.at("68000000"), "Interest Expense");

    std::map<std::string, int> lines, posted;
    const Date yearBegins = makeDate(1, 1, 2025);  // the demo's year: the installation was made in March 2025
    for (const GLDEPRRecord& l : readAll<GLDEPRRecord>()) {
        ++lines[clipped(l.EquipmentID)];
        // Comparing two truth values checks both directions: a line dated 12/31/2024 must be
        // posted, and one dated 1/1/2025 must not be.
        EXPECT_EQ(l.POSTED == 1, l.Date < yearBegins) << l.EquipmentID.str() << " " << l.Date.day;
        if (l.POSTED == 1) { EXPECT_EQ(l.ACTUALAMOUNT.value(), l.SLAMOUNT.value()); }
    }
    for (const EQHEADERRecord& e : readAll<EQHEADERRecord>()) {
        EXPECT_EQ(e.DepreciationMethod, 1) << e.EQUIPMENTID.str();
        EXPECT_EQ(clipped(e.ChargeType), "G/L Account");
        EXPECT_EQ(clipped(e.ChargeAccount), "64000000");
        EXPECT_EQ(clipped(e.AssetAccount), "15500000");
        // An asset without schedule lines gets a count of 0 from operator[] and fails here under
        // its own ID.
        EXPECT_EQ(lines[clipped(e.EQUIPMENTID)], 84) << e.EQUIPMENTID.str();
    }
    auto ui = TestDriver::start("BROWSEFIXEDASSETS");
    // This check is fatal because the loop reads cells of rows 1 to 3.
    ASSERT_EQ(ui.rowCount("?Browse:1"), 3);
    for (int row = 1; row <= 3; ++row) EXPECT_EQ(ui.cell("?Browse:1", row, 3), "Straight Line");
    ui.closeDown();
}

}  // namespace
