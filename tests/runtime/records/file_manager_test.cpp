/*
 * Checks how `qrv::FileManager` moves records between a buffer such as `ItemRecord` and its SQLite
 * table: fetches by key, ordered reads, puts, deletes, automatic numbers and the errors they
 * leave. `qrv::access` gives the manager of one buffer, so two buffers on one file have separate
 * positions and current records. A fetch, a read or an insert makes a record current; a put or
 * delete needs one, and a put is refused when the stored record is no longer as it was read. The
 * `try` calls answer 0 when done and otherwise leave the reason in `errorCode`. Other stations are
 * played by threads or by a second buffer.
 */
#include "runtime/records/file_manager.h"
#include "runtime/records/numbered_insert.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "runtime/records/database.h"
#include "runtime/records/number_holds.h"
#include "runtime/records/sqlite_schema.h"
#include "runtime/records/transaction.h"
#include "runtime/records/write_fault.h"
#include "support/test_records.h"

namespace qrvtest {
namespace {

using qrv::FileErrorCode::ChangedByAnotherStation;
using qrv::FileErrorCode::DuplicateKey;
using qrv::FileErrorCode::RecordNotAvailable;
using qrv::FileErrorCode::RecordNotFound;

using FileManagerTest = RecordFilesTest;

// Reads on from wherever the caller has set the position. A real error would end the loop just as
// the end of the file does, so the code is checked to tell them apart.
std::vector<std::string> readCodes(qrv::FileManager& f, ItemRecord& r, bool backward) {
    std::vector<std::string> codes;
    while ((backward ? f.tryPrevious() : f.tryNext()) == 0) codes.push_back(r.Code.str());
    EXPECT_EQ(f.errorCode(), RecordNotAvailable);
    return codes;
}

TEST_F(FileManagerTest, AddsAndFetchesByKeyIgnoringLetterCaseWhereTheKeySaysSo) {
    auto& r = item();
    auto& f = qrv::access(r);
    r.Code = "Abc";
    r.Name = "First   ";
    r.Amount = qrv::Decimal::fromString("-1234567890123.45");
    // Nineteen digits are more than a double can carry, so the exact text below shows that the
    // value does not pass through one.
    r.Big = qrv::Decimal::fromString("-123456789012345.6789");
    r.Posted = 80000;
    r.Ratio = 0.125;
    ASSERT_EQ(f.tryInsert(), 0) << f.errorText();
    EXPECT_EQ(r.RecordID, 1u);  // numbered because it was 0

    // Emptied so that the values checked below can only have come from the file.
    f.clearBuffer();
    EXPECT_EQ(r.Code, "");
    r.Code = "aBC";
    ASSERT_EQ(f.tryFetch("KEYCODE"), 0) << f.errorText();
    EXPECT_EQ(r.Code, "Abc");
    EXPECT_EQ(r.Name.str(), "First");  // stored clipped
    EXPECT_EQ(r.Amount.toString(), "-1234567890123.45");
    EXPECT_EQ(r.Big.toString(), "-123456789012345.6789");
    EXPECT_EQ(int(r.Posted), 80000);
    EXPECT_EQ(r.Ratio, 0.125);
    EXPECT_EQ(f.records(), 1);
}

TEST_F(FileManagerTest, FetchOfAMissingKeyIsRecordNotFoundAndLeavesTheBuffer) {
    addItem("A", 1, 1);
    auto& r = item();
    auto& f = qrv::access(r);
    r.Code = "B";
    // Not part of the key, so it shows whether a failed fetch touches the rest of the buffer.
    r.Name = "kept";
    EXPECT_NE(f.tryFetch("KEYCODE"), 0);
    EXPECT_EQ(f.errorCode(), RecordNotFound);
    EXPECT_EQ(f.errorText(), "Record Not Found");
    EXPECT_EQ(qrv::lastFileError().code, RecordNotFound);
    EXPECT_EQ(qrv::lastFileError().describe(), "Record Not Found (35)");
    EXPECT_EQ(r.Name, "kept");
}

TEST_F(FileManagerTest, DuplicateOfAUniqueKeyIsError40NamingTheKey) {
    addItem("ABC", 1, 1);
    auto& r = item();
    auto& f = qrv::access(r);
    r.Code = "abc";  // the key ignores letter case
    EXPECT_NE(f.tryInsert(), 0);
    EXPECT_EQ(f.errorCode(), DuplicateKey);
    EXPECT_EQ(f.errorText(), "Creates Duplicate Key");
    EXPECT_EQ(f.error().key, "KEYCODE");
    EXPECT_EQ(f.records(), 1);

    // A put that would duplicate the key fails the same way and changes nothing.
    r.Code = "XYZ";
    // The insert makes XYZ the current record, which is why the put below gets as far as the
    // duplicate key instead of answering that no record is available.
    ASSERT_EQ(f.tryInsert(), 0);
    r.Code = "ABC";
    EXPECT_NE(f.tryUpdate(), 0);
    EXPECT_EQ(f.errorCode(), DuplicateKey);
    // Finding XYZ again shows that the refused put did not rename the stored record.
    r.Code = "XYZ";
    EXPECT_EQ(f.tryFetch("KEYCODE"), 0);
}

// Items: code, group, period. Record order is the order of this list.
void addSample() {
    addItem("C1", 2, 3, "0", "beta");
    addItem("A1", 1, 2, "0", "Alpha");
    addItem("B1", 2, 2, "0", "alpha");
    addItem("D1", 1, 3, "0", "Gamma");
    addItem("E1", 2, 1, "0", "BETA");
    addItem("F1", 1, 2, "0", "delta");
}

struct OrderCase {
    const char* key;  // nullptr: record order
    bool backward;
    std::vector<std::string> codes;
};

// Backward is the exact mirror of forward, ties included. For KEYPERIOD the periods are E1 in 1,
// then A1, B1 and F1 in 2, then C1 and D1 in 3. A descending component turns only the values
// round: KEYPERIODDOWN still gives A1, B1, F1 within period 2.
TEST_F(FileManagerTest, ReadsEveryOrderBothWays) {
    addSample();
    const OrderCase cases[] = {
        {nullptr, false, {"C1", "A1", "B1", "D1", "E1", "F1"}},
        {nullptr, true, {"F1", "E1", "D1", "B1", "A1", "C1"}},
        {"KEYCODE", false, {"A1", "B1", "C1", "D1", "E1", "F1"}},
        {"KEYCODE", true, {"F1", "E1", "D1", "C1", "B1", "A1"}},
        // duplicates follow in record order
        {"KEYPERIOD", false, {"E1", "A1", "B1", "F1", "C1", "D1"}},
        {"KEYPERIOD", true, {"D1", "C1", "F1", "B1", "A1", "E1"}},
        {"KEYPERIODDOWN", false, {"C1", "D1", "A1", "B1", "F1", "E1"}},
        {"KEYPERIODDOWN", true, {"E1", "F1", "B1", "A1", "D1", "C1"}},
        {"KEYGROUPPERIODDOWN", false, {"D1", "A1", "F1", "C1", "B1", "E1"}},
        {"KEYGROUPPERIODDOWN", true, {"E1", "B1", "C1", "F1", "A1", "D1"}},
        // letter case ignored: alpha, Alpha tie -> record order
        {"KEYNAME", false, {"A1", "B1", "C1", "E1", "F1", "D1"}},
    };
    auto& r = item();
    auto& f = qrv::access(r);
    for (const auto& c : cases) {
        // Setting an order without values serves both directions: the next read starts at the
        // first record, the previous read at the last.
        if (c.key) f.set(c.key);
        else f.setRecordOrder();
        EXPECT_EQ(readCodes(f, r, c.backward), c.codes)
            << (c.key ? c.key : "record order") << (c.backward ? " back" : "");
    }
}

// Records equal to the values are included in both directions. At period 2 of KEYPERIOD, forward
// begins with the first of the ties (A1) and backward with the last (F1). "After" follows the
// key's own order, so under a descending period 1/9 lies ahead of all of group 1 and every record
// is read.
TEST_F(FileManagerTest, SetAtTheBufferValuesStartsAtOrAfterThemAndPreviousAtOrBefore) {
    addSample();
    auto& r = item();
    auto& f = qrv::access(r);
    struct Case {
        const char* key;
        int group, period;
        bool backward;
        std::vector<std::string> codes;
    } cases[] = {
        {"KEYPERIOD", 0, 2, false, {"A1", "B1", "F1", "C1", "D1"}},
        {"KEYPERIOD", 0, 2, true, {"F1", "B1", "A1", "E1"}},
        {"KEYPERIODDOWN", 0, 2, false, {"A1", "B1", "F1", "E1"}},
        {"KEYPERIODDOWN", 0, 2, true, {"F1", "B1", "A1", "D1", "C1"}},
        {"KEYGROUPPERIODDOWN", 2, 2, false, {"B1", "E1"}},
        {"KEYGROUPPERIODDOWN", 2, 2, true, {"B1", "C1", "F1", "A1", "D1"}},
        {"KEYGROUPPERIODDOWN", 1, 9, false, {"D1", "A1", "F1", "C1", "B1", "E1"}},
    };
    for (const auto& c : cases) {
        // The reads of the case before left their last record in the buffer, so it is emptied
        // before the new values are set.
        f.clearBuffer();
        r.GroupID = c.group;
        r.Period = int16_t(c.period);
        f.setAt(c.key);
        EXPECT_EQ(readCodes(f, r, c.backward), c.codes) << c.key << " " << c.group << "/" << c.period;
    }
    // a partial key value: the code "B" positions before "B1"
    r.Code = "b";
    f.setAt("KEYCODE");
    EXPECT_EQ(readCodes(f, r, false), (std::vector<std::string>{"B1", "C1", "D1", "E1", "F1"}));
}

// Turning round goes to the neighbour of the record last read, not to that record again: after C1,
// the previous one is B1.
TEST_F(FileManagerTest, NextAndPreviousTurnAroundAtTheRecordLastRead) {
    addSample();
    auto& r = item();
    auto& f = qrv::access(r);
    f.set("KEYCODE");
    ASSERT_EQ(f.tryNext(), 0);
    ASSERT_EQ(f.tryNext(), 0);
    ASSERT_EQ(f.tryNext(), 0);
    EXPECT_EQ(r.Code, "C1");
    ASSERT_EQ(f.tryPrevious(), 0);
    EXPECT_EQ(r.Code, "B1");
    f.reset("KEYCODE");  // at the current record: read again
    ASSERT_EQ(f.tryNext(), 0);
    EXPECT_EQ(r.Code, "B1");
    f.set("KEYCODE");  // previous from the end
    ASSERT_EQ(f.tryPrevious(), 0);
    EXPECT_EQ(r.Code, "F1");
}

TEST_F(FileManagerTest, PutAndDeleteTheCurrentRecord) {
    addSample();
    auto& r = item();
    auto& f = qrv::access(r);
    EXPECT_NE(f.tryUpdate(), 0);  // nothing read yet
    EXPECT_EQ(f.errorCode(), RecordNotAvailable);
    r.Code = "D1";
    ASSERT_EQ(f.tryFetch("KEYCODE"), 0);
    r.Name = "Changed";
    r.Amount = qrv::Decimal::fromString("10.05");
    ASSERT_EQ(f.tryUpdate(), 0) << f.errorText();
    // Emptied, and the code given in the other letter case, so the changes below must come from
    // the file.
    f.clearBuffer();
    r.Code = "d1";
    ASSERT_EQ(f.tryFetch("KEYCODE"), 0);
    EXPECT_EQ(r.Name, "Changed");
    EXPECT_EQ(r.Amount.toString(), "10.05");
    ASSERT_EQ(f.tryUpdate(), 0);  // twice in a row: the record as put is the record as read
    ASSERT_EQ(f.tryDeleteRecord(), 0);
    EXPECT_NE(f.tryDeleteRecord(), 0);  // no current record any more
    EXPECT_EQ(f.records(), 5);
    r.Code = "D1";
    EXPECT_NE(f.tryFetch("KEYCODE"), 0);
}

TEST_F(FileManagerTest, ALoopMayDeleteOrPutEachRecordItReads) {
    // Periods run from 0 to 4 in turn, so 60 of the 300 have period 2, and deleting them leaves
    // 240.
    for (int i = 0; i < 300; ++i) addItem("K" + std::to_string(1000 + i), i % 3, i % 5);
    auto& r = item();
    auto& f = qrv::access(r);
    f.set("KEYPERIOD");
    int seen = 0;
    // The loop changes and deletes rows of the very order it is reading. Each record must still
    // come exactly once: a skipped one would lower the count, a repeated one would raise it.
    while (f.tryNext() == 0) {
        ++seen;
        if (r.Period == 2) {
            ASSERT_EQ(f.tryDeleteRecord(), 0);
        } else {
            r.Name = "seen";
            ASSERT_EQ(f.tryUpdate(), 0) << f.errorText();
        }
    }
    EXPECT_EQ(seen, 300);
    EXPECT_EQ(f.records(), 240);
    f.setRecordOrder();
    int kept = 0;
    while (f.tryNext() == 0) {
        EXPECT_NE(r.Period, 2);
        EXPECT_EQ(r.Name, "seen");
        ++kept;
    }
    EXPECT_EQ(kept, 240);
}

TEST_F(FileManagerTest, ARecordIsDeletedAtARowNumberAsAnyWriteIsAndTheCurrentRecordStays) {
    for (const char* code : {"A", "B", "C"}) addItem(code, 1, 1);
    auto& r = item();
    auto& f = qrv::access(r);
    // Filled in code order, so rows 0, 1 and 2 are A, B and C.
    std::vector<int64_t> rows;
    f.set("KEYCODE");
    while (f.tryNext() == 0) rows.push_back(f.position());
    ASSERT_EQ(rows.size(), 3u);
    r.Code = "A";
    ASSERT_EQ(f.tryFetch("KEYCODE"), 0);

    // B is deleted by its row number while A is the current record, and the put after it shows
    // that A stays current.
    ASSERT_EQ(f.tryDeletePosition(rows[1]), 0) << f.errorText();
    EXPECT_EQ(f.records(), 2);
    r.Name = "still current";
    EXPECT_EQ(f.tryUpdate(), 0) << f.errorText();
    EXPECT_NE(f.tryDeletePosition(rows[1]), 0);  // gone already
    EXPECT_EQ(f.errorCode(), RecordNotAvailable);

    ASSERT_EQ(f.tryDeletePosition(rows[0]), 0);  // the current record itself
    EXPECT_NE(f.tryUpdate(), 0);
    EXPECT_EQ(f.errorCode(), RecordNotAvailable);

    {  // inside a unit of work a fault fails the unit, and nothing is deleted
        qrv::Transaction unit({&ItemRecord::descriptor()});
        ASSERT_TRUE(unit.opened());
        // Makes the very next write fail; -1 turns the fault off again. It is off before the
        // second delete, so that refusal comes from the failed unit and not from another fault.
        qrv::failWriteAfter(0);
        EXPECT_NE(f.tryDeletePosition(rows[2]), 0);
        EXPECT_EQ(f.errorText(), qrv::kInjectedWriteFault);
        qrv::failWriteAfter(-1);
        EXPECT_NE(f.tryDeletePosition(rows[2]), 0);  // a failed unit takes no more writes
        EXPECT_NE(unit.commit(), 0);
    }
    // A and B went before the unit began. C is still there because the unit deleted nothing.
    EXPECT_EQ(f.records(), 1);
    r.Code = "C";
    EXPECT_EQ(f.tryFetch("KEYCODE"), 0);
}

TEST_F(FileManagerTest, ARunOfRowNumbersIsDeletedInOneWriteOnlyWhenEveryRowIsThere) {
    for (int i = 0; i < 6; ++i) addItem("R" + std::to_string(i), 1, 1);
    auto& r = item();
    auto& f = qrv::access(r);
    std::vector<int64_t> rows;
    f.setRecordOrder();
    while (f.tryNext() == 0) rows.push_back(f.position());
    ASSERT_EQ(rows.size(), 6u);
    // Both ends belong to the run: two rows go, and four of six stay.
    ASSERT_EQ(f.tryDeletePositions(rows[1], rows[2]), 0) << f.errorText();
    EXPECT_EQ(f.records(), 4);
    {  // a run with a row gone fails its unit, which then deletes nothing
        qrv::Transaction unit({&ItemRecord::descriptor()});
        ASSERT_TRUE(unit.opened());
        // Rows 1 and 2 are gone already, so the run from 0 to 3 has a gap. Rows 0 and 3 are still
        // there and must survive, as the count after the unit shows.
        EXPECT_NE(f.tryDeletePositions(rows[0], rows[3]), 0);
        EXPECT_EQ(f.errorCode(), RecordNotAvailable);
        EXPECT_NE(unit.commit(), 0);
    }
    EXPECT_EQ(f.records(), 4);
    {  // a write fault fails it as any write
        qrv::Transaction unit({&ItemRecord::descriptor()});
        qrv::failWriteAfter(0);
        // All the rows of this run exist, so only the injected fault can make it fail.
        EXPECT_NE(f.tryDeletePositions(rows[3], rows[5]), 0);
        EXPECT_EQ(f.errorText(), qrv::kInjectedWriteFault);
        qrv::failWriteAfter(-1);
        EXPECT_NE(unit.commit(), 0);
    }
    EXPECT_EQ(f.records(), 4);
}

TEST_F(FileManagerTest, ManyRecordsSharingAKeysValuesAreReadOnceEachInOrderBothWays) {
    // Five records have period 0, the 690 from 5 to 694 have period 1, and the last five have
    // period 2. Through that long middle stretch the key's value alone cannot tell where reading
    // stands.
    for (int i = 0; i < 700; ++i) addItem("S" + std::to_string(1000 + i), 0, i < 5 ? 0 : i < 695 ? 1 : 2);
    auto& r = item();
    auto& f = qrv::access(r);
    for (bool backward : {false, true}) {
        f.set("KEYPERIOD");
        // Period and row number together give the expected order, as ties are read in record
        // order.
        std::vector<std::pair<int, int64_t>> read;
        while ((backward ? f.tryPrevious() : f.tryNext()) == 0) read.push_back({int(r.Period), f.position()});
        ASSERT_EQ(read.size(), 700u) << backward;
        // Turned round so that the same two checks serve both directions. Sorted with no equal
        // neighbours means no record came twice, and with 700 read none was missed.
        if (backward) std::reverse(read.begin(), read.end());
        EXPECT_TRUE(std::is_sorted(read.begin(), read.end())) << backward;
        EXPECT_EQ(std::adjacent_find(read.begin(), read.end()), read.end()) << backward;
    }
}

TEST_F(FileManagerTest, ASecondBufferOnTheSameFileHasItsOwnPositionAndRecord) {
    addSample();
    auto& a = item();
    auto& b = item();
    auto& fa = qrv::access(a);
    auto& fb = qrv::access(b);
    EXPECT_NE(&fa, &fb);
    fa.set("KEYCODE");
    fb.set("KEYCODE");
    ASSERT_EQ(fa.tryNext(), 0);
    ASSERT_EQ(fb.tryPrevious(), 0);
    EXPECT_EQ(a.Code, "A1");
    EXPECT_EQ(b.Code, "F1");
    ASSERT_EQ(fb.tryDeleteRecord(), 0);  // a write through one buffer is seen by the other's reads
    // The first buffer goes on after A1, its own last record, and no longer meets F1.
    std::vector<std::string> rest = readCodes(fa, a, false);
    EXPECT_EQ(rest, (std::vector<std::string>{"B1", "C1", "D1", "E1"}));
}

// RecordID is numbered over the whole file, LineNo within the record's GroupID. Numbers above zero
// are left as given, and later ones go on from them: after 41 and 5 come 42 and 6.
TEST_F(FileManagerTest, AutoNumberIsOneAboveTheHighestWithinTheKeysOtherComponents) {
    auto& r = item();
    auto& f = qrv::access(r);
    r.Code = "X";
    r.GroupID = 7;
    // Priming only puts the numbers in the buffer; the record is added by the insert that follows.
    ASSERT_EQ(f.tryPrimeAutoInc(), 0);
    EXPECT_EQ(r.RecordID, 1u);  // empty file
    EXPECT_EQ(r.LineNo, 1);
    ASSERT_EQ(f.tryInsert(), 0);
    r.Code = "Y";
    r.RecordID = 41;  // given numbers are kept
    r.LineNo = 5;
    ASSERT_EQ(f.tryInsert(), 0);
    r.Code = "Z";
    ASSERT_EQ(f.tryPrimeAutoInc(), 0);
    EXPECT_EQ(r.RecordID, 42u);
    EXPECT_EQ(r.LineNo, 6);
    r.GroupID = 8;  // another group starts at 1
    ASSERT_EQ(f.tryPrimeAutoInc(), 0);
    EXPECT_EQ(r.LineNo, 1);
    ASSERT_EQ(f.tryInsert(), 0);
    r.Code = "W";
    r.RecordID = 0;  // numbered at insert
    r.LineNo = 0;
    ASSERT_EQ(f.tryInsert(), 0);
    EXPECT_EQ(r.RecordID, 43u);
    EXPECT_EQ(r.LineNo, 2);
}

// Two buffers hold numbers at the same time. A hold counts like a stored number for everyone else,
// but it is not a record and takes no place in the unique keys. It ends with the insert that uses
// it, with a cancel, or with a new reservation by the same buffer.
TEST_F(FileManagerTest, AReservedNumberIsHeldWithoutARecordAndGivenBackOnCancel) {
    auto& a = item();
    auto& b = item();
    auto& fa = qrv::access(a);
    auto& fb = qrv::access(b);
    ASSERT_EQ(fa.tryReserveAutoInc(), 0) << fa.errorText();
    EXPECT_TRUE(fa.reserved());
    EXPECT_EQ(a.RecordID, 1u);
    EXPECT_EQ(a.LineNo, 1);
    EXPECT_EQ(fa.records(), 0);  // nothing is written: no blank record takes the other keys
    ASSERT_EQ(fb.tryReserveAutoInc(), 0) << fb.errorText();  // both blank codes: no clash
    EXPECT_EQ(b.RecordID, 2u);  // the held number is not given twice
    EXPECT_EQ(b.LineNo, 2);
    b.GroupID = 5;  // numbers within another group are held apart
    ASSERT_EQ(fb.tryReserveAutoInc(), 0);
    EXPECT_EQ(b.RecordID, 2u);  // held again: the earlier holds were given up first
    EXPECT_EQ(b.LineNo, 1);
    EXPECT_EQ(addItem("OTHER", 0, 1).RecordID, 3u);  // an insert elsewhere numbers past the holds

    a.Code = "A";
    a.Name = "saved";
    ASSERT_EQ(fa.tryInsert(), 0) << fa.errorText();  // the form's OK adds the record under its numbers
    EXPECT_FALSE(fa.reserved());
    EXPECT_EQ(fa.cancelAutoInc(), 0);  // nothing held any more: nothing changes
    ASSERT_EQ(fb.cancelAutoInc(), 0);
    EXPECT_FALSE(fb.reserved());
    // The two are the saved A and OTHER; the second buffer's cancelled hold left nothing behind.
    EXPECT_EQ(fa.records(), 2);
    a.RecordID = 1;
    ASSERT_EQ(fa.tryFetch("KEYRECORDID"), 0);
    EXPECT_EQ(a.Name, "saved");
    ASSERT_EQ(fb.tryReserveAutoInc(), 0);
    // Numbering goes one above the highest, which is OTHER's 3. The cancelled 2 lies below it and
    // is not filled in again.
    EXPECT_EQ(b.RecordID, 4u);
    EXPECT_EQ(b.LineNo, 1);  // group 5's number came back
    ASSERT_EQ(fb.cancelAutoInc(), 0);
}

TEST_F(FileManagerTest, NumbersHeldByAProcessThatHasEndedAreNumberedAgainAndRemovedAtTheNextOpen) {
    addItem("SEED", 0, 1);
    const std::string path = qrv::databasePath(qrv::Store::Company);
    {
        // The holds are written straight into the table, since this running process can make only
        // holds that count.
        qrv::Database other(path);
        // A process of an earlier boot, and one of this boot that has ended (our id, started at another time).
        const std::pair<std::string, int> holds[] = {{"another-boot:1:1", 2},
                                                     {"another-boot:1:1", 3},
                                                     {qrv::thisHolder() + "0", 4},
                                                     {qrv::thisHolder() + "0", 5}};
        for (const auto& [holder, number] : holds) {
            const std::string sql = "INSERT INTO qrv_number_hold VALUES ('ITEMS', 'KEYRECORDID', '', " +
                                    std::to_string(number) + ", '" + holder + "')";
            ASSERT_EQ(other.exec(sql.c_str()), SQLITE_OK) << other.lastMessage();
        }
    }
    EXPECT_FALSE(qrv::holderRuns("another-boot:1:1"));
    EXPECT_FALSE(qrv::holderRuns(qrv::thisHolder() + "0"));
    EXPECT_TRUE(qrv::holderRuns(qrv::thisHolder()));
    auto& r = item();
    ASSERT_EQ(qrv::access(r).tryReserveAutoInc(), 0);
    // SEED has 1. Were the ended processes' holds of 2 to 5 counted, this would be 6.
    EXPECT_EQ(r.RecordID, 2u);  // their holds count for nothing
    ASSERT_EQ(qrv::access(r).cancelAutoInc(), 0);
    qrv::Database opening(path);  // a start after the crash
    sqlite3_stmt* count = opening.statement("SELECT count(*) FROM qrv_number_hold");
    ASSERT_EQ(sqlite3_step(count), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(count, 0), 0);
    // Ends the read the step began; a statement left in the middle of its rows keeps its read
    // open.
    sqlite3_reset(count);
}

TEST_F(FileManagerTest, StationsReservingAtOnceNeverShareANumber) {
    addItem("SEED", 1, 1);  // the table exists before the stations start
    constexpr int kStations = 4, kEach = 25;
    std::vector<std::vector<uint32_t>> numbers(kStations);
    std::vector<std::thread> stations;
    for (int s = 0; s < kStations; ++s) {
        stations.emplace_back([s, &numbers] {
            ItemRecord mine;
            auto& f = qrv::access(mine);
            for (int i = 0; i < kEach; ++i) {
                f.clearBuffer();
                mine.Code = "S" + std::to_string(s) + "-" + std::to_string(i);
                // A group for each station keeps their line numbers apart, so RecordID is the
                // number they compete for.
                mine.GroupID = 100 + s;
                ASSERT_EQ(f.tryReserveAutoInc(), 0) << f.errorText();
                // The outer vector has its full size before the threads start and each thread
                // touches only its own element, so no lock is needed. The numbers are read after
                // the joins.
                numbers[size_t(s)].push_back(mine.RecordID);
                ASSERT_EQ(f.tryInsert(), 0) << f.errorText();  // added under the number held
            }
        });
    }
    for (auto& t : stations) t.join();
    std::vector<uint32_t> all;
    for (const auto& n : numbers) all.insert(all.end(), n.begin(), n.end());
    std::sort(all.begin(), all.end());
    // Once sorted, a number given to two stations would stand beside itself.
    EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end());
    EXPECT_EQ(all.size(), size_t(kStations * kEach));
    auto& r = item();
    EXPECT_EQ(qrv::access(r).records(), kStations * kEach + 1);
}

TEST_F(FileManagerTest, AFileOpenedAfterTheDataFolderChangesUsesTheNewFolder) {
    addItem("HERE", 1, 1);
    auto& r = item();
    auto& f = qrv::access(r);
    ASSERT_EQ(f.open(), 0);
    std::string other = folder + "/other";
    std::filesystem::create_directory(other);
    // The folder is looked up when a file is opened, so a file already open stays where it is
    // until it is closed.
    qrv::setDataFolder(other);
    EXPECT_EQ(f.records(), 1);  // still open on the first folder
    f.close();
    EXPECT_EQ(f.records(), 0);  // opened again, in the other folder
    f.close();
}

// Another station (thread) puts a new name over the item with `code`.
void changeNameFromAnotherStation(const char* code) {
    // The thread has a buffer of its own, and so a manager and current record of its own. Joining
    // it before returning means the change is complete when the caller goes on.
    std::thread other([code] {
        ItemRecord mine;
        auto& g = qrv::access(mine);
        mine.Code = code;
        ASSERT_EQ(g.tryFetch("KEYCODE"), 0);
        mine.Name = "theirs";
        ASSERT_EQ(g.tryUpdate(), 0) << g.errorText();
    });
    other.join();
}

TEST_F(FileManagerTest, APutOfARecordChangedByAnotherStationIsRefused) {
    addSample();
    auto& r = item();
    auto& f = qrv::access(r);
    r.Code = "C1";
    ASSERT_EQ(f.tryFetch("KEYCODE"), 0);
    std::string folder = this->folder;
    changeNameFromAnotherStation("C1");
    r.Name = "mine";
    EXPECT_NE(f.tryUpdate(), 0);
    EXPECT_EQ(f.errorCode(), ChangedByAnotherStation);
    EXPECT_EQ(f.errorText(), "Record Changed By Another Station");
    // Fetching puts the other station's name in the buffer and makes the record current as it now
    // stands, so the name has to be set again before the put.
    ASSERT_EQ(f.tryFetch("KEYCODE"), 0);  // read again, then the put goes through
    EXPECT_EQ(r.Name, "theirs");
    r.Name = "mine";
    EXPECT_EQ(f.tryUpdate(), 0);
}

// The text must be the file error followed by the step's name, and the code must be the file's
// own. `wasTold` must still be false: making the Result does not count as telling the user.
void expectFailure(const qrv::Result& r, int code, const std::string& text) {
    EXPECT_TRUE(r.failed());
    EXPECT_EQ(r.code(), code);
    EXPECT_EQ(r.text(), text);
    EXPECT_FALSE(r.wasTold());
}

// A step's Result is done, or the file's error (its text and code) as the failure of the step named.
TEST_F(FileManagerTest, AStepAnswersTheFileErrorAsTheFailureOfTheStepNamed) {
    addSample();
    auto& r = item();
    auto& f = qrv::access(r);
    r.Code = "ZZ";
    expectFailure(f.fetched("KEYCODE", "Getting ITEMS"), RecordNotFound, "Record Not Found Getting ITEMS");
    f.clearBuffer();
    // Differs from the stored C1 only in letter case, which is enough for the unique key to refuse
    // it.
    r.Code = "c1";
    expectFailure(f.inserted("Inserting ITEMS"), DuplicateKey, "Creates Duplicate Key Inserting ITEMS");

    r.Code = "C1";
    ASSERT_TRUE(f.fetched("KEYCODE", "Getting ITEMS").ok());
    // Comes between the fetch and the put, so the put finds the record changed. The fetch after it
    // clears the way for the next put.
    changeNameFromAnotherStation("C1");
    expectFailure(f.updated("Saving ITEMS"), ChangedByAnotherStation, "Record Changed By Another Station Saving ITEMS");

    ASSERT_TRUE(f.fetched("KEYCODE", "Getting ITEMS").ok());
    EXPECT_TRUE(f.updated("Saving ITEMS").ok());
    EXPECT_TRUE(f.deleted("Deleting ITEMS").ok());
    expectFailure(f.deleted("Deleting ITEMS"), RecordNotAvailable, "Record Not Available Deleting ITEMS");
    f.clearBuffer();
    r.Code = "G1";
    EXPECT_TRUE(f.primed("Autoincrementing ITEMS").ok());
    EXPECT_TRUE(f.inserted("Inserting ITEMS").ok());

    // An insert that numbers the record in its own write tells a failure to number as that step's.
    f.clearBuffer();
    r.Code = "G2";
    r.LineNo = 65535;  // the highest line of its group: no line number is left above it
    ASSERT_TRUE(f.inserted("Inserting ITEMS").ok());
    f.clearBuffer();
    r.Code = "G3";
    // G3 falls in the same group as G2, since the emptied buffer has group 0 for both. The next
    // line would be 65536, so numbering fails before anything is inserted, and the text names the
    // numbering step.
    const qrv::Result unnumbered = qrv::insertedNumbered(f, "Autoincrementing ITEMS", "Inserting ITEMS");
    EXPECT_TRUE(unnumbered.failed());
    EXPECT_EQ(unnumbered.text(), "no number above 65535 is left for LineNo Autoincrementing ITEMS");
    // Group 3 has no lines yet, so numbering succeeds this time, and the code G2 is what gets the
    // insert refused.
    r.GroupID = 3;  // numbered but refused: the insert's step
    r.Code = "G2";
    expectFailure(qrv::insertedNumbered(f, "Autoincrementing ITEMS", "Inserting ITEMS"), DuplicateKey,
                  "Creates Duplicate Key Inserting ITEMS");

    f.setRecordOrder();  // a call without a Result form: failure() names its step
    while (f.tryNext() == 0) {}
    expectFailure(f.failure("Getting ITEMS"), RecordNotAvailable, "Record Not Available Getting ITEMS");
}

// The name key ignores letter case, but the check for another station's change must not: "BETA" to
// "Beta" counts as a change. A record deleted meanwhile gets the same answer from a put, and only
// a new fetch tells that it is gone.
TEST_F(FileManagerTest, AChangeOfLetterCaseByAnotherStationCounts) {
    addSample();
    auto& a = item();
    auto& b = item();
    auto& fa = qrv::access(a);
    auto& fb = qrv::access(b);
    a.Code = b.Code = "E1";
    ASSERT_EQ(fa.tryFetch("KEYCODE"), 0);
    ASSERT_EQ(fb.tryFetch("KEYCODE"), 0);
    b.Name = "Beta";  // was "BETA"
    ASSERT_EQ(fb.tryUpdate(), 0);
    EXPECT_NE(fa.tryUpdate(), 0);
    EXPECT_EQ(fa.errorCode(), ChangedByAnotherStation);
    ASSERT_EQ(fb.tryDeleteRecord(), 0);
    EXPECT_NE(fa.tryUpdate(), 0);  // deleted meanwhile
    EXPECT_EQ(fa.errorCode(), ChangedByAnotherStation);
    EXPECT_NE(fa.tryFetch("KEYCODE"), 0);
    EXPECT_EQ(fa.errorCode(), RecordNotFound);
}

// As text, "-0.0001" would come before "-12345678901234.5" and "-3"; as numbers it follows both.
// The values come back with four decimals, whatever was given.
TEST_F(FileManagerTest, DecimalKeysOrderAsNumbers) {
    const char* values[] = {"5", "-0.0001", "-12345678901234.5", "0", "99999999999999.9999", "-3"};
    auto& r = item();
    auto& f = qrv::access(r);
    int n = 0;
    for (const char* v : values) {
        f.clearBuffer();
        r.Code = "V" + std::to_string(n++);
        r.Big = qrv::Decimal::fromString(v);
        ASSERT_EQ(f.tryInsert(), 0);
    }
    f.set("KEYBIG");
    std::vector<std::string> got;
    while (f.tryNext() == 0) got.push_back(r.Big.toString());
    EXPECT_EQ(got, (std::vector<std::string>{"-12345678901234.5000", "-3.0000", "-0.0001", "0.0000", "5.0000",
                                             "99999999999999.9999"}));
}

TEST_F(FileManagerTest, SavedBufferRestoresAndCompares) {
    auto& r = item();
    auto& f = qrv::access(r);
    r.Code = "S";
    r.Amount = 12;
    // The image is a copy: changing the buffer afterwards does not change it, so it can be
    // compared and restored later.
    qrv::RowImage saved = f.saveBuffer();
    EXPECT_TRUE(f.equalBuffer(saved));
    r.Amount = 13;
    EXPECT_FALSE(f.equalBuffer(saved));
    f.restoreBuffer(saved);
    EXPECT_EQ(r.Amount.toString(), "12.00");
    EXPECT_TRUE(f.equalBuffer(saved));
}

TEST_F(FileManagerTest, AFileGainsTheColumnsOfFieldsAddedToItsDescriptor) {
    {
        // An earlier shape of the same file, with fewer fields and a code key that minds letter
        // case. Using it first leaves a table that the current descriptor has to bring up to date.
        ItemRecordV1 old;
        auto& f = qrv::access(old);
        old.Code = "OLD";
        ASSERT_EQ(f.tryInsert(), 0) << f.errorText();
        old.Code = "old";  // the old key minded letter case
        old.RecordID = 0;
        ASSERT_EQ(f.tryInsert(), 0) << f.errorText();
        // The insert made "old" the current record, so this deletes it and leaves "OLD". Both
        // together would clash in the rebuilt key, which is unique without regard to letter case.
        ASSERT_EQ(f.tryDeleteRecord(), 0);
        // Let go while `old` still exists, as the manager belongs to that buffer and the buffer
        // ends with this block.
        qrv::releaseAccess(&old);
    }
    auto& r = item();
    auto& f = qrv::access(r);
    r.Code = "old";
    ASSERT_EQ(f.tryFetch("KEYCODE"), 0) << f.errorText();  // the key was rebuilt without letter case
    EXPECT_EQ(r.Code, "OLD");
    // The added columns read as empty and zero for a record stored before they existed.
    EXPECT_EQ(r.Name, "");
    EXPECT_EQ(r.Amount.toString(), "0.00");
    r.Code = "new";
    r.Name = "added";
    // The fetch left OLD's number in the buffer. Zero asks for a new one, where the old one would
    // be kept and clash.
    r.RecordID = 0;
    EXPECT_EQ(f.tryInsert(), 0);
}

TEST_F(FileManagerTest, AnUnchangedKeyIsNotBuiltAgainOnOpen) {
    addItem("A", 1, 1);  // creates the table and its indexes
    const auto& schema = qrv::TableSchema::of(ItemRecord::descriptor());
    sqlite3* db = qrv::Database::forStore(qrv::Store::Company).handle();
    sqlite3_stmt* stmt = nullptr;
    // SQLite keeps the text each index was made with. If that differed from `createSql` for an
    // unchanged key, comparing the two would call for building the key again at every open.
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT sql FROM sqlite_master WHERE name = ?1", -1, &stmt, nullptr), SQLITE_OK);
    for (const auto& k : schema.keys) {
        sqlite3_bind_text(stmt, 1, k.indexName.c_str(), -1, SQLITE_TRANSIENT);
        ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW) << k.indexName;
        EXPECT_EQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), k.createSql);
        // A statement must be reset before new values can be bound to it for the next key.
        sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
}

