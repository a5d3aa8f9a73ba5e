// Controls show values through the runtime's pictures. A control aligns its text itself, so the
// blanks a picture pads with to its width are not part of the control's text.
#include "runtime/windows/control_picture.h"

#include "runtime/values/picture.h"
#include "runtime/values/text.h"

namespace qrv {
namespace {
// What a control without a picture of its own shows a date or a time with.
std::string_view pictureFor(FieldType type, std::string_view picture) {
    if (!picture.empty()) return picture;
    if (type == FieldType::Date) return "@d2";
    if (type == FieldType::Time) return "@t1";
    return {};
}

std::string withoutPadding(std::string_view text) { return clip(leftJustify(text)); }

bool isNumberType(FieldType t) { return t != FieldType::String && t != FieldType::Date && t != FieldType::Time; }
}  // namespace

std::string controlText(const Value& value, FieldType type, std::string_view picture) {
    std::string_view pic = pictureFor(type, picture);
    if (pic.empty()) return type == FieldType::String ? valueToString(value) : withoutPadding(valueToString(value));
    return withoutPadding(formatPicture(value, pic));
}

bool controlValue(std::string_view text, FieldType type, std::string_view picture, Value& out) {
    std::string_view pic = pictureFor(type, picture);
    if (!pic.empty()) return deformatPicture(text, pic, out);
    if (!isNumberType(type)) {
        out = std::string(text);
        return true;
    }
    std::string plain = withoutPadding(text);
    Decimal d;
    if (plain.empty()) d = Decimal(0);
    else if (!Decimal::parse(plain, d)) return false;
    out = d;
    return true;
}

}  // namespace qrv
