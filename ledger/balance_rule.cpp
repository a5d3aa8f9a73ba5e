/*
 * Checks in two ways that the ledger balances. balanceRuleBreaches reads a whole company database
 * and lists what is wrong as text; UnitBalanceCheck gathers the changes of one unit of work
 * through changed and judges them in beforeCommit. Both compare debits with credits per entry, the
 * net of the posted lines per period, and the balance rows with the lines behind them. An entry
 * accepted as out of balance is left out of the entry and period comparisons, but its lines still
 * count for the balance rows.
 */
#include "ledger/balance_rule.h"

#include <map>
#include <set>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "data/glmaster.h"
#include "data/gltrans.h"
#include "ledger/commit_refusal.h"
#include "runtime/records/database.h"
#include "runtime/values/decimal.h"
#include "runtime/records/unit_check.h"

namespace qrv {
namespace {

using Cents = int128;  // amounts as stored: the mantissa at two places

// A stored amount of 12345 stands for 123.45.
std::string money(Cents amount) { return Decimal::fromParts(amount, 2).toString(2); }

// A query of a company database, its values bound in order. A query that cannot be prepared (a
// table the company does not have yet) reads no rows.
class LedgerQuery {
public:
    LedgerQuery(Database& db, const std::string& sql) {
        try {
            taken_.st = db.recentStatement(sql);
        } catch (const DatabaseError&) {}
    }
    bool prepared() const { return taken_.st != nullptr; }
    LedgerQuery& bind(std::string_view text) {
        // Parameters are numbered by the order of the bind calls, so the first call fills ?1.
        // SQLITE_TRANSIENT makes SQLite take its own copy, so the text need not outlive the call.
        sqlite3_bind_text(taken_.st, ++bound_, text.data(), int(text.size()), SQLITE_TRANSIENT);
        return *this;
    }
    LedgerQuery& bind(int64_t number) {
        sqlite3_bind_int64(taken_.st, ++bound_, number);
        return *this;
    }
    bool step() { return prepared() && sqlite3_step(taken_.st) == SQLITE_ROW; }
    int64_t integer(int column) const { return sqlite3_column_int64(taken_.st, column); }
    std::string text(int column) const {
        const unsigned char* t = sqlite3_column_text(taken_.st, column);
        // SQLite returns a null pointer for a NULL column, which is read here as empty text.
        return t ? reinterpret_cast<const char*>(t) : "";
    }
    bool null(int column) const { return sqlite3_column_type(taken_.st, column) == SQLITE_NULL; }

private:
    TakenStatement taken_;
    int bound_ = 0;
};

// Debits count as positive and everything else as negative, so a debit of 500 and a credit of 200
// sum to 300.
constexpr const char* kSignedAmount = "CASE CreditDebit WHEN 'D' THEN Amount ELSE -Amount END";

std::vector<int> fiscalPeriods(Database& db) {
    std::vector<int> periods;
    LedgerQuery q(db, "SELECT FiscalPeriod FROM GLFISCAL ORDER BY FiscalPeriod");
    while (q.step()) periods.push_back(int(q.integer(0)));
    return periods;
}

std::string where(const std::string& account, int period) {
    return "account " + account + " period " + std::to_string(period);
}

// ---- the whole company -------------------------------------------------------------------------

struct EntrySides {
    Cents debits = 0;
    Cents credits = 0;
};

// The entries posted out of balance by acceptance: their stored totals are their lines'.
std::set<int64_t> acceptedEntries(Database& db, const std::map<int64_t, EntrySides>& unbalanced) {
    std::set<int64_t> accepted;
    LedgerQuery stored(db, "SELECT GroupID, Debits, Credits FROM GLTGRPP WHERE Debits <> Credits");
    while (stored.step()) {
        const auto lines = unbalanced.find(stored.integer(0));
        // Both totals must agree with the lines, not just differ from each other. An entry stored
        // with 500 and 400 counts as accepted while its lines still sum to 500 and 400; if they
        // sum to 500 and 300, it is reported.
        if (lines != unbalanced.end() && lines->second.debits == stored.integer(1) &&
            lines->second.credits == stored.integer(2))
            accepted.insert(lines->first);
    }
    return accepted;
}

void entryAndPeriodBreaches(Database& db, std::vector<std::string>& breaches) {
    std::map<int64_t, EntrySides> entries;
    std::map<std::pair<int64_t, int>, Cents> byEntryPeriod;
    LedgerQuery lines(db, std::string("SELECT GroupID, FiscalPeriod, SUM(CASE CreditDebit WHEN 'D' THEN Amount ELSE 0 "
                                      "END), SUM(CASE CreditDebit WHEN 'D' THEN 0 ELSE Amount END) FROM GLTRANS "
                                      "WHERE GroupID <> 0 GROUP BY 1, 2"));
    while (lines.step()) {
        // The query gives one row per entry and period, so an entry that spans periods is put
        // together here, while byEntryPeriod keeps its parts apart for the period check.
        EntrySides& e = entries[lines.integer(0)];
        e.debits += lines.integer(2);
        e.credits += lines.integer(3);
        byEntryPeriod[{lines.integer(0), int(lines.integer(1))}] += Cents(lines.integer(2)) - lines.integer(3);
    }
    std::erase_if(entries, [](const auto& e) { return e.second.debits == e.second.credits; });
    const std::set<int64_t> accepted = acceptedEntries(db, entries);
    for (const auto& [entry, sides] : entries)
        if (!accepted.count(entry))
            breaches.push_back("posted entry " + std::to_string(entry) + ": debits " + money(sides.debits) +
                               ", credits " + money(sides.credits));
    std::map<int, Cents> periods;
    // A period can be off although each entry balances: a debit of 100 in period 3 against a
    // credit of 100 in period 4 leaves nets of 100 and -100. Accepted entries are left out, or
    // their known difference would be reported again under the period.
    for (const auto& [key, net] : byEntryPeriod)
        if (!accepted.count(key.first)) periods[key.second] += net;
    for (const auto& [period, net] : periods)
        if (net != 0)
            breaches.push_back("period " + std::to_string(period) + ": the posted lines net to " + money(net));
}

// Loads opening balances, line sums and stored rows into maps, then follows each account of the
// chart through the periods in ascending order. The line sums here include lines without an entry,
// which the entry and period check leaves out.
void balanceRowBreaches(Database& db, std::vector<std::string>& breaches) {
    const std::vector<int> periods = fiscalPeriods(db);
    std::map<std::string, Cents> beginning;
    for (LedgerQuery q(db, "SELECT AccountNumber, BeginningBalance FROM GLMASTER"); q.step();)
        beginning[q.text(0)] = q.integer(1);
    std::map<std::pair<std::string, int>, Cents> activity;
    for (LedgerQuery q(db, std::string("SELECT AccountNumber, FiscalPeriod, SUM(") + kSignedAmount +
                               ") FROM GLTRANS GROUP BY 1, 2");
         q.step();)
        activity[{q.text(0), int(q.integer(1))}] = q.integer(2);
    std::map<std::pair<std::string, int>, std::pair<Cents, Cents>> stored;
    // emplace keeps the first row of an account and period and refuses a second one, which is how
    // duplicates are found; the comparisons below use the first.
    for (LedgerQuery q(db, "SELECT AccountNumber, FiscalPeriod, Balance, RunningBalance FROM GLBAL"); q.step();)
        if (!stored
                 .emplace(std::pair{q.text(0), int(q.integer(1))}, std::pair{Cents(q.integer(2)), Cents(q.integer(3))})
                 .second)
            breaches.push_back("account " + q.text(0) + " has two rows for period " + std::to_string(q.integer(1)));
    for (const auto& [account, opening] : beginning) {
        Cents running = opening;
        for (int p : periods) {
            const auto a = activity.find({account, p});
            const Cents own = a == activity.end() ? 0 : a->second;
            // The period's lines are added before its row is looked up, so a missing row does not
            // distort the periods after it. An opening balance of 1000 with lines of 200 and then
            // -50 gives running balances of 1200 and 1150.
            running += own;
            const auto row = stored.find({account, p});
            if (row == stored.end()) {
                breaches.push_back(where(account, p) + " has no balance row");
                continue;
            }
            if (row->second.first != own)
                breaches.push_back(where(account, p) + ": balance " + money(row->second.first) + ", lines " +
                                   money(own));
            if (row->second.second != running)
                breaches.push_back(where(account, p) + ": running balance " + money(row->second.second) +
                                   ", lines give " + money(running));
        }
    }
    // The walk above starts from the chart, so lines on an account outside it would otherwise go
    // unnoticed.
    for (const auto& [key, amount] : activity)
        if (!beginning.count(key.first))
            breaches.push_back("posted lines on account " + key.first + ", which is not in the chart");
}

// ---- a unit of work's changes ------------------------------------------------------------------

constexpr uint32_t kNoEntry = 0;  // a line written outside posting (a predecessor's, a test's seed)

// These enumerators serve as indexes into the watched columns and tables, so their order must
// match the lists given to installUnitCheck below.
enum LineColumn : size_t { kLineAccount, kLinePeriod, kLineEntry, kLineSide, kLineAmount };
enum RowColumn : size_t { kRowAccount, kRowPeriod, kRowBalance, kRowRunning };
enum WatchedFile : size_t { kLines, kBalanceRows };

struct AccountPeriod {
    std::string account;
    int period = 0;
    bool operator==(const AccountPeriod&) const = default;
};
struct AccountPeriodHash {
    size_t operator()(const AccountPeriod& k) const {
        return std::hash<std::string>()(k.account) * 31 + size_t(k.period);
    }
};

// What the unit changed of an account's period: its lines' sum, its row's balance and running
// balance, and how many rows it added (less those it removed).
struct PeriodChange {
    Cents lines = 0;
    Cents balance = 0;
    Cents running = 0;
    int rows = 0;
};

// Works on the change the unit made, not on the files: before the unit the rule held, so it holds
// after when each entry's lines changed by as many debits as credits, each period's lines by
// nothing, each balance row by its lines' change and each running balance by the change of the
// lines up to its period. A row added or removed is read as the unit leaves it.
class UnitBalanceCheck final : public UnitCheck {
public:
    // A row without a before is new and one without an after is gone. A changed row is taken out
    // with its old values and put in with its new ones, so a line moved to another account, period
    // or entry corrects both places. An amount that goes from 100 to 130 leaves a change of 30.
    void changed(size_t table, const WatchedRow* before, const WatchedRow* after) override {
        if (table == kLines) {
            if (before) addLine(*before, -1);
            if (after) addLine(*after, 1);
        } else {
            if (before) addRow(*before, -1);
            if (after) addRow(*after, 1);
        }
    }

