/*
 * Overwrites the root pages of chosen tables in a SQLite file with filler bytes. SQLite itself is
 * first asked for the page size and the root page numbers; its connection is closed before the
 * file is patched directly. A table that yields no page makes the call fail before anything is
 * overwritten.
 */
#include "support/damaged_database.h"

#include <sqlite3.h>

#include <fstream>

namespace qrvtest {

bool damageTables(const std::filesystem::path& database, const std::vector<std::string>& tables) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return false;
    }
    // Frames left in the log would be read in place of the damaged pages and hide the damage.
    bool found = sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr) == SQLITE_OK;
    long long pageSize = 0;
    std::vector<long long> pages;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA page_size", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        pageSize = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    for (const std::string& table : tables) {
        // Indexes carry their table's name in tbl_name, so they come along; views and triggers
        // have root page 0 and drop out.
        const char* sql = "SELECT rootpage FROM sqlite_master WHERE tbl_name = ?1 AND rootpage > 0";
        size_t before = pages.size();
        if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(st, 1, table.c_str(), -1, SQLITE_TRANSIENT);
            while (sqlite3_step(st) == SQLITE_ROW) pages.push_back(sqlite3_column_int64(st, 0));
        }
        sqlite3_finalize(st);
        found = found && pages.size() > before;
    }
    sqlite3_close(db);
    if (!found || pageSize <= 0) return false;
    std::fstream file(database, std::ios::in | std::ios::out | std::ios::binary);
    const std::string garbage(static_cast<size_t>(pageSize), '\xA5');
    for (long long page : pages) {
        // Pages count from 1: page 5 of 4096 bytes starts at offset 16384.
        file.seekp((page - 1) * pageSize);
        file.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
    }
    file.flush();
    return file.good();
}

}  // namespace qrvtest
