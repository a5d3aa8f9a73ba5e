// The one report run, on a small report of numbered rows: finding the set, cancelling, the
// preview's extra buttons (PDF, e-mail, text export), printing directly, landscape, readability
// bars, the limit footer, and two runs at once on two threads.

#include <gtest/gtest.h>

#include <barrier>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <regex>
#include <thread>

#include "frame/listing_frame.h"
#include "tests/frame/listing_pages.h"
#include "frame/module_lifecycle.h"
#include "frame/report_run.h"
#include "pdf/library_document.h"
#include "runtime/files/private_temp.h"
#include "runtime/values/clock.h"
#include "runtime/records/database.h"
#include "runtime/records/local_record.h"
#include "runtime/reports/mailer.h"
#include "runtime/reports/preview_scripted.h"
#include "runtime/reports/printer.h"
#include "runtime/values/text.h"
#include "suite/services/call_globals.h"
#include "suite/services/report_globals.h"
#include "suite/services/session_globals.h"
#include "suite/services/queues.h"
#include "support/scratch_folder.h"
#include "support/write_faults.h"
#include "support/test_driver.h"

namespace qrv {
namespace {

// REFTO rows, each "<title> row <n>", one band each.
class RowsReport : public LimitSetReport {
public:
    // The control reads text_ through the captured this, so the report object has to outlive the
    // run, and print must set text_ before it prints the band.
    void layout(Report& r) override {
        ReportBand& b = r.addBand(BandKind::Detail, "Row", {0, 0, kListingWidth, 160});
        b.add(
            {.name = "?Row", .at = {100, 0, 4000, 160}, .use = [this] { return Value(text_); }, .font = kListingFont});
    }
    // The set's REFTO serves as the row count, so a test chooses the size of its report through
    // the set; 0 gives no rows. The second argument of setTitle is the column heading, which comes
    // back as the fourth line of the export.
    void print(ReportRun& run) override {
        const std::string title = clip(run.limits().ReportTitle.str());
        run.setTitle("Rows of " + title, "Row");
        for (uint32_t n = 1; n <= run.limits().REFTO; ++n) {
            text_ = title + " row " + std::to_string(n);
            run.printBarred("Row", text_);
        }
    }

private:
    std::string text_;
};

// What the last run left in its thread's globals for its caller.
struct RunResults {
    // Copied from RXQUEUE line by line: company name, title, a blank line, the heading and the
    // rows, then the closing rows when an export was asked for.
    std::vector<std::string> exportRows;
    std::string pdfFileName;
};
// Guards lastRunResults, which runs write from their own threads while the test reads it; two runs
// can be writing at once. The later one to finish replaces what the earlier one left.
std::mutex lastRunMutex;
RunResults lastRunResults;
// Returns a copy made under the lock, so the caller can go on reading it while another run stores
// its results.
RunResults lastRun() {
    std::lock_guard lock(lastRunMutex);
    return lastRunResults;
}

// Runs the report, then copies what it left in the globals while still on the run's own thread,
// because the test cannot see that thread's values. The fixed 3 from primaryRecords is the count
// that turns up in the message "excluded all 3 records!".
void PrintRows() {
    RowsReport rows;
    ReportRun({.procedureName = "PrintRows", .pdfName = "Rows Listing", .primaryRecords = [] { return 3LL; }}, rows)
        .run();
    RunResults results;
    for (const RxQueueRow& r : *RXQUEUE.lock()) results.exportRows.push_back(r.Line.str());
    results.pdfFileName = PDFFILENAME.get().str();
    // Taken after the queue has been read, so the shared mutex is held just for the move and not
    // while the report runs.
    std::lock_guard lock(lastRunMutex);
    lastRunResults = std::move(results);
}

// The rows report as the reports of the multi-company statements, the reconciliation, the check
// register and the fixed assets and loans run it: a PDF of pages not printed is asked for first.
void PrintRowsAskingBeforeUnprintedPdf() {
    RowsReport rows;
    ReportRun({.procedureName = "PrintRows", .pdfName = "Rows Listing", .pdfOfUnprintedAsks = true}, rows).run();
}

// A balance report's way through the run: its set's own text file (named in GLL:Filename), no
// limit lines, no percent text, no text file for the preview, and closing rows of its own.
class TextFileReport : public RowsReport {
public:
    // The file's path has to come from the set before rows are added. The file's rows are separate
    // from the printed ones, which the base class still makes afterwards from REFTO.
    void print(ReportRun& run) override {
        run.textFile().setPath(clip(run.limits().Filename.str()));
        // The trailing blanks in the first two cells are there to be trimmed: the file must read
        // "Account", tab, "Cash", tab, "1,250.00". The next row's 300 characters must come through
        // whole, with its second cell after them.
        run.textFile().addRow({"Account  ", "Cash  ", "1,250.00"});
        run.textFile().addRow({std::string(300, 'x'), "whole"});
        RowsReport::print(run);
    }
    // Rows returned here end the export in place of the lines made from the set's limits, so a set
    // with fiscal periods 3 to 5 still ends with the fixed text "Fiscal Period: 3 (MAR24)".
    std::optional<std::vector<std::string>> closingExportRows(const ReportRun&) const override {
        return std::vector<std::string>{"", "Report Parameters:", "Fiscal Period: 3 (MAR24)"};
    }
};

// Like PrintRows it stores the queue's lines for the test, but it leaves pdfFileName empty, so a
// test that needs the PDF's name has to run PrintRows.
void PrintBalanceLikeReport() {
    TextFileReport report;
    ReportRun({.procedureName = "PrintBalances",
               .pdfName = "Balances",
               .limitFooter = false,
               .percentShown = false,
               .previewTextFile = false},
              report)
        .run();
    RunResults results;
    for (const RxQueueRow& r : *RXQUEUE.lock()) results.exportRows.push_back(r.Line.str());
    std::lock_guard lock(lastRunMutex);
    lastRunResults = std::move(results);
}

// Limits the parameter lines at the end of the export to two. The blank line and "Report
// Parameters:" do not count towards them, so a set with three limits ends in four rows and loses
// its third limit.
void PrintRowsWithTwoClosingLines() {
    RowsReport rows;
    ReportRun({.procedureName = "PrintRows", .pdfName = "Rows Listing", .closingLimitLines = 2}, rows).run();
    RunResults results;
    for (const RxQueueRow& r : *RXQUEUE.lock()) results.exportRows.push_back(r.Line.str());
    std::lock_guard lock(lastRunMutex);
    lastRunResults = std::move(results);
}

// Gives an empty string for a file that cannot be opened, so a missing file shows up as a failed
// comparison in the test and not as an error here.
std::string fileText(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The two paths reach the shell as $0 and $1 and not as part of the command's text, so blanks or
// quotes in them are not parsed. A failed conversion gives an empty string, which fails the
// caller's search for the report's text.
std::string pdfText(const testing::TempFolder& scratch, const std::string& pdf) {
    const std::string out = scratch / "text.txt";
    if (!runCommand({"sh", "-c", "pdftotext -layout \"$0\" \"$1\"", pdf, out}).ok) return {};
    return fileText(out);
}

class ReportRunTest : public ::testing::Test {
protected:
    // One folder serves as both data and control folder, which is why files named in it are
    // refused in several tests. The clock is fixed because page file names begin with digits taken
    // from it and a run should not depend on the time of day.
    void SetUp() override {
        setDataFolder(folder.path().string());
        setControlFolder(folder.path().string());
        DATAPATH.set(Str<255>(folder.path().string()));
        COMPANYNAME.set(Str<50>("Hillside Builders"));
        USERID.set(Str<3>("ABC"));
        GLO_PRINTPREVIEW = 1;
        setPreviewSink(preview);
        setFixedClock(makeDate(4, 2, 2024), makeTime(9, 30));
    }
    // These settings live outside the fixture, so they are put back here: some tests switch the
    // preview off, and a REPORTFILTER left behind would name a set of an earlier test.
    void TearDown() override {
        setPreviewSink(nullptr);
        clearFixedClock();
        GLO_PRINTPREVIEW = 1;
        REPORTFILTER.set(Str<3000>());
    }
    // The change runs after the defaults and before the insert, so it can replace any of them, as
    // the export test does with REPORT. LimitID is read back after the insert to name the set in
    // REPORTFILTER. The insert is checked with EXPECT because an ASSERT cannot be used in a
    // function that returns a value.
    template <class F>
    uint32_t addSet(const char* title, uint32_t rows, F change) {
        LocalRecord<GLLIMITSRecord> s;
        s.rec.REPORT = "Rows";
        s.rec.ReportTitle = title;
        s.rec.REFTO = rows;
        change(s.rec);
        EXPECT_EQ(s.file().tryInsert(), 0);
        return s.rec.LimitID;
    }
    uint32_t addSet(const char* title, uint32_t rows) {
        return addSet(title, rows, [](GLLIMITSRecord&) {});
    }
    // REPORTFILTER must hold the set's number before the run starts, since that is how the run
    // finds it. With runTimers false the report waits until the test calls tick, which lets a test
    // act in the middle of a run.
    TestDriver start(uint32_t id, bool runTimers = true) {
        REPORTFILTER.set(Str<3000>(std::to_string(id)));
        UiDriver::Options o;
        o.runTimers = runTimers;
        return TestDriver::start(PrintRows, o);
    }
    // Looks at the latest preview and picks out the texts of the ?Row control in page order,
    // leaving out titles and footers. Without a preview the result is empty.
    std::vector<std::string> shownRows() const {
        std::vector<std::string> rows;
        auto shown = preview->shown();
        if (shown.empty()) return rows;
        for (const Page& p : shown.back().pages)
            for (const TextRun& t : p.texts)
                if (t.control == "?Row") rows.push_back(t.text);
        return rows;
    }

    // A PDF asked for over "rows.pdf" in `reports` (made, with a PDF there before): the run then waits
    // at the question whether to replace it.
    TestDriver askForAPdfOverAnother(const std::filesystem::path& reports) {
        std::filesystem::create_directories(reports);
        std::ofstream(reports / "rows.pdf") << "the PDF there before";
        preview->answerButton("Generate PDF File");
        auto ui = start(addSet("Wanted", 2));
        ui.answerFile((reports / "rows.pdf").string());
        return ui;
    }

    // Files a test expects to be written go to scratch, because folder is also the control folder
    // and output named there is refused.
    test::ScratchFolder folder;
    testing::TempFolder scratch;
    // The sink outlives the single runs of a test and keeps adding to its list of previews, so
    // tests with several runs compare counts or take the last entry. Button answers are queued in
    // it before the run starts.
    std::shared_ptr<ScriptedPreviewSink> preview = std::make_shared<ScriptedPreviewSink>();
};

TEST_F(ReportRunTest, TheSetNamedIsPrintedAndItsPagesAreGoneAfterTheRun) {
    // A second set with another title and row count comes first, so a run that ignored
    // REPORTFILTER would show the wrong rows.
    addSet("Other", 5);
    const uint32_t id = addSet("Wanted", 70);
    auto ui = start(id);
    ASSERT_TRUE(ui.finished()) << ui.describe();
    EXPECT_EQ(ui.response(), 1);
    const auto shown = preview->shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].jobName, "PrintRows");
    ASSERT_EQ(shownRows().size(), 70u);
    EXPECT_EQ(shownRows().front(), "Wanted row 1");
    EXPECT_GT(shown[0].pageFiles.size(), 1u);
    for (size_t i = 0; i < shown[0].pageFiles.size(); ++i) {
        const std::string& f = shown[0].pageFiles[i];
        EXPECT_FALSE(std::filesystem::exists(f)) << f;
        std::string page = std::to_string(i + 1);  // named by four clock digits and the page's four
        // Pads the page number to four digits: for i = 1 the text "2" gets three zeros and becomes
        // "0002", so the second file must be four digits followed by 0002.wmf. The subtraction
        // holds for page numbers of up to four digits.
        page.insert(0, 4 - page.size(), '0');
        EXPECT_TRUE(
            std::regex_match(std::filesystem::path(f).filename().string(), std::regex("[0-9]{4}" + page + "\\.wmf")))
            << f;
    }
    const std::vector<std::string> rows = lastRun().exportRows;
    // 70 rows and the four lines before them: company, title, a blank line and the heading. No
    // export was asked for here, so no parameter lines follow.
    ASSERT_EQ(rows.size(), 74u);
    EXPECT_EQ(rows[0], "Hillside Builders");
    EXPECT_EQ(rows[1], "Rows of Wanted");
}

TEST_F(ReportRunTest, NothingToPrintSaysWhyWhenPreviewingAndSimplyWhenPrinting) {
    addSet("Other", 5);
    // No set has this number, so the run ends its scan without a row. The preview's message counts
    // the records left out, which the direct printing below does not do.
    auto ui = start(999);
    ASSERT_TRUE(ui.showsMessage());
    EXPECT_EQ(ui.message().title, "Nothing to Print...");
    EXPECT_EQ(ui.message().text, "Your Limits have excluded all 3 records!");
    ui.answer(1);
    EXPECT_EQ(ui.response(), 1) << "a run that reaches its output has completed";

    GLO_PRINTPREVIEW = 0;
    REPORTFILTER.set(Str<3000>("not a number"));
    // Started without the fixture's start, which would overwrite the REPORTFILTER just set with a
    // number. Text that is no number selects no set, and the run ends in the plain message.
    auto direct = TestDriver::start(PrintRows);
    ASSERT_TRUE(direct.showsMessage());
    EXPECT_EQ(direct.message().title, "NOTE...");
    EXPECT_EQ(direct.message().text, "Nothing to Print.");
    direct.answer(1);
    EXPECT_TRUE(direct.finished());
    EXPECT_EQ(direct.response(), 1);
}

TEST_F(ReportRunTest, CancellingAfterPagesWereMadeOffersThemForPreview) {
    // The wanted set is added ahead of the fillers, so the first tick already makes its pages
    // while the fillers keep the scan unfinished. In the other order the cancel could come before
    // there was anything to preview.
    const uint32_t id = addSet("Wanted", 70);
    for (int i = 0; i < 30; ++i) addSet("Filler", 1);  // the scan takes two ticks
    struct Case {
        int partialAnswer;  // 1 Yes, 2 No, 3 Ignore
        bool previewed;
        int response;
    };
    for (const Case c : {Case{1, true, 1}, Case{2, false, 1}, Case{3, true, 1}}) {
        // The sink keeps the previews of the earlier cases, so the difference to this count tells
        // whether the present case added one.
        const size_t before = preview->shown().size();
        auto ui = start(id, false);
        ui.tick();
        ui.press("?Progress:Cancel");
        ASSERT_TRUE(ui.showsMessage());
        EXPECT_EQ(ui.message().text, "Are you sure you want to CANCEL this Report?");
        ui.answer("&Yes");
        ASSERT_TRUE(ui.showsMessage());
        EXPECT_EQ(ui.message().lines(),
                  (std::vector<std::string>{"Report Cancellation Requested!", "", "Preview Report generated so far?"}));
        ui.answer(c.partialAnswer);
        while (!ui.finished()) ui.tick();  // Ignore: one set a tick to the end
        EXPECT_EQ(preview->shown().size() - before, c.previewed ? 1u : 0u) << c.partialAnswer;
        EXPECT_EQ(ui.response(), c.response) << c.partialAnswer;
    }
}

// Printing directly, a cancel by the Cancel button prints the pages made so far, a cancel by
// Escape none.
TEST_F(ReportRunTest, ACancelWhilePrintingDirectlyPrintsThePagesMadeByItsButtonNoneByEscape) {
    // Both steps are needed for direct printing: the spool folder catches the job where the test
    // can look at it, and the module supplies the renderer for the pages.
    Printer::instance().configure({"lp", "", scratch.path()});
    qrvgl::ModuleLoad("", folder.path());
    const uint32_t id = addSet("Wanted", 70);
    for (int i = 0; i < 30; ++i) addSet("Filler", 1);
    GLO_PRINTPREVIEW = 0;
    auto ui = start(id, false);
    ui.tick();
    ui.press("?Progress:Cancel");
    ui.answer("&Yes");
    EXPECT_TRUE(ui.finished());
    EXPECT_EQ(ui.response(), 1) << "the run still reaches its output";
    EXPECT_FALSE(std::filesystem::is_empty(scratch.path()));
    // Emptied so that the next check speaks for the Escape run alone; otherwise the job printed
    // after the Cancel button would still be lying there.
    for (const auto& printed : std::filesystem::directory_iterator(scratch.path()))
        std::filesystem::remove_all(printed.path());

    auto escaped = start(id, false);
    escaped.tick();
    escaped.key(Key::Esc);
    escaped.answer("&Yes");
    EXPECT_TRUE(escaped.finished());
    EXPECT_TRUE(std::filesystem::is_empty(scratch.path()));

    // A run left to finish prints again, so the empty folder after Escape comes from the cancel
    // and not from a printer that had stopped working.
    auto printing = start(id);
    ASSERT_TRUE(printing.finished());
    EXPECT_EQ(printing.response(), 1);
    EXPECT_FALSE(std::filesystem::is_empty(scratch.path()));
    qrvgl::ModuleUnload();
    Printer::instance().configure({});
}

TEST_F(ReportRunTest, GeneratePdfFileWritesASoundPdfWhoseTextComesBack) {
    const uint32_t id = addSet("Wanted", 70);
    preview->answerButton("Generate PDF File");
    auto ui = start(id);
    // The questions come in a fixed order: first the file, then whether to view it. The proposed
    // name lies in the data folder, which here is the control folder too, so the test answers with
    // a path in scratch.
    ASSERT_EQ(ui.dialog().kind, HeadlessDisplay::Dialog::Kind::File);
    EXPECT_EQ(ui.dialog().file.title, "PDF File Name and Location");
    EXPECT_EQ(ui.dialog().file.value, (folder.path() / "Rows Listing.pdf").string()) << "in the data folder";
    const std::string pdf = scratch / "rows.pdf";
    ui.answerFile(pdf);
    ASSERT_TRUE(ui.showsMessage());
    EXPECT_EQ(ui.message().text, "Do you wish to view the PDF file when it is created?");
    ui.answer("&No");
    ASSERT_TRUE(ui.finished()) << ui.describe();
    EXPECT_TRUE(testing::qpdfFindsSound(pdf));
    ASSERT_EQ(ui.display().offeredFiles().size(), 1u) << "the PDF is handed to the user";
    EXPECT_EQ(ui.display().offeredFiles()[0].path, pdf);
    // The file is offered in either case; answering No to viewing shows up as open being false.
    EXPECT_FALSE(ui.display().offeredFiles()[0].open);
    EXPECT_EQ(preview->shown().back().title, "Rows of Wanted") << "the preview is titled by the report";
    const std::string text = pdfText(scratch, pdf);
    EXPECT_NE(text.find("Rows of Wanted"), std::string::npos) << text;
    // Row 70 is the last one, so finding it shows that the PDF goes beyond its first page.
    EXPECT_NE(text.find("Wanted row 70"), std::string::npos);
    EXPECT_EQ(lastRun().pdfFileName, pdf);
}

// Where the run asks it, "Generate PDF File" of a report not printed asks "Create PDF?" first: No
// makes no PDF, Yes goes on to the file dialog; printed from the preview, nothing is asked.
TEST_F(ReportRunTest, APdfOfAReportNotPrintedIsAskedForFirstWhereTheRunAsksIt) {
    const uint32_t id = addSet("Wanted", 2);
    // Set by hand because start always runs PrintRows, and the question belongs to the other
    // procedure.
    REPORTFILTER.set(Str<3000>(std::to_string(id)));
    for (const char* answer : {"&No", "&Yes"}) {
        preview->answerButton("Generate PDF File");
        auto ui = TestDriver::start(PrintRowsAskingBeforeUnprintedPdf);
        ASSERT_TRUE(ui.showsMessage()) << ui.describe();
        EXPECT_EQ(ui.message().title, "Create PDF?");
        EXPECT_EQ(ui.message().text, "Report Not Printed||Create PDF anyway?");
        EXPECT_EQ(ui.message().icon, Icon::Question);
        ui.answer(answer);
        if (std::string(answer) == "&No") {
            EXPECT_TRUE(ui.finished()) << ui.describe();
            EXPECT_TRUE(ui.display().offeredFiles().empty());
            continue;
        }
        ASSERT_EQ(ui.dialog().kind, HeadlessDisplay::Dialog::Kind::File) << ui.describe();
        EXPECT_EQ(ui.dialog().file.title, "PDF File Name and Location");
        // Reaching the file dialog is proof enough that Yes went on, so the PDF itself is not
        // made; cancelling the dialog ends the run without another message.
        ui.cancelDialog();
        EXPECT_TRUE(ui.finished()) << ui.describe();
    }
    test::ScratchFolder spool;
    Printer::instance().configure({"lp", "", spool.path()});
    qrvgl::ModuleLoad("", folder.path());
    preview->answer({.print = true, .pressed = {1}, .copies = 0});  // printed, and "Generate PDF File"
    auto ui = TestDriver::start(PrintRowsAskingBeforeUnprintedPdf);
    ASSERT_EQ(ui.dialog().kind, HeadlessDisplay::Dialog::Kind::File) << ui.describe();
    ui.cancelDialog();
    EXPECT_TRUE(ui.finished()) << ui.describe();
    EXPECT_FALSE(std::filesystem::is_empty(spool.path())) << "printed";
    qrvgl::ModuleUnload();
    Printer::instance().configure({});
}

// The PDF's default name lies in the company's data folder, and is written there as it stands.
TEST_F(ReportRunTest, ThePdfsDefaultNameInTheDataFolderIsWrittenAsItStands) {
    const uint32_t id = addSet("Wanted", 2);
    // With the control folder elsewhere, the data folder is no longer refused as a place for the
    // PDF, so the proposed name can be accepted unchanged.
    test::ScratchFolder control;  // the installation's control folder, apart from the company's
    setControlFolder(control.path().string());
    preview->answerButton("Generate PDF File");
    auto ui = start(id);
    ASSERT_EQ(ui.dialog().kind, HeadlessDisplay::Dialog::Kind::File);
    const std::string pdf = ui.dialog().file.value;
    ui.answerFile(pdf);
    ASSERT_TRUE(ui.showsMessage());
    ASSERT_EQ(ui.message().text, "Do you wish to view the PDF file when it is created?");
    ui.answer("&No");
    ASSERT_TRUE(ui.finished()) << ui.describe();
    // The local control folder is removed when the test ends, so the setting goes back to the
    // fixture's folder before that.
    setControlFolder(folder.path().string());
    EXPECT_TRUE(testing::qpdfFindsSound(pdf));
    EXPECT_EQ(std::filesystem::path(pdf).parent_path(), folder.path());
}

// The folder checked is the folder written: one swapped for a link to another while the question
// whether to replace the PDF waits takes nothing; the PDF lands where its name was checked.
TEST_F(ReportRunTest, AFolderSwappedForALinkWhileTheQuestionWaitsTakesNoPdf) {
    const std::filesystem::path reports = scratch / "reports", checked = scratch / "reports-checked",
                                away = scratch / "elsewhere";
    std::filesystem::create_directories(away);
    auto ui = askForAPdfOverAnother(reports);
    ASSERT_TRUE(ui.showsMessage());
    ASSERT_NE(ui.message().text.find("already exists"), std::string::npos) << ui.message().text;
    // The rename carries off the folder that was checked, and the link then answers to its old
    // name. Opening the path again by name would put the PDF into elsewhere; it has to land in
    // reports-checked, where the same folder now is.
    std::filesystem::rename(reports, checked);
    std::filesystem::create_directory_symlink(away, reports);
    ui.answer("&Yes");
    ASSERT_TRUE(ui.showsMessage());
    ui.answer("&No");
    ASSERT_TRUE(ui.finished()) << ui.describe();
    EXPECT_TRUE(std::filesystem::is_empty(away));
    // The file there before held plain text, not a PDF, so a sound PDF at this place also shows
    // that the old file was replaced.
    EXPECT_TRUE(testing::qpdfFindsSound((checked / "rows.pdf").string()));
}

// A folder renamed and removed while the question whether to replace the PDF waits leaves nowhere
// to put it: the user is told so, naming the file, no PDF lands anywhere, and nothing is handed over.
TEST_F(ReportRunTest, AFolderGoneWhileTheQuestionWaitsIsSaid) {
    const std::filesystem::path reports = scratch / "reports", gone = scratch / "reports-gone";
    auto ui = askForAPdfOverAnother(reports);
    ASSERT_TRUE(ui.showsMessage());
    ASSERT_NE(ui.message().text.find("already exists"), std::string::npos) << ui.message().text;
    std::filesystem::rename(reports, gone);
    // The old rows.pdf goes with the folder, so a PDF found later anywhere in scratch would have
    // been written by this run.
    std::filesystem::remove_all(gone);
    ui.answer("&Yes");
    ASSERT_TRUE(ui.showsMessage());
    // Viewing is asked for on purpose: even then, a PDF that could not be saved must not be
    // offered to the user.
    ui.answer("&Yes");  // view it when it is made
    ASSERT_TRUE(ui.showsMessage()) << "the PDF that could not be saved passed for saved";
    EXPECT_EQ(ui.message().title, "PDF File Name and Location");
    EXPECT_EQ(ui.message().text, "The PDF file could not be written to " + (reports / "rows.pdf").string() + ".");
    ui.answer(1);
    ASSERT_TRUE(ui.finished()) << ui.describe();
    EXPECT_TRUE(ui.display().offeredFiles().empty());
    for (const auto& e : std::filesystem::recursive_directory_iterator(scratch.path()))
        EXPECT_NE(e.path().extension(), ".pdf") << e.path();
}

// A PDF the run cannot write for a reason other than the user's Cancel (a full disk, no private
// folder to make it in) is told: naming the file where there is one, else by the runtime's error
// text; nothing is handed over and nothing is mailed. A PDF run the user cancels says nothing more.
TEST_F(ReportRunTest, APdfThatCannotBeWrittenIsSaidAndACancelledOneIsNot) {
    setMailSettings({.sendmailCommand = "", .outboxFolder = scratch / "outbox", .fromAddress = "ledger@example.com"});
    const uint32_t id = addSet("Wanted", 2);
    const std::string pdf = scratch / "rows.pdf";
    // The second name lies beside the private folder, so moving it away and back is a plain
    // rename.
    const std::filesystem::path privateFolder = privateTempFolder(), away = privateFolder.string() + ".away";
    enum class Harm { FullDisk, NoPrivateFolder };
    // Each case pairs a way of sending the PDF with a cause of failure. A saved PDF is named by
    // the path the user chose. A mailed one is made in the private folder, so its name is checked
    // by its beginning and end, and without that folder there is just the system's text for
    // ENOENT.
    struct Case {
        bool mailed;
        Harm harm;
        std::string said;  // "" for the run's own file when mailed
    };
    for (const Case& c : {Case{false, Harm::FullDisk, "The PDF file could not be written to " + pdf + "."},
                          Case{true, Harm::FullDisk, ""},
                          Case{false, Harm::NoPrivateFolder, "The PDF file could not be written to " + pdf + "."},
                          Case{true, Harm::NoPrivateFolder, std::strerror(ENOENT)}}) {
        const std::string which = std::string(c.mailed ? "mailed" : "saved") +
                                  (c.harm == Harm::FullDisk ? ", full disk" : ", no private folder");
        preview->answerButton(c.mailed ? "Email Report (pdf)" : "Generate PDF File");
        auto ui = start(id);
        if (c.mailed) {
            ui.type("?ToAddress", "cfo@example.com");
        } else {
            ui.answerFile(pdf);
            ASSERT_EQ(ui.message().title, "View PDF?") << which;
        }
        {
            // The harm is limited to the one step that makes the PDF, either pressing Send or
            // answering the view question. The limit ends with this block, so reading the message
            // and finishing the run go on under normal conditions.
            std::optional<qrvtest::FileSizeLimit> full;
            if (c.harm == Harm::FullDisk) full.emplace(64);
            else std::filesystem::rename(privateFolder, away);
            if (c.mailed) ui.press("?Send");
            else ui.answer("&No");
            // Moved back before the first check that could leave the test, because later cases and
            // tests need the folder.
            if (c.harm == Harm::NoPrivateFolder) std::filesystem::rename(away, privateFolder);
        }
        ASSERT_TRUE(ui.showsMessage()) << which << ": the PDF not written passed for written\n" << ui.describe();
        EXPECT_EQ(ui.message().title, "PDF File Name and Location") << which;
        EXPECT_EQ(ui.message().icon, Icon::Exclamation) << which;
        if (c.said.empty()) {
            EXPECT_TRUE(ui.message().text.starts_with("The PDF file could not be written to " + privateFolder.string()))
                << which << ": " << ui.message().text;
            EXPECT_TRUE(ui.message().text.ends_with("/Rows Listing.pdf.")) << which << ": " << ui.message().text;
        } else {
            EXPECT_EQ(ui.message().text, c.said) << which;
        }
        ui.answer(1);
        ASSERT_TRUE(ui.finished()) << which << "\n" << ui.describe();
        EXPECT_TRUE(ui.display().offeredFiles().empty()) << which;
        EXPECT_FALSE(std::filesystem::exists(pdf)) << which;
        EXPECT_FALSE(std::filesystem::exists(scratch / "outbox")) << which << ": nothing is mailed";
        EXPECT_TRUE(preview->notices().empty()) << which;
    }

    preview->answerButton("Generate PDF File");
    // With the timers off, the making of the PDF stays at its progress window after the view
    // question, and the test gets the chance to press Cancel there.
    auto cancelled = start(id, false);
    cancelled.tick();
    cancelled.answerFile(pdf);
    cancelled.answer("&No");
    ASSERT_EQ(cancelled.title(), "Please Wait...") << cancelled.describe();
    cancelled.press("?CANCEL");
    cancelled.answer("&Yes");
    // The confirmed cancel is the last thing the user hears of it: the message that the file could
    // not be written belongs to failures alone, though here too no file is left.
    EXPECT_FALSE(cancelled.showsMessage()) << cancelled.message().text;
    EXPECT_TRUE(cancelled.finished()) << cancelled.describe();
    EXPECT_FALSE(std::filesystem::exists(pdf));
    setMailSettings({});
}

TEST_F(ReportRunTest, EmailReportMailsThePdfUnderItsDefaultName) {
    setMailSettings({.sendmailCommand = "", .outboxFolder = scratch / "outbox", .fromAddress = "ledger@example.com"});
    // Fills in the recipient beforehand, so the window can be sent as it opens without anything
    // being typed.
    MM_TOADDRESS.set(Str<255>("boss@example.com"));
    const uint32_t id = addSet("Wanted", 3);
    preview->answerButton("Email Report (pdf)");
    auto ui = start(id);
    ASSERT_EQ(ui.title(), "Email Report");
    EXPECT_EQ(ui.text("?ToAddress"), "boss@example.com");
    ui.press("?Send");
    ASSERT_TRUE(ui.finished()) << ui.describe();
    ASSERT_TRUE(std::filesystem::exists(scratch / "outbox"));
    // Has to hold before the next step, which takes the folder's first entry without looking
    // whether there is one.
    ASSERT_FALSE(std::filesystem::is_empty(scratch / "outbox"));
    const std::string mail = fileText(std::filesystem::directory_iterator(scratch / "outbox")->path());
    EXPECT_NE(mail.find("filename=\"Rows Listing.pdf\""), std::string::npos) << mail.substr(0, 800);
    EXPECT_FALSE(std::filesystem::exists(lastRun().pdfFileName));  // made for the mail only
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "Rows Listing.pdf"));
    MM_TOADDRESS.set(Str<255>());
    setMailSettings({});
}

