/*
 * Fills a company's ledger files with known rows through the record layer, and copies a whole
 * company database through SQLite's backup calls. Periods belong before the entries that use them,
 * because an entry takes its label from the stored period row. An entry is written header first,
 * then its lines, which carry the header's group number. A failed ASSERT ends the helper it stands
 * in, not the test that called it.
 */
#include "support/ledger_company.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>

#include "data/glbatch.h"
#include "data/glfiscal.h"
#include "data/glmaster.h"
#include "data/gltrans.h"
#include "data/systems.h"
#include "ledger/balance_rows.h"
#include "runtime/records/database.h"
#include "runtime/values/date.h"
#include "runtime/records/local_record.h"

namespace qrvtest {

using qrv::Decimal;
using qrv::LocalRecord;

// Period numbers run on across years while month and year come from the index: with year 2024, i =
// 12 gives period 13, January 2025.
void seedMonthlyPeriods(int year, int months) {
    LocalRecord<qrv::GLFISCALRecord> f;
    for (int i = 0; i < months; ++i) {
        const int month = i % 12 + 1;
        const int y = year + i / 12;
        // One record serves the whole loop, so the previous period's values are cleared first.
        f.file().clearBuffer();
        f.rec.FiscalPeriod = static_cast<uint16_t>(i + 1);
        f.rec.Description = qrv::monthName(month) + " " + std::to_string(y);
        f.rec.BeginDate = qrv::makeDate(month, 1, y);
        f.rec.EndDate = qrv::makeDate(month, qrv::daysInMonth(month, y), y);
        f.rec.Status = "O";
        f.rec.FPLabel = qrv::monthAbbrev(month) + std::to_string(y % 100);
        // April, month 4, gives (4 - 1) / 3 + 1 = quarter 2.
        f.rec.Quarter = static_cast<uint8_t>((month - 1) / 3 + 1);
        f.rec.YEAREND = month == 12 ? 1 : 0;
        ASSERT_EQ(f.file().tryInsert(), 0) << f.file().errorText();
    }
}

// The period must already be seeded: it is fetched by number first, so that the update changes the
// status and keeps the other fields.
void setPeriodStatus(int period, const std::string& statusLetter) {
    LocalRecord<qrv::GLFISCALRecord> f;
    f.rec.FiscalPeriod = static_cast<uint16_t>(period);
    ASSERT_EQ(f.file().tryFetch("KEYFISCALPERIODUP"), 0);
    f.rec.Status = statusLetter;
    ASSERT_EQ(f.file().tryUpdate(), 0);
}

void seedAccount(const AccountSeed& account) {
    LocalRecord<qrv::GLMASTERRecord> m;
    m.rec.AccountNumber = account.number;
    m.rec.Description = account.description.empty() ? "Account " + account.number : account.description;
    m.rec.DebitCredit = account.debitCredit;
    m.rec.AccountType = account.type;
    m.rec.DepartmentID = account.department;
    m.rec.BeginningBalance = Decimal::fromString(account.beginningBalance);
    m.rec.Active = account.active ? 1 : 0;
    m.rec.DISTRIBUTION = account.distribution ? 1 : 0;
    m.rec.CheckingAccount = account.checking ? 1 : 0;
    m.rec.NEXTCHECK = account.checking ? 1001 : 0;
    ASSERT_EQ(m.file().tryInsert(), 0) << m.file().errorText();
    // The account is already stored at this point, so a failure here fails the test but leaves the
    // account behind.
    if (account.balanceRows) {
        ASSERT_TRUE(qrv::addBalanceRowsForAccount(account.number, m.rec.BeginningBalance.value()).ok());
    }
}

void seedSetup(const std::string& suspenseAccount, uint32_t lastJournalNumber) {
    LocalRecord<qrv::SYSTEMSRecord> s;
    s.rec.COMPANYNAME = "Seeded Builders";
    s.rec.SuspenseAccount = suspenseAccount;
    s.rec.LastJournalNumber = lastJournalNumber;
    ASSERT_EQ(s.file().tryInsert(), 0) << s.file().errorText();
}

void seedBatch(const SeedBatch& batch) {
    LocalRecord<qrv::GLBATCHRecord> b;
    b.rec.BATCHID = batch.id;
    b.rec.UserID = "ABC";
    b.rec.Description = "Batch " + std::to_string(batch.id);
    b.rec.REPEATING = batch.repeating ? 1 : 0;
    b.rec.FREQUENCYTYPE = static_cast<uint8_t>(batch.intervalType);
    b.rec.FREQUENCY = batch.days;
    b.rec.FREQUENCY2 = static_cast<uint16_t>(batch.months);
    b.rec.SortID = batch.id;
    ASSERT_EQ(b.file().tryInsert(), 0) << b.file().errorText();
}

// EXPECT stands here because ASSERT needs a void function; after a failed insert the work
// therefore carries on and a group number is still returned.
uint16_t seedEntry(const SeedEntry& entry) {
    Decimal debits, credits;
    // A side other than 'D' counts as a credit. Lines of D 100.00, C 60.00 and C 40.00 total
    // 100.00 on both sides.
    for (const SeedLine& l : entry.lines) (l.side == 'D' ? debits : credits) += Decimal::fromString(l.amount);
    LocalRecord<qrv::GLFISCALRecord> period;
    period.rec.FiscalPeriod = static_cast<uint16_t>(entry.period);
    // A period that was not seeded leaves the label blank instead of failing the test.
    const std::string label = period.file().tryFetch("KEYFISCALPERIODUP") == 0 ? period.rec.FPLabel.str() : "";

    LocalRecord<qrv::GLTRANSGROUPRecord> g;
    g.rec.BATCHID = std::to_string(entry.batch);
    g.rec.FISCALPERIOD = static_cast<uint16_t>(entry.period);
    g.rec.FPLABEL = label;
    g.rec.DATE = entry.date;
    g.rec.JournalID = "G/J";
    g.rec.JOURNALNO = static_cast<int>(entry.journalNumber);
    g.rec.AUTOASSIGNJOURNAL = entry.journalNumber == 0 ? 1 : 0;
    // Given totals replace the computed ones unchecked, so a test can store a header that
    // disagrees with its lines.
    g.rec.DEBITS = entry.storedDebits.empty() ? debits : Decimal::fromString(entry.storedDebits);
    g.rec.CREDITS = entry.storedCredits.empty() ? credits : Decimal::fromString(entry.storedCredits);
    g.rec.Description = entry.description;
    EXPECT_EQ(g.file().tryInsert(), 0) << g.file().errorText();

    LocalRecord<qrv::GLTRANSBRecord> l;
    int lineNumber = 0;
    for (const SeedLine& s : entry.lines) {
        l.file().clearBuffer();
        // Nothing above sets GROUPID: it is read from the header's record after the insert.
        l.rec.GROUPID = g.rec.GROUPID;
        l.rec.AccountNumber = s.account;
        l.rec.FISCALPERIOD = entry.period;
        l.rec.FiscalPeriodLabel = label;
        l.rec.JournalID = "G/J";
        l.rec.JournalNo = static_cast<int>(entry.journalNumber);
        l.rec.LINENO = ++lineNumber;
        l.rec.TRANSDATE = entry.date;
        l.rec.ClearedStatus = "N";
        l.rec.DETAILTYPE = "G/L Account";
        l.rec.Description = s.description.empty() ? entry.description : s.description;
        l.rec.CREDITDEBIT = std::string(1, s.side);
        l.rec.AMOUNT = Decimal::fromString(s.amount);
        EXPECT_EQ(l.file().tryInsert(), 0) << l.file().errorText();
    }
    return g.rec.GROUPID;
}

void copyCompanyDatabase(const std::string& fromFolder, const std::string& toFolder) {
    const std::string from = (std::filesystem::path(fromFolder) / qrv::kCompanyDatabaseName).string();
    const std::string to = (std::filesystem::path(toFolder) / qrv::kCompanyDatabaseName).string();
    sqlite3* source = nullptr;
    sqlite3* target = nullptr;
    ASSERT_EQ(sqlite3_open_v2(from.c_str(), &source, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_open(to.c_str(), &target), SQLITE_OK);
    sqlite3_backup* copy = sqlite3_backup_init(target, "main", source, "main");
    ASSERT_NE(copy, nullptr) << sqlite3_errmsg(target);
    // A step of -1 copies all remaining pages in one go. EXPECT lets the finish and the closes
    // below run even when the copy fails.
    EXPECT_EQ(sqlite3_backup_step(copy, -1), SQLITE_DONE);
    // The backup is finished before the connections close, since SQLite refuses to close a
    // connection with a backup unfinished.
    sqlite3_backup_finish(copy);
    sqlite3_close(target);
    sqlite3_close(source);
}

}  // namespace qrvtest
