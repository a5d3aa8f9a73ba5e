// The record layer against hand-written SQLite on the posted ledger lines (GLTRANS, as the data
// dictionary declares it) with one million rows: insert, fetch by key at random, and a sequential
// read along the account-and-period key. Each figure is measured for
// both in one run, on the same table; the layer should stay within 1.5 times the raw figure.
//
//     bench_record_layer [rows]     (default 1000000; build with -DCMAKE_BUILD_TYPE=Release)

#include <sqlite3.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "data/gltrans.h"
#include "runtime/records/database.h"
#include "runtime/records/file_manager.h"
#include "runtime/records/transaction.h"

namespace {

using qrv::GLT;
using qrv::GLTRANSRecord;

using Clock = std::chrono::steady_clock;
// The subtraction runs from a to b, so the earlier time goes first; swapped arguments give a
// negative figure.
double seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

// Every field is derived from id alone, so both sides insert the same kind of line for a given id
// and a rerun builds the same table. Several moduli shape the data: eight lines share a journal
// number, and for ids 1, 5, 9 and so on the job fields are filled while the equipment and item
// fields stay empty.
void fillLine(GLTRANSRecord& r, uint32_t id) {
    static const char* details[] = {"G/L Account", "Job", "Equipment", "Inventory"};
    r.RecordID = id;
    r.GroupID = uint16_t(id / 8);
    char account[16];
    // The first four digits fall in 1000 to 1899 and the last three in 000 to 006, so there are at
    // most 6300 accounts and many lines share one. For id 1, 7919 % 900 is 719, which gives
    // "1719001".
    std::snprintf(account, sizeof account, "%04u%03u", 1000 + (id * 7919u) % 900, id % 7);
    r.AccountNumber = account;
    r.FiscalPeriod = int(1 + id % 36);
    r.FiscalPeriodLabel = "P" + std::to_string(1 + id % 36);
    r.JournalID = "GJ";
    r.JournalNo = int(id / 8);
    r.LineNo = int(id % 8);
    r.TransDate = int32_t(80000 + id % 1000);
    r.Posted = 1;
    r.PostingDate = int32_t(81000);
    r.PostingTime = int32_t(id % 8640000);
    r.CheckNo = id % 5 ? "" : std::to_string(id);
    r.ClearedStatus = id % 3 ? "C" : "";
    r.DetailType = details[id % 4];
    r.SubsidiaryID = id % 4 == 1 ? "J" : id % 4 == 2 ? "E" : "";
    r.SubsidiaryCode = id % 4 == 1 ? "JOB" + std::to_string(id % 50) + "-01-100" : "";
    r.JobID = id % 4 == 1 ? "JOB" + std::to_string(id % 50) : "";
    r.CodeTypeGroup = id % 4 == 1 ? "01-100 L" : "";
    r.CostCode = id % 4 == 1 ? "01-100" : "";
    r.CostType = id % 4 == 1 ? "L" : "";
    r.CostGroup = "";
    r.EquipmentID = id % 4 == 2 ? "EQ" + std::to_string(id % 30) : "";
    r.CostCategory = "";
    r.SubsidiaryQuantity = qrv::Decimal::fromParts(id % 1000, 2);
    r.SubsidiaryUnit = "EA";
    r.Description = "Posted line " + std::to_string(id) + " of the monthly close";
    r.CreditDebit = id % 2 ? "C" : "D";
    // The widening to 64 bits comes before the multiplication, so large ids don't wrap. The result
    // has two decimals and stays below 100,000: id 1 gives 0.37.
    r.Amount = qrv::Decimal::fromParts(int64_t(id) * 37 % 10000000, 2);
    r.VendorID = id % 5 == 1 ? id % 400 : 0;
    r.EmployeeID = 0;
    r.CustomerID = id % 5 == 2 ? id % 300 : 0;
    // The invoice number follows the vendor: id 6 gets vendor 6 and invoice 6, id 7 gets neither.
    // An id with id % 5 == 1 is never a multiple of 400, so a chosen vendor is never 0.
    r.APInvoiceID = r.VendorID ? id : 0;
    r.ARInvoiceID = r.CustomerID ? id : 0;
    r.UserID = "ADM";
    r.ITEMID = id % 4 == 3 ? "ITEM" + std::to_string(id % 90) : "";
    r.LOCATIONID = id % 4 == 3 ? "MAIN" : "";
    r.BINID = "";
    r.SerialID = 0;
}

// ---- the hand-written side ----------------------------------------------------------------------

void check(int rc, sqlite3* db) {
    // Three codes count as success so that one check serves exec and prepare (OK) as well as step
    // (DONE or ROW). Anything else prints the connection's last message and ends the process,
    // leaving the temporary folder behind.
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        std::fprintf(stderr, "sqlite: %s\n", sqlite3_errmsg(db));
        std::exit(1);
    }
}

