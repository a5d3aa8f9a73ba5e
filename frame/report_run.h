#pragma once
// The one report run of every ledger report that prints from a saved limit set. The report
// procedure describes itself (a ReportRunSpec) and its work (a LimitSetReport), and the run does
// the rest:
//
//   1. the progress window ("Generating Report" / "Printing Report") scans GLLIMITS on its timer,
//      25 sets a tick, for the set named in REPORTFILTER; its Cancel asks "Are you sure you want to
//      CANCEL this Report?" and, when pages exist and the report previews, whether to preview the
//      pages made so far (Yes / No / Ignore);
//   2. for that set: landscape when the set says 'L', the limit footer lines (BUILDLIMITFOOTER's
//      wording, and the department), the export rows' heading, then the report's own work;
//   3. the output: the preview (with "Email Report (pdf)", "Generate PDF File" and "Export This
//      Report") or the printer; "Nothing to Print..." with the reason when no page was made;
//   4. the PDF (its file dialog, which never writes the program's own files, and "View PDF?"; for
//      e-mail, a PDF made in a private folder and removed once mailed; where the report says so, a
//      preview not printed from asks "Create PDF?" first), the text export with the
//      set's parameters at its end, and the set's own text file when the report keeps one.
//
// Steps 1 and 2 read the company as it stood at their first read (runtime/records/read_snapshot.h):
// a posting another station commits meanwhile shows in none of the report, and waits for nothing.
// A write the report makes (afterReading) is made when the reading has ended, before the output,
// and never waits for another station: one that finds the company's write lock held is made again
// once the output has ended, and else by the next run, which finds it to do in what is stored.
//
// The reports differ in the run only by the options of their ReportRunSpec: how the sets are
// scanned, the landscape factor and the page header's place, whether the footer prints the
// limit lines, the percent text, the preview's text file, and the rows that end the export.
//
// Everything a run keeps is its own: the set, its pages (in a private folder, deleted at the end),
// its export rows (on disk as they come), the PDF request and, unless the report goes on with the
// module's bar counter (frame/readability_bars_cycle.h), its bar cycle. Two runs on two threads never share them;
// the suite's globals (RXQUEUE, PDFFILENAME, EXPORTME, ...) are only given the run's results at
// its end, for callers that read them.
//
//     struct TransactionListing : qrv::LimitSetReport { ... };
//     void PrintGLTrans() {
//         TransactionListing listing;
//         qrv::ReportRun({.procedureName = "PrintGLTrans", .pdfName = "General Ledger Transaction Listing", ...},
//                        listing).run();
//     }

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frame/listing_frame.h"
#include "frame/readability_bars_cycle.h"
#include "frame/report_set_source.h"
#include "frame/report_text_file.h"
#include "runtime/reports/report.h"
#include "runtime/reports/text_row_spool.h"
#include "runtime/values/result.h"
#include "runtime/windows/message_box.h"
#include "suite/records/limits.h"

