/*
 * Plays back queued answers, one for each preview, and records the requests and notices it
 * receives, with one mutex over all of it so that threads can share a sink.
 */
#include "runtime/reports/preview_scripted.h"

namespace qrv {

void ScriptedPreviewSink::answer(PreviewChoice choice) {
    std::lock_guard lock(mutex_);
    answers_.push_back({std::move(choice), {}});
}

void ScriptedPreviewSink::answerButton(const std::string& caption, bool print) {
    std::lock_guard lock(mutex_);
    answers_.push_back({PreviewChoice{print, {}, 0}, caption});
}

PreviewChoice ScriptedPreviewSink::showPages(const PreviewRequest& r) {
    std::lock_guard lock(mutex_);
    // The request only refers to its page lists, so they are copied here to outlast the call.
    shown_.push_back({r.jobName, r.pageFiles, r.pages, r.buttons, r.textFileName, r.zoom, r.zoomFlags, r.options,
                      r.copies, r.title});
    if (answers_.empty()) return {};
    Answer a = std::move(answers_.front());
    answers_.pop_front();
    // The caption is looked up now because the buttons are known only from the request. Each
    // button with that caption counts as pressed; with no match, none does.
    if (!a.buttonCaption.empty())
        for (size_t i = 0; i < r.buttons.size(); ++i)
            if (r.buttons[i].caption == a.buttonCaption) a.choice.pressed.push_back(i);
    return a.choice;
}

void ScriptedPreviewSink::notice(const std::string& title, const std::string& text) {
    std::lock_guard lock(mutex_);
    notices_.emplace_back(title, text);
}

std::vector<ScriptedPreviewSink::Shown> ScriptedPreviewSink::shown() const {
    std::lock_guard lock(mutex_);
    return shown_;
}

std::vector<std::pair<std::string, std::string>> ScriptedPreviewSink::notices() const {
    std::lock_guard lock(mutex_);
    return notices_;
}

}  // namespace qrv
