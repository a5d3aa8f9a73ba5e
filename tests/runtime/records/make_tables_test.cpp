// Tables made ahead of their use: the files of a list are made where missing and brought up to
// their descriptors in one go; once they are, making them again only reads, and so waits for no
// other station's write lock.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

#include "runtime/records/database.h"
#include "runtime/records/sqlite_schema.h"
#include "support/test_records.h"

namespace qrvtest {
namespace {

using MakeTables = RecordFilesTest;

// Another station's connection, holding the write lock while it lives.
class WriteLockHolder {
public:
    WriteLockHolder() {
        ok_ = sqlite3_open(qrv::databasePath(qrv::Store::Company).c_str(), &db_) == SQLITE_OK &&
              sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~WriteLockHolder() {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
    }
    bool holds() const { return ok_; }

private:
    sqlite3* db_ = nullptr;
    bool ok_ = false;
};

int64_t single(qrv::Database& db, const std::string& sql) {
    sqlite3_stmt* s = nullptr;
    int64_t value = -1;
    if (sqlite3_prepare_v2(db.handle(), sql.c_str(), -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
        value = sqlite3_column_int64(s, 0);
    sqlite3_finalize(s);
    return value;
}

TEST_F(MakeTables, MissingTablesAreMadeAndOldOnesBroughtUpToTheirDescriptors) {
    qrv::Database& db = qrv::Database::forStore(qrv::Store::Company);
    qrv::ensureTables(db, {&ItemRecordV1::descriptor()});  // as an older program made it
    ASSERT_EQ(single(db, "SELECT count(*) FROM pragma_table_info('ITEMS')"), 3);  // the row number and two fields
    qrv::ensureTables(db, {&ItemRecord::descriptor(), &UserRecord::descriptor()});
    EXPECT_EQ(single(db, "SELECT count(*) FROM pragma_table_info('ITEMS')"),
              1 + int64_t(ItemRecord::descriptor().fields().size()));
    EXPECT_EQ(single(db, "SELECT count(*) FROM sqlite_schema WHERE type = 'index' AND tbl_name = 'ITEMS'"),
              int64_t(ItemRecord::descriptor().keys().size()));
    EXPECT_EQ(single(db, "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'USERFILE'"), 1);
}

TEST_F(MakeTables, TablesUpToDateAreOnlyReadWhileAnotherStationHoldsTheWriteLock) {
    qrv::Database& db = qrv::Database::forStore(qrv::Store::Company);
    qrv::ensureTables(db, {&ItemRecord::descriptor(), &UserRecord::descriptor()});
    const WriteLockHolder other;
    ASSERT_TRUE(other.holds());
    db.setBusyTimeout(0);  // a wait for the lock fails at once
    EXPECT_NO_THROW(qrv::ensureTables(db, {&ItemRecord::descriptor(), &UserRecord::descriptor()}));
    // A table behind its descriptor needs the lock.
    EXPECT_THROW(qrv::ensureTables(db, {&ItemRecordV1::descriptor()}), qrv::DatabaseError);
    EXPECT_FALSE(db.inTransaction());
    db.setBusyTimeout(qrv::Database::kDefaultBusyMs);
}

}  // namespace
}  // namespace qrvtest
