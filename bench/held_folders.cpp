// What the holding of folders costs, today's way against the new one, in one run:
//  - the browser's save dialog listing a folder of 500 files in an installation of three companies:
//    each entry judged against the installation worked out anew (refuseOutputFile for each entry, as
//    the listing did) against one working out for the whole listing (FileDialogFolder::list), beside
//    the listing with no judging at all;
//  - a report's PDF put in the file the user chose: made and synced in a folder of its own, copied
//    into the chosen file and synced again (as the report run did), against made unsynced in the
//    private folder and renamed into place through the chosen file's folder, synced once.
// The ways take turns round by round; the best round of each counts, so that a moment of load on
// the machine does not decide the ratio. Arguments: the number of files listed (500), of PDF pages
// (100) and of rounds (5).

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "host/web/file_dialog_folder.h"
#include "ledger_loader/listing_pages.h"
#include "runtime/files/private_temp.h"
#include "pdf/report_writer.h"
#include "runtime/files/file_replace.h"
#include "runtime/files/held_folder.h"
#include "runtime/files/installation_folder.h"
#include "runtime/files/output_file.h"
#include "runtime/records/database.h"
#include "runtime/reports/report_page_files.h"

namespace {

namespace fs = std::filesystem;

int kFiles = 500;
int kPages = 100;

double seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// The best time of `rounds` runs of each way, the ways taking turns.
std::vector<double> bestOf(int rounds, const std::vector<std::function<void()>>& ways) {
    std::vector<double> best(ways.size(), 1e9);
    for (int r = 0; r < rounds; ++r)
        for (size_t w = 0; w < ways.size(); ++w) {
            const auto start = std::chrono::steady_clock::now();
            ways[w]();
            best[w] = std::min(best[w], seconds(start));
        }
    return best;
}

void touch(const fs::path& file) { std::ofstream(file) << "x"; }

// An installation of three companies, each with its database and journal, and a folder of files
// the user keeps reports in.
fs::path makeInstallation(const fs::path& home) {
    for (const char* company : {"DEMO", "EQUIP", "PROP"}) {
        const fs::path folder = qrv::ownFolder(home, qrv::OwnFolder::Companies) / company;
        fs::create_directories(folder / qrv::kAttachmentsFolderName);
        touch(folder / qrv::kCompanyDatabaseName);
        touch(folder / (std::string(qrv::kCompanyDatabaseName) + "-wal"));
    }
    fs::create_directories(qrv::ownFolder(home, qrv::OwnFolder::Control));
    fs::create_directories(qrv::ownFolder(home, qrv::OwnFolder::Settings));
    touch(qrv::ownFolder(home, qrv::OwnFolder::Control) / qrv::kControlDatabaseName);
    qrv::setInstallationFolder(home);
    qrv::setDataFolder((qrv::ownFolder(home, qrv::OwnFolder::Companies) / "DEMO").string());
    qrv::setControlFolder(qrv::ownFolder(home, qrv::OwnFolder::Control).string());
    const fs::path reports = home / "reports";
    fs::create_directories(reports);
    for (int i = 0; i < kFiles; ++i) touch(reports / ("Trial Balance " + std::to_string(i) + ".pdf"));
    return reports;
}

// The listing's walk with each entry judged against the installation worked out anew.
size_t listJudgingEachEntryAnew(const fs::path& folder) {
    std::vector<std::string> names;
    for (const fs::directory_entry& e : fs::directory_iterator(folder)) {
        if (qrv::refuseOutputFile(e.path())) continue;
        std::error_code typeError;
        if (e.is_regular_file(typeError)) names.push_back(e.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names.size();
}

// Nothing asked of the writer beyond the pages, as a report's PDF.
bool writePdf(const std::vector<std::string>& pages, const std::string& file) {
    qrv::PdfReportWriter writer;
    writer.Construct();
    writer.SetReport(0, file, "", 0);
    writer.SetPaper(0, 0, 0, 0, 0);
    writer.SetRunAfter(false);
    return writer.Run(pages, true, 0, 0) == 1;
}

// Made in a folder of its own (synced there), copied into the chosen file (synced again).
void pdfCopiedIntoPlace(const std::vector<std::string>& pages, const qrv::HeldFile& chosen) {
    const std::string madeIn = qrv::makePrivateTempFolder("qrvpdf-");
    const std::string made = madeIn + "/" + chosen.name;
    if (!writePdf(pages, made) || !qrv::copyFileReplacing(made, chosen)) std::fprintf(stderr, "the copy failed\n");
    fs::remove_all(madeIn);
}

// Made unsynced in the private folder, renamed into place (synced once).
void pdfRenamedIntoPlace(const std::vector<std::string>& pages, const qrv::HeldFile& chosen) {
    const std::string madeIn = qrv::createPrivateTempFolder("pdf");
    const std::string made = madeIn + "/" + chosen.name;
    if (!writePdf(pages, made) || !qrv::moveFileReplacing(made, chosen)) std::fprintf(stderr, "the move failed\n");
    fs::remove_all(madeIn);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::atoi(argv[1]) > 0) kFiles = std::atoi(argv[1]);
    if (argc > 2 && std::atoi(argv[2]) > 0) kPages = std::atoi(argv[2]);
    const int rounds = argc > 3 && std::atoi(argv[3]) > 0 ? std::atoi(argv[3]) : 5;
    // On the disk the installation lives on, not in a memory file system: the syncs are what is weighed.
    const fs::path home = fs::current_path() / ("qrvbench-held-" + std::to_string(::getpid()));
    const fs::path reports = makeInstallation(home);

    const qrv::FileDialogFolder dialog(home);
    size_t listed = 0;
    const std::vector<double> listings =
        bestOf(rounds, {[&] { listed = listJudgingEachEntryAnew(reports); },
                        [&] { listed = dialog.list("reports", {"*.pdf"}, false, true)->at("entries").size(); },
                        [&] { listed = dialog.list("reports", {"*.pdf"}, false, false)->at("entries").size(); }});
    std::printf("listing %zu files for saving, each entry judged anew:  %7.1f ms\n", listed, listings[0] * 1000);
    std::printf("listing %zu files for saving, judged against one:      %7.1f ms\n", listed, listings[1] * 1000);
    std::printf("listing %zu files, nothing judged:                     %7.1f ms\n", listed, listings[2] * 1000);
    std::printf("listing ratio (today / new): %.2f\n", listings[0] / listings[1]);

    const std::string pagesIn = qrv::makePrivateTempFolder("qrvbench-pages-");
    qrv::Report report("BenchHeldFolders");
    qrvbench::printListing(report, pagesIn, kPages);
    const std::vector<std::string>& pages = report.pageFiles();
    const qrv::HeldFile chosen = qrv::HeldFile::of(reports / "Trial Balance 0.pdf");
    const std::vector<double> pdf =
        bestOf(rounds, {[&] { pdfCopiedIntoPlace(pages, chosen); }, [&] { pdfRenamedIntoPlace(pages, chosen); }});
    std::printf("a %zu-page PDF made, synced, copied and synced again: %7.1f ms\n", pages.size(), pdf[0] * 1000);
    std::printf("a %zu-page PDF made and renamed into place, synced once: %7.1f ms\n", pages.size(), pdf[1] * 1000);
    std::printf("PDF ratio (today / new): %.2f\n", pdf[0] / pdf[1]);
    fs::remove_all(pagesIn);
    fs::remove_all(home);
    return 0;
}
