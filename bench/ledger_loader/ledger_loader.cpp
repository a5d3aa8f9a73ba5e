/*
 * Builds a benchmark company from generated CSV files, writes their entries as unposted batches,
 * posts them and measures time and memory on the way. Set-up makes the tables, periods, accounts
 * and set-up record that the batches rely on, so it comes first. While lines are written, their
 * signed amounts are also summed in LoadedLedger by account and period; the closing check compares
 * the stored balances with these sums, so a posting mistake shows against the files themselves.
 * Failed reads and writes throw, while disagreeing balances are answered as text.
 */
#include "ledger_loader/ledger_loader.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "data/file_registry.h"
#include "data/glbatch.h"
#include "data/glfiscal.h"
#include "data/glmaster.h"
#include "data/gltrans.h"
#include "data/systems.h"
#include "ledger/balance_rows.h"
#include "ledger/balance_rule.h"
#include "ledger/posting_engine.h"
#include "runtime/values/date.h"
#include "runtime/records/database.h"
#include "runtime/records/local_record.h"
#include "runtime/records/sqlite_schema.h"
#include "runtime/records/unit_of_work.h"

namespace qrvbench {

namespace {

using qrv::Decimal;
using qrv::LocalRecord;
using Clock = std::chrono::steady_clock;

// An unposted entry's number has 16 bits: the entries are written and posted in rounds this large.
constexpr int kEntriesPerRound = 60000;

double since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// The rows of a CSV file the generator wrote (no quoted fields), without the heading.
std::vector<std::vector<std::string>> rowsOf(const std::filesystem::path& file, size_t columns) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    std::vector<std::vector<std::string>> rows;
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        std::vector<std::string> fields;
        std::stringstream cells(line);
        // A trailing comma yields no last field: "a,b,c," gives three, so a four-column row that
        // ends in an empty cell is refused below.
        for (std::string cell; std::getline(cells, cell, ',');) fields.push_back(cell);
        if (fields.size() != columns) throw std::runtime_error("malformed line in " + file.string() + ": " + line);
        rows.push_back(std::move(fields));
    }
    return rows;
}

// Takes YYYY-MM-DD by position: "2026-03-15" gives month 3, day 15 and year 2026, handed over in
// that order. A part that does not start with a number makes std::stoi throw.
qrv::Date isoDate(const std::string& text) {
    return qrv::makeDate(std::stoi(text.substr(5, 2)), std::stoi(text.substr(8, 2)), std::stoi(text.substr(0, 4)));
}

// Reads the last file error, so it has to follow the file call directly; another file call in
// between could replace the error it reports.
void check(int rc, const std::string& doing) {
    if (rc != 0)
        throw std::runtime_error(doing + " failed with error " + std::to_string(rc) + ": " +
                                 qrv::lastFileError().describe());
}

struct Line {
    std::string account;
    Decimal amount;  // debits positive
};
struct Entry {
    qrv::Date date;
    int period = 0;
    std::string description;
    std::vector<Line> lines;
};

// Rows of one entry must stand together, because only a change of number from the row before opens
// a new entry: numbers 1, 1, 1, 2 give entries of three lines and one. Date, period and
// description come from an entry's first row; the later rows add just an account and an amount.
std::vector<Entry> entriesOf(const std::filesystem::path& file) {
    std::vector<Entry> entries;
    std::string current;
    for (auto& f : rowsOf(file, 6)) {
        if (f[0] != current) {
            current = f[0];
            entries.push_back({isoDate(f[1]), std::stoi(f[2]), f[5], {}});
        }
        entries.back().lines.push_back({f[3], Decimal::fromString(f[4])});
    }
    return entries;
}

void loadPeriods(const std::filesystem::path& file, LoadedLedger& ledger) {
    LocalRecord<qrv::GLFISCALRecord> p;
    for (auto& f : rowsOf(file, 4)) {
        // One record serves every row, so it is emptied first; otherwise a field not set below
        // would carry over from the period before.
        p.file().clearBuffer();
        p.rec.FiscalPeriod = static_cast<uint16_t>(std::stoi(f[0]));
        p.rec.BeginDate = isoDate(f[1]);
        p.rec.EndDate = isoDate(f[2]);
        p.rec.FPLabel = f[3];
        p.rec.Description = f[3];
        p.rec.Status = "O";
        const int month = std::stoi(f[1].substr(5, 2));
        // Integer division groups the months in threes: May gives (5 - 1) / 3 + 1 = 2, December 11
        // / 3 + 1 = 4. The month is that of the begin date, so the fiscal year is taken to be the
        // calendar year.
        p.rec.Quarter = static_cast<uint8_t>((month - 1) / 3 + 1);
        p.rec.YEAREND = month == 12 ? 1 : 0;
        check(p.file().tryInsert(), "Adding period " + f[0]);
        ++ledger.periods;
    }
}

