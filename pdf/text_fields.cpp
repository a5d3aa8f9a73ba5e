/*
 * Trims before cutting to the width, so leading blanks take up no room, then clips again after the
 * cut.
 */
#include "pdf/text_fields.h"

#include "runtime/values/field_types.h"

namespace qrv {

std::string_view trimBlanks(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    return clipView(s);
}

std::string fieldText(std::string_view s, size_t width) {
    return std::string(clipView(cutToChars(trimBlanks(s), width)));
}

}  // namespace qrv
