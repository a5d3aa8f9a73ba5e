/*
 * Computes the value of a parsed filter tree by recursion: literals, record fields and bound names
 * are the leaves, and an operator node combines the values of its args. evaluateFilter is the
 * entry and turns decimal overflow into a FilterError, while filterMatches goes one step further
 * and reduces the root's value to true or false. filter_sql.cpp uses evaluateFilter and
 * filterTruth for its parameters and for conditions kept out of SQL. Nothing is cached, so a
 * result reflects the buffers and getters at the moment of the call.
 */
#include "runtime/records/filter_eval.h"

#include <algorithm>
#include <limits>

#include "runtime/values/field_types.h"

namespace qrv {

namespace {

// Length of a UTF-8 sequence from the high bits of its first byte: 0xC3 >> 5 is 6, so two bytes. A
// stray continuation byte counts as one, so the loop in charStarts advances on malformed text too.
size_t charLength(unsigned char c) {
    return c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
}

// Byte offsets of the code points of `s`, with s.size() at the end.
std::vector<size_t> charStarts(std::string_view s) {
    std::vector<size_t> starts;
    for (size_t i = 0; i < s.size(); i += charLength(static_cast<unsigned char>(s[i]))) starts.push_back(i);
    starts.push_back(s.size());
    return starts;
}

Value boolean(bool b) { return static_cast<long long>(b ? 1 : 0); }

// Both operands go through Decimal, so text operands are read as numbers here. A zero divisor
// gives a default Decimal instead of an error.
Value arithmetic(FilterOp op, const Value& a, const Value& b) {
    Decimal x = valueToDecimal(a), y = valueToDecimal(b);
    switch (op) {
        case FilterOp::Add: return x + y;
        case FilterOp::Sub: return x - y;
        case FilterOp::Mul: return x * y;
        default: return y.isZero() ? Decimal() : x / y;
    }
}

Value negate(const Value& v) {
    // The lowest long long has no positive counterpart, so it is left to the Decimal path below.
    if (auto p = std::get_if<long long>(&v); p && *p != std::numeric_limits<long long>::min()) return -*p;
    if (auto p = std::get_if<double>(&v)) return -*p;
    return -valueToDecimal(v);
}

bool compares(FilterOp op, int c) {
    switch (op) {
        case FilterOp::Eq: return c == 0;
        case FilterOp::Ne: return c != 0;
        case FilterOp::Lt: return c < 0;
        case FilterOp::Le: return c <= 0;
        case FilterOp::Gt: return c > 0;
        default: return c >= 0;
    }
}

Value evaluate(const FilterNode& n, const std::vector<FilterFile>& files);

Value arg(const FilterNode& n, size_t i, const std::vector<FilterFile>& files) { return evaluate(*n.args[i], files); }

Value evaluate(const FilterNode& n, const std::vector<FilterFile>& files) {
    switch (n.op) {
        case FilterOp::Literal: return n.value;
        case FilterOp::Field: {
            // An unset index of -1 becomes a huge size_t, so the one bounds test covers it as
            // well.
            size_t i = static_cast<size_t>(n.file);
            if (i >= files.size() || !files[i].buffer) return {};
            return n.field->get(files[i].buffer);
        }
        case FilterOp::Bound: return n.get ? n.get() : Value{};
        case FilterOp::Not: return boolean(!filterTruth(arg(n, 0, files), n.args[0]->type));
        case FilterOp::And:
            // The right side is evaluated only when the left is true; otherwise its getters are
            // not called and its overflow is not raised.
            return boolean(filterTruth(arg(n, 0, files), n.args[0]->type) &&
                           filterTruth(arg(n, 1, files), n.args[1]->type));
        case FilterOp::Or:
            return boolean(filterTruth(arg(n, 0, files), n.args[0]->type) ||
                           filterTruth(arg(n, 1, files), n.args[1]->type));
        case FilterOp::Eq:
        case FilterOp::Ne:
        case FilterOp::Lt:
        case FilterOp::Le:
        case FilterOp::Gt:
        case FilterOp::Ge: {
            bool text = n.args[0]->type == FilterType::Text && n.args[1]->type == FilterType::Text;
            int c =
                compareFilterValues(arg(n, 0, files), arg(n, 1, files), text ? FilterType::Text : FilterType::Number);
            return boolean(compares(n.op, c));
        }
        case FilterOp::Neg: return negate(arg(n, 0, files));
        case FilterOp::Add:
        case FilterOp::Sub:
        case FilterOp::Mul:
        case FilterOp::Div: return arithmetic(n.op, arg(n, 0, files), arg(n, 1, files));
        case FilterOp::Concat: return valueToString(arg(n, 0, files)) + valueToString(arg(n, 1, files));
        case FilterOp::Upper: return filterUpper(valueToString(arg(n, 0, files)));
        case FilterOp::Clip: return std::string(clipView(valueToString(arg(n, 0, files))));
        case FilterOp::SubStr:
            return filterSub(valueToString(arg(n, 0, files)), valueToLong(arg(n, 1, files)),
                             valueToLong(arg(n, 2, files)));
        case FilterOp::Left: {
            if (n.args.size() < 2) return filterLeft(valueToString(arg(n, 0, files)), nullptr);
            long long length = valueToLong(arg(n, 1, files));
            return filterLeft(valueToString(arg(n, 0, files)), &length);
        }
    }
    return {};
}

}  // namespace

Value evaluateFilter(const FilterNode& node, const std::vector<FilterFile>& files) {
    try {
        return evaluate(node, files);
    } catch (const FilterError&) { throw; } catch (const DecimalOverflow&) {
        // The position is that of the node passed in, not of the inner operation that overflowed.
        throw FilterError("Number too large", node.position);
    }
}

bool filterMatches(const FilterExpr& filter) {
    return !filter.root || filterTruth(evaluateFilter(*filter.root, filter.files), filter.root->type);
}

bool filterTruth(const Value& v, FilterType type) {
    // The static type decides, not the value held: the text '0' is true because it is not blank,
    // the number 0 is false.
    if (type == FilterType::Text) return !clipView(valueToString(v)).empty();
    if (auto p = std::get_if<long long>(&v)) return *p != 0;
    if (auto p = std::get_if<double>(&v)) return *p != 0;
    return !valueToDecimal(v).isZero();
}

int compareFilterValues(const Value& a, const Value& b, FilterType as) {
    if (as == FilterType::Text) {
        std::string x = valueToString(a), y = valueToString(b);
        // Bytes are ordered as unsigned, which is the order COLLATE BINARY gives in the SQL from
        // filter_sql.cpp.
        int c = clipView(x).compare(clipView(y));
        return c < 0 ? -1 : c > 0 ? 1 : 0;
    }
    auto pa = std::get_if<long long>(&a), pb = std::get_if<long long>(&b);
    if (pa && pb) return *pa < *pb ? -1 : *pa > *pb ? 1 : 0;
    auto da = std::get_if<double>(&a), db = std::get_if<double>(&b);
    if (da && db) return *da < *db ? -1 : *da > *db ? 1 : 0;
    auto c = valueToDecimal(a) <=> valueToDecimal(b);
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

std::string filterUpper(std::string_view text) {
    std::string s(text);
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// The character positions follow SQLite's substr() exactly, so that SQL and C++ agree.
std::string filterSub(std::string_view text, long long start, long long length) {
    // Over 'ABCDE', start 2 and length 3 give p1 = 1 and end = 4, so 'BCD'. Start -7 and length 4
    // give p1 = -2, which shortens p2 to 2, so 'AB'. Start 0 points before the first character and
    // uses up one of the length.
    std::vector<size_t> at = charStarts(text);
    long long len = static_cast<long long>(at.size()) - 1;
    // Keep the arithmetic below far from overflow; anything beyond the text behaves alike.
    const long long far = 1LL << 40;
    long long p1 = std::clamp(start, -far, far), p2 = std::clamp(length, -far, far);
    bool negP2 = p2 < 0;
    if (negP2) p2 = -p2;
    if (p1 < 0) {
        p1 += len;
        if (p1 < 0) {
            p2 += p1;
            if (p2 < 0) p2 = 0;
            p1 = 0;
        }
    } else if (p1 > 0) {
        --p1;
    } else if (p2 > 0) {
        --p2;
    }
    if (negP2) {
        // A negative length takes the characters before the start: over 'ABCDE', start 4 and
        // length -2 move p1 from 3 to 1, so 'BC'.
        p1 -= p2;
        if (p1 < 0) {
            p2 += p1;
            p1 = 0;
        }
    }
    if (p1 >= len || p2 <= 0) return {};
    long long end = std::min(len, p1 + p2);
    return std::string(text.substr(at[size_t(p1)], at[size_t(end)] - at[size_t(p1)]));
}

std::string filterLeft(std::string_view text, const long long* length) {
    size_t b = text.find_first_not_of(' ');
    std::string_view s = b == std::string_view::npos ? std::string_view() : text.substr(b);
    if (!length) return std::string(s);
    // Tested before the cast, where a negative length would turn into a huge size_t.
    if (*length <= 0) return {};
    return cutToChars(s, static_cast<size_t>(*length));
}

}  // namespace qrv
