// A statement set's own text file ("Export to Text File:") is the set's to write: every print
// writes it again over what is there, without a question.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "data/glstmt.h"
#include "pdf/library_document.h"
#include "runtime/records/local_record.h"
#include "suite/services/call_globals.h"
#include "support/browser_user_files.h"
#include "support/scratch_folder.h"
#include "support/test_driver.h"
#include "tests/statements/statement_company.h"

namespace qrvtest {
namespace {

class StatementTextFile : public StatementCompany {
protected:
    void SetUp() override {
        StatementCompany::SetUp();
        qrv::setProgramStarter([this](const std::vector<std::string>& argv) {
            opened.push_back(argv.back());
            return 0;
        });
    }
    void TearDown() override {
        qrv::setProgramStarter({});
        StatementCompany::TearDown();
    }

    qrv::test::ScratchFolder exports;
    std::vector<std::string> opened;
};

TEST_F(StatementTextFile, EveryPrintWritesTheSetsFileAgainWithoutAsking) {
    const std::string file = (exports.path() / "balance.txt").string();
    const uint32_t set = addStatementSet([&](qrv::GLLIMITSRecord& s) {
        s.INCLUDECLEARED = 1;
        s.Filename = file;
    });
    run("PRINTGLFINDEPTBUDGET", set);
    const std::string first = textOf(file);
    ASSERT_NE(first.find("Total Assets"), std::string::npos);
    std::ofstream(file, std::ios::trunc) << "last month's figures";

    qrv::REPORTFILTER.set(qrv::Str<3000>(std::to_string(set)));
    auto again = qrv::TestDriver::start("PRINTGLFINDEPTBUDGET");
    EXPECT_FALSE(again.showsMessage()) << again.message().text;
    ASSERT_TRUE(again.finished()) << again.describe();
    EXPECT_EQ(textOf(file), first);
    EXPECT_EQ(opened, (std::vector<std::string>{file, file}));
}

// A text file that cannot be written (its folder is not there) is told as a failed copy to the
// set's file name, in the runtime's plain box: no caption, no icon, OK alone; the print stands.
TEST_F(StatementTextFile, AFileThatCannotBeWrittenIsToldInAPlainBox) {
    const std::string file = (exports.path() / "gone" / "statement.txt").string();
    for (const char* procedure : {"PRINTGLFINDEPTBUDGET", "PRINTTRENDSTATEMENT"}) {
        const uint32_t set = addStatementSet([&](qrv::GLLIMITSRecord& s) {
            s.SELECTEDJOURNALS = std::string(procedure) == "PRINTTRENDSTATEMENT" ? 1 : 0;
            s.INCLUDECLEARED = 1;
            s.Filename = file;
        });
        qrv::REPORTFILTER.set(qrv::Str<3000>(std::to_string(set)));
        auto ui = qrv::TestDriver::start(procedure);
        ASSERT_TRUE(ui.showsMessage()) << procedure << "\n" << ui.describe();
        EXPECT_EQ(ui.message().text, std::string(std::strerror(ENOENT)) + "Copying File") << procedure;
        EXPECT_EQ(ui.message().title, "") << procedure;
        EXPECT_EQ(ui.message().icon, qrv::Icon::None) << procedure;
        EXPECT_EQ(ui.message().buttons, std::vector<std::string>{"&OK"}) << procedure;
        ui.answer(1);
        ASSERT_TRUE(ui.finished()) << procedure << "\n" << ui.describe();
        EXPECT_FALSE(std::filesystem::exists(file)) << procedure;
    }
    EXPECT_TRUE(opened.empty());
}

// The trend statement writes every row of its text file, blank ones before the first text too:
// with the income statement's page heading blank, the file begins with an empty line.
TEST_F(StatementTextFile, TheTrendsFileKeepsItsLeadingBlankRows) {
    {
        qrv::LocalRecord<qrv::GLGROUPRecord> g;
        g.file().set("KeySortID");
        while (g.file().tryNext() == 0 && g.rec.STATEMENTSTART != 1) {}
        ASSERT_EQ(g.rec.STATEMENTSTART, 1);
        g.rec.Description = "";
        ASSERT_EQ(g.file().tryUpdate(), 0);
    }
    const std::string file = (exports.path() / "trend.txt").string();
    addStatementSet([&](qrv::GLLIMITSRecord& s) {
        s.SELECTEDJOURNALS = 1;
        s.INCLUDECLEARED = 1;
        s.Filename = file;
    });
    auto ui = qrv::TestDriver::start("BROWSEGLFINANCIALLIMITS");
    ui.press("?Print");
    ui.press("?Close");
    ASSERT_TRUE(ui.finished()) << ui.describe();
    std::ifstream in(file);
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_EQ(line, std::string(14, '\t'));
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_TRUE(line.ends_with("\tTotal")) << line;  // the column headings
}

}  // namespace
}  // namespace qrvtest
