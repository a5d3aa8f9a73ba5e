#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <vector>

#include "tests/runtime/reports/report_test_support.h"
#include "runtime/files/file_replace.h"
#include "support/save_in_progress.h"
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

// The files of a folder and its subfolders, by their paths inside it.
std::vector<std::string> filesIn(const std::filesystem::path& folder) {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::recursive_directory_iterator(folder))
        if (e.is_regular_file()) out.push_back(std::filesystem::relative(e.path(), folder).string());
    std::sort(out.begin(), out.end());
    return out;
}

// A save killed midway leaves its temporary file; the next save of that file removes it, and a
// sweep of the folder (the program's start) removes those of other files, in subfolders too. A
// user's own file that only looks alike stays.
TEST(FileReplacement, WhatASaveKilledMidwayLeftGoesAtTheNextSaveOrTheSweep) {
    test::ScratchFolder folder;
    const std::filesystem::path report = folder.path() / "report.rpt", other = folder.path() / "deep" / "other.rpt";
    std::filesystem::create_directories(other.parent_path());
    ASSERT_TRUE(replaceFileContents(report, "old report"));
    std::ofstream(folder.path() / ".report.rpt.backup") << "the user's own";
    std::ofstream(folder.path() / ".report.rpt.saving.ab-1") << "the user's own too";
    std::filesystem::path leftOfReport, leftOfOther;
    for (const auto& [file, left] : {std::pair{report, &leftOfReport}, std::pair{other, &leftOfOther}}) {
        qrvtest::SaveInProgress killed(file, std::string(93 * 1024, 'x'), "");
        ASSERT_FALSE(killed.temporaryFile().empty());
        killed.kill();
        *left = killed.temporaryFile();
        ASSERT_TRUE(std::filesystem::exists(*left));
    }
    EXPECT_EQ(leftOfReport.parent_path(), folder.path());
    EXPECT_TRUE(leftOfReport.filename().string().starts_with(".report.rpt.saving.")) << leftOfReport;

    ASSERT_TRUE(replaceFileContents(report, "new report"));
    EXPECT_EQ(testing::readFile(report), "new report");
    EXPECT_FALSE(std::filesystem::exists(leftOfReport));
    EXPECT_TRUE(std::filesystem::exists(leftOfOther));  // another file's: its own save or the sweep takes it

    removeLeftoverSaves(folder.path());
    EXPECT_EQ(filesIn(folder.path()),
              (std::vector<std::string>{".report.rpt.backup", ".report.rpt.saving.ab-1", "report.rpt"}));
}

// A save in progress in another process holds its temporary file: neither a save of the same file
// nor a sweep removes it, and it goes on to put its text in place.
TEST(FileReplacement, ASaveInProgressElsewhereKeepsItsTemporaryFileThroughSavesAndSweeps) {
    test::ScratchFolder folder;
    const std::filesystem::path report = folder.path() / "report.rpt";
    qrvtest::SaveInProgress other(report, "the other ", "station's report");
    ASSERT_FALSE(other.temporaryFile().empty());

    ASSERT_TRUE(replaceFileContents(report, "this station's report"));
    removeLeftoverSaves(folder.path());
    EXPECT_TRUE(std::filesystem::exists(other.temporaryFile()));
    EXPECT_EQ(testing::readFile(report), "this station's report");

    ASSERT_TRUE(other.finish());
    EXPECT_EQ(testing::readFile(report), "the other station's report");
    EXPECT_EQ(filesIn(folder.path()), std::vector<std::string>{"report.rpt"});
}

// A replacement given up before it is put in place leaves the file as it was and nothing beside it.
TEST(FileReplacement, OneGivenUpLeavesTheFileAsItWas) {
    test::ScratchFolder folder;
    const std::filesystem::path report = folder.path() / "report.rpt";
    ASSERT_TRUE(replaceFileContents(report, "old report"));
    {
        FileReplacement r(report);
        ASSERT_TRUE(r.write("half a new"));
    }
    EXPECT_EQ(testing::readFile(report), "old report");
    EXPECT_EQ(filesIn(folder.path()), std::vector<std::string>{"report.rpt"});
}

}  // namespace
}  // namespace qrv
