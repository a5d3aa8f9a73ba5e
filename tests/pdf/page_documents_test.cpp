// The page layer: page files drawn into PDF pages with their text kept as text.
#include <gtest/gtest.h>

#include <cstdio>

#include "pdf/document_writer.h"
#include "tests/pdf/pdf_test_support.h"

namespace qrv {
namespace {

using test::ScratchFolder;

// makePdf does the drawing; the result is then read with outside tools, so the writer is not
// judged by its own reading code.
TEST(PdfDocumentWriter, PageFilesBecomePagesWithTheirText) {
    ScratchFolder dir;
    const std::string pdf = test::makePdf(dir, "out.pdf", 2, "Ledger");
    std::string check;
    EXPECT_TRUE(test::qpdfCheckPasses(pdf, &check)) << check;
    EXPECT_EQ(test::pdfPageCount(pdf), 2);
    const std::string text = test::pdfText(pdf);
    EXPECT_NE(text.find("General Ledger Trial Balance"), std::string::npos) << text;
    EXPECT_NE(text.find("Ledger page 2"), std::string::npos);
    EXPECT_NE(text.find("Total 1,234.56"), std::string::npos);
    // The page size and the fonts standing for the Windows report fonts.
    const auto info = test::runCommand({"pdfinfo", pdf});
    // The size is in points, 8.5 by 11 inches at 72 to the inch.
    EXPECT_NE(info.output.find("612 x 792"), std::string::npos) << info.output;
    const auto fonts = test::runCommand({"pdffonts", pdf});
    EXPECT_NE(fonts.output.find("LiberationSans-Bold"), std::string::npos) << fonts.output;
    EXPECT_NE(fonts.output.find("LiberationSerif"), std::string::npos);
    EXPECT_NE(fonts.output.find("LiberationMono"), std::string::npos);
}

TEST(PdfDocumentWriter, WindowsCharactersSurvive) {
    ScratchFolder dir;
    PdfDocumentWriter w;
    ASSERT_EQ(w.NewDocument(), 0);
    // The UTF-8 bytes are an e with an acute accent, a euro sign and a long dash. They must
    // survive both the page file and the PDF's font encoding to be found again as text.
    test::writeSamplePage(dir.file("p.wmf"), {"Caf\xC3\xA9 \xE2\x82\xAC 12 \xE2\x80\x94 fin"});
    ASSERT_EQ(w.AddImageFile(dir.file("p.wmf")), 0);
    // The height comes before the width here and in PlaceImage: 792, 612 makes a page 612 wide and
    // 792 high.
    ASSERT_EQ(w.AddPage(0, 31774, 0, 0, 792, 612), 0);
    ASSERT_EQ(w.PlaceImage(1, 792, 612, 0, 0), 0);
    ASSERT_EQ(w.EndPage(), 0);
    ASSERT_EQ(w.WriteDocument(false, 0, -1, dir.file("c.pdf")), 0);
    EXPECT_NE(test::pdfText(dir.file("c.pdf")).find("Caf\xC3\xA9 \xE2\x82\xAC 12 \xE2\x80\x94 fin"), std::string::npos);
}

TEST(PdfDocumentWriter, RefusalsLeaveTheDocumentAsItWas) {
    PdfDocumentWriter w;
    EXPECT_EQ(w.AddPage(0, 31774, 0, 0, 792, 612), -1);  // no document
    ASSERT_EQ(w.NewDocument(), 0);
    // The handle is kept to show that a second NewDocument is refused without replacing the open
    // document.
    PXCDocument* first = w.handle();
    EXPECT_EQ(w.NewDocument(), -1);
    EXPECT_EQ(w.handle(), first);
    EXPECT_EQ(w.LastError(), -1);

    // Each call has one bad value: an orientation other than 0 or 1, a width of zero, a negative
    // offset. None of them may leave a page format set, which pageInit shows afterwards.
    EXPECT_EQ(w.SetPageFormat(2, 31774, 0, 0, 792, 612), -1);
    EXPECT_EQ(w.SetPageFormat(0, 31774, 0, 0, 792, 0), -1);
    EXPECT_EQ(w.SetPageFormat(0, 31774, -1, 0, 792, 612), -1);
    EXPECT_FALSE(w.pageInit());

    EXPECT_EQ(w.SetFontEmbedding("Arial", 3), -1);
    EXPECT_EQ(w.SetFontEmbedding("   ", 1), -1);
    EXPECT_EQ(w.SetFontEmbedding("Arial", 1), 0);
    EXPECT_EQ(w.SetEmbeddingOptions(0, 2, 0), -1);

    EXPECT_EQ(w.AddImageFile("/nonexistent/page.wmf"), -1);
    EXPECT_LT(w.LastError(), 0);
    // Images are numbered from 1, so 0 is refused whatever is loaded.
    EXPECT_EQ(w.PlaceImage(0, 792, 612, 0, 0), -1);
    EXPECT_EQ(w.WriteDocument(false, 0, -1, "  "), -1);
}

TEST(PdfDocumentWriter, LandscapePagesAreTurned) {
    ScratchFolder dir;
    PdfDocumentWriter w;
    ASSERT_EQ(w.NewDocument(), 0);
    test::writeSamplePage(dir.file("p.wmf"), {"wide"});
    ASSERT_EQ(w.AddImageFile(dir.file("p.wmf")), 0);
    // Orientation 1 turns the page: the same 792, 612 as for an upright page now gives one 792
    // wide and 612 high. PlaceImage takes the size after turning, hence 612, 792 below.
    ASSERT_EQ(w.AddPage(1, 31774, 0, 0, 792, 612), 0);
    EXPECT_EQ(w.PlaceImage(2, 612, 792, 0, 0), -1);  // only one image loaded
    ASSERT_EQ(w.PlaceImage(1, 612, 792, 0, 0), 0);
    ASSERT_EQ(w.EndPage(), 0);
    ASSERT_EQ(w.WriteDocument(false, 0, -1, dir.file("l.pdf")), 0);
    EXPECT_NE(test::runCommand({"pdfinfo", dir.file("l.pdf")}).output.find("792 x 612"), std::string::npos);
}

TEST(PdfDocumentWriter, EachPageIsDrawnWhenItEndsAndAPageFileShownAgainIsReadAgain) {
    ScratchFolder dir;
    PdfDocumentWriter w;
    ASSERT_EQ(w.NewDocument(), 0);
    // An ASSERT that fails in here returns only from the lambda, so the test body would carry on
    // with the next step.
    auto page = [&] {
        ASSERT_EQ(w.AddPage(0, 31774, 0, 0, 792, 612), 0);
        ASSERT_EQ(w.PlaceImage(1, 792, 612, 0, 0), 0);
        ASSERT_EQ(w.EndPage(), 0);
    };
    test::writeSamplePage(dir.file("first.wmf"), {"First page"});
    ASSERT_EQ(w.AddImageFile(dir.file("first.wmf")), 0);
    page();
    page();  // the same page file again, read again
    test::writeSamplePage(dir.file("last.wmf"), {"Last page"});
    // After this load, image number 1 means last.wmf, so the same lambda draws the new file on
    // page 3.
    ASSERT_EQ(w.AddImageFile(dir.file("last.wmf")), 0);
    page();
    std::remove(dir.file("last.wmf").c_str());  // drawn when it ended: the document needs it no more
    const std::string pdf = dir.file("streamed.pdf");
    ASSERT_EQ(w.WriteDocument(false, 0, -1, pdf), 0);
    EXPECT_TRUE(test::qpdfCheckPasses(pdf));
    ASSERT_EQ(test::pdfPageCount(pdf), 3);
    EXPECT_NE(test::pdfPageText(pdf, 1).find("First page"), std::string::npos);
    EXPECT_NE(test::pdfPageText(pdf, 2).find("First page"), std::string::npos);
    EXPECT_NE(test::pdfPageText(pdf, 3).find("Last page"), std::string::npos);
    // Written once, the document takes no further page; a second write gives the same file.
    EXPECT_EQ(w.AddPage(0, 31774, 0, 0, 792, 612), -1);
    ASSERT_EQ(w.WriteDocument(false, 0, -1, dir.file("again.pdf")), 0);
    // Equal bytes mean that nothing in the file may depend on when or how often it is written.
    EXPECT_EQ(test::readFile(dir.file("again.pdf")), test::readFile(pdf));
}

TEST(PdfLibraryDocument, ToWideChecksTheBuffer) {
    std::u16string out = u"unchanged";
    // Sixty letters need 61 x 2 = 122 bytes as UTF-16 with a terminator, so 100 is too small and
    // 122 is enough. On refusal the output string keeps its old value.
    EXPECT_EQ(PdfLibraryDocument::ToWide(100, std::string(60, 'a'), out), -1);
    EXPECT_EQ(out, u"unchanged");
    EXPECT_EQ(PdfLibraryDocument::ToWide(122, std::string(60, 'a'), out), 0);
    EXPECT_EQ(out.size(), 60u);
    EXPECT_EQ(PdfLibraryDocument::ToWide(100, "Caf\xC3\xA9", out), 0);
    EXPECT_EQ(out, u"Caf\u00E9");
    // C3 opens a two-byte UTF-8 character whose second byte is absent, so the text is refused
    // rather than cut short.
    EXPECT_EQ(PdfLibraryDocument::ToWide(100, "bad\xC3", out), -1);
}

TEST(PdfLibraryDocument, OpenFileStartsAProgramWithAnArgumentVector) {
    std::vector<std::vector<std::string>> started;
    setProgramStarter([&](const std::vector<std::string>& argv) {
        started.push_back(argv);
        return 0;
    });
    PdfDocumentWriter w;
    EXPECT_EQ(w.OpenFile(1, false, true, "", "/tmp/a.pdf"), -1);  // no document
    ASSERT_EQ(w.NewDocument(), 0);
    // A first argument of -1 counts as success but starts nothing.
    EXPECT_EQ(w.OpenFile(-1, false, true, "", "/tmp/a.pdf"), 0);
    EXPECT_TRUE(started.empty());
    // The name holds spaces and shell characters. It must arrive as one unchanged argument, which
    // holds only if no shell command line is built from it.
    const std::string hostile = "/tmp/x.pdf; rm -rf ~ $(reboot)";
    EXPECT_EQ(w.OpenFile(1, false, true, "", hostile), 0);
    // With the third argument false, the named program is used, its spaces trimmed, in place of
    // xdg-open.
    EXPECT_EQ(w.OpenFile(1, false, false, "  evince ", hostile), 0);
    ASSERT_EQ(started.size(), 2u);
    EXPECT_EQ(started[0], (std::vector<std::string>{"xdg-open", hostile}));
    EXPECT_EQ(started[1], (std::vector<std::string>{"evince", hostile}));
    setProgramStarter([](const std::vector<std::string>&) { return -1; });
    EXPECT_EQ(w.OpenFile(1, false, true, "", "/tmp/a.pdf"), -1);
    // The starter is set outside this test's scope, so it is cleared before the test ends.
    setProgramStarter(nullptr);
}

}  // namespace
}  // namespace qrv
