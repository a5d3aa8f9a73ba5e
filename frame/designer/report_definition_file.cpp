/*
 * Turns the text of a report file into a ReportDefinition and back. Reading checks the size,
 * converts the text to UTF-8, splits each line into plain words and key=value pairs, and lets
 * parseLine add the result to the definition built so far. The first element must be the format
 * line, and an item belongs to the band most recently opened, so line order matters. A broken rule
 * throws a Fault, which parseReportDefinition turns into an error with the line number, dropping
 * the partial definition. Writing leaves out the values that reading fills in by default, so the
 * two sides must agree on them.
 */
#include "frame/designer/report_definition_file.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "runtime/files/file_replace.h"
#include "runtime/reports/report_paper.h"
#include "runtime/values/text.h"

namespace qrv {

namespace {

constexpr std::string_view kMagic = "QRVREPORT";

// Carries the reason alone; parseReportDefinition adds "Line n: " in front and the full stop
// behind. It does not derive from std::exception, so the parsing helpers must run inside that
// function's try block.
struct Fault {
    std::string reason;
};

// One line's words: bare words, quoted texts, and key=value pairs (the value bare or quoted).
struct Words {
    std::vector<std::string> plain;  // in order
    std::map<std::string, std::string> named;  // key -> value
};

// Goes through the line once, moving i past each word. Plain words keep their order because their
// position has meaning, while pairs may stand anywhere: "text "Total" x=5 bold" gives the plain
// words text, Total, bold and the pair x = 5. Whether a plain word was quoted is not recorded.
Words splitLine(std::string_view line) {
    Words w;
    size_t i = 0;
    // Expects i on the opening quote and leaves it just past the closing one.
    auto quoted = [&]() {
        std::string text;
        ++i;  // the opening quote
        while (true) {
            if (i >= line.size()) throw Fault{"a text has no closing quote"};
            if (line[i] == '"') {
                // Two quotes in a row stand for one and do not end the text: "a""b" reads as a"b.
                if (i + 1 < line.size() && line[i + 1] == '"') {
                    text += '"';
                    i += 2;
                    continue;
                }
                ++i;
                break;
            }
            text += line[i++];
        }
        // A blank or the line's end must follow, so "Total"bold is refused and not silently read
        // as two words.
        if (i < line.size() && line[i] != ' ' && line[i] != '\t') throw Fault{"a text is followed by other characters"};
        return text;
    };
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t') {
            ++i;
            continue;
        }
        if (line[i] == '"') {
            w.plain.push_back(quoted());
            continue;
        }
        // A bare word also stops at "=" or a quote. It can be empty only when the line has "=" at
        // this point, and that case is refused below, so the loop cannot stand still.
        size_t end = i;
        while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '=' && line[end] != '"')
            ++end;
        std::string word(line.substr(i, end - i));
        i = end;
        // No blanks are allowed around "=": in "x = 5" the x becomes a plain word and the "=" then
        // has no name. A bare value runs to the next blank and may itself hold "=".
        if (i < line.size() && line[i] == '=') {
            ++i;
            std::string value;
            if (i < line.size() && line[i] == '"') {
                value = quoted();
            } else {
                size_t e = i;
                while (e < line.size() && line[e] != ' ' && line[e] != '\t') ++e;
                value = std::string(line.substr(i, e - i));
                i = e;
            }
            if (word.empty()) throw Fault{"a value has no name"};
            // Keys are stored in lower case, so "X=1 x=2" counts as the same key given twice;
            // values keep their case.
            if (!w.named.emplace(lower(word), value).second) throw Fault{"\"" + word + "\" is given twice"};
            continue;
        }
        if (i < line.size() && line[i] == '"') throw Fault{"a text starts inside a word"};
        w.plain.push_back(std::move(word));
    }
    return w;
}

bool isComment(std::string_view line) {
    const size_t first = line.find_first_not_of(" \t");
    return first != std::string_view::npos && line[first] == '#';
}

