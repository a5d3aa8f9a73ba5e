#pragma once
// Helpers of the PDF tests: external checkers run by argument vector, scratch folders, sample pages.

#include <string>
#include <vector>

#include "support/run_command.h"

namespace qrv::test {

// A fresh private folder, removed by the object's destructor.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// A letter-size page file with a heading, the given lines of text, a rule and a box.
std::string writeSamplePage(const std::string& path, const std::vector<std::string>& lines, int firstLineY = 1000);

std::string readFile(const std::string& path);
bool qpdfCheckPasses(const std::string& pdf, std::string* output = nullptr);
std::string pdfText(const std::string& pdf, const std::string& password = "");
int pdfPageCount(const std::string& pdf);

}  // namespace qrv::test

namespace qrv::test {
// A PDF of `pages` letter pages, page k showing "<label> page k", written through the page layer.
std::string makePdf(const ScratchFolder& dir, const std::string& name, int pages, const std::string& label,
                    int firstLineY = 1000);
// The text of one page (from 1; 0: all pages).
std::string pdfPageText(const std::string& pdf, int page, const std::string& password = "");
}  // namespace qrv::test
