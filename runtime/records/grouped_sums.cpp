/*
 * Groups rows through a hash map. For each row, add() packs the grouping columns into the byte
 * string key_, finds the group's place in groups_ through index_, opens a group on a miss, and
 * then feeds the summed columns to that group's running sums. totals() turns those into field
 * values without changing them. The statement's columns must follow the constructor's order, keys
 * before sums.
 */
#include "runtime/records/grouped_sums.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>

#include "runtime/records/sqlite_fields.h"

namespace qrv {

GroupedSums::GroupedSums(std::vector<const FieldDesc*> keys, std::vector<const FieldDesc*> sums)
    : keyFields_(std::move(keys)), sumFields_(std::move(sums)) {}

// A grouping value as stored: its storage class, then its bytes (text and blobs after their
// length), so that no two different values make the same key.
void GroupedSums::appendKey(sqlite3_stmt* st, int col) {
    const int type = sqlite3_column_type(st, col);
    key_.push_back(static_cast<char>(type));
    auto appendBytes = [&](const void* p, size_t n) { key_.append(static_cast<const char*>(p), n); };
    switch (type) {
        case SQLITE_INTEGER: {
            const sqlite3_int64 v = sqlite3_column_int64(st, col);
            appendBytes(&v, sizeof v);
            break;
        }
        case SQLITE_FLOAT: {
            const double v = sqlite3_column_double(st, col);
            appendBytes(&v, sizeof v);
            break;
        }
        case SQLITE_TEXT:
        case SQLITE_BLOB: {
            const void* p = type == SQLITE_TEXT ? static_cast<const void*>(sqlite3_column_text(st, col))
                                                : sqlite3_column_blob(st, col);
            // The length marks where a value ends. Without it the text pairs ("a", "b\x03c") and
            // ("a\x03b", "c") would both pack as 03 a 03 b 03 c, SQLITE_TEXT being 3. A
            // zero-length blob reads as a null pointer, so nothing is appended for it.
            const auto n = static_cast<uint32_t>(sqlite3_column_bytes(st, col));
            appendBytes(&n, sizeof n);
            if (n) appendBytes(p, n);
            break;
        }
        default: break;  // NULL
    }
}

void GroupedSums::add(sqlite3_stmt* st) {
    key_.clear();
    const int keyCount = static_cast<int>(keyFields_.size());
    for (int col = 0; col < keyCount; ++col) appendKey(st, col);
    // The size is taken before the push below, so a new key maps to the slot its group will fill.
    // An index stays valid when groups_ reallocates.
    auto [at, fresh] = index_.try_emplace(key_, groups_.size());
    if (fresh) {
        Group g;
        for (int col = 0; col < keyCount; ++col) g.keys.push_back(columnValue(st, col, *keyFields_[size_t(col)]));
        g.sums.resize(sumFields_.size());
        groups_.push_back(std::move(g));
    }
    Group& g = groups_[at->second];
    for (size_t i = 0; i < g.sums.size(); ++i) g.sums[i].add(st, keyCount + static_cast<int>(i));
}

// As SQLite's SUM(): integers add exactly until one is real or the sum overflows; the real sum of
// every value is kept beside.
void GroupedSums::Running::add(sqlite3_stmt* st, int col) {
    const int type = sqlite3_column_type(st, col);
    if (type == SQLITE_NULL) return;
    ++count;
    if (type == SQLITE_INTEGER) {
        const sqlite3_int64 v = sqlite3_column_int64(st, col);
        approximate += static_cast<double>(v);
        // exact stops growing once a real value is met, so overflow is flagged only while every
        // value was an integer: 9223372036854775807 plus 1 sets both flags.
        if (!isApproximate && !overflowed && __builtin_add_overflow(exact, v, &exact))
            isApproximate = overflowed = true;
    } else {
        approximate += sqlite3_column_double(st, col);
        isApproximate = true;
    }
}

// The sum read back as the field's value, as columnValue() reads a database's sum.
Value GroupedSums::sumValue(const Running& sum, const FieldDesc& field) const {
    if (columnKind(field) == ColumnKind::Real)
        return sum.isApproximate ? sum.approximate : static_cast<double>(sum.exact);
    int64_t whole = sum.exact;
    if (sum.isApproximate) {
        // As a double this literal rounds to 2^63, one past the largest int64_t. Casting that or a
        // NaN is undefined, so both are caught first; 2.7 truncates to 2.
        constexpr double kLimit = 9223372036854775807.0;
        const double a = sum.approximate;
        whole = std::isnan(a)  ? 0
                : a <= -kLimit ? std::numeric_limits<int64_t>::min()
                : a >= kLimit  ? std::numeric_limits<int64_t>::max()
                               : static_cast<int64_t>(a);
    }
    if (field.type == FieldType::Decimal) return Decimal::fromParts(whole, field.scale);
    return static_cast<long long>(whole);
}

std::vector<GroupTotals> GroupedSums::totals() const {
    std::vector<GroupTotals> out;
    out.reserve(groups_.size());
    for (const Group& g : groups_) {
        // The first sum alone decides; a later column holding only nulls still yields 0.
        if (!g.sums.empty() && g.sums[0].count == 0) continue;  // nothing to sum: no group
        GroupTotals t;
        t.keys = g.keys;
        for (size_t i = 0; i < g.sums.size(); ++i) {
            if (g.sums[i].overflowed) throw std::overflow_error("integer overflow");
            t.sums.push_back(sumValue(g.sums[i], *sumFields_[i]));
        }
        out.push_back(std::move(t));
    }
    return out;
}

}  // namespace qrv