std::string limited(std::string text, size_t chars, const char* what) {
    if (charCount(text) > chars)
        throw Fault{std::string(what) + " is longer than " + std::to_string(chars) + " characters"};
    return text;
}

// The fallback serves only a missing key; a key with an empty or faulty value is refused. The
// whole value must be digits that fit an int: "12a" leaves a rest, "-5" fails the range, and a
// number too large for an int sets ec.
int measure(const Words& w, const char* key, int fallback, int most = kMaxMeasure) {
    auto it = w.named.find(key);
    if (it == w.named.end()) return fallback;
    int v = 0;
    auto [end, ec] = std::from_chars(it->second.data(), it->second.data() + it->second.size(), v);
    if (ec != std::errc() || end != it->second.data() + it->second.size() || v < 0 || v > most)
        throw Fault{std::string(key) + " must be a whole number from 0 to " + std::to_string(most)};
    return v;
}

// A missing key and an empty value look the same to the caller, so picture="" means no picture.
std::string named(const Words& w, const char* key) {
    auto it = w.named.find(key);
    return it == w.named.end() ? std::string() : it->second;
}

// Refuses a misspelt key such as "widht", which would otherwise leave the default in place
// unnoticed. The list must be in lower case, as splitLine stores the keys.
void onlyKeys(const Words& w, std::initializer_list<std::string_view> keys) {
    for (const auto& [key, value] : w.named)
        if (std::find(keys.begin(), keys.end(), key) == keys.end()) throw Fault{"\"" + key + "\" is not known here"};
}

// The permitted characters include no blank, quote or "=", which lets reportDefinitionText write
// names without quotes and splitLine read them back as one word.
std::string boundName(const std::string& word) {
    if (word.empty() || word.size() > 40) throw Fault{"a field name must have 1 to 40 characters"};
    for (char c : word)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != ':' && c != '_')
            throw Fault{"\"" + word + "\" is not a field name"};
    return word;
}

// Reads the part the item kinds share: place, size, picture, alignment, reset and bold. The caller
// checks beforehand that the leading words are there, and fills in the name, text or total kind
// itself.
DesignItem item(const Words& w, DesignItemKind kind) {
    DesignItem it{.kind = kind};
    onlyKeys(w, {"x", "y", "width", "height", "picture", "align", "reset"});
    it.x = measure(w, "x", 0);
    it.y = measure(w, "y", 0);
    it.width = measure(w, "width", 1000);
    it.height = measure(w, "height", 160);
    it.picture = named(w, "picture");
    if (!it.picture.empty() && !acceptablePicture(it.picture)) throw Fault{"\"" + it.picture + "\" is not a picture"};
    const std::string align = lower(named(w, "align"));
    if (align == "right") it.align = DesignAlign::Right;
    else if (align == "center") it.align = DesignAlign::Center;
    else if (!align.empty() && align != "left") throw Fault{"align must be left, right or center"};
    const std::string reset = lower(named(w, "reset"));
    // Even reset=group, the default, is refused on other items, since it would have no meaning
    // there.
    if (!reset.empty() && kind != DesignItemKind::Total) throw Fault{"only a total is reset"};
    if (reset == "report") it.reset = TotalReset::Report;
    else if (!reset.empty() && reset != "group") throw Fault{"reset must be group or report"};
    // Finds the first word after those the kind itself uses. "total sum GLT:Amount bold" starts at
    // 2 + 1 = 3, "field GLT:Amount bold" at 1 + 1 = 2, and "pageno bold" at 1. From there on only
    // "bold" is accepted.
    const size_t first = kind == DesignItemKind::Total ? 2 : 1;
    for (size_t i =
             first +
             (kind == DesignItemKind::Field || kind == DesignItemKind::Text || kind == DesignItemKind::Total ? 1 : 0);
         i < w.plain.size(); ++i) {
        if (w.plain[i] == "bold") it.bold = true;
        else throw Fault{"\"" + w.plain[i] + "\" is not known here"};
    }
    return it;
}

