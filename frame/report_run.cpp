/*
 * Takes one report from its limit sets to its pages and on to preview, printer, PDF, mail and text
 * export. run() reads under one snapshot while a progress window is open: the window's timer steps
 * through a source of sets and hands the wanted ones to processSet, where the report's own work
 * prints. Once the window has closed and the snapshot is released, queued writes are made and
 * output() chooses its path from the flags the window left behind. Preview, printing and PDF share
 * the same page files, which live until the run object is destroyed.
 */
#include "frame/report_run.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "data/glstmt.h"
#include "data/systems.h"
#include "frame/listing_frame.h"
#include "frame/nothing_to_print.h"
#include "frame/pdf_generation_window.h"
#include "frame/report_display_strings.h"
#include "frame/report_page_file.h"
#include "frame/report_landscape.h"
#include "frame/report_mail_window.h"
#include "frame/user_file_handover.h"
#include "frame/standard_warning.h"
#include "runtime/files/private_temp.h"
#include "runtime/values/clock.h"
#include "runtime/windows/display.h"
#include "runtime/records/local_record.h"
#include "runtime/records/read_snapshot.h"
#include "runtime/records/file_error.h"
#include "runtime/reports/mailer.h"
#include "runtime/windows/message_box.h"
#include "runtime/files/file_replace.h"
#include "runtime/files/output_file.h"
#include "runtime/reports/preview.h"
#include "runtime/reports/printer.h"
#include "runtime/reports/report_page_files.h"
#include "runtime/values/text.h"
#include "runtime/windows/window_manager.h"
#include "suite/records/installation_files.h"
#include "suite/services/call_globals.h"
#include "suite/services/report_globals.h"
#include "suite/services/session_globals.h"
#include "suite/services/limit_footer.h"
#include "suite/services/limit_ranges.h"
#include "suite/services/queues.h"
#include "suite/services/report_export.h"

namespace qrv {

namespace {

// Sets taken per timer tick. Between ticks the window can handle its events, so a larger number
// reads faster but answers Cancel later.
constexpr int kSetsPerTick = 25;
constexpr int kTimerPeriod = 1;
constexpr const char* kPdfDialogTitle = "PDF File Name and Location";
constexpr const char* kPdfDialogFilter = "PDF Files|*.pdf|All Files|*.*";
constexpr const char* kUnprintedPdfTitle = "Create PDF?";
constexpr const char* kUnprintedPdfText = "Report Not Printed||Create PDF anyway?";

// A PDF asked for that could not be made or put in place is told, naming its file; without a file
// to name (no folder could be made to write it in), by the runtime's error text.
void tellPdfNotWritten(const std::string& file) {
    message("The PDF file could not be written to " + file + ".", kPdfDialogTitle, Icon::Exclamation);
}
void tellPdfNotBegun(int error) { message(systemErrorText(error), kPdfDialogTitle, Icon::Exclamation); }

// A private folder to make a PDF in; empty, with the system's error in `error`, when none could be made.
std::string privateFolderForPdf(const std::string& prefix, int& error) {
    // Cleared first, so that an error left by an earlier call is not reported as the reason for
    // this one.
    errno = 0;
    std::string folder = createPrivateTempFolder(prefix);
    error = folder.empty() ? errno : 0;
    return folder;
}

// Puts the PDF made in a private folder in the place of the file the user chose, through the folder
// its name was checked in; a failure (the folder gone meanwhile, a full disk) is shown, naming the file.
bool placeChosenPdf(const std::string& made, const HeldFile& chosen) {
    if (moveFileReplacing(made, chosen)) return true;
    tellPdfNotWritten(chosen.path().string());
    return false;
}

// The department a set selects, named as the footer shows it: "Department (10) Field Office".
std::optional<std::string> departmentLine(const GLLIMITSRecord& set) {
    // The first five characters of CheckFrom are read as the department. Blank, "All" and "CON"
    // select no single department and give no line.
    const std::string id = clip(sub(set.CheckFrom.str(), 1, 5));
    if (id.empty() || sameTextNoCase(id, "All") || sameTextNoCase(id, "CON")) return std::nullopt;
    LocalRecord<GLDEPRecord> dep;
    dep.rec.DepartmentID = id;
    // A department without a record is still named, by its id alone: "Department 10".
    if (dep.file().tryFetch("KEYDEPARTMENTID") != 0) return "Department " + id;
    return "Department (" + id + ") " + clip(dep.rec.Description.str());
}

// Without a record for the current user the message text simply starts blank.
std::string userMailText() {
    LocalRecord<USERFILERecord> user;
    user.rec.USERID = USERID.get().str();
    return user.file().tryFetch("KEYUSERID") == 0 ? clip(user.rec.EmailText.str()) : std::string();
}

}  // namespace

// ---------------------------------------------------------------- the progress window

class ReportRun::ProgressWindow : public WindowManager {
public:
    // Both the run and the texts are held by reference; readAndPrint keeps them alive until Run()
    // returns.
    ProgressWindow(Window& w, ReportRun& run, const ReportTexts& texts) : WindowManager(w), run_(run), texts_(texts) {}

