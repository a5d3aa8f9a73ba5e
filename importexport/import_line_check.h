#pragma once
// The checks of an imported line against the ledger's and the job-cost files, in order; the first
// that fails refuses the line with its message:
//
//   1. the fiscal period (0: the current one) must exist; any status is taken, as posting refuses
//      locked and closed periods itself;
//   2. the label becomes the period's own, a blank journal "G/J", a missing date today's;
//   3. not both a job and equipment;
//   4. a job must exist, with a cost code ("0000000000" is the job itself; a number such as 100 is
//      read as 100L) that exists on the job; the line takes its unit, and its control account
//      when none is given; another account is refused;
//   5. equipment likewise, with its cost category;
//   6. amount 0 and an employee: the amount is the quantity at the employee's pay rate (an
//      employee who is not on file leaves it at 0);
//   7. the account must be given and on file;
//   8. the credit/debit mark must be blank, C or D;
//   9. not both a debit and a credit amount.
// A line without an amount is accepted: it goes in as 0.00 on its side.
// Whether an entry's debits and credits agree is not a line's check: the batch desk and posting
// weigh an imported entry's balance as they weigh a typed one's.
// Each record is read once per import, however many lines name it.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "importexport/import_line.h"
#include "ledger/fiscal_calendar.h"

namespace qrv {

class ImportLineChecker {
public:
    ImportLineChecker();  // reads the calendar, the current period and today's date

    // Completes an accepted line (period label, journal, date, unit, control account, amount);
    // the reason when it is refused.
    std::optional<std::string> check(ImportLine& line);

private:
    struct Subsidiary {  // a cost code of a job or a cost category of a piece of equipment
        std::string unit;
        std::string controlAccount;
    };
    bool jobOnFile(const std::string& job);
    std::optional<Subsidiary> costCode(const std::string& job, const std::string& code);
    bool equipmentOnFile(const std::string& equipment);
    std::optional<Subsidiary> category(const std::string& equipment, const std::string& category);
    std::optional<Decimal> payRate(uint32_t employee);
    bool accountOnFile(const std::string& account);

    std::optional<std::string> checkJob(ImportLine& line);
    std::optional<std::string> checkEquipment(ImportLine& line);

    FiscalCalendar calendar_;
    int currentPeriod_ = 0;
    Date today_;
    std::map<std::string, bool> jobs_, equipment_, accounts_;
    std::map<std::pair<std::string, std::string>, std::optional<Subsidiary>> costCodes_, categories_;
    std::map<uint32_t, std::optional<Decimal>> rates_;
};

}  // namespace qrv
