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

#include <cstdint>
#include <string>
#include <string_view>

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

// Creates a table whose rows name their process in a column `holder` (`createSql`: its CREATE
// TABLE IF NOT EXISTS) and removes the rows of ended processes. Throws DatabaseError.
void prepareHolderTable(Database& db, const char* createSql, std::string_view table);

// Creates the table of holds where it is missing and removes the holds of ended processes; called
// when a connection opens. Throws DatabaseError when the table cannot be made.
void prepareNumberHolds(Database& db);

// The highest number above `above` that a running process holds at the place; `above` when none.
// Throws DatabaseError.
int64_t highestHeldNumber(Database& db, const HoldPlace& place, int64_t above);
// Holds the number for this process: SQLite's result code (SQLITE_DONE when held).
int holdNumber(Database& db, const HoldPlace& place, int64_t number);
// Gives a number this process held back: SQLite's result code (SQLITE_DONE when done).
int releaseNumber(Database& db, const HoldPlace& place, int64_t number);

}  // namespace qrv
