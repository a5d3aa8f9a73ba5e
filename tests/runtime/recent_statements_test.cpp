/*
 * Checks `qrv::RecentStatements`, which keeps a limited number of prepared SQLite statements and
 * finds them again by their query text. Each test uses an in-memory database and walks SQLite's
 * own list of the connection's statements, so one that leaked or was prepared twice shows in the
 * count.
 */
#include "runtime/recent_statements.h"

#include <gtest/gtest.h>

#include <string>

namespace qrvtest {
namespace {

struct MemoryDb {
    sqlite3* db = nullptr;
    MemoryDb() { sqlite3_open(":memory:", &db); }
    // The `_v2` form accepts a connection that still has unfinalized statements, where
    // `sqlite3_close` would refuse with SQLITE_BUSY.
    ~MemoryDb() { sqlite3_close_v2(db); }
    size_t prepared() const {
        size_t n = 0;
        for (sqlite3_stmt* s = sqlite3_next_stmt(db, nullptr); s != nullptr; s = sqlite3_next_stmt(db, s)) ++n;
        return n;
    }
};

// Each number gives a different text and so a statement of its own. With nothing bound the
// parameter is NULL, and so is the sum.
std::string query(int n) { return "SELECT " + std::to_string(n) + " + ?"; }

TEST(RecentStatementsTest, AQueryTakenAgainIsTheSameStatementResetWithItsValuesCleared) {
    MemoryDb m;
    qrv::RecentStatements recent;
    sqlite3_stmt* first = nullptr;
    {
        qrv::TakenStatement s{recent.take(m.db, query(1))};
        ASSERT_NE(s.st, nullptr);
        first = s.st;
        sqlite3_bind_int(s.st, 1, 41);
        ASSERT_EQ(sqlite3_step(s.st), SQLITE_ROW);
        EXPECT_EQ(sqlite3_column_int(s.st, 0), 42);
    }  // left in the middle of its rows
    qrv::TakenStatement again{recent.take(m.db, query(1))};
    EXPECT_EQ(again.st, first);
    EXPECT_FALSE(sqlite3_stmt_busy(again.st));
    ASSERT_EQ(sqlite3_step(again.st), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_type(again.st, 0), SQLITE_NULL) << "the value bound before is gone";
    EXPECT_EQ(m.prepared(), 1u);
}

TEST(RecentStatementsTest, KeepsOnlyTheMostRecentFewAndFinalizesThemWhenCleared) {
    MemoryDb m;
    qrv::RecentStatements recent;
    // Four more than are kept, so queries 0 to 3 have been pushed out by the end.
    const int many = static_cast<int>(qrv::RecentStatements::kKept) + 4;
    sqlite3_stmt* last = nullptr;
    for (int i = 0; i < many; ++i) last = qrv::TakenStatement{recent.take(m.db, query(i))}.st;
    EXPECT_EQ(m.prepared(), qrv::RecentStatements::kKept);
    EXPECT_EQ(recent.take(m.db, query(many - 1)), last) << "the last query is still kept";
    sqlite3_reset(last);
    ASSERT_NE(recent.take(m.db, query(0)), nullptr) << "the first was let go and is prepared again";
    EXPECT_EQ(m.prepared(), qrv::RecentStatements::kKept);
    recent.clear();
    EXPECT_EQ(m.prepared(), 0u);
}

TEST(RecentStatementsTest, AQueryThatCannotBePreparedAnswersNothingAndKeepsNothing) {
    MemoryDb m;
    qrv::RecentStatements recent;
    EXPECT_EQ(recent.take(m.db, "SELECT * FROM nowhere"), nullptr);
    EXPECT_NE(std::string(sqlite3_errmsg(m.db)).find("nowhere"), std::string::npos);
    EXPECT_EQ(m.prepared(), 0u);
}

}  // namespace
}  // namespace qrvtest
