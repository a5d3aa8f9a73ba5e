// The ledger checks every unit of work inside its commit: a fault beneath the ledger core that
// would leave an entry, a period or a balance row apart from its lines, or the statement design
// against its rules, makes the commit refuse, and nothing of the unit is written.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "data/glmaster.h"
#include "data/glcgroup.h"
#include "data/glstmt.h"
#include "data/gltrans.h"
#include "ledger/balance_rule.h"
#include "ledger/posting_engine.h"
#include "runtime/values/clock.h"
#include "runtime/records/database.h"
#include "runtime/values/date.h"
#include "runtime/records/local_record.h"
#include "runtime/records/unit_of_work.h"
#include "support/ledger_company.h"
#include "support/scratch_folder.h"

namespace {

using namespace qrvtest;
using qrv::LocalRecord;
using qrv::makeDate;

// Each test starts from a company with twelve monthly periods and one unposted batch of two
// balanced entries: 50.00 in period 1 and 800.00 in period 2. Account 1000 opens at 5000.00 and
// has a line in both, +50.00 and -800.00, so posting the batch moves its running balance by
// -750.00 from period 2 on.
class LedgerCommitCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        qrv::setDataFolder(folder.path().string());
        seedMonthlyPeriods(2024, 12);
        seedAccount("1000", "5000.00");
        seedAccount("4000");
        seedAccount("6000");
        seedAccount("9999");
        seedSetup("9999", 0);
        seedBatch({1});
        seedEntry({1, 1, makeDate(1, 10, 2024), {{"1000", 'D', "50.00"}, {"4000", 'C', "50.00"}}});
        seedEntry({1, 2, makeDate(2, 5, 2024), {{"6000", 'D', "800.00"}, {"1000", 'C', "800.00"}}});
    }

    // A fault beneath the ledger core: a trigger of the database itself.
    static void plant(const std::string& trigger) {
        (void)qrv::Database::forStore(qrv::Store::Company).table(qrv::GLTRANSRecord::descriptor());  // made
        // SQLite refuses a trigger on a table that does not exist, so the table has to be made
        // first. The text may be any SQL; the last test passes a plain UPDATE.
        ASSERT_EQ(qrv::Database::forStore(qrv::Store::Company).exec(trigger.c_str()), SQLITE_OK) << trigger;
    }
    // Drops the trigger by the name fault, so a planted trigger must carry that name to be removed
    // here.
    static void unplant() {
        ASSERT_EQ(qrv::Database::forStore(qrv::Store::Company).exec("DROP TRIGGER IF EXISTS fault"), SQLITE_OK);
    }

    // Returns -1 when the query gives no row, which no expected count equals. The statement is
    // reset after the read so that it does not keep a read open on the database.
    static int count(const char* table) {
        sqlite3_stmt* s =
            qrv::Database::forStore(qrv::Store::Company).statement(std::string("SELECT count(*) FROM ") + table);
        const int n = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int(s, 0) : -1;
        sqlite3_reset(s);
        return n;
    }

    qrv::test::ScratchFolder folder;
    // Holds the clock at a fixed day and time in March 2024, so the results do not depend on when
    // the tests run.
    qrv::ScopedClock clock{makeDate(3, 15, 2024), qrv::makeTime(14, 30)};
};

// One way to spoil a posting: the name becomes part of the test's name, and the trigger does the
// damage while the posting writes.
struct PostingFault {
    const char* name;
    const char* trigger;
    const char* named;  // what the refusal names
};