// The e-mail asks for its recipient, subject and text, sends through the mail command and says
// where the message went; without a recipient, or cancelled, nothing is made or sent.
TEST_F(ReportRunTest, EmailReportAsksForTheMessageAndSaysWhereItWent) {
    // Stands in for the mail command and records its arguments and its input in files beside
    // itself, ending in .args and .stdin, which the checks below read.
    const std::string sendmail = testing::writeFakeProgram(scratch, "sendmail");
    setMailSettings(
        {.sendmailCommand = sendmail, .outboxFolder = scratch / "outbox", .fromAddress = "ledger@example.com"});
    MM_TOADDRESS.set(Str<255>());
    MM_SUBJECT.set(Str<255>());
    const uint32_t id = addSet("Wanted", 3);
    preview->answerButton("Email Report (pdf)");
    auto ui = start(id);
    ASSERT_EQ(ui.title(), "Email Report");
    EXPECT_EQ(ui.text("?ToAddress"), "");
    EXPECT_EQ(ui.text("?Subject"), "Rows of Wanted") << "the report's title is the subject at first";
    // An empty address and one with a shell command after it are both turned down. The window
    // stays open with the focus back on the address, so the next round can type over it.
    for (const char* wrong : {"", "cfo@example.com; rm -rf /"}) {
        ui.type("?ToAddress", wrong).press("?Send");
        ASSERT_TRUE(ui.showsMessage()) << wrong;
        ui.answer(1);
        EXPECT_EQ(ui.focusedEquate(), "?ToAddress");
    }
    ui.type("?ToAddress", "cfo@example.com").type("?ToName", "Chief Financial Officer");
    ui.type("?Subject", "March rows").type("?Text", "The rows you asked for.");
    ui.press("?Send");
    ASSERT_TRUE(ui.finished()) << ui.describe();
    // The address is an argument of its own after "--", so it cannot be taken for an option, and
    // -i keeps a line with a lone dot from ending the message.
    EXPECT_EQ(testing::fakeProgramArgs(sendmail), (std::vector<std::string>{"-i", "--", "cfo@example.com"}));
    const std::string mail = fileText(sendmail + ".stdin");
    EXPECT_NE(mail.find("Subject: March rows"), std::string::npos) << mail.substr(0, 600);
    EXPECT_NE(mail.find("VGhlIHJvd3MgeW91IGFza2VkIGZvci4="), std::string::npos) << "the text typed, base64-encoded";
    ASSERT_FALSE(preview->notices().empty());
    EXPECT_EQ(preview->notices().back(),
              (std::pair<std::string, std::string>{"E-mail Sent", "The report was sent to cfo@example.com."}));

    // Without a mail command the message waits in the outbox, and the user is told which file.
    setMailSettings({.sendmailCommand = "", .outboxFolder = scratch / "outbox", .fromAddress = ""});
    preview->answerButton("Email Report (pdf)");
    auto again = start(id);
    again.type("?ToAddress", "cfo@example.com").press("?Send");
    ASSERT_TRUE(again.finished()) << again.describe();
    const std::string saved = std::filesystem::directory_iterator(scratch / "outbox")->path().string();
    EXPECT_EQ(preview->notices().back().first, "E-mail Saved");
    EXPECT_NE(preview->notices().back().second.find(saved), std::string::npos) << preview->notices().back().second;

    // Cancelled: no PDF is made and nothing is sent or saved.
    std::filesystem::remove(sendmail + ".args");
    setMailSettings({.sendmailCommand = sendmail, .outboxFolder = scratch / "outbox", .fromAddress = ""});
    const size_t notices = preview->notices().size();
    preview->answerButton("Email Report (pdf)");
    auto cancelled = start(id);
    cancelled.press("?Cancel");
    ASSERT_TRUE(cancelled.finished()) << cancelled.describe();
    EXPECT_FALSE(std::filesystem::exists(sendmail + ".args"));
    EXPECT_EQ(preview->notices().size(), notices);
    // The message fields are globals that outlast the test; left filled, they would turn up in the
    // e-mail window of a later run.
    MM_TOADDRESS.set(Str<255>());
    MM_TONAME.set(Str<255>());
    MM_SUBJECT.set(Str<255>());
    setMailSettings({});
}

