// The account form's saves are all or nothing: each of their writes is made to fail in turn, and the
// files must then hold exactly what they held before, while the form still saves once the fault is gone.
#include "tests/accounts/gl_master_test_fixture.h"

#include "data/glbank.h"
#include "data/glstmt.h"
#include "runtime/records/write_fault.h"
#include "support/write_faults.h"

namespace {

using namespace qrv;
using qrvtest::AccountFormTest;
using qrvtest::companyContents;
using qrvtest::failEachWriteOf;

class AccountUnitsOfWorkTest : public AccountFormTest {
protected:
    void SetUp() override {
        AccountFormTest::SetUp();
        GLO_LOGUSERACTIVITY = 0;  // only the writes of the units of work count
    }
    static uint16_t addLine(uint16_t format, const char* type, const std::string& account, const char* description) {
        LocalRecord<GLGROUPRecord> g;
        g.rec.StatementID = format;
        g.rec.TYPE = type;
        g.rec.AccountNumber = account;
        g.rec.Description = description;
        EXPECT_EQ(g.file().tryInsert(), 0);
        if (*type == 'S') addMember(g.rec.GROUPID, account);
        return g.rec.GROUPID;
    }
    static void addMember(uint16_t group, const std::string& account) {
        LocalRecord<GLGRPMEMRecord> m;
        m.rec.GROUPID = group;
        m.rec.TYPE = "A";
        m.rec.MemberAccount = account;
        ASSERT_EQ(m.file().tryInsert(), 0);
    }
    static void addBankRecord(const std::string& account) {
        LocalRecord<GLBANKRecord> b;
        b.rec.Kind = "G";
        b.rec.Owner = account;
        b.rec.BankName = "First Bank";
        ASSERT_EQ(b.file().tryInsert(), 0);
    }
    static bool names(const std::string& row, const std::string& account) {
        return row.find(" " + account + " ") != std::string::npos || row.ends_with(" " + account);
    }
    // The rows that name the account anywhere in the company's files.
    static std::vector<std::string> rowsNaming(const std::string& account) {
        std::vector<std::string> out;
        for (const std::string& row : companyContents())
            if (names(row, account)) out.push_back(row);
        return out;
    }
};

TEST_F(AccountUnitsOfWorkTest, ANewDistributionAccountsApportionAndSaveAreEachAllOrNothing) {
    addAccount("1000", "Cash");
    addAccount("2000", "Payables");
    addAccount("3000", "Equity");
    auto ui = startAccountForm(InsertRecord);
    ui.type("?GLM:AccountNumber", "5000").type("?GLM:Description", "Shared overhead").check("?GLM:DISTRIBUTION", true);
    for (const char* sub : {"1000", "2000", "3000"})
        addSubAccount("5000", sub, "10");  // as the sub-account form saves them
    ui.chooseTab("?Tab:Distribution");

    auto before = companyContents();
    const int apportionWrites = failEachWriteOf(
        [&] { ui.press("?Apportion").answer("&Yes"); },
        [&] {
            ASSERT_TRUE(ui.showsMessage());
            EXPECT_NE(ui.message().text.find(" Saving GLSubAct"), std::string::npos) << ui.message().text;
            EXPECT_EQ(ui.message().icon, Icon::None);  // a file error shows no icon
            ui.answer(1);
            EXPECT_EQ(companyContents(), before);
        });
    EXPECT_EQ(apportionWrites, 3);
    EXPECT_EQ(subAccounts("5000"), (std::vector<std::string>{"1000 33.30", "2000 33.40", "3000 33.30"}));

    before = companyContents();
    const int saveWrites = failEachWriteOf([&] { ui.press("?OK"); },
                                           [&] {
                                               if (ui.showsMessage()) ui.answer(1);
                                               EXPECT_FALSE(ui.finished());
                                               EXPECT_EQ(companyContents(), before);
                                           });
    EXPECT_EQ(saveWrites, 4);  // the account and a balance row for each of the three periods
    ASSERT_TRUE(ui.finished());
    EXPECT_EQ(accounts()["5000"].Description, "Shared overhead");
    expectOneBalanceRowPerPeriod();
}

TEST_F(AccountUnitsOfWorkTest, ANewDescriptionAndTheLinesThatCarryItAreSavedTogether) {
    addAccount("1000", "Cash");
    addLine(1, "S", "1000", "Cash");
    addLine(2, "S", "1000", "Cash");
    auto ui = startAccountForm(ChangeRecord, "1000");
    ui.type("?GLM:Description", "Operating Cash");
    const auto before = companyContents();
    const int writes = failEachWriteOf([&] { ui.press("?OK"); },
                                       [&] {
                                           if (ui.showsMessage()) ui.answer(1);
                                           EXPECT_EQ(companyContents(), before);
                                       });
    EXPECT_EQ(writes, 3);
    ASSERT_TRUE(ui.finished());
    LocalRecord<GLGROUPRecord> g;
    g.file().setRecordOrder();
    while (g.file().tryNext() == 0) EXPECT_EQ(g.rec.Description, "Operating Cash");
}

TEST_F(AccountUnitsOfWorkTest, AnAccountGoesWithEverythingThatNamesItOrNothingGoes) {
    addAccount("1000", "Cash");
    addAccount("6000", "Office Supplies", 1);
    for (const char* account : {"1000", "6000"}) {
        addNote(account, "a note");
        addBankRecord(account);
        addLine(1, "S", account, "line");
    }
    addSubAccount("6000", "1000", "100");
    addMember(addLine(1, "M", "", "Expenses"), "6000");  // a master holding 6000 among its members
    const auto before = companyContents();
    std::vector<std::string> namingCash;  // what stays: rows of 1000 that do not name 6000 as well
    for (const std::string& row : rowsNaming("1000"))
        if (!names(row, "6000")) namingCash.push_back(row);

    const int writes = failEachWriteOf(
        [&] {
            auto ui = startAccountForm(DeleteRecord, "6000");
            ui.answer("&OK");
            const bool struck = !qrv::writeFaultPending();
            if (struck && ui.showsMessage()) ui.answer(1);
            ASSERT_TRUE(ui.finished());
            EXPECT_EQ(ui.response(), struck ? RequestCancelled : RequestCompleted);
        },
        [&] { EXPECT_EQ(companyContents(), before); });
    // the record, three balance rows, the note, the sub-account row, the bank record, the line item
    // and the two memberships
    EXPECT_EQ(writes, 10);
    EXPECT_EQ(accounts().count("6000"), 0u);
    EXPECT_EQ(rowsNaming("6000"), std::vector<std::string>{});
    EXPECT_EQ(rowsNaming("1000"), namingCash);
}

}  // namespace
