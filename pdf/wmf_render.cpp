#include "pdf/wmf_render.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <map>
#include <optional>
#include <queue>
#include <string_view>
#include <tuple>
#include <vector>

#include "runtime/report_font.h"
#include "runtime/wmf_cp1252.h"
#include "runtime/wmf_writer.h"

namespace qrv {
namespace {

constexpr size_t kMaxFileBytes = 64u << 20;
constexpr size_t kPlaceableBytes = 22, kHeaderBytes = 18, kFirstRecord = 40;
// What a page may ask for. Report pages hold a few objects at a time and are at most a sheet of
// paper; these bounds keep a damaged or planted page file from taking minutes and gigabytes.
constexpr double kMaxPageInches = 50;
constexpr size_t kMaxObjects = 4096;               // objects alive at once
constexpr double kMaxImagePixels = 64.0 * 1000 * 1000;

uint16_t u16(const std::string& b, size_t at) {
    return static_cast<uint16_t>(static_cast<unsigned char>(b[at]) |
                                 (static_cast<unsigned char>(b[at + 1]) << 8));
}
int16_t s16(const std::string& b, size_t at) { return static_cast<int16_t>(u16(b, at)); }
uint32_t u32(const std::string& b, size_t at) {
    return static_cast<uint32_t>(u16(b, at)) | (static_cast<uint32_t>(u16(b, at + 2)) << 16);
}

struct Rgb {
    double r = 0, g = 0, b = 0;
};
Rgb fromColorRef(uint32_t ref) {
    return {(ref & 0xFF) / 255.0, ((ref >> 8) & 0xFF) / 255.0, ((ref >> 16) & 0xFF) / 255.0};
}

struct Font {
    std::string face;
    double height = 0;
    bool bold = false, italic = false, underline = false;
    friend bool operator==(const Font&, const Font&) = default;
};

// The cairo faces of one drawing by (face name, italic, bold): each is resolved once, however
// many texts use it.
class FontFaces {
public:
    FontFaces() = default;
    FontFaces(const FontFaces&) = delete;
    FontFaces& operator=(const FontFaces&) = delete;
    ~FontFaces() {
        for (auto& [key, face] : faces_) cairo_font_face_destroy(face);
    }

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
// The object table of a playback: a new object takes the lowest free index, as the format has
// it. Free indices wait in a heap, so each creation costs log n however many objects there are.
template <class T>
class ObjectTable {
public:
    size_t add(T o) {
        ++alive_;
        if (free_.empty()) {
            slots_.push_back(std::move(o));
            return slots_.size() - 1;
        }
        const size_t i = free_.top();
        free_.pop();
        slots_[i] = std::move(o);
        return i;
    }
    const T* find(size_t i) const { return i < slots_.size() && slots_[i] ? &*slots_[i] : nullptr; }
    void remove(size_t i) {
        if (!find(i)) return;
        slots_[i].reset();
        free_.push(i);
        --alive_;
    }
    size_t alive() const { return alive_; }

private:
    std::vector<std::optional<T>> slots_;
    std::priority_queue<size_t, std::vector<size_t>, std::greater<>> free_;
    size_t alive_ = 0;
};

bool createsObject(uint16_t function) {
    return function == wmf::kCreateFont || function == wmf::kCreatePen || function == wmf::kCreateBrush;
}

struct Pen {
    int style = 0;
    double width = 0;
    Rgb color;
};
struct Brush {
    bool none = false;
    Rgb color{1, 1, 1};
};
struct Object {
    enum Kind { FontKind, PenKind, BrushKind, Other } kind = Other;
    Font font;
    Pen pen;
    Brush brush;
};

// One record in bounds: its function and parameter bytes.
struct Record {
    uint16_t function;
    size_t params;  // offset of the first parameter
    size_t size;    // parameter bytes
};

// Calls `f` for every record from the first to the EOF record, stopping at one out of bounds.
template <class F>
void forEachRecord(const std::string& b, F f) {
    size_t at = kFirstRecord;
    while (at + 6 <= b.size()) {
        const uint64_t bytes = 2ull * u32(b, at);
        const uint16_t function = u16(b, at + 4);
        if (function == wmf::kEof || bytes < 6 || at + bytes > b.size()) break;
        f(Record{function, at + 6, static_cast<size_t>(bytes - 6)});
        at += static_cast<size_t>(bytes);
    }
}

// The logical window of the page: the bounding box, unless the file sets its own window.
struct Window {
    double orgX, orgY, extX, extY;
};
Window findWindow(const WmfImage& img) {
    Window w{static_cast<double>(img.left), static_cast<double>(img.top),
             static_cast<double>(img.right - img.left), static_cast<double>(img.bottom - img.top)};
    forEachRecord(img.bytes, [&](const Record& r) {
        if (r.size < 4) return;
        const double a = s16(img.bytes, r.params), b = s16(img.bytes, r.params + 2);
        if (r.function == wmf::kSetWindowOrg) {
            w.orgY = a;
            w.orgX = b;
        } else if (r.function == wmf::kSetWindowExt && a != 0 && b != 0) {
            w.extY = a;
            w.extX = b;
        }
    });
    return w;
}

class Player {
public:
    Player(cairo_t* cr, const WmfImage& img, double pointsPerUnit)
        : cr_(cr), img_(img), pointsPerUnit_(pointsPerUnit) {}

