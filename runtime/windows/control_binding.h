#pragma once
// The variable a control edits: a field of a record buffer or a local variable of the procedure,
// reached through the same typed access as record fields (runtime/records/record.h).

#include <optional>
#include <string>
#include <string_view>

#include "runtime/records/record.h"

namespace qrv {

class Binding {
public:
    Binding() = default;  // edits nothing
    template <class T>
    requires requires { detail::FieldTraits<T>::type; }
    Binding(T& variable)  // NOLINT: a control is bound by naming its variable
        : target_(&variable),
          type_(detail::FieldTraits<T>::type),
          get_(&getAs<T>),
          set_(&setAs<T>),
          holds_(&holdsAs<T>),
          capacity_(detail::FieldTraits<T>::type == FieldType::String ? detail::FieldTraits<T>::size : 0) {}
    Binding(std::string& variable);  // NOLINT: a text without a declared width

    bool bound() const { return target_ != nullptr; }
    FieldType type() const { return type_; }
    // The characters a text variable holds (Str<N>: N); 0 for numbers and texts of any length.
    int textCapacity() const { return capacity_; }
    const void* target() const { return target_; }

    Value value() const;
    // Stores a value as the variable's type stores it (rounded, cut to width). False when a whole
    // number does not fit the variable or a decimal overflows it; the variable keeps its value.
    bool setValue(const Value& v);

    std::string text(std::string_view picture) const;  // shown under the picture
    bool setText(std::string_view text, std::string_view picture);  // false: the picture refuses it

    // Why text typed for the variable is refused, following the field's name ("Description holds at
    // most 60 characters..."); nothing when setText would take it. Text that is not UTF-8, control
    // characters (line breaks, tabs and NUL outside a multi-line box), text for a text variable longer
    // than `maxChars` (0: no limit), text the picture does not read and a value the variable cannot
    // hold are refused.
    std::optional<std::string> refusal(std::string_view text, std::string_view picture, bool multiLine,
                                       int maxChars) const;

private:
    template <class T>
    static Value getAs(const void* p) {
        return detail::FieldTraits<T>::get(*static_cast<const T*>(p));
    }
    template <class T>
    static void setAs(void* p, const Value& v) {
        detail::FieldTraits<T>::set(*static_cast<T*>(p), v);
    }
    // Whether the variable could store the value (a decimal too large for it could not).
    template <class T>
    static bool holdsAs(const void* p, const Value& v) {
        T copy = *static_cast<const T*>(p);
        try {
            detail::FieldTraits<T>::set(copy, v);
        } catch (const DecimalOverflow&) { return false; }
        return true;
    }
    bool fits(const Value& v) const;

    void* target_ = nullptr;
    FieldType type_ = FieldType::String;
    Value (*get_)(const void*) = nullptr;
    void (*set_)(void*, const Value&) = nullptr;
    bool (*holds_)(const void*, const Value&) = nullptr;
    int capacity_ = 0;
};

}  // namespace qrv