namespace qrv {

class Window;
class ReportRun;
struct ReportTexts;

// How the run finds its set: GLLIMITS in file order or by identifier for the set named in REPORTFILTER.
enum class LimitScanOrder { FileOrder, ByLimitId };

// The icons of the run's own messages: the two cancel questions, "Nothing to Print...", "View PDF?".
// Each family of reports carries its own; these are the balance and statement reports'.
struct ReportRunIcons {
    Icon cancelQuestions = Icon::Exclamation;
    Icon nothingToPrint = Icon::Information;
    Icon viewPdf = Icon::Exclamation;
};
// The ledger's transaction listings, the cash disbursements journal, and the consolidated,
// reconciliation, assets' and loan schedule reports: a question is a question, nothing to print a
// warning.
inline constexpr ReportRunIcons kListingRunIcons{Icon::Question, Icon::Exclamation, Icon::Question};
// The projections' reports: no icon on any of them.
inline constexpr ReportRunIcons kPlainRunIcons{Icon::None, Icon::None, Icon::None};

struct ReportRunSpec {
    std::string procedureName;  // the report's job name and the error manager's procedure
    std::string pdfName;  // the PDF's default name, without ".pdf"
    double landscapeFactor = 1.3;  // how far controls spread on a landscape page; 0: never landscape
    bool landscapeSpreadsHeader = false;  // the page header band's own position is spread too
    LimitScanOrder scanOrder = LimitScanOrder::FileOrder;
    // The records of the report's primary file, for the reason of "Nothing to Print...".
    std::function<long long()> primaryRecords{};
    bool listingFrame = true;  // the listings' page header and footer; off: the report lays out its own
    bool departmentLine = true;  // GLL:CheckFrom holds a department to name in the footer
    bool limitFooter = true;  // the page footer prints the set's limit lines
    bool percentShown = true;  // the progress window shows "nn % Completed"
    bool scanChangesPercent = true;  // ... and the scan of the sets changes it (off: it stays as it opened)
    bool scanCountsRecords = false;  // ... to the sets read so far ("3  Records Read"), not the percentage
    // The readability bars go on with the module's counter, where the last report that used it
    // left it, rather than in a cycle of the run's own from 0.
    bool barsGoOnFromLastReport = false;
    // The preview offers "Email Report (pdf)", "Generate PDF File" and "Export This Report".
    bool previewExtraButtons = true;
    bool previewTextFile = true;  // the preview offers to save its text ...
    std::string previewTextName = "~QRVGL.TXT";  // ... under this name, which "Export This Report" offers too
    // Where the set is found (frame/report_set_source.h); none: GLLIMITS by the scan order above.
    std::function<std::unique_ptr<ReportSetSource>()> setSource{};
    size_t closingLimitLines = kListingLimitLines;  // the limit lines the text export ends with
    // Changes the set as the report reads it (never stored), before its footer lines are made.
    void (*adjustSet)(GLLIMITSRecord& set) = nullptr;
    std::optional<bool> preview{};  // preview (true) or print directly, instead of GLO:PRINTPREVIEW
    // The report takes no limit set: it prints once, from what its caller left it, whatever the
    // limit-set file holds (the set it is given is blank).
    bool withoutLimitSet = false;
    // Why nothing was printed, when the report says so itself (the reason of "Nothing to Print...").
    std::string nothingToPrint{};
    ReportRunIcons icons{};
    // The progress window's caption while it previews, and while it prints directly, before the
    // report sets its own; none: the display texts' "Generating Report" and "Printing Report".
    std::string previewCaption{};
    std::string printCaption{};
    // Asked for "Generate PDF File", a preview not printed from asks "Create PDF?" first.
    bool pdfOfUnprintedAsks = false;
    // The two cancel questions' default button is their second, "No" (the balance and statement
    // reports'); off: the first, "Yes", as a message box has it.
    bool cancelDefaultsToNo = false;
};

// What a report adds to the run: its bands, and its work on the chosen set.
class LimitSetReport {
public:
    virtual ~LimitSetReport() = default;
    // The report's bands and headings, before the run knows the set (the run has added the page
    // header and footer of a listing already).
    virtual void layout(Report& report) = 0;
    // Gathers and prints the set's rows. The set's options are in run.limits().
    virtual void print(ReportRun& run) = 0;
    // The rows that end the text export after the report's own; none: a blank row, "Report
    // Parameters:" and the set's limit lines (as many as the run options' closingLimitLines).
    virtual std::optional<std::vector<std::string>> closingExportRows(const ReportRun&) const { return std::nullopt; }
};

class ReportRun {
public:
    ReportRun(ReportRunSpec spec, LimitSetReport& report);
    ~ReportRun();
    ReportRun(const ReportRun&) = delete;
    ReportRun& operator=(const ReportRun&) = delete;

    // The whole run; answers (and leaves in GLOBALRESPONSE) 1 once it has reached its output (the
    // pages previewed or printed, the run cancelled, or "Nothing to Print..." said).
    int run();

