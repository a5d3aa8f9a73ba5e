#include "frame/export_columns.h"

#include "runtime/values/picture.h"
#include "runtime/values/text.h"

namespace qrv {

std::string exportAmount(const Decimal& v) { return leftJustify(formatPicture(v, "@n-15.2")); }
std::string exportWhole(long long v) { return leftJustify(formatPicture(v, "@n15")); }
std::string exportDate(Date d) { return leftJustify(formatPicture(d, "@d1b")); }

std::string tabbed(std::initializer_list<std::string> columns) {
    std::string row;
    bool first = true;
    for (const std::string& c : columns) {
        if (!first) row += '\t';
        row += clip(c);
        first = false;
    }
    return row;
}

}  // namespace qrv
