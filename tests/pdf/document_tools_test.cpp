// The tools layer on real files: reading with passwords, pages, information, bookmarks,
// watermarks, overlays, annotations, encryption and signatures.
#define POINTERHOLDER_TRANSITION 4
#include <gtest/gtest.h>
#include <openssl/bio.h>
#include <openssl/cms.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFOutlineDocumentHelper.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>

#include <dlfcn.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "pdf/annotation_list.h"
#include "pdf/bookmark_list.h"
#include "pdf/document_tools.h"
#include "pdf/wmf_render.h"
#include "pdf/watermark_list.h"
#include "runtime/files/file_replace.h"
#include "tests/pdf/pdf_test_support.h"

// Each step that names or removes a file (rename, link, unlink, in any of their forms) is counted
// by this program's own definitions, which come before the C library's; armed in a child process,
// the count ends the process with SIGKILL just before the step numbered `stepsToKill`.
namespace {

// Zero means disarmed, so the steps of the test program itself pass uncounted. A value of 3 lets
// two steps through and ends the process just before the third. Only a forked child stores a value
// here, and the fork gives that child its own copy, so the parent's counter stays at zero.
std::atomic<int> stepsToKill{0};

// fetch_sub returns the value before the subtraction, so the call that finds 1 is the one that
// kills: from 2, the first call leaves 1 and returns, the second ends the process. The load in
// front keeps a disarmed counter at zero instead of letting it run negative. SIGKILL cannot be
// caught, so no destructor or cleanup handler gets to tidy up the files.
void beforeStep() {
    if (stepsToKill.load() > 0 && stepsToKill.fetch_sub(1) == 1) ::kill(::getpid(), SIGKILL);
}

// RTLD_NEXT looks for the symbol after this program in the search order, which gives the C
// library's function; calling the name directly would come back into the definition here and
// recurse. The cast is unchecked, so F must match the real signature exactly.
template <typename F>
F realOne(const char* name) {
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

}  // namespace

// The real function is looked up once, on the first call. The count comes before the real call, so
// a process ended here leaves the rename undone and everything before it done.
extern "C" int rename(const char* from, const char* to) noexcept {
    static const auto real = realOne<int (*)(const char*, const char*)>("rename");
    beforeStep();
    return real(from, to);
}
extern "C" int renameat(int fromFolder, const char* from, int toFolder, const char* to) noexcept {
    static const auto real = realOne<int (*)(int, const char*, int, const char*)>("renameat");
    beforeStep();
    return real(fromFolder, from, toFolder, to);
}
// The flags go through unchanged, so a caller asking for an exchange or for no replacement gets
// the kernel's own behaviour and error codes.
extern "C" int renameat2(int fromFolder, const char* from, int toFolder, const char* to, unsigned flags) noexcept {
    static const auto real = realOne<int (*)(int, const char*, int, const char*, unsigned)>("renameat2");
    beforeStep();
    return real(fromFolder, from, toFolder, to, flags);
}
extern "C" int linkat(int fromFolder, const char* from, int toFolder, const char* to, int flags) noexcept {
    static const auto real = realOne<int (*)(int, const char*, int, const char*, int)>("linkat");
    beforeStep();
    return real(fromFolder, from, toFolder, to, flags);
}
// Removals count like renames, so a kill can also fall between putting a new file in place and
// removing an old one.
extern "C" int unlink(const char* file) noexcept {
    static const auto real = realOne<int (*)(const char*)>("unlink");
    beforeStep();
    return real(file);
}
extern "C" int unlinkat(int folder, const char* file, int flags) noexcept {
    static const auto real = realOne<int (*)(int, const char*, int)>("unlinkat");
    beforeStep();
    return real(folder, file, flags);
}

namespace qrv {
namespace {

using test::ScratchFolder;

// Each test gets a new fixture, hence its own folder and a tools object without a document. tools
// is declared after dir and so is destroyed before it.
struct ToolsFixture : ::testing::Test {
    ScratchFolder dir;
    PdfDocumentTools tools;
    // Makes a document whose pages read "<label> page <n>", the text that later checks search for,
    // and loads it into the shared tools object. Init has to come first. The checks are EXPECT
    // because ASSERT needs a function returning void, so a failed read is recorded and the test
    // carries on.
    std::string open(int pages, const std::string& label = "Report") {
        const std::string pdf = test::makePdf(dir, label + ".pdf", pages, label);
        EXPECT_EQ(tools.Init(), 0);
        EXPECT_EQ(tools.ReadDocument(pdf), 0);
        return pdf;
    }
    // Saves the current document into the scratch folder and has qpdf check its structure, so each
    // test that ends here also proves that its changes left a well-formed file. The path is
    // returned so that the result can be read back from disk by other tools instead of through the
    // object that wrote it.
    std::string write(const std::string& name) {
        const std::string out = dir.file(name);
        EXPECT_EQ(tools.WriteDocument(false, -1, 2, 1, out), 0) << tools.LastError();
        std::string check;
        EXPECT_TRUE(test::qpdfCheckPasses(out, &check)) << check;
        return out;
    }
};

TEST_F(ToolsFixture, ReadCountAndCopyPages) {
    open(2, "First");
    EXPECT_EQ(tools.Init(), -1);  // already has a handle
    EXPECT_EQ(tools.PageCount(), 2);
    PdfDocumentTools other;
    other.Init();
    ASSERT_EQ(other.ReadDocument(test::makePdf(dir, "Second.pdf", 3, "Second")), 0);
    // Three requests that must be refused: two pages starting at page 3 of a three-page source, an
    // insertion at position 0, and four pages out of three. The count of 4 further down, 2 own
    // pages plus 2 copied, also shows that none of them added a page before failing.
    EXPECT_EQ(tools.InsertPagesFrom(other, -1, 3, 2), -1);
    EXPECT_EQ(tools.InsertPagesFrom(other, 0, 1, 1), -1);
    EXPECT_EQ(tools.InsertPagesFrom(other, -1, 1, 4), -1);
    ASSERT_EQ(tools.InsertPagesFrom(other, 2, 2, -1), 0);  // pages 2-3 before page 2
    other.Release();  // the copied pages must not depend on the source staying open
    EXPECT_EQ(tools.PageCount(), 4);
    const std::string out = write("joined.pdf");
    EXPECT_NE(test::pdfPageText(out, 1).find("First page 1"), std::string::npos);
    EXPECT_NE(test::pdfPageText(out, 2).find("Second page 2"), std::string::npos);
    EXPECT_NE(test::pdfPageText(out, 3).find("Second page 3"), std::string::npos);
    EXPECT_NE(test::pdfPageText(out, 4).find("First page 2"), std::string::npos);
}

TEST_F(ToolsFixture, DocumentInformationAndViewerSettings) {
    open(1);
    EXPECT_EQ(tools.SetTitle("General Ledger \xE2\x80\x94 2026"), 0);
    EXPECT_EQ(tools.SetAuthor("Ann"), 0);
    // An empty subject is accepted, but the saved file must not show a Subject entry at all, which
    // the pdfinfo output confirms below.
    EXPECT_EQ(tools.SetSubject(""), 0);
    EXPECT_EQ(tools.SetSpecVersion(17), 0);
    // A refused version must leave the earlier one standing: the file is still expected to say
    // 1.7, from the 17 set just before.
    EXPECT_EQ(tools.SetSpecVersion(99), -1);
    // The numbers are checked through the names they become in the document catalog: layout 2
    // gives /OneColumn, mode 2 gives /UseOutlines and preference 32 sets /DisplayDocTitle to true.
    EXPECT_EQ(tools.SetPageLayout(2), 0);
    EXPECT_EQ(tools.SetPageMode(2), 0);
    EXPECT_EQ(tools.SetViewerPreferences(32), 0);
    const std::string out = write("info.pdf");
    const auto info = test::runCommand({"pdfinfo", out}).output;
    EXPECT_NE(info.find("General Ledger \xE2\x80\x94 2026"), std::string::npos) << info;
    EXPECT_NE(info.find("Ann"), std::string::npos);
    EXPECT_NE(info.find("1.7\n"), std::string::npos) << info;
    EXPECT_EQ(info.find("Subject"), std::string::npos);
    const auto catalog = test::runCommand({"qpdf", "--show-object=trailer", "--filtered-stream-data", out}).output;
    QPDF q;
    q.processFile(out.c_str());
    EXPECT_EQ(q.getRoot().getKey("/PageLayout").getName(), "/OneColumn");
    EXPECT_EQ(q.getRoot().getKey("/PageMode").getName(), "/UseOutlines");
    EXPECT_TRUE(q.getRoot().getKey("/ViewerPreferences").getKey("/DisplayDocTitle").getBoolValue());
}

// --- bookmarks ------------------------------------------------------------------------------

struct Node {
    std::string title;
    // Counted from 1; 0 stands for a bookmark that leads to no page.
    int page;
    std::vector<Node> children;
    // The generated comparison goes through title, page and then the children, which compare the
    // same way, so one EXPECT_EQ covers a whole tree.
    bool operator==(const Node&) const = default;
};

// Reads the bookmarks back with qpdf as a tree. The first element of a destination array refers to
// the page object, so the page number is found by comparing object ids with the document's pages
// in order. A destination that is not an array, or one that matches no page, leaves the page at 0.
std::vector<Node> outlineOf(const std::string& pdf) {
    QPDF q;
    q.processFile(pdf.c_str());
    QPDFOutlineDocumentHelper od(q);
    QPDFPageDocumentHelper pd(q);
    const auto pages = q.getAllPages();
    // The walk calls itself for the children, which a lambda can do only through a named
    // std::function captured by reference.
    std::function<std::vector<Node>(std::vector<QPDFOutlineObjectHelper>)> walk = [&](auto items) {
        std::vector<Node> out;
        for (auto& o : items) {
            int page = 0;
            QPDFObjectHandle dest = o.getDest();
            if (dest.isArray())
                for (size_t i = 0; i < pages.size(); ++i)
                    if (pages[i].getObjGen() == dest.getArrayItem(0).getObjGen()) page = static_cast<int>(i) + 1;
            out.push_back({o.getTitle(), page, walk(o.getKids())});
        }
        return out;
    };
    return walk(od.getTopLevelOutlines());
}

TEST_F(ToolsFixture, BookmarkListsBecomeTrees) {
    struct Case {
        const char* name;
        std::vector<int> levels;
        std::vector<Node> tree;
    };
    // Each row gives the levels of a flat list and the tree expected from it. A deeper level nests
    // under the row before, and a lower one climbs back: in 1 2 3 1 the fourth row returns to the
    // top. A negative level nests by its size, so -1 -2 puts b2 under b1. A first row at level 2
    // has no parent and stands at the top, beside the level 1 row that follows.
    const Case cases[] = {
        {"1 2 2 1", {1, 2, 2, 1}, {{"b1", 1, {{"b2", 2, {}}, {"b3", 3, {}}}}, {"b4", 1, {}}}},
        {"1 2 3 1", {1, 2, 3, 1}, {{"b1", 1, {{"b2", 2, {{"b3", 3, {}}}}}}, {"b4", 1, {}}}},
        {"1 2 2 (ends deeper)", {1, 2, 2}, {{"b1", 1, {{"b2", 2, {}}, {"b3", 3, {}}}}}},
        {"negative levels", {-1, -2, 1}, {{"b1", 1, {{"b2", 2, {}}}}, {"b3", 3, {}}}},
        {"first row deeper", {2, 1}, {{"b1", 1, {}}, {"b2", 2, {}}}},
    };
    const std::string pdf = open(4);
    // The fixture only supplied the file; every case reads it again into its own object, so the
    // bookmarks of one case cannot turn up in the next.
    tools.Release();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PdfDocumentTools t;
        t.Init();
        ASSERT_EQ(t.ReadDocument(pdf), 0);
        PdfBookmarkList list;
        list.SetDestination(0, 0, 0, 0, 0, 0);
        for (size_t i = 0; i < c.levels.size(); ++i)
            list.Add("b" + std::to_string(i + 1), static_cast<int32_t>(i % 3) + 1, c.levels[i]);
        // pages 1,2,3,1: adjust expected pages from the rows
        ASSERT_EQ(list.Write(t), 0);
        const std::string out = dir.file("bm.pdf");
        ASSERT_EQ(t.WriteDocument(false, -1, 2, 1, out), 0);
        std::string check;
        EXPECT_TRUE(test::qpdfCheckPasses(out, &check)) << check;
        std::vector<Node> got = outlineOf(out);
        // b4 sits on page 1 (rows cycle through pages 1..3).
        std::function<void(std::vector<Node>&)> fix = [&](std::vector<Node>& nodes) {
            for (Node& n : nodes) {
                if (n.title == "b4") n.page = 1;
                fix(n.children);
            }
        };
        std::vector<Node> want = c.tree;
        fix(want);
        EXPECT_EQ(got, want);
    }
}

TEST_F(ToolsFixture, BookmarkUpdatesAndPageZero) {
    PdfBookmarkList list;
    list.Add("Defined", 0, 1);
    // The entry was added with page 0, so the first update for number 1 fills it in with a title
    // and page 2. The second finds the page already given and makes another entry instead of
    // overwriting, and number 5 has no entry to go by and changes nothing. That leaves two
    // entries.
    list.Update(1, 2, std::string("First"));
    list.Update(1, 3, std::string("Second"));
    list.Update(5, 1, std::string("ignored"));
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.BOOKMARKSQ[0].TITLE, "First");
    EXPECT_EQ(list.BOOKMARKSQ[0].DEST.pageNumber, 2);
    EXPECT_EQ(list.BOOKMARKSQ[1].TITLE, "Second");
    EXPECT_EQ(list.BOOKMARKSQ[1].DEST.pageNumber, 3);

