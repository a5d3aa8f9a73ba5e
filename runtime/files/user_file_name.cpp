/*
 * Turns a name the user typed or chose into the path the program opens, or into a message saying
 * why it may not be used. userFilePath places the name, refuseUserFile judges the resulting path,
 * and userFileRefusal words the reason around the name as typed. The folder that names are joined
 * to is one value for the whole process, read afresh at each call.
 */
#include "runtime/files/user_file_name.h"

#include "runtime/files/folder_file.h"
#include "runtime/files/output_file.h"
#include "runtime/values/shared_value.h"
#include "runtime/windows/display.h"

namespace qrv {

namespace {

Shared<std::filesystem::path> userFiles;

}  // namespace

void setUserFilesFolder(std::filesystem::path f) { userFiles.set(std::move(f)); }

std::filesystem::path userFilesFolder() { return userFiles.get(); }

std::string userFilePath(std::string_view typed) {
    const std::filesystem::path name{std::string(typed)};
    if (typed.empty() || name.has_root_directory()) return std::string(typed);
    const std::filesystem::path base = userFilesFolder();
    if (base.empty()) return std::string(typed);
    // With the base /srv/files, "bank/../a.txt" gives /srv/files/a.txt and "../a.txt" gives
    // /srv/a.txt. This works on the text alone and follows no link, so the result still has to
    // pass refuseUserFile.
    return (base / name).lexically_normal().string();
}

std::optional<std::string> refuseUserFile(const std::filesystem::path& file, FileUse use) {
    // The display's reason comes before the general one; a thread without a display is held to the
    // general rule only.
    if (const Display* d = Display::currentOrNull())
        if (std::optional<std::string> why = d->refusesFile(file, use == FileUse::Write)) return why;
    return use == FileUse::Write ? refuseOutputFile(file) : refuseInputFile(file);
}

std::string userFileRefusal(std::string_view shown, std::string_view reason, FileUse use) {
    // Compared by text, so the reason must arrive here unchanged for the advice to fit it.
    const bool ownFile = reason == kOfALedgerDatabase || reason == kOneOfTheLedgersOwnFiles;
    return "The file " + std::string(shown) + " " + std::string(reason) + " and cannot be " +
           (use == FileUse::Write ? "written" : "read") +
           (ownFile ? ".|Choose another file."
                    : ".|Choose a file inside the installation's folder, outside its control and settings folders.");
}

TypedFile typedUserFile(std::string_view typed, FileUse use) {
    TypedFile out;
    if (typed.empty()) return out;
    const Display* d = Display::currentOrNull();
    // Asked for reading only: a name to write is placed by userFilePath even if a brought-in file
    // is shown under it.
    const std::optional<std::filesystem::path> broughtIn =
        d && use == FileUse::Read ? d->broughtInAs(typed) : std::nullopt;
    const std::string path = broughtIn ? broughtIn->string() : userFilePath(typed);
    if (const std::optional<std::string> why = refuseUserFile(path, use))
        out.refusal = userFileRefusal(typed, *why, use);
    else out.path = path;
    return out;
}

TypedOutputFile typedOutputFile(std::string_view typed) {
    TypedOutputFile out;
    if (typed.empty()) return out;
    const std::string path = userFilePath(typed);
    HeldFile held = HeldFile::of(path);
    if (const std::optional<std::string> why = refuseUserFile(path, FileUse::Write)) {
        out.refusal = userFileRefusal(typed, *why, FileUse::Write);
        return out;
    }
    held.keepOnlyWhereNamed();
    out.file = std::move(held);
    return out;
}

std::string dialogAnswerFile(const FileDialog& d, std::string_view answer) {
    const std::string path = userFilePath(answer);
    if (path == answer || d.save) return path;
    std::error_code ec;
    // An error from this test counts as no file there. When the search finds nothing either, the
    // path in the user's folder is still the answer.
    if (!std::filesystem::is_regular_file(path, ec))
        if (const std::optional<std::filesystem::path> found = searchedFile(d.searched, std::string(answer)))
            return found->string();
    return path;
}

std::string userFileShown(const std::string& path) {
    const Display* d = Display::currentOrNull();
    return d ? d->fileShown(path) : path;
}

}  // namespace qrv
