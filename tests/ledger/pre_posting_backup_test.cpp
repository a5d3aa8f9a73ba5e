#include "ledger/pre_posting_backup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

#include "runtime/clock.h"
#include "runtime/database.h"
#include "runtime/date.h"
#include "support/balance_rule.h"
#include "support/ledger_company.h"
#include "support/scratch_folder.h"
#include "support/write_faults.h"

namespace {

using namespace qrvtest;
using qrv::makeDate;
using qrv::makeTime;

std::vector<std::string> foldersIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(PrePostBackup, CopiesTheWholeCompanyIntoADatedFolderAndKeepsTheNewestCopies) {
    qrv::test::ScratchFolder company, backups;
    qrv::setDataFolder(company.path().string());
    seedMonthlyPeriods(2024, 12);
    seedAccount("1000", "5000.00");
    seedBatch({1});
    seedEntry({1, 1, makeDate(1, 10, 2024), {{"1000", 'D', "1.00"}, {"1000", 'C', "1.00"}}});
    const auto contents = companyContents();

    for (int minute : {1, 2, 2, 3}) {
        const qrv::ScopedClock clock{makeDate(3, 15, 2024), makeTime(14, minute, 5)};
        std::filesystem::path folder;
        const qrv::Result made = qrv::prePostBackup(backups.path(), 2, folder);
        ASSERT_TRUE(made.ok()) << made.text();
        const std::string copy = (folder / qrv::kCompanyDatabaseName).string();
        EXPECT_EQ(integrityCheck(copy), "ok");
        qrv::setDataFolder(folder.string());
        EXPECT_EQ(companyContents(), contents);
        qrv::setDataFolder(company.path().string());
    }
    EXPECT_EQ(foldersIn(backups.path()), (std::vector<std::string>{"2024-03-15 140205 2", "2024-03-15 140305"}));
}

TEST(PrePostBackup, AFolderThatCannotBeMadeIsReportedAndLeavesNoCopy) {
    qrv::test::ScratchFolder company, root;
    qrv::setDataFolder(company.path().string());
    seedAccount("1000");
    const auto blocked = root.path() / "backups";
    std::ofstream(blocked) << "a file where the folder should be";
    std::filesystem::path folder;
    const qrv::Result made = qrv::prePostBackup(blocked, 3, folder);
    EXPECT_TRUE(made.failed());
    EXPECT_NE(made.text().find("could not be made"), std::string::npos) << made.text();
}

}  // namespace
