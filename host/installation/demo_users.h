#pragma once
// The users a new installation starts with, and their rights.

#include <string>
#include <vector>

namespace qrv {

struct DemoUser {
    const char* id;  // 3 characters
    const char* firstName;
    const char* lastName;
    bool mayPost;  // USR:MayPostGL
    bool mayChangeAccounts;  // USR:MayChangeAccounts
    bool seesSetup;  // USR:SeeAccountSetup ('1' or '0')
    bool seesStatements;  // USR:SeeFinancialStatement ('1' or '0')
    bool seesBalances;  // USR:SeeAccountBalances ('1' or '0')
    bool seesDistribution;  // USR:SeeDistribution ('1' or '0')
    bool maintainsPeriods;  // USR:MaintainFiscalPeriods
    bool setsCurrentPeriod;  // USR:SetCurrentPeriod
    bool seesPayroll;  // USR:PayrollAmounts
    bool seesConfidential;  // USR:ConfidentialPayroll
    bool savesUnbalanced;  // USR:SaveUnbalanced
    bool backsUpBeforePosting;  // USR:BackupBeforePosting
    const char* role;  // what the user is for, as the installation tells its owner
};
const std::vector<DemoUser>& demoUsers();

// A user as created, with the password to give to the person (it is stored only as a hash).
struct CreatedUser {
    std::string id;
    std::string name;
    std::string password;
    std::string role;
};

// Adds the demo users to USERFILE in the control folder, each with `password`, or with a random
// password of its own when `password` is blank. Throws std::runtime_error when a record cannot be
// written.
std::vector<CreatedUser> writeDemoUsers(const std::string& controlFolder, const std::string& password);

// The account form's four tab rights are characters, '0' hiding the tab; installations made before
// kept them as bytes 0 and 1. Rewrites those as the characters '0' and '1' (done as a session opens),
// without waiting: a rewrite another station's write keeps from beginning is left to the next
// session, one that fails otherwise is told at the session's first window (sign_in_failures.h).
void keepTabRightsAsCharacters(const std::string& controlFolder);

// A random password of 12 letters and digits (no look-alike characters).
std::string randomPassword();

}  // namespace qrv
