#pragma once
// The report engine. A report is a page set-up and a set of bands of controls; a procedure opens
// it, prints bands by name (details, and group bands through breaks), changes controls between
// prints, ends the last page and closes it. Each page is finished when the next band does not fit,
// at an explicit break or at the end; a finished page is kept in the page model and written as a
// page file, named by the report's page-file naming routine.
//
//     Report rpt("PrintGLTrans");
//     rpt.area = {500, 1500, 7500, 8500};
//     auto& header = rpt.addBand(BandKind::PageHeader, "Header", {500, 500, 7500, 1000});
//     header.add({.name = "?Title", .at = {0, 0, 4000, 250}, .text = "General Ledger"});
//     auto& detail = rpt.addBand(BandKind::Detail, "Detail", {0, 0, 7500, 200});
//     detail.add({.name = "?Amount", .at = {6000, 0, 1500, 200}, .picture = "@n-15.2",
//                 .use = [&] { return Value(amount); }, .align = TextAlign::Right});
//     rpt.open();
//     for (...) rpt.print("Detail");
//     rpt.endPage();
//     ... rpt.pageFiles() ...
//     rpt.close();

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/reports/report_band.h"
#include "runtime/reports/report_page.h"
#include "runtime/reports/report_page_files.h"

namespace qrv {

struct ReportError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Report {
public:
    explicit Report(std::string name = {});
    ~Report();
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    // ---- layout ----
    const std::string& name() const { return name_; }
    ReportBand& addBand(BandKind kind, std::string name, ReportRect at);
    ReportBand& band(std::string_view name);  // throws ReportError when there is none
    ReportControl& control(std::string_view name);  // searched in every band
    // Every control, bands in the order added. Landscape turns and the like go through this.
    void forEachControl(const std::function<void(ReportBand&, ReportControl&)>& fn);
    void forEachBand(const std::function<void(ReportBand&)>& fn);
    // A group break on a value: when it changes between two details, the footer of the group that
    // ended and the header of the new one print. Breaks nest in the order added (outermost first).
    // `details` names the detail bands the break watches; none means all.
    void addBreak(std::string name, std::function<Value()> on, std::string headerBand, std::string footerBand,
                  std::vector<std::string> details = {});

    // ---- page set-up (thousandths of an inch) ----
    ReportRect area{1000, 1000, 6500, 9000};  // where details flow on the page
    int paperWidth = 8500;  // the portrait paper
    int paperHeight = 11000;
    int paperCode = 1;
    bool landscape = false;
    int copies = 1;
    bool collate = false;
    std::string jobName;
    std::string title;  // the report as its user knows it, for the preview's title; empty: the job name
    // Sets the paper from a paper code; false (nothing changed) for a code without a known size.
    bool setPaper(int code);
    int pageWidth() const { return landscape ? paperHeight : paperWidth; }
    int pageHeight() const { return landscape ? paperWidth : paperHeight; }

    // ---- output ----
    void setPageFileNaming(PageFileNaming naming) { naming_ = std::move(naming); }
    bool hasPageFileNaming() const { return static_cast<bool>(naming_); }
    void setPageWriter(std::shared_ptr<PageWriter> writer) { writer_ = std::move(writer); }
    PageWriter& pageWriter() { return *writer_; }
    void setTextMeasurer(std::shared_ptr<TextMeasurer> measurer) { measure_ = std::move(measurer); }
    // Whether each finished page keeps its frame (what pages() holds of it) once its file is
    // written. Without, a page keeps only its number and size, unless it has a "page n of m"
    // still to be filled in: a long report then holds its files, not every page's drawing.
    void keepPageFrames(bool keep) { keepFrames_ = keep; }

    // ---- running ----
    void open();  // starts a run with no pages
    bool isOpen() const { return open_; }
    void print(std::string_view bandName);
    void print(ReportBand& band);
    void pageBreak();  // the next band starts a new page
    void endPage();  // prints open group footers and finishes the last page
    void close();  // ends the run; an unfinished page is dropped
    int pageNumber() const { return pageNo_; }  // the page being filled, or the last one
    const std::vector<Page>& pages() const { return pages_; }
    std::vector<Page>& pages() { return pages_; }
    const std::vector<std::string>& pageFiles() const { return pageFiles_; }
    // Writes a finished page's file again from the page model (after it was changed).
    void rewritePageFile(size_t index);

private:
    struct Break {
        std::string name;
        std::function<Value()> on;
        std::string header;
        std::string footer;
        std::vector<std::string> details;
        std::optional<Value> last;
    };

    ReportBand* bandOfKind(BandKind kind);
    void requireOpen() const;
    void takeBreaks(const ReportBand& detail);
    void closeBreaks(size_t from);
    void placeInFlow(ReportBand& band);
    void startPage();
    void finishPage();
    void draw(const ReportBand& band, int x, int y, int height);
    void drawString(const ReportControl& c, const ReportBand& band, int x, int y);
    void drawText(const ReportControl& c, const ReportBand& band, int x, int y);
    int bandHeight(const ReportBand& band);
    std::string stringText(const ReportControl& c, std::string* pageOfPages) const;
    TextMeasurer& measurer();

    std::string name_;
    std::deque<ReportBand> bands_;
    std::vector<Break> breaks_;
    PageFileNaming naming_;
    std::shared_ptr<PageWriter> writer_;
    std::shared_ptr<TextMeasurer> measure_;
    std::unique_ptr<PrivatePageFolder> ownFolder_;

    bool open_ = false;
    std::optional<Page> page_;
    int pageNo_ = 0;
    int cursorY_ = 0;
    bool flowOnPage_ = false;
    bool newPagePending_ = false;
    std::vector<Page> pages_;
    std::vector<std::string> pageFiles_;
    bool keepFrames_ = true;
    struct Room {
        size_t bands = 0, texts = 0, boxes = 0, order = 0;
    } room_;  // what the last finished page held
};

}  // namespace qrv
