/*
 * Prints files through the print-queue program or, with a spool folder set, copies them there.
 * printPages has the renderer join the page files into one temporary PDF and passes that to
 * printFile, which picks the queue or the folder. With no renderer, the page files can only be
 * spooled. Settings, copy count and renderer share one mutex, which is held just long enough to
 * copy or set a value, not during a job.
 */
#include "runtime/reports/printer.h"

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <system_error>

#include "runtime/files/file_replace.h"
#include "runtime/reports/report_command.h"
#include "runtime/reports/report_page_files.h"

namespace qrv {

namespace fs = std::filesystem;

// Each value is an argument of its own, so blanks in a title or file name need no quoting. With
// command lp, no queue, title Bill, copies 0 and file a.pdf the result is: lp -n 1 -t Bill --
// a.pdf.
std::vector<std::string> lpArguments(const PrinterSettings& settings, const std::string& title, int copies,
                                     const std::vector<std::string>& files) {
    std::vector<std::string> args{settings.command};
    if (!settings.printer.empty()) {
        args.push_back("-d");
        args.push_back(settings.printer);
    }
    args.push_back("-n");
    args.push_back(std::to_string(copies < 1 ? 1 : copies));
    if (!title.empty()) {
        args.push_back("-t");
        args.push_back(title);
    }
    args.push_back("--");  // a file name that begins with "-" is still a file
    args.insert(args.end(), files.begin(), files.end());
    return args;
}

Printer& Printer::instance() {
    static Printer printer;
    return printer;
}

void Printer::configure(PrinterSettings settings) {
    std::lock_guard lock(mutex_);
    settings_ = std::move(settings);
}

PrinterSettings Printer::settings() const {
    std::lock_guard lock(mutex_);
    return settings_;
}

int Printer::copies() const {
    std::lock_guard lock(mutex_);
    return copies_;
}

void Printer::setCopies(int copies) {
    std::lock_guard lock(mutex_);
    copies_ = copies < 1 ? 1 : copies;
}

void Printer::setPageRenderer(PageFilesToPdf renderer) {
    std::lock_guard lock(mutex_);
    renderer_ = std::move(renderer);
}

// Copies each file into the spool folder as "job<process>-<n>-<its own name>", never over a file
// that is there, so that jobs of several runs stay apart. Each copy is saved whole
// (runtime/files/file_replace.h): a copy cut off midway never stands in the spool folder.
PrintResult Printer::spool(const std::vector<std::string>& files, const std::string& folder) {
    // Shared by all jobs of the process and atomic, so that jobs spooled at once from several
    // threads get different numbers.
    static std::atomic<int> jobCounter{0};
    PrintResult result;
    std::error_code ec;
    fs::create_directories(folder, ec);
    const std::shared_ptr<const HeldFolder> spoolFolder = HeldFolder::open(folder);
    std::string prefix = "job" + std::to_string(::getpid()) + "-" + std::to_string(++jobCounter) + "-";
    for (const std::string& f : files) {
        // The running number keeps repeated files apart: a page listed first and third gets names
        // with 1 and 3. For example, process 812, job 3 and first file job.pdf give
        // job812-3-1-job.pdf.
        const std::string name =
            prefix + std::to_string(result.spooled.size() + 1) + "-" + fs::path(f).filename().string();
        const HeldFile target{spoolFolder, name, fs::path(folder) / name};
        // The first failure ends the job. Files copied before it stay in the folder and are listed
        // in the result, though ok is false.
        if (!copyFileAsNew(f, target)) {
            result.error = "cannot copy " + f + " into the spool folder " + folder;
            return result;
        }
        result.spooled.push_back(target.path().string());
    }
    result.ok = true;
    return result;
}

PrintResult Printer::printFile(const std::string& path, const std::string& title, int copies) {
    PrinterSettings s = settings();
    if (!s.spoolFolder.empty()) {
        std::vector<std::string> files;
        // A folder has no copy count, so the file is spooled once for each copy.
        for (int i = 0; i < (copies < 1 ? 1 : copies); ++i) files.push_back(path);
        return spool(files, s.spoolFolder);
    }
    PrintResult result;
    CommandResult run = runCommand(lpArguments(s, title, copies, {path}));
    result.ok = run.ok;
    result.error = run.error;
    return result;
}

PrintResult Printer::printPages(const std::vector<std::string>& pageFiles, const std::string& title) {
    PrinterSettings s = settings();
    if (pageFiles.empty()) return {false, "there are no pages to print", {}};
    PageFilesToPdf renderer;
    {
        // The renderer is copied and the lock released before it runs. printFile locks the same
        // mutex through settings(), so holding it any longer would deadlock.
        std::lock_guard lock(mutex_);
        renderer = renderer_;
    }
    if (!renderer) {
        if (!s.spoolFolder.empty()) return spool(pageFiles, s.spoolFolder);
        return {false, "no renderer of page files is set up for printing", {}};
    }
    std::string folder = makePrivateTempFolder("qrvprint-");
    std::string pdf = folder + "/job.pdf";
    PrintResult result;
    // One copy is asked for because repeated pages are already in the list. If rendering fails, ok
    // stays false and the renderer's reason is returned.
    if (renderer(pageFiles, pdf, result.error)) result = printFile(pdf, title, 1);
    std::error_code ec;
    // The folder is removed only after printFile has returned, since the PDF that it prints or
    // spools lies inside.
    fs::remove_all(folder, ec);
    return result;
}

}  // namespace qrv
