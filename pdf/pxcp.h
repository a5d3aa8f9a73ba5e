#pragma once
// The document-tools layer of the PDF library, on qpdf (and OpenSSL for signatures): read existing
// PDF files (with the password protocol), count and copy pages, document information, catalog
// settings, outlines, watermarks, overlays, annotations, encryption, signatures, and write.
//
// Return conventions: 0 (or a count) on success; a negative value on failure. Reading answers
// PXCP_NEED_PASSWORD when the file needs a password; PXCp_CheckPassword answers 1 (user password)
// or 2 (owner password), or PXCP_WRONG_PASSWORD. Texts are UTF-8; the W and A forms are one.
// Changes are made on the document in memory; PXCp_WriteDocumentW writes it through a temporary
// file in the target folder, renamed into place only when everything succeeded.

#include <cstdint>
#include <string>
#include <vector>

#include "pdf/pxc.h"

typedef struct x509_st X509;
typedef struct evp_pkey_st EVP_PKEY;

namespace qrv {

struct PXCpDocument;

constexpr int32_t PXCP_NEED_PASSWORD = static_cast<int32_t>(0x820F27ADu);
constexpr int32_t PXCP_WRONG_PASSWORD = static_cast<int32_t>(0x820F27AAu);
constexpr int32_t PXCP_ERR_GENERAL = -1;
constexpr int32_t PXCP_ERR_NOT_READ = -2;
constexpr int32_t PXCP_ERR_INVALID_ARG = -3;
constexpr int32_t PXCP_ERR_READ = -4;
constexpr int32_t PXCP_ERR_WRITE = -5;
constexpr int32_t PXCP_ERR_UNSUPPORTED = -6;
constexpr int32_t PXCP_ERR_SIGN = -7;

// Bookmark relations of PXCp_BMInsertItem (any other value is the handle of the sibling after
// which the new item goes).
constexpr int32_t PXCP_BM_ROOT = 4;  // a top-level item, after those already there
constexpr int32_t PXCP_BM_FIRST_CHILD = 5;  // first child of the parent
constexpr int32_t PXCP_BM_LAST_CHILD = 6;  // last child of the parent

// Destination types of bookmarks and go-to actions.
enum PXCp_DestType : int32_t { DestXYZ = 0, DestFit = 1, DestFitH = 2, DestFitV = 3, DestFitR = 4 };

struct PXCp_Dest {
    int32_t destType = DestXYZ;
    int32_t mask = 0;
    int32_t pageNumber = 0;  // from 0; negative: no destination
    double left = 0, top = 0, right = 0, bottom = 0, zoom = 0;
};

struct PXCp_BookmarkInfo {
    int32_t cbSize = 96;
    int32_t mask = 0;
    std::string title;
    int32_t bOpen = 0, style = 0, color = 0;  // style: 1 italic, 2 bold; colour 0x00BBGGRR
    PXCp_Dest dest;
};

struct PXCp_PageRange {
    int32_t startPage = 0, endPage = 0, insertBefore = -1, reserved = 0;  // from 0; -1 appends
};

// Watermark record. M_TYPE 0 text, 1 image (a PNG file). M_PLACETYPE 5: the pages of M_RANGE;
// any other: every page. M_PLACEORDER 0 over the content, 1 under it. M_OPACITY in percent
// (outside 1..100: opaque). M_ALIGN 0 centre, 1 top, 2 bottom, 3 left, 4 right. Colours 0x00BBGGRR.
struct PXCp_Watermark {
    int32_t m_Size = 1280;
    int32_t m_Type = 0;
    std::string m_FontName;
    int32_t m_FontWeight = 0, m_bItalic = 0;
    double m_FontSize = 0;
    int32_t m_Mode = 0;  // text rendering mode: 0 fill, 1 outline, 2 both
    double m_LineWidth = 0;
    int32_t m_FColor = 0, m_SColor = 0;
    std::string m_Text, m_FileName;
    int32_t m_TransColor = 0;
    double m_Width = 0, m_Height = 0;
    int32_t m_bKeepAspect = 1, m_Align = 0;
    double m_XOffset = 0, m_YOffset = 0, m_Angle = 0;
    int32_t m_Opacity = 100, m_PlaceOrder = 0, m_PlaceType = 0;
    struct Range {
        int32_t loPage, hiPage;  // from 0
    };
    std::vector<Range> m_Range;
    int32_t m_ImagePageNumber = 0;
};

struct PXCp_OverlayEntry {
    int32_t destPage, srcPage, align;  // pages from 0
};

struct PXCp_Rect {
    double left = 0, top = 0, right = 0, bottom = 0;  // points, y upwards
};
struct PXCp_Point {
    double x = 0, y = 0;
};

// A signing identity held by the caller (not owned by the library).
struct PXCp_Certificate {
    X509* cert = nullptr;
    EVP_PKEY* key = nullptr;
};

int32_t PXCp_Init(PXCpDocument** handle);
int32_t PXCp_Delete(PXCpDocument* handle);
int32_t PXCp_ReadDocumentW(PXCpDocument* h, const char* file, int32_t flags);
int32_t PXCp_CheckPassword(PXCpDocument* h, const char* password, int32_t length);
int32_t PXCp_FinishReadDocument(PXCpDocument* h, int32_t flags);
int32_t PXCp_GetPagesCount(PXCpDocument* h);
int32_t PXCp_InsertPagesTo(PXCpDocument* src, PXCpDocument* dst, const PXCp_PageRange* ranges, int32_t count,
                           int32_t flags);
int32_t PXCp_OptimizeFonts(PXCpDocument* h, int32_t flags);
int32_t PXCp_OptimizeRemoveNamedDests(PXCpDocument* h);
int32_t PXCp_OptimizeStreamCompression(PXCpDocument* h);
// Keys: 0 title, 1 subject, 2 author, 3 keywords, 4 creator. An empty text removes the entry.
int32_t PXCp_SetDocumentInfoW(PXCpDocument* h, int32_t key, const char* text);
// Version code: major × 10 + minor (14 = 1.4, 17 = 1.7, 20 = 2.0), the least version written.
int32_t PXCp_SetSpecVersion(PXCpDocument* h, int32_t version);
// 0: the viewer's default; 1 single page, 2 one column, 3 two columns left, 4 two columns right,
// 5 two pages left, 6 two pages right.
int32_t PXCp_SetPageLayout(PXCpDocument* h, int32_t layout);
// 0: the viewer's default; 1 none, 2 outlines, 3 thumbnails, 4 full screen, 5 layers, 6 attachments.
int32_t PXCp_SetPageMode(PXCpDocument* h, int32_t mode);
// Flags: 1 hide tool bar, 2 hide menu bar, 4 hide window controls, 8 fit window, 16 centre window,
// 32 show the title.
int32_t PXCp_SetViewerPreferences(PXCpDocument* h, int32_t flags);
// Level 0 none; 2 AES 128-bit; 3 AES 256-bit; 1 RC4 with the key length of PXCp_SetPermissions
// (40 or 128). Permissions are the PDF's own bits (4 print, 8 modify, 16 copy, 32 annotate,
// 256 fill forms, 512 accessibility, 1024 assemble, 2048 print in high quality).
int32_t PXCp_EnableSecurityEx(PXCpDocument* h, int32_t level, const char* userPassword, const char* ownerPassword);
int32_t PXCp_SetPermissions(PXCpDocument* h, int32_t keyLength, int32_t permissions);
// Signatures: when the document is written, a detached CMS (PKCS #7) signature of the written
// file is written beside it as "<file>.p7s" (DER, SHA-256). Page and rectangle are checked; no
// visible appearance is drawn.
int32_t PXCp_SignDocumentW(PXCpDocument* h, const PXCp_Certificate* cert, int32_t page, const PXCp_Rect* rect,
                           const char* reason, const char* location, const char* contact, const char* image,
                           int32_t flags);
int32_t PXCp_SignDocumentUsingPFXW(PXCpDocument* h, const char* pfxFile, const char* pfxPassword, int32_t page,
                                   const PXCp_Rect* rect, const char* reason, const char* location, const char* contact,
                                   const char* image, int32_t flags);
int32_t PXCp_SetAnnotsInfo(PXCpDocument* h, const PXC_CommonAnnotInfo* info);
// keep 0 hands the document to the library: the handle is deleted after the write.
int32_t PXCp_WriteDocumentW(PXCpDocument* h, const char* file, int32_t flags, int32_t keep);

int32_t PXCp_BMDeleteAllItems(PXCpDocument* h);
int32_t PXCp_BMInsertItem(PXCpDocument* h, int32_t parent, int32_t relation, int32_t* newItem,
                          const PXCp_BookmarkInfo* info);

int32_t PXCp_AddWatermark(PXCpDocument* h, const PXCp_Watermark* wm);
int32_t PXCp_PlaceContents(PXCpDocument* dst, PXCpDocument* src, int32_t count, const PXCp_OverlayEntry* entries,
                           int32_t flags);

// Annotations: `page` counts from 0.
int32_t PXCp_AddLink(PXCpDocument* h, int32_t page, const PXCp_Rect* rect, const char* url,
                     const PXC_CommonAnnotInfo* info);
int32_t PXCp_AddTextAnnotationW(PXCpDocument* h, int32_t page, const PXCp_Rect* rect, const char* title,
                                const char* contents, int32_t iconType, const PXC_CommonAnnotInfo* info);
int32_t PXCp_AddLineAnnotationW(PXCpDocument* h, int32_t page, const PXCp_Rect* rect, const char* title,
                                const char* contents, const PXCp_Point* start, const PXCp_Point* end,
                                int32_t startStyle, int32_t endStyle, int32_t interiorColor,
                                const PXC_CommonAnnotInfo* info);
int32_t PXCp_AddGotoAction(PXCpDocument* h, int32_t page, const PXCp_Rect* rect, int32_t targetPage, int32_t mode,
                           double v1, double v2, double v3, double v4, const PXC_CommonAnnotInfo* info);
// A launch action: a link that asks the viewer to open `file` (operation 0) or print it (1) with
// the parameters `params`; the viewer decides whether it does.
int32_t PXCp_AddLaunchActionW(PXCpDocument* h, int32_t page, const PXCp_Rect* rect, const char* file,
                              const char* params, int32_t operation, const PXC_CommonAnnotInfo* info);
// A 3D model: `data` holds the model (U3D, or PRC when it begins with "PRC"), shown in the views
// given (the first is the default). Option 1 activates the model when its page opens, any other
// value when the user clicks it. An alternate image, a PNG file, is what the annotation shows
// while the model is not active.
struct PXCp_3DView {
    int32_t m_cbSize = 288;
    std::string m_ExtName;  // the view's name
    double m_C2W[12] = {};  // camera-to-world matrix
    double m_CO = 0;  // centre of orbit
    double m_FOV = 0;  // field of view, degrees; 0 an orthographic view
    int32_t m_BackColor = 0;
};
int32_t PXCp_Add3DAnnotationW(PXCpDocument* h, int32_t page, const PXCp_Rect* rect, const char* title, int32_t option,
                              const char* altImage, int32_t viewCount, const PXCp_3DView* views, const void* data,
                              int32_t dataSize, const PXC_CommonAnnotInfo* info);

}  // namespace qrv
