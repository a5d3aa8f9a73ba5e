/*
 * Picks the folder to read report definitions from, testing just the install and source folders
 * for PrintGLTransSC.rpt; the other two are returned unchecked.
 */
#include "host/shipped_designs.h"

#include <cstdlib>
#include <system_error>

namespace qrv {

namespace fs = std::filesystem;

namespace {

bool holdsDesigns(const fs::path& folder) {
    std::error_code ec;
    return !folder.empty() && fs::is_regular_file(folder / "PrintGLTransSC.rpt", ec);
}

}  // namespace

fs::path findShippedDesigns() {
    if (const char* env = std::getenv("QRVGL_DESIGNS_ROOT"); env && *env) return fs::path(env);
    std::error_code ec;
    // With the program at /opt/q/bin/app, the install subfolder is looked for under /opt/q.
    const fs::path program = fs::read_symlink("/proc/self/exe", ec).parent_path();
    if (!ec && holdsDesigns(program.parent_path() / QRV_DESIGNS_INSTALL_SUBDIR))
        return program.parent_path() / QRV_DESIGNS_INSTALL_SUBDIR;
    if (holdsDesigns(QRV_DESIGNS_SOURCE_DIR)) return QRV_DESIGNS_SOURCE_DIR;
    return fs::current_path(ec) / "designs";
}

}  // namespace qrv
