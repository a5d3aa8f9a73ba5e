/*
 * Opens one company's SQLite file for reading and turns its rows into typed records. `open` tests
 * the folder, the file and a first read before it takes the snapshot under which later reads run.
 * readRows then builds its SELECT from a record's description and hands the rows one at a time to
 * the caller's function. Failures come back as phrases that can finish the sentence "Company X
 * could not be read: ...".
 */
#include "multicompany/company_database.h"

#include <filesystem>
#include <system_error>

#include "runtime/records/database.h"
#include "runtime/records/sqlite_fields.h"
#include "runtime/records/sqlite_schema.h"

namespace qrv {

namespace {

constexpr int kCompanyReadBusyMs = 5000;

// Closes a statement whatever way the read ends.
struct FinalizedStatement {
    // Finalizing a null statement does nothing, so a failed prepare needs no case of its own.
    sqlite3_stmt* stmt = nullptr;
    ~FinalizedStatement() { sqlite3_finalize(stmt); }
};

}  // namespace

Result CompanyDatabase::open(const std::string& folder, std::unique_ptr<CompanyDatabase>& opened) {
    opened.reset();
    std::error_code ec;
    if (folder.empty() || !std::filesystem::is_directory(folder, ec))
        return Result::failed("its folder \"" + folder + "\" does not exist");
    const std::string path = (std::filesystem::path(folder) / kCompanyDatabaseName).string();
    if (!std::filesystem::is_regular_file(path, ec)) return Result::failed("\"" + path + "\" does not exist");
    sqlite3* db = nullptr;
    // Without SQLite's own mutex the connection may serve only one thread at a time.
    const int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open usually still leaves a handle, which holds the message and must be closed;
        // it is null only when memory ran out.
        std::string why = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close(db);
        return Result::failed("\"" + path + "\" cannot be opened: " + why);
    }
    sqlite3_busy_timeout(db, kCompanyReadBusyMs);
    opened.reset(new CompanyDatabase(db));
    // A file that is no database shows only when it is first read.
    if (sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) != SQLITE_OK) {
        // The message comes from the connection, so it is taken before reset closes it.
        Result r = opened->failure("\"" + path + "\" cannot be read");
        opened.reset();
        return r;
    }
    opened->reading_ = std::make_unique<ReadSnapshot>(db);
    return {};
}

CompanyDatabase::~CompanyDatabase() {
    // The snapshot was made on this connection; left to member destruction it would go after the
    // handle was closed.
    reading_.reset();
    sqlite3_close(db_);
}

Result CompanyDatabase::failure(const std::string& what) const {
    return Result::failed(what + ": " + sqlite3_errmsg(db_));
}

bool CompanyDatabase::hasTable(const std::string& name) {
    FinalizedStatement s;
    if (sqlite3_prepare_v2(db_, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE", -1,
                           &s.stmt, nullptr) != SQLITE_OK)
        return false;
    sqlite3_bind_text(s.stmt, 1, name.c_str(), -1, SQLITE_TRANSIENT);
    return sqlite3_step(s.stmt) == SQLITE_ROW;
}

Result CompanyDatabase::readRows(const RecordDesc& desc, const std::string& where, const std::string& orderBy,
                                 void* record, const std::function<bool()>& each) {
    // A missing table counts as success, and `each` is never called.
    if (!hasTable(desc.fileName())) return {};
    std::string sql = "SELECT rowid";
    for (const FieldDesc& f : desc.fields()) sql += ", " + quoteIdent(f.name);
    sql += " FROM " + quoteIdent(desc.fileName());
    if (!where.empty()) sql += " WHERE " + where;
    // rowid breaks ties, so rows with the same sort value come in a fixed order.
    sql += " ORDER BY " + (orderBy.empty() ? std::string("rowid") : orderBy + ", rowid");
    FinalizedStatement s;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &s.stmt, nullptr) != SQLITE_OK)
        return failure("its file " + desc.fileName() + " cannot be read");
    RowImage row;
    for (;;) {
        const int rc = sqlite3_step(s.stmt);
        if (rc == SQLITE_DONE) return {};
        if (rc != SQLITE_ROW) return failure("its file " + desc.fileName() + " cannot be read");
        row.captureRow(s.stmt, 1, desc);
        // Each row is written into the same record, so `each` must copy what it wants to keep.
        if (!row.apply(desc, record))
            return Result::failed("its file " + desc.fileName() + " holds a value its record cannot take");
        if (!each()) return {};
    }
}

}  // namespace qrv
