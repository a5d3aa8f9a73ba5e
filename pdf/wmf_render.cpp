/*
 * Draws page files through cairo: a file is read and checked whole, then its records are replayed
 * in order under a transform from its logical window to the target rectangle. Drawing relies on
 * what parseWmfImage has established, such as a non-empty box and a non-zero scale, so images
 * should come from it. Player hands each record to State first and draws what State declines.
 * Texts made of single glyphs wait in a buffer, and lines, rectangles, underlines and other texts
 * flush it before they draw, which keeps the record order. The PNG path uses the same drawing on
 * an image surface.
 */
#include "pdf/wmf_render.h"

#include <cairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <map>
#include <optional>
#include <queue>
#include <string_view>
#include <tuple>
#include <vector>

#include "pdf/wmf_playback.h"
#include "runtime/reports/report_font.h"
#include "runtime/reports/wmf_cp1252.h"
#include "runtime/reports/wmf_writer.h"

namespace qrv {
namespace {

constexpr size_t kMaxFileBytes = 64u << 20;
// Their sum must equal kFirstRecord, where the walk over the records starts.
constexpr size_t kPlaceableBytes = 22, kHeaderBytes = 18;
// What a page may ask for. Report pages hold a few objects at a time and are at most a sheet of
// paper; these bounds keep a damaged or planted page file from taking minutes and gigabytes.
constexpr double kMaxPageInches = 50;
// The error texts in parseWmfImage spell out this limit and the page size, so change them
// together.
constexpr size_t kMaxObjects = 4096;  // objects alive at once
constexpr double kMaxImagePixels = 64.0 * 1000 * 1000;

using namespace wmfplay;

// The cairo faces of one drawing by (face name, italic, bold): each is resolved once, however
// many texts use it.
class FontFaces {
public:
    FontFaces() = default;
    FontFaces(const FontFaces&) = delete;
    FontFaces& operator=(const FontFaces&) = delete;
    // Gives back the reference each create call returned; a cairo context holds its own reference
    // to the face set in it.
    ~FontFaces() {
        for (auto& [key, face] : faces_) cairo_font_face_destroy(face);
    }

    // The table keeps ownership of the face it returns, so callers must not destroy it. The key is
    // the name as the record has it, before reportFontFamily maps it.
    cairo_font_face_t* face(const std::string& name, bool italic, bool bold) {
        auto key = std::make_tuple(name, italic, bold);
        auto it = faces_.find(key);
        if (it != faces_.end()) return it->second;
        cairo_font_face_t* f = cairo_toy_font_face_create(reportFontFamily(name).c_str(),
                                                          italic ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
                                                          bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
        faces_.emplace(std::move(key), f);
        return f;
    }

private:
    std::map<std::tuple<std::string, bool, bool>, cairo_font_face_t*> faces_;
};

// A character of a font as cairo draws it: one glyph, its advance and its text.
struct Glyph {
    // `known` means the character was looked up, whatever the outcome; the fields below are filled
    // only when `single` is set too.
    bool known = false, single = false;
    unsigned long index = 0;
    double advance = 0;
    std::string utf8;
};
using GlyphTable = std::array<Glyph, 256>;  // by character (cp1252)

// Plays one image onto a context that already carries the page transform, since coordinates go to
// cairo in metafile units. Texts may still be waiting after the last record, so play() ends with a
// flush.
class Player {
public:
    Player(cairo_t* cr, const WmfImage& img, double pointsPerUnit)
        : cr_(cr), img_(img), pointsPerUnit_(pointsPerUnit), state_(img) {}

    void play() {
        const std::string& b = img_.bytes;
        forEachRecord(b, [this](const Record& r) { play(r); });
        flushTexts();
    }

private:
    void play(const Record& r) {
        if (state_.apply(r)) return;
        switch (r.function) {
            case wmf::kLineTo: {
                const double y = state_.p(r, 0), x = state_.p(r, 1);
                flushTexts();
                if (setPen()) {
                    cairo_move_to(cr_, state_.curX, state_.curY);
                    cairo_line_to(cr_, x, y);
                    cairo_stroke(cr_);
                }
                // The current point moves even when the pen draws nothing, so that the next line
                // starts in the right place.
                state_.curX = x;
                state_.curY = y;
                break;
            }
            case wmf::kRectangle: {
                // The record stores its corners in reverse: bottom, right, top, left.
                const double bottom = state_.p(r, 0), right = state_.p(r, 1), top = state_.p(r, 2),
                             left = state_.p(r, 3);
                flushTexts();
                cairo_rectangle(cr_, left, top, right - left, bottom - top);
                if (!state_.brush.none) {
                    cairo_set_source_rgb(cr_, state_.brush.color.r, state_.brush.color.g, state_.brush.color.b);
                    // The path is kept for the outline; cairo_new_path below clears it when there
                    // is no pen to stroke it.
                    cairo_fill_preserve(cr_);
                }
                if (setPen()) cairo_stroke(cr_);
                cairo_new_path(cr_);
                break;
            }
            case wmf::kExtTextOut: text(r); break;
            default: break;
        }
    }

