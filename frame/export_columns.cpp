#include "frame/export_columns.h"

#include "runtime/values/picture.h"
#include "runtime/values/text.h"

namespace qrv {

// Every row of a listing exports its columns through these: each picture is read once. A value
// stands left-aligned and clipped wherever the row puts it, its last column too.
std::string exportAmount(const Decimal& v) {
    static const PictureFormat amount("@n-15.2");
    return clip(leftJustify(amount.format(Value(v))));
}
std::string exportWhole(long long v) {
    static const PictureFormat whole("@n15");
    return clip(leftJustify(whole.format(Value(v))));
}
std::string exportDate(Date d) {
    static const PictureFormat date("@d1b");
    return clip(leftJustify(date.format(Value(static_cast<long long>(d.day)))));
}

std::string tabbed(std::initializer_list<std::string> columns) {
    size_t length = columns.size();
    for (const std::string& c : columns) length += c.size();
    std::string row;
    row.reserve(length);
    bool first = true;
    for (const std::string& c : columns) {
        if (!first) row += '\t';
        row += clipView(c);
        first = false;
    }
    return row;
}

}  // namespace qrv
