/*
 * Turns an import file into converted lines, refusals and, in the one-pass reading, journal
 * entries. forEachConvertedLine() drives both readings: it splits and converts each line and hands
 * it to the caller's function, while refusals go to the error list. readImportLines() just
 * collects the lines, and checkImportLines() must then be called to check them; readImportFile()
 * checks and groups each line as it arrives. In both, a failed reading leaves `reading` empty.
 */
#include "importexport/import_file_reading.h"

#include <algorithm>
#include <map>
#include <optional>
#include <utility>

#include "importexport/import_columns.h"
#include "importexport/import_file_lines.h"
#include "importexport/import_line_check.h"
#include "importexport/import_line_conversion.h"
#include "runtime/values/text.h"

namespace qrv {

namespace {

bool blank(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

// A refused line as the error list keeps it: its reason cut to the list's width.
ImportError refusedLine(uint32_t fileLine, std::string_view reason) {
    return {fileLine, sub(reason, 1, static_cast<long>(kErrorWidth))};
}

void sortByFileLine(std::vector<ImportError>& errors) {
    // Stable, so refusals with the same line number keep the order they were added in.
    std::stable_sort(errors.begin(), errors.end(),
                     [](const ImportError& a, const ImportError& b) { return a.fileLine < b.fileLine; });
}

using ConvertedLine = std::function<Result(ImportLine& line)>;

// Every line of the file converted by the source's layout, handed to `take` one at a time; a line
// that cannot be read is refused into `errors`.
Result forEachConvertedLine(const std::filesystem::path& file, const ImportSource& source, const LinePassOver& passOver,
                            std::vector<ImportError>& errors, const ConvertedLine& take) {
    ImportFileLines lines(file);
    const ColumnCodes codes{source.outside, source.dateFormat};
    ImportFileLines::Line physical;
    ImportLine line;
    while (lines.next(physical)) {
        // Tested before the refusal, so a heading that is too long or holds a NUL byte is no
        // error.
        if (physical.number == 1 && source.headerLine) continue;
        if (!physical.refusal.empty()) {
            errors.push_back(refusedLine(physical.number, physical.refusal));
            continue;
        }
        if (blank(physical.text)) continue;
        // Started afresh because `take` may have moved the last line's contents away, and no
        // column of that line may linger in this one.
        line = ImportLine{};
        line.fileLine = physical.number;
        const std::vector<std::string> texts = splitImportLine(physical.text, source.format, source.cells);
        // Asked before conversion, so a line passed over is never refused for its columns.
        if (passOver && passOver(texts)) continue;
        if (std::optional<std::string> refusal = convertColumns(texts, source.cells, codes, line))
            errors.push_back(refusedLine(physical.number, *refusal));
        else if (Result taken = take(line); taken.failed()) return taken;
    }
    // next() returns false both at the end of the file and on a failure, and also when the file
    // never opened; failure() tells them apart.
    if (!lines.failure().empty())
        return Result::failed("The file " + file.string() + " could not be read: " + lines.failure());
    return {};
}

}  // namespace

Result readImportLines(const std::filesystem::path& file, const ImportSource& source, ImportReading& reading,
                       const LinePassOver& passOver) {
    reading = ImportReading{};
    Result read = forEachConvertedLine(file, source, passOver, reading.errors, [&](ImportLine& line) {
        reading.lines.push_back(std::move(line));
        return Result{};
    });
    if (read.failed()) reading = ImportReading{};
    return read;
}

void checkImportLines(ImportReading& reading) {
    ImportLineChecker checker;
    // The accepted lines close up in place: a large file's lines are not copied into a second list.
    size_t kept = 0;
    // With the second of three lines refused, the third moves into slot 1, kept ends at 2 and the
    // last slot is erased below. The refusals found here come after those of the reading, hence
    // the sort at the end.
    for (size_t i = 0; i < reading.lines.size(); ++i) {
        ImportLine& line = reading.lines[i];
        if (std::optional<std::string> refusal = checker.check(line)) {
            reading.errors.push_back(refusedLine(line.fileLine, *refusal));
            continue;
        }
        if (kept != i) reading.lines[kept] = std::move(line);
        ++kept;
    }
    reading.lines.erase(reading.lines.begin() + static_cast<std::ptrdiff_t>(kept), reading.lines.end());
    sortByFileLine(reading.errors);
}

Result readImportFile(const std::filesystem::path& file, const ImportSource& source, ImportReading& reading) {
    reading = ImportReading{};
    ImportLineChecker checker;
    // Holds indexes into reading.entries, not pointers, because that vector grows. Periods and
    // journals (3, A), (3, B), (3, A) give entries 0, 1, 0.
    std::map<std::pair<int, std::string>, size_t> entryOf;
    Result read = forEachConvertedLine(file, source, {}, reading.errors, [&](ImportLine& line) -> Result {
        if (std::optional<std::string> refusal = checker.check(line)) {
            reading.errors.push_back(refusedLine(line.fileLine, *refusal));
            return {};
        }
        // Looked up after the check, so a refused line neither opens an entry nor moves its date.
        auto found = entryOf.find(std::make_pair(line.fiscalPeriod, line.journalId));
        if (found == entryOf.end()) {
            found = entryOf.emplace(std::make_pair(line.fiscalPeriod, line.journalId), reading.entries.size()).first;
            reading.entries.push_back({line.fiscalPeriod, line.journalId, line.fiscalPeriodLabel, 0, line.date});
        }
        line.entry = found->second;
        ImportEntry& entry = reading.entries[line.entry];
        if (line.date > entry.date) entry.date = line.date;
        reading.lines.push_back(std::move(line));
        return {};
    });
    if (read.failed()) reading = ImportReading{};
    return read;
}

}  // namespace qrv