    // Must come before the entry's pending lines are flushed: the entry comparison looks at
    // acceptance at commit, but flushPending decides at the flush whether the difference is
    // charged to the period.
    void accept(uint32_t entry) { accepted_.insert(entry); }

    Result beforeCommit() override {
        // The sums of the last entry are still pending and would be missing from the comparisons
        // below.
        flushPending();
        std::vector<std::string> breaches;
        // An entry's parts may have been flushed separately, such as a debit of 100 now and its
        // credit of 100 later, so a kept entry can be in balance again by now and is compared once
        // more.
        for (const auto& [entry, sides] : entries_)
            if (sides.debits != sides.credits && !accepted_.count(entry))
                breaches.push_back("posted entry " + std::to_string(entry) + " would change by debits of " +
                                   money(sides.debits) + " and credits of " + money(sides.credits));
        for (const auto& [period, net] : periods_)
            if (net != 0)
                breaches.push_back("the posted lines of period " + std::to_string(period) + " would change by " +
                                   money(net) + " net");
        // Reading the database is left out when the unit changed no balance row and no line with
        // an amount.
        if (!rows_.empty()) rowBreaches(breaches);
        return commitRefusal("Ledger Out of Balance", "leave the ledger out of balance", breaches);
    }

private:
    void addLine(const WatchedRow& line, int sign) {
        const Cents amount = Cents(sign) * line.integer(kLineAmount);
        if (amount == 0) return;
        const bool debit = line.text(kLineSide) == "D";
        const uint32_t entry = uint32_t(line.integer(kLineEntry));
        const int period = int(line.integer(kLinePeriod));
        // The sign of the change and the side of the line combine: taking out a credit of 100
        // makes the amount -100 and this value 100, since the account's balance rises by that
        // much.
        const Cents debitPositive = debit ? amount : -amount;
        if (entry != kNoEntry) {
            // A new period also ends the run, because flushPending charges the whole difference to
            // a single period.
            if (entry != pending_.entry || period != pending_.period) {
                flushPending();
                pending_.entry = entry;
                pending_.period = period;
            }
            (debit ? pending_.sides.debits : pending_.sides.credits) += amount;
        }
        // Lines without an entry count here too, since balance rows cover all lines of their
        // account and period.
        rows_[{std::string(line.text(kLineAccount)), period}].lines += debitPositive;
    }

