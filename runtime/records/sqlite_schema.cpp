/*
 * Turns a record descriptor into a table, its indexes and the SQL that runs on them, brings the
 * stored table into line with the descriptor, and hands out prepared statements. TableSchema
 * builds the fixed statements once and makes keyed fetches and scans as text on request.
 * ensureTable() and ensureTables() compare the stored schema with the wanted one by reading alone,
 * and write only where a table is behind. TableHandle prepares a statement at its first use and
 * keeps the pointer. Schemas are shared by the whole process, while a handle belongs to one
 * connection.
 */
#include "runtime/records/sqlite_schema.h"

#include <strings.h>

#include <map>
#include <memory>
#include <mutex>
#include <set>

#include "runtime/records/database.h"

namespace qrv {

// A quote inside the name is doubled, so A"B becomes "A""B" and stays one identifier.
std::string quoteIdent(std::string_view name) {
    std::string q = "\"";
    for (char c : name) {
        if (c == '"') q += '"';
        q += c;
    }
    return q + '"';
}

// The map is keyed by the descriptor's address and its entries are not removed, so the reference
// stays valid after the lock is released; the descriptor must live as long. A constructor that
// throws leaves an empty slot, and the next call tries again.
const TableSchema& TableSchema::of(const RecordDesc& desc) {
    static std::mutex mutex;
    static std::map<const RecordDesc*, std::unique_ptr<TableSchema>> schemas;
    std::lock_guard lock(mutex);
    auto& s = schemas[&desc];
    if (!s) s = std::make_unique<TableSchema>(desc);
    return *s;
}

// Parameters follow field order. With three fields the insert uses ?1 to ?3; the update sets ?1 to
// ?3, finds the row by ?4 and compares the values as read with ?5 to ?7.
TableSchema::TableSchema(const RecordDesc& d) : desc(d), table(quoteIdent(d.fileName())) {
    const auto& fields = d.fields();
    std::string defs, names, params, sets, checks;
    for (size_t i = 0; i < fields.size(); ++i) {
        std::string col = quoteIdent(fields[i].name);
        columns.push_back(col);
        ColumnKind kind = columnKind(fields[i]);
        std::string sep = i ? ", " : "";
        // defs starts with a comma because it follows the qrv_row column; the other lists stand
        // alone and use sep.
        defs += ", " + col + " " + columnTypeName(kind) + " NOT NULL DEFAULT " + columnDefaultSql(kind);
        names += sep + col;
        params += sep + "?" + std::to_string(i + 1);
        sets += sep + col + " = ?" + std::to_string(i + 1);
        checks += " AND " + col + " IS ?" + std::to_string(fields.size() + 2 + i) + " COLLATE BINARY";
    }
    createTable = "CREATE TABLE IF NOT EXISTS " + table + " (\"qrv_row\" INTEGER PRIMARY KEY" + defs + ")";
    select_ = "SELECT rowid" + std::string(fields.empty() ? "" : ", ") + names + " FROM " + table;
    insert = "INSERT INTO " + table + " (" + names + ") VALUES (" + params + ")";
    // The put names the record as read: when another station changed or deleted it, nothing matches.
    update = "UPDATE " + table + " SET " + sets + " WHERE rowid = ?" + std::to_string(fields.size() + 1) + checks;
    remove = "DELETE FROM " + table + " WHERE rowid = ?1";
    removeRange = "DELETE FROM " + table + " WHERE rowid BETWEEN ?1 AND ?2";
    count = "SELECT count(*) FROM " + table;
    selectByRowid = select_ + " WHERE rowid = ?1";

    for (const auto& k : d.keys()) {
        KeySchema ks;
        ks.key = &k;
        ks.unique = k.unique();
        // Kept unquoted, because it is looked up among the names in sqlite_master; it is quoted
        // where it goes into SQL.
        ks.indexName = d.fileName() + "_" + k.name;
        std::string cols;
        for (const auto& part : k.parts) {
            int fi = d.fieldIndex(part.field);
            if (fi < 0)
                throw std::invalid_argument("key " + k.name + " of " + d.fileName() + " names no field " + part.field);
            // Letter case matters only for text, so a number in a noCase key keeps the plain
            // comparison.
            bool noCase = k.noCase() && fields[size_t(fi)].type == FieldType::String;
            ks.fields.push_back(size_t(fi));
            ks.descending.push_back(part.descending);
            ks.noCase.push_back(noCase);
            // A descending text component may read "NAME" COLLATE NOCASE DESC. orderBy() must name
            // the same collation, or SQLite cannot take the order from the index.
            cols += (cols.empty() ? "" : ", ") + columns[size_t(fi)] + (noCase ? " COLLATE NOCASE" : "") +
                    (part.descending ? " DESC" : "");
        }
        ks.createSql = std::string("CREATE ") + (ks.unique ? "UNIQUE " : "") + "INDEX " + quoteIdent(ks.indexName) +
                       " ON " + table + " (" + cols + ")";
        keys.push_back(std::move(ks));
    }
}

// The same KeyDesc object wins over a match by name, hence two passes. The second finds a copy of
// the descriptor's key, whatever the letter case of its name.
int TableSchema::keyIndex(const KeyDesc& key) const {
    for (size_t i = 0; i < keys.size(); ++i)
        if (keys[i].key == &key) return int(i);
    for (size_t i = 0; i < keys.size(); ++i)
        if (strcasecmp(keys[i].key->name.c_str(), key.name.c_str()) == 0) return int(i);
    return -1;
}

// A row-value comparison has one operator for all its components, so a key with A ascending and B
// descending gives false. Record order (k below 0) has only the row number and gives true.
bool TableSchema::uniform(int k, bool backward, bool withRowid) const {
    if (k < 0) return true;
    const KeySchema& ks = keys[size_t(k)];
    for (size_t j = 1; j < ks.descending.size(); ++j)
        if (ks.descending[j] != ks.descending[0]) return false;
    // The index holds the row number ascending after the components, so a row-value range that
    // includes it matches the index order only when the components are ascending too.
    (void)backward;
    if (withRowid && !ks.descending.empty() && ks.descending[0]) return false;
    return true;
}

// Reading backward flips each component: for a key of A and B DESC it gives A DESC, B, rowid DESC.
// The row number comes last so that records with equal key values have a definite order.
std::string TableSchema::orderBy(int k, bool backward) const {
    std::string s = " ORDER BY ";
    if (k >= 0) {
        const KeySchema& ks = keys[size_t(k)];
        for (size_t j = 0; j < ks.fields.size(); ++j) {
            s += columns[ks.fields[j]] + (ks.noCase[j] ? " COLLATE NOCASE" : "") +
                 (ks.descending[j] != backward ? " DESC" : "") + ", ";
        }
    }
    return s + "rowid" + (backward ? " DESC" : "");
}

namespace {
// The columns are declared without a collation, so the COLLATE on the parameter is what makes the
// comparison ignore letter case and fit the NOCASE index.
std::string param(size_t n, bool noCase) { return "?" + std::to_string(n) + (noCase ? " COLLATE NOCASE" : ""); }
}  // namespace

// Binds the components as ?1 to ?n. A unique key matches one row at most and needs no order;
// otherwise the order picks the first matching record in record order.
std::string TableSchema::fetchSql(int k) const {
    const KeySchema& ks = keys[size_t(k)];
    std::string where;
    for (size_t j = 0; j < ks.fields.size(); ++j)
        where += (j ? " AND " : " WHERE ") + columns[ks.fields[j]] + " = " + param(j + 1, ks.noCase[j]);
    return select_ + where + (ks.unique ? std::string() : orderBy(k, false)) + " LIMIT 1";
}

std::string TableSchema::scanSql(const ScanQuery& q) const {
    // An empty key stands for record order, so the loops over components below do nothing and only
    // the row number is compared.
    static const KeySchema recordOrder;
    const KeySchema& ks = q.key >= 0 ? keys[size_t(q.key)] : recordOrder;
    size_t n = ks.fields.size();
    // A component read upwards continues with ">", one read downwards with "<".
    auto op = [&](bool descending, bool inclusive) {
        // An ascending component read forward and a descending one read backward both move to
        // higher values.
        bool up = descending == q.backward;
        return std::string(up ? ">" : "<") + (inclusive ? "=" : "");
    };
    std::string where;
    // Number of the last parameter used; the row limit takes the one after it.
    size_t p = 0;
    switch (q.kind) {
        case ScanQuery::All: break;
        case ScanQuery::Row: {
            std::string left, right;
            for (size_t j = 0; j < n; ++j) {
                left += (j ? ", " : "") + columns[ks.fields[j]];
                right += (j ? ", " : "") + param(++p, ks.noCase[j]);
            }
            if (q.withRowid) {
                left += std::string(n ? ", " : "") + "rowid";
                right += std::string(n ? ", " : "") + param(++p, false);
            }
            // The first component's direction decides for the whole row value, so this kind is
            // right only where uniform() holds. For A and B ascending, read forward with the row
            // number, it gives ("A", "B", rowid) > (?1, ?2, ?3) and the limit is ?4.
            bool desc = n ? bool(ks.descending[0]) : false;
            where = " WHERE (" + left + ") " + op(desc, q.inclusive) + " (" + right + ")";
            break;
        }
        case ScanQuery::Equal:
            for (size_t j = 0; j < n; ++j)
                where += (j ? " AND " : " WHERE ") + columns[ks.fields[j]] + " = " + param(++p, ks.noCase[j]);
            // The row number runs with the read whatever the components' directions, as in
            // orderBy(), so it counts as ascending here.
            if (q.withRowid)
                where +=
                    std::string(n ? " AND " : " WHERE ") + "rowid " + op(false, q.inclusive) + " " + param(++p, false);
            break;
        // With level 2 of a key A, B, C read forward, all ascending, this gives A = ?1 AND B > ?2.
        // Equal with the row number, then levels n down to 1, together cover the rows after a
        // position, even when directions are mixed.
        case ScanQuery::Level:
            for (size_t j = 0; j < q.level; ++j) {
                bool last = j + 1 == q.level;
                where += (j ? " AND " : " WHERE ") + columns[ks.fields[j]] + " " +
                         (last ? op(ks.descending[j], false) : std::string("=")) + " " + param(++p, ks.noCase[j]);
            }
            break;
    }
    return select_ + where + orderBy(q.key, q.backward) + " LIMIT ?" + std::to_string(p + 1);
}

// For a key of A and B this is max(B) where A = ?1; a key of one component has no condition. When
// nothing matches, the query still returns one row, holding NULL. The key must have a component,
// or last would wrap around.
std::string TableSchema::maxSql(int k) const {
    const KeySchema& ks = keys[size_t(k)];
    size_t last = ks.fields.size() - 1;
    std::string where;
    for (size_t j = 0; j < last; ++j)
        where += (j ? " AND " : " WHERE ") + columns[ks.fields[j]] + " = " + param(j + 1, ks.noCase[j]);
    return "SELECT max(" + columns[ks.fields[last]] + ") FROM " + table + where;
}

// ---- creating and checking ------------------------------------------------------------------

namespace {

struct StoredSchema {
    bool tableExists = false;
    // SQLite ignores letter case in column names, so a column that differs from the field only in
    // case counts as present.
    std::set<std::string, bool (*)(const std::string&, const std::string&)> columns{
        [](const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) < 0; }};
    std::map<std::string, std::string> indexSql;
};

// Accepts DONE and ROW as well as OK, so it serves prepare, exec and the final result of a step
// loop.
void check(Database& db, int rc) {
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) throw DatabaseError(rc, db.lastMessage());
}

