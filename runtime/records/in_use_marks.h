#pragma once
// Records open in a form: while a window holds a record open to change it, a mark in the record's
// database names the record (its file and a text that identifies it), the user and the process
// (runtime/records/number_holds.h: thisHolder). Work that must not touch a record someone is typing into
// (posting it, moving it) reads the marks in its own unit of work and leaves such records alone.
//
// A mark counts while its process runs: a process that ended in any way, a kill included, holds
// nothing open, and its marks are removed when a connection next opens the database. The marks
// live in the table "qrv_in_use", never in a record file.
//
//     InUseMark mark(Store::Company, "GLTRANSGROUP", std::to_string(id), user);
//     if (!mark.held()) ... refuse to open the form: mark.error() says why
//     ... the form runs; the mark goes with the object ...
//     for (const RecordInUse& r : recordsInUse(Store::Company, "GLTRANSGROUP")) ...

#include <string>
#include <string_view>
#include <vector>

#include "runtime/records/record.h"

namespace qrv {

class Database;

class InUseMark {
public:
    // Marks the record as open in this process: written at once (inside the thread's unit of work
    // when one is open), so that it is seen before the record is touched.
    InUseMark(Store store, std::string file, std::string record, std::string user);
    ~InUseMark();  // removes the mark
    InUseMark(const InUseMark&) = delete;
    InUseMark& operator=(const InUseMark&) = delete;

    [[nodiscard]] bool held() const { return id_ != 0; }
    // Why the mark could not be written.
    const std::string& error() const { return error_; }

private:
    std::string databasePath_;
    long long id_ = 0;
    std::string error_;
};

struct RecordInUse {
    std::string record;
    std::string user;
};

// The records of the file open in a form of a running process (this one included). Throws
// DatabaseError when the marks cannot be read.
std::vector<RecordInUse> recordsInUse(Store store, std::string_view file);

// Creates the table of marks where it is missing and removes the marks of ended processes; called
// when a connection opens. Throws DatabaseError when the table cannot be made.
void prepareInUseMarks(Database& db);

}  // namespace qrv