    // An entry's lines come one after another: they are summed here first, and only what leaves
    // the entry or its period unbalanced is kept (sums add up, so a balanced part is left out).
    void flushPending() {
        const EntrySides& s = pending_.sides;
        if (s.debits != s.credits) {
            EntrySides& kept = entries_[pending_.entry];
            kept.debits += s.debits;
            kept.credits += s.credits;
            // The difference is debits less credits, so parts of one period that cancel out bring
            // its net back to zero.
            if (!accepted_.count(pending_.entry)) periods_[pending_.period] += s.debits - s.credits;
        }
        // This also resets the entry to kNoEntry, so the next line that has an entry starts a new
        // run.
        pending_ = {};
    }

    void addRow(const WatchedRow& row, int sign) {
        // An update that takes a row from balance 500 and running balance 1500 to 700 and 1700
        // leaves 200, 200 and a row count of 0.
        PeriodChange& c = rows_[{std::string(row.text(kRowAccount)), int(row.integer(kRowPeriod))}];
        c.balance += Cents(sign) * row.integer(kRowBalance);
        c.running += Cents(sign) * row.integer(kRowRunning);
        c.rows += sign;
    }

    void rowBreaches(std::vector<std::string>& breaches) const {
        Database& db = Database::forStore(Store::Company);
        std::map<std::string, std::map<int, const PeriodChange*>> byAccount;
        for (const auto& [key, c] : rows_) {
            // When rows were added or removed on balance, the sums hold whole rows and not
            // differences, so the row is read from the database. With a count of 0, the row's
            // change must equal the change of its lines.
            if (c.rows != 0) readRow(db, key, breaches);
            else if (c.balance != c.lines)
                breaches.push_back(where(key.account, key.period) + ": the balance would change by " +
                                   money(c.balance) + ", its lines by " + money(c.lines));
            // A change in either value affects the running balances; an account with neither needs
            // no walk through its periods.
            if (c.lines != 0 || c.running != 0) byAccount[key.account][key.period] = &c;
        }
        if (byAccount.empty()) return;
        const std::vector<int> calendar = fiscalPeriods(db);
        for (const auto& [account, changes] : byAccount) {
            // The changed periods are added to the calendar because a change may lie in a period
            // that GLFISCAL does not hold.
            std::set<int> periods(calendar.begin(), calendar.end());
            for (const auto& [p, c] : changes) periods.insert(p);
            // A running balance must move by all line changes up to its period. Posting 100 in
            // period 2 has to raise periods 2, 3 and each later one by 100, and a period without a
            // recorded change counts as 0 and is reported.
            Cents linesUpTo = 0;
            for (int p : periods) {
                const auto c = changes.find(p);
                if (c != changes.end()) linesUpTo += c->second->lines;
                // The lines of this period have already been added above, so the later periods
                // still see them although its own row is not compared here.
                if (c != changes.end() && c->second->rows != 0) continue;  // read whole
                const Cents running = c == changes.end() ? 0 : c->second->running;
                if (running != linesUpTo)
                    breaches.push_back(where(account, p) + ": the running balance would change by " + money(running) +
                                       ", the lines up to it by " + money(linesUpTo));
            }
        }
    }

