#pragma once
// An existing PDF file opened through the document-tools layer: read (with a password), count
// and copy pages, set document information and viewer options, add bookmarks, watermarks,
// annotations, an overlay, encryption and a signature, optimise and write.

#include <cstdint>
#include <optional>
#include <string>

#include "pdf/library_document.h"
#include "pdf/pxcp.h"

namespace qrv {

class PdfBookmarkList;
struct PdfBookmarkRow;
struct PdfAnnotationRow;

class PdfDocumentTools : public PdfLibraryDocument {
public:
    enum InfoKey : int32_t { Title = 0, Subject = 1, Author = 2, Keywords = 3, Creator = 4 };

    ~PdfDocumentTools() override { Release(); }

    int32_t Init(const std::optional<std::string>& fileName = std::nullopt, bool unicode = false);
    int32_t ReadDocument(const std::optional<std::string>& fileName = std::nullopt,
                         const std::optional<std::string>& password = std::nullopt);
    int32_t PageCount();
    // Copies pages first..last (from 1; last -1: the source's last page) of `source` before page
    // `insertBefore` of this document (-1 appends).
    int32_t InsertPagesFrom(PdfDocumentTools& source, int32_t insertBefore, int32_t firstPage, int32_t lastPage);
    int32_t Optimize(bool fonts, bool namedDests, bool streams);
    int32_t SetDocumentInfo(InfoKey key, const std::string& text);
    int32_t SetTitle(const std::string& t) { return SetDocumentInfo(Title, t); }
    int32_t SetSubject(const std::string& t) { return SetDocumentInfo(Subject, t); }
    int32_t SetAuthor(const std::string& t) { return SetDocumentInfo(Author, t); }
    int32_t SetKeywords(const std::string& t) { return SetDocumentInfo(Keywords, t); }
    int32_t SetCreator(const std::string& t) { return SetDocumentInfo(Creator, t); }
    int32_t SetSpecVersion(int32_t version);
    int32_t SetPageLayout(int32_t layout);
    int32_t SetPageMode(int32_t mode);
    int32_t SetViewerPreferences(int32_t flags);
    int32_t EnableSecurity(int32_t level, int32_t keyLength, int32_t permissions, const std::string& userPassword,
                           const std::string& ownerPassword);
    // Page from 1; -1 the last page.
    int32_t SignWithCertificate(const PXCp_Certificate* cert, int32_t page, int32_t flags, const PXCp_Rect& rect,
                                const std::string& reason, const std::string& location, const std::string& contact,
                                const std::string& imageFile);
    int32_t SignWithPfx(int32_t page, int32_t flags, const PXCp_Rect& rect, const std::string& pfxFile,
                        const std::string& pfxPassword, const std::string& reason, const std::string& location,
                        const std::string& contact, const std::string& imageFile);
    int32_t SetAnnotationInfo(const PXC_CommonAnnotInfo& info);
    int32_t WriteDocument(bool useOwnName, int32_t showCommand, int32_t flags, int32_t keep,
                          const std::string& fileName);
    void Release() { ReleaseDocument(); }
    void ReleaseDocument();

    // Bookmarks: replaces the document's outline by the list's tree.
    int32_t WriteBookmarks(const PdfBookmarkList& list);

    // Watermarks and overlay. Page from 1 (for placement kind 5).
    int32_t AddTextWatermark(const std::string& fontName, const std::string& text, int32_t mode, int32_t color,
                             int32_t angle, int32_t page, int32_t opacity, double vOffset, double hOffset,
                             int32_t align, int32_t order, int32_t placeType, double lineWidth, int32_t fontSize);
    int32_t AddImageWatermark(const std::string& imageFile, int32_t imagePage, int32_t width, int32_t height,
                              int32_t page, int32_t opacity, double vOffset, double hOffset, int32_t align,
                              int32_t order, int32_t placeType, int32_t angle, int32_t keepAspect);
    // Pattern 0: overlay page n on page n as far as both go; 1: the overlay's last page repeats;
    // 2: the overlay's pages repeat in a cycle.
    int32_t OverlayFile(const std::string& overlayFile, const std::string& password, int32_t pattern,
                        int32_t alignment);

    // Annotations: one row of PdfAnnotation on page (from 1) over the rectangle.
    int32_t AddAnnotation(const PdfAnnotationRow& row, int32_t page, const PXCp_Rect& rect);

    PXCpDocument* handle() const { return PDFDOC; }

protected:
    bool hasDocument() const override { return PDFDOC != nullptr; }

private:
    void insertBookmarkTree(int32_t parent, const std::vector<PdfBookmarkRow>& rows, size_t& current);
    PXCpDocument* PDFDOC = nullptr;
};

}  // namespace qrv
