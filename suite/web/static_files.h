#pragma once
// The browser client's files: a fixed set of names served from the client folder, so no request
// can reach any other file.
//
// The client folder is QRVGL_WEB_ROOT when set; else the first "web" folder holding index.html
// beside the program or in a folder above it (the source tree's web/ for a program built in
// build/dev); else "web" in the current folder.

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
