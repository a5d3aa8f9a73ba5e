/*
 * Collects PDF files in a list and joins them into one document. Start opens a run, the two add
 * methods append rows to FNQ, Merge reads those rows in list order and writes the result, and
 * Finish empties the list and closes the run. Outside a run, adding and merging answer -1. Merge
 * leaves the list as it was, so Finish can still delete the listed files afterwards.
 */
#include "pdf/file_merger.h"

#include <unistd.h>

#include <filesystem>

#include "pdf/bookmark_list.h"
#include "runtime/files/private_temp.h"
#include "runtime/files/file_replace.h"
#include "pdf/document_tools.h"
#include "pdf/text_fields.h"
#include "pdf/file_name_parts.h"

namespace qrv {

void PdfFileMerger::Start(bool addBookmarks) {
    FNQ.clear();
    DONEINIT = true;
    ADDBOOKMARKS = addBookmarks;
}

int32_t PdfFileMerger::AddFile(const std::string& fileName, const std::optional<std::string>& password,
                               const std::optional<std::string>& bookmark) {
    std::error_code ec;
    // With the error_code overload a missing or unreachable path counts as "not a regular file"
    // instead of throwing.
    if (!DONEINIT || !std::filesystem::is_regular_file(std::string(trimBlanks(fileName)), ec)) return -1;
    PdfMergeFile row;
    row.PDFFILENAME = absoluteFileName(fileName);
    // An omitted password and an empty one stay distinct: only the omitted one leads to the read
    // without a password argument.
    row.PDFPASSOMITTED = !password.has_value();
    if (password) row.PDFPASSWORD = fieldText(*password, 128);
    if (bookmark) row.PDFBOOKMARK = fieldText(*bookmark, 128);
    PdfDocumentTools tools;
    tools.Init();
    // The file is read once here, so an unreadable one is refused before it is listed; the same
    // read gives the page count.
    const int32_t rc =
        row.PDFPASSOMITTED ? tools.ReadDocument(row.PDFFILENAME) : tools.ReadDocument(row.PDFFILENAME, row.PDFPASSWORD);
    if (rc != 0) return tools.LastError() != 0 ? tools.LastError() : -1;
    row.PDFPAGECOUNT = tools.PageCount();
    FNQ.push_back(std::move(row));
    return 0;
}

int32_t PdfFileMerger::AddWrittenFile(const std::string& fileName, int32_t pages) {
    std::error_code ec;
    if (!DONEINIT || !std::filesystem::is_regular_file(std::string(trimBlanks(fileName)), ec)) return -1;
    PdfMergeFile row;
    row.PDFFILENAME = absoluteFileName(fileName);
    row.PDFPAGECOUNT = pages;
    FNQ.push_back(std::move(row));
    return 0;
}

int32_t PdfFileMerger::Merge(const std::string& outputFile) {
    if (!DONEINIT || FNQ.empty()) return -1;
    const std::string output = absoluteFileName(outputFile);
    // A list of one goes straight to a file copy, without the document tools or the bookmark list.
    if (FNQ.size() == 1) return copyFileReplacing(FNQ.front().PDFFILENAME, output, durabilityOf(output)) ? 0 : -1;

    auto read = [](PdfDocumentTools& t, const PdfMergeFile& f) {
        t.Init();
        return f.PDFPASSOMITTED ? t.ReadDocument(f.PDFFILENAME) : t.ReadDocument(f.PDFFILENAME, f.PDFPASSWORD);
    };
    PdfBookmarkList bookmarks;
    bookmarks.SetDestination(2, 0, 0, 0, 0, 0);
    PdfDocumentTools result;
    if (read(result, FNQ.front()) != 0) return result.LastError() != 0 ? result.LastError() : -1;
    if (ADDBOOKMARKS && !FNQ.front().PDFBOOKMARK.empty()) bookmarks.Add(FNQ.front().PDFBOOKMARK, 1, 1);
    int32_t answer = 0;
    for (size_t i = 1; i < FNQ.size() && answer == 0; ++i) {
        // The count is taken before the insertion, so the next file starts one page later: after 3
        // pages its bookmark points to page 4.
        const int32_t pages = result.PageCount();
        if (ADDBOOKMARKS && !FNQ[i].PDFBOOKMARK.empty()) bookmarks.Add(FNQ[i].PDFBOOKMARK, pages + 1, 1);
        PdfDocumentTools part;
        if (read(part, FNQ[i]) != 0) {
            // The fallback to -1 keeps a failed read from answering 0, which would let the loop go
            // on.
            answer = part.LastError() != 0 ? part.LastError() : -1;
        } else if (result.InsertPagesFrom(part, -1, 1, -1) != 0) {
            answer = result.LastError() != 0 ? result.LastError() : -1;
        }
    }
    result.Optimize(true, true, true);
    if (answer == 0) {
        if (ADDBOOKMARKS) bookmarks.Write(result);
        answer = result.WriteDocument(false, -1, 2, 1, output);
    }
    result.Release();
    return answer;
}

void PdfFileMerger::Finish(bool deleteFiles) {
    if (!DONEINIT) return;
    if (deleteFiles)
        for (const PdfMergeFile& f : FNQ) ::unlink(f.PDFFILENAME.c_str());
    FNQ.clear();
    DONEINIT = false;
}

}  // namespace qrv
