/*
 * Ties a control's text to a program variable whose type is hidden behind an untyped pointer and
 * function pointers. Typed text is read under a picture into a Value, checked against the
 * variable's range, then stored through the setter; display runs the other way, from getter to
 * picture. `refusal` goes through the same reading and range check without storing, and words its
 * answer to follow the field's name.
 */
#include "runtime/windows/control_binding.h"

#include <limits>

#include "runtime/windows/control_picture.h"
#include "runtime/values/date.h"
#include "runtime/values/picture.h"
#include "runtime/values/text.h"

namespace qrv {
namespace {
Value getString(const void* p) { return *static_cast<const std::string*>(p); }
void setString(void* p, const Value& v) { *static_cast<std::string*>(p) = valueToString(v); }

bool inRange(long long v, long long lo, long long hi) { return v >= lo && v <= hi; }

// The cast to unsigned matters: bytes of a multi-byte UTF-8 character are 0x80 or more, and in a
// signed char they would be negative and count as control characters.
bool holdsControlCharacter(std::string_view text, bool multiLine) {
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == 0x7F || (c < 0x20 && !(multiLine && (c == '\n' || c == '\r' || c == '\t')))) return true;
    }
    return false;
}

// Why the picture does not read the text: a number it cannot hold, or text that is not of its kind.
// The date format number of a date picture ("@d14b": 14); 0 for none.
int dateFormatOf(std::string_view picture) {
    int format = 0;
    // Starts past the "@d" and stops once the number has reached 100, so a long run of digits
    // cannot overflow: "@d12345" ends at 123.
    for (size_t i = 2; i < picture.size() && picture[i] >= '0' && picture[i] <= '9' && format < 100; ++i)
        format = format * 10 + (picture[i] - '0');
    return format;
}

// What a date field wants, with an example in its own picture: "a month and year, such as 12/2027".
std::string wantedDate(std::string_view picture) {
    const std::string_view shown = picture.empty() ? std::string_view("@d2") : picture;
    const std::string example = clip(leftJustify(formatPicture(makeDate(12, 31, 2027), shown)));
    const int format = dateFormatOf(shown);
    return std::string(format >= 13 && format <= 16 ? "it is not a month and year" : "it is not a date") +
           " such as " + example;
}

std::string notRead(std::string_view text, FieldType type, std::string_view picture) {
    const bool datePicture = picture.size() > 1 && (picture[1] == 'd' || picture[1] == 'D');
    const bool timePicture = picture.size() > 1 && (picture[1] == 't' || picture[1] == 'T');
    // A date field under a picture of another kind passes an empty one on, so its example is
    // formatted with @d2.
    if (type == FieldType::Date || datePicture) return wantedDate(datePicture ? picture : std::string_view());
    if (type == FieldType::Time || timePicture) return "it is not a time";
    if (type == FieldType::String && (picture.empty() || picture[1] == 's' || picture[1] == 'S'))
        return "it is not text of this form";
    std::string plain;
    for (char c : text)
        if (c != ' ' && c != '$' && c != '\t') plain += c;
    Decimal number;
    // The text is already refused by now. If it still parses once blanks, tabs and dollar signs
    // are dropped, sign or size gets the blame: "$ -5" becomes "-5" and is reported as negative.
    if (Decimal::parse(plain, number)) return number.isNegative() ? "it cannot be negative" : "it is too large";
    return type == FieldType::Decimal || type == FieldType::Real || type == FieldType::String
               ? "it is not a number"
               : "it is not a whole number";
}
}  // namespace

Binding::Binding(std::string& variable)
    : target_(&variable), type_(FieldType::String), get_(&getString), set_(&setString) {}

Value Binding::value() const { return bound() ? get_(target_) : Value{}; }

bool Binding::fits(const Value& v) const {
    if (type_ == FieldType::String || type_ == FieldType::Decimal || type_ == FieldType::Real) return true;
    long long n = valueToLong(v);
    switch (type_) {
        case FieldType::Byte: return inRange(n, 0, std::numeric_limits<uint8_t>::max());
        case FieldType::Short:
            return inRange(n, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max());
        case FieldType::UShort: return inRange(n, 0, std::numeric_limits<uint16_t>::max());
        case FieldType::ULong: return inRange(n, 0, std::numeric_limits<uint32_t>::max());
        // Types not listed above share the signed 32-bit range.
        default: return inRange(n, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
    }
}

bool Binding::setValue(const Value& v) {
    if (!bound() || !fits(v)) return false;
    try {
        // `fits` lets every decimal through, so an overflow first shows here, as an exception that
        // becomes false.
        set_(target_, v);
    } catch (const DecimalOverflow&) { return false; }
    return true;
}

std::string Binding::text(std::string_view picture) const {
    return bound() ? controlText(value(), type_, picture) : std::string();
}

std::optional<std::string> Binding::refusal(std::string_view text, std::string_view picture, bool multiLine,
                                            int maxChars) const {
    // The order counts: characters are counted, and the text quoted back in a message, only after
    // it has proved to be valid UTF-8 without control characters.
    if (!isValidUtf8(text)) return " does not take the text typed: it is not valid text.";
    if (holdsControlCharacter(text, multiLine))
        return " does not take control characters (such as a tab, a line break or NUL).";
    const size_t chars = charCount(text);
    if (type_ == FieldType::String && maxChars > 0 && chars > static_cast<size_t>(maxChars))
        return " holds at most " + std::to_string(maxChars) + " characters; " + std::to_string(chars) + " were typed.";
    Value v;
    if (!controlValue(text, type_, picture, v))
        return " does not take \"" + std::string(text) + "\": " + notRead(text, type_, picture) + ".";
    // `holds_` tries the store on a copy, so a decimal overflow is found while the variable stays
    // untouched. It is null for a std::string binding, which skips this test.
    if (!fits(v) || (holds_ && !holds_(target_, v)))
        return " does not take \"" + std::string(text) + "\": it is too large.";
    return std::nullopt;
}

bool Binding::setText(std::string_view text, std::string_view picture) {
    Value v;
    // Nothing is stored unless the picture reads the text; false can also mean that the value did
    // not fit.
    return controlValue(text, type_, picture, v) && setValue(v);
}

}  // namespace qrv
