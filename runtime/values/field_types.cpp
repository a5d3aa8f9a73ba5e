#include "runtime/values/field_types.h"

#include <algorithm>

namespace qrv {

namespace {

// The bytes of the first `n` code points of `s`. Text of at most `n` bytes is kept whole, unless it
// ends in a character cut short: only a lead byte among its last three can start one.
size_t bytesOfChars(std::string_view s, size_t n) {
    const auto leadByte = [](char c) { return static_cast<unsigned char>(c) >= 0xC0; };
    if (s.size() <= n && std::none_of(s.end() - long(std::min<size_t>(s.size(), 3)), s.end(), leadByte))
        return s.size();
    size_t i = 0, chars = 0;
    while (i < s.size() && chars < n) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
        if (i + len > s.size()) break;
        i += len;
        ++chars;
    }
    return i;
}

}  // namespace

std::string cutToChars(std::string_view s, size_t n) { return std::string(s.substr(0, bytesOfChars(s, n))); }

std::string_view clipView(std::string_view s) {
    size_t n = s.size();
    while (n > 0 && s[n - 1] == ' ') --n;
    return s.substr(0, n);
}

// Into the text held, so a field assigned again and again (a record read row by row) keeps its room.
void StrBase::assign(std::string_view s, size_t width) {
    const std::string_view held = clipView(s.substr(0, bytesOfChars(s, width)));
    if (held.empty()) v_.clear();  // a blank field, the most common kind: nothing to copy
    else v_.assign(held);
}

}  // namespace qrv
