#pragma once
// Reading an import file into lines: every physical line counts, the heading line (when the source
// has one) and blank lines are passed over, each other line is split by the source's layout and
// its columns converted. A line that cannot be read is refused with its reason; the other lines
// are read all the same. Nothing is written anywhere.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "importexport/import_line.h"
#include "importexport/import_source.h"
#include "runtime/result.h"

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

// The text files' import (ReadImportFile): the lines read, each checked against the files
// (import_line_check.h), the accepted ones grouped into one journal entry per fiscal period and
// journal code, in the order their first lines come, each dated with the latest date of its lines.
Result readImportFile(const std::filesystem::path& file, const ImportSource& source, ImportReading& reading);

// An entry whose debits and credits differ is refused with its lines, named by its first line
// ("Entry of period 4, G/J out of balance by 35.00"): written, it would stand in the batch out of
// balance. Runs after the lines were checked, so a refused line shows in its entry's balance.
void refuseUnbalancedEntries(ImportReading& reading);

}  // namespace qrv
