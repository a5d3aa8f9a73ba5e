// A reading that holds one committed state: what another station commits meanwhile is seen only
// after it, the other station never waits for it, nor the reading for the other station, and the
// reading's own thread writes nothing through it.
#include "runtime/records/read_snapshot.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

#include "runtime/records/database.h"
#include "runtime/records/file_manager.h"
#include "runtime/records/sqlite_schema.h"
#include "runtime/records/transaction.h"
#include "runtime/records/view.h"
#include "support/test_records.h"

namespace qrvtest {
namespace {

using ReadSnapshotTest = RecordFilesTest;

const qrv::RecordDesc* items() { return &ItemRecord::descriptor(); }

// Another station: a connection of its own that never waits for a lock.
class OtherStation {
public:
    OtherStation() {
        EXPECT_EQ(sqlite3_open(qrv::databasePath(qrv::Store::Company).c_str(), &db_), SQLITE_OK);
        sqlite3_busy_timeout(db_, 0);
    }
    ~OtherStation() {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
    }
    // Runs the statements as one write transaction; SQLite's result code.
    int write(const std::string& sql) {
        if (int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr); rc != SQLITE_OK) return rc;
        if (int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr); rc != SQLITE_OK) {
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            return rc;
        }
        return sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    }
    // Takes the write lock and holds it until the station goes; SQLite's result code.
    int hold() { return sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr); }

private:
    sqlite3* db_ = nullptr;
};

std::vector<std::string> codesInOrder(ItemRecord& r) {
    std::vector<std::string> codes;
    qrv::View v(r);
    v.setOrder("ITM:KEYCODE");
    v.reset();
    while (v.next() == 0) codes.push_back(r.Code.str());
    return codes;
}

TEST_F(ReadSnapshotTest, WhatAnotherStationCommitsMeanwhileIsSeenOnlyAfterTheReading) {
    addItem("A", 1, 1);
    addItem("C", 1, 1);
    auto& r = item();
    auto& f = qrv::access(r);
    OtherStation other;
    {
        const qrv::ReadSnapshot reading(qrv::Store::Company);
        EXPECT_TRUE(reading.began());
        r.Code = "A";
        ASSERT_EQ(f.tryFetch("KEYCODE"), 0);
        // The other station neither waits nor is refused while the reading holds its state.
        ASSERT_EQ(other.write("INSERT INTO ITEMS (Code, Name) VALUES ('B', 'B'); "
                              "UPDATE ITEMS SET Name = 'changed' WHERE Code = 'C'"),
                  SQLITE_OK);
        EXPECT_EQ(f.records(), 2);
        EXPECT_EQ(codesInOrder(r), (std::vector<std::string>{"A", "C"}));
        r.Code = "C";
        ASSERT_EQ(f.tryFetch("KEYCODE"), 0);
        EXPECT_EQ(r.Name, "C");
    }
    EXPECT_EQ(codesInOrder(r), (std::vector<std::string>{"A", "B", "C"}));
    r.Code = "C";
    ASSERT_EQ(f.tryFetch("KEYCODE"), 0);
    EXPECT_EQ(r.Name, "changed");
}

TEST_F(ReadSnapshotTest, TheReadingsThreadWritesNothingThroughIt) {
    addItem("A", 1, 1);
    auto& r = item();
    auto& f = qrv::access(r);
    OtherStation other;
    {
        const qrv::ReadSnapshot reading(qrv::Store::Company);
        r.Code = "A";
        ASSERT_EQ(f.tryFetch("KEYCODE"), 0);
        r.Name = "changed";
        EXPECT_NE(f.tryUpdate(), 0);
        EXPECT_EQ(f.errorText(), qrv::kWriteWhileReadingSnapshot);
        f.clearBuffer();
        r.Code = "B";
        EXPECT_NE(f.tryInsert(), 0);
        qrv::Transaction unit({items()});
        EXPECT_FALSE(unit.opened());
        // Nothing was taken from the other station: it writes at once.
        EXPECT_EQ(other.write("INSERT INTO ITEMS (Code) VALUES ('X')"), SQLITE_OK);
    }
    EXPECT_EQ(codesInOrder(r), (std::vector<std::string>{"A", "X"}));
    r.Code = "A";
    ASSERT_EQ(f.tryFetch("KEYCODE"), 0);
    EXPECT_EQ(r.Name, "A");
    r.Name = "changed";
    EXPECT_EQ(f.tryUpdate(), 0) << f.errorText();  // the reading has ended
}

TEST_F(ReadSnapshotTest, AReadingInsideAUnitOrAnotherReadingIsAPartOfIt) {
    addItem("A", 1, 1);
    auto& r = item();
    auto& f = qrv::access(r);
    OtherStation other;
    {
        qrv::Transaction unit({items()});
        ASSERT_TRUE(unit.opened());
        {
            const qrv::ReadSnapshot reading(qrv::Store::Company);
            EXPECT_FALSE(reading.began());
            f.clearBuffer();
            r.Code = "B";
            EXPECT_EQ(f.tryInsert(), 0) << f.errorText();  // the unit's write
        }
        EXPECT_EQ(unit.commit(), 0);
    }
    {
        const qrv::ReadSnapshot outer(qrv::Store::Company);
        ASSERT_TRUE(outer.began());
        EXPECT_EQ(f.records(), 2);
        {
            const qrv::ReadSnapshot inner(qrv::Store::Company);
            EXPECT_FALSE(inner.began());
        }
        ASSERT_EQ(other.write("INSERT INTO ITEMS (Code) VALUES ('C')"), SQLITE_OK);
        EXPECT_EQ(f.records(), 2);  // the inner reading's end left the outer one's state
    }
    EXPECT_EQ(f.records(), 3);
}

TEST_F(ReadSnapshotTest, AReadingOfTablesMadeBeforeWaitsForNoWriteLock) {
    auto& r = item();
    auto& f = qrv::access(r);
    qrv::ensureTables(qrv::Database::forStore(qrv::Store::Company), {items()});  // as the company is made
    OtherStation other;
    ASSERT_EQ(other.hold(), SQLITE_OK);
    qrv::Database::forStore(qrv::Store::Company).setBusyTimeout(0);  // a wait for the lock fails at once
    {
        const qrv::ReadSnapshot reading(qrv::Store::Company);
        ASSERT_TRUE(reading.began());
        EXPECT_EQ(f.records(), 0) << f.errorText();
        EXPECT_EQ(f.errorCode(), 0);
    }
    qrv::Database::forStore(qrv::Store::Company).setBusyTimeout(qrv::Database::kDefaultBusyMs);
}

}  // namespace
}  // namespace qrvtest