// A whole number stored beyond what its field holds (written by another program, or a damaged
// file) refuses the read: cut to the field's lower bits it would name another record.
TEST_F(FileManagerTest, AStoredWholeNumberItsFieldCannotHoldRefusesTheRead) {
    struct Case {
        const char* field;
        long long stored;
        bool readable;
    };
    // Each field is tried at a limit and one step beyond. Cut to sixteen bits, a LineNo of 65536
    // would read as 0 and a Period of 32768 as -32768.
    const Case cases[] = {
        {"LineNo", 65535, true},          {"LineNo", 65536, false},          {"LineNo", -1, false},
        {"Period", -32768, true},         {"Period", 32767, true},           {"Period", 32768, false},
        {"Period", -32769, false},        {"GroupID", 2147483647, true},     {"GroupID", 2147483648LL, false},
        {"GroupID", -2147483648LL, true}, {"GroupID", -2147483649LL, false},
    };
    addItem("A", 1, 1);
    const auto& schema = qrv::TableSchema::of(ItemRecord::descriptor());
    const auto& fields = ItemRecord::descriptor().fields();
    sqlite3* db = qrv::Database::forStore(qrv::Store::Company).handle();
    auto& r = item();
    auto& f = qrv::access(r);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + std::to_string(c.stored));
        const auto at = std::find_if(fields.begin(), fields.end(), [&](const auto& d) { return d.name == c.field; });
        ASSERT_NE(at, fields.end());
        // The columns stand in the same order as the descriptor's fields, so a field's place in
        // one list finds its column in the other.
        const std::string& column = schema.columns[size_t(at - fields.begin())];
        // Written with plain SQL, past the manager, because a field of the buffer could not hold
        // the values that are too large. No WHERE is needed, as the file has a single record.
        const std::string sql = "UPDATE " + schema.table + " SET " + column + " = " + std::to_string(c.stored);
        ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        f.clearBuffer();
        r.Code = "A";
        if (c.readable) {
            ASSERT_EQ(f.tryFetch("KEYCODE"), 0) << f.errorText();
            EXPECT_EQ(qrv::valueToLong(at->get(&r)), c.stored);
        } else {
            EXPECT_NE(f.tryFetch("KEYCODE"), 0);
            EXPECT_EQ(f.errorCode(), qrv::FileErrorCode::DriverError);
            EXPECT_EQ(f.error().driverText, "a stored value does not fit its field");
        }
        // Puts back a value that fits, so the next case can fail only through its own field.
        const std::string back = "UPDATE " + schema.table + " SET " + column + " = 1";
        ASSERT_EQ(sqlite3_exec(db, back.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    }
}

