// Deleting an account of the demo company that sits on its statement, as a user does it from the
// account list: both questions confirmed, the account goes, and with it its line item and its
// membership; the total's member that named the line item stays until the total's form is opened,
// and the statement's design listing still shows it under the total.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "data/glmaster.h"
#include "data/glstmt.h"
#include "host/installation/record_work.h"
#include "ledger/statement_model_check.h"
#include "runtime/records/local_record.h"
#include "runtime/values/text.h"
#include "suite/records/limits.h"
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
    // The totals' members naming the line item.
    int membersNaming(uint16_t line) {
        int naming = 0;
        runRecordWork(Store::Company, session_.dataFolder.string(), [&] {
            LocalRecord<GLGRPMEMRecord> m;
            m.file().setRecordOrder();
            while (m.file().tryNext() == 0)
                if (m.rec.TYPE == "I" && m.rec.MEMBERGROUP == line) ++naming;
        });
        return naming;
    }
    // The design listing of the demo's format, printed from the statement print-format list.
    void printDesignListing() {
        runRecordWork(Store::Company, session_.dataFolder.string(), [&] {
            LocalRecord<GLLIMITSRecord> set;
            set.rec.REPORT = "Financial Statement";
            set.rec.ReportTitle = "Design";
            set.rec.USERID = "ADM";
            set.rec.TYPEINCOME = 1;
            set.rec.TYPEE = 1;  // "Print Design Financial Setup"
            ASSERT_EQ(set.file().tryInsert(), 0);
        });
        ASSERT_EQ(run("start BROWSEGLFINANCIALLIMITS\npick ?Browse:1 1\npress ?Print\npress ?Close\nwait\n"), 0)
            << transcript;
    }
    std::vector<std::string> breaches() {
        std::vector<std::string> out;
        runRecordWork(Store::Company, session_.dataFolder.string(), [&] { out = statementModelBreaches(); });
        return out;
    }
};

TEST_F(DemoAccountDelete, AnAccountOnTheStatementGoesWithItsLineItemWhileTheTotalsMemberNamingItStays) {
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
        EXPECT_EQ(placement(account).first, std::vector<uint16_t>{}) << account;
        EXPECT_EQ(membersNaming(lines.front()), 1) << account;
        EXPECT_EQ(breaches(), std::vector<std::string>{}) << account;
    }
    // Under "Total Assets" (10) its members 7, 8 and the deleted Suspense line 9.
    printDesignListing();
    const size_t total = transcript.find("Total Assets");
    ASSERT_NE(total, std::string::npos) << transcript;
    const size_t next = transcript.find("LIABILITIES AND EQUITY", total);
    std::vector<std::string> listed;
    std::istringstream section(transcript.substr(total, next - total));
    for (std::string line; std::getline(section, line);) listed.push_back(clip(leftJustify(line)));
    ASSERT_GE(listed.size(), 4u) << transcript;
    EXPECT_EQ(std::vector<std::string>(listed.begin() + 1, listed.begin() + 4),
              (std::vector<std::string>{"7 I", "8 I", "9 I"}))
        << transcript;
}

}  // namespace
