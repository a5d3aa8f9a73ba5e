/*
 * Turns a list of page files into one PDF by reading each file's size, adding it as an image and
 * placing that image over a whole page. The first failure ends the work with a reason in error,
 * and pdfPath is written only after all pages are laid out.
 */
#include "pdf/page_files_pdf.h"

#include <memory>

#include "pdf/page_file_reader.h"
#include "pdf/pxc.h"
#include "pdf/wmf_render.h"

namespace qrv {

bool writePageFilesPdf(const std::vector<std::string>& pageFiles, const std::string& pdfPath, std::string& error) {
    if (pageFiles.empty()) {
        error = "there are no pages to print";
        return false;
    }
    PXCDocument* raw = nullptr;
    if (PXC_NewDocumentEx(&raw, 0) < 0) {
        error = "cannot start a PDF document";
        return false;
    }
    // Releases the document on every return from here on.
    std::unique_ptr<PXCDocument, decltype(&PXC_ReleaseDocument)> doc(raw, &PXC_ReleaseDocument);
    PdfPageFileReader reader;
    for (size_t i = 0; i < pageFiles.size(); ++i) {
        const std::string& file = pageFiles[i];
        // Zero sizes make ReadPage take them from the file's header.
        double width = 0, height = 0, top = 0, left = 0;
        int32_t id = -1;
        PXCPage* page = nullptr;
        if (reader.ReadPage(file, static_cast<int32_t>(i + 1), width, height, top, left) != 0 ||
            PXC_AddImageExA(doc.get(), file.c_str(), &id, 1) < 0) {
            WmfImage unread;
            std::string why = reader.lastProblem();
            // An empty problem means ReadPage succeeded and adding the image failed, so the file
            // is loaded again just to learn the reason.
            if (why.empty()) loadWmfImage(file, unread, &why);
            error = "cannot read the page file " + file + (why.empty() ? "" : ": " + why);
            return false;
        }
        if (PXC_AddPage(doc.get(), width, height, &page) < 0 ||
            PXC_PlaceImage(page, id, 0, height, width, height) < 0 || PXC_EndPage(page) < 0) {
            error = "cannot lay out the page of " + file;
            return false;
        }
    }
    if (PXC_WriteDocumentExA(doc.get(), pdfPath.c_str(), 0, 0, nullptr) < 0) {
        error = "cannot write " + pdfPath;
        return false;
    }
    return true;
}

}  // namespace qrv
