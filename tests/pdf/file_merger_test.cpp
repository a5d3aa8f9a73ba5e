// Drives PdfFileMerger over small PDFs made in a scratch folder and reads the results back from
// disk. A run goes Init, Start, one or more adds, Merge, Finish; an add before Start is refused
// with -1. Adds fill the list that files() shows, Merge writes that list in order to one output,
// and Finish ends the run, its flag deciding whether the source files are deleted. The define has
// to stand before the qpdf headers, which read it as they are included.
#define POINTERHOLDER_TRANSITION 4
#include <gtest/gtest.h>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFOutlineDocumentHelper.hh>

#include <filesystem>

#include "pdf/file_merger.h"
#include "tests/pdf/pdf_test_support.h"

namespace qrv {
namespace {

using test::ScratchFolder;

TEST(PdfFileMerger, OneFileIsCopiedByteForByte) {
    ScratchFolder dir;
    const std::string a = test::makePdf(dir, "a.pdf", 2, "A");
    PdfFileMerger m;
    m.Init();
    EXPECT_EQ(m.AddFile(a), -1);  // not started
    m.Start(false);
    EXPECT_EQ(m.AddFile(dir.file("missing.pdf")), -1);
    EXPECT_EQ(m.AddFile(a), 0);
    ASSERT_EQ(m.files().size(), 1u);
    EXPECT_EQ(m.files()[0].PDFPAGECOUNT, 2);
    ASSERT_EQ(m.Merge(dir.file("out.pdf")), 0);
    // Comparing bytes rather than pages shows that a single file is not rewritten by a PDF library
    // on its way to the output.
    EXPECT_EQ(test::readFile(dir.file("out.pdf")), test::readFile(a));
    EXPECT_EQ(m.Merge(dir.file("no-such-folder/out.pdf")), -1);  // a failed copy is reported
    m.Finish(false);
    EXPECT_TRUE(std::filesystem::exists(a));
    // Finish(false) leaves the source on disk but still empties the list.
    EXPECT_TRUE(m.files().empty());
}

// A file the run wrote itself is listed with the count it gives, and joins as any other.
TEST(PdfFileMerger, AWrittenFileIsListedWithoutReadingItBack) {
    ScratchFolder dir;
    const std::string a = test::makePdf(dir, "a.pdf", 2, "A");
    const std::string b = test::makePdf(dir, "b.pdf", 3, "B");
    PdfFileMerger m;
    m.Init();
    EXPECT_EQ(m.AddWrittenFile(a, 2), -1);  // not started
    m.Start(false);
    EXPECT_EQ(m.AddWrittenFile(dir.file("missing.pdf"), 1), -1);
    EXPECT_EQ(m.AddWrittenFile(a, 2), 0);
    EXPECT_EQ(m.AddWrittenFile(b, 3), 0);
    ASSERT_EQ(m.files().size(), 2u);
    EXPECT_EQ(m.files()[1].PDFPAGECOUNT, 3);
    ASSERT_EQ(m.Merge(dir.file("out.pdf")), 0);
    EXPECT_EQ(test::pdfPageCount(dir.file("out.pdf")), 5);
    m.Finish(false);
}

TEST(PdfFileMerger, JoinsInOrderWithABookmarkPerFile) {
    ScratchFolder dir;
    const std::string a = test::makePdf(dir, "a.pdf", 2, "A");
    const std::string b = test::makePdf(dir, "b.pdf", 3, "B");
    const std::string c = test::makePdf(dir, "c.pdf", 1, "C");
    const std::string d = test::makePdf(dir, "d.pdf", 1, "D");
    PdfFileMerger m;
    m.Init();
    m.Start(true);
    ASSERT_EQ(m.AddFile(a, std::nullopt, std::string("First")), 0);
    ASSERT_EQ(m.AddFile(b, std::nullopt, std::string("Second")), 0);
    ASSERT_EQ(m.AddFile(c, std::nullopt, std::string("Third")), 0);
    ASSERT_EQ(m.AddFile(d, std::nullopt, std::string("")), 0);  // no bookmark for an empty title
    const std::string out = dir.file("joined.pdf");
    ASSERT_EQ(m.Merge(out), 0);
    std::string check;
    EXPECT_TRUE(test::qpdfCheckPasses(out, &check)) << check;
    EXPECT_EQ(test::pdfPageCount(out), 7);
    // A fills pages 1 and 2, so B has to start on page 3; D, the last file, is page 7 of 2 + 3 + 1
    // + 1.
    EXPECT_NE(test::pdfPageText(out, 3).find("B page 1"), std::string::npos);
    EXPECT_NE(test::pdfPageText(out, 7).find("D page 1"), std::string::npos);

    QPDF q;
    q.processFile(out.c_str());
    QPDFOutlineDocumentHelper od(q);
    const auto pages = q.getAllPages();
    std::vector<std::pair<std::string, int>> marks;
    for (auto& o : od.getTopLevelOutlines()) {
        // Page 0 means the bookmark points at no page of the file, which makes the comparison
        // below fail.
        int page = 0;
        // A bookmark's destination holds a page object, not a number, so its object id is matched
        // against the pages in order to get a number counted from 1.
        for (size_t i = 0; i < pages.size(); ++i)
            if (pages[i].getObjGen() == o.getDest().getArrayItem(0).getObjGen()) page = static_cast<int>(i) + 1;
        marks.emplace_back(o.getTitle(), page);
    }
    // Each mark sits on its file's first page: 1, then 1 + 2 = 3, then 3 + 3 = 6. D's pages are
    // joined too, but no mark points at page 7.
    EXPECT_EQ(marks, (std::vector<std::pair<std::string, int>>{{"First", 1}, {"Second", 3}, {"Third", 6}}));

    m.Finish(true);
    EXPECT_FALSE(std::filesystem::exists(a));
    EXPECT_FALSE(std::filesystem::exists(d));
    EXPECT_TRUE(std::filesystem::exists(out));
}

TEST(PdfFileMerger, AFileThatCannotBeReadIsNotListed) {
    ScratchFolder dir;
    FILE* f = std::fopen(dir.file("junk.pdf").c_str(), "w");
    std::fputs("not a pdf", f);
    // Closing flushes the text, so the merger reads the junk and not an empty file.
    std::fclose(f);
    PdfFileMerger m;
    m.Init();
    m.Start(false);
    EXPECT_LT(m.AddFile(dir.file("junk.pdf")), 0);
    EXPECT_TRUE(m.files().empty());
    // With nothing listed, Merge fails instead of writing an empty PDF.
    EXPECT_EQ(m.Merge(dir.file("out.pdf")), -1);
}

}  // namespace
}  // namespace qrv
