// The record layer against hand-written SQLite on a posted-transactions file of one million rows:
// insert, fetch by key at random, and a sequential read along a key. Each figure is measured for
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

#include "runtime/database.h"
#include "runtime/file_manager.h"
#include "runtime/transaction.h"

namespace {

// A posted ledger line as the general ledger keeps it.
struct GLTransRecord {
    uint32_t RecordID = 0;
    uint16_t GroupID = 0;
    qrv::Str<12> AccountNumber;
    qrv::Dec<3, 0> FiscalPeriod;
    qrv::Str<10> FiscalPeriodLabel;
    qrv::Str<2> JournalID;
    qrv::Dec<7, 0> JournalNo;
    qrv::Dec<5, 0> LineNo;
    qrv::Date TransDate;
    qrv::Str<10> CheckNo;
    qrv::Str<20> DetailType;
    qrv::Str<10> JobID;
    qrv::Str<12> CostCode;
    qrv::Str<10> EquipmentID;
    qrv::Str<4> Category;
    qrv::Dec<11, 2> Quantity;
    qrv::Str<4> Unit;
    qrv::Str<40> Description;
    qrv::Str<1> CreditDebit;
    qrv::Dec<15, 2> Amount;
    qrv::Date PostDate;
    qrv::Time PostTime;
    qrv::Str<1> ClearedStatus;
    qrv::Str<20> InventoryItem;
    uint32_t GLRecDetID = 0;
    static const qrv::RecordDesc& descriptor();
};

const qrv::RecordDesc& GLTransRecord::descriptor() {
    using namespace qrv::Key;
    static const qrv::RecordDesc d(
        "GLTRANS", "GLT", qrv::Store::Company,
        {QRV_FIELD(GLTransRecord, RecordID, 1, 0), QRV_FIELD(GLTransRecord, GroupID, 2, 4),
         QRV_FIELD(GLTransRecord, AccountNumber, 3, 6), QRV_FIELD(GLTransRecord, FiscalPeriod, 4, 18),
         QRV_FIELD(GLTransRecord, FiscalPeriodLabel, 5, 20), QRV_FIELD(GLTransRecord, JournalID, 6, 30),
         QRV_FIELD(GLTransRecord, JournalNo, 7, 32), QRV_FIELD(GLTransRecord, LineNo, 8, 36),
         QRV_FIELD(GLTransRecord, TransDate, 9, 39), QRV_FIELD(GLTransRecord, CheckNo, 10, 43),
         QRV_FIELD(GLTransRecord, DetailType, 11, 53), QRV_FIELD(GLTransRecord, JobID, 12, 73),
         QRV_FIELD(GLTransRecord, CostCode, 13, 83), QRV_FIELD(GLTransRecord, EquipmentID, 14, 95),
         QRV_FIELD(GLTransRecord, Category, 15, 105), QRV_FIELD(GLTransRecord, Quantity, 16, 109),
         QRV_FIELD(GLTransRecord, Unit, 17, 115), QRV_FIELD(GLTransRecord, Description, 18, 119),
         QRV_FIELD(GLTransRecord, CreditDebit, 19, 159), QRV_FIELD(GLTransRecord, Amount, 20, 160),
         QRV_FIELD(GLTransRecord, PostDate, 21, 168), QRV_FIELD(GLTransRecord, PostTime, 22, 172),
         QRV_FIELD(GLTransRecord, ClearedStatus, 23, 176), QRV_FIELD(GLTransRecord, InventoryItem, 24, 177),
         QRV_FIELD(GLTransRecord, GLRecDetID, 25, 197)},
        {{"KEYRECORDID", {"RecordID"}, Unique | AutoNumber},
         {"KEYACCOUNTNUMBER", {"AccountNumber", "FiscalPeriod"}, NoCase},
         {"KEYFISCALPERIOD", {"FiscalPeriod"}}});
    return d;
}

using Clock = std::chrono::steady_clock;
double seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

void fillLine(GLTransRecord& r, uint32_t id) {
    static const char* details[] = {"G/L Account", "Job", "Equipment", "Inventory"};
    r.RecordID = id;
    r.GroupID = uint16_t(id / 8);
    char account[16];
    std::snprintf(account, sizeof account, "%04u-%03u", 1000 + (id * 7919u) % 900, id % 7);
    r.AccountNumber = account;
    r.FiscalPeriod = int(1 + id % 36);
    r.FiscalPeriodLabel = "P" + std::to_string(1 + id % 36);
    r.JournalID = "GJ";
    r.JournalNo = int(id / 8);
    r.LineNo = int(id % 8);
    r.TransDate = int32_t(80000 + id % 1000);
    r.CheckNo = id % 5 ? "" : std::to_string(id);
    r.DetailType = details[id % 4];
    r.JobID = id % 4 == 1 ? "JOB" + std::to_string(id % 50) : "";
    r.CostCode = id % 4 == 1 ? "01-100" : "";
    r.EquipmentID = id % 4 == 2 ? "EQ" + std::to_string(id % 30) : "";
    r.Category = "";
    r.Quantity = qrv::Decimal::fromParts(id % 1000, 2);
    r.Unit = "EA";
    r.Description = "Posted line " + std::to_string(id) + " of the monthly close";
    r.CreditDebit = id % 2 ? "C" : "D";
    r.Amount = qrv::Decimal::fromParts(int64_t(id) * 37 % 10000000, 2);
    r.PostDate = int32_t(81000);
    r.PostTime = int32_t(id % 8640000);
    r.ClearedStatus = id % 3 ? "C" : "";
    r.InventoryItem = "";
    r.GLRecDetID = 0;
}

// ---- the hand-written side ----------------------------------------------------------------------

void check(int rc, sqlite3* db) {
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        std::fprintf(stderr, "sqlite: %s\n", sqlite3_errmsg(db));
        std::exit(1);
    }
}

