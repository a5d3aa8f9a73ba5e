// A report's PDF reaches the disk once: the finished file is synced before it takes the output's
// place, and nothing the writer makes on the way in its private folder is synced at all.
//
// This test program's own fsync stands in front of the C library's (the program's definition comes
// first), noting which file each call syncs while a test listens.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include "runtime/files/private_temp.h"
#include "pdf/report_writer.h"
#include "runtime/files/file_replace.h"
#include "tests/pdf/pdf_test_support.h"

namespace {

std::mutex syncedMu;
std::atomic<std::vector<std::filesystem::path>*> listening{nullptr};

void noteSynced(int fd) {
    if (!listening.load()) return;
    std::error_code ec;
    const std::filesystem::path file = std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(fd), ec);
    std::lock_guard lk(syncedMu);
    if (std::vector<std::filesystem::path>* files = listening.load()) files->push_back(ec ? "?" : file);
}

}  // namespace

extern "C" int fsync(int fd) {
    static const auto real = reinterpret_cast<int (*)(int)>(::dlsym(RTLD_NEXT, "fsync"));
    noteSynced(fd);
    return real ? real(fd) : -1;
}

namespace qrv {
namespace {

// The files synced while it lives.
class SyncedFiles {
public:
    SyncedFiles() { listening.store(&files_); }
    ~SyncedFiles() { listening.store(nullptr); }
    std::vector<std::filesystem::path> taken() {
        listening.store(nullptr);
        return files_;
    }

private:
    std::vector<std::filesystem::path> files_;
};

// Whether a synced file is the whole-file save of `output` (the file that takes its place).
bool isSaveOf(const std::filesystem::path& synced, const std::string& output) {
    const std::filesystem::path out(output);
    return synced.parent_path() == out.parent_path() &&
           synced.filename().string().starts_with("." + out.filename().string() + ".saving.");
}

// A writer of `name` in `folder` with nothing asked beyond the pages but the title.
void setUpWriter(PdfReportWriter& w, const std::string& name, const std::string& folder,
                 const std::optional<std::string>& title) {
    w.Construct();
    w.SetReport(0, name, folder, 0);
    w.SetPaper(0, 0, std::nullopt, 0, 0);
    w.SetAuthor();
    w.SetTitle(title);
    w.SetSubject();
    w.SetCreator();
    w.SetKeywords();
    w.SetRunAfter(false);
}

std::vector<std::string> fivePages(const test::ScratchFolder& in) {
    std::vector<std::string> pages;
    for (int i = 1; i <= 5; ++i)
        pages.push_back(test::writeSamplePage(in.file("page" + std::to_string(i) + ".wmf"), {"Row"}));
    return pages;
}

TEST(PdfSyncs, EachOutputIsSyncedOnceAndNothingOnTheWay) {
    struct Case {
        const char* name;
        int32_t pagesPerDocument;  // 2: page documents joined on the way
        bool titled;  // the document tools' pass
    };
    for (const Case& c : {Case{"Plain", 0, false}, Case{"Titled", 0, true}, Case{"Joined", 2, true}}) {
        test::ScratchFolder dir;
        PdfReportWriter w;
        setUpWriter(w, c.name, dir.path(), c.titled ? std::optional<std::string>("Trial Balance") : std::nullopt);
        const std::vector<std::string> pages = fivePages(dir);
        SyncedFiles synced;
        ASSERT_EQ(w.Run(pages, true, c.pagesPerDocument, 0), 1) << c.name;
        const std::vector<std::filesystem::path> files = synced.taken();
        const std::string output = dir.file(std::string(c.name) + ".pdf");
        ASSERT_EQ(files.size(), 1u) << c.name << ": " << (files.empty() ? "" : files.front().string());
        EXPECT_TRUE(isSaveOf(files.front(), output)) << files.front();
        EXPECT_EQ(test::pdfPageCount(output), 5) << c.name;
    }
}

// A report's PDF made in a private folder and put in the place of the file the user chose, through
// the folder its name was checked in: synced once, as the file it ends in, whether it is renamed
// into place (one file system) or copied (another); the private folder keeps nothing.
TEST(PdfSyncs, APdfPutInACheckedFolderIsSyncedOnce) {
    struct Case {
        const char* name;
        std::filesystem::path outputs;  // a folder on the private folder's file system, or another's
    };
    test::ScratchFolder pagesIn, sameSystem;
    std::error_code ec;
    const std::filesystem::path otherSystem =
        std::filesystem::path("/dev/shm") / ("qrvsyncs-" + std::to_string(::getpid()));
    const bool another = std::filesystem::create_directory(otherSystem, ec) && !ec;
    for (const Case& c : {Case{"renamed", sameSystem.path()}, Case{"copied", otherSystem}}) {
        SCOPED_TRACE(c.name);
        if (c.outputs == otherSystem && !another) continue;
        const std::string madeIn = createPrivateTempFolder("pdf");
        ASSERT_FALSE(madeIn.empty());
        const std::string made = madeIn + "/Rows.pdf";
        const HeldFile chosen = HeldFile::of(c.outputs / "Rows.pdf");
        std::ofstream(chosen.path()) << "the PDF there before";
        PdfReportWriter w;
        setUpWriter(w, made, "", "Trial Balance");
        const std::vector<std::string> pages = fivePages(pagesIn);
        SyncedFiles synced;
        ASSERT_EQ(w.Run(pages, true, 2, 0), 1);
        ASSERT_TRUE(moveFileReplacing(made, chosen));
        const std::vector<std::filesystem::path> files = synced.taken();
        EXPECT_EQ(files.size(), 1u) << (files.empty() ? "" : files.front().string());
        EXPECT_EQ(test::pdfPageCount(chosen.path().string()), 5);
        EXPECT_EQ(std::filesystem::status(chosen.path()).permissions(), std::filesystem::perms(0644))
            << "the replaced file's mode";
        std::filesystem::remove_all(madeIn, ec);
    }
    std::filesystem::remove_all(otherSystem, ec);
    if (!another) GTEST_SKIP() << "no second file system (/dev/shm) to copy to: only the rename was tried";
}

}  // namespace
}  // namespace qrv
