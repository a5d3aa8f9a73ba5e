#pragma once
// A company with a fiscal calendar for the tests of the period windows: two accounts with opening
// balances, a set-up record, a signed-in user and a settings folder, all in a scratch folder.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/values/field_types.h"
#include "support/scratch_folder.h"
#include "support/test_driver.h"

namespace qrvtest {

class FiscalCalendarTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Periods numbered from 1, each a calendar month from January 2024 on; "O" open unless given.
    void addMonths(int count, const std::string& status = "O");
    // One period of December 2024 under the number given (a calendar near its highest number).
    void addPeriodNumbered(int number, const std::string& description);
    // Three periods, the first current for the company and the session, and a user who may set it.
    void startInTheFirstOfThreePeriods();
    // The window says that no period number is left, in the file's own words with the step that
    // failed, and stays open until it is cancelled.
    static void expectNoPeriodNumberLeft(qrv::TestDriver& ui);
    void addPostedLine(int period);
    void removePostedLines();
    void setRights(bool maintain, bool setCurrent);
    void setStoredCurrentPeriod(int period, const std::string& label);

    struct PeriodRow {
        int number;
        std::string description, label, status;
        qrv::Date begin, end;
        int quarter, yearEnd;
    };
    std::vector<PeriodRow> periods();  // ascending
    std::vector<std::string> logTexts();  // the activity log, in order
    std::string iniText();
    // Every account has exactly one balance row per period, and each row's running balance is the
    // previous one's (the beginning balance before period 1) plus the row's activity.
    void expectBalanceRowsComplete();

    qrv::test::ScratchFolder folder;
};

}  // namespace qrvtest