// Applies one element to the definition. Needs at least one plain word, which
// parseReportDefinition has made sure of. A repeated type, name, filter or order replaces the
// earlier one, while bands and items are appended. typed is set once a type line was read, so a
// missing type can be told at the end.
void parseLine(const Words& w, ReportDefinition& d, bool& typed) {
    const std::string word = lower(w.plain[0]);
    // Exactly one word may follow the element and no pairs, so a text with blanks needs quotes:
    // name New report has three words and is refused.
    auto text = [&](size_t chars, const char* what) {
        if (w.plain.size() != 2 || !w.named.empty()) throw Fault{"\"" + word + "\" takes one text"};
        return limited(w.plain[1], chars, what);
    };
    if (word == "type") {
        d.type = text(kMaxTypeName, "the report type");
        typed = true;
    } else if (word == "name") {
        d.name = text(kMaxReportName, "the report name");
    } else if (word == "filter") {
        d.filter = text(kMaxExpression, "the filter");
    } else if (word == "order") {
        d.order = text(kMaxExpression, "the order");
    } else if (word == "page") {
        onlyKeys(w, {"paper", "left", "top", "right", "bottom"});
        d.paper = measure(w, "paper", 1, 99);
        ReportPaperSize size;
        // The range up to 99 only bounds the number; the code must also be one whose size
        // reportPaperSize knows. The size itself is not used here.
        if (!reportPaperSize(d.paper, size))
            throw Fault{"paper " + std::to_string(d.paper) + " is not a paper reports use"};
        d.margins = {measure(w, "left", kDefaultMargin, kMaxMargin), measure(w, "top", kDefaultMargin, kMaxMargin),
                     measure(w, "right", kDefaultMargin, kMaxMargin), measure(w, "bottom", kDefaultMargin, kMaxMargin)};
        for (size_t i = 1; i < w.plain.size(); ++i) {
            const std::string p = lower(w.plain[i]);
            if (p == "portrait" || p == "landscape") d.landscape = p == "landscape";
            else if (p == "preview" || p == "printer") d.preview = p == "preview";
            else throw Fault{"\"" + w.plain[i] + "\" is not a page setting"};
        }
    } else if (word == "band") {
        // Checked before the band is added, so the definition holds at most kMaxBands bands.
        if (d.bands.size() >= kMaxBands) throw Fault{"more than " + std::to_string(kMaxBands) + " bands"};
        if (w.plain.size() != 2) throw Fault{"a band names its kind"};
        static const std::map<std::string, DesignBandKind> kinds = {{"pageheader", DesignBandKind::PageHeader},
                                                                    {"groupheader", DesignBandKind::GroupHeader},
                                                                    {"detail", DesignBandKind::Detail},
                                                                    {"groupfooter", DesignBandKind::GroupFooter},
                                                                    {"reportfooter", DesignBandKind::ReportFooter},
                                                                    {"pagefooter", DesignBandKind::PageFooter}};
        auto kind = kinds.find(lower(w.plain[1]));
        if (kind == kinds.end()) throw Fault{"\"" + w.plain[1] + "\" is not a kind of band"};
        onlyKeys(w, {"on", "height"});
        DesignBand band{.kind = kind->second, .height = measure(w, "height", 180)};
        const bool group = band.kind == DesignBandKind::GroupHeader || band.kind == DesignBandKind::GroupFooter;
        // A group band must name its field, as a missing "on" comes back empty and boundName
        // refuses that. On other bands "on" is an error.
        if (group) band.on = boundName(named(w, "on"));
        else if (w.named.contains("on")) throw Fault{"only a group band breaks on a field"};
        d.bands.push_back(std::move(band));
    } else if (word == "field" || word == "text" || word == "total" || word == "pageno" || word == "line" ||
               word == "date") {
        // Items carry no band of their own in the file, so one must be open already; bands.back()
        // below depends on this.
        if (d.bands.empty()) throw Fault{"an item comes before any band"};
        // The limit covers the items of all bands together, not each band.
        size_t items = 0;
        for (const DesignBand& b : d.bands) items += b.items.size();
        if (items >= kMaxItems) throw Fault{"more than " + std::to_string(kMaxItems) + " items"};
        DesignItem it;
        if (word == "field") {
            if (w.plain.size() < 2) throw Fault{"a field names what it shows"};
            it = item(w, DesignItemKind::Field);
            it.name = boundName(w.plain[1]);
        } else if (word == "text") {
            if (w.plain.size() < 2) throw Fault{"a text item gives its text"};
            it = item(w, DesignItemKind::Text);
            it.text = limited(w.plain[1], kMaxExpression, "a text");
        } else if (word == "total") {
            if (w.plain.size() < 3)
                throw Fault{"a total gives its kind (sum, count, average, min or max) and its field"};
            const std::string kind = lower(w.plain[1]);
            it = item(w, DesignItemKind::Total);
            // Compares with the words totalKindWord gives, so reading and writing share one list.
            // A new kind must be added to kTotalKinds as well, or files that use it are refused.
            const auto known = std::find_if(kTotalKinds.begin(), kTotalKinds.end(),
                                            [&](TotalKind k) { return kind == totalKindWord(k); });
            if (known == kTotalKinds.end()) throw Fault{"a total is a sum, count, average, min or max"};
            it.total = *known;
            it.name = boundName(w.plain[2]);
        } else {
            it = item(w, word == "pageno" ? DesignItemKind::PageNumber
                         : word == "date" ? DesignItemKind::Date
                                          : DesignItemKind::Line);
        }
        d.bands.back().items.push_back(std::move(it));
    } else {
        throw Fault{"\"" + w.plain[0] + "\" is not known"};
    }
}

