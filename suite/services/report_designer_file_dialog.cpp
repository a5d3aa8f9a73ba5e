/*
 * Asks the user for a report file and turns the answer into a path. The name is resolved against
 * the program's own folders, then the searched ones, and is otherwise accepted only if the user
 * brought the file in. A refused name gets a message and, like a cancelled dialog, yields nullopt.
 */
#include "suite/services/report_designer_file_dialog.h"

#include <system_error>

#include "runtime/records/database.h"
#include "runtime/windows/display.h"
#include "runtime/windows/message_box.h"
#include "runtime/files/folder_file.h"
#include "runtime/files/user_file_name.h"

namespace qrv {

namespace fs = std::filesystem;

namespace {

fs::path absoluteNormal(const fs::path& p) {
    // With an error code fs::absolute does not throw on failure; the path is then normalised as it
    // was given.
    std::error_code ec;
    fs::path abs = fs::absolute(p, ec);
    return (ec ? p : abs).lexically_normal();
}

}  // namespace

std::vector<fs::path> reportDesignerFolders() {
    std::vector<fs::path> out;
    if (const fs::path user = userFilesFolder(); !user.empty()) out.push_back(absoluteNormal(user));
    for (const std::string& f : {controlFolder(), dataFolder()})
        if (!f.empty()) out.push_back(absoluteNormal(f));
    return out;
}

std::optional<std::string> askReportDesignerFile(std::string_view title, std::string_view current, bool save,
                                                 std::vector<fs::path> searched) {
    FileDialog d;
    d.save = save;
    d.title = std::string(title);
    d.filter = std::string(kReportDesignerFilter);
    d.value = std::string(current);
    d.keepFolder = true;
    // The extra folders count only when opening; for a save the list stays empty.
    d.searched = save ? std::vector<fs::path>() : std::move(searched);
    std::optional<std::string> chosen = askFile(d);
    if (!chosen) return std::nullopt;
    const std::optional<fs::path> stored = fileInFolders(reportDesignerFolders(), *chosen, FolderFileUse::Name).path;
    std::error_code ec;
    // A resolved name with no file behind it gives way to a file in the searched folders. If none
    // is found there, the resolved path is still returned below, so a new file can be named.
    if (!stored || !fs::is_regular_file(*stored, ec))
        if (std::optional<fs::path> found = searchedFile(d.searched, *chosen)) return found->string();
    if (stored) return stored->string();
    if (broughtInByUser(*chosen)) return chosen;  // from the browser's machine, as the user chose it
    message(kReportOutsideFoldersMessage, kReportOutsideFoldersTitle, Icon::Exclamation);
    return std::nullopt;
}

}  // namespace qrv
