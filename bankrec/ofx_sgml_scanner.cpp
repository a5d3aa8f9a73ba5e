/*
 * Turns the tags of the SGML form into open, value and close calls on the builder. A first pass
 * over the whole body collects the names that have a closing tag; the second goes from one '<' to
 * the next and sorts each tag by the text behind it and by those names. Line numbers are carried
 * along for the builder's messages. The scan ends with the body or once the builder has failed,
 * and leaves the builder's finish to the caller.
 */
#include "bankrec/ofx_sgml_scanner.h"

#include <set>
#include <string>

#include "bankrec/ofx_statement_builder.h"
#include "runtime/values/text.h"

namespace qrv {

namespace {

struct Tag {
    std::string name;  // upper case
    bool closing = false;
    int line = 0;
};

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

std::string_view withoutBlanks(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

void appendUtf8(std::string& out, unsigned long cp) {
    // Zero, surrogate halves and values past 0x10FFFF become U+FFFD, so the output stays valid
    // UTF-8.
    if (cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
    if (cp < 0x80) out += static_cast<char>(cp);
    else if (cp < 0x800) {
        // For example 233 (0xE9) gives the bytes 0xC3 and 0xA9.
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Character references decoded; an unknown or malformed one is kept as written.
std::string decoded(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '&') {
            out += s[i];
            continue;
        }
        const size_t end = s.find(';', i);
        // A semicolon more than 10 characters on is not taken as the end of a reference, so a bare
        // '&' in a payee's name stays plain text.
        if (end == std::string_view::npos || end - i > 10) {
            out += '&';
            continue;
        }
        const std::string_view name = s.substr(i + 1, end - i - 1);
        std::string replacement;
        if (name == "amp") replacement = "&";
        else if (name == "lt") replacement = "<";
        else if (name == "gt") replacement = ">";
        else if (name == "quot") replacement = "\"";
        else if (name == "apos") replacement = "'";
        else if (name == "nbsp") replacement = " ";
        else if (name.size() > 1 && name[0] == '#') {
            const bool hex = name[1] == 'x' || name[1] == 'X';
            const std::string_view digits = name.substr(hex ? 2 : 1);
            unsigned long cp = 0;
            bool ok = !digits.empty();
            for (char c : digits) {
                const int d = (c >= '0' && c <= '9')          ? c - '0'
                              : hex && (c >= 'a' && c <= 'f') ? c - 'a' + 10
                              : hex && (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                                              : -1;
                // The range is tested before each further digit, so cp cannot overflow. A value
                // that passes the limit with its last digit still goes on, and appendUtf8 turns it
                // into U+FFFD.
                if (d < 0 || cp > 0x10FFFF) {
                    ok = false;
                    break;
                }
                cp = cp * (hex ? 16 : 10) + static_cast<unsigned long>(d);
            }
            if (ok) appendUtf8(replacement, cp);
        }
        // Nothing was decoded: just the '&' is written, and the loop copies the characters after
        // it as they stand.
        if (replacement.empty() && name != "nbsp") {
            out += '&';
            continue;
        }
        out += replacement;
        i = end;
    }
    return out;
}

// The tag at s[at] == '<', up to its '>'; false when it is not a tag (no '>' on the rest, or no name).
bool readTag(std::string_view s, size_t at, Tag& tag, size_t& end) {
    end = s.find('>', at);
    if (end == std::string_view::npos) return false;
    std::string_view inside = withoutBlanks(s.substr(at + 1, end - at - 1));
    tag.closing = !inside.empty() && inside.front() == '/';
    if (tag.closing) inside = withoutBlanks(inside.substr(1));
    // The name ends at the first blank or slash, which drops attributes and the slash of
    // "<MEMO/>".
    const size_t blank = inside.find_first_of(" \t\r\n/");
    inside = inside.substr(0, blank);
    if (inside.empty() || inside.find('<') != std::string_view::npos) return false;
    tag.name = upper(inside);
    return true;
}

int linesIn(std::string_view s) {
    int n = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        // "\r\n" counts once, at its '\n'; a '\r' alone counts as a line end too.
        if (s[i] == '\n') ++n;
        else if (s[i] == '\r' && (i + 1 == s.size() || s[i + 1] != '\n')) ++n;
    }
    return n;
}

}  // namespace

void scanOfxSgml(std::string_view body, int firstLine, OfxStatementBuilder& builder) {
    // The names that are closed somewhere: an empty element of such a name is an aggregate.
    std::set<std::string> closedNames;
    for (size_t at = body.find('<'); at != std::string_view::npos; at = body.find('<', at + 1)) {
        Tag tag;
        size_t end = 0;
        if (readTag(body, at, tag, end) && tag.closing) closedNames.insert(tag.name);
    }
    int line = firstLine;
    size_t at = body.find('<');
    line += linesIn(body.substr(0, at == std::string_view::npos ? body.size() : at));
    while (at != std::string_view::npos && !builder.failed()) {
        Tag tag;
        size_t end = 0;
        // A '<' that begins no tag is passed over, but the lines up to the next '<' still count,
        // or later messages would name the wrong line.
        if (!readTag(body, at, tag, end)) {
            const size_t next = body.find('<', at + 1);
            line += linesIn(body.substr(at, (next == std::string_view::npos ? body.size() : next) - at));
            at = next;
            continue;
        }
        tag.line = line + linesIn(body.substr(at, end - at));
        const size_t next = body.find('<', end + 1);
        const std::string_view text =
            body.substr(end + 1, (next == std::string_view::npos ? body.size() : next) - end - 1);
        const std::string_view value = withoutBlanks(text);
        // The order of these tests matters. Text makes a value even when the name is closed
        // somewhere; without text, a known value tag is still a value, so "<MEMO></MEMO>" gives an
        // empty MEMO and opens nothing. The last argument of the value call is true when the text
        // runs to the end of the body with no blank behind it.
        if (tag.closing) builder.close(tag.name, tag.line);
        else if (!value.empty())
            builder.value(tag.name, decoded(value), tag.line, next == std::string_view::npos && !isBlank(text.back()));
        else if (isOfxValueTag(tag.name) ||
                 (!closedNames.count(tag.name) && !OfxStatementBuilder::isStatementAggregate(tag.name)))
            builder.value(tag.name, {}, tag.line);
        else builder.open(tag.name, tag.line);
        line = tag.line + linesIn(text);
        at = next;
    }
}

}  // namespace qrv
