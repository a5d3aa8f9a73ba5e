#pragma once
// The smallest picture headers that say their size (2 x 3 pixels), a PNG's and a GIF's: enough for
// what reads a picture's type and size, not for drawing it.
#include <string>

namespace qrv::test {

inline std::string pngHeader() {
    return std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x02\0\0\0\x03\x08\x06\0\0\0", 29) + std::string(16, '\0');
}

inline std::string gifHeader() { return std::string("GIF89a\x02\0\x03\0\0\0\0", 13); }

}  // namespace qrv::test
