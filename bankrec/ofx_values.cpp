/*
 * Turns the text of statement file elements into dates, times, amounts and check numbers. Dates
 * and times are read at fixed positions of the same text, and their readers test length and digits
 * before they convert. Both amount functions go through amountParts, so the fault one reports and
 * the value the other refuses cannot disagree.
 */
#include "bankrec/ofx_values.h"

#include <cctype>

#include "runtime/values/date.h"

namespace qrv {

namespace {

bool allDigits(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

// Has no overflow check: the callers pass at most six characters that allDigits has accepted, so
// the result stays below 1000000.
int number(std::string_view digits) {
    int n = 0;
    for (char c : digits) n = n * 10 + (c - '0');
    return n;
}

constexpr int kMaxWholeDigits = 13;  // DECIMAL(15,2)

}  // namespace

std::optional<Date> ofxDate(std::string_view value) {
    if (value.size() < 8 || !allDigits(value.substr(0, 8))) return std::nullopt;
    const int year = number(value.substr(0, 4)), month = number(value.substr(4, 2)), day = number(value.substr(6, 2));
    // The order of the tests matters: daysInMonth is asked only once the month is known to be 1 to
    // 12.
    if (year < 1801 || month < 1 || month > 12 || day < 1 || day > daysInMonth(month, year)) return std::nullopt;
    return makeDate(month, day, year);
}

int ofxTimeDigits(std::string_view value) {
    if (value.size() < 14 || !allDigits(value.substr(8, 6))) return 0;
    const int hours = number(value.substr(8, 2)), minutes = number(value.substr(10, 2)),
              seconds = number(value.substr(12, 2));
    // A second of 60 passes, as a leap second is written.
    if (hours > 23 || minutes > 59 || seconds > 60) return 0;
    return number(value.substr(8, 6));
}

namespace {

struct AmountParts {
    OfxAmountFault fault = OfxAmountFault::None;
    bool negative = false;
    std::string_view whole, places;  // without leading zeros, and without trailing ones
};

AmountParts amountParts(std::string_view value) {
    AmountParts a;
    std::string_view s = value;
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
        a.negative = s.front() == '-';
        s.remove_prefix(1);
    }
    // A point wins over a comma as the decimal mark, so "1,234.56" splits into "1,234" and "56"
    // and is refused as no number.
    const bool hasPoint = s.find('.') != std::string_view::npos;
    const size_t at = s.find(hasPoint ? '.' : ',');
    a.whole = s.substr(0, at);
    a.places = at == std::string_view::npos ? std::string_view() : s.substr(at + 1);
    if ((a.whole.empty() && a.places.empty()) || (!a.whole.empty() && !allDigits(a.whole)) ||
        (!a.places.empty() && !allDigits(a.places))) {
        a.fault = OfxAmountFault::NotANumber;
        return a;
    }
    while (a.whole.size() > 1 && a.whole.front() == '0') a.whole.remove_prefix(1);
    while (a.places.size() > 2 && a.places.back() == '0') a.places.remove_suffix(1);
    // Surplus zeros are gone by now: "115.8300" has come down to the places "83" and passes, while
    // "1.005" still has three and is refused.
    if (a.places.size() > 2) a.fault = OfxAmountFault::FractionOfCent;
    else if (a.whole.size() > kMaxWholeDigits) a.fault = OfxAmountFault::TooLarge;
    return a;
}

}  // namespace

OfxAmountFault ofxAmountFault(std::string_view value) { return amountParts(value).fault; }

std::optional<Decimal> ofxAmount(std::string_view value) {
    const AmountParts a = amountParts(value);
    if (a.fault != OfxAmountFault::None) return std::nullopt;
    int128 cents = 0;
    for (char c : a.whole) cents = cents * 10 + (c - '0');
    // Missing places count as zeros: "1234,5" gives 123450 cents.
    for (size_t i = 0; i < 2; ++i) cents = cents * 10 + (i < a.places.size() ? a.places[i] - '0' : 0);
    return Decimal::fromParts(a.negative ? -cents : cents, 2);
}

std::string statementCheckNumber(std::string_view value) {
    while (!value.empty() && (value.front() == ' ' || value.front() == '0')) value.remove_prefix(1);
    while (!value.empty() && value.back() == ' ') value.remove_suffix(1);
    return value.empty() ? std::string(kNoCheckNumber) : std::string(value);
}

}  // namespace qrv
