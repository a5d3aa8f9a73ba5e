/*
 * Runs record writes inside and outside a Transaction and counts what is left in the table
 * afterwards. A transaction is tried for its descriptor when constructed; opened() tells whether
 * it began, and commit, rollback or the end of the scope settles it. The record buffer and its
 * file access are shared by all steps of a test, so fields set for one write stay there for the
 * next unless cleared.
 */
#include "runtime/transaction.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <thread>

#include "runtime/database.h"
#include "runtime/file_manager.h"
#include "tests/runtime/test_records.h"

namespace qrvtest {
namespace {

using namespace std::chrono_literals;
using TransactionTest = RecordFilesTest;

const qrv::RecordDesc* items() { return &ItemRecord::descriptor(); }

TEST_F(TransactionTest, CommitKeepsAndRollbackUndoesTheWrites) {
    auto& r = item();
    auto& f = qrv::access(r);
    {
        qrv::Transaction t({items()});
        ASSERT_TRUE(t.opened()) << t.error().text;
        EXPECT_TRUE(qrv::inTransaction());
        r.Code = "KEPT";
        ASSERT_EQ(f.tryInsert(), 0) << f.errorText();
        EXPECT_EQ(t.commit(), 0);
        EXPECT_FALSE(qrv::inTransaction());
    }
    {
        qrv::Transaction t({items()}, qrv::Transaction::kReorderTimeout);
        ASSERT_TRUE(t.opened());
        f.clearBuffer();
        r.Code = "UNDONE";
        ASSERT_EQ(f.tryInsert(), 0);
        // Only the key is set before the fetch, which loads the committed row so that the update
        // changes that one and not the new one.
        r.Code = "KEPT";
        ASSERT_EQ(f.tryFetch("KEYCODE"), 0);
        r.Name = "changed";
        ASSERT_EQ(f.tryUpdate(), 0);
        // The transaction sees its own uncommitted insert: KEPT and UNDONE.
        EXPECT_EQ(f.records(), 2);
        EXPECT_EQ(t.rollback(), 0);
    }
    EXPECT_EQ(f.records(), 1);
    f.set("KEYCODE");
    ASSERT_EQ(f.tryNext(), 0);
    EXPECT_EQ(r.Code, "KEPT");
    // The blank name shows that the update was undone as well as the insert.
    EXPECT_EQ(r.Name, "");
    EXPECT_NE(f.tryNext(), 0);
}

TEST_F(TransactionTest, ATransactionLeftOpenIsRolledBackAndOnlyOnePerThreadBegins) {
    auto& r = item();
    auto& f = qrv::access(r);
    {
        qrv::Transaction t({items()});
        ASSERT_TRUE(t.opened());
        qrv::Transaction inner({items()});
        EXPECT_FALSE(inner.opened());
        EXPECT_EQ(inner.commit(), 0);   // nothing began: nothing to commit
        r.Code = "GONE";
        // The refused inner transaction does not disturb the outer one: this insert belongs to the
        // outer and goes with it when the scope ends without a commit.
        ASSERT_EQ(f.tryInsert(), 0) << f.errorText();
    }
    EXPECT_EQ(f.records(), 0);
}

TEST_F(TransactionTest, WhenTheFilesAreHeldElsewhereTheStepRunsWithoutOne) {
    auto& r = item();
    auto& f = qrv::access(r);
    ASSERT_EQ(f.records(), 0);   // the table exists
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(qrv::databasePath(qrv::Store::Company).c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes SQLite's write lock at once, before any write, so no other connection
    // can start writing.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    // The lock is let go only by the thread started further down, so these 100 ms must run out.
    qrv::Transaction t({items()}, 100ms);
    EXPECT_FALSE(t.opened());
    EXPECT_EQ(t.error().code, qrv::FileErrorCode::DriverError);
    EXPECT_FALSE(qrv::inTransaction());

    // The other station lets go while the write waits for the lock: the write goes through alone.
    std::thread release([other] {
        std::this_thread::sleep_for(200ms);
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    });
    r.Code = "ALONE";
    EXPECT_EQ(f.tryInsert(), 0) << f.errorText();
    // The thread uses the other connection, so it must end before that connection is closed.
    release.join();
    EXPECT_EQ(t.commit(), 0);
    EXPECT_EQ(t.rollback(), 0);
    EXPECT_EQ(f.records(), 1);   // written without a transaction: nothing to undo
    sqlite3_close(other);
}

}  // namespace
}  // namespace qrvtest
