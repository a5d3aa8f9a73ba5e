// A statement's text file ("Export to Text File:" of its limit set) named by a user at the browser
// follows the rule of the file dialog: a name outside the installation, in its own folders or among
// another session's files is refused with a message and nothing is written there; a name inside it
// is written.
#include <gtest/gtest.h>

#include <filesystem>

#include "pdf/library_document.h"
#include "runtime/values/text.h"
#include "support/browser_user_files.h"
#include "tests/statements/statement_company.h"

namespace qrvtest {
namespace {

class StatementTextFileName : public StatementCompany {};

TEST_F(StatementTextFileName, AtTheBrowserAFileTheUserMayNotNameIsRefusedAndLeftAlone) {
    BrowserUserFiles browser;
    expectTextFilesRefused(browser, "PRINTGLFINDEPTBUDGET", "balance.txt", [](const std::string& typed) {
        return addStatementSet([&](qrv::GLLIMITSRecord& s) {
            s.INCLUDECLEARED = 1;
            s.Filename = typed;
        });
    });
    qrv::setProgramStarter([](const std::vector<std::string>&) { return 0; });  // the file is not opened
    std::filesystem::create_directories(browser.home() / "reports");
    run("PRINTGLFINDEPTBUDGET", addStatementSet([](qrv::GLLIMITSRecord& s) {
            s.INCLUDECLEARED = 1;
            s.Filename = "reports/balance.txt";
        }));
    EXPECT_NE(textOf(browser.home() / "reports" / "balance.txt").find("Total Assets"), std::string::npos);
    qrv::setProgramStarter({});
}

}  // namespace
}  // namespace qrvtest
