/*
 * Completes an import line in place from the ledger, job-cost, equipment and payroll records, and
 * returns the first reason to refuse it. check() runs the steps in order, and checkJob or
 * checkEquipment can fill the account that its later steps test. A refused line keeps whatever was
 * filled in before the refusal. Lookups are remembered in the checker's maps, so a record changed
 * after its first read is not seen again by the same checker.
 */
#include "importexport/import_line_check.h"

#include "batches/line_subsidiary.h"
#include "batches/record_reads.h"
#include "data/glmaster.h"
#include "ledger/payroll_visibility.h"
#include "runtime/values/clock.h"
#include "runtime/values/text.h"
#include "suite/records/equipment.h"
#include "suite/records/jobcost.h"
#include "suite/records/payroll.h"
#include "suite/services/session_globals.h"

namespace qrv {

namespace {

// Calls `read` only when the key is new. "Not found" results are stored as well, so a wrong job
// number repeated on 500 lines costs one read.
template <class Map, class Key, class Read>
auto& cached(Map& map, const Key& key, Read read) {
    auto found = map.find(key);
    if (found == map.end()) found = map.emplace(key, read()).first;
    return found->second;
}

}  // namespace

// Date and period are taken once, so an import that runs past midnight gives its undated lines the
// same day.
ImportLineChecker::ImportLineChecker()
    : calendar_(FiscalCalendar::read()), currentPeriod_(CURRENTFISCALPERIOD.load()), today_(today()) {}

bool ImportLineChecker::jobOnFile(const std::string& job) {
    return cached(jobs_, job,
                  [&] { return readRecord<JCHEADERRecord>("KEYJOBID", [&](auto& j) { j.JobID = job; }).has_value(); });
}

// The key is the pair of job and code, because the same code can carry another unit or control
// account on another job.
std::optional<ImportLineChecker::Subsidiary> ImportLineChecker::costCode(const std::string& job,
                                                                         const std::string& code) {
    return cached(costCodes_, std::make_pair(job, code), [&]() -> std::optional<Subsidiary> {
        auto c = readRecord<JCCOSTRecord>("KEYJOBCODETYPE", [&](auto& r) {
            r.JobID = job;
            r.CodeTypeGroup = code;
        });
        if (!c) return std::nullopt;
        return Subsidiary{clip(c->Unit.str()), clip(c->AccountNumber.str())};
    });
}

bool ImportLineChecker::equipmentOnFile(const std::string& equipment) {
    return cached(equipment_, equipment, [&] {
        return readRecord<EQHEADERRecord>("KEYEQUIPMENTID", [&](auto& e) { e.EQUIPMENTID = equipment; }).has_value();
    });
}

std::optional<ImportLineChecker::Subsidiary> ImportLineChecker::category(const std::string& equipment,
                                                                         const std::string& category) {
    return cached(categories_, std::make_pair(equipment, category), [&]() -> std::optional<Subsidiary> {
        auto c = readRecord<EQCOSTRecord>("KEYRECORDID", [&](auto& r) {
            r.EquipmentID = equipment;
            r.CostCategory = category;
        });
        if (!c) return std::nullopt;
        return Subsidiary{clip(c->Unit.str()), clip(c->AccountNumber.str())};
    });
}

// The line holds a 32-bit employee number but the payroll key has 16 bits. A number without a key
// counts as not on file, and the caller then leaves the amount at 0.
std::optional<Decimal> ImportLineChecker::payRate(uint32_t employee) {
    return cached(rates_, employee, [&]() -> std::optional<Decimal> {
        const std::optional<uint16_t> key = employeeKey(employee);
        if (!key) return std::nullopt;
        auto e = readRecord<PREMPRecord>("KEYEMPLOYEEID", [&](auto& r) { r.EMPLOYEEID = *key; });
        if (!e) return std::nullopt;
        return e->PayRate.value();
    });
}

bool ImportLineChecker::accountOnFile(const std::string& account) {
    return cached(accounts_, account, [&] {
        return readRecord<GLMASTERRecord>("KEYACCOUNT", [&](auto& a) { a.AccountNumber = account; }).has_value();
    });
}

std::optional<std::string> ImportLineChecker::checkJob(ImportLine& line) {
    if (!jobOnFile(line.jobId)) return "Job: " + line.jobId + " Not Found";
    if (line.costCode.empty()) return "No Cost Code";
    // Must come before the numeric test, which would turn "0000000000" into "0000000000L". This
    // exit takes no unit or control account, so the file has to supply the account.
    if (isJobIncomeCode(line.costCode)) return std::nullopt;
    if (isNumeric(line.costCode)) line.costCode += "L";
    const std::string where = line.costCode + " on Job " + line.jobId;
    // A 14-digit number passes convertColumns but has 15 characters once the "L" is added; it is
    // refused as not found without a read.
    const std::optional<Subsidiary> code =
        charCount(line.costCode) <= kCostCodeWidth ? costCode(line.jobId, line.costCode) : std::nullopt;
    if (!code) return "Cost Code " + where + " Not Found";
    line.unit = sub(code->unit, 1, kUnitWidth);
    // An empty control account leaves the line's account empty here, and check() then refuses it
    // as missing.
    if (line.glAccount.empty()) line.glAccount = code->controlAccount;
    else if (line.glAccount != code->controlAccount) return "Incorrect control account for Cost Code " + where;
    return std::nullopt;
}

// Works as checkJob does, except that the category is looked up exactly as given: no letter is
// added and no code is exempt.
std::optional<std::string> ImportLineChecker::checkEquipment(ImportLine& line) {
    if (!equipmentOnFile(line.equipmentId)) return "Equipment: " + line.equipmentId + " Not Found";
    if (line.category.empty()) return "No Cost Category";
    const std::string where = line.category + " on Equipment " + line.equipmentId;
    const std::optional<Subsidiary> c = category(line.equipmentId, line.category);
    if (!c) return "Category " + where + " Not Found";
    line.unit = sub(c->unit, 1, kUnitWidth);
    if (line.glAccount.empty()) line.glAccount = c->controlAccount;
    else if (line.glAccount != c->controlAccount) return "Incorrect control account for Category " + where;
    return std::nullopt;
}

std::optional<std::string> ImportLineChecker::check(ImportLine& line) {
    if (line.fiscalPeriod == 0) line.fiscalPeriod = currentPeriod_;
    const FiscalPeriod* period = calendar_.find(line.fiscalPeriod);
    if (!period) return "Fiscal Period: " + std::to_string(line.fiscalPeriod) + " Not Found";
    // Replaces any label the file gave, so label and period number cannot disagree.
    line.fiscalPeriodLabel = sub(period->label, 1, kLabelWidth);
    if (line.journalId.empty()) line.journalId = kGeneralJournal;
    if (line.date == 0) line.date = today_;
    if (!line.jobId.empty() && !line.equipmentId.empty()) return "Transaction cannot contain both Job and Equipment";
    if (!line.jobId.empty()) {
        if (auto refusal = checkJob(line)) return refusal;
    } else if (!line.equipmentId.empty()) {
        if (auto refusal = checkEquipment(line)) return refusal;
    }
    // Runs before the side is chosen, so the quantity's sign carries into the amount: -8 hours at
    // 25.50 give -204.00, a credit if the line is unmarked.
    if (line.amount.isZero() && line.employeeId != 0) {
        if (std::optional<Decimal> rate = payRate(line.employeeId); rate && !rate->isZero()) {
            const Decimal cost = (line.quantity * *rate).rounded(2);
            // Tested after rounding, which can add a digit: 9999999999999.996 becomes
            // 10000000000000.00, 14 digits where 13 fit.
            if (cost.integerDigits() > kAmountIntegerDigits) return "Amount is too large: " + cost.toString();
            line.amount = cost;
        }
    }
    // Has to follow the job and equipment checks, since a line without an account may have
    // received its control account there.
    if (line.glAccount.empty()) return "Missing GL Account";
    if (!accountOnFile(line.glAccount)) return "Account: " + line.glAccount + " Not Found";
    // convertColumns has already cut the mark to one upper-case character, so "credit" arrives as
    // "C" and passes.
    if (!line.creditDebit.empty() && line.creditDebit != "C" && line.creditDebit != "D")
        return "Credit/Debit not specified";
    if (!line.creditAmount.isZero() && !line.debitAmount.isZero())
        return "Transaction includes both Debit and Credit amounts";
    return std::nullopt;
}

}  // namespace qrv
