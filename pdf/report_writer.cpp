/*
 * Prepares a PDF report run and clears up after it: helper objects, options, lists, paper size and
 * file names. SetReport leads to Prepare, which clears the options, builds fresh lists and sets
 * DONEINIT; further SetReport calls then do nothing until Reset. The setters store their values in
 * public fields that the run reads later. Prepare clears the document texts and the run-after
 * settings, so those setters must be called after SetReport.
 */
#include "pdf/report_writer.h"

#include <filesystem>

#include "pdf/paper_sizes.h"
#include "pdf/text_fields.h"

namespace qrv {
namespace {

// A missing folder or a path of more than 261 bytes gives an empty string. The error_code overload
// reports a failed lookup without throwing.
std::string systemTempFolder() {
    std::error_code ec;
    const std::string t = std::filesystem::temp_directory_path(ec).string();
    return ec || t.size() > 261 ? std::string() : t;
}

std::string currentFolder() {
    std::error_code ec;
    const std::string c = std::filesystem::current_path(ec).string();
    return ec ? std::string() : c;
}

}  // namespace

void PdfReportWriter::Construct() {
    WPAR = std::make_unique<PdfPageFileReader>();
    WPAR->Init();
    WPAR->ClearMarkers();
}

// The destructor calls this as well, so it must bear a second call: WPAR is tested before Kill and
// then emptied, and Reset copes with lists that are already gone.
void PdfReportWriter::Destruct() {
    if (WPAR) WPAR->Kill();
    WPAR.reset();
    Reset();
    Reset();
}

void PdfReportWriter::resetOptions() {
    VBCOMPRESS = VBASCII = VBTEXT = 0;
    VCOLOR = VINDEXED = VMONO = 0xFFFF;
    VJPGQUAL = 50;
    VBENABLELINK = 0;
    VBENABLESECURITY = 0;
    VSOWNERPW.clear();
    VSUSERPW.clear();
    VVERSION = 20;
    VBCOMPAT = 1;
    VLAYOUT = VPAGEMODE = VVIEWERPREFS = 0;
    FILENAME.clear();
    AUTHOR.clear();
    CREATOR.clear();
    SUBJECT.clear();
    TITLE.clear();
    KEYWORDS.clear();
    DORUN = false;
    RUNAPPNAME.clear();
    PERMISSIONS = 0;
    KEYLENGTH = 0;
}

// The lists do not exist before the first Prepare or after a Reset, hence the null tests. Kill has
// to come before the pointers are emptied.
void PdfReportWriter::disposeLists() {
    if (WATERMARKS) WATERMARKS->Kill();
    if (BOOKMARKS) BOOKMARKS->Kill();
    if (ANNOTATIONS) ANNOTATIONS->Kill();
    WATERMARKS.reset();
    BOOKMARKS.reset();
    EMBEDFONTQ.reset();
    ANNOTATIONS.reset();
    OUTFILENAMELIST.reset();
    GENFILENAMELIST.reset();
}

void PdfReportWriter::SetReport(int32_t reportLandscape, const std::string& fileName, const std::string& folder,
                                int32_t pdfaLevel) {
    if (DONEINIT) return;
    // Any value other than 1 counts as portrait. A later SetPaper overwrites this, with 0 when it
    // is given no orientation.
    ORIENTATION = reportLandscape == 1 ? 1 : 0;
    Prepare(fileName, folder, pdfaLevel);
    EMBEDFILENAMES = false;
}

void PdfReportWriter::Prepare(const std::string& fileName, const std::string& folder, int32_t level) {
    resetOptions();
    disposeLists();
    WATERMARKS = std::make_unique<PdfWatermarkList>();
    WATERMARKS->Init();
    BOOKMARKS = std::make_unique<PdfBookmarkList>();
    BOOKMARKS->Init();
    EMBEDFONTQ = std::make_unique<std::vector<PdfFontEmbedRow>>();
    ANNOTATIONS = std::make_unique<PdfAnnotation>();
    ANNOTATIONS->Init();
    OUTFILENAMELIST = std::make_unique<std::vector<std::string>>();
    GENFILENAMELIST = std::make_unique<std::vector<std::string>>();
    const std::string f = fieldText(folder, 261);
    // FOLDERNAME must be settled before CompleteFileName is called below, which reads it for names
    // that have no directory.
    FOLDERNAME = f.empty() ? systemTempFolder() : f;
    PDFA_LEVEL = level;
    FILENAME = CompleteFileName(fileName);
    DOBOOKMARKS = DOEMBEDDEDFONTS = DOEMBEDALLOW = DOEMBEDFORCE = false;
    DONEINIT = true;
}

// A blank name stays empty instead of becoming a bare ".pdf". A name such as "sales" takes its
// directory from FOLDERNAME and the extension ".pdf"; a directory or extension already in the name
// is kept.
std::string PdfReportWriter::CompleteFileName(const std::string& name) const {
    if (trimBlanks(name).empty()) return "";
    FileNameParts a;
    a.Split(name);
    if (a.Directory().empty() || a.Directory().front() != '.') {
        if (!a.HasDirectory()) {
            FileNameParts b, c;
            b.Split(FOLDERNAME, true);
            c.Split(currentFolder(), true);
            // The current folder is the last resort, for when FOLDERNAME yields no directory, as
            // when the temporary folder could not be found.
            a.SetDirectory(b.HasDirectory() ? b.Directory() : c.Directory());
        }
    }
    if (!a.HasExtension()) a.SetExtension(".pdf");
    return fieldText(a.Merge(), 260);
}

void PdfReportWriter::SetPaper(int16_t paperCode, int32_t units, std::optional<uint8_t> orientation, double width,
                               double height) {
    PAPERCODE = paperCode;
    PAPERUNITS = units;
    ORIENTATION = orientation.value_or(0);
    if (paperCode == kPaperCustom) {
        const auto w = toPoints(width, units), h = toPoints(height, units);
        if (w && h) {
            PAPERWIDTH = *w;
            PAPERHEIGHT = *h;
        } else {
            // A custom size that cannot be converted falls back to code 0. NextBatch then applies
            // no paper size and leaves the page's width and height at 0 when it calls ReadPage.
            PAPERCODE = 0;
        }
    } else if (paperCode == 0) {
        PAPERUNITS = 0;
        PAPERWIDTH = PAPERHEIGHT = 0;
        ORIENTATION = 0;
    } else if (const auto paper = paperSize(paperCode)) {
        PAPERWIDTH = paper->width;
        PAPERHEIGHT = paper->height;
    }
}

void PdfReportWriter::SetAuthor(const std::optional<std::string>& t) { AUTHOR = fieldText(t.value_or(""), 260); }
void PdfReportWriter::SetTitle(const std::optional<std::string>& t) { TITLE = fieldText(t.value_or(""), 260); }
void PdfReportWriter::SetSubject(const std::optional<std::string>& t) { SUBJECT = fieldText(t.value_or(""), 260); }
void PdfReportWriter::SetCreator(const std::optional<std::string>& t) { CREATOR = fieldText(t.value_or(""), 260); }
void PdfReportWriter::SetKeywords(const std::optional<std::string>& t) { KEYWORDS = fieldText(t.value_or(""), 1023); }

void PdfReportWriter::SetRunAfter(bool flag, const std::optional<std::string>& application) {
    DORUN = flag;
    RUNAPPNAME = flag && application ? fieldText(*application, 260) : std::string();
}

int32_t PdfReportWriter::Init(int32_t opacity, int32_t color, int32_t flags, int32_t borderWidth, int32_t borderType,
                              int32_t dashCount, int32_t dashArray) {
    if (!ANNOTATIONS) return -1;
    return ANNOTATIONS->SetInfo(opacity, color, flags, borderWidth, borderType, dashCount, dashArray);
}

void PdfReportWriter::Reset() {
    DONEINIT = false;
    resetOptions();
    disposeLists();
}

int32_t PdfReportWriter::OutputFileCount() const {
    return DONEINIT && OUTFILENAMELIST ? static_cast<int32_t>(OUTFILENAMELIST->size()) : 0;
}

std::string PdfReportWriter::OutputFileName(int32_t n) const {
    // Callers count from 1, so n = 1 reads element 0; any number outside the list gives an empty
    // string.
    if (!DONEINIT || !OUTFILENAMELIST || n < 1 || n > static_cast<int32_t>(OUTFILENAMELIST->size())) return "";
    return (*OUTFILENAMELIST)[static_cast<size_t>(n - 1)];
}

}  // namespace qrv
