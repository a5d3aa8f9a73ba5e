#pragma once
// The text export of a report: its rows (columns separated by tabs) saved as a text file that the
// user names. Each export writes its own rows through a new file renamed over the chosen one, so
// two reports exporting at the same time never mix their rows in one file.

#include <string>
#include <vector>

#include "runtime/files/held_folder.h"

namespace qrv {

inline constexpr const char* kReportExportTitle = "Save to what Filename?";
inline constexpr const char* kReportExportFilter = "Text|*.TXT|All Files|*.*";
inline constexpr const char* kReportExportName = "QRVGL.TXT";

// Writes the rows, one a line without its trailing blanks; false with the reason when the file
// could not be written (it is then as it was).
bool writeReportExport(const std::vector<std::string>& rows, const HeldFile& file, std::string* error = nullptr);
bool writeReportExport(const std::vector<std::string>& rows, const std::string& path, std::string* error = nullptr);

// Asks where to save the rows (the file dialog starts at `name`, the report's own text file; the
// program's own folders are refused, an existing file replaced only after Yes) and writes them
// there; a failure is told in a message. Nothing is written when the user cancels.
void exportReportRows(const std::vector<std::string>& rows, const std::string& name = kReportExportName);

// The shared procedure: exports the rows of RXQUEUE.
void REPORTEXPORT();

}  // namespace qrv
