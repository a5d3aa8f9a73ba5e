#include "bankrec/statement_file_reader.h"

#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include "bankrec/ofx_sgml_scanner.h"
#include "bankrec/ofx_statement_builder.h"
#include "runtime/records/file_error.h"
#include "runtime/values/text.h"

namespace qrv {

std::string StatementFileError::text() const {
    return line > 0 ? "line " + std::to_string(line) + ": " + reason : reason;
}

namespace {

constexpr int kHeaderLines = 11;  // the header stands within the first eleven non-empty lines

size_t findNoCase(std::string_view s, std::string_view needle) { return upper(s).find(upper(needle)); }

// The line of a position: 1 plus the line ends before it (CR LF, LF or CR).
int lineAt(std::string_view s, size_t position) {
    int line = 1;
    for (size_t i = 0; i < position && i < s.size(); ++i) {
        if (s[i] == '\n') ++line;
        else if (s[i] == '\r' && (i + 1 >= s.size() || s[i + 1] != '\n')) ++line;
    }
    return line;
}

// Whether only blanks stand before the position on its line.
bool beginsItsLine(std::string_view s, size_t position) {
    while (position > 0 && (s[position - 1] == ' ' || s[position - 1] == '\t')) --position;
    return position == 0 || s[position - 1] == '\n' || s[position - 1] == '\r';
}

// The file's lines as a line file gives them: a line ends at CR LF, LF or CR; a line end at the end
// of the text opens no further line.
std::vector<std::string_view> linesOf(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find_first_of("\r\n", at);
        if (end == std::string_view::npos) end = text.size();
        lines.push_back(text.substr(at, end - at));
        at = end;
        if (at < text.size() && text[at] == '\r') ++at;
        if (at < text.size() && text[at] == '\n') ++at;
    }
    return lines;
}

// Looks for the header among the first eleven non-empty lines (empty lines skipped, leading blanks
// ignored): whether a line begins with "OFXHEADER"; when the file runs out first, how.
bool hasHeader(std::string_view text, std::optional<HeaderSearchRanOut>& ranOut) {
    const std::vector<std::string_view> lines = linesOf(text);
    int passed = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string_view line = lines[i];
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
        const bool last = i + 1 == lines.size();
        if (line.empty()) {
            if (last) ranOut = HeaderSearchRanOut{true, passed};
            continue;
        }
        if (line.starts_with("OFXHEADER")) return true;
        if (++passed == kHeaderLines) return false;
        if (last) ranOut = HeaderSearchRanOut{false, passed};
    }
    return false;
}

StatementReading tooLarge() {
    StatementReading reading;
    reading.error = {0, "The file is larger than " + std::to_string(kMaxStatementFileBytes / (1024 * 1024)) +
                            " MB, which no bank statement is."};
    return reading;
}

}  // namespace

StatementReading readStatementFile(std::string_view bytes) {
    if (bytes.size() > kMaxStatementFileBytes) return tooLarge();
    StatementReading reading;
    std::string text = outsideTextToUtf8(bytes);
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
    if (text.empty()) {
        reading.error = {0, std::string(fileErrorText(FileErrorCode::RecordNotAvailable))};
        reading.firstLineUnread = true;
        return reading;
    }
    if (!hasHeader(text, reading.headerRanOut)) {
        reading.error = {0, std::string(kNotAStatementFile)};
        return reading;
    }
    // The body begins at "<OFX>"; a file without one is read from its top, one element to a line.
    size_t body = findNoCase(text, "<OFX>");
    if (body == std::string::npos) body = 0;
    else reading.singleLine = beginsItsLine(text, body) && text.compare(body + 5, 1, "<") == 0;
    OfxStatementBuilder builder;
    scanOfxSgml(std::string_view(text).substr(body), lineAt(text, body), builder);
    if (std::optional<StatementFileError> error = builder.finish(lineAt(text, text.size()), reading.file)) {
        reading.error = *error;
        reading.file = {};
    }
    return reading;
}

StatementReading readStatementFileAt(const std::filesystem::path& path) {
    StatementReading reading;
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (!ec && size > kMaxStatementFileBytes) return tooLarge();
    std::ifstream in(path, std::ios::binary);
    if (ec || !in) {
        if (!ec) ec = std::make_error_code(std::errc::permission_denied);
        reading.error = {0, ec.message()};
        reading.firstLineUnread = true;
        return reading;
    }
    std::string bytes;
    bytes.reserve(static_cast<size_t>(size));
    char buffer[65536];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        bytes.append(buffer, static_cast<size_t>(in.gcount()));
        if (bytes.size() > kMaxStatementFileBytes) break;
        if (!in) break;
    }
    if (in.bad()) {
        reading.error = {0, std::make_error_code(std::errc::io_error).message()};
        reading.firstLineUnread = true;
        return reading;
    }
    return readStatementFile(bytes);
}

}  // namespace qrv