    // Prepares captions and source before the window opens, because the open event already reads
    // the first set. Captions given by the spec win over the loaded texts.
    int Init() override {
        ProcedureName = run_.spec_.procedureName;
        if (int level = WindowManager::Init()) return level;
        Window& w = window();
        const std::string& previewCaption =
            run_.spec_.previewCaption.empty() ? texts_.ProgWinTitlePrvw : run_.spec_.previewCaption;
        const std::string& printCaption =
            run_.spec_.printCaption.empty() ? texts_.ProgWinTitlePrnt : run_.spec_.printCaption;
        w.setTitle(run_.preview_ ? previewCaption : printCaption);
        if (run_.spec_.percentShown) w["?Progress:PctText"].setText(texts_.ProgWinPctText);
        else w["?Progress:PctText"].hide();
        w["?Progress:UserString"].setText(texts_.ProgWinUsrText);
        w.alert(Key::Esc);
        source_ = run_.spec_.setSource ? run_.spec_.setSource()
                                       : ledgerLimitSetSource(run_.spec_.scanOrder == LimitScanOrder::ByLimitId);
        // At least 1, so that an empty source still leaves a valid divisor for the percentage.
        run_.recordsToProcess_ = std::max<long long>(1, source_->records());
        source_->start();
        Open();
        return Level::GoOn;
    }

    // The window's own reaction comes first, and the base class then sees the event as well, even
    // after stop() has set a response.
    int TakeWindowEvent() override {
        Window& w = window();
        if (w.eventCode() == Ev::OpenWindow) opened();
        else if (w.eventCode() == Ev::Timer) tick();
        else if (w.eventCode() == Ev::AlertKey && w.keyCode() == Key::Esc) askCancel(true);
        return WindowManager::TakeWindowEvent();
    }

    int TakeAccepted() override {
        if (window().field() == window().id("?Progress:Cancel")) askCancel(false);
        return WindowManager::TakeAccepted();
    }

private:
    // Starts the work once the window is there. A report without limit sets does its whole job
    // here, on a blank record and with no timer; otherwise the first set is read now and tick()
    // goes on from it.
    void opened() {
        if (run_.spec_.withoutLimitSet) {
            run_.openReport();
            run_.processSet(nullptr, ReportSetOptions{});
            return stop(run_.cancelled_ ? RequestCancelled : RequestCompleted);
        }
        // With no first set the report is never opened, which output() later takes as nothing to
        // print.
        if (!readNext()) return stop(RequestCancelled);
        run_.openReport();
        window().setTimer(kTimerPeriod);
    }

    void tick() {
        // The buffer already holds a set, read by opened() or by the round before, so it is
        // processed first and the next one read after it. Reading goes on to the end of the source
        // even after a wanted set was found.
        for (int i = 0; i < perTick_; ++i) {
            if (source_->wanted(run_.wanted_)) run_.processSet(source_->limitSet(), source_->options());
            if (!readNext()) return stop(RequestCompleted);
        }
    }

