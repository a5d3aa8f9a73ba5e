#pragma once
// Writes one report page as a placeable Windows metafile: the page file that the preview and
// the PDF writer read. Coordinates are in metafile units (by default thousandths of an inch,
// origin at the top left corner of the page); text is stored in Windows-1252.
//
//   qrv::WmfWriter w(8500, 11000);            // a letter page
//   w.font("Arial", 10, /*bold*/ true);
//   w.text(500, 500, "General Ledger");        // top left corner of the text
//   w.line(500, 700, 8000, 700);
//   w.save(pageFileName);
//
// Records written: the file header, mapping mode and window, CREATEFONTINDIRECT,
// CREATEPENINDIRECT, CREATEBRUSHINDIRECT, SELECTOBJECT, DELETEOBJECT, SETTEXTCOLOR, SETBKMODE,
// SETTEXTALIGN, MOVETO, LINETO, RECTANGLE, EXTTEXTOUT (0x0A32, no rectangle) and EOF.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace qrv {

// Record functions of the metafile subset this system writes and reads.
namespace wmf {
constexpr uint32_t kPlaceableKey = 0x9AC6CDD7;
constexpr uint16_t kEof = 0x0000;
constexpr uint16_t kSetBkMode = 0x0102;
constexpr uint16_t kSetMapMode = 0x0103;
constexpr uint16_t kSetTextAlign = 0x012E;
constexpr uint16_t kSelectObject = 0x012D;
constexpr uint16_t kDeleteObject = 0x01F0;
constexpr uint16_t kSetTextColor = 0x0209;
constexpr uint16_t kSetWindowOrg = 0x020B;
constexpr uint16_t kSetWindowExt = 0x020C;
constexpr uint16_t kLineTo = 0x0213;
constexpr uint16_t kMoveTo = 0x0214;
constexpr uint16_t kCreatePen = 0x02FA;
constexpr uint16_t kCreateFont = 0x02FB;
constexpr uint16_t kCreateBrush = 0x02FC;
constexpr uint16_t kRectangle = 0x041B;
constexpr uint16_t kExtTextOut = 0x0A32;
// Text alignment flags (SETTEXTALIGN).
constexpr uint16_t kAlignLeft = 0, kAlignRight = 2, kAlignCenter = 6, kAlignBaseline = 24;
// Longest text of one text record, in bytes: the record then fits the reader's record buffer.
constexpr size_t kMaxTextBytes = 2048;
}  // namespace wmf

// Appends one record (its size in words, its function, its parameters, then `tail` padded to a
// whole word) and answers its size in words.
uint32_t appendWmfRecord(std::string& out, uint16_t function, const std::vector<int16_t>& params,
                         std::string_view tail = {});

class WmfWriter {
public:
    enum class Align { Left, Center, Right };
    enum class PenStyle : uint16_t { Solid = 0, Dash = 1, Dot = 2, None = 5 };

    // Page size in metafile units; throws std::invalid_argument when a size is not 1 to 32767.
    explicit WmfWriter(int width, int height, int unitsPerInch = 1000);

    int width() const { return width_; }
    int height() const { return height_; }
    int unitsPerInch() const { return unitsPerInch_; }

    // Selects a font for the texts that follow; `heightPts` is the character height in points.
    void font(std::string_view face, double heightPts, bool bold = false, bool italic = false, bool underline = false);
    void textColor(uint32_t rgb);  // 0xRRGGBB
    // Text whose cell has its top at y; x is its left edge, centre or right edge by `align`.
    // UTF-8 in; characters Windows-1252 lacks become '?'; cut to wmf::kMaxTextBytes.
    void text(int x, int y, std::string_view utf8, Align align = Align::Left);

    // Pen of lines and outlines: width in metafile units (0: the thinnest line).
    void pen(int width, uint32_t rgb = 0, PenStyle style = PenStyle::Solid);
    void brush(uint32_t rgb);  // fills rectangles that follow
    void noBrush();  // rectangles that follow are not filled (the start state)
    void line(int x1, int y1, int x2, int y2);
    void rect(int left, int top, int right, int bottom);

    // The whole file; save() writes it and answers false when the file cannot be written.
    std::string bytes() const;
    bool save(const std::string& path) const;

private:
    void record(uint16_t function, std::initializer_list<int16_t> params, std::string_view tail = {});
    void replaceObject(int& current, uint16_t function, std::initializer_list<int16_t> params,
                       std::string_view tail = {});
    int freeSlot();

    int width_, height_, unitsPerInch_;
    std::string records_;
    uint32_t maxRecordWords_ = 0;
    std::vector<bool> slots_;
    int font_ = -1, pen_ = -1, brush_ = -1;
    uint16_t align_ = wmf::kAlignLeft;
};

}  // namespace qrv
