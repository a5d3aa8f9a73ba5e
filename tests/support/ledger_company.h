#pragma once
// A company's ledger seeded straight into its files, for the tests of posting and of the steps
// around it: monthly fiscal periods, accounts with their balance rows, the set-up record, batches
// and their unposted entries. Each call writes through the record layer and fails the test when a
// write fails.

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/values/field_types.h"
#include "runtime/records/local_record.h"

namespace qrvtest {

// A record of any file, filled by `fill` from a cleared buffer and added through the record layer.
template <class R, class Fill>
void seedRecord(Fill fill) {
    qrv::LocalRecord<R> r;
    fill(r.rec);
    ASSERT_EQ(r.file().tryInsert(), 0) << R::descriptor().fileName() << ": " << r.file().errorText();
}

// `months` open monthly periods numbered from 1, the first being January of `year`; each December
// is a year-end period.
void seedMonthlyPeriods(int year, int months);
void setPeriodStatus(int period, const std::string& statusLetter);  // "L" locked, "C" closed

// An account of the chart, the one way tests add one: with its balance rows (running balances start
// at the beginning balance) unless a test of the listings seeds its rows itself.
struct AccountSeed {
    std::string number{};
    std::string description{};  // blank: "Account <number>"
    std::string debitCredit = "D";
    std::string type{};  // GLM:AccountType ("U" none, "C" cash ...)
    std::string department{};  // GLM:DepartmentID, for a company kept by departments
    std::string beginningBalance = "0";
    bool active = true;
    bool distribution = false;
    bool checking = false;  // a checking account, its next check number 1001
    bool balanceRows = true;
};
void seedAccount(const AccountSeed& account);
inline void seedAccount(const std::string& number, const std::string& beginningBalance = "0") {
    seedAccount(AccountSeed{.number = number, .beginningBalance = beginningBalance});
}

// The set-up record: the suspense account and the last journal number posting assigned.
void seedSetup(const std::string& suspenseAccount, uint32_t lastJournalNumber = 0);

struct SeedLine {
    std::string account;
    char side;  // 'D' or 'C'
    std::string amount;  // "100.00"
    std::string description = {};
};

struct SeedBatch {
    uint16_t id = 0;
    bool repeating = false;
    int intervalType = 0;  // 0 days, 1 months
    int days = 0;
    int months = 0;
};
void seedBatch(const SeedBatch& batch);

struct SeedEntry {
    uint16_t batch = 0;
    int period = 1;
    qrv::Date date;
    std::vector<SeedLine> lines;
    std::string description = "Seeded entry";
    uint32_t journalNumber = 0;  // 0: assigned at posting
    std::string storedDebits = {};  // the totals the entry claims; the lines' own when blank
    std::string storedCredits = {};
};
// Answers the entry's number (GLTG:GROUPID). Its lines are numbered 1, 2, ... in the order given.
uint16_t seedEntry(const SeedEntry& entry);

}  // namespace qrvtest

namespace qrvtest {

// A page-for-page copy of the company database in `fromFolder` (with what its log holds) as the
// company database of `toFolder`, made through a connection of its own.
void copyCompanyDatabase(const std::string& fromFolder, const std::string& toFolder);

}  // namespace qrvtest