    // The next set into the scan's buffer; false at the end of the file or when it cannot be read.
    bool readNext() {
        if (const int code = source_->next(); code != 0) {
            // The ordinary end of the scan is silent; another error code is shown with the file's
            // name. Both end the reading.
            if (code == FileErrorCode::RecordNotAvailable) return false;
            StandardWarning(35, source_->fileName());
            return false;
        }
        const int percent = run_.countRecord();
        window()["?Progress:Thermometer"].setProgress(percent);
        if (run_.spec_.percentShown && run_.spec_.scanChangesPercent && run_.spec_.scanCountsRecords) {
            window()["?Progress:PctText"].setText(run_.recordsReadText());
        } else if (run_.spec_.percentShown && run_.spec_.scanChangesPercent) {
            // The number is padded to three places so that the text does not shift as it grows:
            // with the built-in text, 7 shows as "  7% Completed" and 42 as " 42% Completed".
            const std::string digits = std::to_string(percent);
            window()["?Progress:PctText"].setText(std::string(3 - std::min<size_t>(3, digits.size()), ' ') + digits +
                                                  texts_.ProgWinPctText);
        }
        window().refresh();
        return true;
    }

    // Cancel, by its button or by Escape. A report printing directly prints the pages made so far
    // when cancelled by the button, none when cancelled by Escape.
    void askCancel(bool escape) {
        const Icon icon = run_.spec_.icons.cancelQuestions;
        // Buttons are numbered from 1 in the order of their text, so 2 puts the default on No in
        // both questions.
        const int byDefault = run_.spec_.cancelDefaultsToNo ? 2 : 1;
        if (message(texts_.CancelAreYouSureText, texts_.CancelAreYouSureTitle, icon, texts_.ButtonYesNo, byDefault) !=
            1)
            return;
        // Set before the second question, so that after Ignore the report goes on at one set a
        // tick and a further cancel is noticed sooner.
        perTick_ = 1;
        // Without a preview, or with no finished page to show, there is no point in offering a
        // partial one: the run is cancelled at once.
        if (!run_.preview_ || run_.report_.pages().empty()) {
            run_.cancelled_ = true;
            // output() reads this to tell the two ways of cancelling a direct print apart.
            run_.escaped_ = escape;
            return stop(RequestCancelled);
        }
        switch (message(texts_.CancelPrvwPartialText, texts_.CancelPrvwPartialTitle, icon, texts_.ButtonYesNoIgnore,
                        byDefault)) {
            // Counts as completed, so that output() previews the pages made so far.
            case 1: run_.partialPreview_ = true; return stop(RequestCompleted);
            case 3: return;  // Ignore: carry on, one set a tick
            default: run_.cancelled_ = true; return stop(RequestCancelled);
        }
    }

    // Ends the window with a response. The response is also stored in the run, because output()
    // needs it after this window is gone, and the timer is stopped so that no further set is
    // processed.
    void stop(int response) {
        run_.response_ = response;
        window().setTimer(0);
        SetResponse(response);
    }

