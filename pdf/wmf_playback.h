#pragma once
// Playing back a page file (a placeable metafile of the subset WmfWriter writes): walking its
// records within bounds and keeping the drawing state they set (objects, the selected font, pen
// and brush, text colour and alignment, the current point). The cairo renderer and the direct
// PDF writer draw from the same state, so that both place everything alike.

#include <cstdint>
#include <optional>
#include <queue>
#include <string>
#include <vector>

#include "pdf/wmf_render.h"

namespace qrv::wmfplay {

constexpr size_t kFirstRecord = 40;  // placeable header and metafile header

inline uint16_t u16(const std::string& b, size_t at) {
    return static_cast<uint16_t>(static_cast<unsigned char>(b[at]) | (static_cast<unsigned char>(b[at + 1]) << 8));
}
inline int16_t s16(const std::string& b, size_t at) { return static_cast<int16_t>(u16(b, at)); }
inline uint32_t u32(const std::string& b, size_t at) {
    return static_cast<uint32_t>(u16(b, at)) | (static_cast<uint32_t>(u16(b, at + 2)) << 16);
}

struct Rgb {
    double r = 0, g = 0, b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};
inline Rgb fromColorRef(uint32_t ref) {
    return {(ref & 0xFF) / 255.0, ((ref >> 8) & 0xFF) / 255.0, ((ref >> 16) & 0xFF) / 255.0};
}

struct Font {
    std::string face;
    double height = 0;
    bool bold = false, italic = false, underline = false;
    friend bool operator==(const Font&, const Font&) = default;
    friend auto operator<=>(const Font&, const Font&) = default;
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

bool createsObject(uint16_t function);

struct Pen {
    int style = 0;  // 0 solid, 1 dash, 2 dot, 5 none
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
    size_t size;  // parameter bytes
};

// Calls `f` for every record from the first to the EOF record, stopping at one out of bounds.
template <class F>
void forEachRecord(const std::string& b, F f) {
    size_t at = kFirstRecord;
    while (at + 6 <= b.size()) {
        const uint64_t bytes = 2ull * u32(b, at);
        const uint16_t function = u16(b, at + 4);
        if (function == 0 || bytes < 6 || at + bytes > b.size()) break;
        f(Record{function, at + 6, static_cast<size_t>(bytes - 6)});
        at += static_cast<size_t>(bytes);
    }
}

// The logical window of the page: the bounding box, unless the file sets its own window.
struct Window {
    double orgX, orgY, extX, extY;
};
Window findWindow(const WmfImage& img);

// Where a text `advance` wide starts and where its baseline lies, from the reference point of
// its record and the alignment in force (left, centre or right; top, bottom or baseline).
struct TextOrigin {
    double x, baseline;
};
TextOrigin textOrigin(uint16_t align, double x, double y, double advance, double ascent, double descent);

// The drawing state the records set.
class State {
public:
    explicit State(const WmfImage& img) : img_(img) {}

    // Applies a record that sets state (objects, selection, colour, alignment, current point);
    // false for a drawing record (or one not known), which the player draws.
    bool apply(const Record& r);

    int16_t p(const Record& r, size_t i) const { return i * 2 + 2 <= r.size ? s16(img_.bytes, r.params + i * 2) : 0; }
    uint16_t up(const Record& r, size_t i) const { return static_cast<uint16_t>(p(r, i)); }
    // The text of a text record, in its Windows-1252 codes, and its reference point.
    std::string_view text(const Record& r, double& x, double& y) const;

    Font font{"Arial", 0};
    Pen pen;
    Brush brush;
    Rgb textColor;
    uint16_t textAlign = 0;
    double curX = 0, curY = 0;

private:
    uint32_t color(const Record& r, size_t i) const { return up(r, i) | (static_cast<uint32_t>(up(r, i + 1)) << 16); }

    const WmfImage& img_;
    ObjectTable<Object> objects_;
};

}  // namespace qrv::wmfplay
