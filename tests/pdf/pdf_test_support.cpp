/*
 * Builds sample page files and PDFs for the tests and reads results back through the qpdf and
 * pdftotext programs. makePdf writes one sample page file per page into the caller's scratch
 * folder, feeds each to a PdfDocumentWriter and saves the document beside them, so those files
 * last as long as the folder does. The checking functions run a command and judge by its exit
 * status or hand back its output. Failures while building throw, whereas the checking functions
 * return false, -1 or whatever text came back.
 */
#include "tests/pdf/pdf_test_support.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "runtime/reports/wmf_writer.h"

namespace qrv::test {

ScratchFolder::ScratchFolder() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "qrvtest-XXXXXX").string();
    // mkdtemp replaces the six X's in place, so it needs a writable buffer, and tmpl holds the
    // real folder name afterwards.
    if (::mkdtemp(tmpl.data()) == nullptr) throw std::runtime_error("mkdtemp");
    path_ = tmpl;
}

ScratchFolder::~ScratchFolder() {
    std::error_code ec;
    // The error_code form keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(path_, ec);
}

std::string writeSamplePage(const std::string& path, const std::vector<std::string>& lines, int firstLineY) {
    WmfWriter w(8500, 11000);
    w.font("Arial", 14, true);
    w.text(500, 500, "General Ledger Trial Balance");
    w.pen(10);
    w.line(500, 800, 8000, 800);
    w.font("Times New Roman", 10);
    int y = firstLineY;
    for (const std::string& line : lines) {
        w.text(500, y, line);
        y += 200;
    }
    w.font("Courier New", 9, false, false, true);
    w.text(8000, y, "Total 1,234.56", WmfWriter::Align::Right);
    w.brush(0xEEEEEE);
    w.rect(500, y + 300, 8000, y + 600);
    if (!w.save(path)) throw std::runtime_error("cannot write " + path);
    return path;
}

std::string readFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::ostringstream o;
    o << f.rdbuf();
    return o.str();
}

bool qpdfCheckPasses(const std::string& pdf, std::string* output) {
    // qpdf also exits with a nonzero status for mere warnings, so a file with warnings fails here
    // too.
    CommandResult r = runCommand({"qpdf", "--check", pdf});
    if (output) *output = r.output;
    return r.status == 0;
}

std::string pdfText(const std::string& pdf, const std::string& password) { return pdfPageText(pdf, 0, password); }

int pdfPageCount(const std::string& pdf) {
    CommandResult r = runCommand({"qpdf", "--show-npages", pdf});
    // stoi stops at the newline after the number.
    return r.status == 0 ? std::stoi(r.output) : -1;
}

}  // namespace qrv::test

#include "pdf/document_writer.h"

namespace qrv::test {

std::string makePdf(const ScratchFolder& dir, const std::string& name, int pages, const std::string& label,
                    int firstLineY) {
    PdfDocumentWriter w;
    if (w.NewDocument() != 0) throw std::runtime_error("NewDocument");
    for (int k = 1; k <= pages; ++k) {
        const std::string page = writeSamplePage(dir.file(name + "-" + std::to_string(k) + ".wmf"),
                                                 {label + " page " + std::to_string(k)}, firstLineY);
        if (w.AddImageFile(page) != 0) throw std::runtime_error("AddImageFile");
        w.AddPage(0, 31774, 0, 0, 792, 612);
        w.PlaceImage(1, 792, 612, 0, 0);
        w.EndPage();
    }
    const std::string out = dir.file(name);
    if (w.WriteDocument(false, 0, -1, out) != 0) throw std::runtime_error("WriteDocument");
    return out;
}

std::string pdfPageText(const std::string& pdf, int page, const std::string& password) {
    std::vector<std::string> argv{"pdftotext", "-layout"};
    // Page 2 becomes "-f 2 -l 2"; page 0 adds no range, so pdftotext goes through the whole
    // document.
    if (page > 0) argv.insert(argv.end(), {"-f", std::to_string(page), "-l", std::to_string(page)});
    if (!password.empty()) argv.insert(argv.end(), {"-upw", password});
    argv.insert(argv.end(), {pdf, "-"});
    return runCommand(argv).output;
}

}  // namespace qrv::test
