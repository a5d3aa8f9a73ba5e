#pragma once
// How a control shows its variable's value, and reads back what a user typed, under a display
// picture ("@n-15.2", "@d1", "@s15", ...): the runtime's pictures (runtime/values/picture.h), without the
// blanks they pad to their width. A date or time without a picture shows as @d2 or @t1.

#include <string>
#include <string_view>

#include "runtime/records/record.h"

namespace qrv {

// The text a control shows for `value` (a field of `type`) under `picture`; an empty picture
// shows the value plainly.
std::string controlText(const Value& value, FieldType type, std::string_view picture);

// Reads text typed into a control back into a value of `type`; false when the picture does not
// take the text (the control then rejects it and the variable keeps its value).
bool controlValue(std::string_view text, FieldType type, std::string_view picture, Value& out);

}  // namespace qrv
