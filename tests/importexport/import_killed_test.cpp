// An import killed (SIGKILL) before any one of its writes: the batch then holds none of the imported
// entries, or all of them, never a part.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <utility>
#include <vector>

#include "importexport/import_batch_writer.h"
#include "runtime/records/database.h"
#include "runtime/values/date.h"
#include "support/balance_rule.h"
#include "support/ledger_company.h"
#include "support/scratch_folder.h"
#include "support/test_child.h"
#include "support/write_faults.h"
#include "support/write_killer.h"

namespace {

using namespace qrvtest;

// The parent passes the company folder and the write number to the child through these two
// variables. In an ordinary run they are not set, and the child's test skips itself.
constexpr const char* kFolderVariable = "QRV_IMPORT_KILLED_FOLDER";
constexpr const char* kKillAtVariable = "QRV_IMPORT_KILLED_AT";
// Differs from the 1 of a failed import and the 0 of a skipped test, so the parent cannot take
// either for a finished import.
constexpr int kWrittenExitCode = 3;
constexpr int kMostWrites = 120;  // rows, journal and log writes of two entries and four lines
constexpr int kChildrenAtOnce = 4;

// Each write of the rows themselves, then every fourth (the journal and log writes of the commit).
int nextKill(int write) { return write < 12 ? write + 1 : write + 4; }

qrv::ImportReading twoEntries() {
    qrv::ImportReading reading;
    reading.entries.push_back({1, "G/J", "JAN24", 0, qrv::makeDate(1, 12, 2024)});
    reading.entries.push_back({1, "A/P", "JAN24", 0, qrv::makeDate(1, 13, 2024)});
    // The values are indexes into reading.entries: two lines for each of the two entries. With the
    // entries that makes the six rows the parent counts.
    for (size_t entry : {0u, 0u, 1u, 1u}) {
        qrv::ImportLine line;
        line.fiscalPeriod = 1;
        line.journalId = entry ? "A/P" : "G/J";
        line.glAccount = "6000";
        line.amount = qrv::Decimal::fromString("12.50");
        line.entry = entry;
        reading.lines.push_back(line);
    }
    return reading;
}

// Changes the data folder of the whole process and leaves it changed, so the contents before the
// import have to be read while the seeded folder is still set.
std::vector<std::string> contentsIn(const std::filesystem::path& folder) {
    qrv::setDataFolder(folder.string());
    return companyContents();
}

// The child's part: imports into the company the parent names, ended at the write the parent names.
TEST(ImportChild, ImportsIntoTheCompanyTheParentNames) {
    const char* folder = std::getenv(kFolderVariable);
    const char* killAt = std::getenv(kKillAtVariable);
    if (!folder || !killAt) GTEST_SKIP() << "run by ImportKilled as the process it kills";
    // Set before the company folder is named, so that the count has begun when the import makes
    // its first write.
    killThisProcessAtWrite(std::atoi(killAt));
    qrv::setDataFolder(folder);
    ::_exit(qrv::writeImportBatch(7, twoEntries()).ok() ? kWrittenExitCode : 1);
}

TEST(ImportKilled, AtAnyWriteLeavesTheBatchWithoutTheImportOrWithAllOfIt) {
    // The company is seeded once and copied for each child, so every import starts from the same
    // contents and can be compared with the one snapshot.
    qrv::test::ScratchFolder root;
    const auto seeded = root.path() / "seeded";
    std::filesystem::create_directories(seeded);
    qrv::setDataFolder(seeded.string());
    seedBatch({.id = 7});
    const std::vector<std::string> before = companyContents();
    int killed = 0;
    bool written = false;
    // The loop header has no step, because the inner loop moves first on. The kill points run 1,
    // 2, 3 up to 12, then 16, 20 and so on, until a child finishes before its kill point is
    // reached.
    for (int first = 1; first <= kMostWrites && !written;) {
        std::vector<std::pair<int, pid_t>> children;
        for (int k = 0; k < kChildrenAtOnce && first <= kMostWrites; ++k, first = nextKill(first)) {
            const auto company = root.path() / ("killed-" + std::to_string(first));
            std::filesystem::create_directories(company);
            copyCompanyDatabase(seeded.string(), company.string());
            children.emplace_back(first,
                                  startThisTestProgram("ImportChild.ImportsIntoTheCompanyTheParentNames",
                                                       {std::string(kFolderVariable) + "=" + company.string(),
                                                        std::string(kKillAtVariable) + "=" + std::to_string(first)}));
        }
        // Every child of the group is waited for, even after one has finished, since those started
        // with it may still have been killed.
        for (const auto& [write, child] : children) {
            SCOPED_TRACE("killed at write " + std::to_string(write));
            const auto company = root.path() / ("killed-" + std::to_string(write));
            const int status = waitForTestChild(child);
            // Only these two endings count. A crash, a failed import or a skipped test stops the
            // parent here, before the contents are compared.
            const bool ended = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
            const bool done = WIFEXITED(status) && WEXITSTATUS(status) == kWrittenExitCode;
            ASSERT_TRUE(ended || done) << "the child ended with status " << status;
            EXPECT_EQ(integrityCheck((company / qrv::kCompanyDatabaseName).string()), "ok");
            const std::vector<std::string> found = contentsIn(company);
            // A killed child must leave exactly the seeded contents, and a finished one must add
            // all six rows: two entries and four lines.
            if (ended) EXPECT_TRUE(found == before) << "a killed import left part of its entries";
            else EXPECT_EQ(found.size(), before.size() + 6);
            killed += ended;
            written = written || done;
            std::filesystem::remove_all(company);
        }
    }
    EXPECT_TRUE(written) << "the import never ended";
    // Guards against passing without a real trial: if the kills did not take effect, the first
    // child would finish and the loop would end with none killed.
    EXPECT_GE(killed, 6);
}

}  // namespace
