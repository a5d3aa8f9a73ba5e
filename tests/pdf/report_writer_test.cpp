// The PDF report writer: its settings and the generation run from page files to output files.
#define POINTERHOLDER_TRANSITION 4
#include <gtest/gtest.h>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFOutlineDocumentHelper.hh>

#include <filesystem>

#include "pdf/library_document.h"
#include "runtime/files/private_temp.h"
#include "pdf/report_writer.h"
#include "tests/pdf/pdf_test_support.h"
#include "runtime/reports/wmf_writer.h"

namespace qrv {
namespace {

using test::ScratchFolder;

// Gives each test a prepared-to-be writer and an own folder for page files and outputs. The
// program starter is swapped for one that records the argument vector and answers 0, so a test can
// see what would have been opened without opening it. The folder is declared before the writer and
// so is destroyed after it.
struct WriterFixture : ::testing::Test {
    ScratchFolder dir;
    PdfReportWriter w;
    std::vector<std::vector<std::string>> started;
    void SetUp() override {
        setProgramStarter([this](const std::vector<std::string>& argv) {
            started.push_back(argv);
            return 0;
        });
        w.Construct();
    }
    // The starter's lambda holds this fixture's address, so it must be gone before the fixture is.
    void TearDown() override { setProgramStarter(nullptr); }
    // The report's fixed call order up to the run.
    void prepare(const std::string& name, int landscape = 0) {
        w.SetReport(landscape, name, dir.path(), 0);
        w.SetPaper(0, 0, std::nullopt, 0, 0);
        w.SetAuthor();
        w.SetTitle();
        w.SetSubject();
        w.SetCreator();
        w.SetKeywords();
        w.SetRunAfter(false);
    }
    std::vector<std::string> pages(int n, const std::string& label = "Row") {
        std::vector<std::string> list;
        // Files are named by label and number, for example Row1.wmf and Row2.wmf, and page i
        // carries the text "Row page i", which lets a test tell which page ended up where. A
        // second call with the same label reuses the same names.
        for (int i = 1; i <= n; ++i)
            list.push_back(test::writeSamplePage(dir.file(label + std::to_string(i) + ".wmf"),
                                                 {label + " page " + std::to_string(i)}));
        return list;
    }
};

// Walks one writer through its states: SetReport prepares it, a second SetReport is ignored while
// it is prepared, and Reset makes it unprepared again. Setters such as SetPaper still take effect
// in between. The order of the steps matters, as each expectation builds on the state left by the
// ones before it.
TEST_F(WriterFixture, PrepareAndResetFollowTheirRules) {
    w.SetReport(1, "GL", "", 0);
    EXPECT_TRUE(w.DONEINIT);
    EXPECT_EQ(w.ORIENTATION, 1u);
    EXPECT_EQ(w.FOLDERNAME, std::filesystem::temp_directory_path().string());
    // With no folder given the system's temporary folder is used, and the name gets the extension
    // .pdf.
    EXPECT_EQ(w.FILENAME, std::filesystem::temp_directory_path().string() + "/GL.pdf");
    w.SetReport(0, "Other", "", 0);  // a prepared writer keeps its settings
    EXPECT_EQ(w.ORIENTATION, 1u);
    EXPECT_NE(w.FILENAME.find("GL.pdf"), std::string::npos);
    w.SetPaper(0, 0, std::nullopt, 0, 0);
    EXPECT_EQ(w.ORIENTATION, 0u);
    EXPECT_EQ(w.Init(128, 0, 0, 1, 0, 0, 0), 0);
    // The opacity given as 0 to 255 is kept as a fraction: 128 becomes about 0.502.
    EXPECT_NEAR(w.ANNOTATIONS->PINFO.m_Opacity, 128 / 255.0, 1e-9);
    w.SetRunAfter(true);
    EXPECT_TRUE(w.DORUN);
    EXPECT_EQ(w.RUNAPPNAME, "");
    // A program name counts only together with a request to run; here it is dropped, while the
    // next call keeps it with its outer spaces trimmed.
    w.SetRunAfter(false, std::string("evince"));
    EXPECT_EQ(w.RUNAPPNAME, "");
    w.SetRunAfter(true, std::string("  evince  "));
    EXPECT_EQ(w.RUNAPPNAME, "evince");
    w.SetTitle(std::string("  Trial Balance  "));
    EXPECT_EQ(w.TITLE, "Trial Balance");
    w.SetKeywords(std::string(2000, 'k'));
    // Longer text is cut, not refused: 2000 characters come back as 1023.
    EXPECT_EQ(w.KEYWORDS.size(), 1023u);
    w.OUTFILENAMELIST->push_back("a.pdf");
    EXPECT_EQ(w.OutputFileCount(), 1);
    // File numbers start at 1, and a number past the end answers an empty string.
    EXPECT_EQ(w.OutputFileName(1), "a.pdf");
    EXPECT_EQ(w.OutputFileName(2), "");
    w.Reset();
    EXPECT_FALSE(w.DONEINIT);
    EXPECT_EQ(w.FILENAME, "");
    EXPECT_FALSE(w.BOOKMARKS);
    EXPECT_EQ(w.OutputFileCount(), 0);
    EXPECT_EQ(w.Init(255, 0, 0, 0, 0, 0, 0), -1);  // needs a prepared writer
    w.Reset();  // harmless
    EXPECT_EQ(w.FOLDERNAME, std::filesystem::temp_directory_path().string());  // kept
}

// An empty name stays empty. A bare name goes into the output folder, while one that has a folder
// part, absolute or relative, keeps it. Outer spaces are trimmed, and .pdf is added only when
// there is no extension, so GL.txt stays GL.txt.
TEST_F(WriterFixture, CompleteFileName) {
    w.SetReport(0, "x", dir.path(), 0);
    EXPECT_EQ(w.CompleteFileName(""), "");
    EXPECT_EQ(w.CompleteFileName("GL"), dir.path() + "/GL.pdf");
    EXPECT_EQ(w.CompleteFileName("  GL.txt "), dir.path() + "/GL.txt");
    EXPECT_EQ(w.CompleteFileName("/srv/out/GL"), "/srv/out/GL.pdf");
    EXPECT_EQ(w.CompleteFileName("./out/GL"), "./out/GL.pdf");
}

TEST_F(WriterFixture, ThreePagesBecomeOneFile) {
    struct Monitor : PdfRunMonitor {
        std::vector<std::string> texts;
        std::string started;
        void outputStarted(const std::string& s) override { started = s; }
        void pageDrawn(int32_t, const std::string& t) override { texts.push_back(t); }
        bool cancelRequested() override { return false; }
    } monitor;
    prepare("GL");
    // An empty page list answers 0 and leaves the writer usable, since the next run needs no new
    // preparation.
    EXPECT_EQ(w.Run({}, true, 0, 0), 0);
    ASSERT_EQ(w.Run(pages(3), true, 0, 0, &monitor), 1);
    EXPECT_EQ(monitor.started, "Generating PDF: GL");
    EXPECT_EQ(monitor.texts.back(), "Page 3 of 3");
    ASSERT_EQ(w.GENFILENAMELIST->size(), 1u);
    EXPECT_EQ((*w.GENFILENAMELIST)[0], dir.file("GL.pdf"));
    const std::string pdf = dir.file("GL.pdf");
    std::string check;
    EXPECT_TRUE(test::qpdfCheckPasses(pdf, &check)) << check;
    EXPECT_EQ(test::pdfPageCount(pdf), 3);
    EXPECT_NE(test::pdfPageText(pdf, 2).find("Row page 2"), std::string::npos);
    EXPECT_TRUE(started.empty());  // not asked to open it
    // No page documents are left behind.
    int leftovers = 0;
    // Looks only at the top level of the process's private folder, where the page documents are
    // made before they become the output.
    for (const auto& e : std::filesystem::directory_iterator(privateTempFolder()))
        if (e.path().extension() == ".pdf") ++leftovers;
    EXPECT_EQ(leftovers, 0);
    w.Reset();
}

// Nothing asked beyond the pages: the page document is the output, its header stating the
// version asked for. Document information still takes the document tools' pass.
TEST_F(WriterFixture, APlainRunIsThePageDocumentAtTheVersionAskedFor) {
    struct Case {
        int32_t version;
        const char* header;
    };
    // The version is given as major and minor digits, so 17 asks for 1.7. A request for 12 still
    // yields 1.4, the lowest header expected here.
    for (const Case& c : {Case{20, "%PDF-2.0"}, Case{17, "%PDF-1.7"}, Case{12, "%PDF-1.4"}}) {
        prepare("Plain" + std::to_string(c.version));
        w.VVERSION = c.version;
        ASSERT_EQ(w.Run(pages(2), true, 0, 0), 1);
        ASSERT_FALSE(w.GENFILENAMELIST->empty());
        // Taken from the list the writer filled, so the check does not depend on how the writer
        // treats a repeated SetReport without a Reset.
        const std::string pdf = w.GENFILENAMELIST->back();
        std::string check;
        EXPECT_TRUE(test::qpdfCheckPasses(pdf, &check)) << check;
        // The header is the file's first eight bytes, for example "%PDF-1.7".
        EXPECT_EQ(test::readFile(pdf).substr(0, 8), c.header);
        EXPECT_EQ(test::pdfPageCount(pdf), 2);
    }
    prepare("Titled");
    w.SetTitle(std::string("Trial Balance"));
    ASSERT_EQ(w.Run(pages(1), true, 0, 0), 1);
    EXPECT_NE(test::runCommand({"pdfinfo", w.GENFILENAMELIST->back()}).output.find("Trial Balance"), std::string::npos);
}

TEST_F(WriterFixture, SplittingNamesNumberedFiles) {
    prepare("GL");
    w.DORUN = true;  // ignored when splitting
    // The last argument is the number of pages per output file: five pages at two each give files
    // of 2, 2 and 1 pages. The result is 1 for success, not the number of files.
    ASSERT_EQ(w.Run(pages(5), true, 0, 2), 1);
    for (const char* name : {"GL_1.pdf", "GL_2.pdf", "GL_3.pdf"}) {
        ASSERT_TRUE(std::filesystem::exists(dir.file(name))) << name;
        EXPECT_TRUE(test::qpdfCheckPasses(dir.file(name)));
    }
    EXPECT_EQ(test::pdfPageCount(dir.file("GL_2.pdf")), 2);
    EXPECT_EQ(test::pdfPageCount(dir.file("GL_3.pdf")), 1);
    EXPECT_NE(test::pdfPageText(dir.file("GL_3.pdf"), 1).find("Row page 5"), std::string::npos);
    EXPECT_TRUE(started.empty());
    w.Reset();
    prepare("TB");
    // Twelve files need two digits, so the numbers are padded to _01 and _12, whereas the three
    // files above had one digit each.
    ASSERT_EQ(w.Run(pages(12), true, 0, 1), 1);
    EXPECT_TRUE(std::filesystem::exists(dir.file("TB_01.pdf")));
    EXPECT_TRUE(std::filesystem::exists(dir.file("TB_12.pdf")));
}

TEST_F(WriterFixture, PageDocumentsOfTwoPagesAreJoined) {
    prepare("Joined");
    // The third argument is the number of pages per page document: five pages at two each make
    // three documents, which are then joined in order into the single output.
    ASSERT_EQ(w.Run(pages(5), true, 2, 0), 1);
    EXPECT_EQ(test::pdfPageCount(dir.file("Joined.pdf")), 5);
    EXPECT_NE(test::pdfPageText(dir.file("Joined.pdf"), 5).find("Row page 5"), std::string::npos);
}

TEST_F(WriterFixture, PaperCodeAndLandscape) {
    prepare("Land");
    // This call replaces the paper settings made in prepare. The page files are upright, yet the
    // PDF page must measure 792 x 612 points, that is 11 by 8.5 inches.
    w.SetPaper(1, 0, 1, 0, 0);
    ASSERT_EQ(w.Run(pages(1), true, 0, 0), 1);
    EXPECT_NE(test::runCommand({"pdfinfo", dir.file("Land.pdf")}).output.find("792 x 612"), std::string::npos);
}

TEST_F(WriterFixture, CancelAndOpeningAfterwards) {
    struct Cancel : PdfRunMonitor {
        int asked = 0;
        void outputStarted(const std::string&) override {}
        void pageDrawn(int32_t, const std::string&) override {}
        // Says yes exactly once, at the second question, so the writer has to act on that answer;
        // a later question would get no again. Setting asked back to 0 makes the object usable for
        // another run.
        bool cancelRequested() override { return ++asked == 2; }  // No, then Yes
    } cancel;
    prepare("Cancelled");
    w.SetRunAfter(true);
    EXPECT_EQ(w.Run(pages(3), true, 0, 0, &cancel), 0);
    EXPECT_FALSE(std::filesystem::exists(dir.file("Cancelled.pdf")));
    EXPECT_TRUE(started.empty());  // nothing of this run to show
    w.Reset();

    // A page a page document, cancelled before the second: the first page's document stays.
    auto pageDocuments = [] {
        int n = 0;
        for (const auto& e : std::filesystem::directory_iterator(privateTempFolder()))
            if (e.path().extension() == ".pdf") ++n;
        return n;
    };
    // The private folder belongs to the process and may already hold documents, so the check
    // compares counts rather than expecting exactly one.
    const int before = pageDocuments();
    cancel.asked = 0;
    prepare("Cancelled");
    // With one page per document, page 1 is finished before the second question is asked and its
    // document remains, but no output file is made from it.
    EXPECT_EQ(w.Run(pages(3), true, 1, 0, &cancel), 0);
    EXPECT_EQ(pageDocuments(), before + 1);
    EXPECT_FALSE(std::filesystem::exists(dir.file("Cancelled.pdf")));
    w.Reset();
    prepare("Shown");
    w.SetRunAfter(true);
    ASSERT_EQ(w.Run(pages(1), true, 0, 0), 1);
    ASSERT_EQ(started.size(), 1u);
    // With no program named, the output is handed to xdg-open as its own argument, so spaces in
    // the path need no quoting.
    EXPECT_EQ(started[0], (std::vector<std::string>{"xdg-open", dir.file("Shown.pdf")}));
}

TEST_F(WriterFixture, NoNameNoRun) {
    prepare("");
    EXPECT_EQ(w.FILENAME, "");
    // An empty report name leaves no output path, and the run answers 0 even though there is a
    // page to write.
    EXPECT_EQ(w.Run(pages(1), true, 0, 0), 0);
}

TEST_F(WriterFixture, AFailedEncryptionFailsTheRunAndWritesNothing) {
    prepare("Secret");
    w.VBENABLESECURITY = 1;
    // This key length makes the encryption fail. The run then has to answer 0 and leave no
    // unencrypted file under the output name.
    w.KEYLENGTH = 99;
    EXPECT_EQ(w.Run(pages(1), true, 0, 0), 0);
    EXPECT_FALSE(std::filesystem::exists(dir.file("Secret.pdf")));
    w.Reset();
    prepare("Secret");
    w.VBENABLESECURITY = 3;
    w.VSUSERPW = "open sesame";
    w.VSOWNERPW = "owner";
    w.PERMISSIONS = 4;
    ASSERT_EQ(w.Run(pages(1), true, 0, 0), 1);
    // AESv3 is how qpdf names 256-bit AES. The text check after it opens the file with the user
    // password, which shows that the password was applied.
    EXPECT_NE(test::runCommand({"qpdf", "--show-encryption", "--password=open sesame", dir.file("Secret.pdf")})
                  .output.find("AESv3"),
              std::string::npos);
    EXPECT_NE(test::pdfText(dir.file("Secret.pdf"), "open sesame").find("Row page 1"), std::string::npos);
}

TEST_F(WriterFixture, AnOutputFileThatCannotBeWrittenFailsTheRun) {
    // A name with its own folder is kept as it is, and that folder does not exist. The run fails
    // at writing the output, and a file that was not written must not be listed as generated.
    prepare(dir.file("no-such-folder/GL.pdf"));
    EXPECT_EQ(w.Run(pages(2), true, 0, 0), 0);
    EXPECT_TRUE(w.GENFILENAMELIST->empty());
}

TEST_F(WriterFixture, MarkersPlaceBookmarksAndAreBlanked) {
    prepare("Marked");
    w.WPAR->WMFMARKQ = {{1, 1, "@@BM:"}};
    // This row supplies the bookmark for marker type 1, but its title "Accounts" never shows: the
    // text after the marker takes its place. Page 2 has no marker, so three pages yield two
    // bookmarks.
    w.BOOKMARKS->Add("Accounts", 0, 1);
    std::vector<std::string> list;
    for (int i = 1; i <= 3; ++i) {
        WmfWriter page(8500, 11000);
        page.text(500, 500, "Body of page " + std::to_string(i));
        if (i != 2) page.text(500, 800, "@@BM:Section " + std::to_string(i));
        list.push_back(dir.file("m" + std::to_string(i) + ".wmf"));
        ASSERT_TRUE(page.save(list.back()));
    }
    ASSERT_EQ(w.Run(list, true, 0, 0), 1);
    const std::string pdf = dir.file("Marked.pdf");
    // The marker text must be blanked in the page file before the page is drawn, or it would show
    // up in the PDF's text.
    EXPECT_EQ(test::pdfText(pdf).find("@@BM:"), std::string::npos);
    QPDF q;
    q.processFile(pdf.c_str());
    QPDFOutlineDocumentHelper od(q);
    std::vector<std::string> titles;
    for (auto& o : od.getTopLevelOutlines()) titles.push_back(o.getTitle());
    EXPECT_EQ(titles, (std::vector<std::string>{"Section 1", "Section 3"}));
}

TEST_F(WriterFixture, NamesFromPageMarkersStayInTheOutputFolder) {
    prepare("Unused");
    w.EMBEDFILENAMES = true;
    w.WPAR->WMFMARKQ = {{4, 0, "@@FN:"}};
    // The first character after the marker is not part of the file name, so FA.pdf names A.pdf.
    // Two pages in a row with the same name share one file. Folder parts are dropped, so the third
    // name ends as B.pdf in the output folder.
    const char* names[] = {"FA.pdf", "FA.pdf", "F../../escape/B.pdf"};
    std::vector<std::string> list;
    for (int i = 0; i < 3; ++i) {
        WmfWriter page(8500, 11000);
        page.text(500, 500, "Page " + std::to_string(i + 1));
        page.text(500, 800, std::string("@@FN:") + names[i]);
        list.push_back(dir.file("n" + std::to_string(i) + ".wmf"));
        ASSERT_TRUE(page.save(list.back()));
    }
    ASSERT_EQ(w.Run(list, true, 0, 0), 1);
    EXPECT_EQ(test::pdfPageCount(dir.file("A.pdf")), 2);
    EXPECT_EQ(test::pdfPageCount(dir.file("B.pdf")), 1);
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "/../../escape/B.pdf"));
}

}  // namespace
}  // namespace qrv