    open(3);
    PdfBookmarkList empty;
    // Writing an empty list reports failure, unlike a list whose only entry has no page, which is
    // written as a plain title.
    EXPECT_EQ(empty.Write(tools), -1);
    PdfBookmarkList noPage;
    noPage.Add("No page", 0, 1);
    ASSERT_EQ(noPage.Write(tools), 0);
    const auto tree = outlineOf(write("nopage.pdf"));
    ASSERT_EQ(tree.size(), 1u);
    EXPECT_EQ(tree[0].page, 0);  // a title without a destination
}

// --- watermarks and overlay ----------------------------------------------------------------

TEST_F(ToolsFixture, TextWatermarksOnAllPagesOrOnePage) {
    open(3);
    PdfWatermarkList list;
    PdfWatermarkDef all;
    all.WMKTYPE = 0;
    all.FONTNAME = "5";  // Helvetica Bold
    all.FONTSIZE = 60;
    all.ANGLE = 0;
    all.OPACITY = 30;
    all.COLOR = 0x0000FF;
    all.NAMETEXT = "DRAFT";
    // Both later marks start as copies, so they keep the font, size and colour of the first and
    // differ only in what is set below. The opposite vertical offsets keep their texts apart from
    // DRAFT.
    PdfWatermarkDef last = all;
    last.PLACETYPE = 5;
    // Page -1 stands for the last page, which is page 3 of this document.
    last.PAGENO = -1;
    last.ANGLE = 0;
    last.NAMETEXT = "FINAL PAGE";
    last.VOFFSET = -200;
    PdfWatermarkDef markerOnly = last;
    // Page 0 names no page, so this mark appears only where Place puts it. Place(3, 2) takes the
    // third mark, counted from 1, to page 2, and that one placement is the single entry in
    // OUTPUTQ.
    markerOnly.PAGENO = 0;
    markerOnly.NAMETEXT = "MARKED";
    markerOnly.VOFFSET = 200;
    list.WMQ = {all, last, markerOnly};
    list.Place(3, 2);
    list.Place(1, 2);  // not a one-page watermark: nothing
    ASSERT_EQ(list.OUTPUTQ.size(), 1u);
    EXPECT_EQ(list.Apply(tools), 0);
    const std::string out = write("wm.pdf");
    // DRAFT is expected on every page, FINAL PAGE on page 3 alone and MARKED on page 2 alone. The
    // page's own text has to survive as well, so a mark that replaced the page content would fail
    // here.
    for (int p = 1; p <= 3; ++p) {
        const std::string text = test::pdfPageText(out, p);
        EXPECT_NE(text.find("DRAFT"), std::string::npos) << p;
        EXPECT_EQ(text.find("FINAL PAGE") != std::string::npos, p == 3) << p;
        EXPECT_EQ(text.find("MARKED") != std::string::npos, p == 2) << p;
        EXPECT_NE(text.find("Report page " + std::to_string(p)), std::string::npos);
    }
    const auto fonts = test::runCommand({"pdffonts", out}).output;
    EXPECT_NE(fonts.find("Helvetica-Bold"), std::string::npos) << fonts;
}

TEST_F(ToolsFixture, ImageWatermarkFromPng) {
    open(1);
    // A small PNG drawn by cairo through the preview renderer.
    const std::string page = test::writeSamplePage(dir.file("logo.wmf"), {"logo"});
    ASSERT_TRUE(renderPageFileToPng(page, dir.file("logo.png"), 20));
    EXPECT_EQ(tools.AddImageWatermark(dir.file("logo.png"), 1, 200, 100, 0, 50, 0, 0, 0, 1, 0, 0, 1), 0);
    // The same call with a file that does not exist must fail without spoiling the image already
    // added, which is still found in the saved file.
    EXPECT_EQ(tools.AddImageWatermark(dir.file("missing.png"), 1, 200, 100, 0, 50, 0, 0, 0, 1, 0, 0, 1), -1);
    const std::string out = write("img.pdf");
    const auto images = test::runCommand({"pdfimages", "-list", out}).output;
    EXPECT_NE(images.find("image"), std::string::npos) << images;
}

TEST_F(ToolsFixture, OverlayPatterns) {
    const std::string overlay2 = test::makePdf(dir, "Overlay2.pdf", 2, "Overlay", 6000);
    const std::string overlay6 = test::makePdf(dir, "Overlay6.pdf", 6, "Overlay", 6000);
    const std::string base = test::makePdf(dir, "Base.pdf", 5, "Base");
    struct Case {
        std::string overlay;
        // Past the end of the overlay, pattern 1 goes on with its last page, pattern 2 starts
        // again at its first and pattern 0 adds nothing. With two overlay pages, page 5 therefore
        // gets overlay page 2, page 1, (5 - 1) % 2 + 1, or none. An overlay longer than the
        // document just leaves its sixth page unused.
        int pattern;
        std::vector<int> expected;  // overlay page on each page, 0 none
    } cases[] = {
        {overlay2, 1, {1, 2, 2, 2, 2}},
        {overlay2, 2, {1, 2, 1, 2, 1}},
        {overlay2, 0, {1, 2, 0, 0, 0}},
        {overlay6, 2, {1, 2, 3, 4, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        PdfDocumentTools t;
        t.Init();
        ASSERT_EQ(t.ReadDocument(base), 0);
        ASSERT_EQ(t.OverlayFile(c.overlay, "", c.pattern, 0), 0);
        const std::string out = dir.file("ov.pdf");
        ASSERT_EQ(t.WriteDocument(false, -1, 2, 1, out), 0);
        std::string check;
        EXPECT_TRUE(test::qpdfCheckPasses(out, &check)) << check;
        for (int p = 1; p <= 5; ++p) {
            const std::string text = test::pdfPageText(out, p);
            EXPECT_NE(text.find("Base page " + std::to_string(p)), std::string::npos);
            const int want = c.expected[static_cast<size_t>(p - 1)];
            // Trying all six possible overlay pages proves that the wanted one is there and that
            // no other is; an expected value of 0 matches none of them.
            for (int o = 1; o <= 6; ++o)
                EXPECT_EQ(text.find("Overlay page " + std::to_string(o)) != std::string::npos, o == want)
                    << "page " << p << " overlay " << o;
        }
    }
    PdfDocumentTools t;
    t.Init();
    ASSERT_EQ(t.ReadDocument(base), 0);
    // The overlay file is good here, so the refusal is due to the pattern alone; the next line
    // turns this round, with a valid pattern and no file.
    EXPECT_EQ(t.OverlayFile(overlay2, "", 7, 0), -1);
    EXPECT_EQ(t.OverlayFile(dir.file("none.pdf"), "", 0, 0), -1);
}

// --- annotations ----------------------------------------------------------------------------

TEST_F(ToolsFixture, AnnotationsLandOnTheirPages) {
    open(3);
    PdfAnnotation list;
    list.SetInfo(255, 0x0000FF, 0, 1, 0, 0, 0);
    // Page -1 is the last page, so this link is expected on page 3, ahead of the 3D model that is
    // added later.
    PdfAnnotationPlace last{-1, 72, 720, 300, 700};
    list.AddLink(last, "https://example.com/gl");
    PdfAnnotationPlace first{1, 100, 600, 120, 580};
    list.AddText(first, 0, "Reviewer", "Check this balance");
    list.AddLine(first, 100, 100, 0, 300, 100, 5, 0xFF0000, "Rule", "");
    list.AddGoto(first, 3, 1, 0, 0, 0, 0);
    // Page 0 keeps the note off every page until it is placed, and the rectangle serves only as a
    // size of 50 by 20. The note is the fifth annotation added, hence the 5 in Place. Placed on
    // page 2 with its top at 700 and its left at 100, it covers 100 to 150 across and 680 to 700
    // up, the corners checked below.
    PdfAnnotationPlace marker{0, 0, 0, 50, 20};
    list.AddText(marker, 1, "Marker", "placed by a marker");
    list.AddLaunch(first, "Job Costs.pdf", "", 1);
    const std::string model = dir.file("bracket.u3d");
    // The explicit length keeps the zero bytes, where a plain construction would stop after U3D.
    // The letters, five zeros, the word and the literal's closing zero make 3 + 5 + 5 + 1 = 14
    // bytes, the stream size checked at the end. The temporary stream closes with the statement,
    // so the file is complete before the model is added.
    std::ofstream(model, std::ios::binary) << std::string("U3D\0\0\0\0\0model", 14);
    PdfAnnotationPlace third{3, 100, 500, 300, 300};
    // The twelve numbers are a camera placement as PDF stores it: an identity rotation in the
    // first nine and a shift of -50 along the third axis in the last three. All twelve must arrive
    // in /C2W.
    list.Add3D(third, 1, model, "Front", {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, -50}, 50, 30, 0xFFFFFF, "");
    list.Add3D(third, 1, dir.file("missing.u3d"), "Front", {}, 0, 0, 0, "");  // nothing to show: not added
    list.Place(5, 2, 700, 100);
    list.Place(5, 0, 700, 100);  // page 0: nothing
    ASSERT_EQ(list.OUTPUTQ.size(), 1u);
    // One failing annotation does not stop the others: the checks below find everything else on
    // its page.
    EXPECT_EQ(list.Apply(tools), 1);  // the 3D model without a data file
    const std::string out = write("annots.pdf");

    QPDF q;
    q.processFile(out.c_str());
    std::vector<QPDFObjectHandle> pages = q.getAllPages();
    // qpdf returns a null object for a missing key, so a page without annotations yields an empty
    // list.
    auto subtypes = [](QPDFObjectHandle page) {
        std::vector<std::string> s;
        QPDFObjectHandle a = page.getKey("/Annots");
        for (int i = 0; a.isArray() && i < a.getArrayNItems(); ++i)
            s.push_back(a.getArrayItem(i).getKey("/Subtype").getName());
        return s;
    };
    // The order on a page is the order of adding. The jump to page 3 and the launch action are
    // both stored as /Link and differ only in their /A dictionary, so the launch is the fourth
    // entry, index 3.
    EXPECT_EQ(subtypes(pages[0]), (std::vector<std::string>{"/Text", "/Line", "/Link", "/Link"}));
    EXPECT_EQ(subtypes(pages[2]), (std::vector<std::string>{"/Link", "/3D"}));
    ASSERT_EQ(subtypes(pages[1]), (std::vector<std::string>{"/Text"}));
    const auto rect = pages[1].getKey("/Annots").getArrayItem(0).getKey("/Rect").getArrayAsRectangle();
    EXPECT_DOUBLE_EQ(rect.llx, 100);
    EXPECT_DOUBLE_EQ(rect.urx, 150);
    EXPECT_DOUBLE_EQ(rect.ury, 700);
    EXPECT_DOUBLE_EQ(rect.lly, 680);
    EXPECT_EQ(pages[2].getKey("/Annots").getArrayItem(0).getKey("/A").getKey("/URI").getStringValue(),
              "https://example.com/gl");
    QPDFObjectHandle launch = pages[0].getKey("/Annots").getArrayItem(3).getKey("/A");
    EXPECT_EQ(launch.getKey("/S").getName(), "/Launch");
    EXPECT_EQ(launch.getKey("/F").getUTF8Value(), "Job Costs.pdf");
    // The final 1 passed to AddLaunch asks for printing instead of opening.
    EXPECT_EQ(launch.getKey("/Win").getKey("/O").getStringValue(), "print");
    QPDFObjectHandle shown = pages[2].getKey("/Annots").getArrayItem(1);
    QPDFObjectHandle data = shown.getKey("/3DD");
    EXPECT_EQ(data.getDict().getKey("/Subtype").getName(), "/U3D");
    EXPECT_EQ(data.getStreamData(qpdf_dl_all)->getSize(), 14u);
    EXPECT_EQ(shown.getKey("/3DV").getKey("/XN").getUTF8Value(), "Front");
    EXPECT_EQ(shown.getKey("/3DV").getKey("/C2W").getArrayNItems(), 12);
    EXPECT_EQ(shown.getKey("/3DA").getKey("/A").getName(), "/PO");
}

// --- encryption -----------------------------------------------------------------------------

TEST_F(ToolsFixture, EncryptionAt128And256Bits) {
    const std::string plain = open(1);
    tools.Release();
    struct Case {
        int level;
        const char* expect;
    } cases[] = {{2, "AESv2"}, {3, "AESv3"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        PdfDocumentTools t;
        t.Init();
        ASSERT_EQ(t.ReadDocument(plain), 0);
        // Levels 2 and 3 fix the cipher themselves, AES with 128 and 256 bits, so the key length
        // of 40 passed along has no effect. The permissions are bits of the PDF standard: 4 allows
        // printing and 2048 printing at high resolution. Modifying is left out, which is why qpdf
        // must report it as not allowed.
        ASSERT_EQ(t.EnableSecurity(c.level, 40, 4 | 2048, "user pw", "owner pw"), 0);
        const std::string out = dir.file("enc" + std::to_string(c.level) + ".pdf");
        ASSERT_EQ(t.WriteDocument(false, -1, 2, 1, out), 0);
        const auto shown = test::runCommand({"qpdf", "--show-encryption", "--password=user pw", out}).output;
        EXPECT_NE(shown.find(c.expect), std::string::npos) << shown;
        EXPECT_NE(shown.find("print high resolution: allowed"), std::string::npos) << shown;
        EXPECT_NE(shown.find("modify other: not allowed"), std::string::npos) << shown;
        EXPECT_TRUE(test::runCommand({"qpdf", "--check", "--password=user pw", out}).status == 0);
        EXPECT_EQ(test::pdfText(out).find("Report page 1"), std::string::npos);  // no password, no text
        EXPECT_NE(test::pdfText(out, "user pw").find("Report page 1"), std::string::npos);

        PdfDocumentTools reader;
        reader.Init();
        // A missing password and a wrong one give the same return value and are told apart only by
        // LastError, which lets a caller decide whether to ask for a password or to report a
        // mistake.
        EXPECT_EQ(reader.ReadDocument(out), -1);
        EXPECT_EQ(reader.LastError(), PXCP_NEED_PASSWORD);
        PdfDocumentTools wrong;
        wrong.Init();
        EXPECT_EQ(wrong.ReadDocument(out, std::string("nope")), -1);
        EXPECT_EQ(wrong.LastError(), PXCP_WRONG_PASSWORD);
        PdfDocumentTools right;
        right.Init();
        // The owner password opens the file too, not only the user password that the command line
        // tools were given above.
        EXPECT_EQ(right.ReadDocument(out, std::string("owner pw")), 0);
        EXPECT_EQ(right.PageCount(), 1);
    }
}

TEST_F(ToolsFixture, AnEncryptionThatCannotBeMadeIsAFailure) {
    open(1);
    EXPECT_EQ(tools.EnableSecurity(1, 99, 0, "u", "o"), -1);  // no such key length
    EXPECT_EQ(tools.EnableSecurity(7, 128, 0, "u", "o"), -1);
    // The two refusals before this must not block a valid request on the same document. Revision 2
    // in the output below is the PDF standard's mark for 40-bit RC4 encryption.
    EXPECT_EQ(tools.EnableSecurity(1, 40, 4, "u", "o"), 0);  // RC4 40-bit, as asked
    const std::string out = dir.file("rc4.pdf");
    ASSERT_EQ(tools.WriteDocument(false, -1, 2, 1, out), 0);
    EXPECT_EQ(test::runCommand({"qpdf", "--check", "--password=u", out}).status, 0);
    const auto shown = test::runCommand({"qpdf", "--show-encryption", "--password=u", out}).output;
    EXPECT_NE(shown.find("R = 2"), std::string::npos) << shown;
}

// --- signatures -----------------------------------------------------------------------------

struct Identity {
    // Both pointers are owned and freed by the destructor; the OpenSSL free functions accept null,
    // so an identity that was never filled is fine. Pass it by reference, since a copy would free
    // the same objects a second time.
    EVP_PKEY* key = nullptr;
    X509* cert = nullptr;
    ~Identity() {
        EVP_PKEY_free(key);
        X509_free(cert);
    }
};

// Creates a key and a certificate that is its own issuer, valid for one hour from now. Signing
// must stay the last step because the signature covers every field set before it. Version 2 means
// X.509 v3, as the field counts from zero, and the subject name is changed in place inside the
// certificate.
void makeSelfSigned(Identity& id) {
    id.key = EVP_RSA_gen(2048);
    id.cert = X509_new();
    X509_set_version(id.cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(id.cert), 1);
    X509_gmtime_adj(X509_getm_notBefore(id.cert), 0);
    X509_gmtime_adj(X509_getm_notAfter(id.cert), 3600);
    X509_set_pubkey(id.cert, id.key);
    X509_NAME* name = X509_get_subject_name(id.cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("QRVGL Test"), -1, -1,
                               0);
    X509_set_issuer_name(id.cert, name);
    X509_sign(id.cert, id.key, EVP_sha256());
}

// Checks the detached signature of `pdf` against the certificate, as a recipient would.
bool signatureVerifies(const std::string& pdf, X509* trusted) {
    // No signature file means false, not an error, so callers can use this for a document that was
    // never signed.
    BIO* sig = BIO_new_file((pdf + ".p7s").c_str(), "rb");
    if (sig == nullptr) return false;
    CMS_ContentInfo* cms = d2i_CMS_bio(sig, nullptr);
    BIO_free(sig);
    BIO* content = BIO_new_file(pdf.c_str(), "rb");
    X509_STORE* store = X509_STORE_new();
    X509_STORE_add_cert(store, trusted);
    // CMS_BINARY checks the bytes as they are; without it line ends would be converted as for text
    // and a PDF would not match. The signer's certificate is taken from the signature itself, and
    // the store holds only the given one, so a signature by another identity fails. Unreadable
    // signature data leaves cms null and also gives false.
    const bool ok = cms != nullptr && CMS_verify(cms, nullptr, store, content, nullptr, CMS_BINARY) == 1;
    X509_STORE_free(store);
    BIO_free(content);
    CMS_ContentInfo_free(cms);
    return ok;
}

TEST_F(ToolsFixture, SignatureWithACertificateVerifies) {
    Identity id;
    makeSelfSigned(id);
    open(2);
    PXCp_Certificate cert{id.cert, id.key};
    // Page 3 does not exist in a two-page document and is refused; the next call uses -1, the last
    // page, and succeeds on the same object.
    EXPECT_EQ(tools.SignWithCertificate(&cert, 3, 0, {0, 100, 200, 0}, "Approved", "Office", "", ""), -1);
    ASSERT_EQ(tools.SignWithCertificate(&cert, -1, 0, {0, 100, 200, 0}, "Approved", "Office", "", ""), 0);
    const std::string out = write("signed.pdf");
    EXPECT_TRUE(signatureVerifies(out, id.cert));
    // Any change to the file breaks it.
    std::string bytes = test::readFile(out);
    // Flipping a single bit in the middle byte keeps the length the same, so only the content can
    // make the check fail.
    bytes[bytes.size() / 2] ^= 1;
    FILE* f = std::fopen(out.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    EXPECT_FALSE(signatureVerifies(out, id.cert));
    // The openssl command agrees.
    BIO* pem = BIO_new_file(dir.file("cert.pem").c_str(), "wb");
    // The certificate is self-signed and therefore serves as its own authority for -CAfile. The
    // BIO must be freed before the command runs so that the file is fully written.
    PEM_write_bio_X509(pem, id.cert);
    BIO_free(pem);
    const std::string fresh = dir.file("signed2.pdf");
    PdfDocumentTools again;
    again.Init();
    ASSERT_EQ(again.ReadDocument(dir.file("Report.pdf")), 0);
    ASSERT_EQ(again.SignWithCertificate(&cert, 1, 0, {}, "", "", "", ""), 0);
    ASSERT_EQ(again.WriteDocument(false, -1, 2, 1, fresh), 0);
    const auto r = test::runCommand({"openssl", "cms", "-verify", "-binary", "-inform", "DER", "-in", fresh + ".p7s",
                                     "-content", fresh, "-CAfile", dir.file("cert.pem"), "-out", "/dev/null"});
    EXPECT_EQ(r.status, 0) << r.output;
}

// The signature is saved only once its document is in place: a document that cannot take the
// target's place leaves the signature beside the target as it was, never one of a document that
// is not there.
TEST_F(ToolsFixture, ASignedDocumentThatCannotBePutInPlaceLeavesTheSignatureAsItWas) {
    Identity id;
    makeSelfSigned(id);
    open(1);
    PXCp_Certificate cert{id.cert, id.key};
    ASSERT_EQ(tools.SignWithCertificate(&cert, 1, 0, {}, "", "", "", ""), 0);
    const std::string target = dir.file("signed.pdf");
    std::filesystem::create_directories(target);  // the document's rename over it fails
    std::ofstream(target + "/held") << "keeps the folder from being replaced";
    std::ofstream(target + ".p7s") << "the signature of the document there before";

    EXPECT_NE(tools.WriteDocument(false, -1, 2, 1, target), 0);
    EXPECT_EQ(test::readFile(target + ".p7s"), "the signature of the document there before");
    EXPECT_TRUE(std::filesystem::is_directory(target));
}

// Saves of "pair.pdf" in the folder from an old and a new source, signed with a self-signed identity
// or not; a save may run in a child process ended (SIGKILL) just before one of its steps.
class PairSaves {
public:
    // The two sources differ in page count and text, so the saved files can never be equal byte
    // for byte, which is what tells an old document from a new one after a kill.
    explicit PairSaves(const test::ScratchFolder& dir)
        : target(dir.file("pair.pdf")),
          oldSource(test::makePdf(dir, "Old.pdf", 1, "Old")),
          newSource(test::makePdf(dir, "New.pdf", 2, "New")) {
        makeSelfSigned(id);
    }

    // Every save uses a new tools object and the same target, so each one replaces what the
    // previous save left. Any failing stage returns false.
    bool save(const std::string& source, bool sign) {
        PXCp_Certificate cert{id.cert, id.key};
        PdfDocumentTools t;
        t.Init();
        if (t.ReadDocument(source) != 0) return false;
        if (sign && t.SignWithCertificate(&cert, 1, 0, {}, "", "", "", "") != 0) return false;
        return t.WriteDocument(false, -1, 2, 1, target) == 0;
    }

    // save() in a child process ended just before its step numbered `step`: true when it ran to its
    // end (`killed` counts the child ended by the signal).
    bool saveKilledBefore(int step, const std::string& source, bool sign, int& killed) {
        // Buffered output is flushed before the fork, otherwise the child would hold a second copy
        // of it and might print it again.
        std::fflush(nullptr);
        const pid_t child = ::fork();
        if (child < 0) {
            ADD_FAILURE() << "no child process";
            return false;
        }
        if (child == 0) {
            // Armed after the fork and just before the save, so the count starts with the save's
            // own steps and the parent is unaffected. _exit then leaves without running the exit
            // handlers and static destructors inherited from the test program.
            stepsToKill.store(step);
            ::_exit(save(source, sign) ? 0 : 3);
        }
        int status = 0;
        EXPECT_EQ(::waitpid(child, &status, 0), child);
        // Adds 1 only for a child ended by SIGKILL. A child that exits by itself with 3, because
        // its save failed, is reported as a test failure but still returns true, which ends the
        // caller's loop.
        killed += WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        if (WIFEXITED(status)) { EXPECT_EQ(WEXITSTATUS(status), 0); }
        return WIFEXITED(status);
    }

    Identity id;
    const std::string target, oldSource, newSource;
};

// A signed document saved over a signed one (or an unsigned over a signed one), the process killed
// before each step of the save in turn: what stands is the old pair, the new pair, or a document
// without a signature — never a document beside a signature that is not its own.
TEST_F(ToolsFixture, AProcessKilledAtAnyStepOfASignedSaveLeavesNoDocumentBesideAnothersSignature) {
    // Each round restores the signed old pair, then kills the save one step later than the round
    // before, until a save gets through. If a save took four such steps, rounds 1 to 4 would be
    // killed and round 5 would complete. The limit of 12 ends the loop should that never happen.
    PairSaves pair(dir);
    for (const bool newSigned : {true, false}) {
        bool completed = false;
        int kills = 0;
        for (int step = 1; step <= 12 && !completed; ++step) {
            SCOPED_TRACE(testing::Message()
                         << (newSigned ? "signed" : "unsigned") << " save killed before step " << step);
            ASSERT_TRUE(pair.save(pair.oldSource, true));
            ASSERT_TRUE(signatureVerifies(pair.target, pair.id.cert));
            const std::string old = test::readFile(pair.target);
            removeLeftoverSaves(dir.path());  // what the last kill left: each run takes the same steps
            completed = pair.saveKilledBefore(step, pair.newSource, newSigned, kills);
            const bool oldDocument = test::readFile(pair.target) == old;
            const bool signature = std::filesystem::exists(pair.target + ".p7s");
            // A missing signature is accepted at any point; one that is present must verify
            // against whichever document stands there, old or new.
            EXPECT_TRUE(!signature || signatureVerifies(pair.target, pair.id.cert))
                << "a signature that is not its document's";
            EXPECT_TRUE(oldDocument || test::qpdfCheckPasses(pair.target));
            if (completed) {
                EXPECT_FALSE(oldDocument);
                EXPECT_EQ(signature, newSigned);
            }
        }
        EXPECT_TRUE(completed) << "the save never ran to its end";
        // The lower limit on kills guards the test itself: if the steps were no longer counted,
        // the first save would complete at once and prove nothing.
        EXPECT_GE(kills, newSigned ? 3 : 2) << "killed before the signature set aside, the document and its signature";
    }
}

// What a signed save killed part way left beside the document (its own temporary file, the new
// signature's, the old signature set aside) is swept by the next save onto the same name, signed or
// not, as every whole-file save sweeps what a killed one left of its file.
TEST_F(ToolsFixture, TheNextSaveSweepsWhatAKilledSignedSaveLeft) {
    PairSaves pair(dir);
    // Lists the temporary files by the ".saving." in their names, read anew from the folder at
    // every call.
    auto leftovers = [&] {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir.path()))
            if (e.path().filename().string().find(".saving.") != std::string::npos)
                names.push_back(e.path().filename().string());
        return names;
    };
    for (const bool nextSigned : {true, false}) {
        int signatureLeftovers = 0, kills = 0;
        bool completed = false;
        for (int step = 1; step <= 12 && !completed; ++step) {
            SCOPED_TRACE(testing::Message() << "killed before step " << step << ", the next save "
                                            << (nextSigned ? "signed" : "unsigned"));
            ASSERT_TRUE(pair.save(pair.oldSource, true));
            ASSERT_TRUE(leftovers().empty());
            // The killed save is always signed, so that it can leave signature files behind; only
            // the save that follows varies between signed and unsigned.
            completed = pair.saveKilledBefore(step, pair.newSource, true, kills);
            // The prefix picks out the files belonging to the signature and skips the document's
            // own temporary file. Their total over all kills must reach 2, otherwise the sweep
            // would have been tested without any signature file to remove.
            for (const std::string& name : leftovers()) signatureLeftovers += name.starts_with(".pair.pdf.p7s.saving.");
            ASSERT_TRUE(pair.save(pair.oldSource, nextSigned));
            EXPECT_TRUE(leftovers().empty()) << testing::PrintToString(leftovers());
            removeLeftoverSaves(dir.path());  // each run takes the same steps
        }
        EXPECT_TRUE(completed) << "the save never ran to its end";
        EXPECT_GE(signatureLeftovers, 2) << "no kill left the signatures' temporary files";
    }
}

TEST_F(ToolsFixture, SignatureWithAPkcs12File) {
    Identity id;
    makeSelfSigned(id);
    // The zeros leave the encryption algorithms and iteration counts to OpenSSL's defaults. The
    // password given here is the one SignWithPfx has to be passed below.
    PKCS12* p12 = PKCS12_create("pfx pw", "QRVGL", id.key, id.cert, nullptr, 0, 0, 0, 0, 0);
    ASSERT_NE(p12, nullptr);
    BIO* out = BIO_new_file(dir.file("id.pfx").c_str(), "wb");
    i2d_PKCS12_bio(out, p12);
    // Freeing the BIO closes the file, which must happen before the signing calls read it.
    BIO_free(out);
    PKCS12_free(p12);
    open(1);
    // A wrong password and a missing file are both refused, and neither may keep the same object
    // from signing with the right ones afterwards. The result is then verified against the
    // certificate that went into the file.
    EXPECT_EQ(tools.SignWithPfx(1, 0, {}, dir.file("id.pfx"), "wrong", "", "", "", ""), -1);
    EXPECT_EQ(tools.SignWithPfx(1, 0, {}, dir.file("missing.pfx"), "pfx pw", "", "", "", ""), -1);
    ASSERT_EQ(tools.SignWithPfx(1, 0, {}, dir.file("id.pfx"), "pfx pw", "", "", "", ""), 0);
    const std::string pdf = write("pfx.pdf");
    EXPECT_TRUE(signatureVerifies(pdf, id.cert));
}

}  // namespace
}  // namespace qrv
