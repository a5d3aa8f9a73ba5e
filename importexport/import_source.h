#pragma once
// Import sources: the rows of JCLIMITS that say how to read a kind of text file ("GL Transaction
// Import"), and the one row of the outside package's journal ("GL QB Transaction Import"). The
// import window makes sure the built-in rows exist each time it opens: the source that reads back
// the batch export of this edition, and the outside package's row.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "importexport/import_layout.h"
#include "suite/records/jobcost.h"

namespace qrv {

inline constexpr std::string_view kTextImportKind = "GL Transaction Import";
inline constexpr std::string_view kOutsideImportKind = "GL QB Transaction Import";
inline constexpr std::string_view kExportedSourceName = "*Transactions Exported from Quorvel";
inline constexpr std::string_view kFullExportLayout = "F00L00R00D00G00J00O00E00T00S00#00Q00A00C00";
inline constexpr std::string_view kGenericExportLayout = "F00L00R00D00G00S00#00Q00A00C00";
inline constexpr std::string_view kOutsideLayout = "g00T00D00#00n00m00a00d00c00";
inline constexpr std::string_view kExportDateFormat = "MM/DD/YYYY";

// The name of the built-in text source of this edition: "*Transactions Exported from Quorvel",
// or with GENERIC "*Transactions from " and the program's name, cut to the 40 characters a name holds.
std::string builtInSourceName();
bool isBuiltInTextSource(const JCLIMITSRecord& row);

// Makes sure the two built-in rows exist, both added in one unit of work, begun only when a row is
// missing: a failed write is told with the file error's text followed by " Autoincrementing
// JCLimits" or " Inserting JCLimits", and neither row is added. It waits its turn for another
// station's write as a save does. True when a row was added.
bool ensureBuiltInSources();
// As ensureBuiltInSources(), without waiting: nothing, with nothing added or shown, while another
// station holds the company's write lock (the import window then adds the rows at its first act).
std::optional<bool> ensureBuiltInSourcesNow();

// The outside package's row, read through a buffer of its own; nothing when it is not on file.
std::optional<JCLIMITSRecord> outsideSource();

// How a source's file is read.
struct ImportSource {
    ImportFormat format = ImportFormat::Comma;
    std::vector<LayoutCell> cells;
    std::string dateFormat;
    bool headerLine = false;  // the first line is a heading
    bool outside = false;  // the outside package's codes
};
ImportSource importSourceOf(const JCLIMITSRecord& row);

}  // namespace qrv
