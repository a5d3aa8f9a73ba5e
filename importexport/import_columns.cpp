#include "importexport/import_columns.h"

#include <algorithm>

#include "runtime/values/text.h"

namespace qrv {

namespace {

constexpr char kQuote = '"';

// A comma-separated column from `pos`; `pos` moves past the comma that ends it.
std::string commaColumn(std::string_view line, size_t& pos) {
    std::string text;
    if (line[pos] != kQuote) {
        size_t end = line.find(',', pos);
        if (end == std::string_view::npos) end = line.size();
        text = line.substr(pos, end - pos);
        pos = end + 1;
        return text;
    }
    size_t i = pos + 1;
    while (i < line.size()) {
        if (line[i] == kQuote) {
            if (i + 1 < line.size() && line[i + 1] == kQuote) {
                text += kQuote;
                i += 2;
                continue;
            }
            ++i;  // the closing quote
            break;
        }
        text += line[i++];
    }
    size_t end = line.find(',', i);
    if (end == std::string_view::npos) end = line.size();
    text += line.substr(i, end - i);
    pos = end + 1;
    return text;
}

std::string unquotedTabColumn(std::string_view raw) {
    if (raw.empty() || raw.front() != kQuote) return std::string(raw);
    raw.remove_prefix(1);
    if (!raw.empty() && raw.back() == kQuote) raw.remove_suffix(1);
    std::string text;
    for (size_t i = 0; i < raw.size(); ++i) {
        text += raw[i];
        if (raw[i] == kQuote && i + 1 < raw.size() && raw[i + 1] == kQuote) ++i;
    }
    return text;
}

std::string tabColumn(std::string_view line, size_t& pos) {
    size_t end = line.find('\t', pos);
    if (end == std::string_view::npos) end = line.size();
    std::string text = unquotedTabColumn(line.substr(pos, end - pos));
    pos = end + 1;
    return text;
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
