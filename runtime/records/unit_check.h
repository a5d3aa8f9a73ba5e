#pragma once
// Checks that run inside every unit of work's commit over the rows the unit changed. A floor above
// the runtime installs them at start-up (the ledger core its balance rule), so the runtime never
// points up a floor.
//
// A check watches some tables and some of their columns. Every change SQLite makes to a row of a
// watched table while a unit of work is open on the thread (through the record layer or any SQL
// of the program) is handed to the unit's own instance of the check, made at the first such
// change, with the watched columns' values before and after. A row the unit inserted (when the
// check watches some columns) is handed over once, as the unit leaves it, just before the commit,
// and a row it inserted and then removed never: reading a row's columns in the hook has SQLite
// unpack all of them, and a unit may insert hundreds of thousands of rows. Then each instance
// answers whether the unit may commit: a failure refuses the commit, the unit is rolled back and
// its result says why. A unit that touches no watched table pays nothing but the hand-over's test
// of the table's name.
//
// Writes made outside a unit (a single record) are not checked.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/values/result.h"

struct sqlite3;
struct sqlite3_stmt;
struct sqlite3_value;

namespace qrv {

class Database;
class RecordDesc;

// The watched columns of one side (before or after) of a changed row, in the order the check named them.
class WatchedRow {
public:
    // A side of the row SQLite's pre-update hook is handing over; `columns` are the columns' places.
    WatchedRow(sqlite3* db, const int* columns, bool before) : db_(db), columns_(columns), before_(before) {}
    // The row a query selecting the watched columns, in order, is on.
    explicit WatchedRow(sqlite3_stmt* row) : row_(row) {}
    int64_t integer(size_t column) const;
    std::string_view text(size_t column) const;

private:
    sqlite3_value* value(size_t column) const;
    sqlite3* db_ = nullptr;
    const int* columns_ = nullptr;
    bool before_ = false;
    sqlite3_stmt* row_ = nullptr;
};

class UnitCheck {
public:
    virtual ~UnitCheck() = default;
    // A row of the check's `table` (its place in UnitCheckKind::tables) changed: `before` is null for
    // an insert, `after` for a delete.
    virtual void changed(size_t table, const WatchedRow* before, const WatchedRow* after) = 0;
    // Just before the unit commits, reading the files as the unit leaves them; a failure refuses the commit.
    virtual Result beforeCommit() = 0;
    // The unit (or a part of it) has just begun naming one of the check's tables among its files,
    // before writing in them: once per unit, for a check that weighs what stood before.
    virtual void unitNamesTables() {}
};

struct WatchedTable {
    std::string name;
    std::vector<std::string> columns;
};

struct UnitCheckKind {
    std::vector<WatchedTable> tables;
    std::unique_ptr<UnitCheck> (*make)();
};

// Installs a check for every unit of work from now on (at start-up, before the first unit); its
// number serves openUnitCheck().
size_t installUnitCheck(UnitCheckKind kind);

// The instance of check `kind` of the unit open on this thread (made now when the unit has none
// yet); nullptr outside a unit.
UnitCheck* openUnitCheck(size_t kind);

// ---- the database's and the unit's side -------------------------------------------------------

// Hands the connection's row changes to the checks (a connection calls it once, when opened).
void watchUnitChanges(Database& db);
// The record layer made sure of a table: where its watched columns stand is found (again).
void tableReady(Database& db, std::string_view table);
// A unit begins on the database: where the watched columns stand is found again when the schema changed.
void unitBegins(Database& db);
// A unit or a part of it began on these files.
void unitNamesFiles(const std::vector<const RecordDesc*>& files);
// Before the outer unit commits: the first failure of its checks.
Result runUnitChecks();
// The outer unit ended: its checks' instances go.
void endUnitChecks();

}  // namespace qrv
