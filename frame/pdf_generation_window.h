#pragma once
// The progress window of a PDF run ("Please Wait..."): the run draws one page per tick of the
// window's timer, shows which output file it writes and how far it is, and answers the Cancel
// button between pages with the question whether to cancel the PDF generation.
//
//     qrv::PdfReportWriter writer;   // SetReport, SetPaper, ... as usual
//     uint8_t ok = qrv::runPdfGeneration(writer, report.pageFiles(), true, 0, 0);

#include <cstdint>
#include <string>
#include <vector>

#include "pdf/report_writer.h"
#include "runtime/windows/window.h"

namespace qrv {

class PdfGenerationWindow : public PdfRunMonitor {
public:
    // Ticks of the run's timer, in hundredths of a second.
    static constexpr int kTimerPeriod = 10;

    PdfGenerationWindow();
    ~PdfGenerationWindow() override;  // takes the window off the display
    PdfGenerationWindow(const PdfGenerationWindow&) = delete;
    PdfGenerationWindow& operator=(const PdfGenerationWindow&) = delete;

    // Opens the window on the thread's display at the first output file.
    void outputStarted(const std::string& statusMessage) override;
    void pageDrawn(int32_t percent, const std::string& statusText) override;
    // Waits for the next tick of the timer, answering the user on the way; true when the user
    // confirmed the cancel.
    bool cancelRequested() override;
    // Whether the user confirmed a cancel: a run that answers 0 without one failed.
    bool cancelled() const { return cancelled_; }

    Window& window() { return window_; }

private:
    bool confirmCancel();

    Window window_;
    bool cancelled_ = false;
};

// PdfReportWriter::Run with its progress window; with showStatus false the run shows nothing
// (and cannot be cancelled). `cancelled`, when given, tells whether the user cancelled the run, so
// that a caller can tell a failed run (0 without a cancel) from one the user stopped.
uint8_t runPdfGeneration(PdfReportWriter& writer, const std::vector<std::string>& pageList, bool showStatus,
                         int32_t pagesPerPageDocument, int32_t pagesPerOutputFile, bool* cancelled = nullptr);

}  // namespace qrv