StoredSchema readStored(Database& db, const TableSchema& s) {
    StoredSchema st;
    sqlite3_stmt* stmt = nullptr;
    check(db, sqlite3_prepare_v2(db.handle(),
                                 "SELECT type, name, sql FROM sqlite_master WHERE tbl_name = ?1 COLLATE NOCASE", -1,
                                 &stmt, nullptr));
    const std::string& name = s.desc.fileName();
    // SQLITE_STATIC makes no copy; the name belongs to the descriptor, which outlives the
    // statement.
    sqlite3_bind_text(stmt, 1, name.data(), int(name.size()), SQLITE_STATIC);
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        std::string type = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        std::string iname = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
        auto sql = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2));
        // Indexes that SQLite makes by itself have no SQL, and are kept with an empty text.
        if (type == "table") st.tableExists = true;
        else if (type == "index") st.indexSql[iname] = sql ? sql : "";
    }
    // The statement is released before check() may throw; rc still holds the result of the last
    // step.
    sqlite3_finalize(stmt);
    check(db, rc);
    if (!st.tableExists) return st;
    check(db, sqlite3_prepare_v2(db.handle(), ("PRAGMA table_info(" + s.table + ")").c_str(), -1, &stmt, nullptr));
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
        st.columns.insert(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1)));
    sqlite3_finalize(stmt);
    check(db, rc);
    return st;
}

