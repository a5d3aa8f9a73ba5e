// The statement file's name as a user types it: a path inside the installation's folder, as the
// file dialog shows it, is read from there and not from the program's working folder.
#include <gtest/gtest.h>

#include "bankrec/bankrec_procedures.h"
#include "data/glmaster.h"
#include "runtime/records/local_record.h"
#include "runtime/files/user_file_name.h"
#include "suite/services/session_globals.h"
#include "support/test_driver.h"
#include "tests/bankrec/bank_company.h"

namespace {

using namespace qrv;
using namespace qrvtest;

TEST(StatementFileName, ANameTypedAsTheDialogShowsItIsReadFromTheInstallationsFolder) {
    BankCompany company;
    CURRENTFISCALPERIOD = 1;
    company.post({.side = 'C', .amount = "200.00", .date = makeDate(1, 5, 2024), .checkNo = "1001"});
    std::filesystem::create_directories(company.folder() / "bank");
    company.writeFile("bank/checking-dec.ofx",
                      sgmlStatement(sgmlTransaction("20240105", "-200.00", "F1", "001001", "Check"), "800.00"));
    setUserFilesFolder(company.folder());
    struct Reset {
        ~Reset() { setUserFilesFolder({}); }
    } reset;
    {
        LocalRecord<GLMASTERRecord> m;
        m.rec.AccountNumber = "1000";
        ASSERT_EQ(m.file().tryFetch("KEYACCOUNT"), 0);
        m.rec.AUTORECONCILE = 1;
        m.rec.BankFilename = "bank/checking-dec.ofx";
        ASSERT_EQ(m.file().tryUpdate(), 0);
    }
    TestDriver ui = TestDriver::start("BROWSEGLREC");
    ui.pick("?Browse:1", 1).press("?Reconcile");
    ui.press("?Next");  // imports the statement file
    EXPECT_FALSE(ui.showsMessage());
    EXPECT_TRUE(ui.visible("?StatementLines"));
    EXPECT_EQ(ui.rowCount("?StatementLines"), 1);
}

}  // namespace