void loadAccounts(const std::filesystem::path& file, LoadedLedger& ledger) {
    LocalRecord<qrv::GLMASTERRecord> a;
    for (auto& f : rowsOf(file, 4)) {
        a.file().clearBuffer();
        a.rec.AccountNumber = f[0];
        a.rec.Description = f[1];
        a.rec.DebitCredit = f[2];
        a.rec.AccountType = "U";
        a.rec.Active = 1;
        check(a.file().tryInsert(), "Adding account " + f[0]);
        // Each account gets its balance rows with a zero amount here; balancesDisagreeing later
        // expects one for every account and period.
        if (qrv::Result rows = qrv::addBalanceRowsForAccount(f[0], Decimal()); rows.failed())
            throw std::runtime_error("Adding the balance rows of account " + f[0] + " failed: " + rows.text());
        ++ledger.accounts;
    }
}

void loadSetup() {
    LocalRecord<qrv::SYSTEMSRecord> s;
    s.rec.COMPANYNAME = "Benchmark Builders";
    check(s.file().tryInsert(), "Adding the set-up record");
}

std::string labelOf(int period) {
    LocalRecord<qrv::GLFISCALRecord> p;
    p.rec.FiscalPeriod = static_cast<uint16_t>(period);
    // A period that cannot be fetched gives an empty label, not an error.
    return p.file().tryFetch("KEYFISCALPERIODUP") == 0 ? p.rec.FPLabel.str() : "";
}

// One batch per period; `first` .. `last` (exclusive) are the entries of this round. A failed write throws.
std::vector<uint16_t> writeBatchRows(const std::vector<Entry>& entries, size_t first, size_t last,
                                     LoadedLedger& ledger) {
    std::vector<uint16_t> batches;
    LocalRecord<qrv::GLBATCHRecord> batch;
    LocalRecord<qrv::GLTRANSGROUPRecord> group;
    LocalRecord<qrv::GLTRANSBRecord> line;
    std::string label;
    for (size_t i = first; i < last; ++i) {
        const Entry& e = entries[i];
        const auto batchId = static_cast<uint16_t>(e.period);
        // The batch number is the period number, and only a change of period opens a batch:
        // periods 1, 1, 2 answer {1, 2}. Entries have to come in period order for the list to name
        // each batch once, since 1, 2, 1 would list batch 1 twice.
        if (batches.empty() || batches.back() != batchId) {
            batch.file().clearBuffer();
            batch.rec.BATCHID = batchId;
            // The batch may be there from an earlier round or posting and is then used again.
            // After a failed fetch the buffer is cleared and the key set anew before the insert.
            if (batch.file().tryFetch("KEYBATCHID") != 0) {
                batch.file().clearBuffer();
                batch.rec.BATCHID = batchId;
                batch.rec.UserID = "BEN";
                batch.rec.Description = "Period " + std::to_string(e.period);
                batch.rec.SortID = batchId;
                check(batch.file().tryInsert(), "Adding batch " + std::to_string(batchId));
            }
            batches.push_back(batchId);
            label = labelOf(e.period);
        }
        Decimal debits, credits;
        // The sign picks the side and both totals are kept positive: lines of 120 and -120 give
        // debits 120 and credits 120. A zero amount counts as a debit.
        for (const Line& l : e.lines) (l.amount.isNegative() ? credits : debits) += l.amount.abs();
        group.file().clearBuffer();
        group.rec.BATCHID = std::to_string(batchId);
        group.rec.FISCALPERIOD = static_cast<uint16_t>(e.period);
        group.rec.FPLABEL = label;
        group.rec.DATE = e.date;
        group.rec.JournalID = "G/J";
        group.rec.AUTOASSIGNJOURNAL = 1;
        group.rec.DEBITS = debits;
        group.rec.CREDITS = credits;
        group.rec.Description = e.description;
        check(group.file().tryInsert(), "Adding an entry");
        int number = 0;
        for (const Line& l : e.lines) {
            line.file().clearBuffer();
            // The entry's number is not set in this function; it is there only after the entry's
            // insert, so the lines have to follow it.
            line.rec.GROUPID = group.rec.GROUPID;
            line.rec.AccountNumber = l.account;
            line.rec.FISCALPERIOD = e.period;
            line.rec.FiscalPeriodLabel = label;
            line.rec.JournalID = "G/J";
            line.rec.LINENO = ++number;
            line.rec.TRANSDATE = e.date;
            line.rec.ClearedStatus = "N";
            line.rec.DETAILTYPE = "G/L Account";
            line.rec.Description = e.description;
            line.rec.CREDITDEBIT = l.amount.isNegative() ? "C" : "D";
            line.rec.AMOUNT = l.amount.abs();
            check(line.file().tryInsert(), "Adding a line");
            // Keeps the sign, so this is debits less credits for the account in that period, the
            // figure balancesDisagreeing looks up.
            ledger.activity[{l.account, e.period}] += l.amount;
            ++ledger.lines;
        }
        ++ledger.entries;
    }
    return batches;
}

