/*
 * Keeps the process-wide state a designer report starts from and decides which paths its report
 * file may be read from or saved to. The one designer is an atomic flag, and the shipped folder
 * sits behind a mutex. Reads search the report folders and then the shipped folder, while saves go
 * to the report folders alone, so a changed copy is found before the shipped one.
 */
#include "frame/designer/designer_settings.h"

#include <algorithm>
#include <mutex>
#include <system_error>

#include "runtime/records/database.h"
#include "runtime/windows/display.h"
#include "runtime/files/folder_file.h"
#include "runtime/files/path_within.h"
#include "runtime/values/text.h"
#include "suite/services/report_designer_file_dialog.h"

namespace qrv {

std::atomic<int32_t> FRB_REPORTEDITACTION{0};
Shared<Str<128>> FRB_REPORTSEARCHPATH;
Shared<Str<80>> FRB_REPORTFILENAME;
std::atomic<uint8_t> FRB_USESAVEDDEVMODE{0};
Shared<Str<7>> FRB_LIBLANGUAGE;

namespace {

std::atomic<bool> designerTaken{false};
std::mutex shippedMutex;
std::filesystem::path shippedFolder;

std::string slashes(std::string_view text) {
    std::string s(text);
    for (char& c : s)
        if (c == '\\') c = '/';
    return s;
}

}  // namespace

bool takeDesigner() {
    bool expected = false;
    return designerTaken.compare_exchange_strong(expected, true);
}
// Clears the flag whoever holds it, so call it only after a takeDesigner that returned true.
void releaseDesigner() { designerTaken.store(false); }
bool designerOpen() { return designerTaken.load(); }

std::string designerReportFile(std::string_view searchPath, std::string_view fileName) {
    const std::string path = slashes(clip(searchPath)), name = slashes(clip(fileName));
    // Without a file name the result is empty even when a path is given, so a bare folder does not
    // pass for a report file.
    if (path.empty() || name.empty()) return name;
    return path.back() == '/' ? path + name : path + "/" + name;
}

void setShippedReportFolder(std::filesystem::path folder) {
    std::lock_guard lock(shippedMutex);
    shippedFolder = std::move(folder);
}

std::filesystem::path shippedReportFolder() {
    std::lock_guard lock(shippedMutex);
    return shippedFolder;
}

std::filesystem::path shippedDefinition(std::string_view type) {
    return shippedReportFolder() / (std::string(type) + ".rpt");
}

std::vector<std::filesystem::path> reportSearchFolders() {
    std::vector<std::filesystem::path> folders = reportDesignerFolders();
    if (!shippedReportFolder().empty()) folders.push_back(shippedReportFolder());
    return folders;
}

std::optional<std::filesystem::path> readableReportFile(const std::string& name, bool* outside) {
    if (outside) *outside = false;
    if (clip(name).empty()) return std::nullopt;
    const FolderFile found = fileInFolders(reportSearchFolders(), name);
    // Ends here both when the file was found and when it was merely missing; only a name outside
    // the folders goes on to the check below.
    if (found.path || !found.outside) return found.path;
    const std::filesystem::path file(name);
    std::error_code ec;
    // A file the user brought in from the browser's machine, as the user chose it.
    if (file.is_absolute() && broughtInByUser(file))
        return std::filesystem::is_regular_file(file, ec) ? std::optional(file) : std::nullopt;
    if (outside) *outside = true;
    return std::nullopt;
}

std::optional<std::filesystem::path> writableReportFile(const std::string& name) {
    if (clip(name).empty()) return std::nullopt;
    std::filesystem::path file(name);
    // A shipped file keeps only its name, so the lookup below places it in the report folders and
    // the shipped original stays unchanged.
    if (!shippedReportFolder().empty() && file.is_absolute() && liesWithin(file, shippedReportFolder()))
        file = file.filename();
    return fileInFolders(reportDesignerFolders(), file.string(), FolderFileUse::Name).path;
}

}  // namespace qrv
