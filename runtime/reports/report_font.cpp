/*
 * Measures text with cairo in report units and maps Windows font names to installed ones. The
 * measurer keeps one context on a tiny surface that is never drawn on, and each measurement first
 * selects its font there. Font sizes go to cairo in points, so its results come back in points and
 * are scaled to thousandths of an inch.
 */
#include "runtime/reports/report_font.h"

#include <cairo.h>
#include <dlfcn.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>

namespace qrv {

namespace {

std::string lowerCase(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// An inch has 72 points, so an advance of 10 points becomes about 138.9 units.
constexpr double kUnitsPerPoint = 1000.0 / 72.0;

class CairoTextMeasurer : public TextMeasurer {
public:
    CairoTextMeasurer() : surface_(cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1)), cr_(cairo_create(surface_)) {}
    ~CairoTextMeasurer() override {
        cairo_destroy(cr_);
        cairo_surface_destroy(surface_);
    }
    CairoTextMeasurer(const CairoTextMeasurer&) = delete;
    CairoTextMeasurer& operator=(const CairoTextMeasurer&) = delete;

    double width(std::string_view text, const ReportFont& font) override {
        select(font);
        std::string s(text);
        cairo_text_extents_t ext;
        cairo_text_extents(cr_, s.c_str(), &ext);
        return ext.x_advance * kUnitsPerPoint;
    }

    double lineHeight(const ReportFont& font) override {
        select(font);
        cairo_font_extents_t ext;
        cairo_font_extents(cr_, &ext);
        return ext.height * kUnitsPerPoint;
    }

private:
    void select(const ReportFont& font) {
        // Skips the selection when the font is the one already set. Underline and colour do not
        // change the measurements, so they are not compared.
        if (selected_ && selected_->face == font.face && selected_->size == font.size && selected_->bold == font.bold &&
            selected_->italic == font.italic)
            return;
        selected_ = font;
        cairo_select_font_face(cr_, reportFontFamily(font.face).c_str(),
                               font.italic ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
                               font.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr_, font.size);
    }

    // Must stay declared before cr_: members are initialised in this order, and the context is
    // made from the surface.
    cairo_surface_t* surface_;
    cairo_t* cr_;
    std::optional<ReportFont> selected_;
};

}  // namespace

std::string reportFontFamily(std::string_view face) {
    // The same faces the page-file renderer draws with, or measured lines would not fit.
    static const std::map<std::string, std::string> kFaces = {
        {"", "Liberation Sans"},
        {"arial", "Liberation Sans"},
        {"helvetica", "Liberation Sans"},
        {"ms sans serif", "Liberation Sans"},
        {"microsoft sans serif", "Liberation Sans"},
        {"times new roman", "Liberation Serif"},
        {"times", "Liberation Serif"},
        {"ms serif", "Liberation Serif"},
        {"courier new", "Liberation Mono"},
        {"courier", "Liberation Mono"},
    };
    // The table's keys must be lower case, since the name is lowered for the lookup; an unlisted
    // face comes back in its own spelling.
    auto it = kFaces.find(lowerCase(face));
    return it == kFaces.end() ? std::string(face) : it->second;
}

std::unique_ptr<TextMeasurer> makeCairoTextMeasurer() { return std::make_unique<CairoTextMeasurer>(); }

void releaseFontCaches() {
    // Cairo lets go of its font data before fontconfig is shut down. Measurers must be destroyed
    // by then, as they hold cairo objects.
    cairo_debug_reset_static_data();
    // fontconfig comes in through cairo and is not linked by name: look its clean-up up.
    if (auto fini = reinterpret_cast<void (*)()>(dlsym(RTLD_DEFAULT, "FcFini"))) fini();
}

}  // namespace qrv
