#pragma once
// The values of a statement file's elements: dates (yyyymmdd, then an optional time hhmmss and
// anything else: fractions of a second, a time zone), amounts and check numbers. Each reader
// answers nothing for text that is not such a value.

#include <optional>
#include <string>
#include <string_view>

#include "runtime/values/decimal.h"
#include "runtime/values/field_types.h"

namespace qrv {

// The date of the first eight characters; none unless they are a real day (month 1 to 12, a day the
// month has, a year from 1801 on).
std::optional<Date> ofxDate(std::string_view value);
// The six characters after the date read as the number they spell (noon is 120000); 0 when they are
// not six digits of a time of day.
int ofxTimeDigits(std::string_view value);
// A signed amount of cents ("-200.00", "+5", "1234,5" with a decimal comma, "+0000115.8300": places
// past the second only when they are zeros); none for anything else or for more than thirteen whole
// digits.
std::optional<Decimal> ofxAmount(std::string_view value);
// Why the text is no amount: a number with a fraction of a cent, one too large, or no number.
enum class OfxAmountFault { None, NotANumber, FractionOfCent, TooLarge };
OfxAmountFault ofxAmountFault(std::string_view value);
// The check number as the statement line file keeps it: leading blanks and zeros removed, "n/a"
// when nothing is left.
std::string statementCheckNumber(std::string_view value);

inline constexpr std::string_view kNoCheckNumber = "n/a";

}  // namespace qrv
