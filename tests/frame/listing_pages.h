#pragma once
// Page files of a small listing report (five details a page), written into a test's folder.

#include <cstdlib>
#include <string>
#include <vector>

#include "runtime/reports/report_command.h"
#include "tests/runtime/reports/report_test_support.h"

namespace qrv::testing {

class ListingPages {
public:
    ListingPages(const TempFolder& folder, int details, std::string line = "1000-000  Cash in bank")
        : line_(std::move(line)) {
        buildListing(report, &line_);
        report.setPageFileNaming([&folder](int pageNo) {
            std::string name = folder / ("page" + std::to_string(pageNo) + ".wmf");
            createFileExclusive(name);
            return name;
        });
        report.open();
        for (int i = 0; i < details; ++i) report.print("Detail");
        report.endPage();
    }
    const std::vector<std::string>& files() const { return report.pageFiles(); }

    Report report{"PrintGLTrans"};

private:
    std::string line_;
};

// Whether qpdf finds the file sound, and its page count (0 when it cannot tell).
inline bool qpdfFindsSound(const std::string& pdf) {
    return runCommand({"sh", "-c", "qpdf --check \"$0\" > /dev/null", pdf}).ok;
}
inline int qpdfPageCount(const TempFolder& scratch, const std::string& pdf) {
    const std::string out = scratch / "npages.txt";
    if (!runCommand({"sh", "-c", "qpdf --show-npages \"$0\" > \"$1\"", pdf, out}).ok) return 0;
    return std::atoi(readFile(out).c_str());
}

}  // namespace qrv::testing