const char* kColumns =
    "RecordID, GroupID, AccountNumber, FiscalPeriod, FiscalPeriodLabel, JournalID, JournalNo, LineNo, TransDate, "
    "CheckNo, DetailType, JobID, CostCode, EquipmentID, Category, Quantity, Unit, Description, CreditDebit, "
    "Amount, PostDate, PostTime, ClearedStatus, InventoryItem, GLRecDetID";

void bindText(sqlite3_stmt* s, int i, const qrv::StrBase& v) {
    sqlite3_bind_text(s, i, v.c_str(), int(v.size()), SQLITE_STATIC);
}
int64_t cents(const qrv::Decimal& d) { return int64_t(d.mantissa()); }

void bindLine(sqlite3_stmt* s, const GLTransRecord& r) {
    int i = 0;
    sqlite3_bind_int64(s, ++i, r.RecordID);
    sqlite3_bind_int64(s, ++i, r.GroupID);
    bindText(s, ++i, r.AccountNumber);
    sqlite3_bind_int64(s, ++i, cents(r.FiscalPeriod));
    bindText(s, ++i, r.FiscalPeriodLabel);
    bindText(s, ++i, r.JournalID);
    sqlite3_bind_int64(s, ++i, cents(r.JournalNo));
    sqlite3_bind_int64(s, ++i, cents(r.LineNo));
    sqlite3_bind_int64(s, ++i, r.TransDate);
    bindText(s, ++i, r.CheckNo);
    bindText(s, ++i, r.DetailType);
    bindText(s, ++i, r.JobID);
    bindText(s, ++i, r.CostCode);
    bindText(s, ++i, r.EquipmentID);
    bindText(s, ++i, r.Category);
    sqlite3_bind_int64(s, ++i, cents(r.Quantity));
    bindText(s, ++i, r.Unit);
    bindText(s, ++i, r.Description);
    bindText(s, ++i, r.CreditDebit);
    sqlite3_bind_int64(s, ++i, cents(r.Amount));
    sqlite3_bind_int64(s, ++i, r.PostDate);
    sqlite3_bind_int64(s, ++i, r.PostTime);
    bindText(s, ++i, r.ClearedStatus);
    bindText(s, ++i, r.InventoryItem);
    sqlite3_bind_int64(s, ++i, r.GLRecDetID);
}

std::string_view text(sqlite3_stmt* s, int i) {
    return {reinterpret_cast<const char*>(sqlite3_column_text(s, i)), size_t(sqlite3_column_bytes(s, i))};
}

