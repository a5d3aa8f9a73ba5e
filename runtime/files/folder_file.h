#pragma once
// A file named through a list of folders: the one lookup for every list of folders a name is looked
// up in (a file dialog's searched folders, the report designer's folders and the definitions shipped
// with the program). An absolute name stands when it lies inside one of the folders, never a folder
// itself; a relative one, to read, lies in the first folder that holds it as a file, and may not
// climb or lead by a link out of that folder. "Inside" is liesWithin's (runtime/files/path_within.h). No file a
// ledger database of the installation uses is ever found, whatever its folder, its name or the link
// that leads to it.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace qrv {

enum class FolderFileUse {
    Read,  // the file must be there
    Name,  // a name as it is kept (a file to write, a layout's file): a relative name lies in the first folder
};

struct FolderFile {
    std::optional<std::filesystem::path> path;  // absolute and lexically normal
    bool outside = false;  // none because the name leads out of the folders
};

FolderFile fileInFolders(const std::vector<std::filesystem::path>& folders, const std::string& name,
                         FolderFileUse use = FolderFileUse::Read);

// The file a name answered at a file dialog means in the dialog's searched folders
// (FileDialog::searched), to read: as fileInFolders, and as the file dialog's own rule has it, never
// a file of the ledger's own folders (the control and settings folders and the current control
// folder: protectedFolders, runtime/files/output_file.h).
std::optional<std::filesystem::path> searchedFile(const std::vector<std::filesystem::path>& searched,
                                                  const std::string& answer);

}  // namespace qrv