    // A row the unit added or removed, as the unit leaves it: a row kept must equal its lines and
    // follow the row before it; without a row no posted line may remain.
    static void readRow(Database& db, const AccountPeriod& key, std::vector<std::string>& breaches) {
        LedgerQuery row(db, "SELECT Balance, RunningBalance FROM GLBAL WHERE AccountNumber = ?1 AND FiscalPeriod = ?2");
        LedgerQuery lines(db, std::string("SELECT count(*), SUM(") + kSignedAmount +
                                  ") FROM GLTRANS WHERE AccountNumber = ?1 AND FiscalPeriod = ?2");
        // An aggregate without groups returns one row even when there are no lines, and its null
        // sum reads as 0. No row therefore means that the query could not run, and nothing is
        // judged.
        if (!lines.bind(key.account).bind(key.period).step()) return;
        const Cents own = lines.integer(1);
        if (!row.bind(key.account).bind(key.period).step()) {
            if (lines.integer(0) != 0)
                breaches.push_back(where(key.account, key.period) +
                                   ": posted lines would be left without a balance row");
            return;
        }
        if (row.integer(0) != own)
            breaches.push_back(where(key.account, key.period) + ": balance " + money(row.integer(0)) + ", lines " +
                               money(own));
        // The nearest earlier row counts, whatever its period number, so gaps between periods do
        // not matter. If it runs to 1200 and this period's lines sum to -50, this row must run to
        // 1150.
        LedgerQuery before(db,
                           "SELECT RunningBalance FROM GLBAL WHERE AccountNumber = ?1 AND FiscalPeriod < ?2 "
                           "ORDER BY FiscalPeriod DESC LIMIT 1");
        Cents opening = 0;
        if (before.bind(key.account).bind(key.period).step()) {
            opening = before.integer(0);
        } else {
            // The account's first row has none before it and builds on the beginning balance
            // instead.
            LedgerQuery account(db, "SELECT BeginningBalance FROM GLMASTER WHERE AccountNumber = ?1 COLLATE NOCASE");
            if (!account.bind(key.account).step()) return;  // no account: its rows are its removal's
            opening = account.integer(0);
        }
        if (row.integer(1) != opening + own)
            breaches.push_back(where(key.account, key.period) + ": running balance " + money(row.integer(1)) +
                               ", the period before and its lines give " + money(opening + own));
    }

