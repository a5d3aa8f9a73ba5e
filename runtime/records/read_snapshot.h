#pragma once
// One committed state of a database for the length of a reading: a report reads the ledger as it
// stood at its first read to its last, whatever other stations post meanwhile, so a posting shows in
// it whole or not at all.
//
// A ReadSnapshot holds a read transaction (BEGIN, then a first read) on a connection until it goes.
// In WAL mode a reader blocks no writer: other stations post and commit as before, and the reading
// goes on seeing the state it began with. Begun where the connection is in a transaction already (a
// unit of work, or an outer reading), it is part of that one and holds nothing of its own.
//
//     {
//         const qrv::ReadSnapshot reading(qrv::Store::Company);
//         ... every read of the thread's company files sees one state ...
//     }
//     ... the writes the reading gave rise to ...
//
// The reading's thread writes nothing through the connection while it holds the state: a write
// would turn the reading into a writer, holding every other station's writes until its end, or
// failing once another station has written since it began. So a record write of the file manager
// is refused (a driver error) and a unit of work cannot begin; the writes a report makes wait for
// its reading's end. A reading makes no table: the tables of a company are made with it and brought
// up to their descriptors when the program opens it, so a reading needs no check of them and never
// waits for another station's write lock. (A file met inside a reading that has never been made is
// made there, as the only write it makes.)
//
// While the reading holds, SQLite cannot check the write-ahead log back into the database past the
// reading's state: the log grows with what other stations write until the reading ends.

#include <string_view>

#include "runtime/records/record.h"

struct sqlite3;

namespace qrv {

class Database;

// The driver text of a record write refused while its thread reads one state.
inline constexpr std::string_view kWriteWhileReadingSnapshot =
    "a write while the thread reads the database as it stood at one moment";

class ReadSnapshot {
public:
    // This thread's connection to the store's database. A database that cannot be opened or read
    // holds nothing: the reads meet the same failure and report it.
    explicit ReadSnapshot(Store store);
    // A connection of the caller's own (another company's database, opened to read).
    explicit ReadSnapshot(sqlite3* connection);
    ~ReadSnapshot();  // ends the read transaction it began
    ReadSnapshot(const ReadSnapshot&) = delete;
    ReadSnapshot& operator=(const ReadSnapshot&) = delete;

    // Whether this reading began the read transaction (false: part of another, or none could begin).
    bool began() const { return began_; }

private:
    void begin();

    sqlite3* connection_ = nullptr;
    Database* database_ = nullptr;  // the thread's connection, when it is one
    bool began_ = false;
};

}  // namespace qrv
