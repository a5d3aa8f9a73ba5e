#include "support/balance_rule.h"

#include <sqlite3.h>

#include <map>
#include <set>
#include <utility>

#include "runtime/database.h"
#include "runtime/decimal.h"

namespace qrvtest {
namespace {

class Connection {
public:
    explicit Connection(const std::string& path) {
        if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            sqlite3_close(db_);
            db_ = nullptr;
        }
    }
    ~Connection() { sqlite3_close(db_); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    sqlite3* get() const { return db_; }

    // Each row's columns as text.
    std::vector<std::vector<std::string>> rows(const char* sql) const {
        std::vector<std::vector<std::string>> out;
        sqlite3_stmt* s = nullptr;
        if (!db_ || sqlite3_prepare_v2(db_, sql, -1, &s, nullptr) != SQLITE_OK) return out;
        while (sqlite3_step(s) == SQLITE_ROW) {
            std::vector<std::string> row;
            for (int c = 0; c < sqlite3_column_count(s); ++c) {
                const unsigned char* t = sqlite3_column_text(s, c);
                row.emplace_back(t ? reinterpret_cast<const char*>(t) : "");
            }
            out.push_back(std::move(row));
        }
        sqlite3_finalize(s);
        return out;
    }

private:
    sqlite3* db_ = nullptr;
};

using qrv::Decimal;
Decimal cents(const std::string& mantissa) {
    return Decimal::fromParts(std::stoll(mantissa.empty() ? "0" : mantissa), 2);
}

}  // namespace

std::vector<std::string> balanceRuleBreaches() { return balanceRuleBreaches(qrv::databasePath(qrv::Store::Company)); }

std::vector<std::string> balanceRuleBreaches(const std::string& databasePath) {
    Connection db(databasePath);
    if (!db.get()) return {"the database " + databasePath + " cannot be opened"};
    std::vector<std::string> breaches;
    std::vector<int> periods;
    for (auto& r : db.rows("SELECT FiscalPeriod FROM GLFISCAL ORDER BY FiscalPeriod"))
        periods.push_back(std::stoi(r[0]));
    std::map<std::string, Decimal> beginning;
    for (auto& r : db.rows("SELECT AccountNumber, BeginningBalance FROM GLMASTER")) beginning[r[0]] = cents(r[1]);
    std::map<std::pair<std::string, int>, Decimal> activity;
    for (auto& r : db.rows("SELECT AccountNumber, FiscalPeriod, "
                           "SUM(CASE CreditDebit WHEN 'D' THEN Amount ELSE -Amount END) FROM GLTRANS GROUP BY 1, 2"))
        activity[{r[0], std::stoi(r[1])}] = cents(r[2]);
    std::map<std::pair<std::string, int>, std::pair<Decimal, Decimal>> stored;
    for (auto& r : db.rows("SELECT AccountNumber, FiscalPeriod, Balance, RunningBalance FROM GLBAL")) {
        if (!stored.emplace(std::pair{r[0], std::stoi(r[1])}, std::pair{cents(r[2]), cents(r[3])}).second)
            breaches.push_back("account " + r[0] + " has two rows for period " + r[1]);
    }
    for (const auto& [account, opening] : beginning) {
        Decimal running = opening;
        for (int p : periods) {
            auto a = activity.find({account, p});
            const Decimal own = a == activity.end() ? Decimal() : a->second;
            running += own;
            auto row = stored.find({account, p});
            const std::string where = "account " + account + " period " + std::to_string(p);
            if (row == stored.end()) {
                breaches.push_back(where + " has no balance row");
                continue;
            }
            if (row->second.first != own)
                breaches.push_back(where + ": balance " + row->second.first.toString() + ", lines " + own.toString());
            if (row->second.second != running)
                breaches.push_back(where + ": running balance " + row->second.second.toString() + ", lines give " +
                                   running.toString());
        }
    }
    for (const auto& [key, amount] : activity)
        if (!beginning.count(key.first))
            breaches.push_back("posted lines on account " + key.first + ", which is not in the chart");
    return breaches;
}

std::string integrityCheck(const std::string& databasePath) {
    Connection db(databasePath);
    if (!db.get()) return "cannot open " + databasePath;
    std::string found;
    for (auto& r : db.rows("PRAGMA integrity_check")) found += (found.empty() ? "" : "; ") + r[0];
    return found;
}

}  // namespace qrvtest
