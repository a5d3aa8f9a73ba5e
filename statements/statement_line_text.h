#pragma once
// The texts of statement lines: the macros of a line item's description ("[Date]", "[Company]",
// "[Today]"), the column-heading marker ("[Heading]" or "$H1") and the column headings it sets,
// and the date/time stamp of the page footer. The statement engine, the trend statement and the
// projections print line items through these.

#include <optional>
#include <string>
#include <string_view>

#include "runtime/values/field_types.h"

namespace qrv {

struct LineMacroValues {
    std::string date;  // the To period's end date in the set's date picture
    std::string company;  // COMPANYNAME
    std::string today;  // today in the set's date picture
};

// The description with a macro replaced at its first occurrence: the text before it, a blank, the
// value, a blank and the rest; cut to `width` characters and left-justified. The macros are tried
// in the order [Date], [Company], [Today], each on the description as stored, so with several in
// one description the last one replaced wins and the others stay as written.
std::string expandLineMacros(std::string_view description, const LineMacroValues& values, size_t width);

// The text before the column-heading marker ("[Heading]", else "$H1"); none without a marker.
std::optional<std::string> textBeforeHeadingMarker(std::string_view description);

// "Printed 4/2/24 at 9:30AM"; blank unless the stamp is asked for.
std::string dateTimeStamp(bool wanted);

// A fiscal period's description and end date (blank and none when it is not on file).
struct PeriodTexts {
    std::string description;
    std::string label;
    Date end;
};
PeriodTexts periodTexts(int period);

// The heading of a period range: the first period's description, "-" and the last's; the last's
// alone when they are equal.
std::string periodRangeHeading(int from, int to);

}  // namespace qrv
