#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

#include "tests/runtime/reports/report_test_support.h"
#include "runtime/files/file_replace.h"
#include "support/scratch_folder.h"

namespace qrv {
namespace {

// Written in place: a longer file is cut to the text, an empty one filled, a missing one made; the
// file stays the same file (a report's page file is listed by name before it is written).
TEST(OverwriteFileContents, LeavesTheFileHoldingTheTextAlone) {
    test::ScratchFolder folder;
    const std::filesystem::path longer = folder.path() / "longer", empty = folder.path() / "empty",
                                missing = folder.path() / "missing";
    std::ofstream(longer) << "a page that held far more than the next one";
    std::ofstream(empty).close();
    struct stat before {};
    ASSERT_EQ(::stat(longer.c_str(), &before), 0);

    for (const auto& path : {longer, empty, missing}) ASSERT_TRUE(overwriteFileContents(path, "short page"));
    for (const auto& path : {longer, empty, missing}) EXPECT_EQ(testing::readFile(path), "short page") << path;
    struct stat after {};
    ASSERT_EQ(::stat(longer.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);

    ASSERT_TRUE(overwriteFileContents(longer, std::string(100000, 'x')));
    EXPECT_EQ(testing::readFile(longer), std::string(100000, 'x'));
    EXPECT_FALSE(overwriteFileContents(folder.path() / "no such folder" / "page", "text"));
}

}  // namespace
}  // namespace qrv
