#pragma once
// The report designer's file dialog: asks for one of its report files (a check layout, ...)
// through the display's file dialog. Reports are kept in the installation's folders (the user's
// files, the control folder and the company's data folder, with their subfolders); a file chosen elsewhere is refused
// with a message and the dialog's answer counts as no choice, so that a stored layout never names
// a file outside them.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qrv {

inline constexpr std::string_view kReportDesignerFilter = "Sheetcraft Reports|*.rpt|All Files|*.*";
inline constexpr std::string_view kReportOutsideFoldersTitle = "Invalid File";
inline constexpr std::string_view kReportOutsideFoldersMessage =
    "The report file must be in the program's or the company's folders.";

// The folders a report may come from: the installation's folder for the user's files (the one the
// file dialog browses, where a name without a folder lies), the control folder and the data folder
// (blank ones left out). A file the user brought in from the browser's machine is taken too.
std::vector<std::filesystem::path> reportDesignerFolders();

// Opens the dialog titled `title` on the name `current` (keeping the program's folder, long names
// allowed); the chosen file as it is stored (runtime/files/folder_file.h: a relative name lies in
// the first folder), or none when the user cancelled or chose a file outside the folders or one of
// a ledger database.
// `save`: a dialog for the file to write (Save As), which may name a file that is not there yet.
// `searched` (to open): folders outside those where a name typed alone is found as well, the first
// that holds it (FileDialog::searched).
std::optional<std::string> askReportDesignerFile(std::string_view title, std::string_view current, bool save = false,
                                                 std::vector<std::filesystem::path> searched = {});

}  // namespace qrv
