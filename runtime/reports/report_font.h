#pragma once
// Fonts of report controls and the measuring of text in them. Report units are thousandths of
// an inch throughout.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace qrv {

// A colour as the runtime numbers it: red + green*256 + blue*65536; kNoColor for "none".
using ReportColor = int32_t;
inline constexpr ReportColor kNoColor = -1;
inline constexpr ReportColor kBlack = 0;

struct ReportFont {
    std::string face = "Arial";
    double size = 10;  // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    ReportColor color = kBlack;
    friend bool operator==(const ReportFont&, const ReportFont&) = default;
};

// The installed face that stands for a Windows report font: the metric-compatible Liberation
// faces for Arial, Times New Roman and Courier New; other names pass through to fontconfig.
std::string reportFontFamily(std::string_view face);

// Measures text in report units. Wrapping and alignment use it, and so must whatever draws the
// pages, or a wrapped line would not fit its box.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    virtual double width(std::string_view text, const ReportFont& font) = 0;
    // The distance from one line of a wrapped text to the next.
    virtual double lineHeight(const ReportFont& font) = 0;
};

// Measures with cairo over the installed fonts (the faces reportFontFamily names).
std::unique_ptr<TextMeasurer> makeCairoTextMeasurer();

// Frees the font caches cairo and fontconfig keep for the life of the process, once nothing draws
// or measures text any more (a program's end), so that a leak checker reports only real leaks.
void releaseFontCaches();

}  // namespace qrv
