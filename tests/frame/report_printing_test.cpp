// Printing a report's pages once the module is loaded: the pages reach the print queue (here the
// spool folder) as one sound PDF.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "frame/module_lifecycle.h"
#include "runtime/printer.h"
#include "runtime/report_command.h"
#include "runtime/report_test_support.h"

namespace qrv {
namespace {

class ReportPrinting : public ::testing::Test {
protected:
    void SetUp() override {
        saved = Printer::instance().settings();
        testing::buildListing(rpt, &line);
        rpt.setPageFileNaming([this](int pageNo) {
            std::string name = folder / ("page" + std::to_string(pageNo) + ".wmf");
            createFileExclusive(name);
            return name;
        });
        rpt.open();
        for (int i = 0; i < 12; ++i) rpt.print("Detail");
        rpt.endPage();
        Printer::instance().configure({"lp", "", spool.path()});
    }
    void TearDown() override {
        qrvgl::ModuleUnload();
        Printer::instance().configure(saved);
    }

    PrinterSettings saved;
    testing::TempFolder folder, spool;
    Report rpt{"PrintGLTrans"};
    std::string line = "1000-000  Cash in bank";
};

TEST_F(ReportPrinting, PagesPrintAsOneSoundPdfOnceTheModuleIsLoaded) {
    qrvgl::ModuleLoad("", folder.path());
    ASSERT_EQ(rpt.pageFiles().size(), 3u);
    PrintResult r = Printer::instance().printPages(rpt.pageFiles(), "PrintGLTrans");
    ASSERT_TRUE(r.ok) << r.error;
    ASSERT_EQ(r.spooled.size(), 1u);
    EXPECT_EQ(std::filesystem::path(r.spooled[0]).extension(), ".pdf");
    CommandResult check = runCommand({"qpdf", "--check", r.spooled[0]});
    EXPECT_TRUE(check.ok) << check.error;
    const std::string pages = folder / "pages.txt";
    CommandResult count = runCommand({"sh", "-c", "qpdf --show-npages \"$0\" > \"$1\"", r.spooled[0], pages});
    ASSERT_TRUE(count.ok) << count.error;
    EXPECT_EQ(testing::readFile(pages), "3\n");
}

TEST_F(ReportPrinting, APageFileThatCannotBeReadFailsTheJobWithItsName) {
    qrvgl::ModuleLoad("", folder.path());
    std::vector<std::string> pages = rpt.pageFiles();
    testing::writeFile(pages[1], "not a page file");
    PrintResult r = Printer::instance().printPages(pages, "PrintGLTrans");
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find(pages[1]), std::string::npos) << r.error;
    EXPECT_TRUE(std::filesystem::is_empty(spool.path()));
}

TEST_F(ReportPrinting, UnloadingTheModuleTakesItsRendererAway) {
    qrvgl::ModuleLoad("", folder.path());
    qrvgl::ModuleUnload();
    Printer::instance().configure({folder / "no-such-lp", "", ""});
    PrintResult r = Printer::instance().printPages(rpt.pageFiles(), "PrintGLTrans");
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("no renderer"), std::string::npos) << r.error;
}

}  // namespace
}  // namespace qrv
