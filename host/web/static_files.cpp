/*
 * Finds the folder that holds the browser client and reads its files for the web server. A fixed
 * table of request paths and content types decides what may be read: readStaticFile looks a path
 * up there before it touches the disk, and clientFileNames lists the same table. findWebRoot
 * chooses the folder, which the caller then passes in as root.
 */
#include "host/web/static_files.h"

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

namespace qrv {
namespace fs = std::filesystem;

namespace {

// The runtime's standard icons and pictures, drawn as small pictures (web/icons/NAME.svg).
constexpr const char* kIcons[] = {
    "calc", "checkoff", "checkon",      "copy",     "cross",     "eml",      "exclamation", "explore", "export",
    "fave", "folder",   "fullg",        "gl",       "hand",      "incheck",  "information", "none",    "otherfile",
    "pdf",  "ppdoc",    "preview",      "print",    "question",  "refresh",  "sendto",      "spinner", "textfile",
    "tick", "training", "vsmovebottom", "vsmovedn", "vsmovetop", "vsmoveup", "web",         "worddoc", "xldoc",
};

// Built on the first call and shared from then on. The keys are request paths with their leading
// slash, matched exactly.
const std::map<std::string, std::string>& clientFiles() {
    static const std::map<std::string, std::string> files = [] {
        std::map<std::string, std::string> f{
            {"/index.html", "text/html; charset=utf-8"},         {"/app.js", "text/javascript; charset=utf-8"},
            {"/clipboard.js", "text/javascript; charset=utf-8"}, {"/dialogs.js", "text/javascript; charset=utf-8"},
            {"/dom.js", "text/javascript; charset=utf-8"},       {"/files.js", "text/javascript; charset=utf-8"},
            {"/layout.js", "text/javascript; charset=utf-8"},    {"/net.js", "text/javascript; charset=utf-8"},
            {"/windows.js", "text/javascript; charset=utf-8"},   {"/style.css", "text/css; charset=utf-8"},
        };
        for (const char* icon : kIcons) f["/icons/" + std::string(icon) + ".svg"] = "image/svg+xml";
        return f;
    }();
    return files;
}

}  // namespace

namespace {

// The error_code form makes an unreadable folder answer false instead of throwing.
bool holdsClient(const fs::path& folder) {
    std::error_code ec;
    return !folder.empty() && fs::is_regular_file(folder / "index.html", ec);
}

// /proc/self/exe is Linux's link to the running binary. If it cannot be read, the empty path makes
// findWebRoot pass over the places near the program.
fs::path programFolder() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe.parent_path();
}

}  // namespace

fs::path findWebRoot() {
    if (const char* env = std::getenv("QRVGL_WEB_ROOT"); env && *env) return fs::path(env);
    fs::path program = programFolder();
    if (!program.empty() && holdsClient(program.parent_path() / QRV_WEB_INSTALL_SUBDIR))
        return program.parent_path() / QRV_WEB_INSTALL_SUBDIR;
    if (holdsClient(QRV_WEB_SOURCE_DIR)) return QRV_WEB_SOURCE_DIR;
    for (fs::path at = program; !at.empty(); at = at.parent_path()) {
        if (holdsClient(at / "web")) return at / "web";
        // The root is its own parent, so the climb would not end without this.
        if (at == at.root_path()) break;
    }
    std::error_code ec;
    return fs::current_path(ec) / "web";
}

std::vector<std::string> clientFileNames() {
    std::vector<std::string> names;
    for (const auto& [name, type] : clientFiles()) names.push_back(name);
    return names;
}

std::optional<StaticFile> readStaticFile(const fs::path& root, const std::string& requestPath) {
    std::string name = requestPath == "/" ? "/index.html" : requestPath;
    auto it = clientFiles().find(name);
    if (it == clientFiles().end()) return std::nullopt;
    // The leading slash must go: joined as it stands, "/app.js" is an absolute path and would
    // replace root.
    std::ifstream in(root / name.substr(1), std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream all;
    all << in.rdbuf();
    return StaticFile{all.str(), it->second};
}

}  // namespace qrv
