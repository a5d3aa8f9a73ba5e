#pragma once
// Reads the report's page files before they are drawn into a PDF: the page size from the
// placeable header and, when markers are registered, the marker texts of the text records
// (bookmark titles, annotation and watermark places, output file names), which are blanked in
// the page file so they do not print.
//
// Every length is checked against the file before it is used: a file that is not a placeable
// metafile, has a scale of 0, a record of length 0, a record that runs past the end of the file
// or a text record longer than the record buffer answers -1 and changes nothing.

#include <cstdint>
#include <string>
#include <vector>

namespace qrv {

struct PdfPageMarker {
    int32_t type = 0;  // 1 bookmark title, 2 annotation place, 3 watermark place, 4 output file name
    int32_t user = 0;  // row of the bookmark, annotation or watermark concerned
    std::string marker;  // up to 20 characters
};

struct PdfFoundObject {
    int32_t objType = 0;
    int32_t pageNo = 0;
    double xPos = 0, yPos = 0;  // points from the lower left corner
    double topMargin = 0, leftMargin = 0, pageWidth = 0, pageHeight = 0;
    int32_t user = 0;
    std::string marker;
    std::string textField;  // UTF-8, up to 511 characters
};

class PdfPageFileReader {
public:
    static constexpr size_t kRecordBuffer = 2070;

    std::vector<PdfPageMarker> WMFMARKQ;
    std::vector<PdfFoundObject> WMFOBJQ;
    int32_t LASTINDEX = 0;
    bool PARSEALL = false;

    void Init();
    void Kill();
    void ClearMarkers() { WMFMARKQ.clear(); }
    // 0 done, -1 not a readable page file (sizes, objects and the file are then left as they were).
    // A width or height already given (not 0) stays; margins become 0.
    int32_t ReadPage(const std::string& pageFile, int32_t pageIndex, double& width, double& height, double& topMargin,
                     double& leftMargin);
    std::string LastFileName() const;
    int32_t FoundObjectCount() const { return static_cast<int32_t>(WMFOBJQ.size()); }
    int32_t GetFoundObject(int32_t row, int32_t& type, int32_t& page, std::string& text, int32_t& user, double& x,
                           double& y);
    // Why the last ReadPage answered -1.
    const std::string& lastProblem() const { return problem_; }

private:
    int32_t fail(std::string why);
    std::string LASTFILENAME;
    std::string problem_;
};

}  // namespace qrv