std::vector<uint16_t> writeBatches(const std::vector<Entry>& entries, size_t first, size_t last, LoadedLedger& ledger) {
    std::vector<uint16_t> batches;
    // All rows of the call are written in one unit of work over the three files. The callback
    // answers success whenever it returns, as a failed row throws from check; a failed result here
    // therefore comes from the unit itself.
    const qrv::Result written =
        qrv::UnitOfWork({&qrv::GLBATCHRecord::descriptor(), &qrv::GLTRANSGROUPRecord::descriptor(),
                         &qrv::GLTRANSBRecord::descriptor()},
                        "Insert")
            .attempt([&] {
                batches = writeBatchRows(entries, first, last, ledger);
                return qrv::Result{};
            });
    if (written.failed()) throw std::runtime_error("Writing the batches failed: " + written.text());
    return batches;
}

}  // namespace

// User and system time of all threads of this process together, without child processes. It only
// grows, so callers take the difference of two readings.
double processorSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

namespace {

long statusKiB(const std::string& field) {
    std::ifstream status("/proc/self/status");
    // The colon makes the whole field name match. For a line such as "VmRSS:   1234 kB" std::stol
    // skips the blanks after it and stops before the unit, giving 1234. Without such a line the
    // answer is 0.
    for (std::string line; std::getline(status, line);)
        if (line.rfind(field + ":", 0) == 0) return std::stol(line.substr(field.size() + 1));
    return 0;
}

}  // namespace

long residentKiB() { return statusKiB("VmRSS"); }
long peakMemoryKiB() { return statusKiB("VmHWM"); }
// On Linux, writing 5 here sets the peak (VmHWM) back to the present resident size. A refused
// write is not reported, and the peak then still covers everything since the process began.
void resetPeakMemory() { std::ofstream("/proc/self/clear_refs") << "5"; }

void setUpLedger(const std::filesystem::path& csvFolder, LoadedLedger& ledger) {
    auto start = Clock::now();
    // Every table, as the program makes them with a company: a report makes none.
    for (const qrv::Store store : {qrv::Store::Company, qrv::Store::Control})
        qrv::ensureTables(qrv::Database::forStore(store), qrv::filesOfStore(store));
    // The tables above must exist before this unit writes to them. Periods go in ahead of the
    // accounts, whose balance rows belong to periods.
    const qrv::Result setUp = qrv::UnitOfWork({&qrv::GLFISCALRecord::descriptor(), &qrv::GLMASTERRecord::descriptor(),
                                               &qrv::GLBALRecord::descriptor(), &qrv::SYSTEMSRecord::descriptor()},
                                              "Insert")
                                  .attempt([&] {
                                      loadPeriods(csvFolder / "periods.csv", ledger);  // a failed write throws
                                      loadAccounts(csvFolder / "accounts.csv", ledger);
                                      loadSetup();
                                      return qrv::Result{};
                                  });
    if (setUp.failed()) throw std::runtime_error("Setting the company up failed: " + setUp.text());
    ledger.setUpSeconds = since(start);
}

