// A statement's text file named without a folder lies in the installation's folder for the user's
// files, as every typed file name does: the set's name is kept as the user typed it, and the text
// file finds it there when it is written.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "frame/report_text_file.h"
#include "runtime/files/user_file_name.h"
#include "statements/statement_options.h"
#include "support/scratch_folder.h"

namespace {

using namespace qrv;

TEST(StatementExportName, ATypedNameWithoutAFolderLiesInTheUserFilesFolder) {
    test::ScratchFolder home;
    std::filesystem::create_directories(home.path() / "exports");
    setUserFilesFolder(home.path());
    struct Reset {
        ~Reset() { setUserFilesFolder({}); }
    } reset;
    GLLIMITSRecord set;
    set.INCLUDECLEARED = 1;
    set.Filename = "exports/balance.txt";
    const StatementOptions options = statementOptions(set, CompanyStatementSetup{});
    EXPECT_EQ(options.exportPath, "exports/balance.txt");
    ReportTextFile file;
    file.setPath(options.exportPath);
    file.addRow({"Cash", "100.00"});
    ASSERT_TRUE(file.write());
    std::ifstream written(home.path() / "exports" / "balance.txt");
    std::ostringstream text;
    text << written.rdbuf();
    EXPECT_EQ(text.str().substr(0, 11), "Cash\t100.00");
}

}  // namespace
