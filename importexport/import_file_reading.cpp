#include "importexport/import_file_reading.h"

#include <algorithm>
#include <map>
#include <utility>

#include "importexport/import_columns.h"
#include "importexport/import_file_lines.h"
#include "importexport/import_line_check.h"
#include "importexport/import_line_conversion.h"
#include "runtime/text.h"

namespace qrv {

namespace {

bool blank(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

void groupByPeriodAndJournal(ImportReading& reading) {
    std::map<std::pair<int, std::string>, size_t> entryOf;
    for (ImportLine& line : reading.lines) {
        const auto key = std::make_pair(line.fiscalPeriod, line.journalId);
        auto found = entryOf.find(key);
        if (found == entryOf.end()) {
            found = entryOf.emplace(key, reading.entries.size()).first;
            reading.entries.push_back({line.fiscalPeriod, line.journalId, line.fiscalPeriodLabel, 0, line.date});
        }
        ImportEntry& entry = reading.entries[found->second];
        if (line.date > entry.date) entry.date = line.date;
        line.entry = found->second;
    }
}

}  // namespace

Result readImportLines(const std::filesystem::path& file, const ImportSource& source, ImportReading& reading,
                       const LinePassOver& passOver) {
    reading = ImportReading{};
    ImportFileLines lines(file);
    const ColumnCodes codes{source.outside, source.dateFormat};
    ImportFileLines::Line physical;
    while (lines.next(physical)) {
        if (physical.number == 1 && source.headerLine) continue;
        if (!physical.refusal.empty()) {
            reading.errors.push_back({physical.number, physical.refusal});
            continue;
        }
        if (blank(physical.text)) continue;
        ImportLine line;
        line.fileLine = physical.number;
        const std::vector<std::string> texts = splitImportLine(physical.text, source.format, source.cells);
        if (passOver && passOver(texts)) continue;
        if (std::optional<std::string> refusal = convertColumns(texts, source.cells, codes, line))
            reading.errors.push_back({physical.number, std::move(*refusal)});
        else reading.lines.push_back(std::move(line));
    }
    if (lines.failure().empty()) return {};
    reading = ImportReading{};
    return Result::failed("The file " + file.string() + " could not be read: " + lines.failure());
}

void checkImportLines(ImportReading& reading) {
    ImportLineChecker checker;
    // The accepted lines close up in place: a large file's lines are not copied into a second list.
    size_t kept = 0;
    for (size_t i = 0; i < reading.lines.size(); ++i) {
        ImportLine& line = reading.lines[i];
        if (std::optional<std::string> refusal = checker.check(line)) {
            reading.errors.push_back({line.fileLine, std::move(*refusal)});
            continue;
        }
        if (kept != i) reading.lines[kept] = std::move(line);
        ++kept;
    }
    reading.lines.erase(reading.lines.begin() + static_cast<std::ptrdiff_t>(kept), reading.lines.end());
    std::stable_sort(reading.errors.begin(), reading.errors.end(),
                     [](const ImportError& a, const ImportError& b) { return a.fileLine < b.fileLine; });
}

Result readImportFile(const std::filesystem::path& file, const ImportSource& source, ImportReading& reading) {
    if (Result read = readImportLines(file, source, reading); read.failed()) return read;
    checkImportLines(reading);
    groupByPeriodAndJournal(reading);
    return {};
}

}  // namespace qrv
