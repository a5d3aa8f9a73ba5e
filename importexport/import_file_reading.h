#pragma once
// Reading an import file into lines: every physical line counts, the heading line (when the source
// has one) and blank lines are passed over, each other line is split by the source's layout and
// its columns converted. A line that cannot be read is refused with its reason; the other lines
// are read all the same. Nothing is written anywhere.
//
// A text file is read in one pass (ReadImportFile): each line read, checked against the files
// (import_line_check.h) and grouped into one journal entry per fiscal period and journal code, in
// the order their first lines come, each dated with the latest date of its lines. The pass keeps
// no line: each accepted one is handed on as it is read, so a file of any length is read in the
// same memory. The preview keeps the lines it shows; the import reads the file again as it writes.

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

// An entry's lines as a pass found them.
struct EntryTotals {
    uint32_t firstLine = 0;
    size_t lines = 0;
    Decimal debits, credits;
    bool operator==(const EntryTotals&) const = default;
};

// What one pass over a text file found besides its lines.
struct ImportPass {
    std::vector<ImportError> errors;  // in the order of the file
    std::vector<ImportEntry> entries;
    std::vector<EntryTotals> totals;  // one per entry
    size_t accepted = 0;  // lines accepted by the checks
    uint64_t digest = 0;  // of the file's bytes
};

// Each accepted line, with its entry (`line.entry`); a failure ends the pass with it.
using AcceptedLine = std::function<Result(const ImportLine& line)>;

// One pass: fills `pass` and hands each accepted line to `take`. A failure says why the file cannot
// be opened or read, or is `take`'s.
Result passImportFile(const std::filesystem::path& file, const ImportSource& source, ImportPass& pass,
                      const AcceptedLine& take);

// The whole file's lines in memory (for a caller that keeps every line).
Result readImportFile(const std::filesystem::path& file, const ImportSource& source, ImportReading& reading);

// What the import window keeps of a text file after Preview: the pass and the first accepted lines,
// the most a list shows. Import writes every accepted line: an entry whose debits and credits
// differ (a file of deposits only, an entry one of whose lines was refused) goes into the batch as
// it stands, where the batch desk and posting deal with its balance as they do for typed entries.
inline constexpr size_t kShownImportLines = 1000;
struct ImportPreview {
    ImportPass pass;
    std::vector<ImportLine> shown;
};
Result previewImportFile(const std::filesystem::path& file, const ImportSource& source, ImportPreview& preview);

}  // namespace qrv
