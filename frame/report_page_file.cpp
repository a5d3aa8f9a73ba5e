#include "frame/report_page_file.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>

#include "pdf/private_temp.h"

namespace qrv {
namespace {

int32_t hundredthsSinceMidnight() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    return ((local.tm_hour * 60 + local.tm_min) * 60 + local.tm_sec) * 100 + static_cast<int32_t>(ms / 10);
}

}  // namespace

std::string ReportPageFileWriter(int32_t page) {
    const std::string folder = privateTempFolder();
    if (folder.empty() || page < 0) return "";
    const int32_t clock = hundredthsSinceMidnight() % 10000;
    for (int32_t i = 0; i < 10000; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, "/%04d%04d.wmf", (clock + i) % 10000, page);
        const std::string path = folder + name;
        if (createExclusive(path)) return path;
        if (errno != EEXIST) break;
    }
    return "";
}

}  // namespace qrv
