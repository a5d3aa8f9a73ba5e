// The stored copy of an attached file is whole: a copy cut off midway leaves the copy stored before.
#include <gtest/gtest.h>

#include <fstream>

#include "runtime/records/database.h"
#include "tests/runtime/reports/report_test_support.h"
#include "suite/services/attached_files.h"
#include "support/scratch_folder.h"
#include "support/write_faults.h"

namespace {

using namespace qrv;
namespace fs = std::filesystem;

std::string contentsOf(const fs::path& file) { return qrv::testing::readFile(file.string()); }

TEST(AttachedFiles, ACopyCutOffMidwayLeavesTheStoredCopyAsItWas) {
    test::ScratchFolder company, user;
    // The data folder is shared by the whole process, so the earlier value is kept and put back
    // once the test is done.
    const std::string before = dataFolder();
    setDataFolder(company.path().string());
    IMAGESRecord row{};
    row.RECORDID = 7;
    const fs::path contract = user.path() / "contract.txt";
    row.FILEPATH = contract.string();
    std::ofstream(contract) << "the contract as signed";
    ASSERT_TRUE(storeAttachedFile(row, nullptr));
    ASSERT_EQ(contentsOf(storedCopyOf(7)), "the contract as signed");

    // 200 KiB is well above the 16 KiB limit set next, so the new copy cannot be written in full.
    // The user's own file is written before the limit applies.
    std::ofstream(contract, std::ios::trunc) << std::string(200 * 1024, 'x');
    std::string error;
    {
        // The block ends the limit's lifetime, so the retry below runs without it.
        const qrvtest::FileSizeLimit fullDisk(16 * 1024);  // the new copy fails part way
        EXPECT_FALSE(storeAttachedFile(row, &error));
    }
    // The error names the user's file, not the stored copy.
    EXPECT_NE(error.find(contract.string()), std::string::npos) << error;
    EXPECT_EQ(contentsOf(storedCopyOf(7)), "the contract as signed");
    size_t filesInAttachments = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(storedCopyOf(7).parent_path())) ++filesInAttachments;
    EXPECT_EQ(filesInAttachments, 1u) << "nothing half written is left beside it";

    // The same row and file now succeed, which ties the earlier refusal to the limit alone.
    ASSERT_TRUE(storeAttachedFile(row, nullptr));
    EXPECT_EQ(contentsOf(storedCopyOf(7)), std::string(200 * 1024, 'x'));
    setDataFolder(before);
}

}  // namespace
