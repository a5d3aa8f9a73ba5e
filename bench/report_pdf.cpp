// A 500-page listing of about 60 lines a page, end to end: printed bands -> page files -> one PDF
// through the PDF writer's page layer, beside cairo drawing the same text straight into a PDF.
// Prints pages per second of both and their ratio (the target is at least 0.5). An argument sets
// the page count (for profiling a shorter run), a second the number of rounds (3; the best counts).

#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "ledger_loader/listing_pages.h"
#include "pdf/pxc.h"
#include "runtime/reports/report.h"
#include "runtime/reports/report_font.h"

namespace {

int kPages = 500;  // a smaller count may be given for profiling
constexpr int kLinesPerPage = qrvbench::kListingLinesPerPage;

double seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Bands -> page files -> PDF through PXC_ (the path every report takes).
double throughPageFiles(const std::string& folder) {
    auto start = std::chrono::steady_clock::now();
    qrv::Report rpt("BenchListing");
    qrvbench::printListing(rpt, folder, kPages);
    std::fprintf(stderr, "(bands -> page files alone: %.2f s)\n", seconds(start));

    qrv::PXCDocument* doc = nullptr;
    qrv::PXC_NewDocumentEx(&doc, 0);
    for (const std::string& file : rpt.pageFiles()) {
        int32_t id = -1;
        qrv::PXC_AddImageExA(doc, file.c_str(), &id, 1);
        qrv::PXCPage* page = nullptr;
        qrv::PXC_AddPage(doc, 612, 792, &page);
        qrv::PXC_PlaceImage(page, id, 0, 792, 612, 792);
        qrv::PXC_EndPage(page);
    }
    char written[260] = {};
    int32_t rc = qrv::PXC_WriteDocumentExA(doc, (folder + "/a.pdf").c_str(), sizeof written, 0, written);
    qrv::PXC_ReleaseDocument(doc);
    double s = seconds(start);
    if (rc < 0 || rpt.pages().size() != static_cast<size_t>(kPages))
        std::fprintf(stderr, "page-file path failed (%d, %zu pages)\n", rc, rpt.pages().size());
    return s;
}

// The same text drawn by cairo straight into a PDF.
double straightCairo(const std::string& folder) {
    auto start = std::chrono::steady_clock::now();
    cairo_surface_t* surface = cairo_pdf_surface_create((folder + "/b.pdf").c_str(), 612, 792);
    cairo_t* cr = cairo_create(surface);
    const std::string sans = qrv::reportFontFamily("Arial");
    int n = 0;
    for (int p = 1; p <= kPages; ++p) {
        cairo_select_font_face(cr, sans.c_str(), CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
        cairo_set_font_size(cr, 12);
        cairo_move_to(cr, 36, 36 + 10);
        cairo_show_text(cr, "General Ledger Transaction Listing");
        cairo_select_font_face(cr, sans.c_str(), CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr, 8);
        for (int l = 0; l < kLinesPerPage; ++l) {
            cairo_move_to(cr, 36, 72 + l * 10.8 + 7);
            cairo_show_text(cr, qrvbench::listingLine(n++).c_str());
        }
        cairo_move_to(cr, 504, 741 + 7);
        cairo_show_text(cr, std::to_string(p).c_str());
        cairo_show_page(cr);
    }
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    cairo_surface_destroy(surface);
    return seconds(start);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::atoi(argv[1]) > 0) kPages = std::atoi(argv[1]);
    const int rounds = argc > 2 && std::atoi(argv[2]) > 0 ? std::atoi(argv[2]) : 3;
    std::string folder = qrv::makePrivateTempFolder("qrvbench-");
    // Each round in a folder of its own, the two ways taking turns; the best time of each counts,
    // so that a moment of load on the machine does not decide the ratio.
    double viaPages = 0, direct = 0;
    for (int r = 0; r < rounds; ++r) {
        const std::string round = folder + "/" + std::to_string(r);
        std::filesystem::create_directory(round);
        const double p = throughPageFiles(round), c = straightCairo(round);
        viaPages = r == 0 ? p : std::min(viaPages, p);
        direct = r == 0 ? c : std::min(direct, c);
        std::filesystem::remove_all(round);
    }
    double a = kPages / viaPages, b = kPages / direct;
    std::printf("bands -> page files -> PDF: %8.1f pages/s (%.2f s, best of %d)\n", a, viaPages, rounds);
    std::printf("cairo straight to PDF:      %8.1f pages/s (%.2f s, best of %d)\n", b, direct, rounds);
    std::printf("ratio: %.2f (target >= 0.5)\n", a / b);
    std::filesystem::remove_all(folder);
    return 0;
}
