// Page files: written by WmfWriter, read by libwmf and by the page-file reader, drawn by cairo.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cstring>

#include "pdf/page_file_reader.h"
#include "pdf/wmf_render.h"
#include "tests/pdf/pdf_test_support.h"
#include "runtime/reports/report_font.h"
#include "runtime/reports/wmf_cp1252.h"
#include "runtime/reports/wmf_writer.h"

namespace qrv {
namespace {

using test::ScratchFolder;

// Lets an independent reader judge the writer's output: wmf2svg converts a sample page, and the
// texts must come out whole in the SVG.
TEST(WmfWriter, PageFileIsReadByLibwmf) {
    ScratchFolder dir;
    const std::string page = test::writeSamplePage(dir.file("p.wmf"), {"1000-00 Cash  12.50", "Caf\xC3\xA9 5"});
    // libwmf looks for the standard PostScript fonts; a ghostscript-style font map points it at
    // the installed Liberation fonts.
    const std::string fonts = "/usr/share/fonts/truetype/liberation2/";
    std::string fontmap;
    for (const char* f : {"Helvetica LiberationSans-Regular", "Helvetica-Bold LiberationSans-Bold",
                          "Helvetica-Oblique LiberationSans-Italic", "Helvetica-BoldOblique LiberationSans-BoldItalic",
                          "Times-Roman LiberationSerif-Regular", "Times-Bold LiberationSerif-Bold",
                          "Times-Italic LiberationSerif-Italic", "Times-BoldItalic LiberationSerif-BoldItalic",
                          "Courier LiberationMono-Regular", "Courier-Bold LiberationMono-Bold",
                          "Courier-Oblique LiberationMono-Italic", "Courier-BoldOblique LiberationMono-BoldItalic",
                          "Symbol LiberationSerif-Regular", "ZapfDingbats LiberationSans-Regular"}) {
        const std::string entry = f;
        const size_t sp = entry.find(' ');
        // Each pair is split at its space into a line such as "/Helvetica
        // (/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf) ;".
        fontmap += "/" + entry.substr(0, sp) + " (" + fonts + entry.substr(sp + 1) + ".ttf) ;\n";
    }
    {
        FILE* fm = std::fopen(dir.file("Fontmap").c_str(), "w");
        std::fputs(fontmap.c_str(), fm);
        // Closing writes out the buffered text; wmf2svg must find the map complete when it starts.
        std::fclose(fm);
    }
    const auto r =
        test::runCommand({"wmf2svg", "--wmf-gs-fontmap=" + dir.file("Fontmap"), "-o", dir.file("p.svg"), page});
    ASSERT_EQ(r.status, 0) << r.output;
    const std::string svg = test::readFile(dir.file("p.svg"));
    EXPECT_NE(svg.find("General Ledger Trial Balance"), std::string::npos);
    EXPECT_NE(svg.find("1000-00 Cash"), std::string::npos);
    EXPECT_NE(svg.find("Total 1,234.56"), std::string::npos);
}

TEST(WmfWriter, TextIsStoredInWindows1252) {
    // é becomes the single byte E9, the euro sign 80 and the long dash 97, where UTF-8 needs two
    // or three bytes for each.
    EXPECT_EQ(utf8ToCp1252("Caf\xC3\xA9 \xE2\x82\xAC \xE2\x80\x94"), "Caf\xE9 \x80 \x97");
    // The three bytes of one character give one question mark, not three.
    EXPECT_EQ(utf8ToCp1252("\xE4\xB8\xAD"), "?");  // not in the code page
    EXPECT_EQ(utf8ToCp1252("a\xC3"), "a?");  // cut-off sequence
    EXPECT_EQ(cp1252ToUtf8("Caf\xE9 \x80"), "Caf\xC3\xA9 \xE2\x82\xAC");
}

TEST(WmfWriter, RefusesSizesOutsideTheFormat) {
    // The format keeps sizes as signed 16-bit numbers, at most 32767, so 40000 cannot be stored,
    // and a width of 0 describes no page.
    EXPECT_THROW(WmfWriter(0, 11000), std::invalid_argument);
    EXPECT_THROW(WmfWriter(8500, 40000), std::invalid_argument);
}

TEST(WmfRender, PngPreviewHasInk) {
    ScratchFolder dir;
    const std::string page = test::writeSamplePage(dir.file("p.wmf"), {"line"});
    ASSERT_TRUE(renderPageFileToPng(page, dir.file("p.png"), 50));
    // The size is checked first because substr throws when it starts past the end. A PNG file
    // begins with an eight-byte signature whose second to fourth bytes spell PNG.
    const std::string png = test::readFile(dir.file("p.png"));
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
}

// A page file of the writer's header with the given records in place of its own.
std::string pageWithRecords(const std::vector<std::pair<uint16_t, std::vector<int16_t>>>& records, int wide = 8500,
                            int high = 11000, int unitsPerInch = 1000) {
    // The first 40 bytes are the 22-byte placeable header and the 18-byte metafile header; records
    // follow. The page is made at 1000 by 1000 and its size is patched in afterwards, while the
    // other header fields, the checksum included, stay as they were written for that page.
    std::string b = WmfWriter(1000, 1000, unitsPerInch).bytes().substr(0, 40);
    // Stores the low byte first, the byte order of the format.
    auto put16 = [&b](size_t at, int v) {
        b[at] = static_cast<char>(v & 0xFF);
        b[at + 1] = static_cast<char>((v >> 8) & 0xFF);
    };
    // Bytes 10 and 12 hold the right and bottom edges of the page's box.
    put16(10, wide);
    put16(12, high);
    for (const auto& [function, params] : records) appendWmfRecord(b, function, params);
    // The closing record takes 6 bytes, so a page without records is 40 + 6 = 46 bytes long, as a
    // test below confirms.
    appendWmfRecord(b, wmf::kEof, {});
    return b;
}

std::vector<std::pair<uint16_t, std::vector<int16_t>>> brushes(int count, bool deleteEach) {
    std::vector<std::pair<uint16_t, std::vector<int16_t>>> r;
    for (int i = 0; i < count; ++i) {
        r.push_back({wmf::kCreateBrush, {0, 0x00FF, 0, 0}});
        // Deleting index 0 straight away frees it for the next brush, so no more than one object
        // exists at a time, however many are created.
        if (deleteEach) r.push_back({wmf::kDeleteObject, {0}});
    }
    return r;
}

// Small files can ask for huge work, so the renderer has limits on page size, live objects and
// pixels. Cases come in pairs where possible, one over a limit and one that looks alike but is
// allowed.
TEST(WmfRender, RefusesPagesBeyondItsLimitsWithAReason) {
    ScratchFolder dir;
    struct Case {
        const char* what;
        std::string bytes;
        double dpi;
        const char* why;  // nullptr: drawn
    };
    // 20,000 units at 96 per inch are about 208 inches. 4097 brushes are one over the limit, while
    // 20,000 that are deleted in turn pass. 25 inches at 400 dots give 10,000 x 10,000 = 100
    // million pixels, but at 96 dots only 2400 x 2400, under 6 million.
    const std::vector<Case> cases{
        {"a 46-byte file describing a 20,000 px box", pageWithRecords({}, 20000, 20000, 96), 96,
         "larger than 50 inches"},
        {"more objects at once than a page holds", pageWithRecords(brushes(4097, false)), 96, "more than 4096 objects"},
        {"as many objects, each deleted after use", pageWithRecords(brushes(20000, true)), 96, nullptr},
        {"a 25-inch page at 400 dots per inch", pageWithRecords({}, 25000, 25000), 400, "64 million pixels"},
        {"the same page at 96 dots per inch", pageWithRecords({}, 25000, 25000), 96, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FILE* f = std::fopen(dir.file("limit.wmf").c_str(), "wb");
        std::fwrite(c.bytes.data(), 1, c.bytes.size(), f);
        std::fclose(f);
        std::string why;
        // The call must succeed exactly when the case names no reason.
        EXPECT_EQ(renderPageFileToPng(dir.file("limit.wmf"), dir.file("limit.png"), c.dpi, &why), c.why == nullptr);
        if (c.why) { EXPECT_NE(why.find(c.why), std::string::npos) << why; }
    }
    EXPECT_EQ(pageWithRecords({}, 20000, 20000, 96).size(), 46u);
}

TEST(WmfRender, ANewObjectTakesTheLowestFreeIndex) {
    // Red takes 0, green 1; red goes and blue takes its index, so selecting 0 paints blue.
    const std::string bytes = pageWithRecords({{wmf::kCreateBrush, {0, 0x00FF, 0, 0}},
                                               {wmf::kCreateBrush, {0, static_cast<int16_t>(0xFF00), 0, 0}},
                                               {wmf::kDeleteObject, {0}},
                                               {wmf::kCreateBrush, {0, 0, 0x00FF, 0}},
                                               {wmf::kSelectObject, {0}},
                                               {wmf::kRectangle, {1000, 1000, 0, 0}}},
                                              1000, 1000);
    // In the records above, a colour's first word holds green in the high byte and red in the low
    // one, and the second word holds blue. The rectangle's edges run bottom, right, top, left, so
    // it fills the whole page.
    WmfImage img;
    ASSERT_TRUE(parseWmfImage(bytes, img));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 10, 10);
    cairo_t* cr = cairo_create(surface);
    drawWmfImage(cr, img, 0, 0, 10, 10);
    // Cairo may hold back drawing; the flush makes the pixel memory current before it is read
    // directly.
    cairo_surface_flush(surface);
    // Ten pixels of four bytes make a row of 40 bytes, so row 5, column 5 is at index 55, near the
    // middle. The top byte is unused in this format and is masked off.
    const uint32_t pixel = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(surface))[5 * 10 + 5];
    EXPECT_EQ(pixel & 0xFFFFFF, 0x0000FFu);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

// Texts are drawn in runs; a drawing after a text still goes over it, and each run keeps its colour.
TEST(WmfRender, ADrawingAfterTextsCoversThemAndColoursStay) {
    WmfWriter w(1000, 1000);
    w.font("Arial", 20);
    w.textColor(0xFF0000);
    w.text(50, 50, "MMMM");
    // The pen is white like the brush, so the box's outline adds no colour of its own.
    w.pen(0, 0xFFFFFF);
    w.brush(0xFFFFFF);
    w.rect(0, 0, 1000, 450);  // over the red texts
    w.textColor(0x0000FF);
    w.text(50, 550, "MMMM");
    WmfImage img;
    ASSERT_TRUE(parseWmfImage(w.bytes(), img));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 100, 100);
    cairo_t* cr = cairo_create(surface);
    // A new surface starts out black. The white background lets the blue test below tell text from
    // paper.
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    drawWmfImage(cr, img, 0, 0, 100, 100);
    cairo_surface_flush(surface);
    const auto* pixels = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(surface));
    // Cairo gives the row length in bytes, which is turned into pixels for indexing.
    const int stride = cairo_image_surface_get_stride(surface) / 4;
    int red = 0, blue = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) {
            const uint32_t p = pixels[y * stride + x] & 0xFFFFFF;
            if (p == 0xFF0000) ++red;
            // Letter edges are blended with the white paper, so blue is matched loosely: strong
            // blue with little red. White has full red and is not counted.
            if ((p & 0xFF) > 0xC0 && (p >> 16) < 0x40) ++blue;
        }
    // If texts were held back and drawn after the box, red pixels would show here.
    EXPECT_EQ(red, 0);
    EXPECT_GT(blue, 0);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

