// A statement set's own text file ("Export to Text File:") is the set's to write: every print
// writes it again over what is there, without a question.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "pdf/library_document.h"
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

}  // namespace
}  // namespace qrvtest
