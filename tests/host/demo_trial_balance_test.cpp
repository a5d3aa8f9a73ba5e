// The demo company's trial balance by statement, printed from its list as a user prints it, after
// two accounts were taken off their line items: the totals come first and leave them out, and both
// are listed after the totals, also the one outside the set's account range.
#include <gtest/gtest.h>

#include <string>

#include "data/glstmt.h"
#include "host/installation/record_work.h"
#include "runtime/records/local_record.h"
#include "runtime/values/text.h"
#include "suite/records/limits.h"
#include "tests/host/scripted_installation.h"

namespace {

using namespace qrv;

class DemoTrialBalance : public test::ScriptedInstallation {
protected:
    void SetUp() override {
        ScriptedInstallation::SetUp();
        runRecordWork(Store::Company, session_.dataFolder.string(), [] {
            for (const char* account : {"10200000", "20500000"}) {
                LocalRecord<GLGRPMEMRecord> member;
                member.file().setRecordOrder();
                while (member.file().tryNext() == 0) {
                    if (clip(member.rec.MemberAccount.str()) == account) {
                        ASSERT_EQ(member.file().tryDeleteRecord(), 0);
                    }
                }
            }
            LocalRecord<GLLIMITSRecord> set;
            set.file().setRecordOrder();
            while (set.file().tryNext() == 0) ASSERT_EQ(set.file().tryDeleteRecord(), 0);
            set.file().clearBuffer();
            set.rec.REPORT = "Trial Balance";
            set.rec.ReportTitle = "By statement";
            set.rec.USERID = "ADM";
            set.rec.TRIALBALTYPE = "S";
            set.rec.COMPAREPERIOD = 2;
            set.rec.TYPES = 1;
            set.rec.SELECTEDACCOUNTS = 1;
            set.rec.AccountFrom = "10100000";
            set.rec.AccountTo = "15500000";
            ASSERT_EQ(set.file().tryInsert(), 0);
        });
    }
};

TEST_F(DemoTrialBalance, AccountsOffEveryLineItemFollowTheTotalsUncounted) {
    ASSERT_EQ(run("start BROWSEGLTRIALBALANCELIMITS\npick ?Browse:1 1\npress ?Print\npress ?Close\nwait\n"), 0)
        << transcript;
    const size_t totals = transcript.find("783205.55");
    ASSERT_NE(totals, std::string::npos) << transcript;
    const size_t title = transcript.find("The following Accounts are not assigned to a GL Financials Group");
    ASSERT_NE(title, std::string::npos) << transcript;
    EXPECT_LT(totals, title) << transcript;
    for (const char* account : {"10200000", "20500000"})
        EXPECT_GT(transcript.find(account), title) << account << "\n" << transcript;
}

}  // namespace
