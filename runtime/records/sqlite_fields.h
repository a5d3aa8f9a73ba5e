#pragma once
// How fields are stored in SQLite columns, and copies of records as column values.
//
// Storage of each field type (one column per field, NOT NULL):
//   String                    TEXT, the text clipped (no trailing blanks), UTF-8
//   Byte .. ULong, Date, Time INTEGER (dates as day numbers, times in hundredths)
//   Decimal(p,s), p <= 18     INTEGER: the value times 10^s (exact; orders as the number does)
//   Decimal(p,s), p > 18      BLOB of 16 bytes: the value times 10^s as a big-endian two's
//                             complement with the sign bit flipped, so byte order is number order
//   Real                      REAL
// Code that writes its own SQL over these tables binds and reads values with bindValue() and
// columnValue(), which apply the same rules (a decimal bound for a comparison is scaled likewise).

#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/records/record.h"

namespace qrv {

enum class ColumnKind : uint8_t { Integer, Real, Text, Blob };

ColumnKind columnKind(const FieldDesc& f);
const char* columnTypeName(ColumnKind kind);  // "INTEGER", "REAL", "TEXT", "BLOB"
const char* columnDefaultSql(ColumnKind kind);  // the default of a blank field, as SQL

// Binds a value, converted to the field's storage, to parameter `index`.
void bindValue(sqlite3_stmt* stmt, int index, const FieldDesc& f, const Value& v);
// Reads column `col` as the field's value (text, long long, Decimal at the field's scale, double).
Value columnValue(sqlite3_stmt* stmt, int col, const FieldDesc& f);
// The same into a value held from an earlier row: a text reuses the room of the text it replaces.
void readColumn(sqlite3_stmt* stmt, int col, const FieldDesc& f, Value& into);

// A record's fields as column values: the record as read from or written to the database, a saved
// buffer, or the values a read continues from. Copies reuse their storage.
class RowImage {
public:
    int64_t rowid = 0;

    size_t size() const { return cells_.size(); }
    // Takes every field of the record.
    void capture(const RecordDesc& desc, const void* record);
    // Takes the listed fields only (the others read as blank).
    void captureFields(const RecordDesc& desc, const void* record, const std::vector<size_t>& which);
    // Takes a result row: the fields in descriptor order from column `firstCol` on.
    void captureRow(sqlite3_stmt* stmt, int firstCol, const RecordDesc& desc);
    // Puts every field into the record; false (and the record partly filled) when a stored value
    // does not fit its field.
    bool apply(const RecordDesc& desc, void* record) const;
    bool applyField(size_t i, const FieldDesc& f, void* record) const;
    // Binds field i's value to parameter `index`.
    void bind(sqlite3_stmt* stmt, int index, size_t i, const FieldDesc& f) const;
    // Field i as a number (Integer columns), for auto-numbering; sets field i to a number.
    int64_t integer(size_t i) const { return cells_[i].i; }
    void setInteger(size_t i, int64_t v) { cells_[i].i = v; }
    std::string_view bytes(size_t i) const { return {arena_.data() + cells_[i].off, cells_[i].len}; }

    // Same values, column by column (text compared exactly).
    bool sameValues(const RowImage& other) const;
    void swap(RowImage& other) noexcept {
        std::swap(rowid, other.rowid);
        cells_.swap(other.cells_);
        arena_.swap(other.arena_);
    }

private:
    struct Cell {
        int64_t i = 0;
        double r = 0;
        uint32_t off = 0, len = 0;
    };
    void captureField(Cell& c, const FieldDesc& f, const void* record);
    void putBytes(Cell& c, const char* p, size_t n);
    std::vector<Cell> cells_;
    std::string arena_;
};

}  // namespace qrv
