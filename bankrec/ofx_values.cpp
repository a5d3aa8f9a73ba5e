#include "bankrec/ofx_values.h"

#include <cctype>

#include "runtime/date.h"

namespace qrv {

namespace {

bool allDigits(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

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
    if (year < 1801 || month < 1 || month > 12 || day < 1 || day > daysInMonth(month, year)) return std::nullopt;
    return makeDate(month, day, year);
}

int ofxTimeDigits(std::string_view value) {
    if (value.size() < 14 || !allDigits(value.substr(8, 6))) return 0;
    const int hours = number(value.substr(8, 2)), minutes = number(value.substr(10, 2)),
              seconds = number(value.substr(12, 2));
    if (hours > 23 || minutes > 59 || seconds > 60) return 0;
    return number(value.substr(8, 6));
}

std::optional<Decimal> ofxAmount(std::string_view value) {
    std::string_view s = value;
    bool negative = false;
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    const bool hasPoint = s.find('.') != std::string_view::npos;
    const char point = hasPoint ? '.' : ',';
    const size_t at = s.find(point);
    std::string_view whole = s.substr(0, at);
    std::string_view places = at == std::string_view::npos ? std::string_view() : s.substr(at + 1);
    if (whole.empty() && places.empty()) return std::nullopt;
    if ((!whole.empty() && !allDigits(whole)) || (!places.empty() && !allDigits(places))) return std::nullopt;
    if (at != std::string_view::npos && places.empty() && whole.empty()) return std::nullopt;
    while (whole.size() > 1 && whole.front() == '0') whole.remove_prefix(1);
    while (places.size() > 2 && places.back() == '0') places.remove_suffix(1);
    if (places.size() > 2 || whole.size() > kMaxWholeDigits) return std::nullopt;
    int128 cents = 0;
    for (char c : whole) cents = cents * 10 + (c - '0');
    for (size_t i = 0; i < 2; ++i) cents = cents * 10 + (i < places.size() ? places[i] - '0' : 0);
    return Decimal::fromParts(negative ? -cents : cents, 2);
}

std::string statementCheckNumber(std::string_view value) {
    while (!value.empty() && (value.front() == ' ' || value.front() == '0')) value.remove_prefix(1);
    while (!value.empty() && value.back() == ' ') value.remove_suffix(1);
    return value.empty() ? std::string(kNoCheckNumber) : std::string(value);
}

}  // namespace qrv
