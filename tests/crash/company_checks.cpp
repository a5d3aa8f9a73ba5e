/*
 * Reads a company's database over its own SQLite connection and gathers each broken rule as a line
 * of text in the faults. A rule is a query that counts offending rows, so zero means it holds. A
 * failing query does not stop the run: Connection keeps the last failure, the count comes back as
 * -1, and the remaining checks still go on.
 */
#include "tests/crash/company_checks.h"

#include <sqlite3.h>

#include <filesystem>

namespace qrvtest {

namespace {

class Connection {
public:
    explicit Connection(const std::string& path) {
        // Opened for writing though the checks only read, because rolling back a journal left by a
        // killed process needs write access. Without the create flag a missing file is a failure,
        // not a new empty database.
        if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) failure_ = message();
        else sqlite3_busy_timeout(db_, 5000);
    }
    // A failed open can still leave a handle that must be closed; closing null does nothing.
    ~Connection() { sqlite3_close_v2(db_); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    const std::string& failure() const { return failure_; }

    // The first column of every row, as text.
    std::vector<std::string> column(const char* sql) {
        std::vector<std::string> out;
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr) != SQLITE_OK) {
            failure_ = message() + " in " + sql;
            return out;
        }
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            // The pointer lasts only until the next step, so the text is copied. SQL NULL comes as
            // a null pointer and is kept as an empty string.
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            out.emplace_back(text ? text : "");
        }
        // The loop also ends on an error, such as a lock outlasting the five seconds; the rows
        // read before it are still returned.
        if (rc != SQLITE_DONE) failure_ = message() + " in " + sql;
        sqlite3_finalize(stmt);
        return out;
    }
    int count(const char* sql) {
        const std::vector<std::string> rows = column(sql);
        // A count(*) query gives one row, so no row means that it failed. The -1 is not zero, so
        // expectNone reports it.
        return rows.empty() ? -1 : std::stoi(rows.front());
    }

private:
    std::string message() const { return db_ ? sqlite3_errmsg(db_) : "cannot open"; }
    sqlite3* db_ = nullptr;
    std::string failure_;
};

void expectNone(Connection& c, std::vector<std::string>& faults, const char* what, const char* sql) {
    const int n = c.count(sql);
    if (n != 0) faults.push_back(std::string(what) + ": " + std::to_string(n));
}

}  // namespace

CompanyState checkCompany(const std::string& folder, bool everyAccountPlaced) {
    CompanyState s;
    Connection c((std::filesystem::path(folder) / "company.sqlite").string());
    if (!c.failure().empty()) {
        s.faults.push_back(c.failure());
        return s;
    }
    const std::vector<std::string> integrity = c.column("PRAGMA integrity_check");
    // A sound database answers with the single row ok, a damaged one with its problems, of which
    // the first is reported.
    if (integrity != std::vector<std::string>{"ok"})
        s.faults.push_back("integrity check: " + (integrity.empty() ? std::string("no answer") : integrity.front()));

    s.accounts = c.count("SELECT count(*) FROM GLMASTER");
    s.periods = c.count("SELECT count(*) FROM GLFISCAL");
    s.numberHolds = c.count("SELECT count(*) FROM qrv_number_hold");
    expectNone(c, s.faults, "blank accounts",
               "SELECT count(*) FROM GLMASTER WHERE trim(AccountNumber) = '' OR trim(Description) = ''");
    expectNone(c, s.faults, "blank periods",
               "SELECT count(*) FROM GLFISCAL WHERE FiscalPeriod = 0 OR trim(Description) = '' OR BeginDate = 0");
    // Periods 1, 2, 4 are numbered 1, 2, 3, so the 4 counts as one fault. A repeated period shows
    // as well: in 1, 2, 2 the last stands beside 3.
    expectNone(
        c, s.faults, "periods out of sequence",
        "SELECT count(*) FROM (SELECT FiscalPeriod, row_number() OVER (ORDER BY FiscalPeriod) AS n FROM GLFISCAL) "
        "WHERE FiscalPeriod <> n");
    expectNone(c, s.faults, "period descriptions given twice",
               "SELECT count(*) FROM (SELECT 1 FROM GLFISCAL GROUP BY Description HAVING count(*) > 1)");
    // The join without a condition makes every pair: 4 accounts and 3 periods give 12, and a pair
    // counts when it has no balance row or several.
    expectNone(c, s.faults, "account and period pairs without their one balance row",
               "SELECT count(*) FROM GLMASTER m, GLFISCAL f WHERE (SELECT count(*) FROM GLBAL b "
               "WHERE b.AccountNumber = m.AccountNumber AND b.FiscalPeriod = f.FiscalPeriod) <> 1");
    expectNone(c, s.faults, "balance rows of no account or period",
               "SELECT count(*) FROM GLBAL b WHERE NOT EXISTS (SELECT 1 FROM GLMASTER m WHERE m.AccountNumber = "
               "b.AccountNumber) "
               "OR NOT EXISTS (SELECT 1 FROM GLFISCAL f WHERE f.FiscalPeriod = b.FiscalPeriod)");
    if (c.count("SELECT count(*) FROM sqlite_master WHERE name = 'GLGRPMEM'") == 1) {  // made by the first place
        expectNone(c, s.faults, "statement members of no account",
                   "SELECT count(*) FROM GLGRPMEM g WHERE g.TYPE = 'A' AND NOT EXISTS "
                   "(SELECT 1 FROM GLMASTER m WHERE m.AccountNumber = g.MemberAccount)");
        expectNone(
            c, s.faults, "statement members of no line",
            "SELECT count(*) FROM GLGRPMEM g WHERE NOT EXISTS (SELECT 1 FROM GLGROUP l WHERE l.GROUPID = g.GROUPID)");
    }
    if (everyAccountPlaced)
        expectNone(c, s.faults, "accounts not on the statement",
                   "SELECT count(*) FROM GLMASTER m WHERE NOT EXISTS (SELECT 1 FROM GLGRPMEM g WHERE g.TYPE = 'A' "
                   "AND g.MemberAccount = m.AccountNumber)");
    // Needed for the plain totals above, whose -1 is not a fault by itself.
    if (!c.failure().empty()) s.faults.push_back(c.failure());
    return s;
}

}  // namespace qrvtest
