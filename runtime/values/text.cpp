/*
 * Lays out, compares, searches and re-encodes UTF-8 text. The layout and position functions
 * measure in characters through charCount and turn to byte offsets only to slice. Text of
 * uncertain encoding enters through outsideTextToUtf8, which tests the whole input before it picks
 * a conversion. The functions share no mutable state.
 */
#include "runtime/values/text.h"

#include <algorithm>

#include <strings.h>

#include <cstdint>
#include <cstdio>

namespace qrv {

namespace {

// Length in bytes of the UTF-8 sequence that starts with `c` (1 for a stray byte), as cutToChars reads it.
size_t seqLen(unsigned char c) {
    // The shifts isolate the length marker in the high bits: 0xC3 >> 5 is 6, so two bytes; 0xE2 >>
    // 4 is 14, so three.
    return c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
}

// Byte offset of the character at 0-based index `chars` (the size when the text is shorter).
size_t byteOffset(std::string_view s, size_t chars) { return cutToChars(s, chars).size(); }

std::string_view trimLeadingBlanks(std::string_view s) {
    size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    return s.substr(i);
}

std::string blanks(size_t n) { return std::string(n, ' '); }

// Case mapping of ASCII and the Latin-1 letters U+00E0..U+00FE (except U+00F7) to and from U+00C0..U+00DE.
std::string mapCase(std::string_view s, bool toUpper) {
    std::string out(s);
    for (size_t i = 0; i < out.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(out[i]);
        if (c < 0x80) {
            if (toUpper && c >= 'a' && c <= 'z') out[i] = char(c - 32);
            if (!toUpper && c >= 'A' && c <= 'Z') out[i] = char(c + 32);
        } else if (c == 0xC3 && i + 1 < out.size()) {
            unsigned char d = static_cast<unsigned char>(out[i + 1]);
            // In UTF-8 these letters are 0xC3 plus one byte, and the cases lie 0x20 apart: C3 A9
            // becomes C3 89. C3 BF stays, as its capital U+0178 lies outside this block. The byte
            // length never changes.
            if (toUpper && d >= 0xA0 && d <= 0xBE && d != 0xB7) out[i + 1] = char(d - 0x20);
            if (!toUpper && d >= 0x80 && d <= 0x9E && d != 0x97) out[i + 1] = char(d + 0x20);
            ++i;
        }
    }
    return out;
}

}  // namespace

size_t charCount(std::string_view s) {  // counts as cutToChars does: a sequence cut short at the end is none
    size_t n = 0;
    for (size_t i = 0, len; i < s.size() && i + (len = seqLen(static_cast<unsigned char>(s[i]))) <= s.size(); i += len)
        ++n;
    return n;
}

std::string clip(std::string_view s) { return std::string(clipView(s)); }

std::string padTo(std::string_view s, size_t width) {
    std::string out = cutToChars(s, width);
    // The cut comes first so that the unsigned subtraction cannot wrap below zero.
    return out + blanks(width - charCount(out));
}

std::string leftJustify(std::string_view s, size_t width) {
    const std::string_view t = trimLeadingBlanks(s);
    if (width != std::string_view::npos) return padTo(t, width);
    // In its own width the leading blanks move behind the text; ASCII (a figure, a code) needs no counting.
    if (std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        // Starting from all blanks leaves the tail padded: "  ab " becomes "ab   ".
        std::string out(s.size(), ' ');
        t.copy(out.data(), t.size());
        return out;
    }
    return padTo(t, charCount(s));
}

std::string rightJustify(std::string_view s, size_t width) {
    if (width == std::string_view::npos) width = charCount(s);
    std::string_view t = clipView(s);
    size_t n = charCount(t);
    // Skips the surplus in front: "12345" in width 3 skips two characters and gives "345".
    if (n >= width) return std::string(t.substr(byteOffset(t, n - width)));
    return blanks(width - n) + std::string(t);
}

std::string center(std::string_view s, size_t width) {
    std::string t = cutToChars(clipView(trimLeadingBlanks(s)), width);
    size_t free = width - charCount(t);
    // With "abc" in width 6, free is 3: one blank goes in front and two behind.
    return blanks(free / 2) + t + blanks(free - free / 2);
}

bool sameText(std::string_view a, std::string_view b) { return clipView(a) == clipView(b); }

// upper() also maps the Latin-1 letters, so accented letters match in either case too.
bool sameTextNoCase(std::string_view a, std::string_view b) { return upper(clipView(a)) == upper(clipView(b)); }

bool sameNameNoCase(std::string_view a, std::string_view b) {
    // Equal sizes are required first, since one length bounds the read of both views, which need
    // not end in a NUL.
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

void replaceAll(std::string& text, std::string_view from, std::string_view to) {
    // The search resumes behind the inserted text, so a replacement containing `from` is not
    // replaced again: "a" to "aa" ends.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

std::string upper(std::string_view s) { return mapCase(s, true); }
std::string lower(std::string_view s) { return mapCase(s, false); }

std::string sub(std::string_view s, long start, long length) {
    long n = long(charCount(s));
    // With five characters, -2 becomes position 4.
    if (start < 0) start = n + start + 1;
    long first = start < 1 ? 1 : start;
    // The end is taken from the unclamped start, so positions before the text use up length: start
    // 0 with length 3 gives characters 1 and 2.
    long end = length <= 0 ? first : (start + length > n + 1 ? n + 1 : start + length);  // exclusive
    if (first >= end) return {};
    size_t from = byteOffset(s, size_t(first - 1));
    size_t to = byteOffset(s, size_t(end - 1));
    return std::string(s.substr(from, to - from));
}

size_t instring(std::string_view needle, std::string_view haystack, size_t step, size_t start) {
    if (needle.empty() || step == 0 || start == 0) return 0;
    size_t n = charCount(haystack);
    // Only the stepped positions are tried: "b" in "abab" with step 2 is missed from start 1
    // (positions 1 and 3) but found at 2 from start 2.
    for (size_t pos = start; pos <= n; pos += step) {
        size_t at = byteOffset(haystack, pos - 1);
        if (haystack.substr(at, needle.size()) == needle) return pos;
    }
    return 0;
}

bool isNumeric(std::string_view s) {
    s = clipView(trimLeadingBlanks(s));
    size_t i = 0;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
    bool digit = false, point = false;
    for (; i < s.size(); ++i) {
        if (s[i] >= '0' && s[i] <= '9') digit = true;
        else if (s[i] == '.' && !point) point = true;
        else return false;
    }
    // A sign or point alone is refused, while "5." and ".5" pass.
    return digit;
}

bool isValidUtf8(std::string_view s) {
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        size_t len;
        uint32_t cp;
        // 0xC0 and 0xC1 are left out because they could only start overlong forms of ASCII.
        if (c >= 0xC2 && c <= 0xDF) {
            len = 2;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            len = 3;
            cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            len = 4;
            cp = c & 0x07;
        } else return false;
        if (i + len > s.size()) return false;
        for (size_t k = 1; k < len; ++k) {
            unsigned char d = static_cast<unsigned char>(s[i + k]);
            if ((d & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (d & 0x3F);
        }
        // Two-byte forms need no check, as the lead byte range already excludes overlong ones. E0
        // 80 80 decodes to 0, below 0x800, and is refused.
        bool overlong = (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000);
        // U+D800..U+DFFF are UTF-16 surrogates, which are not valid in UTF-8.
        if (overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += len;
    }
    return true;
}

namespace {
// Windows-1252 bytes 0x80..0x9F; the five undefined ones map to the C1 control of the same number.
constexpr uint16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

void appendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else {
        // Three bytes are enough, since callers pass only a single byte or a 16-bit table entry.
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}
}  // namespace

std::string cp1252ToUtf8(std::string_view s) {
    std::string out;
    out.reserve(s.size() + s.size() / 2);
    for (char ch : s) {
        unsigned char c = static_cast<unsigned char>(ch);
        // Outside 0x80..0x9F the byte is its own code point: 0xE9 becomes U+00E9, written as C3
        // A9.
        appendUtf8(out, c >= 0x80 && c <= 0x9F ? kCp1252High[c - 0x80] : c);
    }
    return out;
}

// One invalid sequence makes the whole text Windows-1252: C3 A9 alone stays one character, but
// followed by a stray E9 it becomes two, plus one for the E9.
std::string outsideTextToUtf8(std::string_view s) { return isValidUtf8(s) ? std::string(s) : cp1252ToUtf8(s); }

std::string percentEncoded(std::string_view s, bool keepSlash) {
    std::string out;
    for (const char ch : s) {
        // Unsigned, so that a byte such as 0xE9 prints as E9 and not as a sign-extended int.
        const auto c = static_cast<unsigned char>(ch);
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '.' || c == '_' || c == '~' || (keepSlash && c == '/');
        if (plain) {
            out += ch;
        } else {
            // Room for the percent sign, two hex digits and the closing NUL.
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", c);
            out += buf;
        }
    }
    return out;
}

}  // namespace qrv