// The reverse of the quoted lambda in splitLine: say "hi" is written as "say ""hi""".
std::string quote(const std::string& text) {
    std::string q = "\"";
    for (char c : text) q += c == '"' ? std::string("\"\"") : std::string(1, c);
    return q + "\"";
}

}  // namespace

// Returns either a definition with an empty error or no definition with the reason. The size is
// checked before the conversion, so an oversized text costs no further work.
DefinitionRead parseReportDefinition(std::string_view text) {
    if (text.size() > kMaxDefinitionBytes)
        return {std::nullopt, "The report file is larger than " + std::to_string(kMaxDefinitionBytes / 1024) + " KB."};
    const std::string utf8 = outsideTextToUtf8(text);
    ReportDefinition d;
    bool typed = false, headed = false;
    size_t lineNo = 0, start = 0;
    try {
        while (start <= utf8.size()) {
            size_t end = utf8.find('\n', start);
            if (end == std::string::npos) end = utf8.size();
            std::string_view line(utf8.data() + start, end - start);
            start = end + 1;
            ++lineNo;
            // Files with Windows line ends leave a "\r" here, which would otherwise become part of
            // the last word.
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            // Comes before the comment test, so an overlong comment refuses the file as well.
            if (line.size() > kMaxDefinitionLine)
                throw Fault{"the line is longer than " + std::to_string(kMaxDefinitionLine) + " characters"};
            if (isComment(line)) continue;  // never read: it may hold anything
            const Words w = splitLine(line);
            if (w.plain.empty() && w.named.empty()) continue;
            if (w.plain.empty()) throw Fault{"the line names no element"};
            // Only comments and blank lines may stand before the format line. The name must match
            // in case, and the version is compared as text, so "01" does not count as 1.
            if (!headed) {
                if (w.plain[0] != kMagic || w.plain.size() != 2 || !w.named.empty())
                    throw Fault{"this is not a report definition (it does not start with \"QRVREPORT 1\")"};
                if (w.plain[1] != std::to_string(ReportDefinition::kVersion))
                    throw Fault{"the report was made in a version of the format this program does not read (" +
                                w.plain[1] + ")"};
                headed = true;
                continue;
            }
            parseLine(w, d, typed);
            if (start > utf8.size()) break;
        }
        // These two can be judged only after the last line, so they carry its number. A file of
        // nothing but comments also counts as empty.
        if (!headed) throw Fault{"the file is empty"};
        if (!typed) throw Fault{"the report names no type"};
    } catch (const Fault& f) { return {std::nullopt, "Line " + std::to_string(lineNo) + ": " + f.reason + "."}; }
    return {std::move(d), {}};
}