// The order here is a contract: bindLine and readLine go by position, not by name, so a column
// added or moved must change in all three places and in kColumnCount.
const char* kColumns =
    "RecordID, GroupID, AccountNumber, FiscalPeriod, FiscalPeriodLabel, JournalID, JournalNo, LineNo, TransDate, "
    "Posted, PostingDate, PostingTime, CheckNo, ClearedStatus, DetailType, SubsidiaryID, SubsidiaryCode, JobID, "
    "CodeTypeGroup, CostCode, CostType, CostGroup, EquipmentID, CostCategory, SubsidiaryQuantity, SubsidiaryUnit, "
    "Description, CreditDebit, Amount, VendorID, EmployeeID, CustomerID, APInvoiceID, ARInvoiceID, UserID, ITEMID, "
    "LOCATIONID, BINID, SerialID";
constexpr int kColumnCount = 39;

// SQLITE_STATIC tells SQLite not to copy the text, so the record must stay alive and unchanged
// until the statement has been stepped. The insert loop keeps to this by refilling the line only
// after step and reset.
void bindText(sqlite3_stmt* s, int i, const qrv::StrBase& v) {
    sqlite3_bind_text(s, i, v.c_str(), int(v.size()), SQLITE_STATIC);
}
// Decimals are stored as bare integers: an amount of 0.37 is written as 37. The scale isn't stored
// with the value, so readLine has to supply the same one.
int64_t mantissa(const qrv::Decimal& d) { return int64_t(d.mantissa()); }

// SQLite numbers parameters from 1, hence ++i from 0; readLine uses i++ because result columns are
// numbered from 0.
void bindLine(sqlite3_stmt* s, const GLTRANSRecord& r) {
    int i = 0;
    sqlite3_bind_int64(s, ++i, r.RecordID);
    sqlite3_bind_int64(s, ++i, r.GroupID);
    bindText(s, ++i, r.AccountNumber);
    sqlite3_bind_int64(s, ++i, mantissa(r.FiscalPeriod));
    bindText(s, ++i, r.FiscalPeriodLabel);
    bindText(s, ++i, r.JournalID);
    sqlite3_bind_int64(s, ++i, mantissa(r.JournalNo));
    sqlite3_bind_int64(s, ++i, mantissa(r.LineNo));
    sqlite3_bind_int64(s, ++i, r.TransDate);
    sqlite3_bind_int64(s, ++i, r.Posted);
    sqlite3_bind_int64(s, ++i, r.PostingDate);
    sqlite3_bind_int64(s, ++i, r.PostingTime);
    bindText(s, ++i, r.CheckNo);
    bindText(s, ++i, r.ClearedStatus);
    bindText(s, ++i, r.DetailType);
    bindText(s, ++i, r.SubsidiaryID);
    bindText(s, ++i, r.SubsidiaryCode);
    bindText(s, ++i, r.JobID);
    bindText(s, ++i, r.CodeTypeGroup);
    bindText(s, ++i, r.CostCode);
    bindText(s, ++i, r.CostType);
    bindText(s, ++i, r.CostGroup);
    bindText(s, ++i, r.EquipmentID);
    bindText(s, ++i, r.CostCategory);
    sqlite3_bind_int64(s, ++i, mantissa(r.SubsidiaryQuantity));
    bindText(s, ++i, r.SubsidiaryUnit);
    bindText(s, ++i, r.Description);
    bindText(s, ++i, r.CreditDebit);
    sqlite3_bind_int64(s, ++i, mantissa(r.Amount));
    sqlite3_bind_int64(s, ++i, r.VendorID);
    sqlite3_bind_int64(s, ++i, r.EmployeeID);
    sqlite3_bind_int64(s, ++i, r.CustomerID);
    sqlite3_bind_int64(s, ++i, r.APInvoiceID);
    sqlite3_bind_int64(s, ++i, r.ARInvoiceID);
    bindText(s, ++i, r.UserID);
    bindText(s, ++i, r.ITEMID);
    bindText(s, ++i, r.LOCATIONID);
    bindText(s, ++i, r.BINID);
    sqlite3_bind_int64(s, ++i, r.SerialID);
}

