/*
 * Opens a SQLite database, runs the integrity check on it and joins the lines it reports into one
 * text. A small owning class opens and closes the connection and hands back rows as text.
 */
#include "support/balance_rule.h"

#include <sqlite3.h>

#include <utility>
#include <vector>

namespace qrvtest {
namespace {

class Connection {
public:
    explicit Connection(const std::string& path) {
        // Without the create flag a missing file is an error, not a new empty database.
        if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            // A failed open can still leave a handle, which has to be closed; the null then keeps
            // the destructor from closing it twice.
            sqlite3_close(db_);
            db_ = nullptr;
        }
    }
    ~Connection() { sqlite3_close(db_); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    sqlite3* get() const { return db_; }

    // Each row's columns as text.
    std::vector<std::vector<std::string>> rows(const char* sql) const {
        std::vector<std::vector<std::string>> out;
        sqlite3_stmt* s = nullptr;
        if (!db_ || sqlite3_prepare_v2(db_, sql, -1, &s, nullptr) != SQLITE_OK) return out;
        while (sqlite3_step(s) == SQLITE_ROW) {
            std::vector<std::string> row;
            for (int c = 0; c < sqlite3_column_count(s); ++c) {
                const unsigned char* t = sqlite3_column_text(s, c);
                // A NULL column has no text pointer and becomes an empty string.
                row.emplace_back(t ? reinterpret_cast<const char*>(t) : "");
            }
            out.push_back(std::move(row));
        }
        sqlite3_finalize(s);
        return out;
    }

private:
    sqlite3* db_ = nullptr;
};

}  // namespace

std::string integrityCheck(const std::string& databasePath) {
    Connection db(databasePath);
    if (!db.get()) return "cannot open " + databasePath;
    std::string found;
    for (auto& r : db.rows("PRAGMA integrity_check")) found += (found.empty() ? "" : "; ") + r[0];
    return found;
}

}  // namespace qrvtest
