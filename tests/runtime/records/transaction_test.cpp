/*
 * Runs inserts, updates and fetches on the ITEMS file inside transactions and checks what remains
 * after commit, rollback, destruction or failure. The writes go through the record's file manager
 * while the Transaction object frames them, so the two share state: a failed write marks the unit,
 * later writes are refused and commit returns the error. A Transaction opened inside another joins
 * it, so its writes are kept or undone with the outer one. Callers check opened() first, since
 * another connection may hold the write lock.
 */
#include "runtime/records/transaction.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>

#include "runtime/records/database.h"
#include "runtime/records/file_manager.h"
#include "runtime/records/write_fault.h"
#include "support/test_records.h"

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
        r.Code = "KEPT";
        ASSERT_EQ(f.tryFetch("KEYCODE"), 0);
        r.Name = "changed";
        ASSERT_EQ(f.tryUpdate(), 0);
        // The count is taken inside the unit and sees its own uncommitted insert: KEPT and UNDONE
        // make 2, and the rollback brings it back to 1.
        EXPECT_EQ(f.records(), 2);
        EXPECT_EQ(t.rollback(), 0);
    }
    EXPECT_EQ(f.records(), 1);
    f.set("KEYCODE");
    ASSERT_EQ(f.tryNext(), 0);
    EXPECT_EQ(r.Code, "KEPT");
    EXPECT_EQ(r.Name, "");
    EXPECT_NE(f.tryNext(), 0);
}

TEST_F(TransactionTest, ATransactionLeftOpenIsRolledBack) {
    auto& r = item();
    auto& f = qrv::access(r);
    {
        // No commit or rollback follows, so leaving the block, and with it the destructor, has to
        // undo the insert.
        qrv::Transaction t({items()});
        ASSERT_TRUE(t.opened());
        r.Code = "GONE";
        ASSERT_EQ(f.tryInsert(), 0) << f.errorText();
    }
    EXPECT_FALSE(qrv::inTransaction());
    EXPECT_EQ(f.records(), 0);
}

// A helper that writes two records in a unit of its own and fails on the second, as a helper
// inside a caller's unit may.
int helperAddingTwo(const std::string& first, const std::string& second) {
    // The helper has its own record and manager, so the caller's buffer keeps its values while
    // both write to the same file.
    ItemRecord r;
    auto& f = qrv::access(r);
    qrv::Transaction t({items()});
    if (!t.opened()) return t.error().code;
    int rc = 0;
    for (const std::string& code : {first, second}) {
        f.clearBuffer();
        r.Code = code;
        if ((rc = f.tryInsert()) != 0) break;
    }
    // A failure returns without a commit, which leaves the unit to the destructor. The code is
    // read before the manager is released.
    rc = rc ? f.errorCode() : t.commit();
    qrv::releaseAccess(&r);
    return rc;
}

TEST_F(TransactionTest, AUnitInsideAnotherIsPartOfItAndItsFailureUndoesTheWhole) {
    addItem("TAKEN", 1, 1);
    auto& r = item();
    auto& f = qrv::access(r);
    {  // kept with the outer unit, undone with it
        qrv::Transaction outer({items()});
        ASSERT_EQ(helperAddingTwo("A1", "A2"), 0);
        // The inner commit returned 0 but settled nothing: the unit is still open, and the outer
        // rollback takes A1 and A2 away.
        EXPECT_TRUE(qrv::inTransaction());
        EXPECT_EQ(outer.rollback(), 0);
    }
    EXPECT_EQ(f.records(), 1);
    {
        qrv::Transaction outer({items()});
        ASSERT_EQ(helperAddingTwo("B1", "B2"), 0);
        EXPECT_EQ(outer.commit(), 0);
    }
    // TAKEN from the start plus B1 and B2 gives 3; A1 and A2 are gone.
    EXPECT_EQ(f.records(), 3);

    // The helper fails on a duplicate key and the caller commits anyway: nothing of the unit stays.
    qrv::Transaction outer({items()});
    r.Code = "OUTER";
    ASSERT_EQ(f.tryInsert(), 0);
    EXPECT_EQ(helperAddingTwo("C1", "TAKEN"), qrv::FileErrorCode::DuplicateKey);
    f.clearBuffer();
    r.Code = "AFTER";
    EXPECT_NE(f.tryInsert(), 0);  // a failed unit takes no more writes
    EXPECT_EQ(f.errorCode(), qrv::FileErrorCode::DuplicateKey);
    // Commit answers with the helper's duplicate key although the outer unit's own first insert
    // succeeded, so a caller that ignored the helper's result still learns of it.
    EXPECT_EQ(outer.commit(), qrv::FileErrorCode::DuplicateKey);
    EXPECT_EQ(outer.error().file, "ITEMS");
    EXPECT_FALSE(qrv::inTransaction());
    EXPECT_EQ(f.records(), 3);
    for (const char* code : {"OUTER", "C1", "AFTER"}) {
        r.Code = code;
        EXPECT_NE(f.tryFetch("KEYCODE"), 0) << code;
    }
}

TEST_F(TransactionTest, AFailedWriteFailsItsUnitAndTheWriterTakesBackItsRecord) {
    addItem("ONE", 1, 1);
    auto& r = item();
    auto& f = qrv::access(r);
    r.Code = "ONE";
    ASSERT_EQ(f.tryFetch("KEYCODE"), 0);
    {
        qrv::Transaction t({items()});
        r.Name = "changed";
        ASSERT_EQ(f.tryUpdate(), 0);
        // With 0 the very next write fails. The update has already gone through, so the failure
        // has to undo a change that succeeded.
        qrv::failWriteAfter(0);
        f.clearBuffer();
        r.Code = "TWO";
        EXPECT_NE(f.tryInsert(), 0);
        EXPECT_EQ(f.errorText(), qrv::kInjectedWriteFault);
        EXPECT_FALSE(qrv::writeFaultPending());
        EXPECT_EQ(t.commit(), qrv::FileErrorCode::DriverError);
        EXPECT_EQ(t.error().text, qrv::kInjectedWriteFault);
    }
    EXPECT_EQ(f.records(), 1);
    // The manager's current record is ONE as it was read, so the change can be put again.
    r.Code = "ONE";
    r.Name = "again";
    EXPECT_EQ(f.tryUpdate(), 0) << f.errorText();
    r.Code = "ONE";
    ASSERT_EQ(f.tryFetch("KEYCODE"), 0);
    EXPECT_EQ(r.Name, "again");
}

TEST_F(TransactionTest, WhenTheFilesAreHeldElsewhereTheStepIsRefusedAndNothingIsWritten) {
    auto& r = item();
    auto& f = qrv::access(r);
    ASSERT_EQ(f.records(), 0);  // the table exists
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(qrv::databasePath(qrv::Store::Company).c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes SQLite's write lock at once, so the unit below cannot begin until this
    // connection ends its transaction; 100 ms bounds the wait.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    {
        qrv::Transaction t({items()}, 100ms);
        EXPECT_FALSE(t.opened());
        EXPECT_FALSE(qrv::inTransaction());
        EXPECT_EQ(t.error().code, qrv::FileErrorCode::DriverError);
        EXPECT_EQ(t.error().driverCode, std::to_string(SQLITE_BUSY));
        EXPECT_EQ(t.error().file, "ITEMS");
        EXPECT_EQ(qrv::lastFileError().code, qrv::FileErrorCode::DriverError);
        EXPECT_EQ(t.commit(), qrv::FileErrorCode::DriverError);  // a refused step is never reported done
    }
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(f.records(), 0);
}

}  // namespace
}  // namespace qrvtest