    // Answers false for the null pen, and the caller then skips its stroke. Lines are at least
    // half a target unit wide: at 0.05 target units per metafile unit the hairline is 10, so a pen
    // of width 1 is drawn 10 units wide.
    bool setPen() {
        const Pen& pen = state_.pen;
        if (pen.style == 5) return false;
        const double hairline = 0.5 / pointsPerUnit_;
        cairo_set_line_width(cr_, std::max(pen.width, hairline));
        cairo_set_source_rgb(cr_, pen.color.r, pen.color.g, pen.color.b);
        static const double dash[] = {18, 6}, dot[] = {3, 3};
        if (pen.style == 1) cairo_set_dash(cr_, dash, 2, 0);
        else if (pen.style == 2) cairo_set_dash(cr_, dot, 2, 0);
        else cairo_set_dash(cr_, nullptr, 0, 0);
        // Dash lengths grow with the pen but count it as at least one target unit wide. At a scale
        // of 0.05 a pen of width 1 counts as 20, so dashes are 360 and gaps 120 metafile units, or
        // 18 and 6 on the target.
        if (pen.style == 1 || pen.style == 2) {
            double scaled[2];
            const double* src = pen.style == 1 ? dash : dot;
            for (int i = 0; i < 2; ++i) scaled[i] = src[i] * std::max(pen.width, hairline * 2);
            cairo_set_dash(cr_, scaled, 2, 0);
        }
        return true;
    }

    // Sets the cairo font for the selected font when it changed since the last text.
    void applyFont() {
        const Font& font = state_.font;
        // The flag is needed because a font record with no name and height 0 equals the initial
        // appliedFont_, yet nothing has been set in cairo by then.
        if (fontApplied_ && appliedFont_ == font) return;
        // Waiting glyph indices belong to the old face and size, so they must be drawn before the
        // font changes.
        flushTexts();
        fontApplied_ = true;
        appliedFont_ = font;
        cairo_set_font_face(cr_, faces_.face(font.face, font.italic, font.bold));
        // Height 0 stands for 10 points: 200 units at 1440 units per inch.
        fontSize_ = font.height > 0 ? font.height : 10.0 / 72.0 * img_.unitsPerInch;
        cairo_set_font_size(cr_, fontSize_);
        cairo_font_extents(cr_, &fontExtents_);
        // The pointer stays good while other fonts are added, since a std::map does not move its
        // elements.
        glyphs_ = &glyphTables_[font];
    }

    // The glyph of one character of the applied font with its advance; a character that is not
    // one glyph (or no glyph) is marked so, and its texts are drawn as texts one by one.
    const Glyph& glyphOf(unsigned char c) {
        // Needs applyFont to have run, as both the table and cairo's scaled font are those of the
        // applied font.
        Glyph& g = (*glyphs_)[c];
        if (g.known) return g;
        // Set before the lookup, so that a character that fails is not tried again.
        g.known = true;
        const std::string utf8 = cp1252ToUtf8(std::string_view(reinterpret_cast<const char*>(&c), 1));
        cairo_scaled_font_t* font = cairo_get_scaled_font(cr_);
        // A null array makes cairo allocate the glyphs, hence the free at the end; freeing null
        // does nothing.
        cairo_glyph_t* found = nullptr;
        int count = 0;
        if (cairo_scaled_font_text_to_glyphs(font, 0, 0, utf8.data(), static_cast<int>(utf8.size()), &found, &count,
                                             nullptr, nullptr, nullptr) == CAIRO_STATUS_SUCCESS &&
            count == 1) {
            cairo_text_extents_t te;
            cairo_scaled_font_glyph_extents(font, found, 1, &te);
            g.index = found[0].index;
            g.advance = te.x_advance;
            g.utf8 = utf8;
            g.single = true;
        }
        cairo_glyph_free(found);
        return g;
    }

    // Adds a text whose characters are single glyphs to the texts waiting to be drawn, from (x, y).
    void addGlyphs(std::string_view cp1252, double x, double y) {
        // One flush draws in one colour, so a new colour sends off what is waiting.
        if (!pending_.empty() && !(pendingColor_ == state_.textColor)) flushTexts();
        pendingColor_ = state_.textColor;
        for (unsigned char c : cp1252) {
            const Glyph& g = (*glyphs_)[c];
            pending_.push_back({g.index, x, y});
            pendingUtf8_ += g.utf8;
            // Each cluster ties one glyph to its UTF-8 bytes, two for an é, so that the text
            // behind the glyphs reaches the PDF. The cluster sums must match the glyph and byte
            // totals.
            clusters_.push_back({static_cast<int>(g.utf8.size()), 1});
            x += g.advance;
        }
    }

