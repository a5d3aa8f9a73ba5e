// The lists after the statements of the accounts on no line item of the format and on more than
// one. With "Warn of Unassigned GL Accounts" every such account is listed. Without it, only an
// account that is the own account of a line item worked out with an amount: its own figures do not
// count, and of an account on two line items only the first row stays.

#include <gtest/gtest.h>

#include "data/glstmt.h"
#include "runtime/records/database.h"
#include "runtime/records/local_record.h"
#include "runtime/values/text.h"
#include "suite/services/call_globals.h"
#include "support/other_station.h"
#include "support/test_driver.h"
#include "support/write_faults.h"
#include "tests/statements/statement_company.h"

namespace qrvtest {
namespace {

// Waits for another station's lock are counted on every connection the tests open.
[[maybe_unused]] const bool lockWaitsCounted = (countLockWaits(), true);

const std::string kUnassignedTitle =
    "The following accounts have not been assigned to a financial statement line item.";
const std::string kOverAssignedTitle =
    "The following accounts have been assigned to more than one financial statement line item.";

class AssignmentLists : public StatementCompany {
protected:
    void SetUp() override {
        StatementCompany::SetUp();
        // On no line item, with figures of its own.
        addAccount("7000", "Interest Income");
        addBalances("7000", {{15, "-250"}}, 15);
        // On no line item, no figures, the own account of a master line with a balance.
        addAccount("7100", "Other Income");
        addAccount("7200", "Sundry");
        addBalances("7200", {{15, "400"}}, 15);
        addItem({.type = "M", .description = "Other", .ownAccount = "7100", .accounts = {"7200"}});
        // On no line item, no figures, nobody's own account.
        addAccount("7300", "Suspense");
        // On two line items, with figures; the own account of neither.
        addAccount("7400", "Deposits");
        addBalances("7400", {{15, "100"}}, 15);
        addItem({.type = "S", .description = "Deposits A", .accounts = {"7400"}});
        addItem({.type = "S", .description = "Deposits B", .accounts = {"7400"}});
        // On two line items, the own account of both, which have a balance.
        addAccount("7500", "Advances");
        addBalances("7500", {{15, "75"}}, 15);
        addItem({.type = "S", .description = "Advances A", .ownAccount = "7500", .accounts = {"7500"}});
        addItem({.type = "S", .description = "Advances B", .ownAccount = "7500", .accounts = {"7500"}});
    }