// Columns are compared by name only, and extra ones are ignored. Indexes are compared by their
// whole SQL, so a change in how createSql is worded makes existing indexes count as changed.
bool upToDate(const StoredSchema& st, const TableSchema& s) {
    if (!st.tableExists) return false;
    for (const auto& f : s.desc.fields())
        if (!st.columns.count(f.name)) return false;
    for (const auto& k : s.keys) {
        auto it = st.indexSql.find(k.indexName);
        if (it == st.indexSql.end() || it->second != k.createSql) return false;
    }
    return true;
}

// Reads the stored schema again after creating the table, since another connection may have
// changed it after the first check. Columns come before indexes, because a new index may use a new
// column.
void bringUpToDate(Database& db, const TableSchema& s) {
    check(db, db.exec(s.createTable.c_str()));
    StoredSchema st = readStored(db, s);
    for (const auto& f : s.desc.fields()) {
        if (st.columns.count(f.name)) continue;
        ColumnKind kind = columnKind(f);
        // SQLite adds a NOT NULL column only with a default that is not NULL; existing rows read
        // as that default.
        std::string sql = "ALTER TABLE " + s.table + " ADD COLUMN " + quoteIdent(f.name) + " " + columnTypeName(kind) +
                          " NOT NULL DEFAULT " + columnDefaultSql(kind);
        check(db, db.exec(sql.c_str()));
    }
    for (const auto& k : s.keys) {
        auto it = st.indexSql.find(k.indexName);
        if (it != st.indexSql.end() && it->second == k.createSql) continue;
        // The changed index has the same name, so the old one must go first.
        if (it != st.indexSql.end()) check(db, db.exec(("DROP INDEX " + quoteIdent(k.indexName)).c_str()));
        check(db, db.exec(k.createSql.c_str()));
    }
}