TEST_F(ReportRunTest, APdfIsNeverWrittenIntoTheProgramsOwnFolders) {
    const uint32_t id = addSet("Wanted", 3);
    preview->answerButton("Generate PDF File");
    auto ui = start(id);
    // The same path that the dialog proposes, but now the data folder is also the control folder,
    // so the run refuses it and ends without asking about viewing.
    ui.answerFile(folder.path().string() + "/Rows Listing.pdf");
    ASSERT_TRUE(ui.showsMessage());
    EXPECT_NE(ui.message().text.find("cannot be written"), std::string::npos) << ui.message().text;
    ui.answer(1);
    ASSERT_TRUE(ui.finished()) << ui.describe();
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "Rows Listing.pdf"));
}

TEST_F(ReportRunTest, ExportThisReportWritesTheRowsAndTheSetsParameters) {
    const uint32_t id = addSet("Wanted", 2, [](GLLIMITSRecord& s) {
        s.REPORT = "Transaction File Listing";
        s.SELECTEDFP = 1;
        s.FPFROM = 3;
        s.FPTO = 5;
        s.SELECTEDDATES = 1;
        s.DATEFROM = makeDate(1, 1, 2024);
        s.SELECTEDREF = 1;
        // The upper end is REFTO, which addSet has already set to the row count 2, and so the line
        // reads "Reference Numbers: 1 to 2". Limits with one end filled read "and later" or "up
        // to", as the dates and accounts do.
        s.REFFROM = 1;
        s.SELECTEDAMOUNTS = 1;
        s.AMOUNTFROM = 100;
        s.AMOUNTTO = 500;
        s.SELECTEDACCOUNTS = 1;
        s.AccountTo = "1999";
        s.SKIPINACTIVE = 1;
        s.NOJOBS = 1;
        s.NOEQUIPMENT = 1;
        s.JournalType = "A/P,C/R";
        // A limit with equal ends would read "Journal Number: 10", in the singular. It comes after
        // the twelfth line, so it must be missing from both the file and the page's footer.
        s.SELECTEDJOURNALS = 1;
        s.JOURNALFROM = 10;
        s.JOURNALTO = 10;
        s.ADJUSTINGENTRIES = 1;
        s.TRIALBALTYPE = "J";
        s.SELECTEDJOBS = 1;
        s.JobFrom = "J1";
        s.JobTo = "J9";
        s.CostCodeFrom = "0100";
        s.TYPEL = 1;
    });
    preview->answerButton("Export This Report");
    auto ui = start(id);
    ASSERT_EQ(ui.dialog().kind, HeadlessDisplay::Dialog::Kind::File);
    EXPECT_EQ(ui.dialog().file.title, "Save to what Filename?");
    const std::string file = scratch / "rows.txt";
    ui.answerFile(file);
    ASSERT_TRUE(ui.finished()) << ui.describe();
    const std::string expected =
        "Hillside Builders\nRows of Wanted\n\nRow\nWanted row 1\nWanted row 2\n\nReport Parameters:\n"
        "Fiscal Periods: 3 to 5\nTransaction Dates: 1/1/2024 and later\nReference Numbers: 1 to 2\n"
        "Amounts: 100.00 to 500.00\nAccounts: up to 1999\nSkip Inactive Accounts\nNo Jobs\nJobs: J1 to J9\n"
        "Cost Codes: 0100 and later\nCost Types: Labor\nNo Equipment\nJournal Types: A/P,C/R\n";
    EXPECT_EQ(fileText(file), expected);  // twelve lines; journal numbers, adjusting entries and job lines are cut
    EXPECT_EQ(shownRows().size(), 2u);
    const auto pages = preview->shown().back().pages;
    ASSERT_FALSE(pages.empty());
    EXPECT_NE(pages[0].findText("Journal Types: A/P,C/R"), nullptr);
    EXPECT_EQ(pages[0].findText("Journal Number: 10"), nullptr);
}

