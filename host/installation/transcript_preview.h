#pragma once
// The preview of a script run: each report that reaches the preview is written into the transcript
// as the text of its pages, one line per line of print, before the preview itself shows (on the
// display the program set up, whose window the script then closes or prints from).
//
//     preview PrintGLTrans: 2 pages
//       page 1
//         4/ 2/24 Hillside Builders 9:30AM
//         ...

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "runtime/reports/preview.h"

namespace qrv {

class TranscriptPreviewSink : public PreviewSink {
public:
    explicit TranscriptPreviewSink(std::shared_ptr<PreviewSink> shows) : shows_(std::move(shows)) {}

    PreviewChoice showPages(const PreviewRequest& request) override;
    void notice(const std::string& title, const std::string& text) override;

    // The transcript lines written since the last call.
    std::vector<std::string> takeLines();

private:
    std::shared_ptr<PreviewSink> shows_;
    std::mutex mutex_;
    std::vector<std::string> lines_;
};

// The lines of the previewed pages, as the transcript shows them.
std::vector<std::string> previewTranscript(const PreviewRequest& request);

}  // namespace qrv
