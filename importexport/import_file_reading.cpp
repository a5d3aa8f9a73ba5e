#include "importexport/import_file_reading.h"

#include <algorithm>
#include <map>
#include <utility>

#include "importexport/import_columns.h"
#include "importexport/import_file_lines.h"
#include "importexport/import_line_check.h"
#include "importexport/import_line_conversion.h"
#include "importexport/import_line_side.h"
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

void sortByFileLine(std::vector<ImportError>& errors) {
    std::stable_sort(errors.begin(), errors.end(),
                     [](const ImportError& a, const ImportError& b) { return a.fileLine < b.fileLine; });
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
    sortByFileLine(reading.errors);
}

Result readImportFile(const std::filesystem::path& file, const ImportSource& source, ImportReading& reading) {
    if (Result read = readImportLines(file, source, reading); read.failed()) return read;
    checkImportLines(reading);
    groupByPeriodAndJournal(reading);
    return {};
}

void refuseUnbalancedEntries(ImportReading& reading) {
    std::vector<Decimal> net(reading.entries.size());
    std::vector<uint32_t> firstLine(reading.entries.size(), 0);
    for (const ImportLine& line : reading.lines) {
        const ImportSide side = sideOf(line);
        net[line.entry] += side.credit ? -side.amount : side.amount;
        if (firstLine[line.entry] == 0) firstLine[line.entry] = line.fileLine;
    }
    std::vector<size_t> kept(reading.entries.size());
    std::vector<ImportEntry> entries;
    for (size_t e = 0; e < net.size(); ++e) {
        if (net[e].isZero()) {
            kept[e] = entries.size();
            entries.push_back(std::move(reading.entries[e]));
            continue;
        }
        const ImportEntry& entry = reading.entries[e];
        reading.errors.push_back({firstLine[e], "Entry of period " + std::to_string(entry.fiscalPeriod) + ", " +
                                                    entry.journalId + " out of balance by " +
                                                    net[e].abs().toString(2)});
    }
    if (entries.size() == reading.entries.size()) return;
    std::erase_if(reading.lines, [&](const ImportLine& line) { return !net[line.entry].isZero(); });
    for (ImportLine& line : reading.lines) line.entry = kept[line.entry];
    reading.entries = std::move(entries);
    sortByFileLine(reading.errors);
}

}  // namespace qrv