    struct Pending {
        uint32_t entry = kNoEntry;
        int period = 0;
        EntrySides sides;
    } pending_;
    // Holds only parts that were out of balance when flushed, and is keyed by entry alone so that
    // parts from several periods can make each other up.
    std::unordered_map<uint32_t, EntrySides> entries_;
    std::map<int, Cents> periods_;
    std::unordered_map<AccountPeriod, PeriodChange, AccountPeriodHash> rows_;
    std::unordered_set<uint32_t> accepted_;
};

// Registered when the program's static objects are set up; the value returned is the handle by
// which openUnitCheck finds this check. The factory makes a new object on each call, so its sums
// start at zero.
const size_t unitBalanceCheck = installUnitCheck(
    {{{GLTRANSRecord::descriptor().fileName(), {"AccountNumber", "FiscalPeriod", "GroupID", "CreditDebit", "Amount"}},
      {GLBALRecord::descriptor().fileName(), {"AccountNumber", "FiscalPeriod", "Balance", "RunningBalance"}}},
     []() -> std::unique_ptr<UnitCheck> { return std::make_unique<UnitBalanceCheck>(); }});

}  // namespace

// Does nothing when no check is open. The cast relies on the handle, whose factory makes only
// UnitBalanceCheck objects.
void acceptOutOfBalanceEntry(uint32_t postedEntry) {
    if (UnitCheck* check = openUnitCheck(unitBalanceCheck)) static_cast<UnitBalanceCheck*>(check)->accept(postedEntry);
}

std::vector<std::string> balanceRuleBreaches() { return balanceRuleBreaches(databasePath(Store::Company)); }

std::vector<std::string> balanceRuleBreaches(const std::string& databasePath) {
    std::vector<std::string> breaches;
    try {
        Database& db = Database::forPath(databasePath);
        entryAndPeriodBreaches(db, breaches);
        balanceRowBreaches(db, breaches);
    } catch (const DatabaseError& e) {
        breaches.push_back("the database " + databasePath + " cannot be read: " + e.what());
    }
    return breaches;
}

}  // namespace qrv