    // ---- for the report's work ----
    const GLLIMITSRecord& limits() const { return limits_; }
    Report& report() { return report_; }
    // Puts the title into the page header and starts the export rows: the company, the title, an
    // empty row and the column headings.
    void setTitle(const std::string& title, const std::string& exportHeadings);
    // The same for a report whose export has no row of headings under its title: the company, the
    // title and an empty row.
    void setTitle(const std::string& title);
    void exportRow(std::string_view row) { exportRows_->add(row); }
    // Prints a band with the readability bars' colour, and its export row.
    void printBarred(std::string_view band, std::string_view exportRow);
    void printBarred(std::string_view band);
    ReadabilityBarsCycle& bars() { return bars_; }
    // The set's own text file (frame/report_text_file.h): the report names it from the set and
    // adds its rows while it prints.
    ReportTextFile& textFile() { return textFile_; }
    // Shows how far the printing of the rows has come.
    void showProgress(size_t done, size_t of);
    // The report has gathered its rows and prints them now: the progress measures against them
    // from here on, its count and bar from 0 again.
    void startRows(size_t rows);
    // A row printed: the progress counts it, its bar against the rows gathered, and where the report
    // counts records its text the rows read so far ("12  Records Read"). The scan of the sets goes
    // on counting from there, against the rows.
    void rowPrinted();
    // The progress window's percentage text in the report's own words ("75% Complete").
    void showProgressText(const std::string& text);
    // Hides the progress window's Cancel button: from here on the report runs to its end.
    void hideCancel();
    // The report has told the user itself that it found nothing to print: the run says no more.
    void nothingToPrintSaid() { nothingToPrintSaid_ = true; }
    // What the report prints could not be read: the failure is shown under the report's name, and
    // the run says no more. The report prints nothing further of the set.
    void readFailed(Result failure);
    // The caption of the progress window ("Gathering Information ...").
    void setCaption(const std::string& caption);
    const std::vector<std::string>& limitLines() const { return limitLines_; }
    // The report's own footer lines, for a report whose set is not a ledger limit set.
    void setLimitLines(std::vector<std::string> lines);
    // The set as the report adjusted it for this run (never written back): the footer's limit
    // lines describe it from now on.
    void adjustLimits(const GLLIMITSRecord& adjusted);
    // A write of the report's own, made once the run has read its last (in the order given). It
    // answers its result, or std::nullopt when another station held the write lock (UnitOfWork's
    // attemptNow), and must find again in what is stored whether it is still to be made. A failure
    // is shown unless the report's tidying is said the same whether it worked or not (Unsaid): it
    // is then left to the next run. A write left for the lock is tried again after the output, then
    // left to the next run.
    using Write = std::function<std::optional<Result>()>;
    enum class WriteFailure { Shown, Unsaid };
    void afterReading(Write write, WriteFailure failure = WriteFailure::Shown) {
        afterReading_.push_back({std::move(write), failure});
    }

private:
    class ProgressWindow;
    friend class ProgressWindow;

    void readAndPrint(const ReportTexts& texts);
    void openReport();
    void processSet(const GLLIMITSRecord* limitSet, const ReportSetOptions& options);
    std::vector<std::string> footerLines() const;
    void output();
    void previewPages();
    void printPagesDirectly();
    void showNothingToPrint(bool preview);
    // Whether the PDF run wrote its file, the user cancelled it, or it failed (told to the user).
    enum class PdfWritten { Whole, Cancelled, Failed };
    void makePdfAndMail();
    PdfWritten writePdf(const std::string& file);
    void exportText();
    void publishResults();
    void deletePageFiles();
    struct OwnWrite {
        Write write;
        WriteFailure failure = WriteFailure::Shown;
    };
    // Makes the writes; answers those another station's lock left to be made.
    std::vector<OwnWrite> makeWrites(std::vector<OwnWrite> writes);
    const std::vector<std::string>& pageList() const;
    std::string recordsReadText() const;  // "3  Records Read"
    // One more record read, of the scan or of the rows; answers the percentage, which goes up with
    // the count until it has reached 100.
    int countRecord();

    ReportRunSpec spec_;
    LimitSetReport& work_;
    Report report_;
    std::unique_ptr<Window> progress_;
    long long recordsRead_ = 0;  // the sets, then the rows, then the sets again, as the progress counts them
    long long recordsToProcess_ = 1;  // what the count measures against: the sets, then the rows
    int percent_ = 0;
    std::string recordsReadTail_;
    GLLIMITSRecord limits_;
    std::optional<uint32_t> wanted_;
    bool preview_ = true;
    int response_ = 2;
    bool reportOpened_ = false;
    bool cancelled_ = false;
    bool escaped_ = false;  // cancelled by Escape
    bool nothingToPrintSaid_ = false;
    bool partialPreview_ = false;
    bool printedFromPreview_ = false;
    uint8_t emailMe_ = 0, makePdf_ = 0, exportMe_ = 0;
    std::string pdfFileName_;
    std::vector<std::string> limitLines_;
    // On disk, not in memory: a long report's rows are as many as its lines.
    std::shared_ptr<TextRowSpool> exportRows_;
    // Whether the pages were handed on (preview or printer): from then on the report's page
    // list is the run's, read where it is rather than copied.
    bool pagesListed_ = false;
    ReadabilityBarsCycle bars_{false, 0};
    ReportTextFile textFile_;
    std::vector<OwnWrite> afterReading_;
};

}  // namespace qrv
