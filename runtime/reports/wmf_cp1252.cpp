/*
 * Turns UTF-8 into one byte per character. Runs of ASCII are copied whole; other sequences are
 * decoded to a code point and looked up in the code page. Malformed input gives '?' and a step of
 * one byte, so the output is never longer than the input.
 */
#include "runtime/reports/wmf_cp1252.h"

#include <cstdint>

namespace qrv {
namespace {

// Code points of the bytes 0x80-0x9F; 0 marks the bytes the code page leaves undefined.
constexpr char32_t kHigh[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                                0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                                0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char toCp1252(char32_t cp) {
    // Code points 0x80-0x9F are left out of the direct range, because those bytes stand for other
    // characters here; they end as '?'.
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<char>(cp);
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] != 0 && kHigh[i] == cp) return static_cast<char>(0x80 + i);
    return '?';
}

}  // namespace

std::string utf8ToCp1252(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        // A run of ASCII, most of any report's text, is the same in the code page.
        size_t ascii = i;
        while (ascii < s.size() && static_cast<unsigned char>(s[ascii]) < 0x80) ++ascii;
        out.append(s.substr(i, ascii - i));
        if ((i = ascii) == s.size()) break;
        const auto b = static_cast<unsigned char>(s[i]);
        // Counts the continuation bytes by the lead's top bits: 110 means one, 1110 two, 11110
        // three. Any other byte from 0x80 up gives -1.
        const int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
        // The second test catches a sequence cut off by the end of the text.
        if (extra < 0 || s.size() - i <= static_cast<size_t>(extra)) {
            out += '?';
            ++i;
            continue;
        }
        char32_t cp = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto c = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            if ((c & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            // Six bits join per byte: E2 82 AC goes 0x02, 0x82, 0x20AC, which toCp1252 finds at
            // index 0 and turns into byte 0x80.
            cp = (cp << 6) | (c & 0x3F);
        }
        if (!ok) {
            out += '?';
            // Skips only the lead, so the byte that broke the sequence is read afresh: C3 41 gives
            // "?A".
            ++i;
            continue;
        }
        out += toCp1252(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

}  // namespace qrv
