/*
 * Splits a page file's records into those that set state and those that draw. State::apply absorbs
 * the first kind and answers true; for the rest it answers false, and a player draws them with the
 * font, pen, brush, colour and alignment then in force. Parameters are read through p and up,
 * which give 0 for one the record is too short to hold. State keeps a reference to the image, so
 * the image must outlive it.
 */
#include "pdf/wmf_playback.h"

#include <algorithm>
#include <cmath>

#include "runtime/reports/wmf_cp1252.h"
#include "runtime/reports/wmf_writer.h"

namespace qrv::wmfplay {

// Must name the same record types that State::apply adds to its table: parseWmfImage counts live
// objects with it.
bool createsObject(uint16_t function) {
    return function == wmf::kCreateFont || function == wmf::kCreatePen || function == wmf::kCreateBrush;
}

Window findWindow(const WmfImage& img) {
    Window w{static_cast<double>(img.left), static_cast<double>(img.top), static_cast<double>(img.right - img.left),
             static_cast<double>(img.bottom - img.top)};
    forEachRecord(img.bytes, [&](const Record& r) {
        if (r.size < 4) return;
        const double a = s16(img.bytes, r.params), b = s16(img.bytes, r.params + 2);
        if (r.function == wmf::kSetWindowOrg) {
            w.orgY = a;
            w.orgX = b;
        } else if (r.function == wmf::kSetWindowExt && a != 0 && b != 0) {
            // A zero extent is skipped because drawWmfImage divides by both; the values found so
            // far then stay.
            w.extY = a;
            w.extX = b;
        }
    });
    return w;
}

// With y downwards, a reference y of 500, ascent 90 and descent 20 give a baseline of 590 for top
// and 480 for bottom alignment. Baseline is tested first, since its value in the format includes
// bit 8.
TextOrigin textOrigin(uint16_t align, double x, double y, double advance, double ascent, double descent) {
    if ((align & 6) == wmf::kAlignCenter) x -= advance / 2;
    else if ((align & 6) == wmf::kAlignRight) x -= advance;
    const double baseline = (align & wmf::kAlignBaseline) == wmf::kAlignBaseline ? y
                            : (align & 8)                                        ? y - descent
                                                                                 : y + ascent;
    return {x, baseline};
}

bool State::apply(const Record& r) {
    switch (r.function) {
        case wmf::kSetTextColor: textColor = fromColorRef(color(r, 0)); return true;
        case wmf::kSetTextAlign: textAlign = up(r, 0); return true;
        case wmf::kCreateFont: {
            Object o;
            o.kind = Object::FontKind;
            o.font.height = std::abs(static_cast<double>(p(r, 0)));
            o.font.bold = p(r, 4) >= 600;
            o.font.italic = (up(r, 5) & 0xFF) != 0;
            o.font.underline = (up(r, 5) >> 8) != 0;
            // The name ends at its first zero byte or after 32 bytes; a shorter record leaves it
            // empty.
            if (r.size > 18) {
                std::string face = img_.bytes.substr(r.params + 18, std::min<size_t>(32, r.size - 18));
                face = face.substr(0, face.find('\0'));
                o.font.face = cp1252ToUtf8(face);
            }
            objects_.add(std::move(o));
            return true;
        }
        case wmf::kCreatePen: {
            Object o;
            o.kind = Object::PenKind;
            o.pen.style = up(r, 0) & 0x0F;
            o.pen.width = p(r, 1);
            o.pen.color = fromColorRef(color(r, 3));
            objects_.add(std::move(o));
            return true;
        }
        case wmf::kCreateBrush: {
            Object o;
            o.kind = Object::BrushKind;
            o.brush.none = up(r, 0) == 1;
            o.brush.color = fromColorRef(color(r, 1));
            objects_.add(std::move(o));
            return true;
        }
        case wmf::kSelectObject:
            // The object is copied, so deleting it later leaves the selection in force. An unknown
            // index changes nothing.
            if (const Object* o = objects_.find(up(r, 0))) {
                if (o->kind == Object::FontKind) font = o->font;
                if (o->kind == Object::PenKind) pen = o->pen;
                if (o->kind == Object::BrushKind) brush = o->brush;
            }
            return true;
        case wmf::kDeleteObject: objects_.remove(up(r, 0)); return true;
        case wmf::kMoveTo:
            curY = p(r, 0);
            curX = p(r, 1);
            return true;
        default: return false;
    }
}

std::string_view State::text(const Record& r, double& x, double& y) const {
    y = p(r, 0);
    x = p(r, 1);
    const size_t count = up(r, 2);
    const uint16_t options = up(r, 3);
    // Either option bit means that an 8-byte rectangle precedes the text, which then starts at
    // byte 16.
    const size_t textAt = 8 + ((options & 0x0006) ? 8 : 0);
    // The null view tells the caller that the record has no room for text.
    if (textAt >= r.size) return {};
    return std::string_view(img_.bytes).substr(r.params + textAt, std::min(count, r.size - textAt));
}

}  // namespace qrv::wmfplay
