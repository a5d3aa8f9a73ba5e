#pragma once
// A larger page cache on one connection for the length of a large unit of work, given back after.
//
// SQLite's default cache (about 2 MB) holds a small share of a ledger's indexes: a unit that adds
// many rows to a table with several indexes then writes out and reads back the same pages again and
// again, and its time grows faster than its rows. While a WorkPageCache lives, the connection's
// cache may grow to the size given (it fills only with the pages the unit touches); its destructor
// sets the size it had before and frees what the cache holds beyond it.
//
//     WorkPageCache cache(Database::forStore(Store::Company), pageCacheFor(db));
//     ... the unit of work ...

#include <cstdint>

namespace qrv {

class Database;

// Every connection reads the first kMappedBytes of its database through a memory map: the pages are
// the system's file cache itself, shared by every process that reads the file, where a read into the
// connection's own page cache copies each page into memory of the process's own. SQLite's cache
// (about 2 MB) keeps holding the pages a connection writes, those still in the write-ahead log and
// those past the map. A report reads a company file once, in key order: mapped, the listing of every
// line reads it with a tenth of the system time, and a larger private cache gains nothing (see
// docs/decisions.md).
inline constexpr int64_t kMappedBytes = int64_t(1) << 30;

// A cache for a unit that touches much of a database: twice the database's size, at least the
// connection's current cache and at most kMaxWorkCacheBytes.
inline constexpr int64_t kMaxWorkCacheBytes = int64_t(256) << 20;
int64_t pageCacheFor(Database& db);

class WorkPageCache {
public:
    WorkPageCache(Database& db, int64_t bytes);
    ~WorkPageCache();
    WorkPageCache(const WorkPageCache&) = delete;
    WorkPageCache& operator=(const WorkPageCache&) = delete;

private:
    Database& db_;
    int64_t before_ = 0;  // PRAGMA cache_size as it was: pages, or KiB when negative
};

}  // namespace qrv