    // Draws the waiting texts as one operation: a page of a few hundred texts is then one text
    // object for the PDF, not a few hundred.
    void flushTexts() {
        if (pending_.empty()) return;
        cairo_set_source_rgb(cr_, pendingColor_.r, pendingColor_.g, pendingColor_.b);
        cairo_show_text_glyphs(cr_, pendingUtf8_.data(), static_cast<int>(pendingUtf8_.size()), pending_.data(),
                               static_cast<int>(pending_.size()), clusters_.data(), static_cast<int>(clusters_.size()),
                               cairo_text_cluster_flags_t{});
        pending_.clear();
        pendingUtf8_.clear();
        clusters_.clear();
    }

    double textAdvance(const std::string& utf8) {
        cairo_text_extents_t te;
        cairo_text_extents(cr_, utf8.c_str(), &te);
        return te.x_advance;
    }

    void text(const Record& r) {
        double x = 0, y = 0;
        const std::string_view cp1252 = state_.text(r, x, y);
        // Only a record without room for text stops here; a count of zero gives an empty view that
        // is not null.
        if (cp1252.data() == nullptr) return;
        const uint16_t align = state_.textAlign;
        const Rgb& color = state_.textColor;
        applyFont();
        bool single = true;
        // Stops looking characters up after the first that is not a single glyph; when `single`
        // stays true, all of them are in the table.
        for (unsigned char c : cp1252) single = single && glyphOf(c).single;
        const bool aligned = (align & 6) == wmf::kAlignCenter || (align & 6) == wmf::kAlignRight;
        double advance = 0;
        if (single) {
            for (unsigned char c : cp1252) advance += (*glyphs_)[c].advance;
        } else {
            utf8_ = cp1252ToUtf8(cp1252);
            // A left-aligned text without underline leaves the advance at 0, since nothing below
            // uses it then.
            if (aligned || state_.font.underline) advance = textAdvance(utf8_);
        }
        const auto [bx, baseline] = textOrigin(align, x, y, advance, fontExtents_.ascent, fontExtents_.descent);
        // The start goes through cairo's current point, as a text drawn on its own starts there.
        cairo_move_to(cr_, bx, baseline);
        // Cairo holds path points in fixed point, so the position read back can differ slightly
        // from the one set.
        double startX = 0, startY = 0;
        cairo_get_current_point(cr_, &startX, &startY);
        cairo_new_path(cr_);
        if (single) {
            addGlyphs(cp1252, startX, startY);
        } else {
            // This text is drawn at once, so those recorded before it must go first.
            flushTexts();
            cairo_set_source_rgb(cr_, color.r, color.g, color.b);
            cairo_move_to(cr_, bx, baseline);
            cairo_show_text(cr_, utf8_.c_str());
        }
        if (state_.font.underline) {
            flushTexts();
            // The line is a twentieth of the font size thick and a tenth below the baseline: 10
            // and 20 units at size 200. Clearing the dash keeps an earlier pen's pattern out of
            // it.
            const double size = fontSize_;
            cairo_set_source_rgb(cr_, color.r, color.g, color.b);
            cairo_set_line_width(cr_, size * 0.05);
            cairo_set_dash(cr_, nullptr, 0, 0);
            cairo_move_to(cr_, bx, baseline + size * 0.1);
            cairo_line_to(cr_, bx + advance, baseline + size * 0.1);
            cairo_stroke(cr_);
        }
        cairo_new_path(cr_);
    }