// Asks for the size first, so a file over the limit is refused without being loaded.
// parseReportDefinition applies the same limit again to the bytes actually read.
DefinitionRead readReportDefinition(const std::filesystem::path& file) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    if (ec) return {std::nullopt, "The report file " + file.string() + " cannot be read."};
    if (size > kMaxDefinitionBytes)
        return {std::nullopt, "The report file is larger than " + std::to_string(kMaxDefinitionBytes / 1024) + " KB."};
    // Binary mode hands over the bytes unchanged; the parser deals with the line ends itself.
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // Catches a file that could not be opened. An empty one passes, because inserting nothing
    // marks the output stream and not this one, and the parser then reports it.
    if (!in && !in.eof()) return {std::nullopt, "The report file " + file.string() + " cannot be read."};
    return parseReportDefinition(text.str());
}

// Writes the elements in an order parseReportDefinition accepts: the format line first, and each
// band before its items. Band and total words come from bandKindWord and totalKindWord, and free
// texts go through quote.
std::string reportDefinitionText(const ReportDefinition& d) {
    std::string out = std::string(kMagic) + " " + std::to_string(ReportDefinition::kVersion) + "\n";
    out += "type " + quote(d.type) + "\n";
    out += "name " + quote(d.name) + "\n";
    out += "filter " + quote(d.filter) + "\n";
    out += "order " + quote(d.order) + "\n";
    out += std::string("page ") + (d.landscape ? "landscape" : "portrait") + (d.preview ? " preview" : " printer");
    // Paper 1 and the default margins are left out, matching the fallbacks in parseLine. If one
    // margin differs, all four are written.
    if (d.paper != 1) out += " paper=" + std::to_string(d.paper);
    if (d.margins != PageMargins{})
        out += " left=" + std::to_string(d.margins.left) + " top=" + std::to_string(d.margins.top) +
               " right=" + std::to_string(d.margins.right) + " bottom=" + std::to_string(d.margins.bottom);
    out += "\n";
    for (const DesignBand& b : d.bands) {
        out += std::string("band ") + bandKindWord(b.kind);
        if (!b.on.empty()) out += " on=" + b.on;
        out += " height=" + std::to_string(b.height) + "\n";
        for (const DesignItem& it : b.items) {
            switch (it.kind) {
                case DesignItemKind::Field: out += "field " + it.name; break;
                case DesignItemKind::Text: out += "text " + quote(it.text); break;
                case DesignItemKind::Total:
                    out += std::string("total ") + totalKindWord(it.total) + " " + it.name;
                    break;
                case DesignItemKind::PageNumber: out += "pageno"; break;
                case DesignItemKind::Line: out += "line"; break;
                case DesignItemKind::Date: out += "date"; break;
            }
            out += " x=" + std::to_string(it.x) + " y=" + std::to_string(it.y) + " width=" + std::to_string(it.width) +
                   " height=" + std::to_string(it.height);
            // The picture, left alignment, a group reset and plain type are likewise written only
            // when they differ from a new DesignItem, so changing a default there changes what
            // existing files mean.
            if (!it.picture.empty()) out += " picture=" + quote(it.picture);
            if (it.align == DesignAlign::Right) out += " align=right";
            if (it.align == DesignAlign::Center) out += " align=center";
            // The kind is tested too, because the reader refuses reset on anything but a total.
            if (it.kind == DesignItemKind::Total && it.reset == TotalReset::Report) out += " reset=report";
            if (it.bold) out += " bold";
            out += "\n";
        }
    }
    return out;
}

// The whole text is built in memory before the file is touched.
bool writeReportDefinition(const ReportDefinition& d, const std::filesystem::path& file) {
    return replaceFileContents(file, reportDefinitionText(d));
}

}  // namespace qrv