TEST_F(ReportRunTest, LandscapeSpreadsTheControlsAndBarsColourThreeBandsInSix) {
    const uint32_t id = addSet("Wanted", 8, [](GLLIMITSRecord& s) {
        s.ORIENTATION = "L";
        s.COLORBARS = 1;
        s.BarColor = 14155735;
    });
    auto ui = start(id);
    ASSERT_TRUE(ui.finished());
    const auto pages = preview->shown().back().pages;
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(pages[0].landscape);
    const TextRun* first = pages[0].findText("Wanted row 1");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->box.x, kListingLeft + 130);  // 100 spread by 1.3
    std::vector<int> fills;
    // A row without a bar leaves no box at all, so the list has five entries for eight rows; a box
    // for rows 4 to 6 would show up as an extra fill.
    for (const BoxRun& b : pages[0].boxes) fills.push_back(b.fill);
    EXPECT_EQ(fills, (std::vector<int>{14155735, 14155735, 14155735, 14155735, 14155735}));  // rows 1-3 and 7-8
}

TEST_F(ReportRunTest, TwoRunsAtOnceOnTwoThreadsMakeTwoSeparateReports) {
    const uint32_t first = addSet("First", 60);
    const uint32_t second = addSet("Second", 90);
    // One answer is used up by each preview, so two runs need two.
    preview->answerButton("Export This Report");
    preview->answerButton("Export This Report");
    auto a = start(first, false);  // each run has taken its set from REPORTFILTER
    auto b = start(second, false);
    // Lets both threads into tick at the same moment, so that the runs overlap and do not simply
    // follow one another.
    std::barrier together(2);
    auto runTo = [&together](TestDriver& ui, const std::string& file) {
        together.arrive_and_wait();
        ui.tick();
        ui.answerFile(file);
    };
    // The drivers go in by std::ref because std::thread would otherwise copy its arguments. The
    // joins below keep the drivers and the barrier alive until both threads are done with them.
    std::thread ta(runTo, std::ref(a), scratch / "first.txt");
    std::thread tb(runTo, std::ref(b), scratch / "second.txt");
    ta.join();
    tb.join();
    ASSERT_TRUE(a.finished() && b.finished());
    for (auto [file, title, rows] : {std::tuple{"first.txt", "First", 60}, std::tuple{"second.txt", "Second", 90}}) {
        const std::string text = fileText(scratch / file);
        EXPECT_EQ(text.find(std::string(title) == "First" ? "Second" : "First row"), std::string::npos) << file;
        EXPECT_NE(text.find(std::string(title) + " row " + std::to_string(rows) + "\n"), std::string::npos) << file;
        // Four lines up to the heading, the rows, then a blank line and "Report Parameters:" make
        // 66 lines for 60 rows and 96 for 90. No limit is selected in these sets, so no parameter
        // lines are added.
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 4 + rows + 2) << file;
    }
    const auto shown = preview->shown();
    ASSERT_EQ(shown.size(), 2u);
    // Both name their pages as every report does; a name still in use is never given twice, so each
    // run's text above holds only its own rows.
    for (const auto& report : shown)
        for (const std::string& f : report.pageFiles)
            EXPECT_TRUE(std::regex_match(std::filesystem::path(f).filename().string(), std::regex("[0-9]{8}\\.wmf")))
                << f;
}

