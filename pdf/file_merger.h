#pragma once
// Joins several PDF files, in the order they were listed, into one output file, optionally with a
// bookmark at the first page of each.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qrv {

struct PdfMergeFile {
    std::string PDFFILENAME;
    int32_t PDFPAGECOUNT = 0;
    bool PDFPASSOMITTED = true;
    std::string PDFPASSWORD;
    std::string PDFBOOKMARK;
};

class PdfFileMerger {
public:
    void Init() {
        FNQ.clear();
        DONEINIT = false;
    }
    void Start(bool addBookmarks);
    // 0, -1 (not started, no such file) or the library's answer of a failed read.
    int32_t AddFile(const std::string& fileName, const std::optional<std::string>& password = std::nullopt,
                    const std::optional<std::string>& bookmark = std::nullopt);
    // A file this run has just written itself, with `pages` pages: listed without reading it back.
    // 0, or -1 (not started, no such file).
    int32_t AddWrittenFile(const std::string& fileName, int32_t pages);
    int32_t Merge(const std::string& outputFile);
    // With deleteFiles every listed file is deleted; the list is emptied either way.
    void Finish(bool deleteFiles);
    void Kill() { FNQ.clear(); }

    const std::vector<PdfMergeFile>& files() const { return FNQ; }
    bool started() const { return DONEINIT; }

private:
    bool DONEINIT = false;
    bool ADDBOOKMARKS = false;
    std::vector<PdfMergeFile> FNQ;
};

}  // namespace qrv
