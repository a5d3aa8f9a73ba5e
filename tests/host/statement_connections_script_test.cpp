// The statement connections of an account, started from the menu entry as a user's script starts it:
// the account is chosen from the account list first, the window lists the line items that hold it,
// and Remove takes it off the highlighted one.
#include <gtest/gtest.h>

#include "data/glstmt.h"
#include "host/installation/record_work.h"
#include "runtime/records/local_record.h"
#include "runtime/values/text.h"
#include "tests/host/scripted_installation.h"

namespace {

using namespace qrv;

class StatementConnectionsScript : public test::ScriptedInstallation {
protected:
    // The line items holding the account as a member.
    std::vector<uint16_t> holders(const std::string& account) {
        std::vector<uint16_t> out;
        runRecordWork(Store::Company, session_.dataFolder.string(), [&] {
            LocalRecord<GLGRPMEMRecord> m;
            m.file().setRecordOrder();
            while (m.file().tryNext() == 0)
                if (clip(m.rec.MemberAccount.str()) == account) out.push_back(m.rec.GROUPID);
        });
        return out;
    }
};

TEST_F(StatementConnectionsScript, TheAccountIsChosenFirstAndRemoveTakesItOffItsLineItem) {
    ASSERT_EQ(holders("10200000"), std::vector<uint16_t>{5});  // the master "Cash"
    ASSERT_EQ(run("start VIEWFINANCIALPLACEMENT\nshow\npick ?BROWSE:1 2\npress ?Select\nshow\n"
                  "pick ?List 1\npress ?Remove\nanswer &Yes\nshow\npress ?Close\nwait\n"),
              0)
        << transcript;
    const size_t connections = transcript.find("window \"Financial Statement Connections\"");
    ASSERT_NE(connections, std::string::npos) << transcript;
    EXPECT_LT(transcript.find("10200000"), connections) << transcript;  // the account list came first
    EXPECT_NE(transcript.find("Cash - Payroll Checking", connections), std::string::npos) << transcript;
    EXPECT_NE(transcript.find("Standard Statement", connections), std::string::npos) << transcript;
    EXPECT_TRUE(says("Confirm Removal")) << transcript;
    EXPECT_EQ(holders("10200000"), std::vector<uint16_t>{});
    EXPECT_EQ(holders("10100000"), std::vector<uint16_t>{5});
}

TEST_F(StatementConnectionsScript, ClosingTheAccountListWithoutAChoiceOpensNothing) {
    ASSERT_EQ(run("start VIEWFINANCIALPLACEMENT\npress ?Close\nwait\n"), 0) << transcript;
    EXPECT_FALSE(says("Financial Statement Connections")) << transcript;
}

}  // namespace