// The view points into SQLite's own buffer and lasts only until the statement is stepped, reset or
// finalized. The braces evaluate left to right, so the text is fetched before its length, the
// order SQLite wants. A NULL column gives an empty view.
std::string_view text(sqlite3_stmt* s, int i) {
    return {reinterpret_cast<const char*>(sqlite3_column_text(s, i)), size_t(sqlite3_column_bytes(s, i))};
}
// Keeps the low 32 bits; a negative date or time still comes back right, since readLine casts the
// result to int32_t.
uint32_t number(sqlite3_stmt* s, int i) { return uint32_t(sqlite3_column_int64(s, i)); }
// The scale must match the one the field was filled with: 2 for SubsidiaryQuantity and Amount, 0
// for the period, journal and line numbers.
qrv::Decimal decimal(sqlite3_stmt* s, int i, int scale) {
    return qrv::Decimal::fromParts(sqlite3_column_int64(s, i), scale);
}

void readLine(sqlite3_stmt* s, GLTRANSRecord& r) {
    int i = 0;
    r.RecordID = number(s, i++);
    r.GroupID = uint16_t(number(s, i++));
    r.AccountNumber = text(s, i++);
    r.FiscalPeriod = decimal(s, i++, 0);
    r.FiscalPeriodLabel = text(s, i++);
    r.JournalID = text(s, i++);
    r.JournalNo = decimal(s, i++, 0);
    r.LineNo = decimal(s, i++, 0);
    r.TransDate = int32_t(number(s, i++));
    r.Posted = uint8_t(number(s, i++));
    r.PostingDate = int32_t(number(s, i++));
    r.PostingTime = int32_t(number(s, i++));
    r.CheckNo = text(s, i++);
    r.ClearedStatus = text(s, i++);
    r.DetailType = text(s, i++);
    r.SubsidiaryID = text(s, i++);
    r.SubsidiaryCode = text(s, i++);
    r.JobID = text(s, i++);
    r.CodeTypeGroup = text(s, i++);
    r.CostCode = text(s, i++);
    r.CostType = text(s, i++);
    r.CostGroup = text(s, i++);
    r.EquipmentID = text(s, i++);
    r.CostCategory = text(s, i++);
    r.SubsidiaryQuantity = decimal(s, i++, 2);
    r.SubsidiaryUnit = text(s, i++);
    r.Description = text(s, i++);
    r.CreditDebit = text(s, i++);
    r.Amount = decimal(s, i++, 2);
    r.VendorID = number(s, i++);
    r.EmployeeID = number(s, i++);
    r.CustomerID = number(s, i++);
    r.APInvoiceID = number(s, i++);
    r.ARInvoiceID = number(s, i++);
    r.UserID = text(s, i++);
    r.ITEMID = text(s, i++);
    r.LOCATIONID = text(s, i++);
    r.BINID = text(s, i++);
    r.SerialID = number(s, i++);
}

// Both times are totals over count rows, where count is the rows handled by one side, not by the
// two together.
struct Figure {
    const char* name;
    double layer = 0, raw = 0;  // seconds
    long count = 0;
};

void print(const Figure& f) {
    // Seconds per row times 1e9 gives nanoseconds: 0.5 s over 500,000 rows prints as 1000 ns/row.
    double l = f.layer / double(f.count) * 1e9, r = f.raw / double(f.count) * 1e9;
    std::printf("%-34s layer %8.0f ns/row   raw %8.0f ns/row   ratio %.2f%s\n", f.name, l, r, l / r,
                l / r <= 1.5 ? "" : "   (over 1.5)");
}

}  // namespace

