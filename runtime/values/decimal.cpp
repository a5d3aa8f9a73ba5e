/*
 * Does exact decimal arithmetic on a 128-bit mantissa and a scale of 0 to 18. Operands are brought
 * to a common scale by rescale(), and results that may leave the scale range go through
 * fromParts(). Multiplications and additions of mantissas are checked and throw DecimalOverflow
 * instead of wrapping. Text is read by parse() and written by writeDigits() and toString(), and
 * conversions to and from double go through that text.
 */
#include "runtime/values/decimal.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace qrv {

// The multiplication is unchecked, so n must not exceed 38.
int128 powerOfTen(int n) {
    int128 r = 1;
    for (int i = 0; i < n; ++i) r *= 10;
    return r;
}

namespace {

constexpr int kMaxDigits = 38;  // 10^38 < 2^127

int128 checkedMul(int128 a, int128 b) {
    int128 r;
    if (__builtin_mul_overflow(a, b, &r)) throw DecimalOverflow("decimal overflow");
    return r;
}

int128 checkedAdd(int128 a, int128 b) {
    int128 r;
    if (__builtin_add_overflow(a, b, &r)) throw DecimalOverflow("decimal overflow");
    return r;
}

// a / b rounded half away from zero.
int128 divRound(int128 a, int128 b) {
    int128 q = a / b;
    int128 r = a % b;
    int128 ar = r < 0 ? -r : r;
    int128 ab = b < 0 ? -b : b;
    // The direction comes from the operands' signs, not from q, which may be 0: -1 / 2 has q = 0
    // and must give -1.
    if (ar * 2 >= ab) q += ((a < 0) != (b < 0)) ? -1 : 1;
    return q;
}

// Raising the scale is exact or throws; lowering it rounds, so 1.25 taken to scale 1 is 125 / 10,
// giving 13, or 1.3.
int128 rescale(int128 m, int from, int to) {
    if (to >= from) return checkedMul(m, powerOfTen(to - from));
    return divRound(m, powerOfTen(from - to));
}

}  // namespace

Decimal Decimal::fromParts(int128 mantissa, int scale) {
    Decimal d;
    // A negative scale stands for trailing zeros: mantissa 5 with scale -2 is stored as 500 with
    // scale 0.
    if (scale < 0) {
        d.mantissa_ = checkedMul(mantissa, powerOfTen(-scale));
        return d;
    }
    if (scale > kMaxScale) {
        d.mantissa_ = rescale(mantissa, scale, kMaxScale);
        d.scale_ = kMaxScale;
        return d;
    }
    d.mantissa_ = mantissa;
    d.scale_ = scale;
    return d;
}

Decimal Decimal::fromDouble(double v, int scale) {
    if (!std::isfinite(v)) return Decimal();
    char buf[512];
    std::snprintf(buf, sizeof buf, "%.*f", scale, v);
    return fromString(buf);
}

// Strips blanks, parentheses, sign and "$" from the ends, then reads digits in one pass. On false,
// out is left unchanged.
bool Decimal::parse(std::string_view text, Decimal& out) {
    size_t i = 0, n = text.size();
    while (i < n && (text[i] == ' ' || text[i] == '\t')) ++i;
    while (n > i && (text[n - 1] == ' ' || text[n - 1] == '\t')) --n;
    bool neg = false, parens = false;
    if (i < n && text[i] == '(') {
        parens = true;
        ++i;
        if (n > i && text[n - 1] == ')') --n;
        else return false;
    }
    if (i < n && (text[i] == '-' || text[i] == '+')) neg = text[i++] == '-';
    if (i < n && text[i] == '$') ++i;
    // With a leading minus already taken, a trailing one stays in the text and fails the digit
    // test, so "-5-" is refused.
    if (n > i && text[n - 1] == '-' && !neg) {
        neg = true;
        --n;
    }  // trailing minus
    int128 m = 0;
    int scale = 0, digits = 0;
    bool point = false, any = false;
    // Commas separate thousands only: "1,234,567.50"; "1,2,3.4" is no number.
    int groups = 0, groupDigits = 0;
    auto groupsRight = [&] { return groups == 0 || groupDigits == 3; };
    for (; i < n; ++i) {
        char c = text[i];
        if (c == ',' && !point) {
            // The first group may have one to three digits and later ones exactly three: "1,234"
            // passes, "1234,567" does not.
            if (groups == 0 ? groupDigits < 1 || groupDigits > 3 : groupDigits != 3) return false;
            ++groups;
            groupDigits = 0;
            continue;
        }
        if (c == '.' && !point) {
            if (!groupsRight()) return false;
            point = true;
            continue;
        }
        if (!point) ++groupDigits;
        if (c < '0' || c > '9') return false;
        any = true;
        if (point && scale >= kMaxScale) continue;  // beyond the finest scale: dropped
        // Leading zeros are not counted. The limit of 38 digits keeps the next line from
        // overflowing.
        if (m != 0 || c != '0') ++digits;
        if (digits > kMaxDigits) return false;
        m = m * 10 + (c - '0');
        if (point) ++scale;
    }
    // With a point, the last group was already checked when the point was met.
    if (!any || (!point && !groupsRight())) return false;
    out = fromParts(neg || parens ? -m : m, scale);
    return true;
}

