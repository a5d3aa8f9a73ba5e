// The statements' and budgets' procedures started by name from a user's script, as `qrvhost script`
// runs them on the demo installation: each shows its window, and a print format printed from its
// list reaches the preview.
#include <gtest/gtest.h>

#include "host/installation/record_work.h"
#include "tests/host/scripted_installation.h"
#include "runtime/records/local_record.h"
#include "suite/records/limits.h"

namespace {

using namespace qrv;

using StatementScripts = test::ScriptedInstallation;

TEST_F(StatementScripts, EachProcedureShowsItsWindow) {
    const std::pair<const char*, const char*> cases[] = {
        {"start BROWSEGLFINANCIALLIMITS", "window \"Financial Statement Printing\""},
        {"start UPDATEGLFINANCIALLIMITS insert", "window \"Adding a Financial Statement"},
        {"start BROWSEGLBUDGETS", "window \"GL Account Budgets\""},
        {"start BROWSEGLBUDGETPROOFLIMITS", "window \"Budget Proof Listing\""},
        {"start UPDATEGLBUDGETPROOFLIMITS insert", "window \"Adding a Budget Proof Listing Report"},
        {"start GETOVERUNDERFIGURES", "window \"Over/Under Billing Figures\""},
    };
    for (const auto& [start, window] : cases) {
        EXPECT_EQ(run(std::string(start) + "\nshow\n"), 0) << start << "\n" << transcript;
        EXPECT_TRUE(says(window)) << start << "\n" << transcript;
    }
}

TEST_F(StatementScripts, APrintFormatPrintedFromItsListReachesThePreview) {
    runRecordWork(Store::Company, session_.dataFolder.string(), [] {
        LocalRecord<GLLIMITSRecord> set;
        set.rec.REPORT = "Financial Statement";
        set.rec.ReportTitle = "Year to date";
        set.rec.FPFROM = 1;
        set.rec.FPTO = 12;
        set.rec.TYPEB = 1;
        set.rec.TYPES = 1;
        set.rec.TYPEINCOME = 1;
        ASSERT_EQ(set.file().tryInsert(), 0);
    });
    EXPECT_EQ(run("start BROWSEGLFINANCIALLIMITS\npick ?Browse:1 1\npress ?Print\npress ?Close\n"), 0) << transcript;
    EXPECT_TRUE(says("preview ")) << transcript;
}

}  // namespace
