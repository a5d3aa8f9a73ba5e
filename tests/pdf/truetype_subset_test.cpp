// Subsets of a TrueType face keep the glyphs asked for (with the parts of composite glyphs) under
// their numbers, and read back as a sound font.
#include "pdf/truetype_subset.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/pdf/pdf_test_support.h"
#include "runtime/reports/report_font.h"

namespace qrv {
namespace {

class FreeTypeFace {
public:
    explicit FreeTypeFace(const std::string& bytes) {
        FT_Init_FreeType(&library_);
        ok_ = FT_New_Memory_Face(library_, reinterpret_cast<const FT_Byte*>(bytes.data()), FT_Long(bytes.size()), 0,
                                 &face_) == 0;
    }
    ~FreeTypeFace() {
        if (ok_) FT_Done_Face(face_);
        FT_Done_FreeType(library_);
    }
    FreeTypeFace(const FreeTypeFace&) = delete;
    FreeTypeFace& operator=(const FreeTypeFace&) = delete;
    bool ok() const { return ok_; }
    FT_Face face() const { return face_; }
    uint16_t glyphOf(char32_t c) const { return uint16_t(FT_Get_Char_Index(face_, c)); }
    // The points of a glyph's outline (its parts' for a composite glyph); -1 when it cannot be loaded.
    int points(uint16_t glyph) const {
        if (FT_Load_Glyph(face_, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) != 0) return -1;
        return face_->glyph->outline.n_points;
    }

private:
    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
    bool ok_ = false;
};

std::string reportFaceFile() {
    const auto found = test::runCommand({"fc-match", reportFontFamily("Arial"), "--format=%{file}"});
    return found.status == 0 ? test::readFile(found.output) : std::string();
}

TEST(TrueTypeSubset, KeepsTheGlyphsAskedForUnderTheirNumbersAndEmptiesTheRest) {
    const std::string file = reportFaceFile();
    if (file.empty()) GTEST_SKIP() << "the report face is not installed";
    const FreeTypeFace whole(file);
    ASSERT_TRUE(whole.ok());
    // "é" is drawn from parts in many faces: its parts come along.
    const std::vector<char32_t> drawn = {U'T', U'o', U'a', U'l', U'1', U'\u00E9', U'\u20AC'};
    std::vector<uint16_t> glyphs;
    for (char32_t c : drawn) glyphs.push_back(whole.glyphOf(c));

    const std::optional<std::string> subset = trueTypeSubset(file, glyphs);
    ASSERT_TRUE(subset);
    EXPECT_LT(subset->size(), file.size() / 4) << "whole " << file.size() << " bytes, subset " << subset->size();
    const FreeTypeFace cut(*subset);
    ASSERT_TRUE(cut.ok());
    EXPECT_EQ(cut.face()->num_glyphs, whole.face()->num_glyphs);
    for (char32_t c : drawn) {
        EXPECT_EQ(cut.glyphOf(c), whole.glyphOf(c)) << "the character map still applies";
        EXPECT_EQ(cut.points(cut.glyphOf(c)), whole.points(whole.glyphOf(c))) << "U+" << std::hex << uint32_t(c);
        EXPECT_GT(cut.points(cut.glyphOf(c)), 0);
    }
    EXPECT_EQ(cut.points(cut.glyphOf(U'Q')), 0) << "a glyph not drawn is emptied";
    EXPECT_GT(whole.points(whole.glyphOf(U'Q')), 0);
}

TEST(TrueTypeSubset, AFileThatIsNoTrueTypeFontIsRefused) {
    EXPECT_FALSE(trueTypeSubset("", {1, 2}));
    EXPECT_FALSE(trueTypeSubset(std::string(64, '\xff'), {1}));
    EXPECT_FALSE(trueTypeSubset(std::string("\0\1\0\0\0\1", 6), {1})) << "a table directory cut short";
}

}  // namespace
}  // namespace qrv