// Brings the tables up to date: inside the connection's transaction when it has one, else in one of its own.
void bringAllUpToDate(Database& db, const std::vector<const TableSchema*>& behind) {
    if (behind.empty()) return;
    if (db.inTransaction()) {
        // An error here passes to the caller, who owns the transaction and decides about the
        // rollback.
        for (const TableSchema* s : behind) bringUpToDate(db, *s);
        return;
    }
    // IMMEDIATE takes the write lock now, so what bringUpToDate() reads cannot be changed by
    // another connection before the commit.
    check(db, db.exec("BEGIN IMMEDIATE"));
    try {
        for (const TableSchema* s : behind) bringUpToDate(db, *s);
        check(db, db.exec("COMMIT"));
    } catch (...) {
        // Also reached when COMMIT fails, which can leave the transaction open. The result is not
        // checked, so the caller gets the first error.
        db.exec("ROLLBACK");
        throw;
    }
}

}  // namespace

void ensureTable(Database& db, const TableSchema& s) {
    if (!upToDate(readStored(db, s), s)) bringAllUpToDate(db, {&s});
}

void ensureTables(Database& db, const std::vector<const RecordDesc*>& files) {
    std::vector<const TableSchema*> behind;
    for (const RecordDesc* f : files) {
        // The address can be kept in the list because of() keeps its schemas.
        const TableSchema& s = TableSchema::of(*f);
        if (!upToDate(readStored(db, s), s)) behind.push_back(&s);
    }
    bringAllUpToDate(db, behind);
}

// ---- per-connection statements --------------------------------------------------------------

TableHandle::TableHandle(Database& d, const TableSchema& s)
    : db(d),
      schema(s),
      version(d.tableVersion(s.desc.fileName())),
      fetch_(s.keys.size(), nullptr),
      highest_(s.keys.size(), nullptr) {}

// Fills the caller's slot by reference. A failed preparation throws before the assignment, so the
// slot stays null and the next call tries again. The handle does not finalize what it holds.
sqlite3_stmt* TableHandle::lazily(sqlite3_stmt*& statement, const std::string& sql) {
    if (!statement) statement = db.statement(sql);
    return statement;
}

sqlite3_stmt* TableHandle::fetch(int k) {
    // A negative k becomes a huge index, and at() throws out_of_range. The slot is tested before
    // the call to lazily(), as the argument would otherwise build the SQL each time.
    sqlite3_stmt*& statement = fetch_.at(size_t(k));
    return statement ? statement : lazily(statement, schema.fetchSql(k));
}

sqlite3_stmt* TableHandle::highest(int k) {
    sqlite3_stmt*& statement = highest_.at(size_t(k));
    return statement ? statement : lazily(statement, schema.maxSql(k));
}

sqlite3_stmt* TableHandle::scan(const ScanQuery& q) {
    // A new query gets a null slot. References into a std::map stay valid as it grows.
    sqlite3_stmt*& statement = scans_[q];
    return statement ? statement : lazily(statement, schema.scanSql(q));
}

}  // namespace qrv