TEST_F(ReportRunTest, TheSetsOwnTextFileIsWrittenTabbedAndOpenedAfterThePreview) {
    std::vector<std::vector<std::string>> started;
    // Records the command lines and starts nothing. The lambda refers to the local list, so the
    // starter is reset at the end of the test, before the list goes.
    setProgramStarter([&started](const std::vector<std::string>& argv) {
        started.push_back(argv);
        return 0;
    });
    const std::string file = scratch / "balances.txt";
    const uint32_t id = addSet("Wanted", 2, [&file](GLLIMITSRecord& s) {
        s.Filename = file;
        s.SELECTEDFP = 1;
        s.FPFROM = 3;
        s.FPTO = 3;
    });
    REPORTFILTER.set(Str<3000>(std::to_string(id)));
    // Timers stay off so that the progress window can be looked at before the first tick: the
    // percent text must be hidden from the start.
    UiDriver::Options paused;
    paused.runTimers = false;
    auto ui = TestDriver::start(PrintBalanceLikeReport, paused);
    EXPECT_FALSE(ui.visible("?Progress:PctText"));
    ui.tick();
    ASSERT_TRUE(ui.finished()) << ui.describe();
    EXPECT_EQ(fileText(file), "Account\tCash\t1,250.00\n" + std::string(300, 'x') + "\twhole\n");  // never cut short
    EXPECT_EQ(started, (std::vector<std::vector<std::string>>{{"xdg-open", file}}));
    const auto shown = preview->shown().back();
    EXPECT_EQ(shown.textFileName, "");
    EXPECT_EQ(shown.options, (std::array<int, 3>{1, 0, 1}));
    EXPECT_EQ(shown.pages[0].findText("Fiscal Period: 3"), nullptr);  // no limit lines in the footer

    // The file is there now: writing it is the set's job, so every run replaces it without asking.
    started.clear();
    // Cuts the file down to "Account", its first seven characters. A run that left the file alone
    // or added to its end would then fail the comparison with the full text.
    std::filesystem::resize_file(file, 7);
    auto again = TestDriver::start(PrintBalanceLikeReport);
    ASSERT_TRUE(again.finished()) << again.describe();
    EXPECT_EQ(fileText(file), "Account\tCash\t1,250.00\n" + std::string(300, 'x') + "\twhole\n");
    EXPECT_EQ(started, (std::vector<std::vector<std::string>>{{"xdg-open", file}}));
    started.clear();

    // A file of the program's own is refused: nothing written, nothing opened.
    LocalRecord<GLLIMITSRecord> set;
    set.rec.LimitID = id;
    // The stored set is fetched by its number first, so the update changes the file name and keeps
    // the other fields. REPORTFILTER still names this set, so the next run picks up the new path.
    ASSERT_EQ(set.file().tryFetch("KEYLIMITID"), 0);
    set.rec.Filename = (folder.path() / "balances.txt").string();
    ASSERT_EQ(set.file().tryUpdate(), 0);
    auto refused = TestDriver::start(PrintBalanceLikeReport);
    ASSERT_TRUE(refused.showsMessage());
    EXPECT_NE(refused.message().text.find("cannot be written"), std::string::npos) << refused.message().text;
    refused.answer(1);
    ASSERT_TRUE(refused.finished()) << refused.describe();
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "balances.txt"));
    EXPECT_TRUE(started.empty());
    setProgramStarter(nullptr);
}

