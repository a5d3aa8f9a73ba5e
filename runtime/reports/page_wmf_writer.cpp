/*
 * Turns the draw items of a report page into metafile records and gives them back as bytes or
 * saves them to a path. PageDrawer walks the page's order list, which fixes what lies on top of
 * what, and passes each item to one WmfWriter. The writer keeps its pen, brush and font between
 * calls, so each line and box sets what it needs first, while text reuses the last font.
 */
#include "runtime/reports/page_wmf_writer.h"

#include <optional>
#include <stdexcept>

#include "runtime/reports/wmf_writer.h"

namespace qrv {

namespace {

// The runtime's colour numbers are red + green*256 + blue*65536; the metafile writer takes 0xRRGGBB.
uint32_t rgbOf(ReportColor c) {
    // Swaps the outer bytes and keeps green in place: pure red, 255, becomes 0xFF0000.
    auto v = static_cast<uint32_t>(c);
    return ((v & 0xFF) << 16) | (v & 0xFF00) | ((v >> 16) & 0xFF);
}

class PageDrawer {
public:
    explicit PageDrawer(const Page& page) : page_(page), wmf_(page.width, page.height) {}

    // The returned reference points into this drawer and must not outlive it. A second call would
    // add the items again, as nothing is reset.
    const WmfWriter& draw() {
        for (const DrawItem& item : page_.order) {
            switch (item.kind) {
                case DrawKind::Text: text(page_.texts[item.index]); break;
                case DrawKind::Line: line(page_.lines[item.index]); break;
                case DrawKind::Box: box(page_.boxes[item.index]); break;
                case DrawKind::Image: break;
            }
        }
        return wmf_;
    }

private:
    void text(const TextRun& t) {
        // The background goes first so that the text lies over it; a run with empty text still
        // gets its fill.
        if (t.fill != kNoColor) box({t.box, 0, kNoColor, t.fill});
        if (t.text.empty()) return;
        if (!font_ || !(*font_ == t.font)) {
            wmf_.font(t.font.face, t.font.size, t.font.bold, t.font.italic, t.font.underline);
            wmf_.textColor(rgbOf(t.font.color));
            font_ = t.font;
        }
        // The writer gets an anchor point, not a box: with x 100 and width 50, centred text is
        // placed at 125 and right-aligned text at 150.
        switch (t.align) {
            case TextAlign::Left: wmf_.text(t.box.x, t.box.y, t.text, WmfWriter::Align::Left); break;
            case TextAlign::Center: wmf_.text(t.box.x + t.box.w / 2, t.box.y, t.text, WmfWriter::Align::Center); break;
            case TextAlign::Right: wmf_.text(t.box.x + t.box.w, t.box.y, t.text, WmfWriter::Align::Right); break;
        }
    }

    void line(const LineRun& l) {
        wmf_.pen(l.width, rgbOf(l.color));
        wmf_.line(l.x1, l.y1, l.x2, l.y2);
    }

    void box(const BoxRun& b) {
        if (b.lineColor == kNoColor) wmf_.pen(0, 0, WmfWriter::PenStyle::None);
        else wmf_.pen(b.lineWidth, rgbOf(b.lineColor));
        if (b.fill == kNoColor) wmf_.noBrush();
        else wmf_.brush(rgbOf(b.fill));
        wmf_.rect(b.box.x, b.box.y, b.box.x + b.box.w, b.box.y + b.box.h);
    }

    const Page& page_;
    WmfWriter wmf_;
    std::optional<ReportFont> font_;
};

}  // namespace

std::string pageToWmf(const Page& page) { return PageDrawer(page).draw().bytes(); }

void WmfPageWriter::write(const Page& page, const std::string& path) {
    try {
        PageDrawer drawer(page);
        // A failed save and a page the writer refuses both reach the caller as PageFileError.
        if (!drawer.draw().save(path)) throw PageFileError("cannot write the page file " + path);
    } catch (const std::invalid_argument& e) {
        throw PageFileError("page " + std::to_string(page.number) + " cannot be a page file: " + e.what());
    }
}

}  // namespace qrv
