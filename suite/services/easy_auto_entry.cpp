/*
 * Stores typed values in an SQLite table and ranks them by a rising counter instead of a clock.
 * The public methods lock the mutex and then use one shared connection, which is opened on first
 * need and not by InitGlobals. Remembering may create the store file, while reading entries does
 * not. After CloseWindow the store stays shut until InitGlobals names a file again. Database
 * failures are not reported: nothing is remembered, or the list comes back short or empty.
 */
#include "suite/services/easy_auto_entry.h"

#include <sqlite3.h>

#include "runtime/values/text.h"

namespace qrv {

namespace {

// An empty prefix matches every text, which is how Entries lists everything when nothing has been
// typed.
bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && upper(text.substr(0, prefix.size())) == upper(prefix);
}

// One prepared statement, finalized when it goes out of scope.
class Statement {
public:
    // If preparing fails, stmt_ stays null and the object tests false; callers check that before
    // binding. Finalizing a null statement does nothing.
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    explicit operator bool() const { return stmt_ != nullptr; }
    Statement& bind(int i, std::string_view s) {
        // SQLITE_TRANSIENT makes SQLite copy the text at once, so temporaries such as
        // upper(section) may be bound.
        sqlite3_bind_text(stmt_, i, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& bind(int i, long long v) {
        sqlite3_bind_int64(stmt_, i, v);
        return *this;
    }
    // True only when a row is ready. An INSERT or DELETE that succeeds therefore gives false too,
    // and a read that fails ends like one that has run out of rows.
    bool step() { return sqlite3_step(stmt_) == SQLITE_ROW; }
    std::string text(int col) const {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, col));
        return p ? std::string(p, static_cast<size_t>(sqlite3_column_bytes(stmt_, col))) : std::string();
    }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

// The primary key allows one row per section, field and value; the ON CONFLICT clause in Remember
// depends on it.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS entries(section TEXT NOT NULL, field TEXT NOT NULL, value TEXT NOT NULL,"
    " used INTEGER NOT NULL, PRIMARY KEY(section, field, value))";

}  // namespace

EasyAutoEntry::~EasyAutoEntry() { closeStore(); }

void EasyAutoEntry::closeStore() const {
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

// Returns the connection already open, if there is one, and null when the store is closed or has
// no name. SQLITE_OPEN_NOMUTEX fits because mutex_ already serialises use of the connection.
sqlite3* EasyAutoEntry::open(bool create) const {
    if (db_ || closed_ || storeFile_.empty()) return db_;
    std::error_code ec;
    if (!create && !std::filesystem::exists(storeFile_, ec)) return nullptr;
    const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0) | SQLITE_OPEN_NOMUTEX;
    // SQLite can leave a handle behind even when opening fails, so it is closed here. db_ is then
    // null again and the next call makes a new attempt.
    if (sqlite3_open_v2(storeFile_.c_str(), &db_, flags, nullptr) != SQLITE_OK ||
        sqlite3_busy_timeout(db_, 5000) != SQLITE_OK ||
        sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK) {
        closeStore();
    }
    return db_;
}

// Only notes the new path and drops the old connection; the file itself is opened by the next
// Remember or Entries.
void EasyAutoEntry::InitGlobals(const std::filesystem::path& storeFile, int, std::string_view) {
    std::lock_guard lock(mutex_);
    closeStore();
    storeFile_ = storeFile;
    closed_ = false;
}

void EasyAutoEntry::SetStatus(int on, int) {
    std::lock_guard lock(mutex_);
    on_ = on != 0;
}

void EasyAutoEntry::CloseWindow() {
    std::lock_guard lock(mutex_);
    closeStore();
    closed_ = true;
}

std::filesystem::path EasyAutoEntry::storeFile() const {
    std::lock_guard lock(mutex_);
    return storeFile_;
}

bool EasyAutoEntry::on() const {
    std::lock_guard lock(mutex_);
    return on_;
}

bool EasyAutoEntry::closed() const {
    std::lock_guard lock(mutex_);
    return closed_;
}

// Trailing spaces are cut first, so "ABC  " and "ABC" are one entry and an all-blank value is
// dropped. Section and field are stored in upper case, but the value keeps its case.
void EasyAutoEntry::Remember(std::string_view section, std::string_view field, std::string_view value) {
    while (!value.empty() && value.back() == ' ') value.remove_suffix(1);
    std::lock_guard lock(mutex_);
    if (!on_ || value.empty()) return;
    sqlite3* db = open(true);
    if (!db) return;
    const std::string sec = upper(section), fld = upper(field);
    // The new rank is one above the highest in the whole table. If that is 41, a value typed again
    // moves to 42 and so to the front of its list, without a second row.
    Statement add(db,
                  "INSERT INTO entries(section, field, value, used) VALUES(?1, ?2, ?3,"
                  " (SELECT COALESCE(MAX(used), 0) + 1 FROM entries))"
                  " ON CONFLICT(section, field, value) DO UPDATE SET used = excluded.used");
    if (add) add.bind(1, sec).bind(2, fld).bind(3, value).step();
    // Keeps the kEntriesPerField highest ranks of this field: the 101st different value pushes out
    // the one unused for longest.
    Statement prune(db,
                    "DELETE FROM entries WHERE section = ?1 AND field = ?2 AND value NOT IN"
                    " (SELECT value FROM entries WHERE section = ?1 AND field = ?2 ORDER BY used DESC LIMIT ?3)");
    if (prune) prune.bind(1, sec).bind(2, fld).bind(3, static_cast<long long>(kEntriesPerField)).step();
}

std::vector<std::string> EasyAutoEntry::Entries(std::string_view section, std::string_view field,
                                                std::string_view typed) const {
    std::vector<std::string> out;
    std::lock_guard lock(mutex_);
    if (!on_) return out;
    sqlite3* db = open(false);
    if (!db) return out;
    Statement q(db, "SELECT value FROM entries WHERE section = ?1 AND field = ?2 ORDER BY used DESC");
    if (!q) return out;
    q.bind(1, upper(section)).bind(2, upper(field));
    while (q.step()) {
        std::string v = q.text(0);
        if (startsWithNoCase(v, typed)) out.push_back(std::move(v));
    }
    return out;
}

}  // namespace qrv
