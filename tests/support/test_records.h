#pragma once
// Small record types for the record-layer tests, and a fixture with a private data folder.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "runtime/records/record.h"

namespace qrvtest {

// Keys cover the kinds the suite uses: unique auto-numbered, unique ignoring letter case,
// auto-numbered within a prefix, duplicates ascending and descending, mixed directions.
struct ItemRecord {
    uint32_t RecordID = 0;
    qrv::Str<12> Code;
    qrv::Str<30> Name;
    int32_t GroupID = 0;
    uint16_t LineNo = 0;
    qrv::Dec<15, 2> Amount;
    qrv::Date Posted;
    int16_t Period = 0;
    qrv::Dec<20, 4> Big;
    double Ratio = 0;
    static const qrv::RecordDesc& descriptor();
};

// The same file as ItemRecord as an older program saw it: fewer fields, fewer keys.
struct ItemRecordV1 {
    uint32_t RecordID = 0;
    qrv::Str<12> Code;
    static const qrv::RecordDesc& descriptor();
};

// A file of the control database.
struct UserRecord {
    qrv::Str<3> UserID;
    qrv::Str<30> Name;
    static const qrv::RecordDesc& descriptor();
};

// A private data and control folder per test; drops this thread's managers of the buffers it made.
class RecordFilesTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // A buffer whose manager is dropped at the end of the test.
    ItemRecord& item();
    std::string folder;

private:
    std::vector<std::unique_ptr<ItemRecord>> items_;
};

// Adds an item with the given code, group, period and amount (record id numbered).
ItemRecord addItem(const std::string& code, int group, int period, const char* amount = "0",
                   const std::string& name = "");

}  // namespace qrvtest
