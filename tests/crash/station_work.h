#pragma once
// What a station does to the company in the tests that kill it or run two at once, through the
// windows as a user would: add an account (placed on the balance sheet when asked) and add periods.
// Each answers "" or what went wrong. Runs in a child process (tests/crash/child_process.h).

#include <string>

namespace qrvtest {

// Points this process at the company in `folder`, signed in, with four-digit account numbers;
// `placing`: the account form has its statement placement.
void openCompany(const std::string& folder, bool placing);
// A company with three months from January 2024 and a balance sheet of a heading and a total.
std::string setUpCompany(const std::string& folder);

// Adds the account after the highest of the station's numbers (station 1: 1001, 1002, ...).
std::string addNextAccount(int station, bool place);
// Adds `count` monthly periods after the calendar's last, through "Add Multiple Fiscal Periods".
std::string addPeriods(int count);

}  // namespace qrvtest
