#include "importexport/import_file_reading.h"

#include <algorithm>
#include <map>
#include <optional>
#include <utility>

#include "importexport/import_columns.h"
#include "importexport/import_file_lines.h"
#include "importexport/import_line_check.h"
#include "importexport/import_line_conversion.h"
#include "importexport/import_line_side.h"
#include "runtime/values/text.h"

namespace qrv {

namespace {

bool blank(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

// A refused line as the error list keeps it: its reason cut to the list's width.
ImportError refusedLine(uint32_t fileLine, std::string_view reason) {
    return {fileLine, sub(reason, 1, static_cast<long>(kErrorWidth))};
}

void sortByFileLine(std::vector<ImportError>& errors) {
    std::stable_sort(errors.begin(), errors.end(),
                     [](const ImportError& a, const ImportError& b) { return a.fileLine < b.fileLine; });
}

using ConvertedLine = std::function<Result(ImportLine& line)>;

// Every line of the file converted by the source's layout, handed to `take` one at a time; a line
// that cannot be read is refused into `errors`. Answers the file's digest.
Result forEachConvertedLine(const std::filesystem::path& file, const ImportSource& source, const LinePassOver& passOver,
                            std::vector<ImportError>& errors, const ConvertedLine& take, uint64_t* digest = nullptr) {
    ImportFileLines lines(file);
    const ColumnCodes codes{source.outside, source.dateFormat};
    ImportFileLines::Line physical;
    ImportLine line;
    while (lines.next(physical)) {
        if (physical.number == 1 && source.headerLine) continue;
        if (!physical.refusal.empty()) {
            errors.push_back(refusedLine(physical.number, physical.refusal));
            continue;
        }
        if (blank(physical.text)) continue;
        line = ImportLine{};
        line.fileLine = physical.number;
        const std::vector<std::string> texts = splitImportLine(physical.text, source.format, source.cells);
        if (passOver && passOver(texts)) continue;
        if (std::optional<std::string> refusal = convertColumns(texts, source.cells, codes, line))
            errors.push_back(refusedLine(physical.number, *refusal));
        else if (Result taken = take(line); taken.failed()) return taken;
    }
    if (!lines.failure().empty())
        return Result::failed("The file " + file.string() + " could not be read: " + lines.failure());
    if (digest) *digest = lines.digest();
    return {};
}

void addToTotals(EntryTotals& t, const ImportLine& line) {
    const ImportSide side = sideOf(line);
    (side.credit ? t.credits : t.debits) += side.amount;
    if (t.lines++ == 0) t.firstLine = line.fileLine;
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

Result passImportFile(const std::filesystem::path& file, const ImportSource& source, ImportPass& pass,
                      const AcceptedLine& take) {
    pass = ImportPass{};
    ImportLineChecker checker;
    std::map<std::pair<int, std::string>, size_t> entryOf;
    Result read = forEachConvertedLine(
        file, source, {}, pass.errors,
        [&](ImportLine& line) -> Result {
            if (std::optional<std::string> refusal = checker.check(line)) {
                pass.errors.push_back(refusedLine(line.fileLine, *refusal));
                return {};
            }
            auto found = entryOf.find(std::make_pair(line.fiscalPeriod, line.journalId));
            if (found == entryOf.end()) {
                found = entryOf.emplace(std::make_pair(line.fiscalPeriod, line.journalId), pass.entries.size()).first;
                pass.entries.push_back({line.fiscalPeriod, line.journalId, line.fiscalPeriodLabel, 0, line.date});
                pass.totals.emplace_back();
            }
            line.entry = found->second;
            ImportEntry& entry = pass.entries[line.entry];
            if (line.date > entry.date) entry.date = line.date;
            addToTotals(pass.totals[line.entry], line);
            ++pass.accepted;
            return take ? take(line) : Result{};
        },
        &pass.digest);
    if (read.failed()) pass = ImportPass{};
    return read;
}

Result readImportFile(const std::filesystem::path& file, const ImportSource& source, ImportReading& reading) {
    reading = ImportReading{};
    ImportPass pass;
    Result read = passImportFile(file, source, pass, [&](const ImportLine& line) {
        reading.lines.push_back(line);
        return Result{};
    });
    if (read.failed()) {
        reading = ImportReading{};
        return read;
    }
    reading.errors = std::move(pass.errors);
    reading.entries = std::move(pass.entries);
    return {};
}

Result previewImportFile(const std::filesystem::path& file, const ImportSource& source, ImportPreview& preview) {
    preview.shown.clear();
    Result read = passImportFile(file, source, preview.pass, [&](const ImportLine& line) {
        if (preview.shown.size() < kShownImportLines) preview.shown.push_back(line);
        return Result{};
    });
    if (read.failed()) {
        preview.shown.clear();
        return read;
    }
    return {};
}

}  // namespace qrv
