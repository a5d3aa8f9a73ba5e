#pragma once
// The report preview shown through the thread's display, as a window like any other: the list of
// pages, the current page as an image, the copies to print, and the buttons Print, Cancel and the
// report's extra ones (e-mail, PDF, export ...). The page images are drawn when a page is shown,
// at the request's zoom (100: 96 dots per inch).
//
//     qrv::setPreviewSink(std::make_shared<qrv::DisplayPreviewSink>(
//         [](const std::string& page, const std::string& png, double dpi) { return qrv::renderPageFileToPng(page, png, dpi); }));
//
// Controls: ?Pages (list, one row a page), ?PageNo ("Page 1 of 3"), ?Page (image: the PNG of the
// current page, blank when it cannot be drawn), ?Copies (spin), ?Print, ?Cancel, and ?Extra1,
// ?Extra2, ... for the extra buttons in the request's order. Print ends the preview to print
// (with the copies shown); Cancel or the close box ends it unprinted; an extra button ends it
// unprinted with that button pressed.

#include <functional>
#include <string>

#include "runtime/reports/preview.h"

namespace qrv {

// Draws one page file into a PNG image at `dpi` dots per inch; false when it cannot.
using PageImageRenderer = std::function<bool(const std::string& pageFile, const std::string& pngPath, double dpi)>;

inline constexpr const char* kPreviewTitle = "Print Preview";

class DisplayPreviewSink : public PreviewSink {
public:
    explicit DisplayPreviewSink(PageImageRenderer renderer) : renderer_(std::move(renderer)) {}

    // Runs the preview window on the calling thread's display; with no display the preview is
    // closed unprinted.
    PreviewChoice showPages(const PreviewRequest& request) override;
    // A message box on the calling thread's display (nothing without one).
    void notice(const std::string& title, const std::string& text) override;

private:
    PageImageRenderer renderer_;
};

}  // namespace qrv
