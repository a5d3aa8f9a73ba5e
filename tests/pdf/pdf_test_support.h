#pragma once
// Helpers of the PDF tests: external checkers run by argument vector, scratch folders, sample pages.

#include <string>
#include <vector>

namespace qrv::test {

struct CommandResult {
    int status = -1;
    std::string output;  // stdout and stderr together
};
CommandResult runCommand(const std::vector<std::string>& argv);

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
std::string writeSamplePage(const std::string& path, const std::vector<std::string>& lines);

std::string readFile(const std::string& path);
bool qpdfCheckPasses(const std::string& pdf, std::string* output = nullptr);
std::string pdfText(const std::string& pdf, const std::string& password = "");
int pdfPageCount(const std::string& pdf);

}  // namespace qrv::test
