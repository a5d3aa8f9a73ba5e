/*
 * Decides which rows of shared tables still count by asking whether the process named in each row
 * is alive. A process is written as boot:pid:start, built once by thisHolder() and checked by
 * holderRuns(). The number holds use this directly, while prepareHolderTable() and heldRecordsOf()
 * offer the same rule to other tables with a holder column. A number is taken by calling
 * highestHeldNumber() first, then holdNumber() on a higher one, and given back with
 * releaseNumber().
 */
#include "runtime/records/number_holds.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

#include "runtime/records/database.h"

namespace qrv {
namespace {

constexpr const char* kCreateSql =
    "CREATE TABLE IF NOT EXISTS qrv_number_hold (file TEXT NOT NULL, key TEXT NOT NULL, scope TEXT NOT NULL, "
    "number INTEGER NOT NULL, holder TEXT NOT NULL, PRIMARY KEY (file, key, scope, number)) WITHOUT ROWID";
// Highest first, so the reader can stop at the first row whose holder runs.
constexpr const char* kHeldAboveSql =
    "SELECT number, holder FROM qrv_number_hold WHERE file = ?1 AND key = ?2 AND scope = ?3 AND number > ?4 "
    "ORDER BY number DESC";
// A number is held only above every live hold of its place: a hold it replaces is an ended process's.
constexpr const char* kHoldSql =
    "INSERT OR REPLACE INTO qrv_number_hold (file, key, scope, number, holder) VALUES (?1, ?2, ?3, ?4, ?5)";
// Matching the holder keeps a process from deleting a hold that another has since taken over; the
// delete then removes nothing and still ends in SQLITE_DONE.
constexpr const char* kReleaseSql =
    "DELETE FROM qrv_number_hold WHERE file = ?1 AND key = ?2 AND scope = ?3 AND number = ?4 AND holder = ?5";

std::string firstLineOf(const char* path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

// The process's start time in clock ticks after the boot (field 22 of /proc/<pid>/stat); nothing
// when the process does not run or the system does not tell.
std::optional<std::string> startTimeOf(long pid) {
    const std::string stat = firstLineOf(("/proc/" + std::to_string(pid) + "/stat").c_str());
    // The command name stands in parentheses and may itself hold spaces or a ")", so counting
    // starts after the last one. In "812 (my (x) app) S 1 ..." the first word read is S, field 3,
    // which is why the loop begins at 3.
    const size_t commandEnd = stat.rfind(')');
    if (commandEnd == std::string::npos) return std::nullopt;
    std::istringstream fields(stat.substr(commandEnd + 1));
    std::string field;
    for (int i = 3; i <= 22 && fields >> field; ++i)
        if (i == 22) return field;
    return std::nullopt;
}

// Process ids and start ticks begin again at each boot, so they identify a process only together
// with this id. It is empty when the file cannot be read.
const std::string& bootId() {
    static const std::string id = firstLineOf("/proc/sys/kernel/random/boot_id");
    return id;
}

struct Holder {
    std::string boot;
    long pid = 0;
    std::string start;
};

// Splits at the first two colons: "b1:812:99045" gives boot b1, pid 812, start 99045. Fewer
// colons, or a pid that std::stol rejects, give nothing.
std::optional<Holder> parseHolder(std::string_view text) {
    const size_t a = text.find(':');
    const size_t b = a == std::string_view::npos ? a : text.find(':', a + 1);
    if (b == std::string_view::npos) return std::nullopt;
    Holder h{std::string(text.substr(0, a)), 0, std::string(text.substr(b + 1))};
    try {
        h.pid = std::stol(std::string(text.substr(a + 1, b - a - 1)));
    } catch (const std::exception&) { return std::nullopt; }
    return h;
}

void bindPlace(sqlite3_stmt* stmt, const HoldPlace& place) {
    sqlite3_bind_text(stmt, 1, place.file.data(), int(place.file.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(stmt, 2, place.key.data(), int(place.key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(stmt, 3, place.scope.data(), int(place.scope.size()), SQLITE_TRANSIENT);
}

// SQLITE_STATIC is enough because thisHolder() returns a static string that is not changed after
// it is built; the other texts are views and are copied.
void bindHolder(sqlite3_stmt* stmt, int index) {
    const std::string& me = thisHolder();
    sqlite3_bind_text(stmt, index, me.data(), int(me.size()), SQLITE_STATIC);
}

int stepAndReset(sqlite3_stmt* stmt) {
    const int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    return rc;
}

// Runs a statement over one number of a place, named with this process as the holder.
int stepForThisHolder(Database& db, const char* sql, const HoldPlace& place, int64_t number) {
    sqlite3_stmt* stmt = db.statement(sql);
    bindPlace(stmt, place);
    sqlite3_bind_int64(stmt, 4, number);
    bindHolder(stmt, 5);
    return stepAndReset(stmt);
}
}  // namespace

const std::string& thisHolder() {
    static const std::string me = [] {
        const long pid = long(::getpid());
        return bootId() + ":" + std::to_string(pid) + ":" + startTimeOf(pid).value_or("");
    }();
    return me;
}

bool holderRuns(std::string_view text) {
    if (text == thisHolder()) return true;
    const std::optional<Holder> h = parseHolder(text);
    // A pid of 0 or below must stop here, since kill() would take it for a process group. A
    // different boot id means that process is gone.
    if (!h || h->pid <= 0 || h->boot != bootId()) return false;
    // Signal 0 only probes. EPERM means the process exists but belongs to another user, so it
    // counts as running.
    if (h->start.empty()) return ::kill(pid_t(h->pid), 0) == 0 || errno == EPERM;  // no /proc to tell
    // A pid can be reused, so the start times must agree; when no such process exists the empty
    // optional equals no string.
    return startTimeOf(h->pid) == h->start;
}

void bindHolderTableText(sqlite3_stmt* stmt, int index, std::string_view text) {
    sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

std::string holderTableText(sqlite3_stmt* stmt, int column) {
    const unsigned char* text = sqlite3_column_text(stmt, column);
    return text ? reinterpret_cast<const char*>(text) : "";
}

std::vector<HeldRecord> heldRecordsOf(Store store, const char* sql, std::string_view file) {
    Database& db = Database::forStore(store);
    sqlite3_stmt* stmt = db.statement(sql);
    bindHolderTableText(stmt, 1, file);
    std::vector<HeldRecord> rows;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
        rows.push_back({holderTableText(stmt, 0), holderTableText(stmt, 1), holderRuns(holderTableText(stmt, 2))});
    // Reset comes before the throw, so a failed read does not leave the statement open.
    sqlite3_reset(stmt);
    if (rc != SQLITE_DONE) throw DatabaseError(rc, db.lastMessage());
    return rows;
}

void prepareHolderTable(Database& db, const char* createSql, std::string_view table) {
    if (int rc = db.exec(createSql); rc != SQLITE_OK) throw DatabaseError(rc, db.lastMessage() + ": " + db.path());
    std::vector<std::string> ended;
    // Holders are collected and the statement reset before any delete, so the table is not changed
    // while it is being read. DISTINCT checks each process once, however many rows it has.
    sqlite3_stmt* holders = db.statement("SELECT DISTINCT holder FROM " + std::string(table));
    while (sqlite3_step(holders) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(holders, 0);
        std::string holder(text ? reinterpret_cast<const char*>(text) : "");
        if (!holderRuns(holder)) ended.push_back(std::move(holder));
    }
    sqlite3_reset(holders);
    if (ended.empty()) return;
    // Tidying only: a row of an ended process counts for nothing whether or not it is removed, so
    // it never waits for another station's write (a connection opens as a window or a sign-in
    // begins); what another station's lock leaves goes when the next connection opens.
    db.setBusyTimeout(0);
    sqlite3_stmt* drop = db.statement("DELETE FROM " + std::string(table) + " WHERE holder = ?1");
    for (const std::string& holder : ended) {
        sqlite3_bind_text(drop, 1, holder.data(), int(holder.size()), SQLITE_TRANSIENT);
        stepAndReset(drop);
    }
    db.setBusyTimeout(Database::kDefaultBusyMs);
}

void prepareNumberHolds(Database& db) { prepareHolderTable(db, kCreateSql, "qrv_number_hold"); }

int64_t highestHeldNumber(Database& db, const HoldPlace& place, int64_t above) {
    sqlite3_stmt* stmt = db.statement(kHeldAboveSql);
    bindPlace(stmt, place);
    sqlite3_bind_int64(stmt, 4, above);
    // With above at 100 and rows 105 (ended), 103 (running) and 101, the loop passes over 105 and
    // returns 103; with no running holder it returns 100. Leaving by break keeps rc at SQLITE_ROW,
    // so that code is no error below.
    int64_t highest = above;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const auto* holder = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
        if (holderRuns(holder ? holder : "")) {
            highest = sqlite3_column_int64(stmt, 0);
            break;
        }
    }
    sqlite3_reset(stmt);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) throw DatabaseError(rc, db.lastMessage());
    return highest;
}

// Replaces a row already on the number without asking whether its holder runs, so the number must
// lie above what highestHeldNumber() returned.
int holdNumber(Database& db, const HoldPlace& place, int64_t number) {
    return stepForThisHolder(db, kHoldSql, place, number);
}

int releaseNumber(Database& db, const HoldPlace& place, int64_t number) {
    return stepForThisHolder(db, kReleaseSql, place, number);
}

}  // namespace qrv
