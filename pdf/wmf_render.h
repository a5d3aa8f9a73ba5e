#pragma once
// Draws page files (placeable metafiles of the subset WmfWriter writes) with cairo: into PDF
// pages, and into PNG images for the preview. Fonts are the installed faces reportFontFamily
// names (the faces reports are measured with); texts stay texts in a PDF.

#include <string>

typedef struct _cairo cairo_t;

namespace qrv {

// A page file read whole and checked: placeable header, a non-zero scale, and every record's
// length within the file.
struct WmfImage {
    std::string bytes;
    int left = 0, top = 0, right = 0, bottom = 0;  // bounding box in metafile units
    int unitsPerInch = 0;
    double widthPts() const { return (right - left) * 72.0 / unitsPerInch; }
    double heightPts() const { return (bottom - top) * 72.0 / unitsPerInch; }
};

// Reads and checks a page file; answers false (with a reason) when it cannot be drawn.
// Files above 64 MB are refused, and so are pages larger than 50 inches on a side or holding
// more than 4096 objects at once.
bool loadWmfImage(const std::string& path, WmfImage& out, std::string* why = nullptr);
bool parseWmfImage(std::string bytes, WmfImage& out, std::string* why = nullptr);

// Draws the page over the rectangle (x, y, w, h) of the cairo context (y downwards).
void drawWmfImage(cairo_t* cr, const WmfImage& image, double x, double y, double w, double h);

// Renders a page file into a PNG image at `dpi` dots per inch; false (with a reason) when either
// file fails or the image would pass 64 million pixels. Drawing time grows with the records.
bool renderPageFileToPng(const std::string& wmfPath, const std::string& pngPath, double dpi = 96,
                         std::string* why = nullptr);

}  // namespace qrv