Decimal Decimal::fromString(std::string_view text) {
    Decimal d;
    return parse(text, d) ? d : Decimal();
}

Decimal Decimal::rounded(int scale) const {
    if (scale > kMaxScale) scale = kMaxScale;
    if (scale < 0) scale = 0;
    Decimal d;
    d.mantissa_ = rescale(mantissa_, scale_, scale);
    d.scale_ = scale;
    return d;
}

Decimal Decimal::normalized() const {
    Decimal d = *this;
    while (d.scale_ > 0 && d.mantissa_ % 10 == 0) {
        d.mantissa_ /= 10;
        --d.scale_;
    }
    return d;
}

// Dec compares this with P - S to decide whether a value fits its field.
int Decimal::integerDigits() const {
    int128 ip = mantissa_ / powerOfTen(scale_);
    if (ip < 0) ip = -ip;
    int n = 0;
    while (ip != 0) {
        ip /= 10;
        ++n;
    }
    return n;
}

long long Decimal::toLong() const { return static_cast<long long>(mantissa_ / powerOfTen(scale_)); }

double Decimal::toDouble() const { return std::strtod(toString().c_str(), nullptr); }

// Fills the buffer backwards from end. Magnitudes that fit 64 bits take the cheaper division, and
// the first == end test makes zero yield one "0".
char* Decimal::writeDigits(char* end, int atLeast) const {
    // Negating the most negative value cannot happen: mantissas stay within 38 digits.
    const int128 m = mantissa_ < 0 ? -mantissa_ : mantissa_;
    char* first = end;
    if (m <= int128(UINT64_MAX)) {
        for (uint64_t v = static_cast<uint64_t>(m); first == end || v != 0; v /= 10) *--first = char('0' + v % 10);
    } else {
        for (int128 v = m; v != 0; v /= 10) *--first = char('0' + int(v % 10));
    }
    while (end - first < atLeast) *--first = '0';
    return first;
}

std::string Decimal::toString() const {
    char text[kMaxTextLength];
    char* const end = text + sizeof text;
    // Asking for scale_ + 1 digits guarantees one before the point: mantissa 5 at scale 2 is
    // written "005" and becomes "0.05".
    char* first = writeDigits(end, scale_ + 1);
    if (scale_ > 0) {
        --first;
        std::copy(first + 1, end - scale_, first);  // the whole digits one place left, for the point
        end[-scale_ - 1] = '.';
    }
    if (mantissa_ < 0) *--first = '-';
    return std::string(first, end);
}

Decimal Decimal::operator-() const {
    Decimal d = *this;
    d.mantissa_ = -mantissa_;
    return d;
}

// 1.5 + 2.25 is added as 150 + 225 at scale 2. An overflow throws before either member is
// assigned, so the value stays as it was.
Decimal& Decimal::operator+=(const Decimal& o) {
    int s = std::max(scale_, o.scale_);
    mantissa_ = checkedAdd(rescale(mantissa_, scale_, s), rescale(o.mantissa_, o.scale_, s));
    scale_ = s;
    return *this;
}

Decimal& Decimal::operator-=(const Decimal& o) { return *this += -o; }

Decimal& Decimal::operator*=(const Decimal& o) {
    // Scales add up: 1.50 * 2.25 is 33750 at scale 4. The full product must fit the mantissa even
    // when fromParts() then rounds it to 18 digits.
    int s = scale_ + o.scale_;
    int128 m = checkedMul(mantissa_, o.mantissa_);
    *this = fromParts(m, s);
    return *this;
}

Decimal Decimal::divide(const Decimal& a, const Decimal& b, int scale) {
    if (b.mantissa_ == 0) return fromParts(0, scale);
    // a/b = (ma / 10^sa) / (mb / 10^sb); result mantissa at `scale` = ma * 10^(scale + sb - sa) / mb
    int shift = scale + b.scale_ - a.scale_;
    int128 num = a.mantissa_, den = b.mantissa_;
    // A negative shift scales the divisor instead, so rounding happens once. 1.25 / 5 at scale 1
    // has shift -1: 125 / 50 rounds to 3, giving 0.3.
    if (shift >= 0) num = checkedMul(num, powerOfTen(shift));
    else den = checkedMul(den, powerOfTen(-shift));
    return fromParts(divRound(num, den), scale);
}

// Dividing 1 by 4 gives 0.2500000000, which normalized() cuts to 0.25.
Decimal& Decimal::operator/=(const Decimal& o) {
    *this = divide(*this, o, std::max({scale_, o.scale_, 10})).normalized();
    return *this;
}

// Values are compared at the wider scale, so 1.5 equals 1.50. That scaling can throw
// DecimalOverflow for very large mantissas.
int Decimal::compare(const Decimal& a, const Decimal& b) {
    int s = std::max(a.scale_, b.scale_);
    int128 x = rescale(a.mantissa_, a.scale_, s), y = rescale(b.mantissa_, b.scale_, s);
    return x < y ? -1 : (x > y ? 1 : 0);
}

}  // namespace qrv
