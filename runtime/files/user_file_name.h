#pragma once
// The files a user names, by typing a name into a field or choosing one in the file dialog.
//
// Where a typed name lies: a name that starts at the root stands as typed; any other — a bare
// name, or a path inside the installation as the file dialog shows it ("bank/checking.ofx") — lies
// in the installation's folder for the user's files, the folder the file dialog browses, never in
// the program's working folder. The host names that folder when it starts; until then (a test or
// benchmark without an installation) a typed name stands as typed.
//
// Whether the user may name it: one rule for the file dialog and every field a name is typed into,
// the rule of the thread's display (Display::refusesFile). The browser's display keeps its user
// inside the installation's folder and out of its control and settings folders and of the files
// other sessions brought in; the headless display, whose user works on this machine, keeps no one
// out. Wherever the display, no file of a ledger database is read or written, and no file the
// ledger keeps its own data in is written (runtime/files/output_file.h).
//
// How a chosen file is shown: by the display's name for it (Display::fileShown), which names the
// same file again when it is typed — a file brought in from the browser's machine by its own name,
// while the program keeps its path.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/files/held_folder.h"
#include "runtime/windows/display.h"

namespace qrv {

void setUserFilesFolder(std::filesystem::path folder);
std::filesystem::path userFilesFolder();

// The file a typed name means; "" stays "".
std::string userFilePath(std::string_view typed);

enum class FileUse { Read, Write };

// Why the user of the thread's display may not name the file to read or write it: the reason, as
// in "The file X <reason>."; nothing when they may.
std::optional<std::string> refuseUserFile(const std::filesystem::path& file, FileUse use);

// The message refusing the file, named as the user knows it (`shown`), for the reason given.
std::string userFileRefusal(std::string_view shown, std::string_view reason, FileUse use);

// The file a name typed into a field means, or why the user may not name it.
struct TypedFile {
    std::string path;  // as the program opens it; "" for a blank name or a refused one
    std::string refusal;  // the message for the user; "" when the name may be used
    bool refused() const { return !refusal.empty(); }
};
// To read, a name the display shows for a file the user brought in means that file
// (Display::broughtInAs); any other name lies where userFilePath says.
TypedFile typedUserFile(std::string_view typed, FileUse use);

// A name typed into a field for a file to write, as typedUserFile means it, held to its folder as
// the name was checked (runtime/files/held_folder.h): the folder is opened before the check, and
// one the name no longer leads into once the check is done is let go. So nothing done to the
// folder's path meanwhile sends the file elsewhere. A blank or refused name holds nothing.
struct TypedOutputFile {
    HeldFile file;
    std::string refusal;  // the message for the user; "" when the name may be used
    bool refused() const { return !refusal.empty(); }
};
TypedOutputFile typedOutputFile(std::string_view typed);

// The file a name answered at the file dialog `d` means, as the browser's dialog takes it: a name
// that does not start at the root lies where userFilePath says; to open, one that is no file there
// is looked for in the dialog's searched folders as well (searchedFile, runtime/files/folder_file.h).
std::string dialogAnswerFile(const FileDialog& d, std::string_view answer);

// What a field holds for a file the user chose: the display's name for it.
std::string userFileShown(const std::string& path);

}  // namespace qrv