LoadedLedger loadLedger(const std::filesystem::path& csvFolder) {
    LoadedLedger ledger;
    setUpLedger(csvFolder, ledger);
    auto start = Clock::now();

    // Reading and parsing the file falls in neither the batch time nor the posting time, as the
    // clock is restarted in each round.
    const std::vector<Entry> entries = entriesOf(csvFolder / "entries.csv");
    int postedLines = 0;
    // With 150,000 entries the rounds are 0 to 60,000, 60,000 to 120,000 and 120,000 to 150,000,
    // each posted before the next is written.
    for (size_t first = 0; first < entries.size(); first += kEntriesPerRound) {
        const size_t last = std::min(entries.size(), first + kEntriesPerRound);
        start = Clock::now();
        const std::vector<uint16_t> batches = writeBatches(entries, first, last, ledger);
        ledger.batchSeconds += since(start);
        start = Clock::now();
        const double processorStart = processorSeconds();
        // The peak is reset after the batches are written, so that their memory does not count as
        // the posting's; the resident size read next is the base of the growth.
        resetPeakMemory();
        const long resident = residentKiB();
        const qrv::PostingOutcome outcome = qrv::postBatches({batches, "BEN", false});
        ledger.postingSeconds += since(start);
        ledger.postingProcessorSeconds += processorSeconds() - processorStart;
        // Times add up over the rounds, but memory keeps the largest round, since the peaks do not
        // occur together.
        ledger.postingPeakKiB = std::max(ledger.postingPeakKiB, peakMemoryKiB());
        ledger.postingGrowthKiB = std::max(ledger.postingGrowthKiB, peakMemoryKiB() - resident);
        if (!outcome.posted) throw std::runtime_error(outcome.failure.title() + ": " + outcome.failure.text());
        ledger.postings += 1;
        postedLines += outcome.lines;
    }
    if (postedLines != ledger.lines)
        throw std::runtime_error("posted " + std::to_string(postedLines) + " of " + std::to_string(ledger.lines) +
                                 " lines");
    return ledger;
}

// Needs a company already set up. goOn is asked before each posting, and posted receives the
// seconds of writing and posting together. perPosting must stay within the 16-bit entry numbers,
// as kEntriesPerRound does.
void postAgain(const std::filesystem::path& csvFolder, size_t perPosting, const std::function<bool()>& goOn,
               const std::function<void(double)>& posted) {
    const std::vector<Entry> entries = entriesOf(csvFolder / "entries.csv");
    if (entries.empty() || perPosting == 0) return;
    // Only takes the counts writeBatches keeps. The caller's own LoadedLedger does not learn of
    // these postings, so its balances no longer agree with the company afterwards.
    LoadedLedger ledger;
    // Starts over at the end of the file: 10 entries at 4 a posting go as 0-3, 4-7, 8-9, then 0-3
    // again.
    for (size_t first = 0; goOn(); first = first + perPosting < entries.size() ? first + perPosting : 0) {
        const auto start = Clock::now();
        const std::vector<uint16_t> batches =
            writeBatches(entries, first, std::min(entries.size(), first + perPosting), ledger);
        const qrv::PostingOutcome outcome = qrv::postBatches({batches, "BEN", false});
        if (!outcome.posted) throw std::runtime_error(outcome.failure.title() + ": " + outcome.failure.text());
        posted(since(start));
    }
}

// An empty answer means agreement; otherwise there is one line for each difference, as the walk
// goes on after the first.
std::string balancesDisagreeing(const LoadedLedger& ledger) {
    std::string found;
    for (const std::string& breach : qrv::balanceRuleBreaches()) found += breach + "\n";
    // The rule holds the rows to the posted lines; the files say what the lines should have been.
    LocalRecord<qrv::GLBALRecord> row;
    row.file().setRecordOrder();
    int rows = 0;
    while (row.file().tryNext() == 0) {
        ++rows;
        const auto a = ledger.activity.find({row.rec.AccountNumber.str(), int(row.rec.FiscalPeriod)});
        // Periods without lines have no entry in the sums and must stand at zero. A balance row
        // holds its own period's movement, not a running total: 100 in period 1 and nothing in
        // period 2 means 100 and 0.
        const Decimal balance = a == ledger.activity.end() ? Decimal() : a->second;
        if (row.rec.Balance.value() != balance)
            found += row.rec.AccountNumber.str() + " period " + std::to_string(row.rec.FiscalPeriod) + ": " +
                     row.rec.Balance.value().toString() + ", the files say " + balance.toString() + "\n";
    }
    // The walk sees only rows that exist, so a missing one shows in the count alone: 200 accounts
    // over 24 periods must give 4,800.
    if (rows != ledger.accounts * ledger.periods)
        found += std::to_string(rows) + " balance rows for " + std::to_string(ledger.accounts) + " accounts and " +
                 std::to_string(ledger.periods) + " periods\n";
    return found;
}

}  // namespace qrvbench
