#pragma once
// What a company must look like however its stations ended: read with a connection of the test's
// own, as the next start would find it.

#include <string>
#include <vector>

namespace qrvtest {

struct CompanyState {
    std::vector<std::string> faults;  // empty when sound
    int accounts = 0;
    int periods = 0;
    int numberHolds = 0;  // automatic numbers held for records not yet added, by any process
};

// A sound company: the database passes its integrity check; no blank account or period; periods
// numbered 1, 2, 3, ... with no description twice; every account has exactly one balance row for
// each period and no row names anything else; every statement member names a stored account, and
// (when `everyAccountPlaced`) every account is a member of a line.
CompanyState checkCompany(const std::string& folder, bool everyAccountPlaced);

}  // namespace qrvtest