TEST_F(ReportRunTest, TheExportEndsWithTheReportsOwnRowsOrAsManyLimitLinesAsItsRunSays) {
    const uint32_t id = addSet("Wanted", 1, [](GLLIMITSRecord& s) {
        s.REPORT = "Transaction File Listing";
        s.SELECTEDFP = 1;
        s.FPFROM = 3;
        s.FPTO = 5;
        s.SELECTEDREF = 1;
        s.REFFROM = 1;
        s.SKIPINACTIVE = 1;
    });
    REPORTFILTER.set(Str<3000>(std::to_string(id)));
    // Both procedures run on the same set. The first must end with its own rows in spite of the
    // limits; the second with two limit lines, so "Skip Inactive Accounts" is cut. REFFROM and the
    // row count are both 1, which gives the singular "Reference Number: 1".
    for (auto [procedure, closing] :
         {std::pair{&PrintBalanceLikeReport,
                    std::vector<std::string>{"", "Report Parameters:", "Fiscal Period: 3 (MAR24)"}},
          std::pair{
              &PrintRowsWithTwoClosingLines,
              std::vector<std::string>{"", "Report Parameters:", "Fiscal Periods: 3 to 5", "Reference Number: 1"}}}) {
        preview->answerButton("Export This Report");
        auto ui = TestDriver::start(procedure);
        ui.answerFile(scratch / (std::string(procedure == &PrintBalanceLikeReport ? "balances" : "rows") + ".txt"));
        ASSERT_TRUE(ui.finished()) << ui.describe();
        const std::vector<std::string> rows = lastRun().exportRows;
        // Must hold before the tail is taken: with fewer rows than expected closing rows, stepping
        // back from the end would go past the beginning.
        ASSERT_GE(rows.size(), closing.size());
        EXPECT_EQ(std::vector<std::string>(rows.end() - static_cast<long>(closing.size()), rows.end()), closing);
    }
}

}  // namespace
}  // namespace qrv
