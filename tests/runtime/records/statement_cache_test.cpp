/*
 * Exercises a cache of prepared SQLite statements against an in-memory database. Recent queries
 * are looked up by their text and pushed out by newer ones, while fixed statements stay until the
 * cache is cleared. The tests count statements on the connection itself, so an entry dropped
 * without being finalized would show up.
 */
#include "runtime/records/statement_cache.h"

#include <gtest/gtest.h>

#include <string>

#include "runtime/records/database_error.h"

namespace qrvtest {
namespace {

struct MemoryDb {
    sqlite3* db = nullptr;
    MemoryDb() { sqlite3_open(":memory:", &db); }
    ~MemoryDb() { sqlite3_close_v2(db); }
    // Walks SQLite's own list of unfinalized statements, starting from null, so the count does not
    // rely on what the cache reports.
    size_t prepared() const {
        size_t n = 0;
        for (sqlite3_stmt* s = sqlite3_next_stmt(db, nullptr); s != nullptr; s = sqlite3_next_stmt(db, s)) ++n;
        return n;
    }
};

// A different n gives a different text, hence a separate cache entry, and the one parameter shows
// whether a bound value survives.
std::string query(int n) { return "SELECT " + std::to_string(n) + " + ?"; }

TEST(StatementCacheTest, AQueryTakenAgainIsTheSameStatementResetWithItsValuesCleared) {
    MemoryDb m;
    qrv::StatementCache recent;
    sqlite3_stmt* first = nullptr;
    {
        qrv::TakenStatement s{recent.recent(m.db, query(1))};
        ASSERT_NE(s.st, nullptr);
        first = s.st;
        sqlite3_bind_int(s.st, 1, 41);
        ASSERT_EQ(sqlite3_step(s.st), SQLITE_ROW);
        EXPECT_EQ(sqlite3_column_int(s.st, 0), 42);
    }  // left in the middle of its rows
    qrv::TakenStatement again{recent.recent(m.db, query(1))};
    EXPECT_EQ(again.st, first);
    EXPECT_FALSE(sqlite3_stmt_busy(again.st));
    // The parameter is unbound again and so reads as NULL, and 1 + NULL is NULL; the old 41 would
    // have given 42.
    ASSERT_EQ(sqlite3_step(again.st), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_type(again.st, 0), SQLITE_NULL) << "the value bound before is gone";
    EXPECT_EQ(m.prepared(), 1u);
}

TEST(StatementCacheTest, KeepsOnlyTheMostRecentFewAndFinalizesThemWhenCleared) {
    MemoryDb m;
    qrv::StatementCache recent;
    const int many = static_cast<int>(qrv::StatementCache::kRecentKept) + 4;
    sqlite3_stmt* last = nullptr;
    // The temporary ends with each pass, giving the statement back before the next is taken; the
    // pointer is kept for comparison.
    for (int i = 0; i < many; ++i) last = qrv::TakenStatement{recent.recent(m.db, query(i))}.st;
    EXPECT_EQ(m.prepared(), qrv::StatementCache::kRecentKept);
    EXPECT_EQ(recent.recent(m.db, query(many - 1)), last) << "the last query is still kept";
    sqlite3_reset(last);
    ASSERT_NE(recent.recent(m.db, query(0)), nullptr) << "the first was let go and is prepared again";
    EXPECT_EQ(m.prepared(), qrv::StatementCache::kRecentKept);
    recent.clear();
    EXPECT_EQ(m.prepared(), 0u);
}

TEST(StatementCacheTest, AStatementThatCannotBePreparedFailsWithSQLitesMessageAndKeepsNothing) {
    MemoryDb m;
    qrv::StatementCache cache;
    for (bool fixed : {false, true}) {
        SCOPED_TRACE(fixed ? "fixed" : "recent");
        try {
            (void)(fixed ? cache.fixed(m.db, "SELECT * FROM nowhere") : cache.recent(m.db, "SELECT * FROM nowhere"));
            ADD_FAILURE() << "prepared";
        } catch (const qrv::DatabaseError& e) {
            EXPECT_NE(std::string(e.what()).find("nowhere"), std::string::npos);
            EXPECT_EQ(e.code, SQLITE_ERROR);
        }
        EXPECT_EQ(m.prepared(), 0u);
    }
}

TEST(StatementCacheTest, AFixedStatementIsKeptForTheConnectionsLifeBesideTheRecentOnes) {
    MemoryDb m;
    qrv::StatementCache cache;
    sqlite3_stmt* fixed = cache.fixed(m.db, query(0));
    // The loop also takes query(0), the fixed statement's text, as a recent one. That copy is
    // pushed out again while the fixed one stays, which leaves kRecentKept + 1.
    for (int i = 0; i < static_cast<int>(qrv::StatementCache::kRecentKept) + 4; ++i)
        (void)qrv::TakenStatement{cache.recent(m.db, query(i))};
    EXPECT_EQ(cache.fixed(m.db, query(0)), fixed);
    EXPECT_EQ(m.prepared(), qrv::StatementCache::kRecentKept + 1);
    cache.clear();
    EXPECT_EQ(m.prepared(), 0u);
}

}  // namespace
}  // namespace qrvtest
