#pragma once
// Exact decimal numbers for money and every DECIMAL(p,s) field.
//
// A Decimal is a 128-bit integer mantissa with a scale (digits after the point). Arithmetic is
// exact; division and rescaling round half away from zero. Overflow of the mantissa throws.

#include <compare>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace qrv {

__extension__ typedef __int128 int128;

// 10 to the power n (0 to 38), exactly.
int128 powerOfTen(int n);

struct DecimalOverflow : std::overflow_error {
    using std::overflow_error::overflow_error;
};

class Decimal {
public:
    static constexpr int kMaxScale = 18;

    constexpr Decimal() = default;
    constexpr Decimal(int v) : mantissa_(v) {}  // NOLINT: implicit, like the runtime's
    constexpr Decimal(long v) : mantissa_(v) {}  // NOLINT
    constexpr Decimal(long long v) : mantissa_(v) {}  // NOLINT
    constexpr Decimal(unsigned v) : mantissa_(v) {}  // NOLINT
    static Decimal fromParts(int128 mantissa, int scale);
    // Rounds a double to `scale` digits (half away from zero); only where the value really is floating.
    static Decimal fromDouble(double v, int scale = 6);
    // Reads "-1,234.50", " 12 ", "(5.00)"; not "1.5e2" nor "1,2,3.4" (commas separate thousands only).
    // Text that is not a number reads as 0, as the runtime does; parse() says whether it was a number.
    static Decimal fromString(std::string_view text);
    static bool parse(std::string_view text, Decimal& out);

    int128 mantissa() const { return mantissa_; }
    int scale() const { return scale_; }

    // The value rounded (half away from zero) to `scale` digits after the point.
    Decimal rounded(int scale) const;
    // The value with trailing fractional zeros removed.
    Decimal normalized() const;
    // The number of digits before the point (0 for |x| < 1).
    int integerDigits() const;

    bool isZero() const { return mantissa_ == 0; }
    bool isNegative() const { return mantissa_ < 0; }
    Decimal abs() const { return mantissa_ < 0 ? -*this : *this; }
    long long toLong() const;  // truncates toward zero
    double toDouble() const;
    // Plain text: optional "-", digits, and exactly scale() digits after a "." when scale() > 0.
    std::string toString() const;
    // The digits of the value's magnitude (no sign, no point), written to end just before `end`, at
    // least `atLeast` of them (zeros in front); answers where they begin. Room for kMaxTextLength
    // characters before `end` is enough for any value and any `atLeast` up to kMaxScale + 1.
    static constexpr int kMaxTextLength = 48;
    char* writeDigits(char* end, int atLeast) const;
    std::string toString(int scale) const { return rounded(scale).toString(); }

    Decimal operator-() const;
    Decimal& operator+=(const Decimal& o);
    Decimal& operator-=(const Decimal& o);
    Decimal& operator*=(const Decimal& o);
    Decimal& operator/=(const Decimal& o);  // result keeps max(scales, 10) digits, then normalised
    friend Decimal operator+(Decimal a, const Decimal& b) { return a += b; }
    friend Decimal operator-(Decimal a, const Decimal& b) { return a -= b; }
    friend Decimal operator*(Decimal a, const Decimal& b) { return a *= b; }
    friend Decimal operator/(Decimal a, const Decimal& b) { return a /= b; }
    // Quotient rounded half away from zero to `scale` digits. Division by zero gives 0, as the runtime does.
    static Decimal divide(const Decimal& a, const Decimal& b, int scale);

    friend bool operator==(const Decimal& a, const Decimal& b) { return compare(a, b) == 0; }
    friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) { return compare(a, b) <=> 0; }

private:
    static int compare(const Decimal& a, const Decimal& b);
    int128 mantissa_ = 0;
    int scale_ = 0;
};

// A DECIMAL(P,S) field: always holds scale S; storing rounds half away from zero and throws
// DecimalOverflow when the value needs more than P-S digits before the point.
template <int P, int S>
class Dec {
    static_assert(P > 0 && P <= 31 && S >= 0 && S <= P);

public:
    static constexpr int kPrecision = P;
    static constexpr int kScale = S;
    Dec() : value_(Decimal::fromParts(0, S)) {}
    Dec(const Decimal& v) { *this = v; }  // NOLINT: implicit, a field takes any number
    Dec(int v) { *this = Decimal(v); }  // NOLINT
    Dec& operator=(const Decimal& v) {
        Decimal r = v.rounded(S);
        if (r.integerDigits() > P - S)
            throw DecimalOverflow("value " + v.toString() + " does not fit DECIMAL(" + std::to_string(P) + "," +
                                  std::to_string(S) + ")");
        value_ = r;
        return *this;
    }
    Dec& operator=(int v) { return *this = Decimal(v); }
    operator const Decimal&() const { return value_; }  // NOLINT
    const Decimal& value() const { return value_; }
    Dec& operator+=(const Decimal& o) { return *this = value_ + o; }
    Dec& operator-=(const Decimal& o) { return *this = value_ - o; }
    friend bool operator==(const Dec& a, const Dec& b) { return a.value_ == b.value_; }
    friend bool operator==(const Dec& a, const Decimal& b) { return a.value_ == b; }
    friend bool operator==(const Dec& a, int b) { return a.value_ == Decimal(b); }
    friend std::strong_ordering operator<=>(const Dec& a, const Decimal& b) { return a.value_ <=> b; }
    friend std::strong_ordering operator<=>(const Dec& a, int b) { return a.value_ <=> Decimal(b); }
    std::string toString() const { return value_.toString(); }

private:
    Decimal value_;
};

}  // namespace qrv
