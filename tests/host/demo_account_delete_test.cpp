// Deleting an account of the demo company that sits on its statement, as a user does it from the
// account list: both questions confirmed, the account goes, and with it its line item and the
// total's member that named the line item, so the statement design is left whole.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/glmaster.h"
#include "data/glstmt.h"
#include "host/installation/record_work.h"
#include "ledger/statement_model_check.h"
#include "runtime/records/local_record.h"
#include "runtime/values/text.h"
#include "tests/host/scripted_installation.h"

namespace {

using namespace qrv;

class DemoAccountDelete : public test::ScriptedInstallation {
protected:
    // The account's row in the full account list (accounts in number order), 0 when it is not on file.
    int listRow(const std::string& account) {
        int row = 0, found = 0;
        runRecordWork(Store::Company, session_.dataFolder.string(), [&] {
            LocalRecord<GLMASTERRecord> a;
            a.file().setAt("KEYACCOUNT");
            while (a.file().tryNext() == 0) {
                ++row;
                if (clip(a.rec.AccountNumber.str()) == account) found = row;
            }
        });
        return found;
    }
    // The account's own line items ('S'), and the members naming one of them.
    std::pair<std::vector<uint16_t>, int> placement(const std::string& account) {
        std::vector<uint16_t> lines;
        int naming = 0;
        runRecordWork(Store::Company, session_.dataFolder.string(), [&] {
            LocalRecord<GLGROUPRecord> g;
            g.file().setRecordOrder();
            while (g.file().tryNext() == 0)
                if (g.rec.TYPE == "S" && clip(g.rec.AccountNumber.str()) == account) lines.push_back(g.rec.GROUPID);
            LocalRecord<GLGRPMEMRecord> m;
            m.file().setRecordOrder();
            while (m.file().tryNext() == 0)
                for (uint16_t line : lines)
                    if (m.rec.TYPE == "I" && m.rec.MEMBERGROUP == line) ++naming;
        });
        return {lines, naming};
    }
    std::vector<std::string> breaches() {
        std::vector<std::string> out;
        runRecordWork(Store::Company, session_.dataFolder.string(), [&] { out = statementModelBreaches(); });
        return out;
    }
};

TEST_F(DemoAccountDelete, AnAccountOnTheStatementGoesWithItsLineItemAndTheTotalsMemberNamingIt) {
    for (const std::string account : {"90000000", "25000000", "30000000"}) {
        const auto [lines, naming] = placement(account);
        ASSERT_EQ(lines.size(), 1u) << account;
        ASSERT_EQ(naming, 1) << account;  // the total's member naming the line item
        const int row = listRow(account);
        ASSERT_GT(row, 0) << account;
        ASSERT_EQ(run("start BROWSEGLMASTER\npick ?BROWSE:1 " + std::to_string(row) +
                      "\npress ?DELETE:2\nanswer &Yes\nanswer &OK\npress ?Close\n"),
                  0)
            << transcript;
        EXPECT_FALSE(says("Refused")) << transcript;
        EXPECT_EQ(listRow(account), 0) << account << "\n" << transcript;
        EXPECT_EQ(placement(account), (std::pair<std::vector<uint16_t>, int>{{}, 0})) << account;
        EXPECT_EQ(breaches(), std::vector<std::string>{}) << account;
    }
}

}  // namespace
