/*
 * Checks that a WorkPageCache enlarges a connection's page cache while it lives and restores the
 * earlier setting when its scope ends, reading the setting back through SQLite itself.
 */
#include "runtime/records/page_cache.h"

#include <gtest/gtest.h>

#include "runtime/records/database.h"
#include "support/scratch_folder.h"

namespace qrvtest {
namespace {

int64_t cacheSetting(qrv::Database& db) {
    sqlite3_stmt* s = db.statement("PRAGMA cache_size");
    EXPECT_EQ(sqlite3_step(s), SQLITE_ROW);
    const int64_t value = sqlite3_column_int64(s, 0);
    sqlite3_reset(s);
    return value;
}

TEST(WorkPageCacheTest, GrowsTheCacheForTheWorkOnlyAndGivesItBackAfter) {
    qrv::test::ScratchFolder folder;
    qrv::Database db((folder.path() / "cache.sqlite").string());
    const int64_t before = cacheSetting(db);
    ASSERT_LT(before, 0);  // KiB
    // The setting is negative KiB and the result is bytes: -2000 would give 2048000.
    EXPECT_EQ(qrv::pageCacheFor(db), -before * 1024) << "an empty database needs no more than the cache it has";
    {
        // 64 << 20 is 67108864 bytes, or 65536 KiB, hence -65536 below.
        qrv::WorkPageCache cache(db, int64_t(64) << 20);
        EXPECT_EQ(cacheSetting(db), -65536);
    }
    EXPECT_EQ(cacheSetting(db), before);
    {
        qrv::WorkPageCache smaller(db, 1024);
        EXPECT_EQ(cacheSetting(db), before) << "a unit never shrinks the cache";
    }
    EXPECT_EQ(cacheSetting(db), before);
}

}  // namespace
}  // namespace qrvtest
