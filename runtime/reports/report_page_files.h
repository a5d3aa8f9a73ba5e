#pragma once
// How a report's finished pages become page files: a naming routine gives each page a new, empty
// file, and a page writer fills it from the page.

#include <functional>
#include <stdexcept>
#include <string>

#include "runtime/reports/report_page.h"

namespace qrv {

struct PageFileError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Called once per finished page with its number; returns the name of the new page file.
using PageFileNaming = std::function<std::string(int pageNo)>;

// Turns a page into a file (writing over the empty file the naming routine made).
class PageWriter {
public:
    virtual ~PageWriter() = default;
    virtual void write(const Page& page, const std::string& path) = 0;
};

// The report's own page files while no naming routine is set: "page0001.wmf", ... in a private
// folder made for the report (mode 0700), each created exclusively. The folder is removed when
// it is empty at destruction; page files left in it are the report's owner's to delete.
class PrivatePageFolder {
public:
    PrivatePageFolder() = default;
    ~PrivatePageFolder();
    PrivatePageFolder(const PrivatePageFolder&) = delete;
    PrivatePageFolder& operator=(const PrivatePageFolder&) = delete;

    std::string nextPageFile(int pageNo);
    const std::string& folder() const { return folder_; }

private:
    std::string folder_;
};

// Makes a folder "<prefix>XXXXXX" (mode 0700) in the process's private temporary folder
// (createPrivateTempFolder, runtime/files/private_temp.h), so that it goes with the process however
// the process ends; throws PageFileError when none can be made.
std::string makePrivateTempFolder(const std::string& prefix);
// Creates `path` empty with exclusive creation, never through a symbolic link.
void createFileExclusive(const std::string& path);

}  // namespace qrv
