#pragma once
// The printer: jobs go to the system's print queue through `lp`, started with an argument vector.
// With a spool folder set (tests, or an installation that collects print files), the job's files
// are copied into that folder instead: the PDF of a report's pages, or (when no page renderer is
// set up) the page files themselves.

#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace qrv {

struct PrinterSettings {
    std::string command = "lp";  // the print-queue program
    std::string printer;  // the queue; empty for the system's default
    std::string spoolFolder;  // when set, files are copied here and nothing is printed
};

struct PrintResult {
    bool ok = false;
    std::string error;
    std::vector<std::string> spooled;  // the files made in the spool folder
};

// Renders page files, in order, into one PDF file; false with a reason when it cannot.
using PageFilesToPdf =
    std::function<bool(const std::vector<std::string>& pageFiles, const std::string& pdfPath, std::string& error)>;

// The arguments that print `files` under the job title: lp [-d queue] -n copies -t title -- files.
std::vector<std::string> lpArguments(const PrinterSettings& settings, const std::string& title, int copies,
                                     const std::vector<std::string>& files);

// The process's printer. Its copy count is the printer set-up's, which report runs note and
// restore; the print calls below are given their copies explicitly.
class Printer {
public:
    static Printer& instance();

    void configure(PrinterSettings settings);
    PrinterSettings settings() const;
    int copies() const;
    void setCopies(int copies);
    // How page files become a PDF for the print queue (the PDF writer sets it at start-up).
    void setPageRenderer(PageFilesToPdf renderer);

    // Prints a finished file (a PDF) `copies` times.
    PrintResult printFile(const std::string& path, const std::string& title, int copies = 1);
    // Prints a report's page files once each, in the order given (copies already arranged), as
    // one PDF made by the page renderer.
    PrintResult printPages(const std::vector<std::string>& pageFiles, const std::string& title);

private:
    PrintResult spool(const std::vector<std::string>& files, const std::string& folder);

    mutable std::mutex mutex_;
    PrinterSettings settings_;
    int copies_ = 1;
    PageFilesToPdf renderer_;
};

}  // namespace qrv
