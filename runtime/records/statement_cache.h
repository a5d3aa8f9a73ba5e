#pragma once
// The statements a connection keeps prepared, by their SQL. Two kinds are kept:
//  - fixed statements (the record layer's writes and lookups, the holds and marks), prepared once
//    and kept for the connection's life;
//  - recent queries, run again and again with other values (a view reading page after page, account
//    after account): only the most recent few are kept, so a long-lived connection does not gather
//    a statement for every query it ever ran.
// A statement that cannot be prepared throws DatabaseError (SQLite's message) and nothing is kept
// of it.
//
// A statement handed out is the caller's until it returns: it is reset (a recent one in a
// TakenStatement, which also clears its values) before anything else uses the same statement.

#include <sqlite3.h>

#include <cstddef>
#include <list>
#include <string>
#include <unordered_map>
#include <utility>

namespace qrv {

class StatementCache {
public:
    static constexpr size_t kRecentKept = 16;

    StatementCache() = default;
    ~StatementCache() { clear(); }
    StatementCache(const StatementCache&) = delete;
    StatementCache& operator=(const StatementCache&) = delete;

    // The fixed statement of `sql` on `db`, prepared now or kept from before. Throws DatabaseError.
    sqlite3_stmt* fixed(sqlite3* db, const std::string& sql);
    // The recent query `sql` on `db`, prepared now or kept from before; the least recently used one
    // is let go when more than kRecentKept are kept. Throws DatabaseError.
    sqlite3_stmt* recent(sqlite3* db, const std::string& sql);
    void clear();  // finalizes every statement kept

private:
    using Entry = std::pair<std::string, sqlite3_stmt*>;
    std::unordered_map<std::string, sqlite3_stmt*> fixed_;
    std::list<Entry> recent_;  // most recently used first
    std::unordered_map<std::string, std::list<Entry>::iterator> recentBySql_;
};

// Resets a taken statement and clears its values when it goes out of scope.
struct TakenStatement {
    sqlite3_stmt* st = nullptr;
    ~TakenStatement() {
        if (st == nullptr) return;
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
    }
};

}  // namespace qrv
