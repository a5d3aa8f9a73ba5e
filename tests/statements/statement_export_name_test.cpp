// A statement's text file named without a folder lies in the installation's folder for the user's
// files, as every typed file name does.
#include <gtest/gtest.h>

#include "runtime/files/user_file_name.h"
#include "statements/statement_options.h"

namespace {

using namespace qrv;

TEST(StatementExportName, ATypedNameWithoutAFolderLiesInTheUserFilesFolder) {
    setUserFilesFolder("/srv/ledger");
    struct Reset {
        ~Reset() { setUserFilesFolder({}); }
    } reset;
    GLLIMITSRecord set;
    set.INCLUDECLEARED = 1;
    set.Filename = "exports/balance.txt";
    EXPECT_EQ(statementOptions(set, CompanyStatementSetup{}).exportPath, "/srv/ledger/exports/balance.txt");
    set.Filename = "/tmp/balance.txt";
    EXPECT_EQ(statementOptions(set, CompanyStatementSetup{}).exportPath, "/tmp/balance.txt");
}

}  // namespace