// The Liberation families have the same character widths as these three fonts, so a report's
// layout survives the substitution.
TEST(WmfRender, FontsStandForTheWindowsReportFonts) {
    EXPECT_EQ(reportFontFamily("Arial"), "Liberation Sans");
    EXPECT_EQ(reportFontFamily("Times New Roman"), "Liberation Serif");
    EXPECT_EQ(reportFontFamily("Courier New"), "Liberation Mono");
}

// --- the page-file reader -------------------------------------------------------------------

struct ReaderFixture : ::testing::Test {
    ScratchFolder dir;
    PdfPageFileReader reader;
    // A width or height of 0 asks ReadPage to fill it in. The margins start at -1 so that a 0 read
    // back shows they were really set.
    double w = 0, h = 0, top = -1, left = -1;
    void SetUp() override { reader.Init(); }
    std::string write(const std::string& name, const std::string& bytes) {
        const std::string p = dir.file(name);
        FILE* f = std::fopen(p.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
        return p;
    }
};

TEST_F(ReaderFixture, PageSizeComesFromTheHeaderWhateverTheUnits) {
    // 8.5 by 11 inches is expressed in three units, for example 12240 by 15840 at 1440 per inch,
    // and must come to 612 by 792 points each time.
    for (int units : {1000, 1440, 72}) {
        WmfWriter wr(static_cast<int>(8.5 * units), 11 * units, units);
        const std::string p = write("u.wmf", wr.bytes());
        // Without this, the size found in the previous round would count as given and be kept.
        w = h = 0;
        ASSERT_EQ(reader.ReadPage(p, 1, w, h, top, left), 0);
        EXPECT_NEAR(w, 612, 1e-9);
        EXPECT_NEAR(h, 792, 1e-9);
        EXPECT_EQ(top, 0);
        EXPECT_EQ(left, 0);
    }
}

TEST_F(ReaderFixture, GivenSizeStaysAndNonMetafileLeavesSizesAlone) {
    WmfWriter wr(8500, 11000);
    const std::string p = write("a.wmf", wr.bytes());
    // The given width of 792 stays although the page is 612 points wide; the zero height is filled
    // from the header.
    w = 792;
    h = 0;
    ASSERT_EQ(reader.ReadPage(p, 1, w, h, top, left), 0);
    EXPECT_EQ(w, 792);
    EXPECT_NEAR(h, 792, 1e-9);
    // A hundred x's carry no metafile header, so the call answers -1 and must not disturb the
    // caller's sizes.
    const std::string bad = write("b.wmf", std::string(100, 'x'));
    w = 1;
    h = 2;
    EXPECT_EQ(reader.ReadPage(bad, 1, w, h, top, left), -1);
    EXPECT_EQ(w, 1);
    EXPECT_EQ(h, 2);
}

TEST_F(ReaderFixture, MarkersAreFoundAndBlanked) {
    WmfWriter wr(8500, 11000);
    wr.text(1000, 2000, "#BM#Chapter One");
    wr.text(1000, 3000, "#WM#keep this");
    wr.text(1000, 4000, "#FN#out.pdf");
    wr.text(1000, 5000, "ordinary text");
    const std::string p = write("m.wmf", wr.bytes());
    // Each row is a type, a user number and the marker text. "#B" also fits the start of "#BM#",
    // so the rows' order decides.
    reader.WMFMARKQ = {{1, 7, "#BM#"}, {1, 8, "#B"}, {3, 2, "#WM#"}, {4, 0, "#FN#"}};
    ASSERT_EQ(reader.ReadPage(p, 3, w, h, top, left), 0);
    // Two, not three: the file name marker, type 4, is answered through LastFileName instead of
    // the list.
    ASSERT_EQ(reader.FoundObjectCount(), 2);
    int32_t type, page, user;
    std::string text;
    double x, y;
    ASSERT_EQ(reader.GetFoundObject(1, type, page, text, user, x, y), 0);
    EXPECT_EQ(type, 1);
    EXPECT_EQ(user, 7);  // the earlier of two matching markers wins
    EXPECT_EQ(page, 3);
    EXPECT_EQ(text, "Chapter One");
    // 1000 units across are 1 inch, 72 points. 2000 units down are 144 points, counted from the
    // bottom as 792 - 144 = 648.
    EXPECT_NEAR(x, 72, 1e-9);
    EXPECT_NEAR(y, 792 - 144, 1e-9);
    EXPECT_EQ(reader.LastFileName(), "out.pdf");
    // Numbers run from 1 to the count of 2, so both 3 and 0 are refused.
    EXPECT_EQ(reader.GetFoundObject(3, type, page, text, user, x, y), -1);
    EXPECT_EQ(reader.GetFoundObject(0, type, page, text, user, x, y), -1);

    // Marker text is overwritten in place, with no record changing length, so the file keeps its
    // size.
    const std::string after = test::readFile(p);
    EXPECT_EQ(after.find("#BM#"), std::string::npos);
    EXPECT_EQ(after.find("Chapter One"), std::string::npos);
    EXPECT_EQ(after.find("#WM#"), std::string::npos);
    EXPECT_NE(after.find("keep this"), std::string::npos);  // a watermark marker keeps its text
    EXPECT_NE(after.find("ordinary text"), std::string::npos);
    EXPECT_EQ(after.size(), wr.bytes().size());
}

// With no markers asked for, the text is ordinary and the file must stay the same byte for byte.
TEST_F(ReaderFixture, WithoutMarkersTheFileIsNotChanged) {
    WmfWriter wr(8500, 11000);
    wr.text(1000, 2000, "#BM#Chapter One");
    const std::string p = write("n.wmf", wr.bytes());
    ASSERT_EQ(reader.ReadPage(p, 1, w, h, top, left), 0);
    EXPECT_EQ(test::readFile(p), wr.bytes());
    EXPECT_EQ(reader.FoundObjectCount(), 0);
}

TEST_F(ReaderFixture, ParseAllCollectsEveryText) {
    WmfWriter wr(8500, 11000);
    wr.text(0, 0, "one  ");
    wr.text(0, 0, "two");
    const std::string p = write("all.wmf", wr.bytes());
    // In this mode texts need no marker: each is listed as type 0 with its trailing spaces
    // trimmed, and nothing is blanked.
    reader.PARSEALL = true;
    ASSERT_EQ(reader.ReadPage(p, 1, w, h, top, left), 0);
    ASSERT_EQ(reader.FoundObjectCount(), 2);
    EXPECT_EQ(reader.WMFOBJQ[0].textField, "one");
    EXPECT_EQ(reader.WMFOBJQ[0].objType, 0);
    EXPECT_EQ(test::readFile(p), wr.bytes());
}

// Malformed files: each answers -1 promptly, touches nothing and reads nothing out of bounds.
std::string setU32(std::string b, size_t at, uint32_t v) {
    // Writes the value low byte first into a copy, leaving the caller's string as it was.
    for (int i = 0; i < 4; ++i) b[at + static_cast<size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
    return b;
}

TEST_F(ReaderFixture, MalformedFilesAnswerMinusOne) {
    WmfWriter wr(8500, 11000);
    wr.text(100, 100, "#BM#x");
    const std::string good = wr.bytes();
    // The first record (SETMAPMODE) starts at byte 40.
    std::string zeroScale = good;
    // These bytes hold the units per inch, by which sizes are divided.
    zeroScale[14] = zeroScale[15] = 0;
    // A record's length is its step to the next one, so a length of zero would keep the walk in
    // the same place for good.
    std::string zeroLength = setU32(good, 40, 0);
    // Lengths count 16-bit words, so this one also exceeds a signed 32-bit number once doubled
    // into bytes.
    std::string pastEnd = setU32(good, 40, 0x7FFFFFFF);
    // A text record claiming more than the record buffer but still inside the file.
    std::string longText = good.substr(0, good.size() - 6);
    const size_t at = longText.size();
    longText += std::string(6, '\0');
    // 1100 words are 2200 bytes, made up of the 6 bytes of length and function here and the 2194
    // spaces added below. The two bytes that follow spell function 0x0A32, ExtTextOut, low byte
    // first.
    longText = setU32(longText, at, 1100);
    longText[at + 4] = 0x32;
    longText[at + 5] = 0x0A;
    longText += std::string(2200 - 6, ' ');
    // Ends 3 bytes into the first record, in the middle of its 4-byte length.
    std::string truncated = good.substr(0, 43);

    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {{"zero scale", zeroScale},
                 {"zero length", zeroLength},
                 {"past end", pastEnd},
                 {"longer than the buffer", longText},
                 {"cut header", truncated}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string p = write("bad.wmf", c.bytes);
        reader.WMFMARKQ = {{1, 1, "#BM#"}};
        // Values no page here would give, so any write to them on failure shows.
        w = 5;
        h = 6;
        EXPECT_EQ(reader.ReadPage(p, 1, w, h, top, left), -1);
        EXPECT_FALSE(reader.lastProblem().empty());
        EXPECT_EQ(w, 5);
        EXPECT_EQ(h, 6);
        // The good page contains a marker, so this also shows that a failed read has not blanked
        // anything on disk.
        EXPECT_EQ(test::readFile(p), c.bytes);
        EXPECT_EQ(reader.FoundObjectCount(), 0);
        WmfImage img;
        // The long record is valid in itself and lies inside the file; the limit it breaks is the
        // page-file reader's, so nothing is asked of the renderer's parser for it.
        if (std::string(c.name) != "longer than the buffer") { EXPECT_FALSE(parseWmfImage(c.bytes, img)); }
    }
}

TEST_F(ReaderFixture, ARecordWithFunctionZeroEndsTheWalk) {
    WmfWriter wr(8500, 11000);
    std::string b = wr.bytes();
    WmfWriter later(8500, 11000);
    later.text(0, 0, "#BM#after");
    // EOF record, then more records: the text after it is never read.
    const std::string tail = later.bytes().substr(40);
    b += tail;
    const std::string p = write("eof.wmf", b);
    reader.WMFMARKQ = {{1, 1, "#BM#"}};
    ASSERT_EQ(reader.ReadPage(p, 1, w, h, top, left), 0);
    EXPECT_EQ(reader.FoundObjectCount(), 0);
}

}  // namespace
}  // namespace qrv

