// The designer reports: their dictionaries as the reports give them, printing from the definition
// shipped with the program, a definition of another type refused, hostile definitions refused
// without harm, and a report designed in the designer window, saved, opened again, printed and
// read back from its PDF.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <fstream>

#include "frame/designer/designer_dictionary.h"
#include "frame/designer/designer_settings.h"
#include "pdf/page_files_pdf.h"
#include "tests/reports/balances/balance_ledger.h"
#include "reports/balances/designer_reports.h"
#include "runtime/values/clock.h"
#include "runtime/values/date.h"
#include "runtime/windows/event.h"
#include "runtime/reports/printer.h"
#include "runtime/reports/report_command.h"
#include "support/save_in_progress.h"
#include "support/write_faults.h"

namespace qrvtest {
namespace {

using Rows = std::vector<std::string>;

class DesignerReports : public BalanceLedger {
protected:
    void SetUp() override {
        BalanceLedger::SetUp();
        qrv::setShippedReportFolder(std::filesystem::path(QRV_SOURCE_DIR) / "designs");
        qrv::FRB_REPORTSEARCHPATH.set(qrv::Str<128>());
        qrv::FRB_REPORTFILENAME.set(qrv::Str<80>());
        qrv::FRB_REPORTEDITACTION = 0;
    }
    void TearDown() override {
        qrv::setShippedReportFolder({});
        BalanceLedger::TearDown();
    }
    static void name(const std::string& file, int action = 0) {
        qrv::FRB_REPORTFILENAME.set(qrv::Str<80>(file));
        qrv::FRB_REPORTEDITACTION = action;
    }
    void writeFile(const std::string& file, const std::string& text) { std::ofstream(folder.path() / file) << text; }
    // Starts a designer report; the caller answers what it shows. Its response goes to `response`.
    qrv::TestDriver start(const char* procedure) {
        response = 0;
        return qrv::TestDriver::start([this, name = std::string(procedure)] {
            qrv::ProcedureRegistry::instance().call(name);
            response = qrv::globalResponse();
        });
    }
    std::atomic<int> response{0};
    static std::string pdfText(const std::filesystem::path& pdf) {
        const std::string out = pdf.string() + ".txt";
        if (!qrv::runCommand({"sh", "-c", "pdftotext -layout \"$0\" \"$1\"", pdf.string(), out}).ok) return {};
        std::ifstream in(out);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Prints the report from its preview; the PDF the print queue received (in `output`).
    std::filesystem::path printedFromPreview(const char* procedure) {
        const qrv::PrinterSettings saved = qrv::Printer::instance().settings();
        qrv::Printer::instance().configure({"lp", "", output.path().string()});
        qrv::Printer::instance().setPageRenderer(qrv::writePageFilesPdf);
        preview->answer({.print = true, .pressed = {}, .copies = 0});
        auto ui = start(procedure);
        EXPECT_TRUE(ui.finished()) << ui.describe();
        EXPECT_TRUE(!preview->shown().empty() && preview->shown().back().buttons.empty());  // printed, no PDF button
        qrv::Printer::instance().setPageRenderer(nullptr);
        qrv::Printer::instance().configure(saved);
        for (const auto& e : std::filesystem::directory_iterator(output.path()))
            if (e.path().extension() == ".pdf") return e.path();
        ADD_FAILURE() << "nothing printed";
        return {};
    }
    static std::string repeated(const std::string& text, int times) {
        std::string out;
        for (int i = 0; i < times; ++i) out += text;
        return out;
    }
    qrv::test::ScratchFolder output;
};

TEST_F(DesignerReports, EachDictionaryIsTheTextItsReportHasAlwaysGiven) {
    const std::vector<std::pair<const char*, size_t>> lengths = {{"PrintGLTransSC", 1129},
                                                                 {"PrintTrialBalanceSC", 1519},
                                                                 {"PrintAccountListSC", 614},
                                                                 {"PrintGLDetailSC", 948},
                                                                 {"PrintCheckRegisterSC", 953}};
    for (const auto& [type, length] : lengths) {
        const qrv::DesignerMember& m = qrv::designerMember(type);
        EXPECT_EQ(m.dictionary.size(), length) << type;
        const auto d = qrv::DesignerDictionary::parse(m.dictionary);
        ASSERT_TRUE(d) << type;
        EXPECT_EQ(d->reportType(), type);
        EXPECT_TRUE(d->field("CompanyName"));
    }
    EXPECT_EQ(qrv::DesignerDictionary::parse(qrv::designerMember("PrintGLTransSC").dictionary)->fields().size(), 27u);
    EXPECT_EQ(qrv::designerMember("PrintGLTransSC").dictionary.substr(0, 60),
              "@ProcessedFiles|1|0|PrintGLTransSC||'GLTrans'|2|-1|GLTrans||");
}

TEST_F(DesignerReports, TheShippedDefinitionPrintsOnAFreshInstallation) {
    auto ui = start("PRINTGLTRANSSC");
    EXPECT_TRUE(ui.finished()) << ui.describe();
    EXPECT_EQ(response.load(), 1);
    EXPECT_EQ(texts("?GLT:AccountNumber"), (Rows{"1000", "4000", "5000"}));
    EXPECT_EQ(texts("?GLT:Amount"), (Rows{"1,000.00", "500.00", "250.00", "1,000.00", "250.00", "500.00"}));
    EXPECT_EQ(texts("?GLT:RecordID"), (Rows{"3", "2", "1"}));  // the count of each account's lines
    for (const char* type : {"PRINTTRIALBALANCESC", "PRINTACCOUNTLISTSC", "PRINTGLDETAILSC", "PRINTCHECKREGISTERSC"}) {
        auto other = start(type);
        EXPECT_TRUE(other.finished()) << type << other.describe();
    }
    EXPECT_EQ(texts("?GLT:CheckNo"), (Rows{"1001"}));  // the check register's default: lines with check numbers
}

// A designer report that finds nothing says so with the report's name as kept (64 characters), then
// that there is nothing to preview: the check register and posted transactions ask and inform, the
// detail stops and warns (as it warns of a report whose bands print nothing).
TEST_F(DesignerReports, NothingFoundSaysNoRecordsThenNothingToPreview) {
    const std::string report = "name \"Checks\"\nfilter \"GLT:CheckNo='no such check'\"\nband detail\n";
    const std::string checksName = "Checks" + std::string(58, ' ') + "\r\n\r\nNo records found!";
    struct Case {
        const char* type;
        const char* procedure;
        qrv::Icon noRecords, nothing;
    };
    for (const Case& c :
         {Case{"PrintCheckRegisterSC", "PRINTCHECKREGISTERSC", qrv::Icon::Question, qrv::Icon::Information},
          Case{"PrintGLTransSC", "PRINTGLTRANSSC", qrv::Icon::Question, qrv::Icon::Information},
          Case{"PrintGLDetailSC", "PRINTGLDETAILSC", qrv::Icon::Hand, qrv::Icon::Exclamation}}) {
        writeFile("none.rpt", "QRVREPORT 1\ntype \"" + std::string(c.type) + "\"\n" + report);
        name("none.rpt");
        auto ui = start(c.procedure);
        ASSERT_TRUE(ui.showsMessage()) << c.type;
        EXPECT_EQ(ui.message().title, "Report");
        EXPECT_EQ(ui.message().text, checksName);
        EXPECT_EQ(ui.message().icon, c.noRecords) << c.type;
        ui.answer(1);
        ASSERT_TRUE(ui.showsMessage()) << c.type;
        EXPECT_EQ(ui.message().title, "NOTE...");
        EXPECT_EQ(ui.message().text, "Nothing to Preview.");
        EXPECT_EQ(ui.message().icon, c.nothing) << c.type;
        ui.answer(1);
        EXPECT_FALSE(ui.showsMessage()) << ui.message().title << ": " << ui.message().text;
        EXPECT_TRUE(ui.finished()) << ui.describe();
        EXPECT_TRUE(preview->shown().empty());
    }
    writeFile("bandless.rpt", "QRVREPORT 1\ntype \"PrintGLDetailSC\"\nname \"Lines\"\n");
    name("bandless.rpt");
    auto ui = start("PRINTGLDETAILSC");
    ASSERT_TRUE(ui.showsMessage()) << ui.describe();
    EXPECT_EQ(ui.message().text, "Nothing to Preview.");
    EXPECT_EQ(ui.message().icon, qrv::Icon::Exclamation);
    ui.answer(1);
    EXPECT_FALSE(ui.showsMessage()) << ui.message().text;
    EXPECT_TRUE(ui.finished()) << ui.describe();
}

// The engine runs a designer report under a progress window of its own, captioned "Progress...".
TEST_F(DesignerReports, TheEnginesProgressWindowIsCaptionedProgress) {
    writeFile("none.rpt",
              "QRVREPORT 1\ntype \"PrintCheckRegisterSC\"\nname \"Checks\"\n"
              "filter \"GLT:CheckNo='no such check'\"\nband detail\n");
    name("none.rpt");
    auto ui = start("PRINTCHECKREGISTERSC");
    ASSERT_TRUE(ui.showsMessage()) << ui.describe();  // "No records found!", over the progress window
    EXPECT_EQ(ui.windowTitles(), Rows{"Progress..."});
    while (ui.showsMessage()) ui.answer(1);
    EXPECT_TRUE(ui.finished()) << ui.describe();
}

// Comment lines are skipped whatever they hold: quoted words with punctuation after them, a quote
// left open. The report prints, and the designer opens the file.
TEST_F(DesignerReports, ACommentLineHoldingQuotedWordsIsSkipped) {
    writeFile("commented.rpt",
              "QRVREPORT 1\n"
              "# Posted lines by \"account\", with their \"amounts\".\n"
              "type \"PrintGLTransSC\"\n"
              "  # \"Amount\": the line's; an \"open quote\n"
              "band detail\n"
              "field GLT:Amount picture=\"@n-15.2\"\n");
    name("commented.rpt");
    auto ui = start("PRINTGLTRANSSC");
    EXPECT_FALSE(ui.showsMessage()) << ui.message().text;
    EXPECT_TRUE(ui.finished()) << ui.describe();
    EXPECT_EQ(response.load(), 1);
    Rows amounts = texts("?GLT:Amount");
    std::sort(amounts.begin(), amounts.end());
    EXPECT_EQ(amounts, (Rows{"1,000.00", "1,000.00", "250.00", "250.00", "500.00", "500.00"}));
    name("commented.rpt", 1);
    auto design = start("PRINTGLTRANSSC");
    EXPECT_EQ(design.title(), "Report Designer -  (PrintGLTransSC)  commented.rpt");
    design.press("?Close");
    EXPECT_TRUE(design.finished());
}

TEST_F(DesignerReports, ADefinitionOfAnotherTypeIsRefused) {
    writeFile("detail.rpt", "QRVREPORT 1\ntype \"PrintGLDetailSC\"\nband detail\n");
    name("detail.rpt");
    auto ui = start("PRINTGLTRANSSC");
    ASSERT_TRUE(ui.showsMessage());
    EXPECT_EQ(ui.message().title, "Different report type");
    EXPECT_EQ(ui.message().text,
              "detail.rpt File contain report of type \"PrintGLDetailSC\". Required report type: \"PrintGLTransSC\"!");
    ui.answer("OK");
    EXPECT_TRUE(ui.finished());
    EXPECT_EQ(response.load(), 2);
    EXPECT_TRUE(preview->shown().empty());
    // In the designer the same file opens.
    name("detail.rpt", 1);
    auto design = start("PRINTGLTRANSSC");
    EXPECT_EQ(design.title(), "Report Designer - " + std::string() + " (PrintGLDetailSC)  detail.rpt");
    design.press("?Close");
    EXPECT_TRUE(design.finished());
}

// The report of posted transactions tells its troubles with a question mark (a report file of
// another type with a beep; a filter expression that cannot be worked out, with what working it out
// gave, which is nothing; no records), and "Nothing to Preview." with an information icon, each with
// the message box's own OK button. Its preview offers no buttons of its own, and the company name is
// bound as 40 characters.
TEST_F(DesignerReports, PostedTransactionsAskWithAQuestionMarkAndPreviewWithoutButtonsOfTheirOwn) {
    const std::string head = "QRVREPORT 1\ntype \"PrintGLTransSC\"\nname \"Lines\"\n";
    writeFile("detail.rpt", "QRVREPORT 1\ntype \"PrintGLDetailSC\"\nband detail\n");
    writeFile("fault.rpt", head + "filter \"=NOSUCH(1)\"\nband detail\nfield GLT:Amount\n");
    writeFile("bandless.rpt", head);
    struct Shown {
        std::string title, text;
        qrv::Icon icon;
        bool beep;
    };
    const std::vector<std::pair<const char*, std::vector<Shown>>> cases = {
        {"detail.rpt",
         {{"Different report type",
           "detail.rpt File contain report of type \"PrintGLDetailSC\". Required report type: \"PrintGLTransSC\"!",
           qrv::Icon::Question, true}}},
        {"fault.rpt",
         {{"", "Unknown function 'NOSUCH' (at character 2):|", qrv::Icon::Question, false},
          {"Report", "Lines" + std::string(59, ' ') + "\r\n\r\nNo records found!", qrv::Icon::Question, false},
          {"NOTE...", "Nothing to Preview.", qrv::Icon::Information, false}}},
        {"bandless.rpt", {{"NOTE...", "Nothing to Preview.", qrv::Icon::Information, false}}},
    };
    for (const auto& [file, messages] : cases) {
        name(file);
        auto ui = start("PRINTGLTRANSSC");
        for (const Shown& m : messages) {
            ASSERT_TRUE(ui.showsMessage()) << file << ": " << m.text << ui.describe();
            EXPECT_EQ(ui.message().title, m.title) << file;
            EXPECT_EQ(ui.message().text, m.text) << file;
            EXPECT_EQ(ui.message().icon, m.icon) << file << ": " << m.text;
            EXPECT_EQ(ui.message().beep, m.beep) << file;
            EXPECT_EQ(ui.message().buttons, std::vector<std::string>{"&OK"}) << file << ": " << m.text;
            ui.answer(1);
        }
        EXPECT_FALSE(ui.showsMessage()) << file << ": " << ui.message().text;
        EXPECT_TRUE(ui.finished()) << file << ui.describe();
    }
    EXPECT_TRUE(preview->shown().empty());

    qrv::COMPANYNAME.set(qrv::Str<50>(std::string(40, 'C') + " Inc."));
    name("");
    auto ui = start("PRINTGLTRANSSC");
    EXPECT_TRUE(ui.finished()) << ui.describe();
    ASSERT_EQ(preview->shown().size(), 1u);
    EXPECT_TRUE(preview->shown().back().buttons.empty());
    EXPECT_EQ(preview->shown().back().textFileName, "");
    EXPECT_EQ(texts("?CompanyName"), (Rows{std::string(40, 'C')}));
}

TEST_F(DesignerReports, HostileDefinitionsAreRefusedWithoutHarm) {
    const std::string head = "QRVREPORT 1\ntype \"PrintGLTransSC\"\nname \"Hostile\"\n";
    writeFile("shell.rpt", head + "filter \"=SYSTEM('touch /tmp/qrv-owned')\"\nband detail\nfield GLT:Amount\n");
    name("shell.rpt");
    auto ui = start("PRINTGLTRANSSC");
    ASSERT_TRUE(ui.showsMessage());
    EXPECT_NE(ui.message().text.find("Unknown function 'SYSTEM'"), std::string::npos) << ui.message().text;
    ui.answer("OK");
    ASSERT_TRUE(ui.showsMessage());
    EXPECT_EQ(ui.message().title, "Report");
    EXPECT_EQ(ui.message().text, "Hostile" + std::string(57, ' ') + "\r\n\r\nNo records found!");
    ui.answer("OK");
    ASSERT_TRUE(ui.showsMessage());
    EXPECT_EQ(ui.message().text, "Nothing to Preview.");
    ui.answer(1);
    EXPECT_FALSE(ui.showsMessage()) << ui.message().text;
    EXPECT_TRUE(ui.finished());
    EXPECT_FALSE(std::filesystem::exists("/tmp/qrv-owned"));

    const std::vector<std::pair<std::string, std::string>> refused = {
        {head + "filter \"=" + repeated("UPPER(", 40) + "'a'" + std::string(40, ')') + "\"\nband detail\n",
         "nested more than 32 levels"},
        {head + "filter \"" + std::string(3000, 'x') + "\"\n", "the filter is longer than 1024 characters"},
        {head + "band detail\nfield Secret:Password\n", "\"Secret:Password\", which this report does not offer"},
        {head + "order \"UNKNOWN:Field\"\nband detail\n", "order cannot be used"},
    };
    for (const auto& [text, reason] : refused) {
        writeFile("hostile.rpt", text);
        name("hostile.rpt");
        auto h = start("PRINTGLTRANSSC");
        ASSERT_TRUE(h.showsMessage()) << reason;
        EXPECT_NE(h.message().text.find(reason), std::string::npos) << h.message().text;
        while (h.showsMessage()) h.answer(1);
        EXPECT_TRUE(h.finished());
    }
    // A file outside the company's and the program's folders is never read.
    name("/etc/passwd");
    auto outside = start("PRINTGLTRANSSC");
    ASSERT_TRUE(outside.showsMessage());
    EXPECT_EQ(outside.message().text, "The report file must be in the program's or the company's folders.");
    outside.answer(1);
    EXPECT_TRUE(outside.finished());
}

TEST_F(DesignerReports, OneDesignerAtATime) {
    ASSERT_TRUE(qrv::takeDesigner());
    name("", 1);
    auto ui = start("PRINTGLTRANSSC");
    EXPECT_TRUE(ui.finished());
    EXPECT_EQ(response.load(), 2);
    qrv::releaseDesigner();
}

TEST_F(DesignerReports, DesignedInTheDesignerSavedOpenedAgainAndPrinted) {
    name("", 1);
    auto ui = start("PRINTGLTRANSSC");
    EXPECT_EQ(ui.title(), "Report Designer - New report (PrintGLTransSC)");
    EXPECT_EQ(ui.cell("?Bands", 2, 1), "Detail");
    auto dictionaryRow = [&](const std::string& field) {
        for (int r = 1; r <= ui.rowCount("?Dictionary"); ++r)
            if (ui.cell("?Dictionary", r, 2) == field) return r;
        return 0;
    };
    ui.pick("?Bands", 2);
    ui.pick("?Dictionary", dictionaryRow("GLT:Amount"));
    ui.press("?AddField");
    ui.pick("?Dictionary", dictionaryRow("GLT:AccountNumber"));
    ui.press("?AddField");
    EXPECT_EQ(ui.cell("?Bands", 4, 1), "    Field GLT:AccountNumber");
    EXPECT_EQ(ui.selectedRow("?Bands"), 4);
    ui.press("?MoveLeft");  // the account goes before the amount
    EXPECT_EQ(ui.cell("?Bands", 4, 2), "0, 820");
    EXPECT_EQ(ui.cell("?Bands", 3, 2), "920, 1000");
    ui.pick("?Bands", 3);
    ui.type("?Picture", "@n-15.2");
    ui.press("?SetPicture");
    EXPECT_EQ(ui.cell("?Bands", 3, 3), "@n-15.2");
    ui.type("?Picture", "@s99999");
    ui.press("?SetPicture");
    ASSERT_TRUE(ui.showsMessage());
    ui.answer("OK");
    ui.press("?Save");
    ui.answerFile((folder.path() / "mine.rpt").string());
    ui.press("?Close");
    EXPECT_TRUE(ui.finished()) << ui.describe();
    EXPECT_EQ(response.load(), 1);
    EXPECT_FALSE(qrv::designerOpen());

    name("mine.rpt", 1);
    auto again = start("PRINTGLTRANSSC");
    EXPECT_EQ(again.cell("?Bands", 3, 1), "    Field GLT:Amount");
    EXPECT_EQ(again.cell("?Bands", 3, 3), "@n-15.2");
    EXPECT_EQ(again.cell("?Bands", 4, 1), "    Field GLT:AccountNumber");
    again.press("?Close");
    EXPECT_TRUE(again.finished());
    EXPECT_EQ(response.load(), 2);  // nothing saved this time

    name("mine.rpt");
    const std::filesystem::path pdf = printedFromPreview("PRINTGLTRANSSC");
    EXPECT_EQ(texts("?GLT:AccountNumber"), (Rows{"1000", "4000", "5000", "1000", "1000", "4000"}));
    EXPECT_TRUE(qrv::runCommand({"sh", "-c", "qpdf --check \"$0\" > /dev/null", pdf.string()}).ok);
    const std::string text = pdfText(pdf);
    EXPECT_NE(text.find("1000"), std::string::npos) << text;
    EXPECT_NE(text.find("1,000.00"), std::string::npos) << text;
}

TEST_F(DesignerReports, TheCheckRegisterPrintsFromItsShippedDefinitionChangedInTheDesigner) {
    const std::filesystem::path shipped = qrv::shippedDefinition("PrintCheckRegisterSC");
    std::ifstream original(shipped);
    const std::string before(std::istreambuf_iterator<char>(original), {});
    name("PrintCheckRegisterSC.rpt", 1);
    auto ui = start("PRINTCHECKREGISTERSC");
    auto rowOf = [&](const char* list, int column, const std::string& text) {
        for (int r = 1; r <= ui.rowCount(list); ++r)
            if (ui.cell(list, r, column) == text) return r;
        return 0;
    };
    ASSERT_NE(rowOf("?Bands", 1, "Detail"), 0) << ui.describe();
    ui.pick("?Bands", rowOf("?Bands", 1, "Detail"));
    ui.pick("?Dictionary", rowOf("?Dictionary", 2, "GLT:JournalID"));
    ui.press("?AddField");
    ASSERT_NE(rowOf("?Bands", 1, "    Field GLT:JournalID"), 0) << ui.describe();
    ui.press("?Save");  // a shipped definition is saved under its name in the company's folder
    ui.press("?Close");
    EXPECT_TRUE(ui.finished()) << ui.describe();
    EXPECT_EQ(response.load(), 1);
    std::ifstream after(shipped);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(after), {}), before);  // the shipped file is untouched

