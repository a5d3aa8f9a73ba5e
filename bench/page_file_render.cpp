// Drawing a page file as its records grow: pages of 10,000 to 80,000 brush-and-box records, with
// 4,000 objects kept alive (the most a page may hold is 4,096), drawn into a PNG at 96 dpi. The
// time per record should stay flat; a drawing that costs more per record as the page grows has
// become quadratic again. Also the time to refuse a 46-byte file describing a 20,000 px box.
//
//     bench_page_file_render     (build with -DCMAKE_BUILD_TYPE=Release)

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "pdf/wmf_render.h"
#include "runtime/reports/wmf_writer.h"

namespace {

// `records` brushes, each selected and drawn with; past the first 4,000 each new one replaces the
// oldest, so the table stays full and every creation looks for the lowest free index.
std::string page(int records, int wide = 8500, int high = 11000, int unitsPerInch = 1000) {
    std::string b = qrv::WmfWriter(1000, 1000, unitsPerInch).bytes().substr(0, 40);
    b[10] = static_cast<char>(wide & 0xFF);
    b[11] = static_cast<char>(wide >> 8);
    b[12] = static_cast<char>(high & 0xFF);
    b[13] = static_cast<char>(high >> 8);
    constexpr int kAlive = 4000;
    for (int i = 0; i < records; ++i) {
        if (i >= kAlive) qrv::appendWmfRecord(b, qrv::wmf::kDeleteObject, {static_cast<int16_t>(i % kAlive)});
        qrv::appendWmfRecord(b, qrv::wmf::kCreateBrush, {0, static_cast<int16_t>(i & 0x7FFF), 0, 0});
        qrv::appendWmfRecord(b, qrv::wmf::kSelectObject, {static_cast<int16_t>(i % kAlive)});
        const int16_t x = static_cast<int16_t>(i % 80 * 100), y = static_cast<int16_t>(i / 80 % 100 * 100);
        qrv::appendWmfRecord(b, qrv::wmf::kRectangle,
                             {static_cast<int16_t>(y + 90), static_cast<int16_t>(x + 90), y, x});
    }
    qrv::appendWmfRecord(b, qrv::wmf::kEof, {});
    return b;
}

double timeRender(const std::string& bytes, const std::filesystem::path& folder, std::string& why) {
    const std::string wmf = (folder / "bench.wmf").string(), png = (folder / "bench.png").string();
    FILE* f = std::fopen(wmf.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    const auto start = std::chrono::steady_clock::now();
    why.clear();
    qrv::renderPageFileToPng(wmf, png, 96, &why);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main() {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "qrv-bench-page-file";
    std::filesystem::create_directories(folder);
    std::string why;
    std::printf("%10s %10s %16s\n", "records", "seconds", "microseconds/rec");
    for (int records : {10000, 20000, 40000, 80000}) {
        const double s = timeRender(page(records), folder, why);
        std::printf("%10d %10.3f %16.2f %s\n", records, s, s * 1e6 / records, why.c_str());
    }
    const double refused = timeRender(page(0, 20000, 20000, 96), folder, why);
    std::printf("46-byte page of a 20,000 px box: %.4f s (%s)\n", refused, why.c_str());
    std::filesystem::remove_all(folder);
    return 0;
}
