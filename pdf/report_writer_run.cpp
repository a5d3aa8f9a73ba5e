// The run of PdfReportWriter: page files -> page documents -> one joined file per output file ->
// finishing steps -> the output PDF.
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "pdf/paper_sizes.h"
#include "pdf/pxc.h"
#include "runtime/files/private_temp.h"
#include "pdf/report_writer.h"
#include "pdf/text_fields.h"
#include "pdf/file_name_parts.h"

namespace qrv {
namespace {

// With 7 and 3 digits the result is "007". A number that is already wide enough comes back whole,
// never cut.
std::string zeroFilled(int32_t n, int32_t digits) {
    std::string s = std::to_string(n);
    return s.size() < static_cast<size_t>(digits) ? std::string(static_cast<size_t>(digits) - s.size(), '0') + s : s;
}

// Raises the version a PDF file's header states ("%PDF-1.4") to `version` (20 for 2.0) when it
// states a lower one, as the document tools' pass would; the header's length stays, so nothing
// in the file moves.
bool raisePdfVersion(const std::string& file, int32_t version) {
    // Mode "r+b" updates the file in place; a "w" mode would empty it.
    std::FILE* f = std::fopen(file.c_str(), "r+b");
    if (!f) return false;
    char header[8] = {};
    bool ok = std::fread(header, 1, sizeof header, f) == sizeof header && std::memcmp(header, "%PDF-", 5) == 0 &&
              header[6] == '.';
    // The digits on either side of the dot form the number: "%PDF-1.4" gives 1 * 10 + 4 = 14, and
    // a version of 20 turns it into "%PDF-2.0". A version outside 10 to 20, or one not above the
    // header's, changes nothing and still counts as success.
    if (ok && version >= 10 && version <= 20 && (header[5] - '0') * 10 + (header[7] - '0') < version) {
        header[5] = static_cast<char>('0' + version / 10);
        header[7] = static_cast<char>('0' + version % 10);
        // The seek returns to the start of the header, and C also requires one between reading and
        // writing the same stream.
        ok = std::fseek(f, 0, SEEK_SET) == 0 && std::fwrite(header, 1, sizeof header, f) == sizeof header;
    }
    // The file is closed first, whatever ok says. A failed close counts as failure because
    // buffered bytes may only be written at that point.
    return std::fclose(f) == 0 && ok;
}

}  // namespace

void PdfReportWriter::BeginRun(const std::vector<std::string>& pageList, int32_t pagesPerPageDocument,
                               int32_t pagesPerOutputFile) {
    pages_ = &pageList;
    result_ = 1;
    allWritten_ = true;
    pagesPerDoc_ = pagesPerPageDocument > 0 ? pagesPerPageDocument : 0;
    pagesPerFile_ = pagesPerOutputFile;
    sourceIndex_ = 0;
    fileNumber_ = 0;
    groupName_.clear();
    batch_.clear();
    // With names taken from the pages, a change of name ends an output file, so the page limit is
    // switched off. DORUN is cleared here and for numbered files below because Run opens FILENAME,
    // while these runs name their output in other ways.
    if (EMBEDFILENAMES) {
        pagesPerFile_ = 0;
        DORUN = false;
    } else {
        outputParts_.Split(absoluteFileName(FILENAME));
        baseName_ = outputParts_.Name();
    }
    if (pagesPerFile_ > 0) {
        const auto rows = static_cast<int32_t>(pages_->size());
        // The count is rounded up: 25 pages at 10 per file give 2 + 1 = 3 files. The digits follow
        // from the count, so 120 files need floor(log10(120)) + 1 = 3. The page list must not be
        // empty, since log10(0) is not finite; Run turns an empty list away beforehand.
        const int32_t count = rows / pagesPerFile_ + (rows % pagesPerFile_ != 0 ? 1 : 0);
        numberDigits_ = static_cast<int32_t>(std::floor(std::log10(count))) + 1;
        DORUN = false;
    }
    batchSize_ = pagesPerFile_ > 0 ? pagesPerFile_ : static_cast<int32_t>(pages_->size());
}

// Output names taken from the pages stay in the output folder: only their last part is used.
std::string PdfReportWriter::nameFromMarker(const std::string& text) const {
    std::string name;
    // "I2" picks the second entry of OUTFILENAMELIST, "F" is followed by the name itself, and any
    // other text is the name as it stands. An index outside the list leaves the name empty, and
    // the function then returns an empty string.
    if (!text.empty() && text.front() == 'I') {
        const int32_t n = std::atoi(text.c_str() + 1);
        if (OUTFILENAMELIST && n >= 1 && n <= static_cast<int32_t>(OUTFILENAMELIST->size()))
            name = std::string(trimBlanks((*OUTFILENAMELIST)[static_cast<size_t>(n - 1)]));
    } else if (!text.empty() && text.front() == 'F') {
        name = std::string(trimBlanks(text.substr(1)));
    } else {
        name = text;
    }
    // filename() drops the directories, so "../a/b.pdf" leaves "b.pdf". It lets "." and ".."
    // through, and these name directories, so they are refused separately.
    const std::string leaf = std::filesystem::path(name).filename().string();
    if (leaf.empty() || leaf == "." || leaf == "..") return "";
    FileNameParts out;
    // Only the directory of this path is used. The added "/x" stands in for a file name, so that
    // the last part of FOLDERNAME is not taken for one.
    out.Split(absoluteFileName(FILENAME.empty() ? FOLDERNAME + "/x" : FILENAME));
    return out.Directory() + leaf;
}

std::string PdfReportWriter::pageFile(const BatchPage& row) const {
    return fieldText(absoluteFileName((*pages_)[row.source]), 260);
}

// Collects pages from sourceIndex_ onwards until batchSize_ is reached, the list ends or, with
// names from the pages, the name changes. It also settles the output name, so it must run before
// DrawPage and FinishBatch, which work on what it leaves behind.
bool PdfReportWriter::NextBatch() {
    batch_.clear();
    if (pages_ == nullptr) return false;  // no run begun
    if (WPAR) {
        WPAR->WMFOBJQ.clear();
        // These objects were found on the page that closed the previous batch. That page is now
        // the first of this one, so they are renumbered to page 1 and queued ahead of what the
        // coming pages add.
        for (PdfFoundObject& o : carried_) {
            o.pageNo = 1;
            WPAR->WMFOBJQ.push_back(std::move(o));
        }
    }
    carried_.clear();
    int32_t counter = 0;
    while (counter < batchSize_) {
        if (sourceIndex_ >= pages_->size()) {
            if (EMBEDFILENAMES && !groupName_.empty()) outputParts_.Split(groupName_);
            break;
        }
        ++sourceIndex_;
        ++counter;
        BatchPage row;
        row.source = sourceIndex_ - 1;
        if (PAPERCODE != 0) {
            row.pWidth = PAPERWIDTH;
            row.pHeight = PAPERHEIGHT;
            row.landscape = ORIENTATION == 1;
        }
        // Remembers how many objects were known before this page is read, so that those it adds
        // can be split off if the page belongs to the next file.
        const size_t foundBefore = WPAR ? WPAR->WMFOBJQ.size() : 0;
        if (WPAR) WPAR->ReadPage(pageFile(row), counter, row.pWidth, row.pHeight, row.mHeight, row.mWidth);
        if (EMBEDFILENAMES) {
            const std::string name = nameFromMarker(WPAR ? WPAR->LastFileName() : "");
            // For pages named A, A, B the first sets the group to A, the second joins it and the
            // third ends the batch with two pages. sourceIndex_ then steps back from 3 to 2, so
            // the next call reads the B page again as its first.
            if (counter == 1) {
                groupName_ = name;
            } else if (name != groupName_) {
                outputParts_.Split(groupName_);
                --sourceIndex_;
                // The page starts the next output file; its markers are blanked by now, so what
                // was found on it goes with it.
                carried_.assign(WPAR->WMFOBJQ.begin() + static_cast<std::ptrdiff_t>(foundBefore), WPAR->WMFOBJQ.end());
                WPAR->WMFOBJQ.resize(foundBefore);
                break;
            }
        }
        batch_.push_back(std::move(row));
    }
    // Covers a list that ends exactly as the batch fills, for instance when all pages share one
    // name: the loop then stops on its counter and never reaches the end-of-list branch above.
    if (EMBEDFILENAMES && !batch_.empty() && sourceIndex_ >= pages_->size()) outputParts_.Split(groupName_);
    if (pagesPerDoc_ > static_cast<int32_t>(batch_.size())) pagesPerDoc_ = static_cast<int32_t>(batch_.size());
    if (pagesPerFile_ > 0 && !batch_.empty()) {
        ++fileNumber_;
        // Names in the caller's list take precedence over numbered ones; file 2 uses element 1.
        // Without a list, a base name "sales" and three digits give "sales_002".
        if (OUTFILENAMELIST && !OUTFILENAMELIST->empty()) {
            if (fileNumber_ <= static_cast<int32_t>(OUTFILENAMELIST->size()))
                outputParts_.Split((*OUTFILENAMELIST)[static_cast<size_t>(fileNumber_ - 1)]);
        } else {
            outputParts_.SetName(baseName_ + "_" + zeroFilled(fileNumber_, numberDigits_));
        }
    }
    return !batch_.empty();
}

// Starts a page document at the first page of each group, adds the page and writes the document at
// the group's end. pageDocument_ carries over from call to call, so pages must be drawn in order
// from 1 up to the batch's count.
bool PdfReportWriter::DrawPage(int32_t pageIndex) {
    if (pageIndex < 1 || pageIndex > batchPageCount()) return false;
    const BatchPage& row = batch_[static_cast<size_t>(pageIndex - 1)];
    // With 3 pages per document and a batch of 7, documents start at pages 1, 4 and 7 and are
    // written after 3, 6 and 7. One page per document needs its own test because n % 1 is never 1.
    // With 0, the whole batch forms one document.
    const bool newDocument = pageIndex == 1 || pagesPerDoc_ == 1 || (pagesPerDoc_ > 0 && pageIndex % pagesPerDoc_ == 1);
    if (newDocument) {
        pageDocument_.Release();
        pageDocument_.NewDocument();
        pageDocument_.SetAnnotationInfo(255, 0, 0, 0, 0, 0, 0);
        pageDocument_.SetCompression(VBCOMPRESS, VBTEXT, VBASCII, VCOLOR, VJPGQUAL, VINDEXED, VMONO);
        pageDocument_.EnableLinkAnalyzer(VBENABLELINK);
        if (DOEMBEDDEDFONTS) {
            pageDocument_.SetEmbeddingOptions(DOEMBEDALLOW, DOEMBEDFORCE, 0);
            if (DOEMPTYEMBEDLIST) pageDocument_.ClearNoEmbedList();
            if (EMBEDFONTQ)
                for (const PdfFontEmbedRow& f : *EMBEDFONTQ) pageDocument_.SetFontEmbedding(f.FONTNAME, f.EMBEDTYPE);
        }
    }
    if (pageDocument_.AddImageFile(pageFile(row)) == 0) {
        for (int32_t i = 1; i <= pageDocument_.ImageCount(); ++i) {
            pageDocument_.AddPage(row.landscape, kUnitsPoints, row.mHeight, row.mWidth, row.pHeight, row.pWidth);
            // AddPage receives the sizes unswapped together with the landscape flag, while
            // PlaceImage has no such flag and gets width and height exchanged instead.
            pageDocument_.PlaceImage(i, row.landscape ? row.pWidth : row.pHeight,
                                     row.landscape ? row.pHeight : row.pWidth, 0, 0);
            pageDocument_.EndPage();
        }
    }
    const bool write = (pagesPerDoc_ > 0 && pageIndex % pagesPerDoc_ == 0) || pageIndex == batchPageCount();
    if (!write) return true;
    const std::string temp = createPrivateTempFile("pdf", ".pdf");
    // Must be read before Release below, while the document's handle is still in use; merger_ is
    // given the count along with the file.
    const int32_t pages = PXC_PageCount(pageDocument_.handle());
    const bool ok = !temp.empty() && pageDocument_.WriteDocument(false, 0, -1, temp) == 0;
    // A written file is handed to merger_ for joining. After a failure nothing else knows the
    // file's name, so it is removed here.
    if (!temp.empty()) {
        if (ok) merger_.AddWrittenFile(temp, pages);
        else ::unlink(temp.c_str());
    }
    pageDocument_.Release();
    if (!ok) result_ = 0;
    return ok;
}

std::string PdfReportWriter::outputName() const { return EMBEDFILENAMES ? groupName_ : outputParts_.Merge(); }

// Sets the document information first, then the marks on the pages, then protection and signature,
// and writes last. A failed mark makes the result false but does not stop the writing, whereas
// failed protection returns before anything is written.
bool PdfReportWriter::finishDocument(PdfDocumentTools& tools, const std::string& output) {
    bool ok = true;
    tools.SetAuthor(AUTHOR);
    tools.SetCreator(CREATOR);
    tools.SetSubject(SUBJECT);
    tools.SetTitle(TITLE);
    tools.SetKeywords(KEYWORDS);
    tools.SetSpecVersion(VVERSION);
    tools.SetPageLayout(VLAYOUT);
    tools.SetPageMode(VPAGEMODE);
    tools.SetViewerPreferences(VVIEWERPREFS);
    // Extras a caller asked for must all happen: a file without its watermark, or unencrypted,
    // is not the file that was asked for.
    if (BOOKMARKS && BOOKMARKS->Count() > 0 && BOOKMARKS->Write(tools) != 0) ok = false;
    if (WATERMARKS && WATERMARKS->Count() > 0 && WATERMARKS->Apply(tools) != 0) ok = false;
    if (ANNOTATIONS && ANNOTATIONS->Count() > 0 && ANNOTATIONS->Apply(tools) != 0) ok = false;
    if (DOOVERLAY && tools.OverlayFile(PDFOLVERLAYFILE, PDFOLVERLAYPW, OVLPATTERN, OVLALIGNMENT) != 0) ok = false;
    bool protectedOk = true;
    if (VBENABLESECURITY != 0 &&
        tools.EnableSecurity(VBENABLESECURITY, KEYLENGTH, PERMISSIONS, VSUSERPW, VSOWNERPW) != 0)
        protectedOk = false;
    const PXCp_Rect rect{DSG.LEFT, DSG.TOP, DSG.RIGHT, DSG.BOTTOM};
    if (DSG.SOURCE == 1 && tools.SignWithCertificate(DSG.PCERT, DSG.PAGEINDEX, DSG.DWFLAGS, rect, DSG.REASON,
                                                     DSG.LOCATION, DSG.CONTACTINFO, DSG.IMAGEFILE) != 0)
        protectedOk = false;
    if (DSG.SOURCE == 2 && tools.SignWithPfx(DSG.PAGEINDEX, DSG.DWFLAGS, rect, DSG.PFXFILE, DSG.PFXPASSWORD, DSG.REASON,
                                             DSG.LOCATION, DSG.CONTACTINFO, DSG.IMAGEFILE) != 0)
        protectedOk = false;
    if (!protectedOk) return false;  // never write the file without the protection asked for
    tools.Optimize(true, true, true);
    if (tools.WriteDocument(false, -1, 2, 1, output) != 0) return false;
    return ok;
}

// Whether the joined file needs the document tools' pass: marks on its pages, protection, a
// signature, document information or viewer settings. A single page document without any of
// these is the output as it stands, once its header states the version asked for.
bool PdfReportWriter::needsFinishing() const {
    // The test on the merger's file count also protects FinishBatch, whose short path takes
    // files().front() and so needs exactly one file there.
    return (BOOKMARKS && BOOKMARKS->Count() > 0) || (WATERMARKS && WATERMARKS->Count() > 0) ||
           (ANNOTATIONS && ANNOTATIONS->Count() > 0) || DOOVERLAY || VBENABLESECURITY != 0 || DSG.SOURCE == 1 ||
           DSG.SOURCE == 2 || !AUTHOR.empty() || !CREATOR.empty() || !SUBJECT.empty() || !TITLE.empty() ||
           !KEYWORDS.empty() || VLAYOUT != 0 || VPAGEMODE != 0 || VVIEWERPREFS != 0 || merger_.files().size() != 1;
}

bool PdfReportWriter::FinishBatch() {
    // Found objects are handed to their lists before needsFinishing is asked, because its answer
    // depends on how many entries those lists hold. Numbers start at 1, and an object that cannot
    // be fetched is skipped.
    if (WPAR) {
        for (int32_t i = 1; i <= WPAR->FoundObjectCount(); ++i) {
            int32_t type = 0, page = 0, user = 0;
            std::string text;
            double x = 0, y = 0;
            if (WPAR->GetFoundObject(i, type, page, text, user, x, y) != 0) continue;
            if (type == 1 && BOOKMARKS) BOOKMARKS->Update(user, page, text);
            if (type == 2 && ANNOTATIONS) ANNOTATIONS->Place(user, page, y, x);
            if (type == 3 && WATERMARKS) WATERMARKS->Place(user, page);
        }
    }
    const std::string output = outputName();
    if (!needsFinishing()) {
        // The version is raised in the single page document before Merge turns it into the output.
        // The tests run from left to right, so an empty output name stops both steps.
        const bool ok = !output.empty() && raisePdfVersion(merger_.files().front().PDFFILENAME, VVERSION) &&
                        merger_.Merge(output) == 0;
        merger_.Finish(true);
        result_ = ok ? 1 : 0;
        if (!ok) allWritten_ = false;
        if (ok && GENFILENAMELIST) GENFILENAMELIST->push_back(output);
        return ok;
    }
    // The joined file is only an intermediate: the tools read it and write the real output under
    // its own name. It is unlinked below whether or not the steps succeed, but only after
    // tools.Release.
    const std::string joined = createPrivateTempFile("pdf", ".pdf");
    bool ok = !joined.empty() && !output.empty() && merger_.Merge(joined) == 0;
    if (ok) {
        PdfDocumentTools tools;
        ok = tools.Init() == 0 && tools.ReadDocument(joined) == 0 && finishDocument(tools, output);
        tools.Release();
    }
    if (!joined.empty()) ::unlink(joined.c_str());
    merger_.Finish(true);
    // result_ speaks for the latest output file only. allWritten_ stays false once a file has
    // failed, until the next BeginRun, so that a later success cannot hide the failure from Run's
    // answer.
    result_ = ok ? 1 : 0;
    if (!ok) allWritten_ = false;
    if (ok && GENFILENAMELIST) GENFILENAMELIST->push_back(output);
    return ok;
}

void PdfReportWriter::AbandonBatch() {
    pageDocument_.Release();
    merger_.Finish(false);  // the page documents written so far stay in the temporary folder
}

// Repeats Start, NextBatch, DrawPage for each page and FinishBatch until no pages are left. A
// cancel or a failed page ends the run, but after a failed FinishBatch the next output file is
// still tried, and the answer is 0 at the end.
uint8_t PdfReportWriter::Run(const std::vector<std::string>& pageList, bool, int32_t pagesPerPageDocument,
                             int32_t pagesPerOutputFile, PdfRunMonitor* monitor) {
    if (pageList.empty()) return 0;
    // An output name must come from somewhere: the pages themselves, the caller's list or
    // FILENAME.
    if (!EMBEDFILENAMES && (!OUTFILENAMELIST || OUTFILENAMELIST->empty()) && FILENAME.empty()) return 0;
    BeginRun(pageList, pagesPerPageDocument, pagesPerOutputFile);
    bool stopped = false;
    for (;;) {
        // Start comes before NextBatch, so the last round starts the merger and then finds no
        // pages. The Finish(false) after the loop ends that empty round.
        merger_.Start(false);
        if (!NextBatch()) break;
        if (monitor) monitor->outputStarted(std::string(kPdfStatusStart) + ": " + outputParts_.Name());
        const int32_t count = batchPageCount();
        for (int32_t page = 1; page <= count && !stopped; ++page) {
            // Asked before the page is drawn, so a cancel leaves this page out. Output files
            // finished earlier in the run are not removed.
            if (monitor && monitor->cancelRequested()) {
                result_ = 0;
                stopped = true;
                break;
            }
            if (!DrawPage(page)) {
                stopped = true;
                break;
            }
            // The percentage is an integer division: page 3 of 8 reports 300 / 8 = 37, and the
            // last page gives exactly 100.
            if (monitor)
                monitor->pageDrawn(page * 100 / count, "Page " + std::to_string(page) + " of " + std::to_string(count));
        }
        if (stopped) {
            AbandonBatch();
            break;
        }
        FinishBatch();
    }
    merger_.Finish(false);
    // The list is the caller's and may be gone after the return. With the pointer cleared, a stray
    // NextBatch answers false instead of reading it.
    pages_ = nullptr;
    const uint8_t answer = stopped || !allWritten_ ? 0 : 1;
    // Only a file this run has written is opened: after a cancel or a failure an older file of
    // the same name would be shown as if it were the new one.
    if (DORUN && answer == 1) {
        PdfDocumentWriter opener;
        opener.NewDocument();
        opener.OpenFile(1, false, RUNAPPNAME.empty(), RUNAPPNAME, FILENAME);
        LASTERRORCODE = opener.LastError();  // the file is written whether or not a viewer started
        opener.Release();
    }
    return answer;
}

}  // namespace qrv