namespace qrv {
namespace {

// Runs all the extras together, since they must work on the same pages without undoing each other.
// Page 1 carries the watermark marker and page 2 the annotation marker, so each page also serves
// as the check that the other's extra is missing there.
TEST_F(WriterFixture, MarkersPlaceAnnotationsAndWatermarksAndExtrasAreApplied) {
    prepare("Extras");
    w.SetTitle(std::string("Trial Balance"));
    w.WPAR->WMFMARKQ = {{2, 1, "@@AN:"}, {3, 1, "@@WM:"}};
    // The first 10, 10 is overridden by the marker's position; the width of 60 is kept, as the
    // rectangle checks at the end show.
    PdfAnnotationPlace place{0, 10, 10, 60, 20};
    w.ANNOTATIONS->AddText(place, 0, "Note", "from a marker");
    PdfWatermarkDef wm;
    wm.PLACETYPE = 5;
    wm.NAMETEXT = "COPY";
    wm.FONTSIZE = 40;
    w.WATERMARKS->WMQ.push_back(wm);
    w.DOOVERLAY = true;
    // The letterhead's line sits 9 inches down, well away from the marker text at 1 inch. It has
    // one page for a report of two.
    w.PDFOLVERLAYFILE = test::makePdf(dir, "letterhead.pdf", 1, "Letterhead", 9000);
    w.OVLPATTERN = 1;
    std::vector<std::string> list;
    for (int i = 1; i <= 2; ++i) {
        WmfWriter page(8500, 11000);
        page.text(500, 500, "Body " + std::to_string(i));
        // Text after a watermark marker stays visible on the page, and only the marker itself is
        // blanked. The annotation marker has no text, as the annotation's content comes from its
        // row.
        page.text(1000, 1000, i == 2 ? "@@AN:" : "@@WM:visible payload");
        list.push_back(dir.file("x" + std::to_string(i) + ".wmf"));
        ASSERT_TRUE(page.save(list.back()));
    }
    ASSERT_EQ(w.Run(list, true, 0, 0), 1);
    const std::string pdf = dir.file("Extras.pdf");
    std::string check;
    ASSERT_TRUE(test::qpdfCheckPasses(pdf, &check)) << check;
    EXPECT_NE(test::pdfPageText(pdf, 1).find("COPY"), std::string::npos);  // watermark marker on page 1
    EXPECT_EQ(test::pdfPageText(pdf, 2).find("COPY"), std::string::npos);
    EXPECT_NE(test::pdfPageText(pdf, 1).find("visible payload"), std::string::npos);
    EXPECT_NE(test::pdfPageText(pdf, 2).find("Letterhead page 1"), std::string::npos);  // last overlay page repeats
    EXPECT_NE(test::runCommand({"pdfinfo", pdf}).output.find("Trial Balance"), std::string::npos);
    QPDF q;
    q.processFile(pdf.c_str());
    std::vector<QPDFObjectHandle> pages = q.getAllPages();
    EXPECT_FALSE(pages[0].getKey("/Annots").isArray());
    ASSERT_TRUE(pages[1].getKey("/Annots").isArray());
    // PDF measures from the bottom edge, so 1000 units down, which is 1 inch, puts the rectangle's
    // top at 792 - 72 = 720 points.
    const auto rect = pages[1].getKey("/Annots").getArrayItem(0).getKey("/Rect").getArrayAsRectangle();
    EXPECT_NEAR(rect.llx, 72, 1e-6);  // the marker's place, 1 inch from the left
    EXPECT_NEAR(rect.ury, 792 - 72, 1e-6);  // and 1 inch from the top
    EXPECT_NEAR(rect.urx - rect.llx, 60, 1e-6);  // the row's width and height
}

}  // namespace
}  // namespace qrv
