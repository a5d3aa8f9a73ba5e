// The liquidity ratios on a projection of the demo company: the ratio set-up, opened from the
// projection form as a user opens it, picks the current assets and current liabilities from the
// demo's balance-sheet line items, and the pro-forma balance sheets then print the ratios and the
// working capital.
#include <gtest/gtest.h>

#include "data/systems.h"
#include "host/installation/record_work.h"
#include "tests/host/scripted_installation.h"
#include "runtime/records/local_record.h"

namespace {

using namespace qrv;

using LiquidityRatioScript = test::ScriptedInstallation;

TEST_F(LiquidityRatioScript, TheSetUpPicksTheLineItemsAndTheProFormaSheetsPrintTheRatios) {
    const int rc = run(R"(start BROWSEGLPROJECTIONS
press ?Insert
type ?GLL:ReportTitle Demo bonding
type ?GLL:DATEFROM 04/2025
choose ?GLL:CheckFrom December
choose ?CashItem "     Cash"
tab ?Sheet Analysis
press ?LiquiditySetup
show
choose ?CurrentAssetsItem Total Current Assets
choose ?CurrentLiabilitiesItem Total Current Liabilities
press ?OK
press ?PrintBalanceSheets
answer &Proceed
press ?OK
press ?Close
wait
)");
    ASSERT_EQ(rc, 0) << transcript;
    EXPECT_TRUE(says("window \"Setup for Liquidity Ratio Calculation\"")) << transcript;
    for (const char* printed : {"Liquidity Ratios", "Current Ratio", "Quick Ratio", "Working Capital"})
        EXPECT_TRUE(says(printed)) << printed << "\n" << transcript;

    runRecordWork(Store::Company, session_.dataFolder.string(), [] {
        const std::optional<SYSTEMSRecord> setup = readSetupRecord();
        ASSERT_TRUE(setup);
        EXPECT_EQ(setup->CurrentAssetsItem, 7);  // the demo format's "Total Current Assets"
        EXPECT_EQ(setup->CurrentLiabilitiesItem, 14);  // its "Total Current Liabilities"
    });
}

}  // namespace
