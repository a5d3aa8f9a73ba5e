#include "runtime/values/field_types.h"

namespace qrv {

namespace {

// The bytes of the first `n` code points of `s`.
size_t bytesOfChars(std::string_view s, size_t n) {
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
void StrBase::assign(std::string_view s, size_t width) { v_.assign(clipView(s.substr(0, bytesOfChars(s, width)))); }

}  // namespace qrv
