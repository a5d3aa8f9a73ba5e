#pragma once
// Names and creates the page file of each printed report page: "<folder>/<4 clock digits><page
// number, 4 digits or more>.wmf" in the process's private temporary folder.

#include <cstdint>
#include <string>

namespace qrv {

// The full name of the new, empty page file; empty when no file could be created (the report
// engine then stops with an error instead of printing into a file that does not exist).
// Clock digits: the last four digits of the runtime's time of day (now()). A name still
// held by another page or report is never reused: the next free clock value is taken.
std::string ReportPageFileWriter(int32_t page);

}  // namespace qrv