// The triggers see amounts as whole hundredths: 5000 is 50.00, so setting 5001 makes debits of
// 50.01 against credits of 50.00. Their conditions pick out a line or row that posting batch 1
// writes. The replaced line keeps its row number, so the number alone does not show that the
// content changed. In the last fault period 7 is put back to 500000, the opening 5000.00, and so
// changes by 0.00 where the lines ask for 50.00 - 800.00 = -750.00.
const PostingFault kPostingFaults[] = {
    {"a posted line's amount changes",
     "CREATE TRIGGER fault AFTER INSERT ON GLTRANS WHEN NEW.Amount = 5000 AND NEW.CreditDebit = 'D' BEGIN "
     "UPDATE GLTRANS SET Amount = 5001 WHERE rowid = NEW.rowid; END",
     "posted entry 1 would change by debits of 50.01 and credits of 50.00"},
    {"a posted line is lost",
     "CREATE TRIGGER fault AFTER INSERT ON GLTRANS WHEN NEW.AccountNumber = '6000' BEGIN "
     "DELETE FROM GLTRANS WHERE rowid = NEW.rowid; END",
     "posted entry 2 would change by debits of 0.00 and credits of 800.00"},
    {"a posted line is replaced in its row by another",
     "CREATE TRIGGER fault AFTER INSERT ON GLTRANS WHEN NEW.AccountNumber = '4000' BEGIN "
     "DELETE FROM GLTRANS WHERE rowid = NEW.rowid; "
     "INSERT INTO GLTRANS (qrv_row, GroupID, AccountNumber, FiscalPeriod, CreditDebit, Amount) VALUES "
     "(NEW.rowid, NEW.GroupID, NEW.AccountNumber, NEW.FiscalPeriod, NEW.CreditDebit, NEW.Amount + 1); END",
     "posted entry 1 would change by debits of 50.00 and credits of 50.01"},
    {"a posted line moves to another period",
     "CREATE TRIGGER fault AFTER INSERT ON GLTRANS WHEN NEW.AccountNumber = '4000' BEGIN "
     "UPDATE GLTRANS SET FiscalPeriod = 3 WHERE rowid = NEW.rowid; END",
     "the posted lines of period 1 would change by 50.00 net"},
    {"a balance row's balance differs from its lines",
     "CREATE TRIGGER fault AFTER UPDATE OF Balance ON GLBAL WHEN NEW.AccountNumber = '6000' AND "
     "NEW.FiscalPeriod = 2 AND NEW.Balance = 80000 BEGIN UPDATE GLBAL SET Balance = 80001 WHERE rowid = NEW.rowid; "
     "END",
     "account 6000 period 2: the balance would change by 800.01, its lines by 800.00"},
    {"a later running balance is left behind",
     "CREATE TRIGGER fault AFTER UPDATE OF RunningBalance ON GLBAL WHEN NEW.AccountNumber = '1000' AND "
     "NEW.FiscalPeriod = 7 AND NEW.RunningBalance <> 500000 BEGIN "
     "UPDATE GLBAL SET RunningBalance = 500000 WHERE rowid = NEW.rowid; END",
     "account 1000 period 7: the running balance would change by 0.00, the lines up to it by -750.00"},
};

// Joins the seeded company with a fault as parameter; SetUp runs for each fault, so none sees what
// another left.
class PostingUnderAFault : public LedgerCommitCheckTest, public ::testing::WithParamInterface<PostingFault> {};

TEST_P(PostingUnderAFault, TheCommitIsRefusedAndNothingIsPosted) {
    plant(GetParam().trigger);
    const qrv::PostingOutcome refused = qrv::postBatches({{1}, "ABC", false});
    // Dropped before the checks, because a failing ASSERT ends the test at once and the second
    // posting below must run without the fault.
    unplant();
    ASSERT_FALSE(refused.posted);
    EXPECT_EQ(refused.failure.title(), "Ledger Out of Balance");
    EXPECT_NE(refused.failure.text().find("The change was not saved: it would leave the ledger out of balance"),
              std::string::npos)
        << refused.failure.text();
    EXPECT_NE(refused.failure.text().find(GetParam().named), std::string::npos) << refused.failure.text();
    // No posted line remains, and the two entries still have their two unposted lines each, four
    // in all.
    EXPECT_EQ(count("GLTRANS"), 0);
    EXPECT_EQ(count("GLTRANSB"), 4);
    EXPECT_TRUE(qrv::balanceRuleBreaches().empty());

    // The same batch goes through once the trigger is gone, which shows that the refusal left it
    // complete and still ready to post.
    const qrv::PostingOutcome posted = qrv::postBatches({{1}, "ABC", false});
    ASSERT_TRUE(posted.posted) << posted.failure.text();
    EXPECT_TRUE(qrv::balanceRuleBreaches().empty());
}

