#pragma once
// The smallest PNG header that says its size (2 x 3 pixels): enough for what reads a picture's
// type and size, not for drawing it.
#include <string>

namespace qrv::test {

inline std::string pngHeader() {
    return std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x02\0\0\0\x03\x08\x06\0\0\0", 29) + std::string(16, '\0');
}

}  // namespace qrv::test
