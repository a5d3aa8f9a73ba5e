/*
 * Collects the annotations of a PDF and hands them to the document tools in one pass. Each adding
 * method goes through append, which stores the common values in a new ANNOTQ row, and then fills
 * in the fields of its own kind. Place notes in OUTPUTQ where an existing row is to appear, as
 * often as needed. Apply reads both lists and changes neither, so everything must be added and
 * placed before it is called.
 */
#include "pdf/annotation_list.h"

#include "pdf/document_tools.h"

namespace qrv {

// Only stores the values; Apply passes them on before its first annotation, so a later call has no
// effect on what was already applied.
int32_t PdfAnnotation::SetInfo(int32_t opacity, int32_t color, int32_t flags, int32_t borderWidth, int32_t borderType,
                               int32_t dashCount, int32_t dashArray) {
    PINFO = makeAnnotInfo(opacity, color, flags, borderWidth, borderType, dashCount, dashArray);
    return 0;
}

// The reference is good only until the next append, which may move the rows; the callers fill in
// their fields at once.
PdfAnnotationRow& PdfAnnotation::append(int32_t kind, const PdfAnnotationPlace& at) {
    PdfAnnotationRow row;
    row.ANNOTYPE = kind;
    row.PAGENO = at.page;
    row.PLEFT = at.left;
    row.PTOP = at.top;
    row.PRIGHT = at.right;
    row.PBOTTOM = at.bottom;
    row.PIOPACITY = at.opacity;
    row.PICOLOR = at.color;
    row.PIFLAGS = at.flags;
    row.PBWIDTH = at.borderWidth;
    row.PBTYPE = at.borderType;
    row.PBDASHCOUNT = at.dashCount;
    row.PBDASHARRAY = at.dashArray;
    ANNOTQ.push_back(std::move(row));
    return ANNOTQ.back();
}

int32_t PdfAnnotation::Add3D(const PdfAnnotationPlace& at, int32_t option, const std::string& dataFile,
                             const std::string& viewName, const std::vector<double>& matrix, double centreOfOrbit,
                             double fieldOfView, int32_t backColor, const std::string& altImage) {
    PdfAnnotationRow& r = append(Annot3D, at);
    r.DWANNOTOPTION = option;
    r.V3DFILENAME = dataFile;
    r.V3DEXTNAME = viewName;
    // Copies 12 values at most; a shorter matrix leaves the remaining ones at 0.
    for (size_t i = 0; i < matrix.size() && i < 12; ++i) r.V3DC2W[i] = matrix[i];
    r.V3DCO = centreOfOrbit;
    r.V3DFOV = fieldOfView;
    r.V3DBACKCOLOR = backColor;
    r.ALTIMAGE = altImage;
    return 0;
}

int32_t PdfAnnotation::AddGoto(const PdfAnnotationPlace& at, int32_t targetPage, int32_t mode, double v1, double v2,
                               double v3, double v4) {
    PdfAnnotationRow& r = append(AnnotGoto, at);
    r.PAGE = targetPage;
    r.MODE = mode;
    r.V1 = v1;
    r.V2 = v2;
    r.V3 = v3;
    r.V4 = v4;
    return 0;
}

int32_t PdfAnnotation::AddLaunch(const PdfAnnotationPlace& at, const std::string& file, const std::string& params,
                                 int32_t operation) {
    PdfAnnotationRow& r = append(AnnotLaunch, at);
    r.LPSZFILENAME = file;
    r.LPSZPARAMS = params;
    r.OPER = operation;
    return 0;
}

int32_t PdfAnnotation::AddLine(const PdfAnnotationPlace& at, int32_t startX, int32_t startY, int32_t startStyle,
                               int32_t endX, int32_t endY, int32_t endStyle, int32_t interiorColor,
                               const std::string& title, const std::string& contents) {
    PdfAnnotationRow& r = append(AnnotLine, at);
    r.PSTARTX = startX;
    r.PSTARTY = startY;
    r.SENDSTYLE = startStyle;
    r.PENDX = endX;
    r.PENDY = endY;
    r.EENDSTYLE = endStyle;
    r.CINTERIOR = interiorColor;
    r.PSZTITLE = title;
    r.PSZANNOT = contents;
    return 0;
}

int32_t PdfAnnotation::AddLink(const PdfAnnotationPlace& at, const std::string& url) {
    append(AnnotLink, at).LPSZURL = url;
    return 0;
}

int32_t PdfAnnotation::AddText(const PdfAnnotationPlace& at, int32_t iconType, const std::string& title,
                               const std::string& contents) {
    PdfAnnotationRow& r = append(AnnotText, at);
    r.TYPE = iconType;
    r.PSZTITLE = title;
    r.PSZANNOT = contents;
    return 0;
}

void PdfAnnotation::Place(int32_t annotation, int32_t page, double top, double left) {
    // Requests for a row not yet added, or for no real page, are dropped silently. Apply indexes
    // ANNOTQ without a check and relies on this.
    if (annotation < 1 || annotation > Count() || page <= 0) return;
    // The arguments come top first, the record takes left first. A negative position becomes 0,
    // which Apply reads as not given.
    OUTPUTQ.push_back({annotation, page, left > 0 ? left : 0, top > 0 ? top : 0});
}

int32_t PdfAnnotation::Apply(PdfDocumentTools& tools) const {
    tools.SetAnnotationInfo(PINFO);
    int32_t failed = 0;
    for (const PdfAnnotationRow& row : ANNOTQ) {
        // Page 0 marks a row that appears only through OUTPUTQ.
        if (row.PAGENO == 0) continue;
        const int32_t page = row.PAGENO == -1 ? tools.PageCount() : row.PAGENO;
        if (tools.AddAnnotation(row, page, {row.PLEFT, row.PTOP, row.PRIGHT, row.PBOTTOM}) != 0) ++failed;
    }
    for (const PdfAnnotationPlacement& p : OUTPUTQ) {
        const PdfAnnotationRow& row = ANNOTQ[static_cast<size_t>(p.PINDEX - 1)];
        // A coordinate of 0 falls back to the row's own.
        const double left = p.PLEFT != 0 ? p.PLEFT : row.PLEFT;
        const double top = p.PTOP != 0 ? p.PTOP : row.PTOP;
        // Here the row's right and bottom act as width and height: 100 and 20 placed at left 50,
        // top 700 give the rectangle 50, 700, 150, 680.
        if (tools.AddAnnotation(row, p.PAGENO, {left, top, left + row.PRIGHT, top - row.PBOTTOM}) != 0) ++failed;
    }
    return failed;
}

}  // namespace qrv
