#pragma once
// The values the batch desk, the journal entry form, the instant check form and their line forms
// hand each other while one entry is edited. They live per thread: the desk opens its forms on its
// own thread, so each desk has its own set and a second desk (the bank reconciliation opens one)
// cannot change what the first one's forms read.

#include <cstdint>

#include "runtime/values/decimal.h"
#include "runtime/values/field_types.h"

namespace qrv {

struct EntryValues {
    uint32_t NextLineNumber = 0;  // the number a new line takes: the entry's highest plus 1
    uint32_t AppendLineNumber = 0;  // when non-zero, the next new line's number instead (then cleared)
    Date DefaultLineDate;  // the date proposed for a new line
    Str<60> LastLineDescription;  // the description proposed for a new line; blank: the entry's
    uint8_t RepeatLineInsert = 0;  // 1: the entry form opens the line form again after each line
    Dec<15, 2> DebitCreditDifference;  // the entry's debits less its credits
    Dec<15, 2> DebitDifference;  // the debit still needed to balance
    Dec<15, 2> CreditDifference;  // the credit still needed to balance
    uint8_t GroupAdded = 0;  // a form saved a new entry: the desk refreshes its batch list
    uint8_t VoidMode = 0;  // 1: the posting picker picks an instant check to void
    Str<40> SerialNumber;  // the serial number edited on a line form
    Str<1> SwapPaperMode;  // 'C' check stock, 'P' plain paper (the paper-swap window)
};

// This thread's entry values.
EntryValues& entryValues();

}  // namespace qrv