    name("PrintCheckRegisterSC.rpt");
    auto print = start("PRINTCHECKREGISTERSC");
    EXPECT_TRUE(print.finished()) << print.describe();
    EXPECT_EQ(response.load(), 1);
    EXPECT_EQ(texts("?GLT:CheckNo"), (Rows{"1001"}));
    EXPECT_EQ(texts("?GLT:JournalID"), (Rows{"A/P"}));
}

TEST_F(DesignerReports, TotalsOfEveryKindStartAgainPerGroupOrRunOverTheReport) {
    // By hand: 1000 has 1,000.00, 500.00 and 250.00; 4000 has 1,000.00 and 250.00; 5000 has 500.00.
    writeFile("totals.rpt",
              "QRVREPORT 1\ntype \"PrintGLTransSC\"\nname \"Totals\"\norder \"GLT:AccountNumber, GLT:RecordID\"\n"
              "page portrait preview left=1000 right=1000\n"
              "band pageheader height=300\ndate x=0 width=1200 picture=\"@d2\"\n"
              "band groupfooter on=GLT:AccountNumber height=200\n"
              "total average GLT:Amount x=0 width=1000 picture=\"@n-15.2\"\n"
              "total min GLT:Amount x=1100 width=1000 picture=\"@n-15.2\"\n"
              "total max GLT:Amount x=2200 width=1000 picture=\"@n-15.2\"\n"
              "total sum GLT:Amount x=3300 width=1000 picture=\"@n-15.2\" reset=report\n");
    name("totals.rpt");
    const qrv::ScopedClock clock(qrv::makeDate(4, 15, 2025), 1);
    auto ui = start("PRINTGLTRANSSC");
    EXPECT_TRUE(ui.finished()) << ui.describe();
    EXPECT_EQ(texts("?GLT:Amount"), (Rows{"583.33", "250.00", "1,000.00", "1,750.00",  //
                                          "625.00", "250.00", "1,000.00", "3,000.00",  //
                                          "500.00", "500.00", "500.00", "3,500.00"}));
    EXPECT_EQ(texts("?Item"), (Rows{"4/15/2025"}));
    const std::vector<qrv::Page> pages = previewedPages();
    ASSERT_FALSE(pages.empty());
    for (const qrv::TextRun& t : pages.front().texts) {
        if (t.control == "?Item") { EXPECT_GE(t.box.x, 1000) << "the left margin"; }
    }
}

// The row of a list whose column holds the text; 0 when none does.
int rowOf(const qrv::UiDriver& ui, const char* list, int column, const std::string& text) {
    for (int r = 1; r <= ui.rowCount(list); ++r)
        if (ui.cell(list, r, column) == text) return r;
    return 0;
}

TEST_F(DesignerReports, AGroupATotalAHeadingAColumnAndThePageLaidOutByTheUserPrint) {
    name("", 1);
    auto ui = start("PRINTGLTRANSSC");
    auto pickField = [&](const char* field) { ui.pick("?Dictionary", rowOf(ui, "?Dictionary", 2, field)); };
    // The heading: a text in the page header, its words typed.
    ui.pick("?Bands", rowOf(ui, "?Bands", 1, "Page Header"));
    ui.press("?AddText");
    ui.type("?ItemText", "Lines by Account");
    ui.check("?Bold", true);
    EXPECT_EQ(ui.cell("?Bands", 2, 1), "    Text \"Lines by Account\"");
    // The columns of the detail band.
    ui.pick("?Bands", rowOf(ui, "?Bands", 1, "Detail"));
    pickField("GLT:AccountNumber");
    ui.press("?AddField");
    pickField("GLT:Amount");
    ui.press("?AddField");
    // The amount column moved and made wider by typing, then a step to the right with Ctrl+Right.
    ui.type("?ItemX", "3000");
    ui.type("?ItemWidth", "1500");
    ui.choose("?Align", "Right");
    ui.key("?Bands", qrv::Key::Ctrl + qrv::Key::Right);
    const int amount = rowOf(ui, "?Bands", 1, "    Field GLT:Amount");
    EXPECT_EQ(ui.cell("?Bands", amount, 2), "3100, 1500");
    // A group footer on the account, with the sum of the amounts.
    pickField("GLT:AccountNumber");
    ui.choose("?BandKind", "Group Footer");
    ui.press("?AddBand");
    EXPECT_EQ(ui.cell("?Bands", ui.selectedRow("?Bands"), 1), "Group Footer (GLT:AccountNumber)");
    EXPECT_EQ(ui.selectedRow("?Bands"), amount + 1);  // after the detail band, before the page footer
    pickField("GLT:Amount");
    ui.press("?AddTotal");
    EXPECT_EQ(ui.cell("?Bands", ui.selectedRow("?Bands"), 1), "    Sum of GLT:Amount");
    ui.type("?ItemX", "3100");
    ui.type("?ItemWidth", "1500");
    // The order, a filter the evaluator refuses (and one it takes), and the page.
    ui.type("?Order", "GLT:AccountNumber, GLT:RecordID");
    ui.type("?Order", "GLT:Nothing");
    ASSERT_TRUE(ui.showsMessage());
    EXPECT_EQ(ui.message().text, "The order names \"GLT:Nothing\", which this report does not offer.");
    ui.answer("OK");
    ui.type("?Filter", "=NOSUCH(1)");
    ASSERT_TRUE(ui.showsMessage());
    EXPECT_NE(ui.message().text.find(":|NOSUCH(1)"), std::string::npos) << ui.message().text;
    ui.answer("OK");
    EXPECT_EQ(ui.text("?Filter"), "");
    ui.type("?Filter", "='GLT:Amount >= 0'");
    EXPECT_FALSE(ui.showsMessage());
    ui.type("?ReportName", "Lines by Account");
    ui.check("?Landscape", true);
    // Undo takes back the last change only.
    ui.pick("?Bands", 2);
    ui.type("?ItemText", "Oops");
    EXPECT_EQ(ui.cell("?Bands", 2, 1), "    Text \"Oops\"");
    ui.press("?Undo");
    EXPECT_EQ(ui.cell("?Bands", 2, 1), "    Text \"Lines by Account\"");
    EXPECT_FALSE(ui.enabled("?Undo"));
    // The preview prints the design as it stands, unsaved.
    ui.press("?Preview");
    EXPECT_EQ(texts("?Item"), (Rows{"Lines by Account"}));
    // Closing a changed design asks; Cancel stays, Yes saves.
    ui.press("?Close");
    ASSERT_TRUE(ui.showsMessage());
    EXPECT_EQ(ui.message().text, "Save changes?");
    ui.answer("Cancel");
    EXPECT_FALSE(ui.finished());
    ui.press("?Close");
    ui.answer("Yes");
    ui.answerFile((folder.path() / "lines.rpt").string());
    EXPECT_TRUE(ui.finished()) << ui.describe();
    EXPECT_EQ(response.load(), 1);

    // Opened again it is the same design; closed unchanged it asks nothing.
    name("lines.rpt", 1);
    auto again = start("PRINTGLTRANSSC");
    EXPECT_EQ(again.title(), "Report Designer - Lines by Account (PrintGLTransSC)  lines.rpt");
    EXPECT_NE(rowOf(again, "?Bands", 1, "Group Footer (GLT:AccountNumber)"), 0);
    EXPECT_EQ(again.text("?Order"), "GLT:AccountNumber, GLT:RecordID");
    again.press("?Close");
    EXPECT_TRUE(again.finished());

    // Printed from the preview (the print queue takes a PDF): the heading, each account's lines and
    // their sum (by hand: 1000: 1,000.00 + 500.00 + 250.00; 4000: 1,000.00 + 250.00; 5000: 500.00),
    // on a landscape page.
    name("lines.rpt");
    const std::filesystem::path pdf = printedFromPreview("PRINTGLTRANSSC");
    EXPECT_EQ(texts("?GLT:Amount"),
              (Rows{"1,000.00", "500.00", "250.00", "1,750.00", "1,000.00", "250.00", "1,250.00", "500.00", "500.00"}));
    const std::string text = pdfText(pdf);
    EXPECT_NE(text.find("Lines by Account"), std::string::npos) << text;
    EXPECT_NE(text.find("1,750.00"), std::string::npos) << text;
    EXPECT_NE(text.find("1,250.00"), std::string::npos) << text;
    const std::string info = pdf.string() + ".info";
    ASSERT_TRUE(qrv::runCommand({"sh", "-c", "pdfinfo \"$0\" > \"$1\"", pdf.string(), info}).ok);
    std::ifstream in(info);
    const std::string pages(std::istreambuf_iterator<char>(in), {});
    EXPECT_NE(pages.find("792 x 612 pts"), std::string::npos) << pages;
}

TEST_F(DesignerReports, EveryElementIsSetInTheWindowAndWrittenToTheFile) {
    name("", 1);
    auto ui = start("PRINTGLTRANSSC");
    auto pickField = [&](const char* field) { ui.pick("?Dictionary", rowOf(ui, "?Dictionary", 2, field)); };
    auto pickRow = [&](const std::string& caption) {
        const int row = rowOf(ui, "?Bands", 1, caption);
        ASSERT_NE(row, 0) << caption << "\n" << ui.describe();
        ui.pick("?Bands", row);
    };
    // Bands: a group header on the journal, then a second detail band moved before the first, and a
    // report footer; the page footer removed with its item.
    pickField("GLT:JournalID");
    ui.choose("?BandKind", "Group Header");
    ui.press("?AddBand");
    ui.type("?BandHeight", "300");
    pickField("GLT:AccountNumber");
    ui.press("?UseField");  // the group breaks on the account instead
    EXPECT_EQ(ui.cell("?Bands", ui.selectedRow("?Bands"), 1), "Group Header (GLT:AccountNumber)");
    ui.type("?BreakOn", "GLT:Nothing");
    ASSERT_TRUE(ui.showsMessage());
    ui.answer("OK");
    ui.choose("?BandKind", "Report Footer");
    ui.press("?AddBand");
    ui.press("?AddDate");
    ui.press("?AddPageNumber");
    ui.press("?Earlier");  // the page number before the date in the list
    ui.press("?AddLine");
    ui.press("?Remove");
    pickRow("Page Footer");
    ui.press("?Remove");
    pickRow("Group Header (GLT:AccountNumber)");
    ui.press("?Later");  // below the detail band now, and back
    ui.press("?Earlier");
    // Totals in the report footer, each added as a sum: one made a count, one an average running
    // over the report and then a maximum.
    pickRow("Report Footer");
    pickField("GLT:RecordID");
    ui.press("?AddTotal");
    EXPECT_EQ(ui.cell("?Bands", ui.selectedRow("?Bands"), 1), "    Sum of GLT:RecordID");
    ui.choose("?TotalKind", "Count");
    pickField("GLT:Amount");
    ui.press("?AddTotal");
    ui.choose("?TotalKind", "Average");
    ui.choose("?TotalReset", "Report");
    EXPECT_EQ(ui.cell("?Bands", ui.selectedRow("?Bands"), 1), "    Average of GLT:Amount (report)");
    ui.choose("?TotalKind", "Maximum");
    ui.type("?Picture", "@n12.2");
    ui.press("?SetPicture");
    ui.type("?ItemY", "40");
    ui.type("?ItemHeight", "170");
    ui.type("?Step", "50");
    ui.press("?NudgeDown");
    ui.press("?NudgeRight");
    ui.key("?Bands", qrv::Key::Ctrl + qrv::Key::Up);
    ui.type("?ItemX", "abc");
    ASSERT_TRUE(ui.showsMessage());
    EXPECT_EQ(ui.message().text, "Type a whole number from 0 to 50000.");
    ui.answer("OK");
    // The page: legal paper, margins.
    ui.choose("?Paper", "Legal 8 1/2 x 14 in");
    ui.type("?MarginLeft", "750");
    ui.type("?MarginBottom", "250");
    ui.type("?MarginTop", "9999");
    ASSERT_TRUE(ui.showsMessage());
    ui.answer("OK");
    ui.press("?SaveAs");
    ui.answerFile((folder.path() / "every.rpt").string());
    // Saved under a name, the copy is also handed to the user (a download in the browser).
    const std::vector<qrv::OfferedFile> offered = ui.display().offeredFiles();
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_EQ(offered[0].path, (folder.path() / "every.rpt").string());
    ui.press("?Close");
    EXPECT_TRUE(ui.finished()) << ui.describe();

    std::ifstream in(folder.path() / "every.rpt");
    const std::string text(std::istreambuf_iterator<char>(in), {});
    EXPECT_EQ(text,
              "QRVREPORT 1\n"
              "type \"PrintGLTransSC\"\n"
              "name \"New report\"\n"
              "filter \"\"\n"
              "order \"\"\n"
              "page portrait preview paper=5 left=750 top=500 right=500 bottom=250\n"
              "band pageheader height=400\n"
              "band groupheader on=GLT:AccountNumber height=300\n"
              "band detail height=180\n"
              "band reportfooter height=180\n"
              "pageno x=1300 y=0 width=500 height=160 picture=\"@n5\"\n"
              "date x=0 y=0 width=1200 height=160 picture=\"@d2\"\n"
              "total count GLT:RecordID x=1900 y=0 width=880 height=160 picture=\"@n13\" align=right\n"
              "total max GLT:Amount x=2930 y=40 width=1000 height=170 picture=\"@n12.2\" align=right reset=report\n");
}

TEST_F(DesignerReports, ASaveWhoseWriteFailsKeepsTheFileThatWasThere) {
    writeFile("kept.rpt", "QRVREPORT 1\ntype \"PrintGLTransSC\"\nname \"Kept\"\nband detail\n");
    const std::string before = "QRVREPORT 1\ntype \"PrintGLTransSC\"\nname \"Kept\"\nband detail\n";
    name("kept.rpt", 1);
    auto ui = start("PRINTGLTRANSSC");
    ui.type("?ReportName", "Changed Name That Makes The File Longer Than The Limit Allows");
    {
        // The disk takes no more than 64 bytes of any file: the new text cannot be written whole.
        const FileSizeLimit limit(64);
        ui.press("?Save");
    }
    ASSERT_TRUE(ui.showsMessage());
    EXPECT_EQ(ui.message().text, "The report could not be saved as " + (folder.path() / "kept.rpt").string() +
                                     "; the file there is unchanged.");
    ui.answer("OK");
    std::ifstream in(folder.path() / "kept.rpt");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), before);
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        EXPECT_EQ(entry.path().filename().string().rfind(".kept.rpt", 0), std::string::npos) << "left behind";
    // Opening another report asks first too; Cancel keeps the design as it is.
    ui.press("?Open");
    ASSERT_TRUE(ui.showsMessage());
    EXPECT_EQ(ui.message().text, "Save changes?");
    ui.answer("Cancel");
    EXPECT_EQ(ui.text("?ReportName"), "Changed Name That Makes The File Longer Than The Limit Allows");
    ui.press("?Close");
    ASSERT_TRUE(ui.showsMessage());
    ui.answer("No");
    EXPECT_TRUE(ui.finished());
    EXPECT_EQ(response.load(), 2);
}

