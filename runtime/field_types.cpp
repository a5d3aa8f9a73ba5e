/*
 * Cuts UTF-8 text to a number of characters, and drops trailing spaces from a view without
 * copying.
 */
#include "runtime/field_types.h"

namespace qrv {

std::string cutToChars(std::string_view s, size_t n) {
    size_t i = 0, chars = 0;
    while (i < s.size() && chars < n) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
        // A last character whose bytes are incomplete is left out whole.
        if (i + len > s.size()) break;
        i += len;
        ++chars;
    }
    return std::string(s.substr(0, i));
}

std::string_view clipView(std::string_view s) {
    size_t n = s.size();
    while (n > 0 && s[n - 1] == ' ') --n;
    return s.substr(0, n);
}

}  // namespace qrv
