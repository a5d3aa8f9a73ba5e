/*
 * Tries a file's first non-blank line against the two built-in export layouts, full first and then
 * without job cost, by running the import's own splitting and column conversion on it.
 */
#include "importexport/batch_export_recognition.h"

#include "importexport/import_columns.h"
#include "importexport/import_file_lines.h"
#include "importexport/import_line_conversion.h"
#include "importexport/import_source.h"
#include "runtime/values/text.h"

namespace qrv {

namespace {

bool readsAsExportLine(const std::string& text, std::string_view layout) {
    const std::vector<LayoutCell> cells = readLayoutCells(layout);
    ImportLine line;
    const ColumnCodes codes{false, std::string(kExportDateFormat)};
    // A result from convertColumns means that a column did not convert.
    if (convertColumns(splitImportLine(text, ImportFormat::Comma, cells), cells, codes, line)) return false;
    // Converting is not enough: the line also needs a date and a side of exactly C or D.
    return line.date != 0 && (line.creditDebit == "C" || line.creditDebit == "D");
}

}  // namespace

bool isBatchExportFile(const std::filesystem::path& file) {
    ImportFileLines lines(file);
    ImportFileLines::Line line;
    while (lines.next(line)) {
        if (!line.refusal.empty()) return false;
        if (clip(line.text).empty()) continue;
        return readsAsExportLine(line.text, kFullExportLayout) || readsAsExportLine(line.text, kGenericExportLayout);
    }
    return false;
}

}  // namespace qrv
