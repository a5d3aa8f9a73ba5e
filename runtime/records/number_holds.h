#pragma once
// Automatic numbers held for records not yet added. A form's insert shows the number its record will
// have and holds it until the record is added or the window ends; the hold is a row of the table
// "qrv_number_hold" in the file's database, never a record of the file — lists and pickers never
// see it, and no other key of the file is taken by a blank record.
//
// Each hold names the process that made it (its holder). A hold counts while its holder runs: the
// numbering of every station skips the numbers held by live processes and takes those of ended
// ones again at once. Holds of ended processes are removed when a connection opens the database
// (the next start after a crash).

#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/records/record.h"

namespace qrv {

class Database;

// Where a number is held: the file, its key and the values of the key's other components.
struct HoldPlace {
    std::string_view file;
    std::string_view key;
    std::string_view scope;
};

// This process as holds name it: the boot, the process id and the process's start time.
const std::string& thisHolder();
// Whether the process a hold names still runs (on this machine, since its last start).
bool holderRuns(std::string_view holder);

// A text bound to, or read from, a statement over such a table (a missing text reads as "").
void bindHolderTableText(sqlite3_stmt* stmt, int index, std::string_view text);
std::string holderTableText(sqlite3_stmt* stmt, int column);

// A row of such a table that names a record of a file: the record, its user and whether its holder runs.
struct HeldRecord {
    std::string record;
    std::string user;
    bool holderRuns = false;
};
// The rows `sql` selects (record, user, holder; its one parameter the file) on this thread's
// connection to the store's database. Throws DatabaseError.
std::vector<HeldRecord> heldRecordsOf(Store store, const char* sql, std::string_view file);

// Creates a table whose rows name their process in a column `holder` (`createSql`: its CREATE
// TABLE IF NOT EXISTS) and removes the rows of ended processes unless another station is writing
// (they count for nothing meanwhile). Throws DatabaseError.
void prepareHolderTable(Database& db, const char* createSql, std::string_view table);

// Creates the table of holds where it is missing and removes the holds of ended processes (as
// above); called when a connection opens. Throws DatabaseError when the table cannot be made.
void prepareNumberHolds(Database& db);

// The highest number above `above` that a running process holds at the place; `above` when none.
// Throws DatabaseError.
int64_t highestHeldNumber(Database& db, const HoldPlace& place, int64_t above);
// Holds the number for this process: SQLite's result code (SQLITE_DONE when held).
int holdNumber(Database& db, const HoldPlace& place, int64_t number);
// Gives a number this process held back: SQLite's result code (SQLITE_DONE when done).
int releaseNumber(Database& db, const HoldPlace& place, int64_t number);

}  // namespace qrv
