/*
 * Shows a PDF run's progress and lets the user stop it. The writer calls the window back as its
 * monitor: outputStarted opens it and resets the bar, pageDrawn updates it, and cancelRequested
 * handles window events until the next timer tick. A confirmed cancel is remembered, so
 * runPdfGeneration can report it after the run.
 */
#include "frame/pdf_generation_window.h"

#include "runtime/windows/event.h"
#include "runtime/windows/message_box.h"

namespace qrv {

PdfGenerationWindow::PdfGenerationWindow() : window_(kPdfStatusCaption, {0, 0, 179, 76}) {
    window_.setFont({.name = "MS Sans Serif", .size = 8});
    window_.string("?STATUSMESSAGE", kPdfStatusStart, {25, 6, 130, 10});
    window_.progress("?PROGRESS1", {20, 21, 139, 14}).range(0, 100);
    window_.string("?LOC:PCTDONE", "", {20, 40, 139, 10});
    window_.button("?CANCEL", "Cancel", {67, 55, 45, 14});
}

PdfGenerationWindow::~PdfGenerationWindow() {
    if (window_.isOpen()) window_.close();
}

void PdfGenerationWindow::outputStarted(const std::string& statusMessage) {
    // Later output files reuse the open window and start its bar again from 0.
    if (!window_.isOpen()) window_.open();
    window_["?STATUSMESSAGE"].setText(statusMessage);
    window_["?PROGRESS1"].setProgress(0);
    window_["?LOC:PCTDONE"].setText("");
    window_.refresh();
}

void PdfGenerationWindow::pageDrawn(int32_t percent, const std::string& statusText) {
    window_["?PROGRESS1"].setProgress(percent);
    window_["?LOC:PCTDONE"].setText(statusText.substr(0, 30));
    window_.refresh();
}

bool PdfGenerationWindow::cancelRequested() {
    // Without an open window there are no events to wait for, so the last answer stands.
    if (!window_.isOpen()) return cancelled_;
    window_.setTimer(kTimerPeriod);
    while (!cancelled_) {
        window_.next();
        const Event& e = window_.event();
        int level = Level::GoOn;
        if (e.code == Ev::Timer) {
            // The timer is stopped here and started anew by the next call, so it does not tick
            // while a page is drawn.
            window_.setTimer(0);
            window_.finish(level);
            return false;
        }
        const bool cancelPressed = e.code == Ev::Accepted && e.control == window_.id("?CANCEL");
        if (cancelPressed || e.code == Ev::CloseWindow || e.code == Ev::CloseDown) {
            // If the user answers No, the loop goes on waiting for the tick and the run continues.
            cancelled_ = confirmCancel();
            level = Level::DealtWith;  // the run closes the window when it ends
        }
        window_.finish(level);
    }
    window_.setTimer(0);
    return true;
}

bool PdfGenerationWindow::confirmCancel() {
    // No is the default button, so a cancel takes a deliberate Yes.
    return message(kPdfCancelQuestion, kPdfCancelTitle, Icon::Exclamation, Button::Yes | Button::No, Button::No) ==
           Button::Yes;
}

uint8_t runPdfGeneration(PdfReportWriter& writer, const std::vector<std::string>& pageList, bool showStatus,
                         int32_t pagesPerPageDocument, int32_t pagesPerOutputFile, bool* cancelled) {
    // Set first so that the caller gets a definite answer on the path without a window too.
    if (cancelled) *cancelled = false;
    if (!showStatus) return writer.Run(pageList, false, pagesPerPageDocument, pagesPerOutputFile);
    PdfGenerationWindow progress;
    const uint8_t written = writer.Run(pageList, true, pagesPerPageDocument, pagesPerOutputFile, &progress);
    if (cancelled) *cancelled = progress.cancelled();
    return written;
}

}  // namespace qrv
