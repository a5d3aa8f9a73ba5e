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
    if (code == FileErrorCode::DriverError) return driverText + " (" + driverCode + ")";
    return text + " (" + std::to_string(code) + ")";
}

bool FileError::heldByAnotherStation() const {
    int rc = 0;
    const auto [end, ec] = std::from_chars(driverCode.data(), driverCode.data() + driverCode.size(), rc);
    return code == FileErrorCode::DriverError && ec == std::errc() && end == driverCode.data() + driverCode.size() &&
           (rc & 0xff) == SQLITE_BUSY;
}

namespace {
thread_local FileError threadLastError;
}

const FileError& lastFileError() { return threadLastError; }
void setLastFileError(const FileError& e) { threadLastError = e; }
void clearLastFileError() {
    FileError& e = threadLastError;
    if (e.code == 0) return;
    e.code = 0;
    e.text.clear();
    e.driverCode.clear();
    e.driverText.clear();
    e.file.clear();
    e.key.clear();
}

}  // namespace qrv
