#pragma once
// A posted line of a cash or credit-card account as the reconciliation reads it: its signed amount
// (debits positive: deposits and card payments; credits negative: checks and charges), whether it
// joins the checks or the deposits of the marked totals, and the payee text that stands for its
// description.

#include <cstdint>
#include <map>
#include <string>

#include "data/gltrans.h"
#include "runtime/values/decimal.h"

namespace qrv {

// The journals whose lines name a payee.
enum class CashJournal { Payroll, Payables, CashReceipts, Other };
CashJournal cashJournalOf(const GLTRANSRecord& line);

Decimal signedAmount(const GLTRANSRecord& line);

// Whether the line is a check (the credit side of the marking) rather than a deposit: a payroll
// line of an employee always (a debit is a voided check); a payables line of a vendor unless it is
// a debit of an invoice without a check number; a receipt of a customer never; any other line by
// its side.
bool isCheckLine(const GLTRANSRecord& line);

// The names of payees, looked up once each.
class PayeeNames {
public:
    // The line's payee as "Name (id)" for a payroll line of an employee, a payables line of a vendor
    // or a receipt of a customer, when that party is on file; empty otherwise.
    std::string of(const GLTRANSRecord& line);

private:
    std::map<uint32_t, std::string> employees_, vendors_, customers_;
};

// The description a reconciliation list shows: the first `width` characters of the line's
// description, or its payee; a payroll or payables debit with a check number gets " (Void Check)".
std::string cashLineDescription(const GLTRANSRecord& line, size_t width, PayeeNames& payees);

}  // namespace qrv
