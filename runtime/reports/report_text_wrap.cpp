/*
 * Splits text into paragraphs at line breaks, then fills lines greedily, word by word, asking the
 * measurer for the width of the whole candidate line each time. A word too wide for a line of its
 * own is cut between UTF-8 characters, and its last piece stays open so that the next word can
 * join it. The helpers append to one shared list of lines.
 */
#include "runtime/reports/report_text_wrap.h"

namespace qrv {

namespace {

// Judges by the lead byte alone; a stray continuation byte counts as one character, so the caller
// still advances.
size_t utf8Length(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

std::string_view trimRight(std::string_view s) {
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// Cuts a word wider than the box into runs of characters that fit (at least one character each).
void breakLongWord(std::string_view word, double width, const ReportFont& font, TextMeasurer& measure,
                   std::vector<std::string>& lines, std::string& line) {
    size_t i = 0;
    while (i < word.size()) {
        size_t n = std::min(utf8Length(static_cast<unsigned char>(word[i])), word.size() - i);
        std::string candidate = line + std::string(word.substr(i, n));
        // An empty line takes its first character unmeasured. Without that, a box narrower than
        // one character would loop forever.
        if (!line.empty() && measure.width(candidate, font) > width) {
            lines.push_back(line);
            line.clear();
            // `i` stays put, so the same character is tried again on the new line.
            continue;
        }
        line = std::move(candidate);
        i += n;
    }
}

void wrapParagraph(std::string_view para, double width, const ReportFont& font, TextMeasurer& measure,
                   std::vector<std::string>& lines) {
    std::string line;
    size_t pos = 0;
    while (pos < para.size()) {
        size_t start = para.find_first_not_of(' ', pos);
        if (start == std::string_view::npos) break;
        size_t end = para.find(' ', start);
        if (end == std::string_view::npos) end = para.size();
        // The blanks before a word are kept at their full number inside a line, but dropped where
        // the word starts a line.
        std::string_view gap = para.substr(pos, start - pos);
        std::string_view word = para.substr(start, end - start);
        pos = end;
        std::string candidate = line.empty() ? std::string(word) : line + std::string(gap) + std::string(word);
        if (measure.width(candidate, font) <= width) {
            line = std::move(candidate);
            continue;
        }
        if (!line.empty()) {
            lines.emplace_back(trimRight(line));
            line.clear();
        }
        if (measure.width(word, font) <= width) line = std::string(word);
        else breakLongWord(word, width, font, measure, lines, line);
    }
    // Runs for an empty paragraph too, so a blank line in the text remains a blank line.
    lines.emplace_back(trimRight(line));
}

}  // namespace

std::vector<std::string> wrapText(std::string_view text, double width, const ReportFont& font, TextMeasurer& measure) {
    std::vector<std::string> lines;
    if (trimRight(text).empty()) return lines;
    text = trimRight(text);
    size_t pos = 0;
    // `<=` lets a final line break count: "a\n" gives "a" and an empty line.
    while (pos <= text.size()) {
        size_t nl = text.find('\n', pos);
        std::string_view para = text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        if (!para.empty() && para.back() == '\r') para.remove_suffix(1);
        wrapParagraph(para, width, font, measure, lines);
        if (nl == std::string_view::npos) break;
        pos = nl + 1;
    }
    return lines;
}

}  // namespace qrv
