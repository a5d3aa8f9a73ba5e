#pragma once
// The dates of an import file, read by the source's date format (JCL:JOBTO): one of the twelve
// texts "MM/DD/YY" .. "DDMMYYYY". The parts are whole numbers: split at the format's separator,
// or taken as characters 1-2, 3-4 and the rest in the formats without one. Blanks around a part
// are ignored (" 3/ 5/2006" is 5 March 2006). A year of one or two digits is read in the
// runtime's century window, whichever variant the format names.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/values/field_types.h"

namespace qrv {

// The twelve formats, in the order the source form offers them.
const std::vector<std::string>& importDateFormats();

// The date of a column: no date (day 0) for a blank column or a format that is none of the
// twelve; nothing for a text that is no date of the format (a part missing or not a number, a
// month or day that does not exist, a year before 1801).
std::optional<Date> readImportDate(std::string_view text, std::string_view format);

// The date of a column as the runtime's date constructor makes it from the format's parts, each
// read as the runtime reads a number (0 when it is none): a month or day past its end rolls on,
// and parts that make no day of the calendar give no date (day 0). A column without a digit, or a
// format that is none of the twelve, gives no date. Never refused: the outside package's journal
// takes its dates so.
Date constructedImportDate(std::string_view text, std::string_view format);

}  // namespace qrv