    // The statement set printed to the preview; its rows from the first list's title on.
    std::vector<std::string> listRows(bool warn) {
        return listRows(addStatementSet([&](qrv::GLLIMITSRecord& s) { s.INCLUDECHECKS = warn ? 1 : 0; }));
    }
    std::vector<std::string> listRows(uint32_t set) {
        const std::vector<std::string> rows = run("PRINTGLFINDEPTBUDGET", set);
        const auto first = std::find_if(rows.begin(), rows.end(), [](const std::string& r) {
            return r == kUnassignedTitle || r == kOverAssignedTitle;
        });
        return std::vector<std::string>(first, rows.end());
    }
};

TEST_F(AssignmentLists, WithoutTheWarningOnlyTheOwnAccountsOfLinesWithAnAmountAreListed) {
    const std::string columns = "Account\tLine Item\t\t\tDepartment";
    struct Case {
        bool warn;
        std::vector<std::string> rows;  // the text rows
        std::vector<std::string> unassigned;  // as the pages print them
    };
    const Case cases[] = {
        {false,
         {kUnassignedTitle, "7100 - Other Income", kOverAssignedTitle, columns, "7500\tAdvances A\t\t\t"},
         {"7100 - Other Income"}},
        {true,
         {kUnassignedTitle, "7000 - Interest Income", "7100 - Other Income", "7300 - Suspense", kOverAssignedTitle,
          columns, "7400\tDeposits A\t\t\t", "7400\tDeposits B\t\t\t", "7500\tAdvances A\t\t\t",
          "7500\tAdvances B\t\t\t"},
         {"7000 - Interest Income", "7100 - Other Income", "7300 - Suspense"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(listRows(c.warn), c.rows) << "warning " << c.warn;
        std::vector<std::string> shown;
        for (const std::string& text : printed("?UQDESCRIPTION")) shown.push_back(qrv::clip(text));
        EXPECT_EQ(shown, c.unassigned) << "warning " << c.warn;
    }
}

// Members whose line item is gone count nowhere and are not listed: the run removes those of the
// accounts on file once it has read everything, and prints nothing about them; while another
// station is writing, a later run removes them.
TEST_F(AssignmentLists, MembersOfLineItemsGoneAreRemovedAndCountNowhere) {
    auto addMember = [](uint16_t item, const char* account) {
        add<qrv::GLGRPMEMRecord>([&](qrv::GLGRPMEMRecord& m) {
            m.GROUPID = item;
            m.TYPE = "A";
            m.MemberAccount = account;
        });
    };
    addMember(900, "7000");  // an account on no line item stays unassigned
    addMember(901, "1500");  // an account on one line item is not on two
    addMember(902, "9999");  // no such account: left as it is
    auto membersOf = [](uint16_t item) {
        int n = 0;
        qrv::LocalRecord<qrv::GLGRPMEMRecord> m;
        m.file().setRecordOrder();
        while (m.file().tryNext() == 0) n += m.rec.GROUPID == item ? 1 : 0;
        return n;
    };

    const std::vector<std::string> expected = {kUnassignedTitle,         "7000 - Interest Income",
                                               "7100 - Other Income",    "7300 - Suspense",
                                               kOverAssignedTitle,       "Account\tLine Item\t\t\tDepartment",
                                               "7400\tDeposits A\t\t\t", "7400\tDeposits B\t\t\t",
                                               "7500\tAdvances A\t\t\t", "7500\tAdvances B\t\t\t"};
    // While another station holds the company's write lock (a long posting) the run prints without
    // waiting or a word about it, and leaves the members to a later run.
    const uint32_t warning = addStatementSet([](qrv::GLLIMITSRecord& s) { s.INCLUDECHECKS = 1; });
    {
        OtherStation other(qrv::databasePath(qrv::Store::Company));
        ASSERT_TRUE(other.holds());
        const long long waits = lockWaits();
        EXPECT_EQ(listRows(warning), expected);
        EXPECT_EQ(lockWaits(), waits) << "the run waited for the other station";
        EXPECT_EQ(membersOf(900), 1);
        EXPECT_EQ(other.letGo(), OtherStation::kLetGoOnWord);
    }
    EXPECT_EQ(listRows(warning), expected);
    EXPECT_EQ(membersOf(900), 0);
    EXPECT_EQ(membersOf(901), 0);
    EXPECT_EQ(membersOf(902), 1);
}

// A removal of members of line items gone that fails for another reason than another station's lock
// (the database refuses it) is not told: the statement and its lists print as they would have, and
// the members stay on file for the next run, which removes them once the database takes the write.
TEST_F(AssignmentLists, AFailedRemovalOfMembersOfLineItemsGoneIsNotToldAndLeftForTheNextRun) {
    add<qrv::GLGRPMEMRecord>([](qrv::GLGRPMEMRecord& m) {
        m.GROUPID = 900;
        m.TYPE = "A";
        m.MemberAccount = "7000";
    });
    auto membersOfTheItemGone = [] {
        qrv::LocalRecord<qrv::GLGRPMEMRecord> m;
        int left = 0;
        m.file().setRecordOrder();
        while (m.file().tryNext() == 0) left += m.rec.GROUPID == 900;
        return left;
    };
    const uint32_t set = addStatementSet([](qrv::GLLIMITSRecord&) {});
    const std::vector<std::string> expected = {kUnassignedTitle, "7100 - Other Income", kOverAssignedTitle,
                                               "Account\tLine Item\t\t\tDepartment", "7500\tAdvances A\t\t\t"};
    {
        const RefusedWrites refused(qrv::databasePath(qrv::Store::Company), "GLGRPMEM", "DELETE");
        qrv::REPORTFILTER.set(qrv::Str<3000>(std::to_string(set)));
        auto ui = qrv::TestDriver::start([] { qrv::ProcedureRegistry::instance().call("PRINTGLFINDEPTBUDGET"); });
        EXPECT_FALSE(ui.showsMessage()) << ui.message().text;
        ASSERT_TRUE(ui.finished()) << ui.describe();
        EXPECT_EQ(listRows(set), expected) << "the statement prints as it would have";
        EXPECT_EQ(membersOfTheItemGone(), 1);
    }
    EXPECT_EQ(listRows(set), expected);
    EXPECT_EQ(membersOfTheItemGone(), 0) << "the next run removes them";
}

}  // namespace
}  // namespace qrvtest
