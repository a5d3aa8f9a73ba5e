#pragma once
// A small group of companies for the multi-company tests: an installation's control folder with
// the company list (COMPANY) and one folder per company, each seeded with its own calendar of
// monthly periods, its set-up (the current-earnings account) and its chart with one balance row
// per account and period. Figures are given as each period's activity; running balances add up
// from the beginning balance, so the hand-worked figures of a test read straight off its table.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "support/scratch_folder.h"

namespace qrvtest {

struct GroupAccount {
    std::string number;
    std::string description;
    std::string type = "U";  // GLM:AccountType ("S" sales)
    std::string beginning = "0";
    std::map<int, std::string> activity = {};  // the company's period -> the period's net activity
    std::map<int, std::string> budget = {};  // the company's period -> the period's budget
};

struct GroupCompany {
    std::string id;
    std::string name;
    int firstMonth = 1, firstYear = 2026;  // period 1 is this month
    int periods = 12;
    std::string currentEarnings;  // SYS:CurrentEarningsAccount
    std::vector<GroupAccount> accounts;
};

class CompanyGroup {
public:
    // Makes the control folder and each company; the thread's data folder is the first company's
    // (the printing company), its control folder the group's.
    explicit CompanyGroup(const std::vector<GroupCompany>& companies);
    ~CompanyGroup();

    std::string folderOf(const std::string& id) const;
    std::string controlFolder() const;
    // Adds a company to the company list only, with the folder given.
    void listCompany(const std::string& id, const std::string& name, const std::string& folder);

private:
    qrv::test::ScratchFolder root_;
};

// In the printing company: a multi-company format (GLSTMT with GLS:MultiCompany 1), and a user who
// may keep print formats (USERFILE).
void storeMultiCompanyFormat(uint16_t id, const std::string& title);
// A single-account line item of `format` naming one company's account.
void addSingleAccountItem(uint16_t format, const std::string& description, const std::string& company,
                          const std::string& account);
void addUser(const std::string& id);

// The running balance of an account at the end of a period, as the fixture seeds it.
std::string runningAt(const GroupAccount& account, int period);

}  // namespace qrvtest
