#pragma once
// The settings of the report designer and its engine that the program sets before it starts a
// designer report (process-wide): print or design, the report file and its folder, whether the
// print dialog is skipped, the one designer of the process, and the language of the engine's texts.
// Also where report files may be read from and written to, and where the definitions shipped with
// the program are found.

#include <atomic>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "runtime/values/field_types.h"
#include "runtime/values/shared_value.h"

namespace qrv {

extern std::atomic<int32_t> FRB_REPORTEDITACTION;  // 0 print, anything else design; read once and set back to 0
extern Shared<Str<128>> FRB_REPORTSEARCHPATH;  // the folder of the report files
extern Shared<Str<80>> FRB_REPORTFILENAME;  // the report file, with or without its folder
extern std::atomic<uint8_t> FRB_USESAVEDDEVMODE;  // print without asking for the printer
extern Shared<Str<7>> FRB_LIBLANGUAGE;  // the language of the engine's texts

// The one designer of the process: taken with a single test-and-set, so two threads can never both
// open one. False when another designer is open.
bool takeDesigner();
void releaseDesigner();
bool designerOpen();

// The report file a designer report names: the search path and the file name joined by one
// separator when both are given (a "\" in either counts as a "/"), else the file name alone.
std::string designerReportFile(std::string_view searchPath, std::string_view fileName);

// The folder of the definitions shipped with the program; the program sets it at start-up.
void setShippedReportFolder(std::filesystem::path folder);
std::filesystem::path shippedReportFolder();

// The folders a report file named without a folder is read from, in order: the report folders
// (reportDesignerFolders), then the shipped folder.
std::vector<std::filesystem::path> reportSearchFolders();

// Where a named report file is read from (fileInFolders over reportSearchFolders,
// runtime/files/folder_file.h): an absolute name inside those folders, a relative one in the first
// of them that holds it, never a file of a ledger database; an absolute name outside them only when
// the display brought it in from the user's machine. None when it is outside them or found nowhere;
// `outside` tells which.
std::optional<std::filesystem::path> readableReportFile(const std::string& name, bool* outside = nullptr);

// Where a report file is saved: inside the report folders only (fileInFolders, a relative name in
// the first of them, where it is read from first); a file of the shipped folder is saved under its
// name there.
std::optional<std::filesystem::path> writableReportFile(const std::string& name);

// The definition shipped for a report type ("<folder>/<type>.rpt").
std::filesystem::path shippedDefinition(std::string_view type);

}  // namespace qrv
