#include "runtime/records/page_cache.h"

#include <algorithm>
#include <string>

#include "runtime/records/database.h"

namespace qrv {
namespace {

int64_t pragmaValue(Database& db, const char* sql) {
    sqlite3_stmt* s = db.statement(sql);
    const int64_t value = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int64(s, 0) : 0;
    sqlite3_reset(s);
    return value;
}

// A negative setting counts KiB, a positive one pages: -2000 gives 2,048,000 bytes, and so do 500
// pages of 4096.
int64_t cacheBytes(Database& db, int64_t setting) {
    return setting < 0 ? -setting * 1024 : setting * pragmaValue(db, "PRAGMA page_size");
}

}  // namespace

int64_t pageCacheFor(Database& db) {
    const int64_t size = pragmaValue(db, "PRAGMA page_count") * pragmaValue(db, "PRAGMA page_size");
    const int64_t current = cacheBytes(db, pragmaValue(db, "PRAGMA cache_size"));
    return std::max(current, std::min(2 * size, kMaxWorkCacheBytes));
}

WorkPageCache::WorkPageCache(Database& db, int64_t bytes) : db_(db), before_(pragmaValue(db, "PRAGMA cache_size")) {
    if (bytes > cacheBytes(db, before_)) db_.exec(("PRAGMA cache_size=-" + std::to_string(bytes / 1024)).c_str());
}

// The old size goes back first, so that the release works under it.
WorkPageCache::~WorkPageCache() {
    db_.exec(("PRAGMA cache_size=" + std::to_string(before_)).c_str());
    sqlite3_db_release_memory(db_.handle());
}

}  // namespace qrv