void readLine(sqlite3_stmt* s, GLTransRecord& r) {
    int i = 0;
    r.RecordID = uint32_t(sqlite3_column_int64(s, i++));
    r.GroupID = uint16_t(sqlite3_column_int64(s, i++));
    r.AccountNumber = text(s, i++);
    r.FiscalPeriod = qrv::Decimal::fromParts(sqlite3_column_int64(s, i++), 0);
    r.FiscalPeriodLabel = text(s, i++);
    r.JournalID = text(s, i++);
    r.JournalNo = qrv::Decimal::fromParts(sqlite3_column_int64(s, i++), 0);
    r.LineNo = qrv::Decimal::fromParts(sqlite3_column_int64(s, i++), 0);
    r.TransDate = int32_t(sqlite3_column_int64(s, i++));
    r.CheckNo = text(s, i++);
    r.DetailType = text(s, i++);
    r.JobID = text(s, i++);
    r.CostCode = text(s, i++);
    r.EquipmentID = text(s, i++);
    r.Category = text(s, i++);
    r.Quantity = qrv::Decimal::fromParts(sqlite3_column_int64(s, i++), 2);
    r.Unit = text(s, i++);
    r.Description = text(s, i++);
    r.CreditDebit = text(s, i++);
    r.Amount = qrv::Decimal::fromParts(sqlite3_column_int64(s, i++), 2);
    r.PostDate = int32_t(sqlite3_column_int64(s, i++));
    r.PostTime = int32_t(sqlite3_column_int64(s, i++));
    r.ClearedStatus = text(s, i++);
    r.InventoryItem = text(s, i++);
    r.GLRecDetID = uint32_t(sqlite3_column_int64(s, i++));
}

struct Figure {
    const char* name;
    double layer = 0, raw = 0;   // seconds
    long count = 0;
};

void print(const Figure& f) {
    double l = f.layer / double(f.count) * 1e9, r = f.raw / double(f.count) * 1e9;
    std::printf("%-34s layer %8.0f ns/row   raw %8.0f ns/row   ratio %.2f%s\n", f.name, l, r, l / r,
                l / r <= 1.5 ? "" : "   (over 1.5)");
}

}  // namespace

thread_local GLTransRecord GLT;

