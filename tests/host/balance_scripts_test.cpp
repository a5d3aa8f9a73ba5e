// The balance reports' procedures started from a user script on the demo company, as `qrvhost
// script` runs them: each list shows and opens its form, and the designer reports print their
// shipped definitions into the transcript, or a report file the user picks in the file dialog (as
// the menu's "... from a File..." entries start them).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "data/gltrans.h"
#include "frame/designer/designer_settings.h"
#include "tests/host/scripted_installation.h"
#include "runtime/records/database.h"
#include "support/ledger_company.h"

namespace qrv {
namespace {

class BalanceScripts : public test::ScriptedInstallation {
protected:
    void SetUp() override {
        ScriptedInstallation::SetUp();
        setShippedReportFolder(std::filesystem::path(QRV_SOURCE_DIR) / "designs");
    }
    void TearDown() override {
        setShippedReportFolder({});
        ScriptedInstallation::TearDown();
    }
    static std::string write(const std::string& name, const std::string& text) {
        const std::filesystem::path file = std::filesystem::path(dataFolder()) / name;
        std::ofstream(file) << text;
        return file.string();
    }
    static void seedLine(const char* description, const char* amount) {
        qrvtest::seedRecord<GLTRANSRecord>([&](GLTRANSRecord& t) {
            t.AccountNumber = "10100000";
            t.Description = description;
            t.Amount = Decimal::fromString(amount);
            t.Posted = 1;
        });
    }
};

TEST_F(BalanceScripts, EachListShowsAndOpensItsForm) {
    const std::vector<std::pair<std::string, std::string>> lists = {
        {"BROWSEGLTRIALBALANCELIMITS", "window \"Adding a Trial Balance Listing  (New)\""},
        {"BROWSEGLSUBSIDIARYLIMITS", "window \"Subsidiary Schedule  (New)\""},
        {"BROWSEGLCASHDISBURSEMENTLIMITS", "window \"Adding a Cash Disbursement Report  (New)\""},
        {"BROWSEGLACCOUNTLISTLIMITS", "window \"Chart of Accounts List  (New)\""},
        {"BROWSECHECKREGISTERLIMITS", "window \"Adding a Check Register Report  (New)\""},
    };
    for (const auto& [list, form] : lists) {
        EXPECT_EQ(run("start " + list + "\nshow\npress ?Insert\nshow\npress ?Cancel\npress ?Close\nwait\n"), 0)
            << transcript;
        EXPECT_TRUE(says(form)) << transcript;
    }
    EXPECT_EQ(run("start UPDATEGLACCOUNTLISTLIMITS insert\nshow\npress ?Cancel\nwait\n"), 0) << transcript;
    EXPECT_EQ(run("start UPDATECHECKREGISTERLIMITS insert\nshow\npress ?Cancel\nwait\n"), 0) << transcript;
}

TEST_F(BalanceScripts, TheDesignerReportsPrintTheirShippedDefinitions) {
    EXPECT_EQ(run("start PRINTACCOUNTLISTSC\nwait\n"), 0) << transcript;
    EXPECT_TRUE(says("preview PrintAccountListSC:")) << transcript;
    EXPECT_TRUE(says("Chart of Accounts")) << transcript;
    for (const char* report : {"PRINTGLTRANSSC", "PRINTTRIALBALANCESC", "PRINTGLDETAILSC", "PRINTCHECKREGISTERSC"})
        EXPECT_EQ(run(std::string("start ") + report + "\nshow\n"), 0) << report << transcript;
}

TEST_F(BalanceScripts, ADesignerReportPrintsAFileTheUserPicksAndRefusesOneOfAnotherType) {
    seedLine("Seeded line one", "12.50");
    seedLine("Seeded line two", "7.25");
    const std::string mine = write("mine.rpt",
                                   "QRVREPORT 1\ntype \"PrintGLTransSC\"\nname \"My Lines\"\norder \"GLT:RecordID\"\n"
                                   "band detail height=180\ntext \"Mine:\" x=0 width=600\n"
                                   "field GLT:Description x=700 width=3000 picture=\"@s30\"\n"
                                   "band reportfooter height=200\ntotal sum GLT:Amount x=700 width=1200 "
                                   "picture=\"@n-15.2\"\n");
    EXPECT_EQ(run("start PRINTGLTRANSSC/FILE\nfile " + mine + "\nwait\n"), 0) << transcript;
    EXPECT_TRUE(says("preview PrintGLTransSC:")) << transcript;
    EXPECT_TRUE(says("Mine:")) << transcript;
    EXPECT_TRUE(says("Seeded line one")) << transcript;
    EXPECT_TRUE(says("Seeded line two")) << transcript;
    EXPECT_TRUE(says("19.75")) << transcript;
    EXPECT_TRUE(says("PRINTGLTRANSSC/FILE ended: response 1 (completed)")) << transcript;

    const std::string other = write("detail.rpt", "QRVREPORT 1\ntype \"PrintGLDetailSC\"\nband detail\n");
    EXPECT_EQ(run("start PRINTGLTRANSSC/FILE\nfile " + other + "\nanswer OK\nwait\n"), 0) << transcript;
    EXPECT_TRUE(says("message \"Different report type\": " + other +
                     " File contain report of type \"PrintGLDetailSC\". Required report type: \"PrintGLTransSC\"!"))
        << transcript;
    EXPECT_FALSE(says("preview")) << transcript;
    EXPECT_TRUE(says("PRINTGLTRANSSC/FILE ended: response 2 (cancelled)")) << transcript;

    // A folder longer than the search path holds is refused before the report starts.
    const std::filesystem::path deep = std::filesystem::path(dataFolder()) / std::string(130, 'd');
    std::filesystem::create_directories(deep);
    EXPECT_EQ(run("start PRINTGLTRANSSC/FILE\nfile " + (deep / "mine.rpt").string() + "\nanswer OK\nwait\n"), 0)
        << transcript;
    EXPECT_TRUE(says("message \"Invalid File\": The report file's folder or name is too long.")) << transcript;
    EXPECT_FALSE(says("preview")) << transcript;

    // The menu's plain entry still prints the definition shipped with the program.
    EXPECT_EQ(run("start PRINTGLTRANSSC/PRINT\nwait\n"), 0) << transcript;
    EXPECT_TRUE(says("Posted Transactions")) << transcript;
    EXPECT_TRUE(says("Seeded line one")) << transcript;
}

// A limit-set report started with no set to print shows why, and the run still completes.
TEST_F(BalanceScripts, AReportThatHadNothingToPrintEndsCompleted) {
    for (const char* report : {"PRINTGLTRANS", "PRINTGLPROOF", "PRINTGLTRIALBALANCE"}) {
        EXPECT_EQ(run(std::string("start ") + report + "\nanswer OK\nwait\n"), 0) << report << transcript;
        EXPECT_TRUE(says("message \"Nothing to Print...\"")) << report << transcript;
        EXPECT_TRUE(says(std::string(report) + " ended: response 1 (completed)")) << report << transcript;
    }
}

// Each "Design ..." entry of the menu opens the definition its print entry prints, and the
// definition's file name typed at the designer's Open reaches it; once the design is saved, both
// entries reach the saved one.
TEST_F(BalanceScripts, EachDesignEntryOpensTheDefinitionItsPrintEntryPrints) {
    const std::vector<std::pair<std::string, std::string>> reports = {
        {"PRINTGLTRANSSC", "PrintGLTransSC"},
        {"PRINTTRIALBALANCESC", "PrintTrialBalanceSC"},
        {"PRINTACCOUNTLISTSC", "PrintAccountListSC"},
        {"PRINTGLDETAILSC", "PrintGLDetailSC"},
        {"PRINTCHECKREGISTERSC", "PrintCheckRegisterSC"},
    };
    const auto shippedName = [](const std::string& type) {
        std::ifstream in(std::filesystem::path(QRV_SOURCE_DIR) / "designs" / (type + ".rpt"));
        for (std::string line; std::getline(in, line);)
            if (line.starts_with("name \"")) return line.substr(6, line.size() - 7);
        return std::string();
    };
    const auto title = [](const std::string& name, const std::string& type) {
        return "window \"Report Designer - " + name + " (" + type + ")  " + type + ".rpt\"";
    };
    for (size_t i = 0; i < reports.size(); ++i) {
        const auto& [procedure, type] = reports[i];
        const std::string& other = reports[(i + 1) % reports.size()].second;
        SCOPED_TRACE(procedure);
        ASSERT_FALSE(shippedName(type).empty());
        EXPECT_EQ(run("start " + procedure + "/DESIGN\nshow\npress ?Open\nfile " + other +
                      ".rpt\nshow\npress ?Open\nfile " + type + ".rpt\nshow\npress ?Close\nwait\n"),
                  0)
            << transcript;
        const size_t designed = transcript.find(title(shippedName(type), type));
        const size_t opened = transcript.find(title(shippedName(other), other), designed);
        const size_t openedAgain = transcript.find(title(shippedName(type), type), opened);
        EXPECT_NE(designed, std::string::npos) << transcript;
        EXPECT_NE(opened, std::string::npos) << transcript;
        EXPECT_NE(openedAgain, std::string::npos) << transcript;
        EXPECT_FALSE(says("cannot be found")) << transcript;
    }

    // Saved, the design is what both entries reach.
    EXPECT_EQ(run("start PRINTACCOUNTLISTSC/DESIGN\ntype ?ReportName My Chart\npick ?Bands 1\npress ?AddText\n"
                  "type ?ItemText Saved Heading\npress ?Save\npress ?Close\nwait\n"),
              0)
        << transcript;
    // A shipped design's Save keeps it where its name is read from first: the installation's folder.
    EXPECT_TRUE(std::filesystem::exists(folders_->home() / "PrintAccountListSC.rpt"));
    EXPECT_EQ(run("start PRINTACCOUNTLISTSC/DESIGN\nshow\npress ?Close\nwait\n"), 0) << transcript;
    EXPECT_TRUE(says(title("My Chart", "PrintAccountListSC"))) << transcript;
    EXPECT_EQ(run("start PRINTACCOUNTLISTSC/PRINT\nwait\n"), 0) << transcript;
    EXPECT_TRUE(says("Saved Heading")) << transcript;
}

// The ledger's own databases are no report files: typed alone at the designer's Open, where a name is
// looked for in the report folders and the shipped definitions as well, or with their folder, they
// are refused before anything is read, and the design stays open as it was.
TEST_F(BalanceScripts, TheDesignersOpenNeverReadsALedgerDatabase) {
    const std::filesystem::path data(dataFolder()), control(controlFolder());
    ASSERT_TRUE(std::filesystem::exists(data / "company.sqlite"));
    ASSERT_TRUE(std::filesystem::exists(control / "control.sqlite"));
    std::string script = "start PRINTTRIALBALANCESC/DESIGN\n";
    for (const std::string& name :
         {std::string("company.sqlite"), std::string("company.sqlite-wal"), std::string("control.sqlite"),
          (data / "company.sqlite").string(), (control / "control.sqlite").string()})
        script += "press ?Open\nfile " + name + "\nanswer OK\n";
    EXPECT_EQ(run(script + "show\npress ?Close\nwait\n"), 0) << transcript;
    EXPECT_FALSE(says("Report Definition Error")) << transcript;
    EXPECT_FALSE(says("sqlite:")) << transcript;
    size_t refusals = 0;
    for (size_t at = transcript.find("message \"Invalid File\""); at != std::string::npos;
         at = transcript.find("message \"Invalid File\"", at + 1))
        ++refusals;
    EXPECT_EQ(refusals, 5u) << transcript;
    EXPECT_TRUE(says("window \"Report Designer - ")) << transcript;
    EXPECT_TRUE(says("(PrintTrialBalanceSC)  PrintTrialBalanceSC.rpt\"")) << transcript;
}

}  // namespace
}  // namespace qrv
