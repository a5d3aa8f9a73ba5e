#pragma once
// The value types of record fields and procedure variables: fixed-width text, dates, times.
// Decimals are in runtime/values/decimal.h.

#include <cstdint>
#include <string>
#include <string_view>

namespace qrv {

// Cuts UTF-8 text to at most `n` code points (never splitting a character).
std::string cutToChars(std::string_view s, size_t n);
// Text without its trailing blanks.
std::string_view clipView(std::string_view s);

// STRING(N): at most N characters. The value is held clipped (without trailing blanks), so
// comparing two fields compares them ignoring trailing blanks, as the runtime does.
class StrBase {
public:
    const std::string& str() const { return v_; }
    const char* c_str() const { return v_.c_str(); }
    size_t size() const { return v_.size(); }
    bool empty() const { return v_.empty(); }
    operator const std::string&() const { return v_; }  // NOLINT
    operator std::string_view() const { return v_; }  // NOLINT
    friend bool operator==(const StrBase& a, std::string_view b) { return a.v_ == clipView(b); }
    friend bool operator==(const StrBase& a, const StrBase& b) { return a.v_ == b.v_; }
    friend auto operator<=>(const StrBase& a, const StrBase& b) { return a.v_ <=> b.v_; }
    friend auto operator<=>(const StrBase& a, std::string_view b) { return std::string_view(a.v_) <=> clipView(b); }
    // Generic store through a field descriptor: cut to `width` characters, then clipped.
    void assign(std::string_view s, size_t width);

protected:
    std::string v_;
};

template <int N>
class Str : public StrBase {
public:
    static constexpr int kWidth = N;
    Str() = default;
    Str(std::string_view s) { assign(s, N); }  // NOLINT: implicit, fields take any text
    Str(const char* s) { assign(s, N); }  // NOLINT
    Str(const std::string& s) { assign(s, N); }  // NOLINT
    Str& operator=(std::string_view s) {
        assign(s, N);
        return *this;
    }
    Str& operator=(const char* s) {
        assign(s, N);
        return *this;
    }
    Str& operator=(const std::string& s) {
        assign(s, N);
        return *this;
    }
    template <int M>
    Str& operator=(const Str<M>& o) {
        assign(o.str(), N);
        return *this;
    }
};

// A DATE: the day number (1 = 29 December 1800, 0 = no date). Converts to and from int freely,
// so day arithmetic reads as the procedures write it.
struct Date {
    int32_t day = 0;
    constexpr Date() = default;
    constexpr Date(int32_t d) : day(d) {}  // NOLINT
    constexpr operator int32_t() const { return day; }  // NOLINT
};

// A TIME: the runtime's count of hundredths of a second since midnight (runtime/values/date.h says how).
struct Time {
    int32_t t = 0;
    constexpr Time() = default;
    constexpr Time(int32_t v) : t(v) {}  // NOLINT
    constexpr operator int32_t() const { return t; }  // NOLINT
};

}  // namespace qrv
