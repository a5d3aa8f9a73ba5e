/*
 * Copies files attached to IMAGES rows into the company's folder, hands out readable copies and
 * removes them. storedCopyOf is the one place that turns a row number into a path, so storing,
 * extracting and removing agree on it. The row must therefore have its RECORDID before its file is
 * stored. The three registered procedures wrap these functions around the thread's IMG buffer, and
 * extraction leaves its path in PDFFILENAME.
 */
#include "suite/services/attached_files.h"

#include <sys/stat.h>

#include <ctime>
#include <system_error>

#include "runtime/files/file_replace.h"
#include "runtime/files/installation_folder.h"
#include "runtime/files/user_file_name.h"
#include "runtime/records/database.h"
#include "runtime/values/date.h"
#include "runtime/files/private_temp.h"
#include "runtime/values/text.h"
#include "suite/services/report_globals.h"
#include "suite/services/procedure_registry.h"

namespace qrv {

namespace {

std::filesystem::path attachmentsFolder() { return std::filesystem::path(dataFolder()) / kAttachmentsFolderName; }

// Fills `local` only when it returns true; an empty path or a failed stat leaves it untouched.
bool modified(const std::string& path, std::tm& local) {
    struct stat info {};
    if (path.empty() || ::stat(path.c_str(), &info) != 0) return false;
    const std::time_t when = info.st_mtime;
    return ::localtime_r(&when, &local) != nullptr;
}

// The user's file name: the text after the last separator of either kind.
std::string fileNameOf(const std::string& path) {
    // Both separators count, as the path may come from Windows: "C:\docs\deed.pdf" gives
    // "deed.pdf". A path ending in a separator gives an empty name.
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::filesystem::path storedCopyOf(uint32_t recordId) { return attachmentsFolder() / std::to_string(recordId); }

bool storeAttachedFile(const IMAGESRecord& row, std::string* error) {
    std::error_code ec;
    std::filesystem::create_directories(attachmentsFolder(), ec);
    const std::filesystem::path source(clip(row.FILEPATH.str()));
    // Whatever name leads to it, no ledger database is copied among the attachments.
    if (const std::optional<std::string> why = refuseUserFile(source, FileUse::Read)) {
        if (error) *error = userFileRefusal(userFileShown(source.string()), *why, FileUse::Read);
        return false;
    }
    // Skipped when creating the folder already failed, so that error is kept. A directory exists
    // without being a regular file, so an error is set here to stop it before the copy.
    if (!ec && !std::filesystem::is_regular_file(source, ec))
        ec = std::make_error_code(std::errc::no_such_file_or_directory);
    if (ec) {
        if (error) *error = source.string() + ": " + ec.message();
        return false;
    }
    // Stored whole or not at all: a copy cut off midway (a kill, a full disk) leaves the copy
    // stored before, never part of the new one.
    if (!copyFileReplacing(source, storedCopyOf(row.RECORDID))) {
        if (error) *error = source.string() + ": the copy could not be stored whole";
        return false;
    }
    return true;
}

// A copy that is already gone is no error, and any other failure is ignored as well.
void removeAttachedFile(uint32_t recordId) {
    std::error_code ignored;
    std::filesystem::remove(storedCopyOf(recordId), ignored);
}

std::string extractAttachedFile(const IMAGESRecord& row) {
    std::error_code ec;
    const std::filesystem::path stored = storedCopyOf(row.RECORDID);
    if (!std::filesystem::is_regular_file(stored, ec)) return {};
    std::string name = fileNameOf(clip(row.FILEPATH.str()));
    // "." and ".." would name a folder instead of a file, so the row number stands in: row 12
    // becomes "12".
    if (name.empty() || name == "." || name == "..") name = std::to_string(row.RECORDID);
    const std::string temporary = privateTempFolder();
    if (temporary.empty()) return {};
    // One folder per row keeps equal names apart: rows 12 and 15 may both hold "scan.pdf".
    const std::filesystem::path folder =
        std::filesystem::path(temporary) / ("attachment-" + std::to_string(row.RECORDID));
    std::filesystem::create_directories(folder, ec);
    const std::filesystem::path copy = folder / name;
    // Without overwrite_existing, extracting the same row twice would fail on the earlier copy.
    if (!ec) std::filesystem::copy_file(stored, copy, std::filesystem::copy_options::overwrite_existing, ec);
    return ec ? std::string() : copy.string();
}

Date fileDate(const std::string& path) {
    std::tm t{};
    // tm_mon counts from 0 and tm_year from 1900, so 2 and 124 become March 2024.
    return modified(path, t) ? makeDate(t.tm_mon + 1, t.tm_mday, t.tm_year + 1900) : Date();
}

Time fileTime(const std::string& path) {
    std::tm t{};
    return modified(path, t) ? makeTime(t.tm_hour, t.tm_min, t.tm_sec) : Time();
}

void STOREIMAGEFILE() { (void)storeAttachedFile(IMG, nullptr); }
// A failed extraction returns "", which also clears a path left by an earlier call.
void EXTRACTIMAGEFILE() { PDFFILENAME.set(Str<250>(extractAttachedFile(IMG))); }
void REMOVEIMAGEFILE() { removeAttachedFile(IMG.RECORDID); }

QRV_REGISTER_PROCEDURE("STOREIMAGEFILE", &STOREIMAGEFILE);
QRV_REGISTER_PROCEDURE("EXTRACTIMAGEFILE", &EXTRACTIMAGEFILE);
QRV_REGISTER_PROCEDURE("REMOVEIMAGEFILE", &REMOVEIMAGEFILE);

}  // namespace qrv
