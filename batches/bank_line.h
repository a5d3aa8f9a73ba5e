#pragma once
// The bank line of an instant check: the credit to the checking account (a debit for a negative
// check) that carries the check number. The form keeps it in step with the check: account, period,
// date, number, payee and amount.

#include <cstdint>

#include "data/gltrans.h"
#include "runtime/values/result.h"

namespace qrv {

// The bank line's fields from the check (the line number and record number left alone).
void fillBankLine(GLTRANSBRecord& line, const GLTRANSGROUPRecord& check);

// Adds the bank line of a new check as line 1; its record number in `added`.
Result addBankLine(const GLTRANSGROUPRecord& check, uint32_t& added);

// The record number of the check's bank line (the line that carries a check number); 0 when none.
uint32_t bankLineOf(uint16_t groupId);

// Rewrites the bank line from the check and gives every line the check's period.
Result rewriteBankLine(const GLTRANSGROUPRecord& check, uint32_t bankLineId);

}  // namespace qrv
