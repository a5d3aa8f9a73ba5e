/*
 * Builds a metafile in memory: each drawing call appends records to `records_`, and bytes() puts
 * the headers in front and the end record behind. The headers need the record sizes and the object
 * count, which are known only after drawing, so they are made last. Pens, brushes and fonts live
 * in numbered slots that must match the numbering of whoever plays the file; replaceObject keeps
 * the two in step. Settings apply to the calls that follow them, so a font or colour is chosen
 * before its text.
 */
#include "runtime/reports/wmf_writer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "runtime/files/file_replace.h"
#include "runtime/reports/wmf_cp1252.h"

namespace qrv {
namespace {

void put16(std::string& out, uint16_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>(v >> 8);
}

void put32(std::string& out, uint32_t v) {
    put16(out, static_cast<uint16_t>(v & 0xFFFF));
    put16(out, static_cast<uint16_t>(v >> 16));
}

// Clamps instead of wrapping: 40000 becomes 32767, where a plain cast would give -25536 and throw
// the point to the other side of the page.
int16_t coord(int v) {
    if (v < -32768) return -32768;
    if (v > 32767) return 32767;
    return static_cast<int16_t>(v);
}

// 0xRRGGBB to the metafile's COLORREF (0x00BBGGRR) as two words.
std::array<int16_t, 2> colorWords(uint32_t rgb) {
    // Swaps red and blue, then splits with the low word first: 0x112233 becomes 0x00332211, stored
    // as 0x2211 and 0x0033.
    const uint32_t ref = ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
    return {static_cast<int16_t>(ref & 0xFFFF), static_cast<int16_t>(ref >> 16)};
}

constexpr uint16_t kMapAnisotropic = 8;
constexpr uint16_t kTransparent = 1;
constexpr uint16_t kBrushSolid = 0, kBrushNull = 1;

}  // namespace

WmfWriter::WmfWriter(int width, int height, int unitsPerInch)
    : width_(width), height_(height), unitsPerInch_(unitsPerInch) {
    if (width < 1 || width > 32767 || height < 1 || height > 32767 || unitsPerInch < 1 || unitsPerInch > 32767)
        throw std::invalid_argument("page size out of the metafile's range");
    record(wmf::kSetMapMode, {static_cast<int16_t>(kMapAnisotropic)});
    record(wmf::kSetWindowOrg, {0, 0});
    // Metafile parameters are stored last argument first, so height precedes width here and y
    // precedes x in the drawing calls.
    record(wmf::kSetWindowExt, {coord(height), coord(width)});
    record(wmf::kSetBkMode, {static_cast<int16_t>(kTransparent)});
    // Agrees with the initial `align_`, which lets text() write an alignment record only on a
    // change.
    record(wmf::kSetTextAlign, {static_cast<int16_t>(wmf::kAlignLeft)});
    // With no slot taken yet, pen, brush and font get slots 0, 1 and 2, and nothing is deleted.
    pen(0);
    noBrush();
    font("Arial", 10);
    textColor(0);
}

int WmfWriter::freeSlot() {
    for (size_t i = 0; i < slots_.size(); ++i)
        if (!slots_[i]) {
            slots_[i] = true;
            return static_cast<int>(i);
        }
    slots_.push_back(true);
    return static_cast<int>(slots_.size() - 1);
}

namespace {

// One record written in place: a page has thousands, most of a few words.
uint32_t appendRecord(std::string& out, uint16_t function, const int16_t* params, size_t count, std::string_view tail) {
    // Six bytes hold the size and the function. Four parameters and a five-byte text make 6 + 8 +
    // 5 + 1 = 20 bytes, or 10 words.
    const size_t bytes = 6 + count * 2 + tail.size() + (tail.size() % 2);
    const auto words = static_cast<uint32_t>(bytes / 2);
    const size_t start = out.size();
    out.resize(start + bytes);
    // The string must not grow after this point, or the pointer would dangle.
    auto* at = reinterpret_cast<unsigned char*>(out.data() + start);
    // Writes the low byte first whatever the host's byte order.
    auto put = [&at](uint16_t v) {
        *at++ = static_cast<unsigned char>(v & 0xFF);
        *at++ = static_cast<unsigned char>(v >> 8);
    };
    put(static_cast<uint16_t>(words & 0xFFFF));
    put(static_cast<uint16_t>(words >> 16));
    put(function);
    for (size_t i = 0; i < count; ++i) put(static_cast<uint16_t>(params[i]));
    std::copy(tail.begin(), tail.end(), at);
    if (tail.size() % 2) out.back() = '\0';
    return words;
}

}  // namespace

uint32_t appendWmfRecord(std::string& out, uint16_t function, const std::vector<int16_t>& params,
                         std::string_view tail) {
    return appendRecord(out, function, params.data(), params.size(), tail);
}

void WmfWriter::record(uint16_t function, std::initializer_list<int16_t> params, std::string_view tail) {
    // The largest record is tracked here because the file header states it.
    maxRecordWords_ = std::max(maxRecordWords_, appendRecord(records_, function, params.begin(), params.size(), tail));
}

// Creates the new object in the lowest free slot (as a metafile player numbers them), selects it
// and deletes the object it replaces.
void WmfWriter::replaceObject(int& current, uint16_t function, std::initializer_list<int16_t> params,
                              std::string_view tail) {
    // The old object still holds its slot, so the new one gets another. After the constructor, a
    // first font change takes slot 3 and frees 2; a pen change then takes 2 and frees 0.
    const int slot = freeSlot();
    record(function, params, tail);
    record(wmf::kSelectObject, {static_cast<int16_t>(slot)});
    if (current >= 0) {
        // Deleted only after its successor is selected, so the object in use is never the one
        // removed.
        record(wmf::kDeleteObject, {static_cast<int16_t>(current)});
        slots_[static_cast<size_t>(current)] = false;
    }
    current = slot;
}

void WmfWriter::font(std::string_view face, double heightPts, bool bold, bool italic, bool underline) {
    // Points are 1/72 inch: 10 pt at 1000 units per inch is 138.9, rounded to 139.
    const int height = static_cast<int>(std::lround(heightPts * unitsPerInch_ / 72.0));
    // The cut at 31 bytes leaves room for a closing zero in the 32-byte name field.
    std::string name = utf8ToCp1252(face).substr(0, 31);
    name.resize(32, '\0');
    const auto flags = [](bool a, bool b) { return static_cast<int16_t>((a ? 1 : 0) | ((b ? 1 : 0) << 8)); };
    // height (negative: character height), width, escapement, orientation, weight,
    // italic|underline, strike-out|charset (0 ANSI), out|clip precision, quality|pitch.
    replaceObject(font_, wmf::kCreateFont,
                  {coord(-height), 0, 0, 0, static_cast<int16_t>(bold ? 700 : 400), flags(italic, underline), 0, 0, 0},
                  name);
}

void WmfWriter::textColor(uint32_t rgb) {
    const auto c = colorWords(rgb);
    record(wmf::kSetTextColor, {c[0], c[1]});
}

void WmfWriter::text(int x, int y, std::string_view utf8, Align align) {
    const uint16_t wanted = align == Align::Right    ? wmf::kAlignRight
                            : align == Align::Center ? wmf::kAlignCenter
                                                     : wmf::kAlignLeft;
    if (wanted != align_) {
        record(wmf::kSetTextAlign, {static_cast<int16_t>(wanted)});
        align_ = wanted;
    }
    std::string text = utf8ToCp1252(utf8);
    // Cut after the conversion, when each character is one byte, so none is split.
    if (text.size() > wmf::kMaxTextBytes) text.resize(wmf::kMaxTextBytes);
    // The count is the text's own length, without the padding byte that appendRecord may add.
    record(wmf::kExtTextOut, {coord(y), coord(x), static_cast<int16_t>(text.size()), 0}, text);
}

void WmfWriter::pen(int width, uint32_t rgb, PenStyle style) {
    auto c = colorWords(rgb);
    replaceObject(pen_, wmf::kCreatePen, {static_cast<int16_t>(style), coord(width), 0, c[0], c[1]});
}

void WmfWriter::brush(uint32_t rgb) {
    auto c = colorWords(rgb);
    replaceObject(brush_, wmf::kCreateBrush, {static_cast<int16_t>(kBrushSolid), c[0], c[1], 0});
}

// "No fill" is a brush object too: it takes a slot and replaces the current brush like any other.
void WmfWriter::noBrush() { replaceObject(brush_, wmf::kCreateBrush, {static_cast<int16_t>(kBrushNull), 0, 0, 0}); }

void WmfWriter::line(int x1, int y1, int x2, int y2) {
    record(wmf::kMoveTo, {coord(y1), coord(x1)});
    record(wmf::kLineTo, {coord(y2), coord(x2)});
}

void WmfWriter::rect(int left, int top, int right, int bottom) {
    record(wmf::kRectangle, {coord(bottom), coord(right), coord(top), coord(left)});
}

std::string WmfWriter::bytes() const {
    std::string out;
    // Placeable header: key, handle, bounding box, units per inch, reserved, checksum.
    put32(out, wmf::kPlaceableKey);
    put16(out, 0);
    for (int v : {0, 0, width_, height_}) put16(out, static_cast<uint16_t>(v));
    put16(out, static_cast<uint16_t>(unitsPerInch_));
    put32(out, 0);
    // The checksum is the XOR of the ten words before it, so those 20 bytes must be complete by
    // now.
    uint16_t sum = 0;
    for (size_t i = 0; i < 20; i += 2)
        sum ^=
            static_cast<uint16_t>(static_cast<unsigned char>(out[i]) | (static_cast<unsigned char>(out[i + 1]) << 8));
    put16(out, sum);
    // Metafile header: memory metafile, 9 words, version 3.0, size in words, objects, largest record.
    const auto totalWords = static_cast<uint32_t>((18 + records_.size() + 6) / 2);
    // The total size leaves out the 22 bytes of the placeable header: it counts these 18 header
    // bytes, the records and the 6-byte end record.
    put16(out, 1);
    put16(out, 9);
    put16(out, 0x0300);
    put32(out, totalWords);
    // Slots are reused but never dropped from the vector, so its size is the most objects held at
    // once.
    put16(out, static_cast<uint16_t>(slots_.size()));
    put32(out, maxRecordWords_ < 3 ? 3 : maxRecordWords_);
    put16(out, 0);
    out += records_;
    // The end record is three words: two for its size, one for its function.
    put32(out, 3);
    put16(out, wmf::kEof);
    return out;
}

// Building the bytes leaves `records_` untouched, so drawing can go on and the page be saved
// again.
bool WmfWriter::save(const std::string& path) const { return overwriteFileContents(path, bytes()); }

}  // namespace qrv
