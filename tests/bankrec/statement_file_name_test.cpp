// The statement file's name as a user types it: a path inside the installation's folder, as the
// file dialog shows it, is read from there and not from the program's working folder; at the
// browser, a name outside it, in its own folders or among another session's files is refused with
// a message and nothing of that file is read.
#include <gtest/gtest.h>

#include <fstream>

#include "bankrec/bankrec_procedures.h"
#include "data/glmaster.h"
#include "runtime/records/local_record.h"
#include "runtime/files/user_file_name.h"
#include "suite/services/session_globals.h"
#include "support/browser_user_files.h"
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

TEST(StatementFileName, AtTheBrowserANameTheUserMayNotGiveIsRefusedAndNothingIsRead) {
    BankCompany company;
    CURRENTFISCALPERIOD = 1;
    company.post({.side = 'C', .amount = "200.00", .date = makeDate(1, 5, 2024), .checkNo = "1001"});
    BrowserUserFiles browser;
    company.reconcileFrom("");
    const std::string statement =
        sgmlStatement(sgmlTransaction("20240105", "-200.00", "F1", "001001", kSecretLine), "800.00");
    TestDriver ui = TestDriver::start("BROWSEGLREC", browser.options());
    ui.pick("?Browse:1", 1).press("?Reconcile");
    ui.press("?Next");
    ASSERT_TRUE(ui.visible("?StatementLines")) << ui.describe();
    for (const BrowserUserFiles::Forbidden& f : browser.forbidden("dec.ofx", statement)) {
        for (const char* act : {"type", "?Retrieve"}) {
            if (std::string(act) == "type") ui.type("?GLM:BankFilename", f.typed);
            else ui.press(act);
            ASSERT_TRUE(ui.showsMessage()) << f.typed << " " << act << "\n" << ui.describe();
            EXPECT_TRUE(ui.message().text.starts_with("The file " + f.typed + " ")) << ui.message().text;
            ui.answer(1);
            EXPECT_EQ(ui.rowCount("?StatementLines"), 0) << f.typed;
            EXPECT_EQ(ui.describe().find(kSecretLine), std::string::npos) << f.typed;
        }
    }
    std::filesystem::create_directories(browser.home() / "bank");
    std::ofstream(browser.home() / "bank" / "dec.ofx") << statement;
    ui.type("?GLM:BankFilename", "bank/dec.ofx");
    EXPECT_FALSE(ui.showsMessage()) << ui.describe();
    EXPECT_EQ(ui.rowCount("?StatementLines"), 1);
}

}  // namespace
