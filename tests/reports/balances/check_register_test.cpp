// The check register of cash account 1000, figures by hand: every order, a void, a gap in the
// numbering (and a number missing because its confidential payroll check is hidden), statuses,
// a receipt deposit with its note, the status summary; a credit-card account's wording and an
// account that is neither.
#include <gtest/gtest.h>

#include "tests/reports/balances/balance_ledger.h"
#include "reports/balances/check_register_lines.h"

namespace qrvtest {
namespace {

using Rows = std::vector<std::string>;

class CheckRegister : public BalanceLedger {
protected:
    void SetUp() override {
        BalanceLedger::SetUp();
        setType("1000", "C");
        const qrv::Date march15 = qrv::makeDate(3, 15, 2024);
        addLine({20, "1000", 3, march15, "A/P", 110, 1, 'C', "120.00", "Lumber"});
        addLine({21, "1000", 3, march15, "A/P", 111, 1, 'D', "500.00", "Void Check"});
        addLine({22, "1000", 3, march15, "P/R", 112, 1, 'C', "300.00", "Payroll"});
        addLine({23, "1000", 3, march15, "P/R", 113, 1, 'C', "200.00", "Payroll"});
        changeLine(4, [](auto& t) {
            t.VendorID = 7;
            t.ClearedStatus = "C";
        });
        changeLine(20, [](auto& t) {
            t.CheckNo = "1004";
            t.VendorID = 7;
            t.ClearedStatus = "M";
        });
        changeLine(21, [](auto& t) {
            t.CheckNo = "1001";
            t.VendorID = 7;
        });
        changeLine(22, [](auto& t) {
            t.CheckNo = "1005";
            t.EmployeeID = 4;
        });
        changeLine(23, [](auto& t) {
            t.CheckNo = "1006";
            t.EmployeeID = 3;
        });
        insert<qrv::PREMPRecord>([](auto& e) {
            e.EMPLOYEEID = 3;
            e.LastName = "Doe";
            e.FirstName = "Jane";
        });
        insert<qrv::PREMPRecord>([](auto& e) {
            e.EMPLOYEEID = 4;
            e.LastName = "Chief";
            e.Confidential = 1;
        });
    }
    static void setType(const char* account, const char* type) {
        qrv::LocalRecord<qrv::GLMASTERRecord> a;
        a.rec.AccountNumber = account;
        ASSERT_EQ(a.file().tryFetch("KEYACCOUNT"), 0);
        a.rec.AccountType = type;
        ASSERT_EQ(a.file().tryUpdate(), 0);
    }
    template <class F>
    uint32_t set(F change) {
        return addLimitSet("Check Register", [&](qrv::GLLIMITSRecord& s) {
            s.AccountFrom = "1000";
            s.INCLUDECHECKS = s.INCLUDEDEPOSITS = s.INCLUDECLEARED = s.INCLUDEMARKED = s.INCLUDEOUTSTANDING = 1;
            s.TYPEB = 1;
            s.TYPEG = 0;  // every line, not only instant checks
            s.TYPES = 0;  // by check number
            change(s);
        });
    }
};

TEST_F(CheckRegister, ByCheckNumberWithGapsVoidsAndTheSummary) {
    const Rows rows = run("PRINTCHECKREGISTER", set([](auto& s) { s.SKIPZEROBALANCE = 1; }));
    EXPECT_EQ(rows[1], "General Ledger Check Register");
    EXPECT_EQ(texts("?CHECKNUMBER"), (Rows{"1001", "1001", "1004", "1006"}));  // deposits show none
    EXPECT_EQ(texts("?RUNNINGBALANCE"), (Rows{"1000.00", "1250.00", "750.00", "1250.00", "1130.00", "930.00"}));
    EXPECT_EQ(texts("?CHECKSTATUS"), (Rows{". . . . .", ". . . . .", "CLEARED", ". . . . .", "MARKED", ". . . . ."}));
    EXPECT_EQ(texts("?MISSINGCHECKS"), (Rows{"1002 TO 1003", "1005"}));
    EXPECT_EQ(texts("?BeginningBalance"), (Rows{"0.00"}));
    const Rows data = after(rows);
    EXPECT_EQ(data[0], "\t\t\t\t\t\tBeginning Balance:\t0.00");
    EXPECT_EQ(data[1], ". . . . .\tJAN24.\t1/ 5/24\tG/J 100-1\t\tOpening cash\t1,000.00\t1,000.00\t1");
    EXPECT_EQ(data[3],
              ". . . . .\tMAR24.\t3/10/24\tC/R 102-1\t\t(3) Best Builders (Unnumbered Billing) - March "
              "dep\t250.00\t1,250.00\t5");
    EXPECT_EQ(data[4], "\tNote:\t3/11/24\tABC\tC/R 102-1\tDeposit\tDeposit slip 77");
    EXPECT_EQ(data[5],
              "CLEARED\tFEB24.\t2/ 1/24\tA/P 101-2\t1001\t(7) Acme Supply C - February rent\t-500.00\t750.00\t4");
    EXPECT_EQ(
        data[7],
        ". . . . .\tMAR24.\t3/15/24\tA/P 111-1\t1001\tVoid Check (7) Acme Supply C - Void Check\t500.00\t1,250.00\t21");
    EXPECT_EQ(data[9], "\t\t\t1002 TO 1003 - missing or not within specified limits.");
    EXPECT_EQ(data[12], "\t\t\t1005 - missing or not within specified limits.");
    EXPECT_EQ(data[13], ". . . . .\tMAR24.\t3/15/24\tP/R 113-1\t1006\t(3) Doe J - Payroll\t-200.00\t930.00\t23");
    EXPECT_EQ(Rows(data.end() - 8, data.end()),
              (Rows{"", "\t\t\tStatus Summary\t\tTotal Checks:\t320.00", "\t\t\t\t\tMarked Checks:\t120.00",
                    "\t\t\t\t\tUncleared Checks:\t-300.00", "", "\t\t\tStatus Summary\t\tTotal Deposits:\t1,250.00",
                    "\t\t\t\t\tMarked Deposits:\t0.00", "\t\t\t\t\tUncleared Deposits:\t1,250.00"}));
}

TEST_F(CheckRegister, EachOrderAndTheirFlags) {
    run("PRINTCHECKREGISTER", set([](auto& s) { s.TYPES = 1; }));
    EXPECT_EQ(texts("?LPQRECORDID"), (Rows{"1", "4", "5", "20", "21", "23"}));
    EXPECT_EQ(texts("?MISSINGCHECKS"), (Rows{"1002 TO 1005"}));  // never across a deposit or backwards
    run("PRINTCHECKREGISTER", set([](auto& s) { s.TYPES = 2; }));
    EXPECT_EQ(texts("?LPQRECORDID"), (Rows{"1", "4", "5", "21", "20", "23"}));
    run("PRINTCHECKREGISTER", set([](auto& s) { s.TYPES = 3; }));
    EXPECT_EQ(texts("?LPQRECORDID"), (Rows{"4", "20", "21", "5", "1", "23"}));
    Rows footer;
    for (int i = 1; i <= 12; ++i)
        for (const std::string& line : texts("?LIMIT" + std::to_string(i))) footer.push_back(line);
    EXPECT_NE(std::find(footer.begin(), footer.end(), "Sorted by Journal"), footer.end());
}

TEST_F(CheckRegister, StatusesRangesAndTheConfidentialCheck) {
    // Outstanding only selects status 'N' alone; Cleared and Marked without Outstanding leave out
    // 'N' alone, so the lines with a blank status stay (which the status column shows as outstanding).
    changeLine(21, [](auto& t) { t.ClearedStatus = "N"; });
    run("PRINTCHECKREGISTER", set([](auto& s) {
            s.INCLUDECLEARED = 0;
            s.INCLUDEMARKED = 0;
        }));
    EXPECT_EQ(texts("?LPQRECORDID"), (Rows{"21"}));
    run("PRINTCHECKREGISTER", set([](auto& s) { s.INCLUDEOUTSTANDING = 0; }));
    EXPECT_EQ(texts("?LPQRECORDID"), (Rows{"1", "5", "4", "20", "23"}));
    EXPECT_EQ(texts("?CHECKSTATUS"), (Rows{". . . . .", ". . . . .", "CLEARED", "MARKED", ". . . . ."}));
    // Checks from 1004 on, the To left open; the confidential payroll check shows to who may see it.
    qrv::EXECPR = 1;
    run("PRINTCHECKREGISTER", set([](auto& s) {
            s.SELECTEDCHECKS = 1;
            s.CheckFrom = "1004";
        }));
    qrv::EXECPR = 0;
    EXPECT_EQ(texts("?CHECKNUMBER"), (Rows{"1004", "1005", "1006"}));
    // Period 3 starts from the balance at its start.
    run("PRINTCHECKREGISTER", set([](auto& s) {
            s.SELECTEDFP = 1;
            s.FPFROM = 3;
            s.FPTO = 0;
        }));
    EXPECT_EQ(texts("?BeginningBalance"), (Rows{"500.00"}));
}

// Without a period range the running balance starts from the balance row of period 0 (its closing
// less its activity), and from zero when the account has none: the first period on file is not read
// in its place.
TEST_F(CheckRegister, WithoutAPeriodRangeTheBalanceStartsFromPeriodZero) {
    qrv::LocalRecord<qrv::GLBALRecord> january;
    january.rec.AccountNumber = "1000";
    january.rec.FiscalPeriod = 1;
    ASSERT_EQ(january.file().tryFetch("KEYACCOUNTFP"), 0);
    january.rec.RunningBalance = qrv::Decimal::fromString("1200.00");  // January opens at 200.00
    ASSERT_EQ(january.file().tryUpdate(), 0);
    const uint32_t all = set([](auto&) {});
    run("PRINTCHECKREGISTER", all);
    EXPECT_EQ(texts("?BeginningBalance"), (Rows{"0.00"}));
    EXPECT_EQ(texts("?RUNNINGBALANCE").front(), "1000.00");
    addBalance("1000", 0, "100.00", "300.00");
    run("PRINTCHECKREGISTER", all);
    EXPECT_EQ(texts("?BeginningBalance"), (Rows{"200.00"}));
    EXPECT_EQ(texts("?RUNNINGBALANCE").front(), "1200.00");
}

// The register gathers its lines under its progress window alone, without a notice asking to wait;
// asked for a PDF from a preview it was not printed from, it asks "Create PDF?" first, and No
// writes none.
TEST_F(CheckRegister, NoNoticeToWaitAndAPdfOfAnUnprintedPreviewIsAskedFor) {
    preview->answerButton("Generate PDF File");
    qrv::REPORTFILTER.set(qrv::Str<3000>(std::to_string(set([](auto&) {}))));
    qrv::UiDriver::Options o;
    o.recordShown = true;
    auto ui = qrv::TestDriver::start("PRINTCHECKREGISTER", o);
    ASSERT_TRUE(ui.showsMessage()) << ui.describe();
    EXPECT_EQ(ui.message().title, "Create PDF?");
    EXPECT_EQ(ui.message().text, "Report Not Printed||Create PDF anyway?");
    EXPECT_EQ(ui.message().icon, qrv::Icon::Question);
    ui.answer("&No");
    EXPECT_TRUE(ui.finished()) << ui.describe();  // no file dialog followed
    for (const qrv::HeadlessDisplay::WindowShown& w : ui.shownOverTime()) EXPECT_NE(w.title, "Please Wait...");
}

TEST_F(CheckRegister, ACardAccountIsWordedAsChargesAndAnyOtherIsRefused) {
    setType("1000", "V");
    Rows rows = run("PRINTCHECKREGISTER", set([](auto&) {}));
    EXPECT_EQ(rows[1], "General Ledger Credit Card Register");
    EXPECT_EQ(texts("?SummaryLabel1"), (Rows{"Total Charges"}));
    setType("1000", "U");
    qrv::REPORTFILTER.set(qrv::Str<3000>(std::to_string(set([](auto&) {}))));
    auto ui = qrv::TestDriver::start("PRINTCHECKREGISTER");
    ASSERT_TRUE(ui.showsMessage());
    EXPECT_EQ(ui.message().title, "Invalid Account");
    EXPECT_EQ(ui.message().text, "Account 1000 is not a valid Cash or Credit Card Account.");
    ui.answer("OK");
    ASSERT_TRUE(ui.showsMessage());  // nothing was printed
    ui.answer(1);
    EXPECT_TRUE(ui.finished()) << ui.describe();
}

TEST(CheckRegisterRules, CheckNumbersTheirKeysAndGaps) {
    EXPECT_EQ(qrv::registerCheckKey("1234:1"), "000000000001234");
    EXPECT_LT(qrv::registerCheckKey("9"), qrv::registerCheckKey("10"));
    EXPECT_EQ(qrv::registerCheckKey("DEP"), "DEP");
    EXPECT_EQ(qrv::leadingCheckNumberValue(" 1005"), 1005);
    EXPECT_EQ(qrv::leadingCheckNumberValue("ADJ"), 0);
    EXPECT_EQ(qrv::leadingCheckNumberValue("99999999999999999999"), std::numeric_limits<long long>::max());
    EXPECT_EQ(qrv::missingChecks(1001, 1004), "1002 TO 1003");
    EXPECT_EQ(qrv::missingChecks(1001, 1003), "1002");
    EXPECT_EQ(qrv::missingChecks(1002, 1002), std::nullopt);
    EXPECT_EQ(qrv::missingChecks(0, 1005), std::nullopt);
    EXPECT_EQ(qrv::missingChecks(1005, 0), std::nullopt);
    EXPECT_EQ(qrv::missingChecks(1006, 1001), std::nullopt);
}

}  // namespace
}  // namespace qrvtest
