/*
 * Keeps a connection's latest prepared statements in a list ordered by use, with a map from SQL
 * text to list position. A hit moves its node to the front, which leaves the map's iterators
 * valid.
 */
#include "runtime/recent_statements.h"

namespace qrv {

sqlite3_stmt* RecentStatements::take(sqlite3* db, const std::string& sql) {
    if (auto found = bySql_.find(sql); found != bySql_.end()) {
        used_.splice(used_.begin(), used_, found->second);
        return found->second->second;
    }
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v3(db, sql.c_str(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &st, nullptr) !=
        SQLITE_OK) {
        sqlite3_finalize(st);
        return nullptr;
    }
    used_.emplace_front(sql, st);
    bySql_[sql] = used_.begin();
    if (used_.size() > kKept) {
        sqlite3_finalize(used_.back().second);
        // The map entry goes first, since its key is read from the list node.
        bySql_.erase(used_.back().first);
        used_.pop_back();
    }
    return st;
}

void RecentStatements::clear() {
    for (Entry& e : used_) sqlite3_finalize(e.second);
    used_.clear();
    bySql_.clear();
}

}  // namespace qrv