int main(int argc, char** argv) {
    const long rows = argc > 1 ? std::atol(argv[1]) : 1000000;
    const long batch = 5000;
    const long fetches = std::min(rows, 200000L);
    std::string folder = (std::filesystem::temp_directory_path() / "qrvbenchXXXXXX").string();
    // mkdtemp writes the unique name over the X's in place, so it needs the string's own buffer;
    // folder holds the real path afterwards.
    if (!mkdtemp(folder.data())) return 1;
    qrv::setDataFolder(folder);
    auto& layer = qrv::access(GLT);
    // The layer opens first because nothing on the hand-written side creates GLTRANS; the prepares
    // below need the table to exist.
    if (layer.open()) return 1;
    // Both connections keep the whole file in their page cache, so the figures compare the work of
    // the two sides rather than the operating system's reads.
    const char* cache = "PRAGMA cache_size=-1048576";
    // A negative cache_size is in KiB, so this asks for 1 GiB. The setting belongs to one
    // connection, which is why it's issued again for the raw one.
    qrv::Database::forStore(qrv::Store::Company).exec(cache);

    sqlite3* raw = nullptr;
    // sqlite3_open normally hands back a handle even when it fails, so check can still read the
    // message from it.
    check(sqlite3_open(qrv::databasePath(qrv::Store::Company).c_str(), &raw), raw);
    check(sqlite3_exec(raw, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr), raw);
    check(sqlite3_exec(raw, cache, nullptr, nullptr, nullptr), raw);
    sqlite3_busy_timeout(raw, 5000);
    sqlite3_stmt *rawInsert = nullptr, *rawFetch = nullptr, *rawScan = nullptr;
    std::string placeholders = "?";
    // One "?" is there already, so the loop adds 38 to reach the 39 columns.
    for (int c = 1; c < kColumnCount; ++c) placeholders += ",?";
    check(sqlite3_prepare_v2(
              raw, (std::string("INSERT INTO GLTRANS (") + kColumns + ") VALUES (" + placeholders + ")").c_str(), -1,
              &rawInsert, nullptr),
          raw);
    check(sqlite3_prepare_v2(raw, (std::string("SELECT ") + kColumns + " FROM GLTRANS WHERE RecordID = ?1").c_str(), -1,
                             &rawFetch, nullptr),
          raw);
    // The rowid breaks ties between lines of the same account and period, so the order is fully
    // determined.
    check(sqlite3_prepare_v2(
              raw,
              (std::string("SELECT ") + kColumns + " FROM GLTRANS ORDER BY AccountNumber, FiscalPeriod, rowid").c_str(),
              -1, &rawScan, nullptr),
          raw);

    // Insert: batches of the two sides take turns, so both fill the same table as it grows.
    Figure insert{"insert (batches of 5000 in a txn)"};
    GLTRANSRecord line;
    // Each round covers 10,000 ids: the layer takes 1 to 5000, the raw side 5001 to 10,000, and
    // the next round starts at 10,001. The ids never overlap and together run from 1 to rows,
    // which the random fetch relies on.
    for (long start = 0; start < rows; start += 2 * batch) {
        auto t0 = Clock::now();
        {
            // The inner block destroys the transaction before t1 is taken, so its cleanup counts
            // as the layer's time and is over before the raw side asks for the write lock.
            qrv::Transaction t({&GLTRANSRecord::descriptor()});
            if (!t.opened()) return std::fprintf(stderr, "%s\n", t.error().text.c_str()), 1;
            for (long i = start; i < std::min(start + batch, rows); ++i) {
                fillLine(GLT, uint32_t(i + 1));
                if (layer.tryInsert()) return std::fprintf(stderr, "%s\n", layer.errorText().c_str()), 1;
            }
            if (t.commit() != 0) return std::fprintf(stderr, "%s\n", t.error().text.c_str()), 1;
        }
        auto t1 = Clock::now();
        // IMMEDIATE takes the write lock at the start, so a conflict shows here rather than midway
        // through the batch.
        check(sqlite3_exec(raw, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), raw);
        for (long i = start + batch; i < std::min(start + 2 * batch, rows); ++i) {
            fillLine(line, uint32_t(i + 1));
            bindLine(rawInsert, line);
            check(sqlite3_step(rawInsert), raw);
            // A stepped statement must be reset before it can be bound again; without this the
            // next line's binds would be refused.
            sqlite3_reset(rawInsert);
        }
        check(sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr), raw);
        auto t2 = Clock::now();
        insert.layer += seconds(t0, t1);
        insert.raw += seconds(t1, t2);
        // Only one side's rows are added, since print divides each side's time by this count. By
        // default that's 100 rounds of 5000, or 500,000.
        insert.count += std::min(batch, rows - start);
    }
    // fillLine is part of both sides' time; say how much it is.
    auto f0 = Clock::now();
    for (long i = 0; i < rows / 2; ++i) fillLine(line, uint32_t(i + 1));
    double fillTime = seconds(f0, Clock::now()) / double(rows / 2);

    // Warm both page caches: one read of the table and its indexes on each connection.
    for (const char* warm : {"SELECT count(*), sum(length(Description)) FROM GLTRANS",
                             "SELECT count(*) FROM GLTRANS INDEXED BY GLTRANS_KEYRECORDID WHERE RecordID > 0",
                             "SELECT count(*) FROM GLTRANS INDEXED BY GLTRANS_KEYACCOUNTFP WHERE AccountNumber > ''"}) {
        // INDEXED BY makes the statement fail if that index is missing, so a renamed key stops the
        // run here.
        check(sqlite3_exec(raw, warm, nullptr, nullptr, nullptr), raw);
        qrv::Database::forStore(qrv::Store::Company).exec(warm);
    }

    // Fetch by key at random.
    std::mt19937 random(42);
    std::vector<uint32_t> ids(static_cast<size_t>(fetches));
    // Ids are drawn before the clock starts, from a fixed seed, so both sides look up the same
    // list and the generator's cost stays out of the figures. Each lies in 1 to rows and therefore
    // exists; repeats are possible.
    for (auto& id : ids) id = uint32_t(1 + random() % uint32_t(rows));
    Figure fetch{"fetch by key (random)"};
    fetch.count = fetches;
    auto t0 = Clock::now();
    for (uint32_t id : ids) {
        // The key value is passed through the shared record: the field is set first, then the
        // fetch by that key reads it.
        GLT.RecordID = id;
        if (layer.tryFetch("KEYRECORDID")) return std::fprintf(stderr, "%s\n", layer.errorText().c_str()), 1;
    }
    auto t1 = Clock::now();
    for (uint32_t id : ids) {
        sqlite3_bind_int64(rawFetch, 1, id);
        if (sqlite3_step(rawFetch) != SQLITE_ROW) return 1;
        // Decoding all 39 columns makes the raw figure include filling a record, not just finding
        // the row.
        readLine(rawFetch, line);
        sqlite3_reset(rawFetch);
    }
    auto t2 = Clock::now();
    fetch.layer = seconds(t0, t1);
    fetch.raw = seconds(t1, t2);

    // Sequential read along the account key.
    Figure scan{"sequential read along a key"};
    t0 = Clock::now();
    // Starts the read on this key; tryNext then walks it until it returns non-zero.
    layer.set("KEYACCOUNTFP");
    long n = 0;
    while (layer.tryNext() == 0) ++n;
    t1 = Clock::now();
    long m = 0;
    while (sqlite3_step(rawScan) == SQLITE_ROW) {
        readLine(rawScan, line);
        ++m;
    }
    sqlite3_reset(rawScan);
    t2 = Clock::now();
    // Both loops stop on an error just as they do at the end of the table, so the counts tell the
    // two apart. Each side must see all rows, including those the other inserted.
    if (n != rows || m != rows) return std::fprintf(stderr, "read %ld and %ld of %ld rows\n", n, m, rows), 1;
    scan.layer = seconds(t0, t1);
    scan.raw = seconds(t1, t2);
    scan.count = rows;

    std::printf("GLTRANS, %ld rows, %zu fields, %zu keys\n", rows, GLTRANSRecord::descriptor().fields().size(),
                GLTRANSRecord::descriptor().keys().size());
    print(insert);
    print(fetch);
    print(scan);
    std::printf("(building a line in memory, part of both insert figures: %.0f ns/row)\n", fillTime * 1e9);

    // Statements are finalized before the close, because sqlite3_close refuses a connection that
    // still has any.
    sqlite3_finalize(rawInsert);
    sqlite3_finalize(rawFetch);
    sqlite3_finalize(rawScan);
    sqlite3_close(raw);
    layer.close();
    // With an error code passed in, a folder that can't be removed doesn't throw and leaves the
    // result unchanged.
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    // Exit code 2 means the run finished but a ratio was over the limit; 1 is kept for failures.
    // Dividing the totals gives the same ratio print shows, as the row count cancels out.
    bool within = insert.layer / insert.raw <= 1.5 && fetch.layer / fetch.raw <= 1.5 && scan.layer / scan.raw <= 1.5;
    return within ? 0 : 2;
}
