#pragma once
// Turns a report's page files into a PDF file (or several): the object every report procedure
// uses, in this order: Construct; SetReport; SetPaper; SetAuthor/Title/Subject/Creator/Keywords;
// SetRunAfter; Run (with the report's page list); Reset; Destruct.
//
// Run works through steps (NextBatch, DrawPage, FinishBatch) that a progress window can drive one
// page per timer tick; Run itself drives them in a loop and asks an optional PdfRunMonitor
// between pages whether the user cancelled.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "pdf/annotation_list.h"
#include "pdf/bookmark_list.h"
#include "pdf/document_tools.h"
#include "pdf/document_writer.h"
#include "pdf/file_merger.h"
#include "pdf/file_name_parts.h"
#include "pdf/page_file_reader.h"
#include "pdf/pxcp.h"
#include "pdf/watermark_list.h"

namespace qrv {

// Texts of the progress window of the run.
inline constexpr const char* kPdfStatusCaption = "Please Wait...";
inline constexpr const char* kPdfStatusStart = "Generating PDF";
inline constexpr const char* kPdfCancelQuestion = "Do you wish to Cancel the PDF Generation?";
inline constexpr const char* kPdfCancelTitle = "Cancel PDF?";

// What a progress window sees of a run.
class PdfRunMonitor {
public:
    virtual ~PdfRunMonitor() = default;
    virtual void outputStarted(const std::string& statusMessage) = 0;  // "Generating PDF: <name>"
    virtual void pageDrawn(int32_t percent, const std::string& statusText) = 0;  // "Page i of n"
    virtual bool cancelRequested() = 0;  // asked between pages
};

struct PdfSignatureRequest {
    int32_t SOURCE = 0;  // 0 none, 1 certificate, 2 PFX file
    const PXCp_Certificate* PCERT = nullptr;
    std::string PFXFILE, PFXPASSWORD;
    int32_t PAGEINDEX = -1;  // page from 1; -1 the last page
    double LEFT = 0, TOP = 0, RIGHT = 0, BOTTOM = 0;
    std::string REASON, LOCATION, CONTACTINFO, IMAGEFILE;
    int32_t DWFLAGS = 0;
};

struct PdfFontEmbedRow {
    std::string FONTNAME;
    int32_t EMBEDTYPE = 1;
};

class PdfReportWriter {
public:
    // --- fields (defaults are those after Prepare and Reset) ---
    bool DONEINIT = false;
    int32_t LASTERRORCODE = 0;
    int32_t PDFA_LEVEL = 0;
    uint32_t ORIENTATION = 0;
    int32_t VBCOMPRESS = 0, VBASCII = 0, VBTEXT = 0, VCOLOR = 0xFFFF, VJPGQUAL = 50, VINDEXED = 0xFFFF, VMONO = 0xFFFF;
    int32_t VBENABLELINK = 0;
    int32_t VBENABLESECURITY = 0;  // 0 none, 2 AES 128-bit, 3 AES 256-bit, other: KEYLENGTH
    std::string VSOWNERPW, VSUSERPW;
    int32_t VVERSION = 20, VBCOMPAT = 1, VLAYOUT = 0, VPAGEMODE = 0, VVIEWERPREFS = 0;
    std::string FILENAME;
    std::string AUTHOR, CREATOR, SUBJECT, TITLE, KEYWORDS;
    int32_t PERMISSIONS = 0, KEYLENGTH = 0;
    int16_t PAPERCODE = 0;
    int32_t PAPERUNITS = 0;
    double PAPERWIDTH = 0, PAPERHEIGHT = 0;
    bool DORUN = false;
    std::string RUNAPPNAME;
    std::string FOLDERNAME;
    bool DOBOOKMARKS = false, DOWATERMARKS = false, DOEMBEDDEDFONTS = false, DOEMBEDALLOW = false, DOEMBEDFORCE = false,
         DOEMPTYEMBEDLIST = false;
    std::unique_ptr<PdfBookmarkList> BOOKMARKS;
    std::unique_ptr<PdfWatermarkList> WATERMARKS;
    std::unique_ptr<std::vector<PdfFontEmbedRow>> EMBEDFONTQ;
    std::unique_ptr<PdfAnnotation> ANNOTATIONS;
    PdfSignatureRequest DSG;
    bool DOOVERLAY = false;
    std::string PDFOLVERLAYFILE, PDFOLVERLAYPW;
    int32_t OVLPATTERN = 0, OVLALIGNMENT = 0;
    std::unique_ptr<std::vector<std::string>> OUTFILENAMELIST;
    std::unique_ptr<std::vector<std::string>> GENFILENAMELIST;
    std::unique_ptr<PdfPageFileReader> WPAR;
    bool EMBEDFILENAMES = false;

