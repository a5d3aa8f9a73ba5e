/*
 * Finds a free name for a page file by creating it, so that two pages cannot settle on the same
 * one.
 */
#include "frame/report_page_file.h"

#include <cerrno>
#include <cstdio>

#include "runtime/files/private_temp.h"
#include "runtime/values/clock.h"

namespace qrv {

std::string ReportPageFileWriter(int32_t page) {
    const std::string folder = privateTempFolder();
    if (folder.empty() || page < 0) return "";
    // The search wraps round: from 9998 it tries 9999, then 0000.
    const int32_t clock = now().t % 10000;
    for (int32_t i = 0; i < 10000; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, "/%04d%04d.wmf", (clock + i) % 10000, page);
        const std::string path = folder + name;
        if (createExclusive(path)) return path;
        // Another name helps only when this one is taken; other errors end the search.
        if (errno != EEXIST) break;
    }
    return "";
}

}  // namespace qrv
