// What each user sees of two payroll checks, one to an ordinary employee and one to a confidential
// employee, in the reconciliation: the cleared list of a finished reconciliation and its printed
// analysis, and the pay behind a check in the transaction view of a reconciliation in progress.
// The four users hold neither payroll right, the payroll-amounts right, the confidential right or
// both (the confidential right is the session's, as sign-in sets it from the user's record).
#include <gtest/gtest.h>

#include <map>
#include <regex>

#include "data/glrec.h"
#include "runtime/records/local_record.h"
#include "runtime/reports/preview.h"
#include "runtime/reports/preview_scripted.h"
#include "runtime/values/text.h"
#include "suite/records/installation_files.h"
#include "suite/records/payroll.h"
#include "suite/services/report_globals.h"
#include "suite/services/session_globals.h"
#include "support/test_driver.h"
#include "tests/bankrec/bank_company.h"

namespace {

using namespace qrv;
using namespace qrvtest;

struct Employee {
    uint16_t id;
    const char* name;
    bool confidential;
    const char* clearedCheck;  // paid by a check a finished reconciliation cleared
    const char* openCheck;  // and by one still outstanding
};
constexpr Employee kOrdinary{7, "Olive Ordinary", false, "3001", "3003"};
constexpr Employee kConfidential{8, "Cyrus Confidential", true, "3002", "3004"};

// What a user sees of one employee's pay: the amount of the cleared check in the finished
// reconciliation's list and in its printed analysis (blank there when withheld), and the gross pay
// of the outstanding check in the transaction view.
struct Sight {
    std::string cleared, printed, grossPay;
};

// A company paying both employees 800.00 net (1,000.00 gross) by a cleared and an outstanding check.
class PayrollChecks {
public:
    PayrollChecks() {
        setPreviewSink(preview_);
        GLO_PRINTPREVIEW = 1;
        CURRENTFISCALPERIOD = 1;
        std::vector<uint32_t> cleared;
        for (const Employee& e : {kOrdinary, kConfidential}) {
            LocalRecord<PREMPRecord> employee;
            employee.rec.EMPLOYEEID = e.id;
            employee.rec.FULLNAME = e.name;
            employee.rec.Confidential = e.confidential ? 1 : 0;
            EXPECT_EQ(employee.file().tryInsert(), 0);
            cleared.push_back(payrollCheck(e, e.clearedCheck, "C"));
            payrollCheck(e, e.openCheck, "N");
        }
        finishedReconciliation(cleared);
    }

    void signIn(bool payrollAmounts, bool confidentialPayroll) {
        LocalRecord<USERFILERecord> user;
        user.rec.USERID = "ACC";
        user.rec.PayrollAmounts = payrollAmounts ? 1 : 0;
        user.rec.ConfidentialPayroll = confidentialPayroll ? 1 : 0;
        EXPECT_EQ(user.file().tryInsert(), 0);
        EXECPR = confidentialPayroll ? 1 : 0;
    }

    // Opens the finished reconciliation, reads its cleared list and prints its analysis with the
    // listings; then starts a reconciliation and views the pay behind each outstanding check.
    std::map<std::string, Sight> whatTheUserSees() {
        std::map<std::string, Sight> seen;
        auto of = [&](const std::string& checkNo) -> Sight& {
            for (const Employee& e : {kOrdinary, kConfidential})
                if (checkNo == e.clearedCheck || checkNo == e.openCheck) return seen[e.name];
            return seen["nobody"];
        };
        TestDriver ui = TestDriver::start("BROWSEGLREC");
        ui.pick("?Browse:1", 1).press("?ShowPrior");
        ui.pick("?Browse:1", 1).press("?ViewDetails");
        EXPECT_EQ(ui.title(), "Viewing a Prior Reconciliation");
        EXPECT_EQ(ui.rowCount("?ClearedList"), 2);
        for (int row = 1; row <= ui.rowCount("?ClearedList"); ++row)
            of(ui.cell("?ClearedList", row, 1)).cleared = clip(leftJustify(ui.cell("?ClearedList", row, 4)));
        ui.press("?PrintAnalysis").answer("&Yes");
        ui.press("?Close").press("?Close");

        ui.pick("?Browse:1", 1).press("?Reconcile").press("?Next");
        EXPECT_EQ(ui.rowCount("?MarkingList"), 2);
        for (int row = 1; row <= ui.rowCount("?MarkingList"); ++row) {
            const std::string checkNo = ui.cell("?MarkingList", row, 2);
            ui.pick("?MarkingList", row).press("?ViewInformation");
            EXPECT_EQ(ui.title(), "Checking Account Transaction Detail");
            EXPECT_EQ(ui.rowCount("?PRList"), 1) << checkNo;
            if (ui.rowCount("?PRList") == 1) {
                const std::string gross = ui.cell("?PRList", 1, 2);
                of(checkNo).grossPay = gross;
                EXPECT_EQ(ui.cell("?PRList", 1, 3), gross == "Masked" ? "Masked" : "800.00") << checkNo;
            }
            ui.press("?Close");
        }
        ui.press("?Cancel").answer("&No").press("?Close");
        EXPECT_TRUE(ui.finished());

        const std::vector<ScriptedPreviewSink::Shown> shown = preview_->shown();
        EXPECT_EQ(shown.size(), 1u);
        if (shown.empty()) return seen;
        // A cleared row: check number, date, the amount (blank when zero), the description.
        const std::regex clearedRow(R"(^(\d+) +\d+/ ?\d+/\d+ +(.*?) *Payroll check)");
        for (const Page& page : shown.back().pages) {
            std::istringstream text(page.plainText());
            std::smatch m;
            for (std::string line; std::getline(text, line);)
                if (std::regex_search(line, m, clearedRow) &&
                    (m[1] == kOrdinary.clearedCheck || m[1] == kConfidential.clearedCheck))
                    of(m[1]).printed = m[2];
        }
        return seen;
    }