TEST_F(FileManagerTest, ControlFilesLiveInTheControlDatabase) {
    std::string control = folder + "/control";
    std::filesystem::create_directory(control);
    // Control files get a folder other than the data folder, which shows that the two stores are
    // placed independently.
    qrv::setControlFolder(control);
    UserRecord u;
    auto& f = qrv::access(u);
    u.UserID = "abc";
    ASSERT_EQ(f.tryInsert(), 0) << f.errorText();
    // Let go before `u` is destroyed at the end of the test.
    qrv::releaseAccess(&u);
    EXPECT_TRUE(std::filesystem::exists(control + "/control.sqlite"));
    EXPECT_EQ(qrv::databasePath(qrv::Store::Company), folder + "/company.sqlite");
}

TEST_F(FileManagerTest, AMissingDataFolderIsADriverError) {
    // The folder is named but never created, so the database file cannot be opened or made there.
    qrv::setDataFolder(folder + "/missing");
    auto& r = item();
    auto& f = qrv::access(r);
    EXPECT_NE(f.tryOpen(), 0);
    EXPECT_EQ(f.errorCode(), qrv::FileErrorCode::DriverError);
    EXPECT_FALSE(f.error().driverText.empty());
    // A database that cannot be opened is a failure of the database itself: its file is named once.
    EXPECT_TRUE(f.error().databaseFailed());
    EXPECT_EQ(qrv::lastFileError().describe(),
              f.error().driverText + " (" + f.error().driverCode + ") in " + folder + "/missing/company.sqlite");
    // `describe` adds the path itself, so the driver's own text must not carry it as well.
    EXPECT_EQ(f.error().driverText.find(folder), std::string::npos) << f.error().driverText;
}

// Each open needs its own close: after two opens the first close leaves the file open and the
// second shuts it. A call that needs the file, such as `records`, then opens it by itself.
TEST_F(FileManagerTest, OpenAndCloseAreCounted) {
    auto& r = item();
    auto& f = qrv::access(r);
    ASSERT_EQ(f.open(), 0);
    ASSERT_EQ(f.open(), 0);
    EXPECT_EQ(f.useCount(), 2);
    f.close();
    EXPECT_TRUE(f.isOpen());
    f.close();
    EXPECT_FALSE(f.isOpen());
    EXPECT_EQ(f.records(), 0);  // opened on need
    EXPECT_TRUE(f.isOpen());
}

}  // namespace
}  // namespace qrvtest