    void play() {
        const std::string& b = img_.bytes;
        forEachRecord(b, [this](const Record& r) { play(r); });
    }

private:
    int16_t p(const Record& r, size_t i) const { return i * 2 + 2 <= r.size ? s16(img_.bytes, r.params + i * 2) : 0; }
    uint16_t up(const Record& r, size_t i) const { return static_cast<uint16_t>(p(r, i)); }
    uint32_t color(const Record& r, size_t i) const { return up(r, i) | (static_cast<uint32_t>(up(r, i + 1)) << 16); }

    void addObject(Object o) { objects_.add(std::move(o)); }

    void play(const Record& r) {
        switch (r.function) {
        case wmf::kSetTextColor: textColor_ = fromColorRef(color(r, 0)); break;
        case wmf::kSetTextAlign: textAlign_ = up(r, 0); break;
        case wmf::kCreateFont: {
            Object o;
            o.kind = Object::FontKind;
            o.font.height = std::abs(static_cast<double>(p(r, 0)));
            o.font.bold = p(r, 4) >= 600;
            o.font.italic = (up(r, 5) & 0xFF) != 0;
            o.font.underline = (up(r, 5) >> 8) != 0;
            if (r.size > 18) {
                std::string face = img_.bytes.substr(r.params + 18, std::min<size_t>(32, r.size - 18));
                face = face.substr(0, face.find('\0'));
                o.font.face = cp1252ToUtf8(face);
            }
            addObject(std::move(o));
            break;
        }
        case wmf::kCreatePen: {
            Object o;
            o.kind = Object::PenKind;
            o.pen.style = up(r, 0) & 0x0F;
            o.pen.width = p(r, 1);
            o.pen.color = fromColorRef(color(r, 3));
            addObject(std::move(o));
            break;
        }
        case wmf::kCreateBrush: {
            Object o;
            o.kind = Object::BrushKind;
            o.brush.none = up(r, 0) == 1;
            o.brush.color = fromColorRef(color(r, 1));
            addObject(std::move(o));
            break;
        }
        case wmf::kSelectObject: {
            if (const Object* o = objects_.find(up(r, 0))) {
                if (o->kind == Object::FontKind) font_ = o->font;
                if (o->kind == Object::PenKind) pen_ = o->pen;
                if (o->kind == Object::BrushKind) brush_ = o->brush;
            }
            break;
        }
        case wmf::kDeleteObject: objects_.remove(up(r, 0)); break;
        case wmf::kMoveTo: curY_ = p(r, 0); curX_ = p(r, 1); break;
        case wmf::kLineTo: {
            const double y = p(r, 0), x = p(r, 1);
            if (setPen()) {
                cairo_move_to(cr_, curX_, curY_);
                cairo_line_to(cr_, x, y);
                cairo_stroke(cr_);
            }
            curX_ = x;
            curY_ = y;
            break;
        }
        case wmf::kRectangle: {
            const double bottom = p(r, 0), right = p(r, 1), top = p(r, 2), left = p(r, 3);
            cairo_rectangle(cr_, left, top, right - left, bottom - top);
            if (!brush_.none) {
                cairo_set_source_rgb(cr_, brush_.color.r, brush_.color.g, brush_.color.b);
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

    bool setPen() {
        if (pen_.style == 5) return false;
        const double hairline = 0.5 / pointsPerUnit_;
        cairo_set_line_width(cr_, std::max(pen_.width, hairline));
        cairo_set_source_rgb(cr_, pen_.color.r, pen_.color.g, pen_.color.b);
        static const double dash[] = {18, 6}, dot[] = {3, 3};
        if (pen_.style == 1)
            cairo_set_dash(cr_, dash, 2, 0);
        else if (pen_.style == 2)
            cairo_set_dash(cr_, dot, 2, 0);
        else
            cairo_set_dash(cr_, nullptr, 0, 0);
        if (pen_.style == 1 || pen_.style == 2) {
            double scaled[2];
            const double* src = pen_.style == 1 ? dash : dot;
            for (int i = 0; i < 2; ++i) scaled[i] = src[i] * std::max(pen_.width, hairline * 2);
            cairo_set_dash(cr_, scaled, 2, 0);
        }
        return true;
    }

    // Sets the cairo font for the selected font when it changed since the last text.
    void applyFont() {
        if (fontApplied_ && appliedFont_ == font_) return;
        fontApplied_ = true;
        appliedFont_ = font_;
        cairo_set_font_face(cr_, faces_.face(font_.face, font_.italic, font_.bold));
        fontSize_ = font_.height > 0 ? font_.height : 10.0 / 72.0 * img_.unitsPerInch;
        cairo_set_font_size(cr_, fontSize_);
        cairo_font_extents(cr_, &fontExtents_);
    }

    void text(const Record& r) {
        const double y = p(r, 0), x = p(r, 1);
        const size_t count = up(r, 2);
        const uint16_t options = up(r, 3);
        size_t textAt = 8 + ((options & 0x0006) ? 8 : 0);
        if (textAt >= r.size) return;
        utf8_ = cp1252ToUtf8(std::string_view(img_.bytes).substr(r.params + textAt, std::min(count, r.size - textAt)));
        applyFont();
        const bool aligned = (textAlign_ & 6) == wmf::kAlignCenter || (textAlign_ & 6) == wmf::kAlignRight;
        double advance = 0;
        if (aligned || font_.underline) {
            cairo_text_extents_t te;
            cairo_text_extents(cr_, utf8_.c_str(), &te);
            advance = te.x_advance;
        }
        double bx = x;
        if ((textAlign_ & 6) == wmf::kAlignCenter)
            bx -= advance / 2;
        else if ((textAlign_ & 6) == wmf::kAlignRight)
            bx -= advance;
        const double baseline = (textAlign_ & wmf::kAlignBaseline) == wmf::kAlignBaseline ? y
                                : (textAlign_ & 8) ? y - fontExtents_.descent
                                                   : y + fontExtents_.ascent;
        cairo_set_source_rgb(cr_, textColor_.r, textColor_.g, textColor_.b);
        cairo_move_to(cr_, bx, baseline);
        cairo_show_text(cr_, utf8_.c_str());
        if (font_.underline) {
            const double size = fontSize_;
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
    ObjectTable<Object> objects_;
    Font font_{"Arial", 0};
    FontFaces faces_;
    bool fontApplied_ = false;
    Font appliedFont_;
    double fontSize_ = 0;
    cairo_font_extents_t fontExtents_{};
    std::string utf8_;
    Pen pen_;
    Brush brush_;
    Rgb textColor_;
    uint16_t textAlign_ = 0;
    double curX_ = 0, curY_ = 0;
};

}  // namespace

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
    ObjectTable<bool> objects;   // what the drawing's table will hold, record by record
    size_t at = kFirstRecord;
    while (at < bytes.size()) {
        if (bytes.size() - at < 6) return fail("record header cut off at the end of the file");
        const uint64_t len = 2ull * u32(bytes, at);
        const uint16_t function = u16(bytes, at + 4);
        if (function == wmf::kEof) break;
        if (len < 6) return fail("record of length 0");
        if (at + len > bytes.size()) return fail("record runs past the end of the file");
        if (createsObject(function)) objects.add(true);
        if (objects.alive() > kMaxObjects) return fail("the page holds more than 4096 objects at once");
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
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    const Window win = findWindow(image);
    cairo_translate(cr, x, y);
    cairo_scale(cr, w / win.extX, h / win.extY);
    cairo_translate(cr, -win.orgX, -win.orgY);
    Player player(cr, image, std::abs(w / win.extX));
    player.play();
    cairo_restore(cr);
}

bool renderPageFileToPng(const std::string& wmfPath, const std::string& pngPath, double dpi, std::string* why) {
    WmfImage img;
    if (!loadWmfImage(wmfPath, img, why)) return false;
    const double wide = img.widthPts() / 72.0 * dpi, high = img.heightPts() / 72.0 * dpi;
    if (!(dpi > 0) || wide * high > kMaxImagePixels) {
        if (why) *why = "the page image would be larger than 64 million pixels";
        return false;
    }
    const int w = std::max(1, static_cast<int>(std::lround(wide)));
    const int h = std::max(1, static_cast<int>(std::lround(high)));
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    drawWmfImage(cr, img, 0, 0, w, h);
    cairo_destroy(cr);
    const bool ok = cairo_surface_write_to_png(s, pngPath.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(s);
    return ok;
}

}  // namespace qrv
