#pragma once
// Windows-1252 text, as page files hold it, and its conversion to and from UTF-8.

#include <string>
#include <string_view>

namespace qrv {

// UTF-8 to Windows-1252; a character the code page lacks (or a malformed byte) becomes '?'.
std::string utf8ToCp1252(std::string_view utf8);
// Windows-1252 to UTF-8; the five bytes the code page leaves undefined become U+FFFD.
std::string cp1252ToUtf8(std::string_view cp1252);

}  // namespace qrv
