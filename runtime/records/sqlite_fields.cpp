/*
 * Moves field values between records, SQLite columns and RowImage, a copy of one row in its stored
 * form. columnKind decides how a field is stored, and binding, reading and capturing follow it, so
 * a change there touches them all. An image is filled from a record or from a result row, then
 * applied to a record, bound to a statement or compared with another image. Its cells hold numbers
 * directly, and text and blobs as an offset and length into one shared arena.
 */
#include "runtime/records/sqlite_fields.h"

#include <array>
#include <cstring>
#include <optional>

#include "runtime/values/checked_narrow.h"

namespace qrv {
namespace {

__extension__ typedef unsigned __int128 uint128;

// The widest decimal kept as a 64-bit integer. Moving this limit changes the column kind of the
// fields between the old and new values, and tables already made would no longer match.
constexpr int kMaxIntegerDigits = 18;  // 10^18 < 2^63

// A decimal is stored as its digits without the point, so every value of a field must have the
// field's scale: 12.5 at scale 2 is stored as 1250.
int128 mantissaAt(const Decimal& d, int scale) {
    return d.scale() == scale ? d.mantissa() : d.rounded(scale).mantissa();
}

// Whether the digits fit the precision, sign aside: at precision 2, 99 fits and 100 does not. The
// table holds the powers from 0 to 32; a precision outside it is not checked and passes.
bool fitsDigits(int128 m, int precision) {
    static const auto kLimits = [] {
        std::array<int128, 33> limits{};
        for (size_t i = 0; i < limits.size(); ++i) limits[i] = powerOfTen(static_cast<int>(i));
        return limits;
    }();
    if (precision < 0 || precision > 32) return true;
    int128 a = m < 0 ? -m : m;
    return a < kLimits[precision];
}

// Stores a whole number read from the file in its field; false, the field unchanged, when the
// field's type cannot hold it (its lower bits would stand for another number).
template <class Field>
bool storeWhole(long long stored, void* field) {
    const std::optional<Field> n = narrowed<Field>(stored);
    if (!n) return false;
    *static_cast<Field*>(field) = *n;
    return true;
}

void encodeBlob(int128 m, unsigned char out[16]) {
    // SQLite compares blobs byte by byte from the first. Flipping the sign bit and writing the
    // highest byte first makes that order the numeric one: -1 becomes 7f ff .. ff, 0 becomes 80 00
    // .. 00 and 1 becomes 80 00 .. 01.
    uint128 u = static_cast<uint128>(m) ^ (static_cast<uint128>(1) << 127);
    for (int i = 15; i >= 0; --i) {
        out[i] = static_cast<unsigned char>(u & 0xff);
        u >>= 8;
    }
}

int128 decodeBlob(const void* p, size_t n) {
    // Any other length reads as zero, which covers a NULL column: its length is 0 and its pointer
    // is not touched.
    if (n != 16) return 0;
    const auto* b = static_cast<const unsigned char*>(p);
    uint128 u = 0;
    for (int i = 0; i < 16; ++i) u = (u << 8) | b[i];
    return static_cast<int128>(u ^ (static_cast<uint128>(1) << 127));
}

// Shared by bindValue and captureField, so a text bound by value and one captured through a
// field's get have the same form.
std::string storedText(const Value& v, int width) {
    return std::string(clipView(cutToChars(valueToString(v), size_t(width))));
}

}  // namespace

ColumnKind columnKind(const FieldDesc& f) {
    switch (f.type) {
        case FieldType::String: return ColumnKind::Text;
        case FieldType::Real: return ColumnKind::Real;
        // A precision of 18 is still an INTEGER, 19 is a BLOB.
        case FieldType::Decimal: return f.size > kMaxIntegerDigits ? ColumnKind::Blob : ColumnKind::Integer;
        default: return ColumnKind::Integer;
    }
}

const char* columnTypeName(ColumnKind kind) {
    switch (kind) {
        case ColumnKind::Integer: return "INTEGER";
        case ColumnKind::Real: return "REAL";
        case ColumnKind::Text: return "TEXT";
        case ColumnKind::Blob: return "BLOB";
    }
    return "";
}

const char* columnDefaultSql(ColumnKind kind) {
    switch (kind) {
        case ColumnKind::Integer: return "0";
        case ColumnKind::Real: return "0.0";
        case ColumnKind::Text: return "''";
        // Zero as encodeBlob writes it, with only the flipped sign bit set. A plain all-zero blob
        // would decode to the lowest number there is.
        case ColumnKind::Blob: return "x'80000000000000000000000000000000'";
    }
    return "NULL";
}

// The value is brought to the field's stored form before it is bound, text cut to its width and
// decimals rounded to its scale, so that it compares with what the column holds.
void bindValue(sqlite3_stmt* stmt, int index, const FieldDesc& f, const Value& v) {
    switch (columnKind(f)) {
        case ColumnKind::Text: {
            std::string s = storedText(v, f.size);
            // SQLite must take its own copy, as the string ends with this case; the same holds for
            // the blob below.
            sqlite3_bind_text(stmt, index, s.data(), int(s.size()), SQLITE_TRANSIENT);
            break;
        }
        case ColumnKind::Real: sqlite3_bind_double(stmt, index, valueToDouble(v)); break;
        case ColumnKind::Integer:
            if (f.type == FieldType::Decimal)
                sqlite3_bind_int64(stmt, index, static_cast<sqlite3_int64>(mantissaAt(valueToDecimal(v), f.scale)));
            else sqlite3_bind_int64(stmt, index, valueToLong(v));
            break;
        case ColumnKind::Blob: {
            unsigned char b[16];
            encodeBlob(mantissaAt(valueToDecimal(v), f.scale), b);
            sqlite3_bind_blob(stmt, index, b, 16, SQLITE_TRANSIENT);
            break;
        }
    }
}

namespace {

// A column of a number field as its value.
Value numberColumnValue(sqlite3_stmt* stmt, int col, const FieldDesc& f) {
    switch (columnKind(f)) {
        case ColumnKind::Text: break;  // read by readColumn
        case ColumnKind::Real: return sqlite3_column_double(stmt, col);
        case ColumnKind::Integer:
            // The column holds only the digits, and the scale comes from the descriptor: 1250 at
            // scale 2 is 12.50.
            if (f.type == FieldType::Decimal) return Decimal::fromParts(sqlite3_column_int64(stmt, col), f.scale);
            return static_cast<long long>(sqlite3_column_int64(stmt, col));
        case ColumnKind::Blob: {
            const void* p = sqlite3_column_blob(stmt, col);
            return Decimal::fromParts(decodeBlob(p, size_t(sqlite3_column_bytes(stmt, col))), f.scale);
        }
    }
    return {};
}

}  // namespace

Value columnValue(sqlite3_stmt* stmt, int col, const FieldDesc& f) {
    Value v;
    readColumn(stmt, col, f, v);
    return v;
}

void readColumn(sqlite3_stmt* stmt, int col, const FieldDesc& f, Value& into) {
    if (columnKind(f) != ColumnKind::Text) {
        into = numberColumnValue(stmt, col, f);
        return;
    }
    // The text is fetched before its length, because the fetch may convert the column and the
    // length then counts the converted bytes. A NULL column gives a null pointer and length 0,
    // read as empty text.
    auto p = reinterpret_cast<const char*>(sqlite3_column_text(stmt, col));
    const std::string_view text(p ? p : "", size_t(sqlite3_column_bytes(stmt, col)));
    if (std::string* held = std::get_if<std::string>(&into)) held->assign(text);  // keeps its room
    else into = std::string(text);
}

// ---- RowImage -------------------------------------------------------------------------------

void RowImage::putBytes(Cell& c, const char* p, size_t n) {
    // An offset is kept, not a pointer, since the arena may move as it grows.
    c.off = uint32_t(arena_.size());
    c.len = uint32_t(n);
    arena_.append(p, n);
}

void RowImage::captureField(Cell& c, const FieldDesc& f, const void* record) {
    // With an address the storage is read directly; without one the value goes through get and the
    // same conversions as bindValue. The const is cast away only because address takes a mutable
    // record: nothing here writes through the pointer.
    void* p = f.address ? f.address(const_cast<void*>(record)) : nullptr;
    if (!p) {
        Value v = f.get(record);
        switch (columnKind(f)) {
            case ColumnKind::Text: {
                std::string s = storedText(v, f.size);
                putBytes(c, s.data(), s.size());
                break;
            }
            case ColumnKind::Real: c.r = valueToDouble(v); break;
            case ColumnKind::Integer:
                c.i = f.type == FieldType::Decimal ? int64_t(mantissaAt(valueToDecimal(v), f.scale)) : valueToLong(v);
                break;
            case ColumnKind::Blob: {
                unsigned char b[16];
                encodeBlob(mantissaAt(valueToDecimal(v), f.scale), b);
                putBytes(c, reinterpret_cast<const char*>(b), 16);
                break;
            }
        }
        return;
    }
    switch (f.type) {
        case FieldType::String: {
            const std::string& s = static_cast<const StrBase*>(p)->str();
            putBytes(c, s.data(), s.size());
            break;
        }
        case FieldType::Decimal: {
            int128 m = mantissaAt(*static_cast<const Decimal*>(p), f.scale);
            if (f.size > kMaxIntegerDigits) {
                unsigned char b[16];
                encodeBlob(m, b);
                putBytes(c, reinterpret_cast<const char*>(b), 16);
            } else {
                c.i = int64_t(m);
            }
            break;
        }
        case FieldType::Byte: c.i = *static_cast<const uint8_t*>(p); break;
        case FieldType::Short: c.i = *static_cast<const int16_t*>(p); break;
        case FieldType::UShort: c.i = *static_cast<const uint16_t*>(p); break;
        case FieldType::Long:
        case FieldType::Date:
        case FieldType::Time: c.i = *static_cast<const int32_t*>(p); break;
        // Read as unsigned, so values above 2147483647 stay positive in the 64-bit cell.
        case FieldType::ULong: c.i = *static_cast<const uint32_t*>(p); break;
        case FieldType::Real: c.r = *static_cast<const double*>(p); break;
    }
}

void RowImage::capture(const RecordDesc& desc, const void* record) {
    const auto& fields = desc.fields();
    cells_.resize(fields.size());
    // Offsets start again from zero, and the arena can be used again without giving up its room.
    arena_.clear();
    for (size_t i = 0; i < fields.size(); ++i) {
        Cell& c = cells_[i];
        // A cell uses only some of its members, but sameValues compares them all, so what an
        // earlier capture left must be cleared.
        c = Cell{};
        captureField(c, fields[i], record);
    }
}

// Fills only the cells listed in `which`, whose entries must be valid field indexes. The other
// cells are not reset, and as the arena starts afresh their offsets no longer lead to their own
// text, so callers may use only the listed ones.
void RowImage::captureFields(const RecordDesc& desc, const void* record, const std::vector<size_t>& which) {
    const auto& fields = desc.fields();
    cells_.resize(fields.size());
    arena_.clear();
    for (size_t i : which) {
        Cell& c = cells_[i];
        c = Cell{};
        captureField(c, fields[i], record);
    }
}

// The result columns must stand in the descriptor's field order, one after another from firstCol.
// Values are taken as stored, without cutting or range checks; those wait for applyField.
void RowImage::captureRow(sqlite3_stmt* stmt, int firstCol, const RecordDesc& desc) {
    const auto& fields = desc.fields();
    cells_.resize(fields.size());
    arena_.clear();
    for (size_t i = 0; i < fields.size(); ++i) {
        Cell& c = cells_[i];
        int col = firstCol + int(i);
        c = Cell{};
        switch (columnKind(fields[i])) {
            case ColumnKind::Integer: c.i = sqlite3_column_int64(stmt, col); break;
            case ColumnKind::Real: c.r = sqlite3_column_double(stmt, col); break;
            case ColumnKind::Text: {
                auto t = reinterpret_cast<const char*>(sqlite3_column_text(stmt, col));
                // Copied at once, because SQLite's pointer lasts only until the statement moves
                // on.
                putBytes(c, t ? t : "", size_t(sqlite3_column_bytes(stmt, col)));
                break;
            }
            case ColumnKind::Blob: {
                auto b = static_cast<const char*>(sqlite3_column_blob(stmt, col));
                putBytes(c, b ? b : "", size_t(sqlite3_column_bytes(stmt, col)));
                break;
            }
        }
    }
}

// Returns false, leaving the field as it was, when a stored decimal has too many digits or a whole
// number does not fit its directly addressed storage.
bool RowImage::applyField(size_t i, const FieldDesc& f, void* record) const {
    const Cell& c = cells_[i];
    void* p = f.address ? f.address(record) : nullptr;
    if (f.type == FieldType::Decimal) {
        int128 m = f.size > kMaxIntegerDigits ? decodeBlob(arena_.data() + c.off, c.len) : int128(c.i);
        // A field of precision 5 and scale 2 takes digits up to 99999, which is 999.99; 100000 is
        // refused.
        if (!fitsDigits(m, f.size)) return false;
        Decimal d = Decimal::fromParts(m, f.scale);
        if (p) *static_cast<Decimal*>(p) = d;
        else f.set(record, d);
        return true;
    }
    if (!p) {
        switch (columnKind(f)) {
            case ColumnKind::Text: f.set(record, std::string(bytes(i))); break;
            case ColumnKind::Real: f.set(record, c.r); break;
            default: f.set(record, static_cast<long long>(c.i)); break;
        }
        return true;
    }
    switch (f.type) {
        case FieldType::String: static_cast<StrBase*>(p)->assign(bytes(i), size_t(f.size)); break;
        case FieldType::Byte: return storeWhole<uint8_t>(c.i, p);
        case FieldType::Short: return storeWhole<int16_t>(c.i, p);
        case FieldType::UShort: return storeWhole<uint16_t>(c.i, p);
        case FieldType::Long:
        case FieldType::Date:
        case FieldType::Time: return storeWhole<int32_t>(c.i, p);
        case FieldType::ULong: return storeWhole<uint32_t>(c.i, p);
        case FieldType::Real: *static_cast<double*>(p) = c.r; break;
        // Handled before the switch; listed so that the switch names every type.
        case FieldType::Decimal: break;
    }
    return true;
}

bool RowImage::apply(const RecordDesc& desc, void* record) const {
    const auto& fields = desc.fields();
    bool ok = true;
    // One refused field does not stop the rest: the record gets all the others and the caller gets
    // false. An image with no cells changes nothing and returns true.
    for (size_t i = 0; i < fields.size() && i < cells_.size(); ++i)
        if (!applyField(i, fields[i], record)) ok = false;
    return ok;
}

void RowImage::bind(sqlite3_stmt* stmt, int index, size_t i, const FieldDesc& f) const {
    const Cell& c = cells_[i];
    switch (columnKind(f)) {
        case ColumnKind::Integer: sqlite3_bind_int64(stmt, index, c.i); break;
        case ColumnKind::Real: sqlite3_bind_double(stmt, index, c.r); break;
        // SQLite keeps this pointer into the arena instead of copying, so the image must stay
        // alive and unchanged until the statement has run or the parameter is bound anew.
        case ColumnKind::Text: sqlite3_bind_text(stmt, index, arena_.data() + c.off, int(c.len), SQLITE_STATIC); break;
        case ColumnKind::Blob: sqlite3_bind_blob(stmt, index, arena_.data() + c.off, int(c.len), SQLITE_STATIC); break;
    }
}

// Compares stored forms, so both images should come from the same descriptor. Text is compared by
// its bytes, letter case included, and not by where it lies in the arena. A Real that is NaN
// counts as different even from itself.
bool RowImage::sameValues(const RowImage& o) const {
    if (cells_.size() != o.cells_.size()) return false;
    for (size_t i = 0; i < cells_.size(); ++i) {
        const Cell &a = cells_[i], &b = o.cells_[i];
        if (a.i != b.i || a.r != b.r || bytes(i) != o.bytes(i)) return false;
    }
    return true;
}

}  // namespace qrv