int main(int argc, char** argv) {
    const long rows = argc > 1 ? std::atol(argv[1]) : 1000000;
    const long batch = 5000;
    const long fetches = std::min(rows, 200000L);
    std::string folder = (std::filesystem::temp_directory_path() / "qrvbenchXXXXXX").string();
    if (!mkdtemp(folder.data())) return 1;
    qrv::setDataFolder(folder);
    auto& layer = qrv::access(GLT);
    if (layer.open()) return 1;
    // Both connections keep the whole file in their page cache, so the figures compare the work of
    // the two sides rather than the operating system's reads.
    const char* cache = "PRAGMA cache_size=-1048576";
    qrv::Database::forStore(qrv::Store::Company).exec(cache);

    sqlite3* raw = nullptr;
    check(sqlite3_open(qrv::databasePath(qrv::Store::Company).c_str(), &raw), raw);
    check(sqlite3_exec(raw, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr), raw);
    check(sqlite3_exec(raw, cache, nullptr, nullptr, nullptr), raw);
    sqlite3_busy_timeout(raw, 5000);
    sqlite3_stmt *rawInsert = nullptr, *rawFetch = nullptr, *rawScan = nullptr;
    check(sqlite3_prepare_v2(raw, (std::string("INSERT INTO GLTRANS (") + kColumns +
                                   ") VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)").c_str(),
                             -1, &rawInsert, nullptr), raw);
    check(sqlite3_prepare_v2(raw, (std::string("SELECT ") + kColumns + " FROM GLTRANS WHERE RecordID = ?1").c_str(),
                             -1, &rawFetch, nullptr), raw);
    check(sqlite3_prepare_v2(raw, (std::string("SELECT ") + kColumns +
                                   " FROM GLTRANS ORDER BY AccountNumber COLLATE NOCASE, FiscalPeriod, rowid").c_str(),
                             -1, &rawScan, nullptr), raw);

    // Insert: batches of the two sides take turns, so both fill the same table as it grows.
    Figure insert{"insert (batches of 5000 in a txn)"};
    GLTransRecord line;
    for (long start = 0; start < rows; start += 2 * batch) {
        auto t0 = Clock::now();
        {
            qrv::Transaction t({&GLTransRecord::descriptor()});
            for (long i = start; i < std::min(start + batch, rows); ++i) {
                fillLine(GLT, uint32_t(i + 1));
                if (layer.tryInsert()) return std::fprintf(stderr, "%s\n", layer.errorText().c_str()), 1;
            }
            if (t.commit() != 0) return std::fprintf(stderr, "%s\n", t.error().text.c_str()), 1;
        }
        auto t1 = Clock::now();
        check(sqlite3_exec(raw, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), raw);
        for (long i = start + batch; i < std::min(start + 2 * batch, rows); ++i) {
            fillLine(line, uint32_t(i + 1));
            bindLine(rawInsert, line);
            check(sqlite3_step(rawInsert), raw);
            sqlite3_reset(rawInsert);
        }
        check(sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr), raw);
        auto t2 = Clock::now();
        insert.layer += seconds(t0, t1);
        insert.raw += seconds(t1, t2);
        insert.count += std::min(batch, rows - start);
    }
    // fillLine is part of both sides' time; say how much it is.
    auto f0 = Clock::now();
    for (long i = 0; i < rows / 2; ++i) fillLine(line, uint32_t(i + 1));
    double fillTime = seconds(f0, Clock::now()) / double(rows / 2);

    // Warm both page caches: one read of the table and its indexes on each connection.
    for (const char* warm : {"SELECT count(*), sum(length(Description)) FROM GLTRANS",
                             "SELECT count(*) FROM GLTRANS INDEXED BY GLTRANS_KEYRECORDID WHERE RecordID > 0",
                             "SELECT count(*) FROM GLTRANS INDEXED BY GLTRANS_KEYACCOUNTNUMBER WHERE AccountNumber > ''"}) {
        check(sqlite3_exec(raw, warm, nullptr, nullptr, nullptr), raw);
        qrv::Database::forStore(qrv::Store::Company).exec(warm);
    }

    // Fetch by key at random.
    std::mt19937 random(42);
    std::vector<uint32_t> ids(static_cast<size_t>(fetches));
    for (auto& id : ids) id = uint32_t(1 + random() % uint32_t(rows));
    Figure fetch{"fetch by key (random)"};
    fetch.count = fetches;
    auto t0 = Clock::now();
    for (uint32_t id : ids) {
        GLT.RecordID = id;
        if (layer.tryFetch("KEYRECORDID")) return std::fprintf(stderr, "%s\n", layer.errorText().c_str()), 1;
    }
    auto t1 = Clock::now();
    for (uint32_t id : ids) {
        sqlite3_bind_int64(rawFetch, 1, id);
        if (sqlite3_step(rawFetch) != SQLITE_ROW) return 1;
        readLine(rawFetch, line);
        sqlite3_reset(rawFetch);
    }
    auto t2 = Clock::now();
    fetch.layer = seconds(t0, t1);
    fetch.raw = seconds(t1, t2);

    // Sequential read along the account key.
    Figure scan{"sequential read along a key"};
    t0 = Clock::now();
    layer.set("KEYACCOUNTNUMBER");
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
    if (n != rows || m != rows) return std::fprintf(stderr, "read %ld and %ld of %ld rows\n", n, m, rows), 1;
    scan.layer = seconds(t0, t1);
    scan.raw = seconds(t1, t2);
    scan.count = rows;

    std::printf("GLTRANS-shaped file, %ld rows, 25 fields, 3 keys\n", rows);
    print(insert);
    print(fetch);
    print(scan);
    std::printf("(building a line in memory, part of both insert figures: %.0f ns/row)\n", fillTime * 1e9);

    sqlite3_finalize(rawInsert);
    sqlite3_finalize(rawFetch);
    sqlite3_finalize(rawScan);
    sqlite3_close(raw);
    layer.close();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    bool within = insert.layer / insert.raw <= 1.5 && fetch.layer / fetch.raw <= 1.5 && scan.layer / scan.raw <= 1.5;
    return within ? 0 : 2;
}
