#include "importexport/import_columns.h"

#include <algorithm>

#include "runtime/values/text.h"

namespace qrv {

namespace {

constexpr char kQuote = '"';

// Where the UTF-8 character at `at` ends.
size_t afterCharacter(std::string_view line, size_t at) {
    if (at >= line.size()) return at + 1;
    ++at;
    while (at < line.size() && (static_cast<unsigned char>(line[at]) & 0xC0) == 0x80) ++at;
    return at;
}

// Where the last UTF-8 character of `text` starts.
size_t lastCharacter(std::string_view text) {
    size_t at = text.size() - 1;
    while (at > 0 && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) --at;
    return at;
}

// A comma-separated column from `pos`; `pos` moves one past the character that ends it (its
// comma, or for a quoted column the character after its closing quote).
std::string commaColumn(std::string_view line, size_t& pos) {
    if (line[pos] != kQuote) {
        size_t end = line.find(',', pos);
        if (end == std::string_view::npos) end = line.size();
        std::string text(line.substr(pos, end - pos));
        pos = end + 1;
        return text;
    }
    std::string text;
    size_t i = pos + 1;
    for (;;) {
        const size_t quote = line.find(kQuote, i);
        if (quote == std::string_view::npos) {  // left open: the rest of the line
            text += line.substr(i);
            pos = line.size() + 1;
            return text;
        }
        text += line.substr(i, quote - i);
        if (quote + 1 < line.size() && line[quote + 1] == kQuote) {  // a doubled quote: one and a blank
            text += "\" ";
            i = quote + 2;
            continue;
        }
        pos = afterCharacter(line, quote + 1);
        return text;
    }
}

std::string tabColumn(std::string_view line, size_t& pos) {
    size_t end = line.find('\t', pos);
    if (end == std::string_view::npos) end = line.size();
    std::string_view raw = line.substr(pos, end - pos);
    pos = end + 1;
    if (raw.empty() || raw.front() != kQuote) return std::string(raw);
    const size_t last = lastCharacter(raw);
    return last < 1 ? std::string() : std::string(raw.substr(1, last - 1));
}

// Byte offsets of the characters of a UTF-8 line, with the line's length at the end.
std::vector<size_t> characterStarts(std::string_view line) {
    std::vector<size_t> starts;
    for (size_t i = 0; i < line.size(); ++i)
        if ((static_cast<unsigned char>(line[i]) & 0xC0) != 0x80) starts.push_back(i);
    starts.push_back(line.size());
    return starts;
}

std::vector<std::string> fixedColumns(std::string_view line, const std::vector<LayoutCell>& cells) {
    const std::vector<size_t> starts = characterStarts(line);
    const size_t characters = starts.size() - 1;
    std::vector<std::string> texts;
    texts.reserve(cells.size());
    size_t at = 0;  // in characters
    for (const LayoutCell& cell : cells) {
        const size_t width = cell.width > 0 ? static_cast<size_t>(cell.width) : 0;
        if (at >= characters) {
            texts.emplace_back();
            continue;
        }
        const size_t end = std::min(characters, at + width);
        texts.emplace_back(line.substr(starts[at], starts[end] - starts[at]));
        at = end;
    }
    return texts;
}

}  // namespace

std::vector<std::string> splitImportLine(std::string_view line, ImportFormat format,
                                         const std::vector<LayoutCell>& cells) {
    size_t length = line.size();
    while (length > 0 && line[length - 1] == ' ') --length;
    line = line.substr(0, length);
    if (format == ImportFormat::Fixed) return fixedColumns(line, cells);
    std::vector<std::string> texts;
    texts.reserve(cells.size());
    size_t pos = 0;
    for (size_t i = 0; i < cells.size(); ++i) {
        if (pos >= line.size()) {
            texts.emplace_back();
            continue;
        }
        texts.push_back(format == ImportFormat::Tab ? tabColumn(line, pos) : commaColumn(line, pos));
    }
    return texts;
}

}  // namespace qrv