    cairo_t* cr_;
    const WmfImage& img_;
    double pointsPerUnit_;
    State state_;
    FontFaces faces_;
    bool fontApplied_ = false;
    Font appliedFont_;
    double fontSize_ = 0;
    cairo_font_extents_t fontExtents_{};
    std::string utf8_;
    std::map<Font, GlyphTable> glyphTables_;  // per font of the page
    GlyphTable* glyphs_ = nullptr;  // the applied font's
    std::vector<cairo_glyph_t> pending_;  // texts not drawn yet, in one colour and font
    std::string pendingUtf8_;
    std::vector<cairo_text_cluster_t> clusters_;
    Rgb pendingColor_;
};

}  // namespace

// `out` is assigned only after every check has passed, so a failure leaves the caller's image as
// it was.
bool parseWmfImage(std::string bytes, WmfImage& out, std::string* why) {
    auto fail = [&](const char* reason) {
        if (why) *why = reason;
        return false;
    };
    if (bytes.size() < kPlaceableBytes + kHeaderBytes) return fail("file too short for a page file");
    if (u32(bytes, 0) != wmf::kPlaceableKey) return fail("not a placeable metafile");
    WmfImage img;
    img.left = s16(bytes, 6);
    img.top = s16(bytes, 8);
    img.right = s16(bytes, 10);
    img.bottom = s16(bytes, 12);
    img.unitsPerInch = u16(bytes, 14);
    if (img.unitsPerInch == 0) return fail("units per inch is 0");
    if (img.right <= img.left || img.bottom <= img.top) return fail("empty bounding box");
    if (std::max(img.right - img.left, img.bottom - img.top) > kMaxPageInches * img.unitsPerInch)
        return fail("the page is larger than 50 inches on a side");
    ObjectTable<bool> objects;  // what the drawing's table will hold, record by record
    size_t at = kFirstRecord;
    // An EOF record is not required: a file that ends exactly after a record is accepted.
    while (at < bytes.size()) {
        if (bytes.size() - at < 6) return fail("record header cut off at the end of the file");
        // Lengths count 16-bit words including the header, so 5 means 10 bytes. The doubled value
        // may not fit 32 bits, hence the wider type.
        const uint64_t len = 2ull * u32(bytes, at);
        const uint16_t function = u16(bytes, at + 4);
        if (function == wmf::kEof) break;
        if (len < 6) return fail("record of length 0");
        if (at + len > bytes.size()) return fail("record runs past the end of the file");
        if (createsObject(function)) objects.add(true);
        // Checked after each creation and before any removal, so the limit applies to the peak and
        // not to the total created.
        if (objects.alive() > kMaxObjects) return fail("the page holds more than 4096 objects at once");
        // Freeing the index keeps this table in step with playback; 8 bytes are the header and the
        // index.
        if (function == wmf::kDeleteObject && len >= 8) objects.remove(u16(bytes, at + 6));
        at += static_cast<size_t>(len);
    }
    img.bytes = std::move(bytes);
    out = std::move(img);
    return true;
}

bool loadWmfImage(const std::string& path, WmfImage& out, std::string* why) {
    std::ifstream f(path, std::ios::binary | std::ios::ate);
    if (!f) {
        if (why) *why = "cannot open the page file";
        return false;
    }
    // The stream was opened at its end, so the position is the size. A failed tellg gives -1,
    // which becomes huge here and is refused by the limit before anything is allocated.
    const auto size = static_cast<size_t>(f.tellg());
    if (size > kMaxFileBytes) {
        if (why) *why = "page file too large";
        return false;
    }
    std::string bytes(size, '\0');
    f.seekg(0);
    if (!f.read(bytes.data(), static_cast<std::streamsize>(size))) {
        if (why) *why = "cannot read the page file";
        return false;
    }
    return parseWmfImage(std::move(bytes), out, why);
}

void drawWmfImage(cairo_t* cr, const WmfImage& image, double x, double y, double w, double h) {
    cairo_save(cr);
    // The clip is set before the transform, so it is in the caller's coordinates.
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    const Window win = findWindow(image);
    cairo_translate(cr, x, y);
    // A window of 12240 by 15840 on a 612 by 792 rectangle scales by 0.05, so a point 1440 units
    // right of the window's origin lands 72 from the left edge.
    cairo_scale(cr, w / win.extX, h / win.extY);
    cairo_translate(cr, -win.orgX, -win.orgY);
    // A negative extent mirrors the page, but the line width needs a positive scale.
    Player player(cr, image, std::abs(w / win.extX));
    player.play();
    cairo_restore(cr);
}

bool renderPageFileToPng(const std::string& wmfPath, const std::string& pngPath, double dpi, std::string* why) {
    WmfImage img;
    if (!loadWmfImage(wmfPath, img, why)) return false;
    const double wide = img.widthPts() / 72.0 * dpi, high = img.heightPts() / 72.0 * dpi;
    // Written as a negation so that NaN is refused too. The size is tested before rounding and
    // allocation; a page of 612 by 792 points at 96 dpi gives 816 by 1056 pixels.
    if (!(dpi > 0) || wide * high > kMaxImagePixels) {
        if (why) *why = "the page image would be larger than 64 million pixels";
        return false;
    }
    const int w = std::max(1, static_cast<int>(std::lround(wide)));
    const int h = std::max(1, static_cast<int>(std::lround(high)));
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    cairo_t* cr = cairo_create(s);
    // A new image surface starts out black, and page files need not paint their background.
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    drawWmfImage(cr, img, 0, 0, w, h);
    cairo_destroy(cr);
    // A surface that could not be created stays in its error state while it is drawn on, and the
    // write then fails.
    const bool ok = cairo_surface_write_to_png(s, pngPath.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(s);
    return ok;
}

}  // namespace qrv