    ReportRun& run_;
    const ReportTexts& texts_;
    std::unique_ptr<ReportSetSource> source_;
    int perTick_ = kSetsPerTick;
};

// ---------------------------------------------------------------- the ledger's limit sets

namespace {

// Walks the limit sets file from start to end, in id order or in record order. The record buffer
// is the set itself: limitSet() points into it, so its contents change with the next call of
// next().
class LedgerLimitSets : public ReportSetSource {
public:
    explicit LedgerLimitSets(bool byLimitId) : byLimitId_(byLimitId) { scan_.file().setErrors(nullptr); }
    std::string fileName() const override { return "GLLimits"; }
    long long records() override { return scan_.file().records(); }
    void start() override {
        if (byLimitId_) scan_.file().set("KEYLIMITID");
        else scan_.file().setRecordOrder();
    }
    // Gives 0 for a record read, else the file's error code, by which readNext tells the end of
    // the file from a failure.
    int next() override { return scan_.file().tryNext() == 0 ? 0 : scan_.file().errorCode(); }
    // With no id in the report filter no set matches, and the scan ends without processing one.
    bool wanted(const std::optional<uint32_t>& given) override { return given && scan_.rec.LimitID == *given; }
    ReportSetOptions options() const override {
        return {clip(scan_.rec.ORIENTATION.str()) == "L", scan_.rec.COLORBARS != 0, scan_.rec.BarColor};
    }
    const GLLIMITSRecord* limitSet() const override { return &scan_.rec; }

private:
    bool byLimitId_;
    LocalRecord<GLLIMITSRecord> scan_;
};

}  // namespace

std::unique_ptr<ReportSetSource> ledgerLimitSetSource(bool byLimitId) {
    return std::make_unique<LedgerLimitSets>(byLimitId);
}

// ---------------------------------------------------------------- the run

ReportRun::ReportRun(ReportRunSpec spec, LimitSetReport& report)
    : spec_(std::move(spec)),
      work_(report),
      report_(spec_.procedureName),
      exportRows_(std::make_shared<TextRowSpool>()) {}

// The pages have to last through preview, printing and PDF, so they are deleted here and not at
// the end of output().
ReportRun::~ReportRun() { deletePageFiles(); }

// The order matters: texts and settings first, then reading, then the writes queued while reading,
// then output. The results are published last, when the user's choices in the preview are known.
int ReportRun::run() {
    globalRequest() = NoRequest;
    globalResponse() = NoResponse;
    ReportDisplayStrings("Do you wish to PREVIEW this Report?", "Preview", "", "ZUVAZAZU.INI");
    const ReportTexts texts = reportTexts();
    wanted_ = limitIdFromText(REPORTFILTER.get().str());
    // A choice fixed by the spec overrides the global preview setting.
    preview_ = spec_.preview.value_or(GLO_PRINTPREVIEW.load() != 0);
    report_.jobName = spec_.procedureName;
    report_.title = spec_.pdfName;
    if (spec_.listingFrame) addListingFrame(report_, spec_.pdfName, today(), now());
    readAndPrint(texts);
    // Made after readAndPrint has released its snapshot. Writes that could not be made yet are
    // kept and tried once more after the output.
    std::vector<OwnWrite> leftForTheLock = makeWrites(std::move(afterReading_));
    output();
    (void)makeWrites(std::move(leftForTheLock));  // what is still left: the next run makes it
    publishResults();
    globalResponse() = response_;
    return response_;
}

// The report's layout, the sets and the report's work, all on one committed state of the company.
void ReportRun::readAndPrint(const ReportTexts& texts) {
    // Held until this function returns, which covers the layout as well as the sets read while the
    // window runs.
    const ReadSnapshot reading(Store::Company);
    work_.layout(report_);
    progress_ = std::make_unique<Window>(texts.ProgWinTitlePrvw, Rect{0, 0, 180, 70});
    Window& w = *progress_;
    w.progress("?Progress:Thermometer", {10, 8, 132, 12}).range(0, 100);
    w.spin("?Spinner:Ctl", {146, 9, 24, 10}, {}).skip();  // idle: it steps nothing, "Cancel" keeps the focus
    w.string("?Progress:UserString", "", {10, 24, 160, 10});
    w.string("?Progress:PctText", "", {10, 36, 160, 10});
    w.button("?Progress:Cancel", "Cancel", {67, 50, 45, 14});
    // Set before the window runs, since the first record read may already show it.
    recordsReadTail_ = texts.ProgWinRecText;
    ProgressWindow(w, *this, texts).Run();
    // From here on progress_ is null; the progress methods below test for that and do nothing.
    progress_.reset();
}

// Opens the report once; later calls return at once. reportOpened_ stays set after the report is
// closed, so output() can still tell a report with no pages from one that never began.
void ReportRun::openReport() {
    if (reportOpened_) return;
    report_.copies = 1;
    const std::shared_ptr<PreviewSink> sink = preview_ ? previewSink() : nullptr;
    // Page frames are dropped only when a preview sink is there and says it does not show them.
    report_.keepPageFrames(!sink || sink->showsPageFrames());
    report_.setPageFileNaming(&ReportPageFileWriter);
    report_.open();
    reportOpened_ = true;
}

// Prepares the run's state for one set and lets the report's work print it. A null set stands for
// a report without limit sets and gives a blank record.
void ReportRun::processSet(const GLLIMITSRecord* limitSet, const ReportSetOptions& options) {
    limits_ = limitSet ? *limitSet : GLLIMITSRecord{};
    // Changes the run's own copy; the source's record buffer stays as it was read.
    if (spec_.adjustSet) spec_.adjustSet(limits_);
    progress_->setBusy(true);
    // The layout is shared by the sets of a run, so it is turned once: a second landscape set must
    // not spread it again.
    if (options.landscape && spec_.landscapeFactor > 0 && !report_.landscape)
        turnToLandscape(report_, spec_.landscapeFactor, spec_.landscapeSpreadsHeader);
    bars_ = ReadabilityBarsCycle(options.bars, options.barColour,
                                 spec_.barsGoOnFromLastReport ? &ReadabilityBarCounter : nullptr);
    // The PDF's default file lies in the company's data folder.
    const std::string dataPath = clip(DATAPATH.get().str());
    pdfFileName_ = (std::filesystem::path(dataPath) / (spec_.pdfName + ".pdf")).string();
    // Cleared for each set. The preview's extra buttons set them later, through the pointers
    // previewPages hands over.
    emailMe_ = makePdf_ = exportMe_ = 0;
    limitLines_ = spec_.limitFooter ? footerLines() : std::vector<std::string>{};
    if (spec_.listingFrame) setListingLimitLines(report_, limitLines_);
    // A new spool for each set, so the export holds the rows of the set processed last.
    exportRows_ = std::make_shared<TextRowSpool>();
    textFile_ = ReportTextFile();
    work_.print(*this);
    // Written as soon as the set is printed, since previewPages opens it later.
    textFile_.write();
    progress_->setBusy(false);
}

// Tries each write once and returns those that gave no result, so the caller can try them again. A
// write that was made is dropped from the list, and its result is reported when its failures are
// meant to be shown.
std::vector<ReportRun::OwnWrite> ReportRun::makeWrites(std::vector<OwnWrite> writes) {
    std::vector<OwnWrite> left;
    for (OwnWrite& w : writes) {
        std::optional<Result> made = w.write();
        if (!made) left.push_back(std::move(w));
        else if (w.failure == WriteFailure::Shown) made->report();
    }
    return left;
}

void ReportRun::readFailed(Result failure) {
    failure.report(spec_.pdfName);
    // The user has now been told why there is no report, so showNothingToPrint must not add a
    // second message.
    nothingToPrintSaid_ = true;
}

// Lets the report's work change the limits while it prints. The footer was built from the old ones
// before print() began, so it is rebuilt here.
void ReportRun::adjustLimits(const GLLIMITSRecord& adjusted) {
    limits_ = adjusted;
    limitLines_ = spec_.limitFooter ? footerLines() : std::vector<std::string>{};
    if (spec_.listingFrame) setListingLimitLines(report_, limitLines_);
}

std::vector<std::string> ReportRun::footerLines() const {
    std::vector<std::string> lines = limitFooterLines(limits_);
    if (spec_.departmentLine) {
        const std::optional<SYSTEMSRecord> company = readSetupRecord();
        if (company && company->UseDepartments)
            if (std::optional<std::string> line = departmentLine(limits_)) lines.push_back(*line);
    }
    // The department line is added last, so it is the first to go when the limit lines already
    // fill the footer.
    if (lines.size() > kListingLimitLines) lines.resize(kListingLimitLines);
    return lines;
}

void ReportRun::setLimitLines(std::vector<std::string> lines) {
    if (lines.size() > kListingLimitLines) lines.resize(kListingLimitLines);
    // exportText takes its closing parameters from these lines too, so the footer and the export
    // keep agreeing.
    limitLines_ = std::move(lines);
    setListingLimitLines(report_, limitLines_);
}

void ReportRun::setTitle(const std::string& title, const std::string& exportHeadings) {
    // Has to come before the headings are added, because it starts a new spool and would discard
    // them.
    setTitle(title);
    exportRows_->add(exportHeadings);
}

void ReportRun::setTitle(const std::string& title) {
    if (spec_.listingFrame) report_.control("?Title").text = title;
    report_.title = title;
    // The export begins again with company name, title and a blank row. Rows added earlier are
    // lost, so set the title before printing the first exported row.
    exportRows_ = std::make_shared<TextRowSpool>();
    for (const std::string& row : {clip(COMPANYNAME.get().str()), title, std::string()}) exportRows_->add(row);
}

void ReportRun::printBarred(std::string_view band, std::string_view exportRow) {
    printBarred(band);
    exportRows_->add(exportRow);
}

void ReportRun::printBarred(std::string_view band) {
    ReportBand& b = report_.band(band);
    // The colour has to be in the band before it is printed, as print() is given the band as it
    // stands.
    bars_.colour(b);
    report_.print(b);
}

// Shows done out of a total, rounded down and held at 100: 30 of 120 gives 25. A total of 0 counts
// as finished.
void ReportRun::showProgress(size_t done, size_t of) {
    if (!progress_) return;
    const long long percent = of == 0 ? 100 : static_cast<long long>(std::min<size_t>(100, done * 100 / of));
    (*progress_)["?Progress:Thermometer"].setProgress(percent);
    progress_->refresh();
}

// Measures progress by the rows about to be printed instead of by the sets scanned, and starts the
// bar again from the left.
void ReportRun::startRows(size_t rows) {
    recordsToProcess_ = static_cast<long long>(rows);
    recordsRead_ = 0;
    percent_ = 0;
    // The total passed is 1, because 0 out of 0 would show a full bar.
    showProgress(0, 1);
}

// Counts the row even when no window is open. Both ways of showing it refresh the window once, as
// showProgressText does so itself.
void ReportRun::rowPrinted() {
    const int percent = countRecord();
    if (!progress_) return;
    (*progress_)["?Progress:Thermometer"].setProgress(percent);
    if (spec_.percentShown && spec_.scanCountsRecords) showProgressText(recordsReadText());
    else progress_->refresh();
}

// With no rows to measure against (a set that selects none), the bar stays where it is.
int ReportRun::countRecord() {
    // Counts one record and gives the percentage, rounded down: the 101st of 400 gives 25. It
    // stops at 100 when more records come than were announced, while the count itself goes on.
    ++recordsRead_;
    if (percent_ < 100 && recordsToProcess_ > 0)
        percent_ = static_cast<int>(std::min<long long>(100, recordsRead_ * 100 / recordsToProcess_));
    return percent_;
}

std::string ReportRun::recordsReadText() const { return std::to_string(recordsRead_) + "  " + recordsReadTail_; }

void ReportRun::showProgressText(const std::string& text) {
    if (!progress_) return;
    (*progress_)["?Progress:PctText"].setText(text);
    progress_->refresh();
}

void ReportRun::hideCancel() {
    if (!progress_) return;
    (*progress_)["?Progress:Cancel"].hide();
    progress_->refresh();
}

void ReportRun::setCaption(const std::string& caption) {
    if (!progress_) return;
    progress_->setTitle(caption);
    progress_->refresh();
}

// ---------------------------------------------------------------- output

void ReportRun::output() {
    // A completed or partly accepted run is previewed, and one that never opened its report says
    // so. A preview cancelled outright matches neither and shows nothing.
    if (preview_) {
        if (response_ == RequestCompleted || partialPreview_) previewPages();
        else if (!reportOpened_) showNothingToPrint(true);
    } else if (!escaped_) {
        // After the Cancel button the pages made so far are still printed; Escape skips this whole
        // branch.
        if (reportOpened_) printPagesDirectly();
        else showNothingToPrint(false);
    }
    // Comes after the preview, whose buttons decide whether a PDF, a mail or an export is wanted.
    makePdfAndMail();
    report_.close();
    exportText();
    // Once the output is reached the run has completed, whether its pages were previewed, printed,
    // cancelled or there was nothing to print.
    response_ = RequestCompleted;
}

void ReportRun::previewPages() {
    // Ends the page in progress, so that the last page is in the list as well.
    if (report_.isOpen()) report_.endPage();
    // Until this is set pageList() is empty, so a run cancelled before it makes no PDF and no
    // mail.
    pagesListed_ = true;
    if (pageList().empty()) return showNothingToPrint(true);
    std::vector<PreviewExtraButton> buttons;
    if (spec_.previewExtraButtons)
        buttons = {{"Email Report (pdf)", "eml.ico", &emailMe_},
                   {"Generate PDF File", "pdf.ico", &makePdf_},
                   {"Export This Report", "export.ico", &exportMe_}};
    const int zoom = GLO_PREVIEWZOOM.load();
    const int zoomFlags = zoom == 1 ? 0x10 : (zoom == 2 ? 0x08 : 0);
    const bool textFile = spec_.previewTextFile;
    const int chosen = PRINTPREVIEW(pageList(), 100, report_, buttons, textFile ? spec_.previewTextName : "",
                                    textFile ? std::array<int, 3>{0, 76, 0} : std::array<int, 3>{1, 0, 1}, zoomFlags);
    // Done whatever the user chose in the preview, hence before the test for printing.
    textFile_.open();
    if (chosen != 1) return;
    // Spares the user the question whether a PDF is wanted of a report that was not printed.
    printedFromPreview_ = true;
    // A separate list for the copies: the report's own list must keep each page once, as the PDF
    // is made from it afterwards.
    std::vector<std::string> copies = pageList();
    HANDLECOPIES(copies, report_.copies);
    sendPagesToPrinter(report_, copies);
}

void ReportRun::printPagesDirectly() {
    if (report_.isOpen()) report_.endPage();
    pagesListed_ = true;
    if (pageList().empty()) return showNothingToPrint(false);
    // Copied for the same reason as in previewPages.
    std::vector<std::string> copies = pageList();
    HANDLECOPIES(copies, report_.copies);
    sendPagesToPrinter(report_, copies);
}

void ReportRun::showNothingToPrint(bool preview) {
    // readFailed sets this once it has shown its own message.
    if (nothingToPrintSaid_) return;
    // The most specific text wins: the spec's own, then for a preview a reason worked out from the
    // primary records, and the standard texts otherwise.
    const ReportTexts texts = reportTexts();
    const Icon icon = spec_.icons.nothingToPrint;
    if (!spec_.nothingToPrint.empty()) {
        message(spec_.nothingToPrint, kNothingToPrintTitle, icon, texts.ButtonOk);
    } else if (!preview) {
        message(texts.NothingToPrntText, texts.NothingToPrntTitle, icon, texts.ButtonOk);
    } else if (spec_.primaryRecords) {
        message(nothingToPrintReason(spec_.primaryRecords()), kNothingToPrintTitle, icon, texts.ButtonOk);
    } else {
        message(texts.NothingToPrvwText, texts.NothingToPrvwTitle, icon, texts.ButtonOk);
    }
}

void ReportRun::makePdfAndMail() {
    bool viewAfter = false;
    // The PDF is made in a private folder of its own, gone at the end: unsynced (the file it ends in
    // is synced), so that a PDF reaches the disk once.
    std::string madeIn;
    int folderError = 0;
    std::optional<ReportMail> mail;
    std::optional<HeldFile> chosen;
    if (emailMe_) {
        // Addressed by the user, gone once mailed.
        mail = pageList().empty() ? std::nullopt : askReportMail(report_.title, userMailText());
        // Mailing decides about the PDF by itself: when both buttons were pressed, the PDF is made
        // for the mail and no file name is asked for.
        makePdf_ = mail ? 1 : 0;
        if (mail) {
            madeIn = privateFolderForPdf("mail", folderError);
            if (!madeIn.empty()) pdfFileName_ = madeIn + "/" + spec_.pdfName + ".pdf";
        }
    } else if (makePdf_ && spec_.pdfOfUnprintedAsks && !printedFromPreview_ &&
               message(kUnprintedPdfText, kUnprintedPdfTitle, Icon::Question, "&Yes|&No") != 1) {
        // Reached when the answer is not Yes. A Yes fails this test, and the next branch then asks
        // for the file.
        makePdf_ = 0;
    } else if (makePdf_) {
        FileDialog dialog;
        dialog.title = kPdfDialogTitle;
        dialog.filter = kPdfDialogFilter;
        dialog.value = pdfFileName_;
        dialog.keepFolder = true;
        chosen = askOutputFile(dialog);
        // Leaving the dialog, or a blank name, gives up the PDF without a message.
        if (!chosen || chosen->path().empty()) {
            makePdf_ = 0;
        } else {
            pdfFileName_ = chosen->path().string();
            viewAfter = message("Do you wish to view the PDF file when it is created?", "View PDF?",
                                spec_.icons.viewPdf, "&Yes|&No") == 1;
            // The PDF is built here and moved to the chosen place when whole, so a cancelled or
            // failed attempt leaves an existing file there untouched.
            madeIn = privateFolderForPdf("pdf", folderError);
        }
    }
    if (!pageList().empty() && makePdf_ && (mail || chosen)) {
        if (madeIn.empty()) {
            if (chosen) tellPdfNotWritten(pdfFileName_);
            else tellPdfNotBegun(folderError);
        } else {
            // For a mail this is the same path as pdfFileName_, so nothing has to be moved before
            // sending.
            const std::string made = madeIn + "/" + (chosen ? chosen->name : spec_.pdfName + ".pdf");
            const PdfWritten written = writePdf(made);
            // Put in place through the folder its name was checked in.
            if (written == PdfWritten::Whole && (!chosen || placeChosenPdf(made, *chosen))) {
                if (mail) ZOZARAVIzidiva(2, pdfFileName_, mail->toAddress, mail->toName, mail->subject, mail->text);
                else handFileToUser(pdfFileName_, viewAfter);
            } else if (written == PdfWritten::Failed) {
                // A PDF the user cancelled is not reported, and placeChosenPdf has already told of
                // a failed move.
                tellPdfNotWritten(pdfFileName_);
            }
        }
    }
    // Removed after the PDF was mailed or moved, together with what a cancelled or failed attempt
    // left behind. Failing to remove it is not worth a message.
    if (!madeIn.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(madeIn, ignored);
    }
}

// Makes one PDF of the listed pages in the given file and tells a cancel by the user from a
// failure, because the caller reports just the latter.
ReportRun::PdfWritten ReportRun::writePdf(const std::string& file) {
    PdfReportWriter writer;
    writer.Construct();
    writer.SetReport(report_.landscape ? 1 : 0, file, "", 0);
    writer.SetPaper(0, 0, 0, 0, 0);
    writer.SetAuthor("");
    writer.SetTitle("");
    writer.SetSubject("");
    writer.SetCreator("");
    writer.SetKeywords("");
    writer.SetRunAfter(false);  // the file is handed to the user once written (handFileToUser)
    bool cancelled = false;
    const bool made = runPdfGeneration(writer, pageList(), true, 0, 0, &cancelled) == 1;
    // Resets the writer before the outcome is looked at, so it is done on success and failure
    // alike.
    writer.Reset();
    if (made) return PdfWritten::Whole;
    return cancelled ? PdfWritten::Cancelled : PdfWritten::Failed;
}

void ReportRun::exportText() {
    if (!exportMe_) return;
    // Closing rows supplied by the report's work replace the standard parameter section below.
    if (std::optional<std::vector<std::string>> own = work_.closingExportRows(*this)) {
        for (const std::string& row : *own) exportRows_->add(row);
    } else {
        exportRows_->add("");
        exportRows_->add("Report Parameters:");
        // Blank lines are skipped but still count towards the limit: with a limit of 3, the lines
        // A, blank, B, C export A and B.
        const size_t count = std::min(limitLines_.size(), spec_.closingLimitLines);
        for (size_t i = 0; i < count; ++i)
            if (!clip(limitLines_[i]).empty()) exportRows_->add(clip(limitLines_[i]));
    }
    // The rows are offered under the text file's name the report hands its preview ("QRVEQ.TXT"),
    // without the preview's "~"; a report that hands it none offers the module's own.
    std::string name = spec_.previewTextFile ? spec_.previewTextName : std::string(kReportExportName);
    if (name.starts_with('~')) name.erase(0, 1);
    exportReportRows(exportRows_->rows(), name);
}

void ReportRun::publishResults() {
    // Made only for a caller that reads them.
    RXQUEUE.fillWhenUsed([rows = exportRows_](Queue<RxQueueRow>& q) {
        // The function holds the shared spool itself, so the rows are still there when the queue
        // is first used after this run has gone.
        rows->forEach([&](std::string_view row) {
            q.row.Line = row;
            q.add();
        });
    });
    // When no other file was chosen this is still the default name processSet built.
    PDFFILENAME.set(Str<250>(pdfFileName_));
    EMAILME.set(emailMe_);
    EXPORTME.set(exportMe_);
}

// Hands out the page files once the report's output has listed them. The empty list is static,
// because the caller gets a reference.
const std::vector<std::string>& ReportRun::pageList() const {
    static const std::vector<std::string> none;
    return pagesListed_ ? report_.pageFiles() : none;
}

void ReportRun::deletePageFiles() {
    std::error_code ignored;
    // Takes the report's own list rather than pageList(), so the pages of a cancelled run go too.
    // A file that cannot be removed does not stop the others.
    for (const std::string& file : report_.pageFiles()) std::filesystem::remove(file, ignored);
}

}  // namespace qrv
