#pragma once
// Tables and indexes made from record descriptors, and the SQL the record layer runs on them.
//
// A file is a table named as the file ("GLMASTER") with a row number column "qrv_row" (the rowid:
// insertion order, which is the file's record order) and one column per field, named as the field
// without prefix (storage in runtime/records/sqlite_fields.h). Each key is an index "<FILE>_<KEY>": UNIQUE
// for unique keys, COLLATE NOCASE on the text components of keys that ignore letter case, DESC on
// descending components. Records with equal values of a key follow in record order.
//
// The table is created on first use; columns of fields that a descriptor gained are added, and an
// index whose key changed is built again.

#include <sqlite3.h>

#include <compare>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/records/record.h"
#include "runtime/records/sqlite_fields.h"

namespace qrv {

class Database;

std::string quoteIdent(std::string_view name);

struct KeySchema {
    const KeyDesc* key = nullptr;
    std::vector<size_t> fields;  // field index of each component
    std::vector<bool> descending;
    std::vector<bool> noCase;  // text component compared regardless of letter case
    bool unique = false;
    std::string indexName;
    std::string createSql;
};

// One query of a keyed or record-order read. Components are compared with the values of the row
// the read continues from (bound first, in key order), then the row number, then the row limit.
struct ScanQuery {
    enum Kind : uint8_t {
        All,  // no condition: from the start
        Row,  // (c1..cn[, rowid]) after (or at) the values: all components run the same way
        Equal,  // c1..cn equal to the values [and rowid after (or at) the row number]
        Level,  // c1..c(level-1) equal, c(level) strictly after
    };
    int key = -1;  // -1: record order
    bool backward = false;
    Kind kind = All;
    bool withRowid = false;
    bool inclusive = false;
    uint8_t level = 0;
    auto operator<=>(const ScanQuery&) const = default;
};

class TableSchema {
public:
    static const TableSchema& of(const RecordDesc& desc);  // made once per descriptor
    explicit TableSchema(const RecordDesc& desc);

    const RecordDesc& desc;
    std::string table;  // quoted table name
    std::vector<std::string> columns;  // quoted column names, in field order
    std::vector<KeySchema> keys;
    std::string createTable, insert, update, remove, removeRange, count, selectByRowid;

    int keyIndex(const KeyDesc& key) const;  // -1 when the key is not one of the descriptor's
    // Every component of key k runs the same way and so does the row number, when it takes part.
    bool uniform(int k, bool backward, bool withRowid) const;
    std::string fetchSql(int k) const;
    std::string scanSql(const ScanQuery& q) const;
    std::string maxSql(int k) const;  // highest last component within the other components' values

private:
    std::string select_;  // "SELECT rowid, c1, ... FROM t"
    std::string orderBy(int k, bool backward) const;
};

// Creates the table and indexes of a schema, adds missing columns and rebuilds changed indexes.
// Throws DatabaseError.
void ensureTable(Database& db, const TableSchema& schema);
// The same for every file of the list: what is up to date is only read; the rest is made in one
// transaction, which waits for the write lock as any write does. Throws DatabaseError.
void ensureTables(Database& db, const std::vector<const RecordDesc*>& files);

// The record layer's state of one table on one connection: its statements, prepared through the
// connection's statement cache on first use (a report that only reads a file never prepares its
// writes) and found here again by what they do, without making their SQL. Each throws DatabaseError.
struct TableHandle {
    TableHandle(Database& db, const TableSchema& schema);
    TableHandle(const TableHandle&) = delete;
    TableHandle& operator=(const TableHandle&) = delete;

    sqlite3_stmt* insert() { return lazily(insert_, schema.insert); }
    sqlite3_stmt* update() { return lazily(update_, schema.update); }
    sqlite3_stmt* remove() { return lazily(remove_, schema.remove); }
    sqlite3_stmt* removeRange() { return lazily(removeRange_, schema.removeRange); }
    sqlite3_stmt* count() { return lazily(count_, schema.count); }
    sqlite3_stmt* selectByRowid() { return lazily(selectByRowid_, schema.selectByRowid); }
    sqlite3_stmt* fetch(int k);  // the record with key k's values
    sqlite3_stmt* highest(int k);  // key k's highest last component (TableSchema::maxSql)
    sqlite3_stmt* scan(const ScanQuery& q);

    Database& db;
    const TableSchema& schema;
    uint64_t* version;  // raised by every write to the table on this connection

private:
    sqlite3_stmt* lazily(sqlite3_stmt*& statement, const std::string& sql);
    sqlite3_stmt* insert_ = nullptr;
    sqlite3_stmt* update_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
    sqlite3_stmt* removeRange_ = nullptr;
    sqlite3_stmt* count_ = nullptr;
    sqlite3_stmt* selectByRowid_ = nullptr;
    std::vector<sqlite3_stmt*> fetch_, highest_;  // by key
    std::map<ScanQuery, sqlite3_stmt*> scans_;
};

}  // namespace qrv