    ~PayrollChecks() {
        setPreviewSink(nullptr);
        EXECPR = 0;
    }

private:
    // A posted payroll check of 800.00 and its pay record.
    uint32_t payrollCheck(const Employee& e, const char* checkNo, const char* status) {
        LocalRecord<PRTRANSRecord> pay;
        pay.rec.TransID = ++payRecords_;
        pay.rec.EmployeeID = e.id;
        pay.rec.CheckNo = checkNo;
        pay.rec.PeriodEndDate = makeDate(1, 5, 2024);
        pay.rec.GrossPay = Decimal::fromString("1000.00");
        pay.rec.NetPay = Decimal::fromString("800.00");
        EXPECT_EQ(pay.file().tryInsert(), 0);
        const uint32_t id = company_.post({.side = 'C',
                                           .amount = "800.00",
                                           .date = makeDate(1, 5, 2024),
                                           .checkNo = checkNo,
                                           .status = status,
                                           .journal = "P/R",
                                           .description = "Payroll check"});
        LocalRecord<GLTRANSRecord> t;
        t.rec.RecordID = id;
        EXPECT_EQ(t.file().tryFetch("KEYRECORDID"), 0);
        t.rec.EmployeeID = e.id;
        EXPECT_EQ(t.file().tryUpdate(), 0);
        return id;
    }

    void finishedReconciliation(const std::vector<uint32_t>& cleared) {
        LocalRecord<GLRECRecord> r;
        r.rec = company_.newReconciliation();
        r.rec.STATEMENTENDDATE = makeDate(1, 31, 2024);
        r.rec.CompletionDate = makeDate(2, 2, 2024);
        EXPECT_EQ(r.file().tryInsert(), 0);
        for (uint32_t line : cleared) {
            LocalRecord<GLRECTRNRecord> link;
            link.rec.GLTransID = line;
            link.rec.GLRECID = r.rec.RecordID;
            EXPECT_EQ(link.file().tryInsert(), 0);
        }
    }

    BankCompany company_;
    std::shared_ptr<ScriptedPreviewSink> preview_ = std::make_shared<ScriptedPreviewSink>();
    uint32_t payRecords_ = 0;
};

TEST(PayrollRights, EachUserSeesThePayTheirRightsAllow) {
    const struct {
        const char* user;
        bool payrollAmounts, confidentialPayroll;
        Sight ordinary, confidential;
    } users[] = {
        {"neither right", false, false, {"800.00", "800.00", "Masked"}, {"0.00", "", "Masked"}},
        {"payroll amounts", true, false, {"800.00", "800.00", "1,000.00"}, {"0.00", "", "Masked"}},
        {"confidential payroll", false, true, {"0.00", "800.00", "Masked"}, {"0.00", "800.00", "Masked"}},
        {"both rights", true, true, {"800.00", "800.00", "1,000.00"}, {"800.00", "800.00", "1,000.00"}},
    };
    for (const auto& u : users) {
        SCOPED_TRACE(u.user);
        PayrollChecks checks;
        checks.signIn(u.payrollAmounts, u.confidentialPayroll);
        const std::map<std::string, Sight> seen = checks.whatTheUserSees();
        for (const auto& [employee, expected] : {std::pair{kOrdinary, u.ordinary}, {kConfidential, u.confidential}}) {
            ASSERT_TRUE(seen.count(employee.name)) << employee.name;
            const Sight& s = seen.at(employee.name);
            EXPECT_EQ(s.cleared, expected.cleared) << employee.name << " in the cleared list";
            EXPECT_EQ(s.printed, expected.printed) << employee.name << " in the printed analysis";
            EXPECT_EQ(s.grossPay, expected.grossPay) << employee.name << " in the transaction view";
        }
    }
}

}  // namespace
