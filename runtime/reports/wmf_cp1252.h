#pragma once
// Windows-1252 text, as page files hold it, and its conversion to and from UTF-8.

#include <string>
#include <string_view>

#include "runtime/values/text.h"  // cp1252ToUtf8, the other way

namespace qrv {

// UTF-8 to Windows-1252; a character the code page lacks (or a malformed byte) becomes '?'.
std::string utf8ToCp1252(std::string_view utf8);

}  // namespace qrv
