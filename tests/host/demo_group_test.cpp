// The demo group: the equipment company (fiscal year from July) and the property company added
// beside the demo contractor, with the contractor's consolidated format over the three. Its model
// keeps the rules, a gathering reads all three, and the consolidated balance sheet balances.
#include <gtest/gtest.h>

#include <map>

#include "data/glfiscal.h"
#include "host/installation/demo_group.h"
#include "host/installation/installation.h"
#include "host/installation/record_work.h"
#include "ledger/multicompany_model_check.h"
#include "multicompany/companies_of_format.h"
#include "multicompany/company_gathering.h"
#include "runtime/records/database.h"
#include "runtime/values/date.h"
#include "runtime/records/local_record.h"
#include "support/scratch_folder.h"

namespace {

using namespace qrv;

TEST(DemoGroup, AddsTwoCompaniesAndAFormatConsolidatingTheThree) {
    test::ScratchFolder folder;
    InstallationFolders folders(folder.path() / "home");
    InstallationOptions options;
    options.demoPassword = "Gravel-Truck-7";
    options.systemPassword = "System-Pass-1";
    const Date today = makeDate(3, 10, 2026);
    EXPECT_THROW(addDemoGroup(folders, today), std::runtime_error);  // no installation yet
    (void)createInstallation(folders, options, today);
    const std::vector<AddedDemoCompany> added = addDemoGroup(folders, today);
    ASSERT_EQ(added.size(), 2u);
    EXPECT_EQ(added[0].id, "EQUIP");
    EXPECT_THROW(addDemoGroup(folders, today), std::runtime_error);  // only once

    // The equipment company's year runs from July 2025: its period 1 is the startup period.
    runRecordWork(Store::Company, folders.company("EQUIP").string(), [&] {
        LocalRecord<GLFISCALRecord> f;
        f.rec.FiscalPeriod = 2;
        ASSERT_EQ(f.file().tryFetch("KEYFISCALPERIODUP"), 0);
        EXPECT_EQ(f.rec.BeginDate, makeDate(7, 1, 2025));
    });

    std::vector<CompanyToGather> companies;
    GatheringRequest request;
    runRecordWork(Store::Company, folders.company(kDemoCompanyId).string(), [&] {
        EXPECT_EQ(multiCompanyModelBreaches(), std::vector<std::string>{});
        setControlFolder(folders.control().string());
        companies = companiesOfFormat(2);
        // March 2026: the contractor's period 4 (after its startup period), the equipment company's 10.
        LocalRecord<GLFISCALRecord> f;
        f.rec.FiscalPeriod = 4;
        ASSERT_EQ(f.file().tryFetch("KEYFISCALPERIODUP"), 0);
        request = {2, true, {4, 4, f.rec.BeginDate, f.rec.EndDate, f.rec.BeginDate, f.rec.EndDate}, companies};
    });
    ASSERT_EQ(companies.size(), 3u);
    std::atomic<bool> cancel{false};
    const std::optional<Gathering> g = gatherCompanies(request, cancel);
    ASSERT_TRUE(g);
    EXPECT_TRUE(g->unread.empty()) << unreadCompaniesMessage(*g);
    EXPECT_EQ(g->company("EQUIP")->endPeriod, 10);
    std::map<std::string, Decimal> sums;
    for (const GatheredBalance& b : g->balances)
        if (b.period == 4) sums[b.company] = sums[b.company] + b.running;
    ASSERT_EQ(sums.size(), 3u);
    for (const auto& [company, sum] : sums) EXPECT_EQ(sum, Decimal(0)) << company;
}

}  // namespace
