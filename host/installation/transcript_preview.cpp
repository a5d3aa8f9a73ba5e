/*
 * Turns previewed pages into indented text lines and gathers them for the transcript while passing
 * the preview on to another sink. showPages appends under the mutex and takeLines empties the list
 * under the same one, so each line is handed out once.
 */
#include "host/installation/transcript_preview.h"

#include <sstream>

namespace qrv {

std::vector<std::string> previewTranscript(const PreviewRequest& request) {
    const size_t n = request.pages.size();
    std::vector<std::string> lines{"preview " + request.jobName + ": " + std::to_string(n) +
                                   (n == 1 ? " page" : " pages")};
    for (const Page& page : request.pages) {
        lines.push_back("  page " + std::to_string(page.number));
        std::istringstream text(page.plainText());
        for (std::string line; std::getline(text, line);) lines.push_back("    " + line);
    }
    return lines;
}

PreviewChoice TranscriptPreviewSink::showPages(const PreviewRequest& request) {
    {
        std::lock_guard lock(mutex_);
        for (std::string& line : previewTranscript(request)) lines_.push_back(std::move(line));
    }
    // The mutex is released by now, so takeLines can run while the preview is still showing.
    return shows_ ? shows_->showPages(request) : PreviewChoice{};
}

void TranscriptPreviewSink::notice(const std::string& title, const std::string& text) {
    if (shows_) shows_->notice(title, text);
}

std::vector<std::string> TranscriptPreviewSink::takeLines() {
    std::lock_guard lock(mutex_);
    std::vector<std::string> taken;
    taken.swap(lines_);
    return taken;
}

}  // namespace qrv
