#pragma once
// Error codes and texts of record-file operations, as the runtime numbers them, and the calling
// thread's last file error (what "the runtime's last error" means to the procedures).
//
//   0  no error
//  33  "Record Not Available"  next/previous ran past the end or the beginning; put or delete
//                              without a current record
//  35  "Record Not Found"      a fetch by key found no record with the buffer's key values
//  40  "Creates Duplicate Key" an insert or put would give a unique key a value it already has
//  89  "Record Changed By Another Station"
//                              a put found the stored record different from the record as read
//                              (changed or deleted since)
//  90  the database reported an error: the error text is the driver's own message, and
//      driverCode/driverText give the database's code and message

#include <string>
#include <string_view>

namespace qrv {

namespace FileErrorCode {
enum : int {
    None = 0,
    RecordNotAvailable = 33,
    RecordNotFound = 35,
    DuplicateKey = 40,
    ChangedByAnotherStation = 89,
    DriverError = 90,
};
}

// The runtime's text of an error code ("" for 0).
std::string_view fileErrorText(int code);
// The runtime's text of a failed operation on the file system: the system's message for `error`
// (an errno value), or the text of a driver error when there is none (0).
std::string systemErrorText(int error);

struct FileError {
    int code = 0;
    std::string text;  // the runtime's text, or the driver's message for 90
    std::string driverCode;  // for 90: the database's result code as text
    std::string driverText;  // for 90: the database's message
    std::string file;  // the file's name ("GLMASTER")
    std::string key;  // for 40: the key that would be duplicated
    std::string database;  // for 90: the database file the file lives in, where known

    // "text (code)", or for a driver error "driver text (driver code)" — the error part of messages;
    // a failure of the database itself names its file: "driver text (driver code) in <database>".
    std::string describe() const;
    // A driver error saying that another connection (another station) holds the database's lock.
    bool heldByAnotherStation() const;
    // A driver error of the database itself, not of a record or another station: its file cannot
    // be read or written as a database (damaged, not a database, cut short, the disk full or failing,
    // the file not to be opened or not allowed).
    bool databaseFailed() const;
};

// A driver error (90) with the database's result code and message, of the file in `database`.
FileError driverFileError(int rc, std::string text, std::string file, std::string database = {});

// The calling thread's last file error (code 0 after a successful operation).
const FileError& lastFileError();
void setLastFileError(const FileError& e);
void clearLastFileError();

}  // namespace qrv
