// Which employee a line's number names, and which payroll lines a user may see.

#include "ledger/payroll_visibility.h"

#include <gtest/gtest.h>

#include "support/scratch_folder.h"
#include "runtime/records/local_record.h"
#include "runtime/records/database.h"
#include "suite/services/session_globals.h"

namespace {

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
    for (const auto& [id, confidential] : {std::pair<uint16_t, uint8_t>{7, 0}, {4464, 1}}) {
        qrv::LocalRecord<qrv::PREMPRecord> e;
        e.rec.EMPLOYEEID = id;
        e.rec.LastName = "Stone";
        e.rec.Confidential = confidential;
        ASSERT_EQ(e.file().tryInsert(), 0);
    }
    {
        qrv::PayrollVisibility visibility;
        const struct {
            uint32_t employee;
            bool seesConfidential, shows, found;
        } cases[] = {{0, false, true, false},  {7, false, true, true},      {4464, false, false, true},
                     {4464, true, true, true}, {70000, false, true, false}, {9, false, true, false}};
        for (const auto& c : cases) {
            qrv::EXECPR = c.seesConfidential ? 1 : 0;
            EXPECT_EQ(visibility.shows(c.employee), c.shows) << c.employee;
            EXPECT_EQ(visibility.employee() != nullptr, c.found) << c.employee;
        }
    }
    qrv::EXECPR = 0;
    qrv::setDataFolder("");
}

}  // namespace
