#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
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

// A file descriptor closed when it goes.
struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

// A child process copies a document still being made (read from a pipe) over `target`, and is
// killed once part of it has reached a file beside the target. Answers the name of that file.
std::filesystem::path temporaryOfACopyKilledMidway(const std::filesystem::path& target,
                                                   const std::filesystem::path& pipe) {
    std::filesystem::remove(pipe);
    if (::mkfifo(pipe.c_str(), 0600) != 0) return {};
    const Descriptor source{::open(pipe.c_str(), O_RDWR | O_CLOEXEC)};  // held open: the copy never sees its end
    const Descriptor watch{::inotify_init1(IN_CLOEXEC)};
    if (source.fd < 0 || watch.fd < 0 ||
        ::inotify_add_watch(watch.fd, target.parent_path().c_str(), IN_MODIFY | IN_CLOSE_WRITE) < 0)
        return {};
    const std::string firstPart(16 * 1024, '%');
    if (::write(source.fd, firstPart.data(), firstPart.size()) != static_cast<ssize_t>(firstPart.size())) return {};
    const pid_t child = ::fork();
    if (child == 0) ::_exit(copyFileReplacing(pipe, target) ? 0 : 1);
    const Descriptor ended{static_cast<int>(::syscall(SYS_pidfd_open, child, 0))};
    std::filesystem::path written;
    while (written.empty() && ended.fd >= 0) {
        pollfd waits[] = {{watch.fd, POLLIN, 0}, {ended.fd, POLLIN, 0}};
        if (::poll(waits, 2, -1) < 0 || (waits[1].revents & POLLIN)) break;  // the copy ended by itself
        alignas(inotify_event) char events[sizeof(inotify_event) + NAME_MAX + 1];
        const ssize_t n = ::read(watch.fd, events, sizeof events);
        for (ssize_t at = 0; at < n;) {
            const auto* e = reinterpret_cast<const inotify_event*>(events + at);
            if (e->len > 0 && target.filename() != e->name) written = target.parent_path() / e->name;
            at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
        }
    }
    ::kill(child, SIGKILL);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {}
    return written;
}

// A document copied to where the user asked (a PDF made in a private folder) and killed midway
// leaves its temporary file beside the target; the next copy to that file removes it, and the sweep
// when the program starts removes those of other files.
TEST(CopyFileReplacing, WhatACopyKilledMidwayLeftGoesAtTheNextCopyOrTheSweep) {
    test::ScratchFolder folder, made;
    const std::filesystem::path statement = folder.path() / "statement.pdf", other = folder.path() / "other.pdf",
                                finished = made.path() / "finished.pdf";
    ASSERT_TRUE(replaceFileContents(statement, "%PDF-1.4 last month's"));
    std::ofstream(finished) << "%PDF-1.4 this month's";

    const std::filesystem::path leftOfStatement = temporaryOfACopyKilledMidway(statement, made.path() / "making");
    const std::filesystem::path leftOfOther = temporaryOfACopyKilledMidway(other, made.path() / "making");
    ASSERT_FALSE(leftOfStatement.empty());
    ASSERT_FALSE(leftOfOther.empty());
    EXPECT_TRUE(std::filesystem::exists(leftOfStatement));
    EXPECT_EQ(testing::readFile(statement), "%PDF-1.4 last month's");
    EXPECT_FALSE(std::filesystem::exists(other));

    ASSERT_TRUE(copyFileReplacing(finished, statement));
    EXPECT_EQ(testing::readFile(statement), "%PDF-1.4 this month's");
    EXPECT_FALSE(std::filesystem::exists(leftOfStatement));
    EXPECT_TRUE(std::filesystem::exists(leftOfOther));

    removeLeftoverSaves(folder.path());
    EXPECT_EQ(filesIn(folder.path()), std::vector<std::string>{"statement.pdf"});
    EXPECT_FALSE(copyFileReplacing(made.path() / "missing.pdf", statement));
    EXPECT_EQ(testing::readFile(statement), "%PDF-1.4 this month's");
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
