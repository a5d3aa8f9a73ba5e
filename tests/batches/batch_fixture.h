#pragma once
// A company for the tests of the batch desk and its forms: a signed-in user ABC (and BOB, signed
// in too), a set-up record with control accounts, three fiscal periods of 2024 (January open,
// February open, March locked), a small chart of accounts, a job with cost codes, an item of
// equipment, vendors, a customer and an employee; all in a scratch folder.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/glbatch.h"
#include "data/gltrans.h"
#include "runtime/reports/preview_scripted.h"
#include "support/scratch_folder.h"
#include "support/test_driver.h"
#include "support/write_faults.h"

struct sqlite3;

namespace qrvtest {

inline constexpr const char* kSystemPassword = "Open Sesame";

// The text of a PDF file as pdftotext reads it (its layout kept).
std::string pdfText(const std::string& path);

// A line of a stored entry, as the tests write and read them.
struct Line {
    std::string account;
    char side;  // 'D' or 'C'
    std::string amount;  // "100.00"
    std::string checkNo = {};
    bool operator==(const Line&) const = default;
};

// Points this process at the test company in `folder` as `user` (the globals BatchTest sets), for a
// second station run as a child process; writes nothing.
void useBatchTestCompany(const std::string& folder, const std::string& user = "ABC");

class BatchTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A batch; its list position is its number unless given.
    void addBatch(uint16_t id, const std::string& description, const std::string& owner = "ABC", uint8_t secure = 0,
                  uint32_t sortId = 0);
    // A journal entry with its lines (totals from the lines); its group number.
    uint16_t addEntry(uint16_t batch, const std::string& description, const std::vector<Line>& lines,
                      bool instantCheck = false);
    void addNote(const std::string& entity, uint32_t key, const std::string& heading);
    // A NETUSER row for the company, showing what the user is doing (a posting of the suite's).
    void signIn(const std::string& user, const std::string& activity = {});

    qrv::GLBATCHRecord batch(uint16_t id);
    std::vector<uint16_t> batchesInListOrder();
    std::vector<qrv::GLTRANSGROUPRecord> entries(uint16_t batch);  // in key order
    std::vector<qrv::GLTRANSBRecord> lines(uint16_t group);  // in line-number order
    std::vector<Line> lineSummary(uint16_t group);
    std::vector<std::string> notesOf(const std::string& entity, uint32_t key);  // headings
    long long rowCount(const char* table);
    std::vector<std::string> logTexts();
    // A trigger that makes every write of `operation` (INSERT, UPDATE, DELETE) on the table fail
    // where `when` holds ("NEW.GROUPID = 3"); the write is refused by the database.
    void failWrites(const std::string& table, const std::string& operation, const std::string& when);
    void stopFailingWrites();
    // Report previews go to a scripted preview from now on (until the test ends).
    std::shared_ptr<qrv::ScriptedPreviewSink> scriptPreviews();

    qrv::test::ScratchFolder folder;
    qrv::test::ScratchFolder outputs;  // where the user saves files: never the company's own folder
    std::vector<std::unique_ptr<RefusedWrites>> refusedWrites_;

private:
    sqlite3* openCompanyDatabase();
};

}  // namespace qrvtest
