/*
 * Connects report runs with the display that shows previews and with the printer. One sink is
 * shared by the whole process under a mutex; PRINTPREVIEW sends it a request and carries the
 * user's choice back into the button flags and the report's copy count. sendPagesToPrinter passes
 * no copy count on, so further copies must already stand in the page list, as HANDLECOPIES
 * arranges them.
 */
#include "runtime/reports/preview.h"

#include <mutex>

#include "runtime/reports/printer.h"
#include "runtime/reports/report_paper.h"

namespace qrv {

namespace {

std::mutex sinkMutex;
std::shared_ptr<PreviewSink>& sinkStore() {
    static std::shared_ptr<PreviewSink> sink;
    return sink;
}

}  // namespace

void setPreviewSink(std::shared_ptr<PreviewSink> sink) {
    std::lock_guard lock(sinkMutex);
    sinkStore() = std::move(sink);
}

// Hands out a shared owner, so a sink that is replaced meanwhile lives on until its caller is
// done, and the lock is not held while a preview is open.
std::shared_ptr<PreviewSink> previewSink() {
    std::lock_guard lock(sinkMutex);
    return sinkStore();
}

void previewNotice(const std::string& title, const std::string& text) {
    if (auto sink = previewSink()) sink->notice(title, text);
}

int PRINTPREVIEW(const std::vector<std::string>& pageFiles, int zoom, Report& report,
                 const std::vector<PreviewExtraButton>& buttons, std::string_view textFileName,
                 std::array<int, 3> options, int zoomFlags) {
    auto sink = previewSink();
    if (!sink || pageFiles.empty()) return 0;
    // The request refers to the caller's page file list and does not copy it.
    PreviewRequest request{report.jobName.empty() ? report.name() : report.jobName, pageFiles, report.pages()};
    request.zoom = zoom;
    request.zoomFlags = zoomFlags;
    request.options = options;
    for (const PreviewExtraButton& b : buttons) request.buttons.push_back({b.caption, b.icon});
    request.textFileName = std::string(textFileName);
    request.copies = report.copies;
    request.title = report.title.empty() ? request.jobName : report.title;
    PreviewChoice choice = sink->showPages(request);
    // Indexes beyond the button list and buttons without a flag are skipped.
    for (size_t i : choice.pressed)
        if (i < buttons.size() && buttons[i].flag) *buttons[i].flag = 1;
    // The chosen count is stored even when the user did not print.
    if (choice.copies > 0) report.copies = choice.copies;
    return choice.print ? 1 : 0;
}

bool sendPagesToPrinter(const Report& report, const std::vector<std::string>& pageFiles) {
    PrintResult r = Printer::instance().printPages(pageFiles, report.jobName.empty() ? report.name() : report.jobName);
    if (!r.ok) previewNotice("Report Not Printed", r.error);
    return r.ok;
}

void HANDLECOPIES(std::vector<std::string>& pageFiles, int copies) {
    // The length is taken before the list grows: pages a, b with 3 copies become a, b, a, b, a, b.
    // A count of 1 or less changes nothing.
    const size_t pages = pageFiles.size();
    for (int c = 1; c < copies; ++c)
        for (size_t i = 0; i < pages; ++i) pageFiles.push_back(pageFiles[i]);
}

int ASSGNPGOFPG(Report& report) {
    for (int index : resolvePageOfPages(report.pages())) report.rewritePageFile(static_cast<size_t>(index));
    return static_cast<int>(report.pages().size());
}

bool SUPPORTED(int paperCode) {
    ReportPaperSize size;
    return reportPaperSize(paperCode, size);
}

}  // namespace qrv