    PdfReportWriter() = default;
    ~PdfReportWriter() { Destruct(); }
    PdfReportWriter(const PdfReportWriter&) = delete;
    PdfReportWriter& operator=(const PdfReportWriter&) = delete;

    void Construct();
    void Destruct();
    // Prepares the writer for one run; a prepared writer keeps its settings until Reset.
    // `reportLandscape` is the report's landscape setting (1 landscape).
    void SetReport(int32_t reportLandscape, const std::string& fileName, const std::string& folder, int32_t pdfaLevel);
    void SetPaper(int16_t paperCode, int32_t units, std::optional<uint8_t> orientation, double width, double height);
    void SetAuthor(const std::optional<std::string>& t = std::nullopt);
    void SetTitle(const std::optional<std::string>& t = std::nullopt);
    void SetSubject(const std::optional<std::string>& t = std::nullopt);
    void SetCreator(const std::optional<std::string>& t = std::nullopt);
    void SetKeywords(const std::optional<std::string>& t = std::nullopt);
    void SetRunAfter(bool flag, const std::optional<std::string>& application = std::nullopt);
    // Annotation defaults (opacity 0 to 255); needs a prepared writer (-1 otherwise).
    int32_t Init(int32_t opacity, int32_t color, int32_t flags, int32_t borderWidth, int32_t borderType,
                 int32_t dashCount, int32_t dashArray);
    // 1 when every output file was written; 0 otherwise (also after a cancel). With DORUN the
    // file is then opened; a viewer that does not start leaves its answer in LASTERRORCODE.
    uint8_t Run(const std::vector<std::string>& pageList, bool showStatus, int32_t pagesPerPageDocument,
                int32_t pagesPerOutputFile, PdfRunMonitor* monitor = nullptr);
    void Reset();
    int32_t OutputFileCount() const;
    std::string OutputFileName(int32_t n) const;
    std::string CompleteFileName(const std::string& name) const;

    // --- the steps of a run (a progress window calls them; Run calls them itself) ---
    // The page list is the caller's, read as the run goes: it must outlive the run.
    void BeginRun(const std::vector<std::string>& pageList, int32_t pagesPerPageDocument, int32_t pagesPerOutputFile);
    // Gathers the page files of the next output file; false when none is left.
    bool NextBatch();
    int32_t batchPageCount() const { return static_cast<int32_t>(batch_.size()); }
    // Draws page `pageIndex` (from 1) of the batch; false when writing its page document failed.
    bool DrawPage(int32_t pageIndex);
    // Joins, finishes and writes the current output file; false when it was not written.
    bool FinishBatch();
    // Ends an output file that was not finished (cancel, failure); its page documents stay.
    void AbandonBatch();
    std::string outputName() const;
    uint8_t resultFlag() const { return result_; }

private:
    // A page of the current output file: the page list's entry, not a copy of its name, so that
    // a long report's pages are listed once.
    struct BatchPage {
        size_t source = 0;  // index in the page list
        double pWidth = 0, pHeight = 0, mWidth = 0, mHeight = 0;
        bool landscape = false;
    };
    void Prepare(const std::string& fileName, const std::string& folder, int32_t level);
    void resetOptions();
    void disposeLists();
    std::string nameFromMarker(const std::string& text) const;
    std::string pageFile(const BatchPage& row) const;
    bool finishDocument(PdfDocumentTools& tools, const std::string& outputName);
    bool needsFinishing() const;

    // run state
    const std::vector<std::string>* pages_ = nullptr;  // the caller's, for the length of the run
    uint8_t result_ = 1;
    bool allWritten_ = true;
    int32_t pagesPerDoc_ = 0, pagesPerFile_ = 0, batchSize_ = 0, fileNumber_ = 0, numberDigits_ = 1;
    size_t sourceIndex_ = 0;
    std::string baseName_, groupName_;
    FileNameParts outputParts_;
    std::vector<BatchPage> batch_;
    std::vector<PdfFoundObject> carried_;
    PdfDocumentWriter pageDocument_;
    PdfFileMerger merger_;
};

}  // namespace qrv
