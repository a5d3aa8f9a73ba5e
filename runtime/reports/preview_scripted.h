#pragma once
// A preview sink that answers from a script and keeps what it was shown: the preview of the
// headless display and of tests.

#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "runtime/reports/preview.h"

namespace qrv {

class ScriptedPreviewSink : public PreviewSink {
public:
    struct Shown {
        std::string jobName;
        std::vector<std::string> pageFiles;
        std::vector<Page> pages;
        std::vector<PreviewButton> buttons;
        std::string textFileName;
        int zoom = 0;
        int zoomFlags = 0;
        std::array<int, 3> options{};
        int copies = 0;
        std::string title;
    };

    // The answers to the next previews, in order; with none left a preview is closed unprinted.
    void answer(PreviewChoice choice);
    // Presses the extra button of that caption, then closes (or prints).
    void answerButton(const std::string& caption, bool print = false);

    PreviewChoice showPages(const PreviewRequest& request) override;
    void notice(const std::string& title, const std::string& text) override;

    std::vector<Shown> shown() const;
    std::vector<std::pair<std::string, std::string>> notices() const;

private:
    struct Answer {
        PreviewChoice choice;
        std::string buttonCaption;
    };
    mutable std::mutex mutex_;
    std::deque<Answer> answers_;
    std::vector<Shown> shown_;
    std::vector<std::pair<std::string, std::string>> notices_;
};

}  // namespace qrv
