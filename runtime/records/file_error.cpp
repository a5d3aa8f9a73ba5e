/*
 * Gives error codes their texts and keeps one last file error per thread. driverFileError stores
 * SQLite's result code as text, and describe, heldByAnotherStation and databaseFailed turn it back
 * into a number through primaryCode to tell a lock held elsewhere from a database that cannot be
 * used.
 */
#include "runtime/records/file_error.h"

#include <sqlite3.h>

#include <charconv>
#include <cstring>

namespace qrv {

std::string_view fileErrorText(int code) {
    switch (code) {
        case FileErrorCode::None: return "";
        case FileErrorCode::RecordNotAvailable: return "Record Not Available";
        case FileErrorCode::RecordNotFound: return "Record Not Found";
        case FileErrorCode::DuplicateKey: return "Creates Duplicate Key";
        case FileErrorCode::ChangedByAnotherStation: return "Record Changed By Another Station";
        case FileErrorCode::DriverError: return "File System Error";
        default: return "Unknown Error";
    }
}

std::string systemErrorText(int error) {
    return error != 0 ? std::string(std::strerror(error)) : std::string(fileErrorText(FileErrorCode::DriverError));
}

std::string FileError::describe() const {
    if (code != FileErrorCode::DriverError) return text + " (" + std::to_string(code) + ")";
    std::string described = driverText + " (" + driverCode + ")";
    if (databaseFailed() && !database.empty()) described += " in " + database;
    return described;
}

namespace {

// The database's primary result code of a driver error; -1 when it gave none.
int primaryCode(const FileError& e) {
    int rc = 0;
    const std::string& code = e.driverCode;
    const auto [end, ec] = std::from_chars(code.data(), code.data() + code.size(), rc);
    // Only a driver error whose code is a whole number counts; empty text or trailing characters
    // give -1, which matches no case tested below.
    if (e.code != FileErrorCode::DriverError || ec != std::errc() || end != code.data() + code.size()) return -1;
    // An extended code carries its primary code in the low byte: 517 (SQLITE_BUSY_SNAPSHOT) & 0xff
    // is 5, SQLITE_BUSY.
    return rc & 0xff;
}

}  // namespace

bool FileError::heldByAnotherStation() const { return primaryCode(*this) == SQLITE_BUSY; }

bool FileError::databaseFailed() const {
    switch (primaryCode(*this)) {
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
        case SQLITE_IOERR:
        case SQLITE_FULL:
        case SQLITE_CANTOPEN:
        case SQLITE_PERM: return true;
        default: return false;
    }
}

FileError driverFileError(int rc, std::string text, std::string file, std::string database) {
    FileError e;
    e.code = FileErrorCode::DriverError;
    e.driverCode = std::to_string(rc);
    // A database that could not be opened names its file in its text already.
    if (!database.empty() && text.ends_with(": " + database)) text.resize(text.size() - database.size() - 2);
    e.driverText = std::move(text);
    // Copied from driverText because the parameter has just been moved from.
    e.text = e.driverText;
    e.file = std::move(file);
    e.database = std::move(database);
    return e;
}

namespace {
// Each thread sees its own error, so lastFileError never shows one set by another thread.
thread_local FileError threadLastError;
}

const FileError& lastFileError() { return threadLastError; }
void setLastFileError(const FileError& e) { threadLastError = e; }
void clearLastFileError() {
    FileError& e = threadLastError;
    // With no error set there is nothing to clear, which keeps the call after each successful
    // operation cheap.
    if (e.code == 0) return;
    e.code = 0;
    e.text.clear();
    e.driverCode.clear();
    e.driverText.clear();
    e.file.clear();
    e.key.clear();
}

}  // namespace qrv
