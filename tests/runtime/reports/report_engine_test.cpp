/*
 * Drives a Report through open, print, endPage and close and checks what it leaves behind: the
 * page model with its bands, boxes and drawing order, and the list of page files. Most tests share
 * a fixture whose detail text comes from a bound string, so that string has to be set before each
 * print. In the fixture a recording writer and a naming lambda take the place of real page files;
 * the page file tests near the end write to real folders. A page joins pages() when it is
 * finished, which is why the tests call endPage before they look at the last one. The group tests
 * add header and footer bands and let a change in a bound value bring them out.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/runtime/reports/report_test_support.h"
#include "runtime/reports/report.h"
#include "runtime/reports/report_paper.h"

namespace qrv {
namespace {

using testing::FixedMeasurer;
using testing::RecordingWriter;

// The expected positions below rest on the listing's layout: a detail area that starts at 500,
// 1000 and is 1000 high, details 200 high and a footer at 2100. Five details therefore fill a
// page. Tests that change the area or a band do so on a report that is already open but has
// printed nothing yet.
class ListingTest : public ::testing::Test {
protected:
    // Writer and naming routine are set before open so that they cover the first page too. The
    // lambda logs each page number it is asked for, which lets a test see whether and in what
    // order names were requested.
    void SetUp() override {
        testing::buildListing(rpt, &line);
        rpt.setPageWriter(writer);
        rpt.setPageFileNaming([this](int pageNo) {
            names.push_back(pageNo);
            return "page-" + std::to_string(pageNo);
        });
        rpt.open();
    }
    void printLines(int n) {
        for (int i = 1; i <= n; ++i) {
            line = "line " + std::to_string(i);
            rpt.print("Detail");
        }
    }

    Report rpt{"PrintListing"};
    // The layout was given the address of this string, so it must stay in place while the report
    // prints.
    std::string line;
    std::shared_ptr<RecordingWriter> writer = std::make_shared<RecordingWriter>();
    std::vector<int> names;
};

// At five details a page, 12 details make pages of 5, 5 and 2.
TEST_F(ListingTest, DetailsFlowOntoNewPagesWithHeaderAndFooterOnEach) {
    printLines(12);
    rpt.endPage();
    ASSERT_EQ(rpt.pages().size(), 3u);
    for (const Page& p : rpt.pages()) {
        EXPECT_EQ(p.bandCount("Header"), 1);
        EXPECT_EQ(p.bandCount("Footer"), 1);
        EXPECT_EQ(p.findText("Page:")->box.y, 2100);
        EXPECT_EQ(p.findText(std::to_string(p.number))->control, "?PageNo");
    }
    EXPECT_EQ(rpt.pages()[0].bandCount("Detail"), 5);
    EXPECT_EQ(rpt.pages()[2].bandCount("Detail"), 2);
    EXPECT_NE(rpt.pages()[1].findText("line 6"), nullptr);
    // The naming routine is asked once per page, in order, and every page is written under its name.
    EXPECT_EQ(names, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(rpt.pageFiles(), (std::vector<std::string>{"page-1", "page-2", "page-3"}));
    ASSERT_EQ(writer->written.size(), 3u);
    EXPECT_EQ(writer->written[2], (std::pair<int, std::string>{3, "page-3"}));
}

TEST_F(ListingTest, PositionsArePageCoordinates) {
    printLines(2);
    rpt.endPage();
    const Page& p = rpt.pages()[0];
    EXPECT_EQ(p.width, 8500);
    EXPECT_EQ(p.height, 11000);
    EXPECT_EQ(p.findText("Listing")->box, (ReportRect{500, 500, 4000, 200}));
    // area.x + control.x, area.y then one detail height further down
    EXPECT_EQ(p.findText("line 1")->box, (ReportRect{600, 1000, 5000, 200}));
    EXPECT_EQ(p.findText("line 2")->box, (ReportRect{600, 1200, 5000, 200}));
    // Texts that share a row come out on one line with a space between them: "Page:" and "1" are
    // two controls of the footer.
    EXPECT_EQ(p.plainText(), "Listing\nline 1\nline 2\nPage: 1\n");
}

TEST_F(ListingTest, ABandThatDoesNotFitGoesToTheNextPage) {
    rpt.band("Detail").at.h = 300;  // three fit in 1000, the fourth does not
    printLines(4);
    rpt.endPage();
    ASSERT_EQ(rpt.pages().size(), 2u);
    EXPECT_EQ(rpt.pages()[0].bandCount("Detail"), 3);
    // After the break the flow starts again at the top of the area, at 1000. Three bands used 900
    // of page 1, and the 100 left over there is not carried along.
    EXPECT_EQ(rpt.pages()[1].findText("line 4")->box.y, 1000);
}

// A band of 1500 can fit in no area of 1000, so waiting for a page with room would never end. It
// is printed on an empty page instead, and the second one moves to a page of its own.
TEST_F(ListingTest, ABandTallerThanTheAreaPrintsAloneOnItsPage) {
    rpt.band("Detail").at.h = 1500;
    printLines(2);
    rpt.endPage();
    ASSERT_EQ(rpt.pages().size(), 2u);
    EXPECT_EQ(rpt.pages()[0].bandCount("Detail"), 1);
}

TEST_F(ListingTest, ExplicitBreaksAndPageBeforeAfter) {
    printLines(1);
    rpt.pageBreak();
    printLines(1);
    // pageAfter acts once its own band is down: the third detail joins the second on page 2 and
    // then ends that page, which gives the counts 1, 2 and 1.
    rpt.band("Detail").pageAfter = true;
    printLines(1);
    rpt.band("Detail").pageAfter = false;
    rpt.band("Detail").pageBefore = true;
    printLines(1);  // already a new page: no empty page between
    rpt.endPage();
    ASSERT_EQ(rpt.pages().size(), 3u);
    EXPECT_EQ(rpt.pages()[0].bandCount("Detail"), 1);
    EXPECT_EQ(rpt.pages()[1].bandCount("Detail"), 2);
    EXPECT_EQ(rpt.pages()[2].bandCount("Detail"), 1);
}

// Neither a break nor endPage starts a page by itself. The naming routine is not asked either, so
// a routine that creates its file on request leaves no stray file.
TEST_F(ListingTest, NothingPrintedMakesNoPage) {
    rpt.pageBreak();
    rpt.endPage();
    EXPECT_TRUE(rpt.pages().empty());
    EXPECT_TRUE(names.empty());
}

TEST_F(ListingTest, CloseDropsTheUnfinishedPage) {
    printLines(7);  // one finished page, one open
    rpt.close();
    EXPECT_EQ(rpt.pages().size(), 1u);
    EXPECT_EQ(names.size(), 1u);
    EXPECT_THROW(rpt.print("Detail"), ReportError);
}

TEST_F(ListingTest, ControlsChangedWhileRunningShowFromTheNextPrint) {
    // The reference stays bound to the control inside the band, so each change below takes effect
    // at the next print, while texts already on the page keep what they were printed with.
    auto& c = rpt.control("?Line");
    printLines(1);
    // With no use function the control shows its text. Once use is set again further down, its
    // value wins over "fixed".
    c.use = nullptr;
    c.text = "fixed";
    c.at.x = 2000;
    c.at.w = 900;
    c.font.color = 255;
    c.fill = 0xFFFF00;
    rpt.print("Detail");
    c.hidden = true;
    rpt.print("Detail");
    c.hidden = false;
    c.use = [] { return Value(Decimal::fromString("-1234.5")); };
    c.picture = "@n-12.2";
    rpt.print("Detail");
    rpt.control("?Title").text = "Second title";
    rpt.endPage();

    const Page& p = rpt.pages()[0];
    EXPECT_EQ(p.findText("line 1")->box.x, 600);
    const TextRun* fixed = p.findText("fixed");
    ASSERT_NE(fixed, nullptr);
    // The x is the area's 500 plus the control's new 2000, and the y is the second detail's place,
    // 1000 + 200.
    EXPECT_EQ(fixed->box, (ReportRect{2500, 1200, 900, 200}));
    EXPECT_EQ(fixed->font.color, 255);
    EXPECT_EQ(fixed->fill, 0xFFFF00);
    EXPECT_EQ(p.bandCount("Detail"), 4);  // the hidden control's band still takes its place
    EXPECT_EQ(p.texts.size(), 6u);  // title, line 1, fixed, amount, "Page:", "1"
    ASSERT_NE(p.findText("   -1,234.50"), nullptr);  // the picture's width, right-aligned
    // Fourth detail: 1000 + 3 * 200. It would be at 1400 if the band with the hidden control had
    // taken no height.
    EXPECT_EQ(p.findText("   -1,234.50")->box.y, 1600);
    EXPECT_NE(p.findText("Listing"), nullptr);  // the header printed before the change
}

TEST_F(ListingTest, HiddenBandsPrintNothingAndBandColourFillsTheBand) {
    rpt.band("Detail").hidden = true;
    printLines(1);
    rpt.band("Detail").hidden = false;
    rpt.band("Detail").fill = 14155735;
    printLines(1);
    rpt.endPage();
    const Page& p = rpt.pages()[0];
    EXPECT_EQ(p.bandCount("Detail"), 1);
    ASSERT_EQ(p.boxes.size(), 1u);
    // The fill spans the whole band and not just the text, which starts at 600. The y of 1000 also
    // shows that a hidden band takes no height, unlike a band whose control is hidden.
    EXPECT_EQ(p.boxes[0].box, (ReportRect{500, 1000, 7500, 200}));
    EXPECT_EQ(p.boxes[0].fill, 14155735);
    // A band's colour makes a box without an outline.
    EXPECT_EQ(p.boxes[0].lineColor, kNoColor);
    // the fill lies under the band's text
    ASSERT_GE(p.order.size(), 3u);
    // Place 0 is the header's title, so place 1 is the first thing the detail band draws.
    EXPECT_EQ(p.order[1].kind, DrawKind::Box);
}

TEST_F(ListingTest, LinesBoxesAndImagesLandInThePageModel) {
    auto& d = rpt.band("Detail");
    // A line's end points come from its rectangle: x runs from 500 + 0 to 500 + 7500, and with
    // height 0 both ends lie at 1000 + 190.
    d.add({.name = "?Rule", .kind = ReportControlKind::Line, .at = {0, 190, 7500, 0}, .lineWidth = 20});
    d.add({.name = "?Frame", .kind = ReportControlKind::Box, .at = {10, 10, 100, 100}, .fill = 0xC0C0C0});
    // Built in two steps: GCC 12 takes the string of a designated initialiser past several others for
    // uninitialised (-Wmaybe-uninitialized) when it optimises.
    ReportControl logo{.name = "?Logo", .kind = ReportControlKind::Image, .at = {7000, 0, 200, 200}};
    logo.imageFile = "logo.png";
    d.add(logo);
    printLines(1);
    rpt.endPage();
    const Page& p = rpt.pages()[0];
    ASSERT_EQ(p.lines.size(), 1u);
    EXPECT_EQ(p.lines[0].x1, 500);
    EXPECT_EQ(p.lines[0].y1, 1190);
    EXPECT_EQ(p.lines[0].x2, 8000);
    EXPECT_EQ(p.lines[0].width, 20);
    ASSERT_EQ(p.boxes.size(), 1u);
    EXPECT_EQ(p.boxes[0].box, (ReportRect{510, 1010, 100, 100}));
    EXPECT_EQ(p.boxes[0].fill, 0xC0C0C0);
    ASSERT_EQ(p.images.size(), 1u);
    EXPECT_EQ(p.images[0].file, "logo.png");
}

TEST_F(ListingTest, LandscapeTurnsThePaper) {
    // The report is open by now, but no page has been started, so the first page already takes the
    // turned size.
    rpt.landscape = true;
    printLines(1);
    rpt.endPage();
    EXPECT_EQ(rpt.pages()[0].width, 11000);
    EXPECT_EQ(rpt.pages()[0].height, 8500);
    EXPECT_TRUE(rpt.pages()[0].landscape);
    EXPECT_TRUE(rpt.setPaper(kPaperLegal));
    // Legal paper is 8500 by 14000 upright; landscape stays in force when the paper changes, so
    // the two sides come back swapped.
    EXPECT_EQ(rpt.pageHeight(), 8500);
    EXPECT_EQ(rpt.pageWidth(), 14000);
    // An unknown code is refused and leaves the paper set before in place.
    EXPECT_FALSE(rpt.setPaper(999));
    EXPECT_EQ(rpt.paperCode, kPaperLegal);
}

// The report runs turn a portrait layout to landscape by widening the detail area, moving the
// footer up and stretching every position by a factor; the page header keeps its own place.
TEST_F(ListingTest, ALayoutTurnedToLandscapeWhileOpen) {
    rpt.landscape = true;
    rpt.area.w += 2500;
    rpt.area.h -= 500;
    rpt.band("Footer").at.y -= 500;
    // Saved before the stretch because forEachBand visits the page header as well; it is put back
    // afterwards.
    int headerX = rpt.band("Header").at.x;
    rpt.forEachBand([](ReportBand& b) { b.at.x = static_cast<int>(b.at.x * 1.3); });
    rpt.forEachControl([](ReportBand&, ReportControl& c) {
        c.at.x = static_cast<int>(c.at.x * 1.3);
        // Widths of 10 or less are left as they are, so narrow items move with the layout but do
        // not get thicker.
        if (c.at.w > 10) c.at.w = static_cast<int>(c.at.w * 1.3);
    });
    rpt.band("Header").at.x = headerX;
    printLines(1);
    rpt.endPage();
    const Page& p = rpt.pages()[0];
    EXPECT_EQ(p.width, 11000);
    EXPECT_EQ(p.findText("Listing")->box, (ReportRect{500, 500, 5200, 200}));
    // The detail area keeps its x of 500, so only the control's offset grows: 500 + 100 * 1.3 =
    // 630, and the width becomes 5000 * 1.3 = 6500.
    EXPECT_EQ(p.findText("line 1")->box, (ReportRect{630, 1000, 6500, 200}));
    EXPECT_EQ(p.findText("Page:")->box,
              (ReportRect{650 + 7800, 1600, 780, 200}));  // footer band and control both stretched
}

TEST_F(ListingTest, FormBandLiesUnderEveryPage) {
    // Six details need two pages, so the loop below sees the form on a page that the flow started
    // as well as on the first. The form comes ahead of the page header in both the drawing order
    // and the band list.
    auto& form = rpt.addBand(BandKind::Form, "Form", {0, 0, 8500, 11000});
    form.add({.name = "?Border", .kind = ReportControlKind::Box, .at = {250, 250, 8000, 10500}});
    printLines(6);
    rpt.endPage();
    for (const Page& p : rpt.pages()) {
        ASSERT_FALSE(p.order.empty());
        EXPECT_EQ(p.order[0].kind, DrawKind::Box);
        EXPECT_EQ(p.bands[0].name, "Form");
    }
}

TEST_F(ListingTest, UnknownNamesAndEnginePrintedBandsAreErrors) {
    EXPECT_THROW(rpt.print("NoSuchBand"), ReportError);
    EXPECT_THROW(rpt.control("?Nothing"), ReportError);
    // The header band exists, but the engine prints it itself with each page, so asking for it by
    // name is refused.
    EXPECT_THROW(rpt.print("Header"), ReportError);
    EXPECT_THROW(rpt.addBand(BandKind::PageHeader, "Header2", {}), ReportError);
}

// ------------------------------------------------------------------ group breaks

class BreakTest : public ListingTest {
protected:
    // The base SetUp has already opened the report; the group bands and the break are added before
    // the first print. The area of 5000 keeps the short sequences on one page, free of page
    // headers and footers in between.
    void SetUp() override {
        ListingTest::SetUp();
        rpt.area.h = 5000;
        auto& gh = rpt.addBand(BandKind::GroupHeader, "AccountHeader", {0, 0, 7500, 200});
        // The account is read when the band prints, not when the control is added.
        gh.add({.name = "?Account", .at = {0, 0, 3000, 200}, .use = [this] { return Value("Account " + account); }});
        auto& gf = rpt.addBand(BandKind::GroupFooter, "AccountTotals", {0, 0, 7500, 200});
        gf.add({.name = "?Total", .at = {0, 0, 3000, 200}, .use = [this] {
                    return Value("Total " + std::to_string(total));
                }});
        // The value function is compared between prints of details, and a change closes the group
        // with the footer band and opens the next with the header band, both found by name.
        rpt.addBreak(
            "ByAccount", [this] { return Value(account); }, "AccountHeader", "AccountTotals");
    }
    // The variables change before print, and the break is noticed inside print. After 5 and 7 for
    // account 1000, posting 1 to 2000 sets total to 1 first, so the footer that closes 1000 reads
    // "Total 1" and not "Total 12".
    void post(const std::string& acct, int amount) {
        if (acct != account) total = 0;
        account = acct;
        total += amount;
        line = acct + ":" + std::to_string(amount);
        rpt.print("Detail");
    }
    std::vector<std::string> bandSequence() {
        std::vector<std::string> out;
        for (const Page& p : rpt.pages())
            for (const PrintedBand& b : p.bands) out.push_back(b.name);
        return out;
    }
    std::string account;
    int total = 0;
};

TEST_F(BreakTest, HeadersAndFootersAroundEachGroup) {
    post("1000", 5);
    post("1000", 7);
    post("2000", 1);
    // endPage also closes the group still open, which is why the last AccountTotals comes before
    // the page footer.
    rpt.endPage();
    EXPECT_EQ(bandSequence(), (std::vector<std::string>{"Header", "AccountHeader", "Detail", "Detail", "AccountTotals",
                                                        "AccountHeader", "Detail", "AccountTotals", "Footer"}));
    // The footer prints when the break is seen: the group's own totals must be printed by the
    // procedure before it changes the variables, as the first footer here shows the new group.
    EXPECT_NE(rpt.pages()[0].findText("Account 2000"), nullptr);
}

TEST(ReportBreaks, NestedBreaksCloseInnermostFirst) {
    std::string line, dept, account;
    Report rpt("Nested");
    testing::buildListing(rpt, &line);
    rpt.area.h = 5000;
    rpt.addBand(BandKind::GroupHeader, "DeptHeader", {0, 0, 7500, 100});
    rpt.addBand(BandKind::GroupFooter, "DeptFooter", {0, 0, 7500, 100});
    rpt.addBand(BandKind::GroupHeader, "AccountHeader", {0, 0, 7500, 100});
    rpt.addBand(BandKind::GroupFooter, "AccountFooter", {0, 0, 7500, 100});
    // Breaks are added from the outermost inwards, and this order decides the nesting: a change in
    // ByDept also ends and restarts ByAccount.
    rpt.addBreak(
        "ByDept", [&] { return Value(dept); }, "DeptHeader", "DeptFooter");
    rpt.addBreak(
        "ByAccount", [&] { return Value(account); }, "AccountHeader", "AccountFooter");
    rpt.open();
    for (auto [d, a] : {std::pair{"D1", "1000"}, {"D1", "2000"}, {"D2", "2000"}}) {
        dept = d;  // same account, new department: both groups restart
        account = a;
        rpt.print("Detail");
    }
    rpt.endPage();
    std::vector<std::string> seq;
    for (const PrintedBand& b : rpt.pages()[0].bands) seq.push_back(b.name);
    // At the third row footers run from the inside out, AccountFooter then DeptFooter, and headers
    // from the outside in, although the account is still 2000.
    EXPECT_EQ(seq, (std::vector<std::string>{"Header", "DeptHeader", "AccountHeader", "Detail", "AccountFooter",
                                             "AccountHeader", "Detail", "AccountFooter", "DeptFooter", "DeptHeader",
                                             "AccountHeader", "Detail", "AccountFooter", "DeptFooter", "Footer"}));
}

TEST_F(BreakTest, GroupBandsPaginateLikeDetails) {
    // Each band is 200 high. Page 1 takes the header, the detail and the footer of 1000; page 2
    // takes the header and detail of 2000 and the footer that endPage adds.
    rpt.area.h = 600;  // three bands a page
    post("1000", 1);  // header + detail
    post("2000", 1);  // footer on page 1, header on page 2
    rpt.endPage();
    ASSERT_EQ(rpt.pages().size(), 2u);
    EXPECT_EQ(rpt.pages()[0].bandCount("AccountTotals"), 1);
    EXPECT_EQ(rpt.pages()[1].bandCount("AccountHeader"), 1);
    EXPECT_EQ(rpt.pages()[1].bandCount("AccountTotals"), 1);
}

// ------------------------------------------------------------------ page files

TEST(ReportPageFiles, WithoutANamingRoutineThePagesGoToAPrivateFolder) {
    std::string line = "x";
    std::string folder;
    {
        // The inner scope ends the report's life before the folder is checked, since the folder
        // goes when the report does. Six details give two pages and so two files.
        Report rpt("Private");
        testing::buildListing(rpt, &line);
        rpt.open();
        for (int i = 0; i < 6; ++i) rpt.print("Detail");
        rpt.endPage();
        ASSERT_EQ(rpt.pageFiles().size(), 2u);
        std::filesystem::path first(rpt.pageFiles()[0]);
        folder = first.parent_path();
        EXPECT_EQ(first.filename(), "page0001.wmf");
        auto perms = std::filesystem::status(folder).permissions();
        // Neither the group nor others have any rights on the folder; its owner alone can read the
        // pages.
        EXPECT_EQ(perms & std::filesystem::perms::group_all, std::filesystem::perms::none);
        EXPECT_EQ(perms & std::filesystem::perms::others_all, std::filesystem::perms::none);
        std::ifstream in(first, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), {});
        EXPECT_EQ(bytes.substr(0, 4), std::string("\xD7\xCD\xC6\x9A", 4));  // a placeable metafile
        EXPECT_NE(bytes.find("Page:"), std::string::npos);
        for (const auto& f : rpt.pageFiles()) std::filesystem::remove(f);
    }
    EXPECT_FALSE(std::filesystem::exists(folder));  // emptied by its owner, removed with the report
}

TEST(ReportPageFiles, ANamingRoutineThatGivesNoNameIsAnError) {
    std::string line = "x";
    Report rpt("NoName");
    testing::buildListing(rpt, &line);
    // The empty name comes to light in endPage, when the page is finished and named; print itself
    // succeeds.
    rpt.setPageFileNaming([](int) { return std::string(); });
    rpt.open();
    rpt.print("Detail");
    EXPECT_THROW(rpt.endPage(), PageFileError);
}

TEST(ReportPageFiles, APageThatCannotBeWrittenIsAnErrorAndStaysListedForCleanUp) {
    struct FailingWriter : PageWriter {
        void write(const Page&, const std::string& path) override { throw PageFileError("disk full writing " + path); }
    };
    std::string line = "x";
    Report rpt("Failing");
    testing::buildListing(rpt, &line);
    rpt.setPageWriter(std::make_shared<FailingWriter>());
    rpt.setPageFileNaming([](int n) { return "page" + std::to_string(n); });
    rpt.open();
    rpt.print("Detail");
    EXPECT_THROW(rpt.endPage(), PageFileError);
    // The name is listed although the write failed, so the caller can still remove a partly
    // written file.
    EXPECT_EQ(rpt.pageFiles(), (std::vector<std::string>{"page1"}));
}

TEST(ReportPageFiles, ExclusiveCreationRefusesAnExistingFileOrLink) {
    std::string folder = makePrivateTempFolder("qrvtest-");
    std::string target = folder + "/target";
    std::string link = folder + "/link";
    // The link points at a file that does not exist yet. A plain create would follow it and make
    // the target, so the test checks both that the call throws and that the target is still
    // absent.
    std::filesystem::create_symlink(target, link);
    EXPECT_THROW(createFileExclusive(link), PageFileError);
    EXPECT_FALSE(std::filesystem::exists(target));
    createFileExclusive(target);
    EXPECT_THROW(createFileExclusive(target), PageFileError);
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace qrv
