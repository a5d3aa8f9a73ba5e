/*
 * Tests a line's account number and shows a message box for each finding. warnAboutAccount runs
 * three independent tests: a search of the two control account tables, a comparison with the
 * account kept on the job or cost code record, and the current-earnings test. The set-up record
 * supplies the accounts for the first and last, while the second reads job cost records.
 * LineFormKind changes only wording and padding, not the outcome of a test.
 */
#include "batches/control_account_check.h"

#include <string>
#include <string_view>

#include "batches/line_subsidiary.h"
#include "batches/record_reads.h"
#include "runtime/windows/message_box.h"
#include "runtime/values/text.h"
#include "suite/records/jobcost.h"
#include "suite/services/session_globals.h"

namespace qrv {

namespace {

// A row names a field of the set-up record instead of holding an account number, so the tables
// stay constant while the accounts come from the set-up passed in.
struct ControlAccount {
    Str<12> SYSTEMSRecord::*account;
    int leadingBlanks;  // in the journal line form's message
    int checkLeadingBlanks;  // in the distribution line's message
    std::string_view category;
    std::string_view ledger;
};

constexpr std::string_view kPayables = "Accounts Payable Ledger", kReceivables = "Accounts Receivable Ledger",
                           kJobCost = "Job Cost Ledger";

// Searched from the top, and the first match wins: an account set up for both payables and
// retention payable is reported as "Accounts Payable".
const ControlAccount kSubLedgerAccounts[] = {
    {&SYSTEMSRecord::APAccount, 20, 20, "Accounts Payable", kPayables},
    {&SYSTEMSRecord::SubcontractsPayableAccount, 19, 19, "Subcontracts Payable", kPayables},
    {&SYSTEMSRecord::APAccount2, 20, 20, "Retention Payable", kPayables},
    {&SYSTEMSRecord::ARAccount, 19, 19, "Accounts Receivable", kReceivables},
    {&SYSTEMSRecord::RetentionReceivableAccount, 20, 20, "Retention Receivable", kReceivables},
};

const ControlAccount kJobCostAccounts[] = {
    {&SYSTEMSRecord::LaborControl, 2, 17, "Labor Costs on Open Jobs", kJobCost},
    {&SYSTEMSRecord::MaterialControl, 2, 16, "Material Costs on Open Jobs", kJobCost},
    {&SYSTEMSRecord::SubcontractControl, 2, 15, "Subcontract Costs on Open Jobs", kJobCost},
    {&SYSTEMSRecord::EquipmentControl, 2, 16, "Equipment Costs on Open Jobs", kJobCost},
    {&SYSTEMSRecord::GeneralControl, 2, 16, "General Costs on Open Jobs", kJobCost},
    {&SYSTEMSRecord::UserTypeControl, 2, 17, "Burden Costs on Open Jobs", kJobCost},
    {&SYSTEMSRecord::IncomeControl, 2, 18, "Job Income on Open Jobs", kJobCost},
};

// An empty account matches nothing; otherwise a line without an account would match each control
// account left blank in the set-up.
bool sameAccount(const StrBase& a, const StrBase& b) { return !a.empty() && sameText(a.str(), b.str()); }

// Searches the sub-ledger table first, but off a job line a job cost match replaces what was found
// there. An account that is both APAccount and LaborControl is thus reported as labor on an
// ordinary line and as payables on a job line. Null means no control account.
const ControlAccount* controlAccountOf(const GLTRANSBRecord& line, const SYSTEMSRecord& setup) {
    const ControlAccount* found = nullptr;
    for (const ControlAccount& c : kSubLedgerAccounts)
        if (sameAccount(line.AccountNumber, setup.*c.account)) {
            found = &c;
            break;
        }
    // Job lines are meant to use job cost control accounts, so a match there is no reason to warn;
    // jobControlOf tests whether it is the right one.
    if (sameText(line.DETAILTYPE.str(), "Job")) return found;
    for (const ControlAccount& c : kJobCostAccounts)
        if (sameAccount(line.AccountNumber, setup.*c.account)) return &c;
    return found;
}

enum class JobControl { Right, NotTheCostCodesAccount, NotTheJobsIncomeAccount };

// On a job line: whether the account is the control account of its cost code (or of the job's income).
JobControl jobControlOf(const GLTRANSBRecord& line) {
    if (!sameText(line.DETAILTYPE.str(), "Job")) return JobControl::Right;
    if (isJobIncomeCode(line.CodeTypeGroup.str())) {
        auto job = readRecord<JCHEADERRecord>("KEYJOBID", [&](JCHEADERRecord& j) { j.JobID = line.JobID; });
        // A job that cannot be read counts as Right, so a missing record raises no warning; the
        // cost code branch below does the same.
        return job && !sameText(job->IncomeAccount.str(), line.AccountNumber.str())
                   ? JobControl::NotTheJobsIncomeAccount
                   : JobControl::Right;
    }
    // The rebuild works on a copy because the caller's line is const. The SUBSIDIARYCODE taken
    // from the copy afterwards is the key of the cost record.
    GLTRANSBRecord coded = line;
    rebuildSubsidiaryFields(coded);
    auto cost = readRecord<JCCOSTRecord>("KEYRECORDID", [&](JCCOSTRecord& c) { c.JobCostCode = coded.SUBSIDIARYCODE; });
    return cost && !sameText(cost->AccountNumber.str(), line.AccountNumber.str()) ? JobControl::NotTheCostCodesAccount
                                                                                  : JobControl::Right;
}

void warn(const std::string& text, const char* title) { message(text, title, Icon::Warning, Button::Ok, 0, true); }

// Leading blanks place the category on its line: on the journal form "Accounts Payable" has 16
// characters after 20 blanks, 36 in all, which padTo brings to 45.
std::string categoryText(const ControlAccount& c, LineFormKind kind) {
    const int blanks = kind == LineFormKind::Journal ? c.leadingBlanks : c.checkLeadingBlanks;
    return padTo(std::string(static_cast<size_t>(blanks), ' ') + std::string(c.category), 45);
}

// The journal wording carries | marks throughout its sentences, while the check wording has them
// only around the category and names the module through GNAME.
std::string controlAccountText(const ControlAccount& c, LineFormKind kind) {
    const std::string ledger(c.ledger);
    if (kind == LineFormKind::Journal)
        return "You have entered an account number |which is currently set up as a Control |Account for the module & "
               "category |shown below:||" +
               categoryText(c, kind) + "||" + "If you post directly to this account, |" + "by-passing the " + ledger +
               ", |" + "you run the risk of losing the balance |" + "between the General Ledger and the |" + ledger +
               "!";
    return "You have entered an account number which is currently set up as a Control Account for the " +
           clip(GNAME.get().str()) + " module & category shown below:||" + categoryText(c, kind) + "||If you post " +
           "directly to this account, by-passing the " + ledger + ", you run the " +
           "risk of losing the balance between the General Ledger and the " + ledger + "!";
}

// Call it only for a wrong control account: any value other than NotTheCostCodesAccount, Right
// included, gets the income wording.
std::string wrongJobControlText(JobControl control, LineFormKind kind) {
    const bool journal = kind == LineFormKind::Journal;
    if (control == JobControl::NotTheCostCodesAccount)
        return journal
                   ? "You have entered an account number which is|not currently set up as the Control Account |for the "
                     "selected Job and Cost Code.||If you post to this account, you run the risk |of losing the "
                     "balance between the General Ledger |and the Job Cost Ledger!"
                   : "You have entered an account number which is not currently set up as the Control Account for "
                     "the selected Job and Cost Code.||If you post to this account, you run the risk of losing the "
                     "balance between the General Ledger and the Job Cost Ledger!";
    return journal ? "You have entered an account number which is |not currently set up as the Income Control Account "
                     "|for the selected Job.||If you post to this account, |you run the risk of losing the balance "
                     "between the |General Ledger and the Job Cost Ledger!"
                   : "You have entered an account number which is not currently set up as the Income Control Account "
                     "for the selected Job.||If you post to this account, you run the risk of losing the balance "
                     "between the General Ledger and the Job Cost Ledger!";
}

}  // namespace

// An empty account number is not taken for the current-earnings account, even when the set-up
// leaves that account blank.
bool isCurrentEarningsAccount(const GLTRANSBRecord& line, const SYSTEMSRecord& setup) {
    return sameAccount(line.AccountNumber, setup.CurrentEarningsAccount);
}

void showCurrentEarningsMessage(LineFormKind kind) {
    warn(kind == LineFormKind::Journal
             ? "You have entered the account number which is |currently set up as the Current Earnings account.  |This "
               "account CANNOT be posted to directly."
             : "You have entered the account number which is currently set up as the Current Earnings account.  This "
               "account CANNOT be posted to directly.",
         "Current Earnings Account Entered");
}

// The tests do not exclude one another. A job line on the payables account, whose cost code record
// names another account, gets the control account box first and the incorrect control account box
// after it.
bool warnAboutAccount(const GLTRANSBRecord& line, const SYSTEMSRecord& setup, LineFormKind kind) {
    bool warned = false;
    if (const ControlAccount* c = controlAccountOf(line, setup)) {
        warn(controlAccountText(*c, kind), "Control Account Entered");
        warned = true;
    }
    if (JobControl control = jobControlOf(line); control != JobControl::Right) {
        warn(wrongJobControlText(control, kind), "Incorrect Control Account Entered");
        warned = true;
    }
    if (isCurrentEarningsAccount(line, setup)) {
        showCurrentEarningsMessage(kind);
        warned = true;
    }
    return warned;
}

}  // namespace qrv
