#pragma once
// Small text rules of the PDF writer's fields: left-justified and clipped, cut to a width.

#include <string>
#include <string_view>

namespace qrv {

// Without leading and trailing blanks.
std::string_view trimBlanks(std::string_view s);
// Left-justified, clipped and cut to `width` characters.
std::string fieldText(std::string_view s, size_t width);

}  // namespace qrv