// GoogleTest takes only letters, digits and underscores in these names, so blanks and apostrophes
// are dropped: "a posted line is lost" becomes apostedlineislost. The cast matters because isalnum
// is undefined for negative char values.
INSTANTIATE_TEST_SUITE_P(Faults, PostingUnderAFault, ::testing::ValuesIn(kPostingFaults), [](const auto& info) {
    std::string name;
    for (const char* c = info.param.name; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
    return name;
});

TEST_F(LedgerCommitCheckTest, AnEntryAcceptedOutOfBalanceIsPostedAndTheWholeRuleStillHolds) {
    seedBatch({2});
    seedEntry({2, 3, makeDate(3, 1, 2024), {{"6000", 'D', "10.00"}, {"1000", 'C', "9.99"}}});
    // Without the last argument set, the entry with 10.00 against 9.99 is refused. The batch must
    // survive that, as the next call posts it again with the difference accepted.
    ASSERT_FALSE(qrv::postBatches({{2}, "ABC", false}).posted);
    const qrv::PostingOutcome posted = qrv::postBatches({{2}, "ABC", true});
    ASSERT_TRUE(posted.posted) << posted.failure.text();
    EXPECT_TRUE(qrv::balanceRuleBreaches().empty());
}

TEST_F(LedgerCommitCheckTest, AUnitWritingPostedLinesOrBalanceRowsApartFromTheLedgerCoreIsRefused) {
    ASSERT_TRUE(qrv::postBatches({{1}, "ABC", false}).posted);
    // Runs one write in a unit that names both tables. The result carries either the write's own
    // failure or the refusal of the commit.
    const auto tryUnit = [](auto write) {
        return qrv::UnitOfWork({&qrv::GLTRANSRecord::descriptor(), &qrv::GLBALRecord::descriptor()}, "Save")
            .attempt([&] { return write(); });
    };
    // A posted line alone: its entry and its period no longer balance, its balance row misses it.
    const qrv::Result line = tryUnit([] {
        LocalRecord<qrv::GLTRANSRecord> l;
        l.rec.GroupID = 1;
        l.rec.AccountNumber = "1000";
        l.rec.FiscalPeriod = 1;
        l.rec.CreditDebit = "D";
        l.rec.Amount = qrv::Decimal::fromString("1.00");
        return l.file().inserted("Adding GLTrans");
    });
    ASSERT_TRUE(line.failed());
    EXPECT_EQ(line.title(), "Ledger Out of Balance");
    EXPECT_NE(line.text().find("posted entry 1 would change by debits of 1.00 and credits of 0.00"), std::string::npos)
        << line.text();
    // The text spells out the first breaches and only counts the others. One stray line causes
    // many, since it is missing from its balance row and from the running balances of its period
    // and the later ones.
    EXPECT_NE(line.text().find("and 12 more"), std::string::npos) << line.text();
    // A balance row changed without lines.
    const qrv::Result row = tryUnit([] {
        LocalRecord<qrv::GLBALRecord> b;
        b.rec.AccountNumber = "4000";
        b.rec.FiscalPeriod = 5;
        // The key fields are set first and the stored row is fetched by them, so the update
        // changes an existing row. A failed fetch is returned and ends the unit.
        if (qrv::Result found = b.file().fetched("KEYACCOUNTFP", "Getting GLBal"); found.failed()) return found;
        // Account 4000 has no lines in period 5, so its balance there is zero and the change of
        // 3.00 stands against lines of 0.00.
        b.rec.Balance = qrv::Decimal::fromString("3.00");
        return b.file().updated("Saving GLBal");
    });
    ASSERT_TRUE(row.failed());
    EXPECT_NE(row.text().find("account 4000 period 5: the balance would change by 3.00, its lines by 0.00"),
              std::string::npos)
        << row.text();
    // Only the four lines of the batch posted at the start are there; neither refused unit left
    // anything.
    EXPECT_EQ(count("GLTRANS"), 4);
    EXPECT_TRUE(qrv::balanceRuleBreaches().empty());
}

TEST_F(LedgerCommitCheckTest, AUnitThatWouldBreakTheMultiCompanyDesignIsRefusedUnlessTheBreachStoodBefore) {
    // Each call tries to add a company row in a unit of its own. It is used twice: on a sound
    // design, and again when a broken row is already stored.
    const auto addCompanyRow = [] {
        return qrv::UnitOfWork({&qrv::GLCCOMPRecord::descriptor()}, "Save").attempt([] {
            LocalRecord<qrv::GLCCOMPRecord> c;
            c.rec.COMPANYID = "OPS";
            c.rec.StatementID = 10;  // no such multi-company format
            return c.file().inserted("Adding GLCComp");
        });
    };
    const qrv::Result refused = addCompanyRow();
    ASSERT_TRUE(refused.failed());
    EXPECT_EQ(refused.title(), "Statement Design Refused");
    EXPECT_NE(refused.text().find("company row 1 belongs to format 10, which is no multi-company format"),
              std::string::npos)
        << refused.text();
    EXPECT_EQ(count("GLCCOMP"), 0);

    // Damage that stood before the unit does not stop it; only what the unit makes does.
    LocalRecord<qrv::GLCCOMPRecord> old;
    old.rec.COMPANYID = "OLD";
    old.rec.StatementID = 10;
    // The check belongs to the commit of a unit, so a lone insert can store the row that the unit
    // above was refused.
    ASSERT_EQ(old.file().tryInsert(), 0);  // a single record, outside any unit
    const qrv::Result beside = qrv::UnitOfWork({&qrv::GLCCOMPRecord::descriptor()}, "Save").attempt([] {
        LocalRecord<qrv::GLCCOMPRecord> c;
        c.rec.RECORDID = 1;
        if (qrv::Result found = c.file().fetched("KEYRECORDID", "Getting GLCComp"); found.failed()) return found;
        // Only the company changes. The row still belongs to format 10, so its breach is the same
        // before and after and the commit lets it pass.
        c.rec.COMPANYID = "OLDER";
        return c.file().updated("Saving GLCComp");
    });
    EXPECT_TRUE(beside.ok()) << beside.text();
    // The old breach excuses only itself: a further row with the same error is refused, and the
    // count stays at one.
    EXPECT_TRUE(addCompanyRow().failed());
    EXPECT_EQ(count("GLCCOMP"), 1);
}

TEST_F(LedgerCommitCheckTest, AUnitThatWouldBreakTheStatementDesignIsRefusedButAMemberBeforeItsItemIsTaken) {
    // Each call is a unit of its own with its own check at commit, so the order of the saves below
    // matters.
    const auto save = [](auto&& write) {
        return qrv::UnitOfWork({&qrv::GLGROUPRecord::descriptor(), &qrv::GLGRPMEMRecord::descriptor()}, "Save")
            .attempt(write);
    };
    // Items are all put in format 1, so two of them sharing an account break the design.
    const auto addItem = [](uint16_t id, uint16_t sort) {
        LocalRecord<qrv::GLGROUPRecord> g;
        g.rec.GROUPID = id;
        g.rec.SortID = sort;
        g.rec.StatementID = 1;
        return g.file().inserted("Adding GLGroup");
    };
    const auto addAccountMember = [](uint16_t item, const char* account) {
        LocalRecord<qrv::GLGRPMEMRecord> m;
        m.rec.GROUPID = item;
        m.rec.TYPE = "A";
        m.rec.MemberAccount = account;
        return m.file().inserted("Adding GLGrpMem");
    };

    // The designer saves a new item's members before the item itself, each in a unit of its own.
    ASSERT_TRUE(save([&] { return addAccountMember(1, "1000"); }).ok());
    // The stored member now gets its item, and the design holds: account 1000 belongs to line item
    // 1 alone.
    ASSERT_TRUE(save([&] { return addItem(1, 1); }).ok());
    ASSERT_TRUE(save([&] { return addItem(2, 2); }).ok());

    // Item 2 exists and the member is well formed; what is refused is that account 1000 already
    // belongs to item 1 of the same format.
    const qrv::Result refused = save([&] { return addAccountMember(2, "1000"); });
    ASSERT_TRUE(refused.failed());
    EXPECT_EQ(refused.title(), "Statement Design Refused");
    EXPECT_NE(refused.text().find("account 1000 is a member of line items 1 and 2 of format 1"), std::string::npos)
        << refused.text();
    EXPECT_EQ(count("GLGRPMEM"), 1);
}

TEST_F(LedgerCommitCheckTest, TheWholeRuleFindsWhatAWriteOutsideAnyUnitLeft) {
    ASSERT_TRUE(qrv::postBatches({{1}, "ABC", false}).posted);
    // Runs at once and outside any unit, so no commit checks it. It adds one hundredth to the
    // posted credit of account 4000, from 50.00 to 50.01.
    plant("UPDATE GLTRANS SET Amount = Amount + 1 WHERE AccountNumber = '4000'");
    const std::vector<std::string> found = qrv::balanceRuleBreaches();
    ASSERT_FALSE(found.empty());
    // One changed line shows up in three places. The entry has debits of 50.00 against credits of
    // 50.01, the period nets to 50.00 - 50.01 = -0.01, and the balance row still says -50.00 where
    // the lines give -50.01. The entry's breach is expected first; the other two may stand
    // anywhere in the list.
    EXPECT_EQ(found[0], "posted entry 1: debits 50.00, credits 50.01");
    EXPECT_NE(std::find(found.begin(), found.end(), "period 1: the posted lines net to -0.01"), found.end());
    EXPECT_NE(std::find(found.begin(), found.end(), "account 4000 period 1: balance -50.00, lines -50.01"),
              found.end());
}

}  // namespace
