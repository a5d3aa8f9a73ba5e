/*
 * Keeps prepared statements by their exact SQL text, in one set that lasts until clear() and one
 * that drops the least recently used. The connection is not part of the key, so one cache must
 * serve one connection.
 */
#include "runtime/records/statement_cache.h"

#include "runtime/records/database_error.h"

namespace qrv {
namespace {

sqlite3_stmt* prepare(sqlite3* db, const std::string& sql) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v3(db, sql.c_str(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &st, nullptr);
    if (rc != SQLITE_OK) {
        // Copied first, because later calls on the connection may replace the message.
        std::string message = sqlite3_errmsg(db);
        sqlite3_finalize(st);
        throw DatabaseError(rc, message);
    }
    return st;
}

}  // namespace

sqlite3_stmt* StatementCache::fixed(sqlite3* db, const std::string& sql) {
    if (auto found = fixed_.find(sql); found != fixed_.end()) return found->second;
    sqlite3_stmt* st = prepare(db, sql);
    fixed_.emplace(sql, st);
    return st;
}

// The returned statement may be finalized by a later call that brings in new SQL, so it must not
// be held for long.
sqlite3_stmt* StatementCache::recent(sqlite3* db, const std::string& sql) {
    if (auto found = recentBySql_.find(sql); found != recentBySql_.end()) {
        // Moving the node leaves the iterators in recentBySql_ valid.
        recent_.splice(recent_.begin(), recent_, found->second);
        return found->second->second;
    }
    sqlite3_stmt* st = prepare(db, sql);
    recent_.emplace_front(sql, st);
    recentBySql_[sql] = recent_.begin();
    if (recent_.size() > kRecentKept) {
        sqlite3_finalize(recent_.back().second);
        // The map entry goes first, as its key is read from the node that pop_back() destroys.
        recentBySql_.erase(recent_.back().first);
        recent_.pop_back();
    }
    return st;
}

void StatementCache::clear() {
    for (auto& [sql, st] : fixed_) sqlite3_finalize(st);
    fixed_.clear();
    for (Entry& e : recent_) sqlite3_finalize(e.second);
    recent_.clear();
    recentBySql_.clear();
}

}  // namespace qrv
