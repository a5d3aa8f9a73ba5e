#pragma once
// What a check of the cash disbursements journal paid for, traced back by the journal the check
// was posted from:
//
//   - a general journal check: nothing further ("General Ledger Journal Entry");
//   - an instant check (a general journal line described "Instant Check ..."): the other lines of
//     its posted entry, each debit positive, under its account's name;
//   - a payables check: the invoices its payments (same check number and date) paid, a job-coded
//     invoice as a whole, any other by the amounts paid on its lines; rows with the same cost text
//     merge; what the rows leave of the check is an "OTHER AMOUNT" row;
//   - a payroll check: per payroll check record of the same number and date, its lines merged by
//     cost text, each row then given its share of the check (the first row reaching the check
//     within 0.02 takes the difference), what is left an "OTHER AMOUNTS" row; a record whose lines
//     total nothing gives its whole check to "OTHER AMOUNTS".
//
// A look-up that finds nothing never borrows another row's account or text: a missing account
// leaves its number as the text, a missing cost code, category or item the line's own code.

#include <cstdint>
#include <string>
#include <vector>

#include "data/gltrans.h"
#include "runtime/values/decimal.h"

namespace qrv {

enum class CheckPath { GeneralJournal, InstantCheck, Payables, Payroll, Other };

CheckPath checkPath(const GLTRANSRecord& checkLine);

struct Distribution {
    std::string text{};  // the cost disbursement (24 characters)
    std::string account{};  // the control account
    std::string jobId{}, equipmentId{};
    std::string description{};
    Decimal amount{};
    uint32_t invoiceId = 0;
};

// Rows printed under one heading of the check's columns.
struct DistributionBlock {
    std::vector<Distribution> rows{};  // in print order
};

struct CheckDistribution {
    CheckPath path = CheckPath::Other;
    std::string description{};  // the check's description column
    std::string payee{};  // the payee the summary keeps with the check's rows
    std::vector<DistributionBlock> blocks{};  // payroll: one per payroll check record; none: nothing traced
};

// `amount`: the check's amount, a credit positive.
CheckDistribution distributeCheck(const GLTRANSRecord& checkLine, const Decimal& amount);

// A payroll record's rows as shares of the check: each row's amount × check / rows' total, the
// first that brings the running sum within 0.02 of the check taking the difference; what is left
// beyond 0.01 becomes an "OTHER AMOUNTS" row. Rows totalling nothing give the check to "OTHER AMOUNTS".
void shareOutPayroll(std::vector<Distribution>& rows, const Decimal& check);

}  // namespace qrv
