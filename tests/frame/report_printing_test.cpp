// Printing a report's pages once the module is loaded: the pages reach the print queue (here the
// spool folder) as one sound PDF.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/frame/listing_pages.h"
#include "frame/module_lifecycle.h"
#include "runtime/reports/printer.h"

namespace qrv {
namespace {

// Hands page files straight to the shared Printer, without a report run around it. SetUp keeps
// that Printer's settings and points it at a temporary spool folder, and TearDown unloads the
// module before putting them back, so that neither is left over for the next test. The tests load
// the module themselves, since it brings the renderer that printing needs.
class ReportPrinting : public ::testing::Test {
protected:
    void SetUp() override {
        saved = Printer::instance().settings();
        Printer::instance().configure({"lp", "", spool.path()});
    }
    void TearDown() override {
        qrvgl::ModuleUnload();
        Printer::instance().configure(saved);
    }

    PrinterSettings saved;
    testing::TempFolder folder, spool;
    testing::ListingPages listing{folder, 12};
};

TEST_F(ReportPrinting, PagesPrintAsOneSoundPdfOnceTheModuleIsLoaded) {
    qrvgl::ModuleLoad("", folder.path());
    ASSERT_EQ(listing.files().size(), 3u);
    PrintResult r = Printer::instance().printPages(listing.files(), "PrintGLTrans");
    ASSERT_TRUE(r.ok) << r.error;
    ASSERT_EQ(r.spooled.size(), 1u);
    EXPECT_EQ(std::filesystem::path(r.spooled[0]).extension(), ".pdf");
    EXPECT_TRUE(testing::qpdfFindsSound(r.spooled[0]));
    EXPECT_EQ(testing::qpdfPageCount(folder, r.spooled[0]), 3);
}

TEST_F(ReportPrinting, APageFileThatCannotBeReadFailsTheJobWithItsName) {
    qrvgl::ModuleLoad("", folder.path());
    std::vector<std::string> pages = listing.files();
    // The middle one of three pages is spoiled, so there are good pages on both sides of it; the
    // job must still fail as a whole and leave the spool folder empty.
    testing::writeFile(pages[1], "not a page file");
    PrintResult r = Printer::instance().printPages(pages, "PrintGLTrans");
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find(pages[1]), std::string::npos) << r.error;
    EXPECT_TRUE(std::filesystem::is_empty(spool.path()));
}

TEST_F(ReportPrinting, UnloadingTheModuleTakesItsRendererAway) {
    qrvgl::ModuleLoad("", folder.path());
    qrvgl::ModuleUnload();
    // Neither a command that exists nor a spool folder is given, so a job could not get out in any
    // case; the error text is what shows that the lack of a renderer stopped it.
    Printer::instance().configure({folder / "no-such-lp", "", ""});
    PrintResult r = Printer::instance().printPages(listing.files(), "PrintGLTrans");
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("no renderer"), std::string::npos) << r.error;
}

}  // namespace
}  // namespace qrv
