#pragma once
// The statements a connection prepared last, kept prepared for their next use: a reader that runs
// the same query again and again with other values (a view reading page after page, account after
// account) prepares it once. Only the most recent few are kept, so a long-lived connection does
// not gather a statement for every query it ever ran.
//
// A statement taken is the taker's until it returns: it is reset, with its values cleared, before
// anything else takes a statement of the same connection.

#include <sqlite3.h>

#include <cstddef>
#include <list>
#include <string>
#include <unordered_map>
#include <utility>

namespace qrv {

class RecentStatements {
public:
    static constexpr size_t kKept = 16;

    RecentStatements() = default;
    ~RecentStatements() { clear(); }
    RecentStatements(const RecentStatements&) = delete;
    RecentStatements& operator=(const RecentStatements&) = delete;

    // The statement of `sql` on `db`, prepared now or kept from before; nullptr when it cannot be
    // prepared (sqlite3_errmsg says why).
    sqlite3_stmt* take(sqlite3* db, const std::string& sql);
    void clear();  // finalizes every statement kept

private:
    using Entry = std::pair<std::string, sqlite3_stmt*>;
    std::list<Entry> used_;  // most recently taken first
    std::unordered_map<std::string, std::list<Entry>::iterator> bySql_;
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
