// The direct PDF writer: sound files that read back as their texts and render as the preview.
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <regex>
#include <string>

#include "pdf/page_files_pdf.h"
#include "pdf/wmf_pdf_writer.h"
#include "pdf/wmf_render.h"
#include "tests/pdf/pdf_test_support.h"
#include "runtime/reports/wmf_writer.h"

namespace qrv {
namespace {

using test::ScratchFolder;

constexpr double kDpi = 96;

// An RGB image read from a PNG file, freed with it.
class Picture {
public:
    explicit Picture(const std::string& png) : s_(cairo_image_surface_create_from_png(png.c_str())) {}
    ~Picture() { cairo_surface_destroy(s_); }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;
    bool ok() const { return cairo_surface_status(s_) == CAIRO_STATUS_SUCCESS; }
    int width() const { return cairo_image_surface_get_width(s_); }
    int height() const { return cairo_image_surface_get_height(s_); }
    uint32_t at(int x, int y) const {
        const auto* row =
            cairo_image_surface_get_data(s_) + static_cast<ptrdiff_t>(y) * cairo_image_surface_get_stride(s_);
        return reinterpret_cast<const uint32_t*>(row)[x] & 0xFFFFFF;
    }
    static bool ink(uint32_t p) { return (p & 0xFF) < 0x80 || ((p >> 8) & 0xFF) < 0x80 || (p >> 16) < 0x80; }
    static bool reddish(uint32_t p) { return (p >> 16) > 0xA0 && ((p >> 8) & 0xFF) < 0x70 && (p & 0xFF) < 0x70; }
    // The rightmost column with ink in the rows y0..y1, or -1.
    int rightmostInk(int y0, int y1) const {
        for (int x = width() - 1; x >= 0; --x)
            for (int y = std::max(0, y0); y <= std::min(height() - 1, y1); ++y)
                if (ink(at(x, y))) return x;
        return -1;
    }
    int count(int x0, int y0, int x1, int y1, bool (*is)(uint32_t)) const {
        int n = 0;
        for (int y = std::max(0, y0); y <= std::min(height() - 1, y1); ++y)
            for (int x = std::max(0, x0); x <= std::min(width() - 1, x1); ++x) n += is(at(x, y)) ? 1 : 0;
        return n;
    }

private:
    cairo_surface_t* s_;
};

// A page with what a listing draws: texts to read back, a red text a box covers afterwards, a
// blue text, a rule and a right-aligned total in bold.
std::string listingPage(const ScratchFolder& dir, const std::string& name) {
    WmfWriter w(8500, 11000);
    w.font("Arial", 10);
    w.text(500, 500, "Brackets (a) [b] {c} and a backslash \\ stay");
    w.text(500, 700, "Caf\xC3\xA9 \xE2\x82\xAC 12");  // é and the euro sign, in Windows-1252
    w.textColor(0xFF0000);
    w.text(500, 1500, "MMMMMMMM covered");
    w.pen(0, 0xFFFFFF);
    w.brush(0xFFFFFF);
    w.rect(400, 1400, 4000, 1800);
    w.textColor(0x0000FF);
    w.text(500, 2200, "MMMMMMMM blue");
    w.textColor(0);
    w.pen(10);
    w.line(500, 2800, 8000, 2800);
    w.font("Arial", 10, true);
    w.text(8000, 3000, "Total 1,234,567.89", WmfWriter::Align::Right);
    const std::string path = dir.file(name);
    EXPECT_TRUE(w.save(path));
    return path;
}

TEST(WmfPdfWriter, PagesAreSoundAndReadBackAsTheirTexts) {
    ScratchFolder dir;
    const std::string page = listingPage(dir, "p1.wmf");
    const std::string pdf = dir.file("out.pdf");
    std::string error;
    ASSERT_TRUE(writePageFilesPdf({page, page}, pdf, error)) << error;
    std::string check;
    EXPECT_TRUE(test::qpdfCheckPasses(pdf, &check)) << check;
    EXPECT_EQ(test::pdfPageCount(pdf), 2);
    const std::string text = test::pdfPageText(pdf, 2);
    EXPECT_NE(text.find("Brackets (a) [b] {c} and a backslash \\ stay"), std::string::npos) << text;
    EXPECT_NE(text.find("Caf\xC3\xA9 \xE2\x82\xAC 12"), std::string::npos) << text;
    EXPECT_NE(text.find("Total 1,234,567.89"), std::string::npos) << text;
    // Each face once per document, however many pages use it: the regular and the bold.
    const std::string bytes = test::readFile(pdf);
    size_t faces = 0;
    for (size_t at = bytes.find("/FontFile2"); at != std::string::npos; at = bytes.find("/FontFile2", at + 1)) ++faces;
    EXPECT_EQ(faces, 2u);
    // Each embedded as the subset of the glyphs drawn, named as a subset.
    EXPECT_TRUE(std::regex_search(bytes, std::regex("/BaseFont /[A-Z]{6}\\+[A-Za-z]+-Bold"))) << "bold subset";
    EXPECT_TRUE(std::regex_search(bytes, std::regex("/BaseFont /[A-Z]{6}\\+[A-Za-z]+ "))) << "regular subset";
}

TEST(WmfPdfWriter, RendersAsThePreviewDoes) {
    ScratchFolder dir;
    const std::string page = listingPage(dir, "p1.wmf");
    const std::string pdf = dir.file("out.pdf"), preview = dir.file("preview.png");
    std::string error;
    ASSERT_TRUE(writePageFilesPdf({page}, pdf, error)) << error;
    ASSERT_TRUE(renderPageFileToPng(page, preview, kDpi, &error)) << error;
    const auto r = test::runCommand({"pdftoppm", "-r", "96", "-png", "-singlefile", pdf, dir.file("printed")});
    ASSERT_EQ(r.status, 0) << r.output;
    Picture shown(preview), printed(dir.file("printed.png"));
    ASSERT_TRUE(shown.ok() && printed.ok());
    ASSERT_EQ(shown.width(), printed.width());
    ASSERT_EQ(shown.height(), printed.height());
    auto px = [](int units) { return static_cast<int>(units * kDpi / 1000); };
    for (const Picture* p : {&shown, &printed}) {
        // The box drawn after the red text covers it; the blue text keeps its colour.
        EXPECT_EQ(p->count(px(400), px(1400), px(4000), px(1800), &Picture::reddish), 0);
        EXPECT_GT(p->count(px(500), px(2200), px(2000), px(2400),
                           [](uint32_t c) { return (c & 0xFF) > 0xC0 && (c >> 16) < 0x60; }),
                  10);
        // The rule is there.
        EXPECT_GT(p->count(px(4000), px(2790), px(4010), px(2810), &Picture::ink), 0);
    }
    // The right-aligned total ends where the preview ends it.
    const int shownEnd = shown.rightmostInk(px(3000), px(3200)), printedEnd = printed.rightmostInk(px(3000), px(3200));
    ASSERT_GT(shownEnd, px(7000));
    EXPECT_NEAR(printedEnd, shownEnd, 1);
    // The first line starts where the preview starts it and sits on the same rows.
    auto firstInk = [&](const Picture& p) {
        for (int x = 0; x < p.width(); ++x)
            if (p.count(x, px(450), x, px(700), &Picture::ink) > 0) return x;
        return -1;
    };
    EXPECT_NEAR(firstInk(printed), firstInk(shown), 1);
}

TEST(WmfPdfWriter, AFileThatCannotBeWrittenIsReported) {
    WmfPdfWriter pdf;
    std::string why;
    EXPECT_FALSE(pdf.open("/nonexistent-folder/out.pdf", &why));
    EXPECT_NE(why.find("cannot create"), std::string::npos);
    std::string error;
    EXPECT_FALSE(writePageFilesPdf({"/nonexistent-folder/p.wmf"}, "/tmp/never.pdf", error));
}

}  // namespace
}  // namespace qrv
