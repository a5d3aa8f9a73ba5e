// Which employee a line's number names, and which payroll lines a user may see.

#include "ledger/payroll_visibility.h"

#include <gtest/gtest.h>

#include "support/scratch_folder.h"
#include "runtime/records/local_record.h"
#include "runtime/records/database.h"
#include "suite/records/installation_files.h"
#include "suite/services/session_globals.h"

namespace {

// Employee keys are 16 bits wide, while a line's number has 32. Cutting the number down would turn
// 65536 into 0 and 70000 into 4464, another employee's key, so a number beyond the range must give
// no key.
TEST(EmployeeKey, ANumberAbove65535NamesNoEmployee) {
    const struct {
        uint32_t number;
        std::optional<uint16_t> key;
    } cases[] = {{0, std::nullopt},         {1, 1}, {65535, 65535}, {65536, std::nullopt}, {70000, std::nullopt},
                 {UINT32_MAX, std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(qrv::employeeKey(c.number), c.key) << c.number;
}

TEST(PayrollVisibility, AConfidentialEmployeesLineShowsOnlyToWhoMaySeeConfidentialPayroll) {
    qrv::test::ScratchFolder folder;
    qrv::setDataFolder(folder.path().string());
    // 4464 is 70000 - 65536. A lookup that cut 70000 to 16 bits would find this confidential
    // employee and hide the line, which the 70000 case below would catch.
    for (const auto& [id, confidential] : {std::pair<uint16_t, uint8_t>{7, 0}, {4464, 1}}) {
        qrv::LocalRecord<qrv::PREMPRecord> e;
        e.rec.EMPLOYEEID = id;
        e.rec.LastName = "Stone";
        e.rec.Confidential = confidential;
        ASSERT_EQ(e.file().tryInsert(), 0);
    }
    {
        // One object serves all the cases while EXECPR changes between them. Employee 4464 is
        // asked for twice in a row with different rights, so an answer remembered from the first
        // call would fail the second.
        qrv::PayrollVisibility visibility;
        const struct {
            uint32_t employee;
            bool seesConfidential, shows, found;
        } cases[] = {{0, false, true, false},  {7, false, true, true},      {4464, false, false, true},
                     {4464, true, true, true}, {70000, false, true, false}, {9, false, true, false}};
        for (const auto& c : cases) {
            qrv::EXECPR = c.seesConfidential ? 1 : 0;
            EXPECT_EQ(visibility.shows(c.employee), c.shows) << c.employee;
            // employee() tells whom the last shows() call found, whether or not the line may be
            // seen: 4464 is found even when hidden. After it, 70000 must give null again, so no
            // earlier record may linger.
            EXPECT_EQ(visibility.employee() != nullptr, c.found) << c.employee;
        }
    }
    qrv::EXECPR = 0;
    qrv::setDataFolder("");
}

// Each rule for the four users a company has (neither payroll right, the payroll-amounts right, the
// confidential right, both), over lines paying no one, an ordinary employee, a confidential one, a
// number not on file and one above 65,535: Y seen, n not.
TEST(PayrollVisibility, EachRuleWeighsBothPayrollRights) {
    using qrv::PayrollRule;
    qrv::test::ScratchFolder folder;
    qrv::setDataFolder(folder.path().string());
    qrv::setControlFolder(folder.path().string());
    // The signed-in user must match the user record stored below, whose rights the cases change.
    qrv::USERID.set(qrv::Str<3>("ACC"));
    for (const auto& [id, confidential] : {std::pair<uint16_t, uint8_t>{7, 0}, {4464, 1}}) {
        qrv::LocalRecord<qrv::PREMPRecord> e;
        e.rec.EMPLOYEEID = id;
        e.rec.Confidential = confidential;
        ASSERT_EQ(e.file().tryInsert(), 0);
    }
    qrv::LocalRecord<qrv::USERFILERecord> user;
    user.rec.USERID = "ACC";
    ASSERT_EQ(user.file().tryInsert(), 0);
    // The letters in each case's shows follow this order, so YYnYY hides just the line of 4464,
    // and Ynnnn leaves just the line that pays no one.
    constexpr uint32_t kLines[] = {0, 7, 4464, 9, 70000};
    // Under FinishedReconciliation the confidential right alone shows fewer lines than no right at
    // all; with both rights the user sees every line. Numbers 9 and 70000, which name no stored
    // employee, are hidden wherever an ordinary employee is.
    const struct {
        PayrollRule rule;
        bool amounts, confidential;
        const char* shows;
    } cases[] = {
        {PayrollRule::ConfidentialPay, false, false, "YYnYY"},
        {PayrollRule::ConfidentialPay, true, false, "YYnYY"},
        {PayrollRule::ConfidentialPay, false, true, "YYYYY"},
        {PayrollRule::ConfidentialPay, true, true, "YYYYY"},
        {PayrollRule::FinishedReconciliation, false, false, "YYnYY"},
        {PayrollRule::FinishedReconciliation, true, false, "YYnYY"},
        {PayrollRule::FinishedReconciliation, false, true, "Ynnnn"},
        {PayrollRule::FinishedReconciliation, true, true, "YYYYY"},
        {PayrollRule::PayRecords, false, false, "Ynnnn"},
        {PayrollRule::PayRecords, true, false, "YYnYY"},
        {PayrollRule::PayRecords, false, true, "Ynnnn"},
        {PayrollRule::PayRecords, true, true, "YYYYY"},
    };
    for (const auto& c : cases) {
        user.rec.PayrollAmounts = c.amounts ? 1 : 0;
        user.rec.ConfidentialPayroll = c.confidential ? 1 : 0;
        ASSERT_EQ(user.file().tryUpdate(), 0);
        qrv::EXECPR = c.confidential ? 1 : 0;  // as sign-in sets it from the user's record
        // Built after the user's record and EXECPR are set, so each case starts from its own
        // rights and carries nothing over from the case before.
        qrv::PayrollVisibility visibility(c.rule);
        std::string seen;
        for (uint32_t line : kLines) seen += visibility.shows(line) ? 'Y' : 'n';
        EXPECT_EQ(seen, c.shows) << "rule " << static_cast<int>(c.rule) << ", amounts " << c.amounts
                                 << ", confidential " << c.confidential;
    }
    // These settings are global, so they are put back for the tests that follow.
    qrv::EXECPR = 0;
    qrv::USERID.set(qrv::Str<3>());
    qrv::setControlFolder("");
    qrv::setDataFolder("");
}

}  // namespace
