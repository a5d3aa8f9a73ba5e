// Fuzz driver: page files, as the preview, the PDF writer and the PDF run's marker reader read
// them. Any bytes are either refused with a reason or drawn; the marker reader either refuses the
// file, leaving it as it was, or finds its texts.

#include <cairo.h>
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "pdf/page_file_reader.h"
#include "pdf/wmf_pdf_writer.h"
#include "pdf/wmf_render.h"
#include "runtime/reports/report_font.h"

namespace {

using namespace qrv;
namespace fs = std::filesystem;

// The folder of the run's files. It also releases cairo's and fontconfig's font caches when the run
// ends, so that the leak checker reports only what the readers leave behind.
class Folder {
public:
    Folder() {
        char tmpl[] = "/tmp/qrv_fuzz_page_XXXXXX";
        if (!::mkdtemp(tmpl)) std::abort();
        path_ = tmpl;
    }
    ~Folder() {
        fs::remove_all(path_);
        releaseFontCaches();
    }
    static Folder& instance() {
        static Folder folder;
        return folder;
    }
    fs::path file(const char* name) const { return path_ / name; }

private:
    fs::path path_;
};

[[noreturn]] void fault(const char* what) {
    std::fprintf(stderr, "page file fuzz: %s\n", what);
    std::abort();
}

std::string contents(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void draw(const std::string& bytes) {
    WmfImage image;
    std::string why;
    if (!parseWmfImage(bytes, image, &why)) {
        if (why.empty()) fault("a page file is refused without a reason");
        return;
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 48, 64);
    cairo_t* cr = cairo_create(surface);
    drawWmfImage(cr, image, 0, 0, 48, 64);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);

    WmfPdfWriter pdf;
    if (!pdf.open(Folder::instance().file("page.pdf").string(), &why)) fault("the PDF file cannot be opened");
    pdf.beginPage(36, 48);
    pdf.place(image, 0, 0, 36, 48);
    pdf.endPage();
    if (!pdf.finish(&why)) fault("the PDF of a page file that was read cannot be finished");
}

void readMarkers(const std::string& bytes) {
    const fs::path path = Folder::instance().file("page.wmf");
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    PdfPageFileReader reader;
    reader.Init();
    reader.WMFMARKQ.push_back({1, 1, "~BM~"});
    reader.WMFMARKQ.push_back({4, 0, "~FN~"});
    double width = 0, height = 0, top = 0, left = 0;
    if (reader.ReadPage(path.string(), 1, width, height, top, left) != 0) {
        if (contents(path) != bytes) fault("a refused page file was changed");
        if (reader.lastProblem().empty()) fault("a page file is refused without a reason");
    }
    reader.Init();
    reader.PARSEALL = true;
    width = height = 0;
    (void)reader.ReadPage(path.string(), 2, width, height, top, left);
    for (int row = 1; row <= reader.FoundObjectCount(); ++row) {
        int32_t type = 0, page = 0, user = 0;
        std::string text;
        double x = 0, y = 0;
        reader.GetFoundObject(row, type, page, text, user, x, y);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    draw(bytes);
    readMarkers(bytes);
    return 0;
}