#include <cairo.h>

#include <random>

namespace qrv {
namespace {

// Damaged page files (bytes changed at random, cut short): the reader and the renderer answer
// or draw what they can, never reading or writing outside the file.
TEST_F(ReaderFixture, DamagedFilesAreHandledWithinTheirBounds) {
    // The page mixes fonts, a marker, pens, a brush, lines and aligned text, so that random damage
    // can hit many kinds of record.
    WmfWriter wr(8500, 11000);
    wr.font("Times New Roman", 12, true, true, true);
    wr.text(100, 100, "#BM#heading");
    wr.pen(20, 0xFF0000, WmfWriter::PenStyle::Dash);
    wr.line(0, 0, 8500, 11000);
    wr.brush(0x00FF00);
    wr.rect(100, 100, 2000, 2000);
    wr.text(4000, 200, "right", WmfWriter::Align::Right);
    const std::string good = wr.bytes();
    // A fixed seed gives the same 300 damaged files on each run, so a failure can be repeated.
    std::mt19937 rng(20261214);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 60, 80);
    cairo_t* cr = cairo_create(surface);
    for (int round = 0; round < 300; ++round) {
        std::string bytes = good;
        const int changes = 1 + static_cast<int>(rng() % 6);
        for (int k = 0; k < changes; ++k) {
            // Changes start after the 22-byte placeable header, so the files still pass as page
            // files and the damage reaches the metafile header and the records.
            const size_t at = 22 + rng() % (bytes.size() - 22);
            bytes[at] = static_cast<char>(rng() & 0xFF);
        }
        // About one file in four is also cut, at a random point behind that first header.
        if (rng() % 4 == 0) bytes.resize(22 + rng() % (bytes.size() - 22));
        const std::string p = write("d.wmf", bytes);
        reader.WMFMARKQ = {{1, 1, "#BM#"}};
        w = h = 0;
        const int32_t rc = reader.ReadPage(p, 1, w, h, top, left);
        // Damage may or may not make a file unreadable, so both answers are accepted. What counts
        // is that no round crashes.
        EXPECT_TRUE(rc == 0 || rc == -1);
        WmfImage img;
        // Parses the bytes in memory, not the file, which the reader may have changed by blanking
        // a marker.
        if (parseWmfImage(bytes, img)) drawWmfImage(cr, img, 0, 0, 60, 80);
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

}  // namespace
}  // namespace qrv
