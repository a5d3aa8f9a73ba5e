#pragma once
// Reading an import file into lines: every physical line counts, the heading line (when the source
// has one) and blank lines are passed over, each other line is split by the source's layout and
// its columns converted. A line that cannot be read is refused with its reason; the other lines
// are read all the same. Nothing is written anywhere.
//
// A text file is read in one pass (ReadImportFile): each line read, checked against the files
// (import_line_check.h) and grouped into one journal entry per fiscal period and journal code, in
// the order their first lines come, each dated with the latest date of its lines. The preview
// keeps every accepted line, and the import writes those lines.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "importexport/import_line.h"
#include "importexport/import_source.h"
#include "runtime/values/result.h"

namespace qrv {

// A line to pass over, known by its column texts before they are read.
using LinePassOver = std::function<bool(const std::vector<std::string>& texts)>;

// Fills `reading.lines` (converted, not yet checked) and `reading.errors`. A failure says why the
// file cannot be opened or read (nothing is then kept).
Result readImportLines(const std::filesystem::path& file, const ImportSource& source, ImportReading& reading,
                       const LinePassOver& passOver = {});

// Checks each line against the files (import_line_check.h): a refused line leaves the lines for the
// refusals, which stay in the order of the file.
void checkImportLines(ImportReading& reading);

// The accepted lines (each with its entry, `line.entry`), the refusals in the order of the file and
// the entries. A failure says why the file cannot be opened or read (nothing is then kept). Import
// writes every accepted line: an entry whose debits and credits differ (a file of deposits only, an
// entry one of whose lines was refused) goes into the batch as it stands, where the batch desk and
// posting deal with its balance as they do for typed entries.
Result readImportFile(const std::filesystem::path& file, const ImportSource& source, ImportReading& reading);

}  // namespace qrv