// A designer killed while it saved a report left its hidden temporary file beside it: the next save
// of that report removes it, and the saved report holds the new design.
TEST_F(DesignerReports, TheNextSaveRemovesWhatADesignerKilledDuringSaveLeft) {
    const std::string design = "QRVREPORT 1\ntype \"PrintGLTransSC\"\nname \"Kept\"\nband detail\n";
    writeFile("kept.rpt", design);
    std::filesystem::path leftover;
    {
        SaveInProgress killed(folder.path() / "kept.rpt", std::string(93 * 1024, 'd'), "");
        ASSERT_FALSE(killed.temporaryFile().empty());
        killed.kill();
        leftover = killed.temporaryFile();
    }
    ASSERT_TRUE(std::filesystem::exists(leftover));
    name("kept.rpt", 1);
    auto ui = start("PRINTGLTRANSSC");
    ui.type("?ReportName", "Kept and Changed");
    ui.press("?Save");
    ui.press("?Close");
    EXPECT_TRUE(ui.finished()) << ui.describe();
    EXPECT_FALSE(std::filesystem::exists(leftover));
    std::ifstream in(folder.path() / "kept.rpt");
    EXPECT_NE(std::string(std::istreambuf_iterator<char>(in), {}).find("name \"Kept and Changed\""), std::string::npos);
}

}  // namespace
}  // namespace qrvtest
