// The demo company's statements as a newcomer prints them from the print-format list: the balance
// sheet, the income statement, the budget and the trend statement carry the company, the date and
// the column headings of the demo's statement format; and with the demo group added, the
// consolidated balance sheet still balances after a burden cost is posted, every account of the
// three companies being assigned.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "host/installation/demo_group.h"
#include "host/installation/host_session.h"
#include "host/installation/installation.h"
#include "host/installation/record_work.h"
#include "tests/host/scripted_installation.h"
#include "ledger/posting_engine.h"
#include "runtime/values/date.h"
#include "runtime/records/local_record.h"
#include "suite/records/limits.h"
#include "support/ledger_company.h"

namespace {

using namespace qrv;

class DemoStatements : public test::ScriptedInstallation {
protected:
    // The one print format of the family, months January to March of the demo year (periods 2 to 4).
    void storeSet(const char* family, const char* title, const std::function<void(GLLIMITSRecord&)>& settings) {
        runRecordWork(Store::Company, session_.dataFolder.string(), [&] {
            LocalRecord<GLLIMITSRecord> set;
            set.file().setRecordOrder();
            while (set.file().tryNext() == 0) ASSERT_EQ(set.file().tryDeleteRecord(), 0);
            set.file().clearBuffer();
            set.rec.REPORT = family;
            set.rec.ReportTitle = title;
            set.rec.USERID = "ADM";
            set.rec.FPFROM = 2;
            set.rec.FPTO = 4;
            set.rec.TYPEINCOME = 1;
            settings(set.rec);
            ASSERT_EQ(set.file().tryInsert(), 0);
        });
    }

    // Prints the list's first format; the transcript holds the pages.
    void printFirst(const char* list) {
        ASSERT_EQ(run(std::string("start ") + list + "\npick ?Browse:1 1\npress ?Print\npress ?Close\nwait\n"), 0)
            << transcript;
        ASSERT_TRUE(says("preview ")) << transcript;
    }
};

TEST_F(DemoStatements, TheBalanceSheetAndIncomeStatementPrintTheCompanyTheDateAndTheColumnHeadings) {
    storeSet("Financial Statement", "Quarter", [](GLLIMITSRecord& s) {
        s.TYPEB = 1;
        s.TYPES = 1;
    });
    printFirst("BROWSEGLFINANCIALLIMITS");
    for (const char* heading :
         {"Summit Ridge Builders, Inc.", "Balance Sheet as of 03/31/25", "Income Statement",
          "For the Period Ending 03/31/25", "JAN 2025-MAR 2025", "Total Current Assets", "Total Current Liabilities"})
        EXPECT_TRUE(says(heading)) << heading << "\n" << transcript;
}

TEST_F(DemoStatements, TheBudgetAndTheTrendStatementPrintTheirHeadings) {
    storeSet("Financial Statement", "Budget", [](GLLIMITSRecord& s) {
        s.TYPES = 1;
        s.BUDGETARYANALYSIS = 1;
    });
    printFirst("BROWSEGLFINANCIALLIMITS");
    EXPECT_TRUE(says("Summit Ridge Builders, Inc.")) << transcript;
    EXPECT_TRUE(says("For the Period Ending 03/31/25")) << transcript;

    storeSet("Financial Statement", "Trend", [](GLLIMITSRecord& s) {
        s.TYPES = 1;
        s.SELECTEDJOURNALS = 1;  // the trend statement
    });
    printFirst("BROWSEGLFINANCIALLIMITS");
    EXPECT_TRUE(says("preview PrintTrendStatement")) << transcript;
    EXPECT_TRUE(says("Summit Ridge Builders, Inc.")) << transcript;
    EXPECT_TRUE(says("For the Period Ending")) << transcript;
}

class DemoGroupStatements : public test::ScriptedInstallation {
protected:
    static void SetUpTestSuite() {
        ScriptedInstallation::SetUpTestSuite();
        addDemoGroup(*folders_, makeDate(3, 9, 2025));
    }
    // With three companies the sign-in names the contractor.
    void SetUp() override {
        OpenedSession opened = openSignedInSession(*folders_, "ADM", kAdminPassword, kDemoCompanyId, nullptr);
        ASSERT_TRUE(opened.session) << opened.refusal;
        session_ = *opened.session;
    }
};

// The amount at the end of the first printed line that starts with `label`.
std::string amountOf(const std::string& transcript, const std::string& label) {
    const size_t at = transcript.find(label);
    if (at == std::string::npos) return {};
    const std::string line = transcript.substr(at, transcript.find('\n', at) - at);
    return line.substr(line.find_last_of(' ') + 1);
}

TEST_F(DemoGroupStatements, TheConsolidatedBalanceSheetBalancesAfterABurdenCostIsPosted) {
    runRecordWork(Store::Company, session_.dataFolder.string(), [] {
        qrvtest::seedBatch({.id = 1});
        qrvtest::seedEntry({.batch = 1,
                            .period = 4,
                            .date = makeDate(3, 10, 2025),
                            .lines = {{"55000000", 'D', "2400.00", "Burden - General Conditions"},
                                      {"20000000", 'C', "2400.00", "Burden - General Conditions"}}});
        const PostingOutcome posted = postBatches({.batches = {1}, .userId = "ADM"});
        ASSERT_TRUE(posted.posted) << posted.failure.text();
        LocalRecord<GLLIMITSRecord> set;
        set.rec.REPORT = "MC Financial Statement";
        set.rec.ReportTitle = "Group March";
        set.rec.USERID = "ADM";
        set.rec.TYPEINCOME = 2;  // the group's consolidated format
        set.rec.BUDGETCOMPARE = "M";
        set.rec.FPFROM = 4;
        set.rec.FPTO = 4;
        set.rec.TYPEB = 1;
        set.rec.TYPES = 1;
        set.rec.INCLUDECHECKS = 1;  // warn of every unassigned account
        ASSERT_EQ(set.file().tryInsert(), 0);
    });
    ASSERT_EQ(run("start BROWSEMCGLFINANCIALLIMITS\npick ?Browse:1 1\npress ?Prepare\npress ?Print\npress "
                  "?Close\nwait\n"),
              0)
        << transcript;
    ASSERT_TRUE(says("preview ")) << transcript;
    const std::string assets = amountOf(transcript, "Total Assets");
    EXPECT_FALSE(assets.empty()) << transcript;
    EXPECT_EQ(assets, amountOf(transcript, "Total Liabilities and Equity")) << transcript;
    for (const char* company : {"(DEMO)", "(EQUIP)", "(PROP)"})
        EXPECT_FALSE(says(company)) << "an unassigned account of " << company << "\n" << transcript;
}

}  // namespace
