/*
 * Declares the records for annotations and the class that holds them until they are written. A
 * caller puts the common values in a PdfAnnotationPlace and passes it to an adding method with the
 * values of that kind. The adding methods answer 0, not a row number; Count right after adding
 * gives the number that Place expects. Placements refer to rows by position, so rows must not be
 * removed or reordered before Apply.
 */
#pragma once
// The annotations and actions of an output file: each defined with its page and rectangle, or
// without a page and placed where an annotation marker is found.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "pdf/pxc.h"

namespace qrv {

class PdfDocumentTools;

// Stored in ANNOTYPE, the kind tells which group of fields in the row was filled.
enum PdfAnnotationKind : int32_t {
    Annot3D = 1,
    AnnotGoto = 2,
    AnnotLaunch = 3,
    AnnotLine = 4,
    AnnotLink = 5,
    AnnotText = 6
};

// One record serves all kinds; the fields of the other kinds keep their defaults.
struct PdfAnnotationRow {
    std::string ANNOID;
    int32_t ANNOTYPE = 0;
    std::string PSZTITLE, PSZANNOT;
    int32_t PAGENO = 0;  // -1 the last page; 0 placed only through markers
    // A rectangle when the row has its own page; for a placement, PRIGHT and PBOTTOM are taken as
    // width and height.
    double PLEFT = 0, PTOP = 0, PRIGHT = 0, PBOTTOM = 0;
    int32_t PIOPACITY = 255, PICOLOR = 0, PIFLAGS = 0, PBWIDTH = 0, PBTYPE = 0, PBDASHCOUNT = 0, PBDASHARRAY = 0;
    // 3D model
    int32_t DWANNOTOPTION = 0;
    std::string V3DFILENAME, V3DEXTNAME, ALTIMAGE;
    std::array<double, 12> V3DC2W{};
    double V3DCO = 0, V3DFOV = 0;
    int32_t V3DBACKCOLOR = 0;
    // go-to action
    int32_t PAGE = 0, MODE = 0;
    double V1 = 0, V2 = 0, V3 = 0, V4 = 0;
    // launch action
    std::string LPSZFILENAME, LPSZPARAMS;
    int32_t OPER = 0;
    // line
    int32_t PSTARTX = 0, PSTARTY = 0, SENDSTYLE = 0, PENDX = 0, PENDY = 0, EENDSTYLE = 0, CINTERIOR = 0;
    // web link
    std::string LPSZURL;
    // text note
    int32_t TYPE = 0;
};

struct PdfAnnotationPlacement {
    // PINDEX counts from 1, so 1 means ANNOTQ[0].
    int32_t PINDEX = 0, PAGENO = 0;
    double PLEFT = 0, PTOP = 0;
};

// The values every adding operation takes: page, rectangle and appearance.
struct PdfAnnotationPlace {
    // Left at 0, the annotation appears only where Place puts it.
    int32_t page = 0;
    double left = 0, top = 0, right = 0, bottom = 0;
    int32_t opacity = 255, color = 0, flags = 0, borderWidth = 0, borderType = 0, dashCount = 0, dashArray = 0;
};

class PdfAnnotation {
public:
    std::vector<PdfAnnotationRow> ANNOTQ;
    std::vector<PdfAnnotationPlacement> OUTPUTQ;
    PXC_CommonAnnotInfo PINFO;

    virtual ~PdfAnnotation() = default;
    // Empties both lists together, since placements would otherwise point at rows that are gone.
    // PINFO keeps its values.
    void Init() {
        ANNOTQ.clear();
        OUTPUTQ.clear();
    }
    void Kill() {
        ANNOTQ.clear();
        OUTPUTQ.clear();
    }
    int32_t SetInfo(int32_t opacity, int32_t color, int32_t flags, int32_t borderWidth, int32_t borderType,
                    int32_t dashCount, int32_t dashArray);

    // The adding methods can be overridden, but append is private: an override must call the base
    // method or fill ANNOTQ itself.
    virtual int32_t Add3D(const PdfAnnotationPlace& at, int32_t option, const std::string& dataFile,
                          const std::string& viewName, const std::vector<double>& matrix, double centreOfOrbit,
                          double fieldOfView, int32_t backColor, const std::string& altImage);
    virtual int32_t AddGoto(const PdfAnnotationPlace& at, int32_t targetPage, int32_t mode, double v1, double v2,
                            double v3, double v4);
    virtual int32_t AddLaunch(const PdfAnnotationPlace& at, const std::string& file, const std::string& params,
                              int32_t operation);
    virtual int32_t AddLine(const PdfAnnotationPlace& at, int32_t startX, int32_t startY, int32_t startStyle,
                            int32_t endX, int32_t endY, int32_t endStyle, int32_t interiorColor,
                            const std::string& title, const std::string& contents);
    virtual int32_t AddLink(const PdfAnnotationPlace& at, const std::string& url);
    virtual int32_t AddText(const PdfAnnotationPlace& at, int32_t iconType, const std::string& title,
                            const std::string& contents);

    // Also the number of the row added last, or 0 when there is none.
    int32_t Count() const { return static_cast<int32_t>(ANNOTQ.size()); }
    void Place(int32_t annotation, int32_t page, double top, double left);
    // Adds every annotation; answers the number that failed.
    int32_t Apply(PdfDocumentTools& tools) const;

private:
    PdfAnnotationRow& append(int32_t kind, const PdfAnnotationPlace& at);
};

}  // namespace qrv
