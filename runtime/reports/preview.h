#pragma once
// The report preview library's operations as the report runs call them. The preview itself is
// shown by the display (the browser, or the headless test driver) through a PreviewSink.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/reports/report.h"

namespace qrv {

struct PreviewButton {
    std::string caption;  // "Email Report (pdf)"
    std::string icon;  // "eml.ico"
};

// What the display is asked to show.
struct PreviewRequest {
    std::string jobName{};
    const std::vector<std::string>& pageFiles;
    const std::vector<Page>& pages;  // the same pages as models, in page order
    int zoom = 100;
    int zoomFlags = 0;
    std::array<int, 3> options{};
    std::vector<PreviewButton> buttons{};  // the extra buttons, after print and cancel
    std::string textFileName{};  // offered by the preview's text export
    int copies = 1;
    std::string title{};  // what the preview's title names: the report, not the job
};

// How the user left the preview: by print or by closing it, having pressed any of the extra
// buttons (by their index in the request) on the way. Copies 0 keeps the report's count.
struct PreviewChoice {
    bool print = false;
    std::vector<size_t> pressed;
    int copies = 0;
};

class PreviewSink {
public:
    virtual ~PreviewSink() = default;
    virtual PreviewChoice showPages(const PreviewRequest& request) = 0;
    // The preview library's own messages (an e-mail that could not be sent, ...).
    virtual void notice(const std::string& title, const std::string& text) = 0;
    // Whether the preview shows the pages' frames (PreviewRequest::pages) and not only their
    // files. One that shows the files alone lets a report release each page's frame once its file
    // is written (Report::keepPageFrames).
    virtual bool showsPageFrames() const { return true; }
};

// The display that shows previews from now on, for every thread; none: nothing is shown.
void setPreviewSink(std::shared_ptr<PreviewSink> sink);
std::shared_ptr<PreviewSink> previewSink();
// Shows a message of the preview library through the sink, when there is one.
void previewNotice(const std::string& title, const std::string& text);

struct PreviewExtraButton {
    std::string caption;
    std::string icon;
    uint8_t* flag;  // set to 1 when the button was pressed
};

// Shows the pages; answers 1 when the user chose to print them, else 0. The extra buttons'
// flags are set when pressed (and left as they were otherwise). The report's copy count takes the
// copies the user chose.
int PRINTPREVIEW(const std::vector<std::string>& pageFiles, int zoom, Report& report,
                 const std::vector<PreviewExtraButton>& buttons, std::string_view textFileName,
                 std::array<int, 3> options, int zoomFlags);

// Sends previewed pages to the printer under the report's job name (its name when it has none).
// A failure is shown through the preview sink; answers whether the pages were printed.
bool sendPagesToPrinter(const Report& report, const std::vector<std::string>& pageFiles);

// Arranges a page list for `copies` collated copies: the whole list again for each further copy.
void HANDLECOPIES(std::vector<std::string>& pageFiles, int copies);

// Fills in "page n of m" on every page of the finished report and writes the pages it changed
// again. Answers the number of pages.
int ASSGNPGOFPG(Report& report);

// Whether a paper code can be printed.
bool SUPPORTED(int paperCode);

}  // namespace qrv
