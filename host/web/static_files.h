#pragma once
// The browser client's files: a fixed set of names served from the client folder, so no request
// can reach any other file.
//
// The client folder is the first of these that holds index.html: QRVGL_WEB_ROOT when set; the
// installed share folder beside the program's (<prefix>/bin/qrvhost serves <prefix>/share/qrvgl/web);
// the source tree's web/ the program was built from; a "web" folder beside the program or above it.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace qrv {

struct StaticFile {
    std::string body;
    std::string contentType;
};

std::filesystem::path findWebRoot();

// The request paths of the client's files ("/index.html", "/app.js", "/icons/sendto.svg", ...).
std::vector<std::string> clientFileNames();

// The file for a request path ("/" is index.html); nothing for a name that is not the client's.
std::optional<StaticFile> readStaticFile(const std::filesystem::path& root, const std::string& requestPath);

}  // namespace qrv
