#pragma once
// Writes page files straight into a PDF file, page by page, with no drawing library between: each
// page's records become its content stream, texts in their Windows-1252 codes in the TrueType
// faces the renderer draws with (each face embedded once per document as the subset of the glyphs
// the document draws, WinAnsiEncoding; faces are read once per process), placed
// with the faces' own advances as the renderer places them in a PDF. Rules and boxes are drawn in
// record order, so a box drawn after a text covers it as in the preview.
//
//     WmfPdfWriter pdf;
//     if (!pdf.open(path, &why)) ...
//     pdf.beginPage(612, 792);
//     pdf.place(image, 0, 0, 612, 792);    // y downwards from the top, in points
//     pdf.endPage();
//     if (!pdf.finish(&why)) ...           // false (with a reason) when any write failed

#include <bitset>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "pdf/wmf_render.h"

namespace qrv {

class WmfPdfWriter {
public:
    WmfPdfWriter();
    ~WmfPdfWriter();
    WmfPdfWriter(const WmfPdfWriter&) = delete;
    WmfPdfWriter& operator=(const WmfPdfWriter&) = delete;

    bool open(const std::string& path, std::string* why);
    void beginPage(double widthPts, double heightPts);
    // Draws the page file over the rectangle (x, y, w, h) of the page, clipped to it.
    void place(const WmfImage& image, double x, double y, double w, double h);
    void endPage();
    // Writes the fonts, the page tree and the cross-reference table, and closes the file.
    bool finish(std::string* why);

    struct FaceMetrics;  // an embedded face: its advances and extents per 1000 units of size
    struct EmbeddedFont;  // a face's file as embedded for a set of character codes

private:
    int newObject();
    void beginObject(int id);
    void writeStream(int id, const std::string& data, const std::string& extraKeys, bool compress);
    void writeStreamBytes(int id, const std::string& bytes, const std::string& extraKeys, bool compressed);
    int fontResource(const std::string& face, bool bold, bool italic);
    bool writeFont(int id, const FaceMetrics& face, const std::bitset<256>& codes);
    void write(std::string_view s);

    std::FILE* file_ = nullptr;
    std::string path_;
    bool failed_ = false;
    long long offset_ = 0;
    std::vector<long long> offsets_;  // by object number (from 1)
    std::vector<int> pageIds_;
    std::string content_;  // of the page being written
    double pageWidth_ = 0, pageHeight_ = 0;
    std::map<std::tuple<std::string, bool, bool>, int> fontIds_;  // (family, bold, italic): resource number
    std::vector<std::shared_ptr<const FaceMetrics>> faces_;  // by resource number
    std::vector<std::bitset<256>> usedCodes_;  // by resource number: the codes drawn
    int pagesId_ = 0, resourcesId_ = 0;
    friend class PdfPagePlayer;
};

}  // namespace qrv
