/*
 * Links a control to a variable through an untyped pointer, a field type and a matching pair of
 * get and set functions. Typed text goes through controlValue, a range check and the setter, while
 * display goes back through controlText. Unbound, it gives empty results and refuses values.
 */
#include "runtime/control_binding.h"

#include <limits>

#include "runtime/control_picture.h"

namespace qrv {
namespace {
Value getString(const void* p) { return *static_cast<const std::string*>(p); }
void setString(void* p, const Value& v) { *static_cast<std::string*>(p) = valueToString(v); }

bool inRange(long long v, long long lo, long long hi) { return v >= lo && v <= hi; }
}  // namespace

Binding::Binding(std::string& variable)
    : target_(&variable), type_(FieldType::String), get_(&getString), set_(&setString) {}

Value Binding::value() const { return bound() ? get_(target_) : Value{}; }

bool Binding::fits(const Value& v) const {
    if (type_ == FieldType::String || type_ == FieldType::Decimal || type_ == FieldType::Real) return true;
    // Checked as a 64-bit number before the setter can narrow it: a Byte takes 255 but refuses 256
    // and -1.
    long long n = valueToLong(v);
    switch (type_) {
    case FieldType::Byte: return inRange(n, 0, std::numeric_limits<uint8_t>::max());
    case FieldType::Short: return inRange(n, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max());
    case FieldType::UShort: return inRange(n, 0, std::numeric_limits<uint16_t>::max());
    case FieldType::ULong: return inRange(n, 0, std::numeric_limits<uint32_t>::max());
    // Types not named above, dates and times among them, must fit 32 signed bits.
    default: return inRange(n, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
    }
}

bool Binding::setValue(const Value& v) {
    if (!bound() || !fits(v)) return false;
    try {
        set_(target_, v);
    } catch (const DecimalOverflow&) {
        return false;
    }
    return true;
}

std::string Binding::text(std::string_view picture) const {
    return bound() ? controlText(value(), type_, picture) : std::string();
}

bool Binding::setText(std::string_view text, std::string_view picture) {
    Value v;
    // Text that cannot be read stops here, leaving the variable untouched.
    return controlValue(text, type_, picture, v) && setValue(v);
}

}  // namespace qrv
