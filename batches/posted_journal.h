#pragma once
// What the posted ledger holds of a journal number: the highest line number of its posted lines
// and how its last line reads, for the question whether to append to that journal.

#include <string>

#include "runtime/values/decimal.h"

namespace qrv {

struct PostedJournal {
    int highestLine = 0;  // 0: no posted line has the number
    std::string attributes;  // "Fiscal Period: JAN24|     Journal ID: G/J|     Date:  1/15/24"
};

PostedJournal postedJournal(const Decimal& journalNumber);

// The question "Append to Existing Journal?" asks about it.
std::string appendQuestion(const Decimal& journalNumber, const PostedJournal& journal);

}  // namespace qrv
