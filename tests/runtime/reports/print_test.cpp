/*
 * Checks how report pages and finished files are printed, either as copies in a spool folder or
 * through an lp program. The argument list is tested on its own first; the PrinterTest cases then
 * drive the shared Printer instance with temporary files and fake lp programs that record their
 * arguments or fail. Pages bound for lp pass through a page renderer that joins them into one PDF,
 * whereas the spool folder receives the page files as they are. The last test covers runCommand,
 * which feeds input to a child process.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/runtime/reports/report_test_support.h"
#include "runtime/reports/printer.h"
#include "runtime/reports/report_command.h"

namespace qrv {
namespace {

using testing::TempFolder;

// The copy count of 0 in the last case still gives "-n 1", and -d appears only where a printer is
// named. Files come after --, so a name such as "-o evil.pdf" is not read as an option, and the
// hostile title stays one element with nothing quoted or split.
TEST(PrinterArguments, EveryValueIsOneArgument) {
    struct Case {
        PrinterSettings settings;
        std::string title;
        int copies;
        std::vector<std::string> files;
        std::vector<std::string> args;
    };
    const std::string hostile = "x; rm -rf ~ $(touch pwned) `id` | cat";
    const Case cases[] = {
        {{}, "PrintGLTrans", 1, {"/tmp/a.pdf"}, {"lp", "-n", "1", "-t", "PrintGLTrans", "--", "/tmp/a.pdf"}},
        {{"/usr/bin/lp", "Accounting Laser", ""},
         "",
         3,
         {"a.pdf", "b.pdf"},
         {"/usr/bin/lp", "-d", "Accounting Laser", "-n", "3", "--", "a.pdf", "b.pdf"}},
        {{}, hostile, 0, {"-o evil.pdf"}, {"lp", "-n", "1", "-t", hostile, "--", "-o evil.pdf"}},
    };
    for (const Case& c : cases) EXPECT_EQ(lpArguments(c.settings, c.title, c.copies, c.files), c.args);
}

// The printer is one instance for the whole process, so its settings are saved and restored around
// each case and the renderer is removed. The copy count is not restored here; a test that changes
// it has to set it back itself.
class PrinterTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved = Printer::instance().settings();
        page1 = folder / "page0001.wmf";
        page2 = folder / "page0002.wmf";
        testing::writeFile(page1, "first page");
        testing::writeFile(page2, "second page");
    }
    void TearDown() override {
        Printer::instance().configure(saved);
        Printer::instance().setPageRenderer(nullptr);
    }
    PrinterSettings saved;
    TempFolder folder;
    std::string page1, page2;
};

TEST_F(PrinterTest, ASpoolFolderReceivesCopiesOfThePagesInOrder) {
    TempFolder spool;
    Printer::instance().configure({"lp", "", spool.path()});
    // Naming page1 twice shows that a repeated page gets a file of its own and that the results
    // keep the order of the request.
    PrintResult r = Printer::instance().printPages({page1, page2, page1}, "PrintGLTrans");
    ASSERT_TRUE(r.ok) << r.error;
    ASSERT_EQ(r.spooled.size(), 3u);
    EXPECT_EQ(testing::readFile(r.spooled[0]), "first page");
    EXPECT_EQ(testing::readFile(r.spooled[1]), "second page");
    EXPECT_EQ(testing::readFile(r.spooled[2]), "first page");
    for (const auto& f : r.spooled) EXPECT_EQ(std::filesystem::path(f).parent_path(), spool.path());
    // a second job never writes over the first
    PrintResult again = Printer::instance().printPages({page1}, "PrintGLTrans");
    ASSERT_TRUE(again.ok);
    // Three files from the first job and one from the second; an overwritten file would make the
    // count smaller.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(spool.path()), {}), 4);
}

// A copy cut off midway (the process ended by a full disk) leaves no job in the spool folder: a job
// there is always whole.
TEST_F(PrinterTest, ACopyCutOffMidwayLeavesNoJobInTheSpoolFolder) {
    TempFolder spool;
    const std::string big = folder / "big.pdf";
    // At 256 KiB the file is four times the limit set below, so the copy cannot finish.
    testing::writeFile(big, std::string(256 * 1024, 'x'));
    Printer::instance().configure({"lp", "", spool.path()});
    ASSERT_TRUE(
        testing::endedByTheFileSizeLimit(64 * 1024, [&] { (void)Printer::instance().printFile(big, "Big", 1); }));
    EXPECT_EQ(testing::visibleNames(spool.path()), std::vector<std::string>{});
}

TEST_F(PrinterTest, PrintFileInTheSpoolFolderOncePerCopy) {
    TempFolder spool;
    Printer::instance().configure({"lp", "", spool.path()});
    std::string pdf = folder / "report.pdf";
    testing::writeFile(pdf, "%PDF-1.4 ...");
    PrintResult r = Printer::instance().printFile(pdf, "Chart of Accounts", 2);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.spooled.size(), 2u);
}

TEST_F(PrinterTest, PagesGoToTheQueueAsOnePdfWithTheTitleAsOneArgument) {
    std::string lp = testing::writeFakeProgram(folder, "lp");
    Printer::instance().configure({lp, "", ""});
    std::vector<std::string> rendered;
    // The renderer stands in for the real conversion: it notes the pages and writes a small file
    // at the path it is given. It refers to a local variable of this test, so it must not be used
    // after the test; TearDown removes it.
    Printer::instance().setPageRenderer(
        [&](const std::vector<std::string>& pages, const std::string& pdf, std::string&) {
            rendered = pages;
            testing::writeFile(pdf, "%PDF");
            return true;
        });
    // Holds both a semicolon and a $( ) substitution, so a shell reading the title in either way
    // would create one of the two files checked at the end.
    const std::string title = "GL; touch " + (folder / "pwned") + " $(touch " + (folder / "pwned2") + ")";
    PrintResult r = Printer::instance().printPages({page1, page2}, title);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(rendered, (std::vector<std::string>{page1, page2}));
    std::vector<std::string> args = testing::fakeProgramArgs(lp);
    // The six are -n, 1, -t, the title, -- and the PDF; the program's own name is not among them.
    ASSERT_EQ(args.size(), 6u);
    EXPECT_EQ(args[0], "-n");
    EXPECT_EQ(args[1], "1");
    EXPECT_EQ(args[2], "-t");
    EXPECT_EQ(args[3], title);
    EXPECT_EQ(args[4], "--");
    EXPECT_EQ(std::filesystem::path(args[5]).filename(), "job.pdf");
    EXPECT_FALSE(std::filesystem::exists(args[5]));  // the temporary PDF is gone after the job
    EXPECT_FALSE(std::filesystem::exists(folder / "pwned"));
    EXPECT_FALSE(std::filesystem::exists(folder / "pwned2"));
}

// Covers a program that cannot be started, one that starts but exits with 1, pages with no
// renderer set, and an empty list of pages. The first two must be told apart by their error texts.
TEST_F(PrinterTest, FailuresAreReported) {
    Printer::instance().configure({folder / "no-such-lp", "", ""});
    std::string pdf = folder / "report.pdf";
    testing::writeFile(pdf, "%PDF");
    PrintResult missing = Printer::instance().printFile(pdf, "t");
    EXPECT_FALSE(missing.ok);
    EXPECT_NE(missing.error.find("cannot start"), std::string::npos);

    Printer::instance().configure({testing::writeFakeProgram(folder, "lp-fails", 1), "", ""});
    PrintResult failed = Printer::instance().printFile(pdf, "t");
    EXPECT_FALSE(failed.ok);
    EXPECT_NE(failed.error.find("exit code 1"), std::string::npos);

    PrintResult noRenderer = Printer::instance().printPages({page1}, "t");
    EXPECT_FALSE(noRenderer.ok);
    EXPECT_FALSE(Printer::instance().printPages({}, "t").ok);
}

TEST_F(PrinterTest, CopyCountIsAtLeastOne) {
    Printer::instance().setCopies(0);
    EXPECT_EQ(Printer::instance().copies(), 1);
    Printer::instance().setCopies(4);
    EXPECT_EQ(Printer::instance().copies(), 4);
    // Puts the count back to 1 for later tests, since the fixture leaves it alone.
    Printer::instance().setCopies(1);
}

// One MiB is more than a pipe normally holds, so the writer is still busy when /bin/true exits
// without reading. Writing to a closed pipe raises SIGPIPE, which by default ends the process, so
// runCommand has to turn this into an error. /bin/true itself exits with 0, so the failure comes
// from the unread input.
TEST(ReportCommand, AProgramThatStopsReadingEarlyIsAnErrorNotACrash) {
    std::string big(1 << 20, 'x');
    CommandResult r = runCommand({"/bin/true"}, big);
    EXPECT_FALSE(r.ok);
    // The same input succeeds when the child reads all of it, so the size alone is not the cause
    // of the error.
    CommandResult cat = runCommand({"/bin/sh", "-c", "cat > /dev/null"}, big);
    EXPECT_TRUE(cat.ok) << cat.error;
    EXPECT_FALSE(runCommand({}).ok);
}

}  // namespace
}  // namespace qrv
