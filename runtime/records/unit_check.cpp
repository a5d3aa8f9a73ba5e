#include "runtime/records/unit_check.h"

#include <sqlite3.h>
#include <strings.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <exception>

#include "runtime/records/database.h"
#include "runtime/records/database_error.h"
#include "runtime/records/record.h"
#include "runtime/records/statement_cache.h"
#include "runtime/records/transaction.h"

namespace qrv {
namespace {

struct Watched {
    size_t kind;
    size_t table;  // its place in the kind's tables
    const WatchedTable* spec;
};

// Installed at start-up, before any unit begins; read without a lock afterwards.
std::vector<UnitCheckKind>& kinds() {
    static std::vector<UnitCheckKind> all;
    return all;
}
std::vector<Watched>& watched() {
    static std::vector<Watched> all;
    return all;
}

// The open unit's instances, by kind, and whether a change of a watched table could not be read.
thread_local std::vector<std::unique_ptr<UnitCheck>> instances;
thread_local std::vector<bool> tablesNamed;  // by kind: the instance was told
thread_local bool unreadableChange = false;

// The places in watched() of the tables a name SQLite hands over matches (both as the descriptor
// names them). SQLite hands the same text of a table's name over row after row: the matches of the
// last few names are kept, each checked against its name once, as the text may come back naming
// another table after a change of the schema.
class WatchedByName {
public:
    const std::vector<size_t>& of(const char* table) {
        for (Slot& s : slots_)
            if (s.table == table && s.installed == kinds().size() && std::strcmp(s.name.c_str(), table) == 0)
                return s.matches;
        Slot& s = slots_[next_++ % slots_.size()];
        s.table = table;
        s.installed = kinds().size();
        s.name = table;
        s.matches.clear();
        const std::vector<Watched>& all = watched();
        for (size_t i = 0; i < all.size(); ++i)
            if (all[i].spec->name == s.name) s.matches.push_back(i);
        return s.matches;
    }

private:
    struct Slot {
        const char* table = nullptr;
        size_t installed = 0;  // how many kinds were installed when the matches were found
        std::string name;
        std::vector<size_t> matches;
    };
    std::array<Slot, 8> slots_;
    size_t next_ = 0;
};
thread_local WatchedByName watchedByName;

// The rows the open unit inserted into one watched table of one database, by row number, in runs
// kept sorted; read as the unit leaves them just before it commits.
class InsertedRows {
public:
    InsertedRows(Database* db, size_t watched) : db_(db), watched_(watched) {}
    bool of(const Database* db, size_t watched) const { return db == db_ && watched == watched_; }
    bool has(int64_t row) const {
        const auto after = runAfter(row);
        return after != runs_.begin() && row <= std::prev(after)->last;
    }
    // Rows mostly come in order, each after the row before.
    void add(int64_t row) {
        if (runs_.empty() || row > runs_.back().last + 1) {
            runs_.push_back({row, row});
        } else if (row == runs_.back().last + 1) {
            ++runs_.back().last;
        } else if (!has(row)) {
            runs_.insert(runAfter(row), {row, row});
        }
    }
    // Hands each row still there to the check's instance.
    void handOver() const;

private:
    struct Run {
        int64_t first;
        int64_t last;
    };
    // The first run beginning after `row`.
    std::vector<Run>::const_iterator runAfter(int64_t row) const {
        return std::upper_bound(runs_.begin(), runs_.end(), row,
                                [](int64_t r, const Run& run) { return r < run.first; });
    }
    Database* db_;
    size_t watched_;
    std::vector<Run> runs_;
};
thread_local std::vector<InsertedRows> insertedRows;

InsertedRows& insertedInto(Database* db, size_t watched) {
    for (InsertedRows& rows : insertedRows)
        if (rows.of(db, watched)) return rows;
    return insertedRows.emplace_back(db, watched);
}

void InsertedRows::handOver() const {
    const Watched& w = watched()[watched_];
    std::string sql = "SELECT ";
    for (const std::string& column : w.spec->columns) sql += (sql.size() > 7 ? ",\"" : "\"") + column + "\"";
    sql += " FROM \"" + w.spec->name + "\" WHERE rowid BETWEEN ?1 AND ?2 ORDER BY rowid";
    const TakenStatement rows{db_->statement(sql)};
    UnitCheck* check = openUnitCheck(w.kind);
    const WatchedRow after(rows.st);
    for (const Run& run : runs_) {
        sqlite3_bind_int64(rows.st, 1, run.first);
        sqlite3_bind_int64(rows.st, 2, run.last);
        int rc;
        while ((rc = sqlite3_step(rows.st)) == SQLITE_ROW) check->changed(w.table, nullptr, &after);
        sqlite3_reset(rows.st);
        if (rc != SQLITE_DONE) throw DatabaseError(rc, db_->lastMessage());
    }
}

void rowChanging(void* context, sqlite3* db, int op, const char* database, const char* table, sqlite3_int64 oldRow,
                 sqlite3_int64 newRow) {
    if (!inTransaction() || std::strcmp(database, "main") != 0) return;
    const std::vector<size_t>& matches = watchedByName.of(table);
    if (matches.empty()) return;
    const std::vector<Watched>& all = watched();
    Database* const connection = static_cast<Database*>(context);
    for (size_t i : matches) {
        const std::vector<std::vector<int>>& places = connection->watchedColumns().places;
        const std::vector<int>* columns = i < places.size() ? &places[i] : nullptr;
        if (!columns || columns->size() != all[i].spec->columns.size()) {
            unreadableChange = true;
            continue;
        }
        try {
            // Of a row the unit inserted, before or after: the reading at commit hands it over.
            bool readBefore = op != SQLITE_INSERT, readAfter = op != SQLITE_DELETE;
            if (!columns->empty()) {
                InsertedRows& inserted = insertedInto(connection, i);
                readBefore = readBefore && !inserted.has(oldRow);
                if (op == SQLITE_INSERT) {
                    inserted.add(newRow);
                    readAfter = false;
                } else if (readAfter && inserted.has(newRow)) {
                    readAfter = false;
                }
            }
            if (!readBefore && !readAfter) continue;
            UnitCheck* check = openUnitCheck(all[i].kind);
            const WatchedRow before(db, columns->data(), true), after(db, columns->data(), false);
            check->changed(all[i].table, readBefore ? &before : nullptr, readAfter ? &after : nullptr);
        } catch (...) { unreadableChange = true; }
    }
}

// The places of `columns` in the table, or nothing when the table or a column is missing.
std::vector<int> placesOf(Database& db, const WatchedTable& table) {
    std::vector<int> places(table.columns.size(), -1);
    sqlite3_stmt* info = nullptr;
    const std::string sql = "PRAGMA table_info(\"" + table.name + "\")";
    if (sqlite3_prepare_v2(db.handle(), sql.c_str(), -1, &info, nullptr) != SQLITE_OK) return {};
    while (sqlite3_step(info) == SQLITE_ROW) {
        const char* name = reinterpret_cast<const char*>(sqlite3_column_text(info, 1));
        for (size_t c = 0; c < table.columns.size(); ++c)
            if (name && strcasecmp(name, table.columns[c].c_str()) == 0) places[c] = sqlite3_column_int(info, 0);
    }
    sqlite3_finalize(info);
    for (int p : places)
        if (p < 0) return {};
    return places;
}

}  // namespace

sqlite3_value* WatchedRow::value(size_t column) const {
    sqlite3_value* v = nullptr;
    const int rc =
        before_ ? sqlite3_preupdate_old(db_, columns_[column], &v) : sqlite3_preupdate_new(db_, columns_[column], &v);
    return rc == SQLITE_OK ? v : nullptr;
}

int64_t WatchedRow::integer(size_t column) const {
    if (row_) return sqlite3_column_int64(row_, int(column));
    sqlite3_value* v = value(column);
    return v ? sqlite3_value_int64(v) : 0;
}

std::string_view WatchedRow::text(size_t column) const {
    if (row_) {
        const unsigned char* t = sqlite3_column_text(row_, int(column));
        return t ? std::string_view(reinterpret_cast<const char*>(t), size_t(sqlite3_column_bytes(row_, int(column))))
                 : std::string_view();
    }
    sqlite3_value* v = value(column);
    const unsigned char* t = v ? sqlite3_value_text(v) : nullptr;
    return t ? std::string_view(reinterpret_cast<const char*>(t), size_t(sqlite3_value_bytes(v))) : std::string_view();
}

size_t installUnitCheck(UnitCheckKind kind) {
    kinds().push_back(std::move(kind));
    // The specs' addresses move with the kinds: the flat list is made again.
    watched().clear();
    for (size_t k = 0; k < kinds().size(); ++k)
        for (size_t t = 0; t < kinds()[k].tables.size(); ++t) watched().push_back({k, t, &kinds()[k].tables[t]});
    return kinds().size() - 1;
}

UnitCheck* openUnitCheck(size_t kind) {
    if (!inTransaction() || kind >= kinds().size()) return nullptr;
    if (instances.size() < kinds().size()) instances.resize(kinds().size());
    if (!instances[kind]) instances[kind] = kinds()[kind].make();
    return instances[kind].get();
}

void watchUnitChanges(Database& db) { sqlite3_preupdate_hook(db.handle(), &rowChanging, &db); }

void tableReady(Database& db, std::string_view table) {
    const std::vector<Watched>& all = watched();
    std::vector<std::vector<int>>& places = db.watchedColumns().places;
    for (size_t i = 0; i < all.size(); ++i) {
        if (all[i].spec->name.size() != table.size() ||
            strncasecmp(all[i].spec->name.c_str(), table.data(), table.size()) != 0)
            continue;
        places.resize(all.size());
        places[i] = placesOf(db, *all[i].spec);
    }
}

void unitBegins(Database& db) {
    const std::vector<Watched>& all = watched();
    if (all.empty()) return;
    sqlite3_stmt* version = db.statement("PRAGMA schema_version");
    const int64_t schema = sqlite3_step(version) == SQLITE_ROW ? sqlite3_column_int64(version, 0) : -1;
    sqlite3_reset(version);
    Database::WatchedColumns& found = db.watchedColumns();
    if (schema == found.schemaVersion && found.places.size() == all.size()) return;
    found.places.clear();
    for (const Watched& w : all) found.places.push_back(placesOf(db, *w.spec));
    found.schemaVersion = schema;
}

void unitNamesFiles(const std::vector<const RecordDesc*>& files) {
    for (const Watched& w : watched()) {
        if (w.kind < tablesNamed.size() && tablesNamed[w.kind]) continue;
        for (const RecordDesc* f : files) {
            if (strcasecmp(f->fileName().c_str(), w.spec->name.c_str()) != 0) continue;
            UnitCheck* check = openUnitCheck(w.kind);
            if (!check) return;
            tablesNamed.resize(kinds().size());
            tablesNamed[w.kind] = true;
            try {
                check->unitNamesTables();
            } catch (...) {
                // what stood before stays unknown: the check then weighs everything it finds
            }
            break;
        }
    }
}

Result runUnitChecks() {
    try {
        for (const InsertedRows& rows : insertedRows) rows.handOver();
    } catch (...) { unreadableChange = true; }
    if (unreadableChange)
        return Result::failed("A change to the ledger's files could not be checked, so it was not saved.")
            .withTitle("Change Refused");
    try {
        for (const std::unique_ptr<UnitCheck>& check : instances)
            if (check)
                if (Result r = check->beforeCommit(); r.failed()) return r;
    } catch (const std::exception& e) {
        return Result::failed(std::string("The change could not be checked (") + e.what() + "), so it was not saved.")
            .withTitle("Change Refused");
    }
    return {};
}

void endUnitChecks() {
    instances.clear();
    tablesNamed.clear();
    insertedRows.clear();
    unreadableChange = false;
}

}  // namespace qrv
