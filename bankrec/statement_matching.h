#pragma once
// Matching the account's open statement lines of the statement period against the marking list,
// and the missing list that follows from it.
//
// Each unmarked entry, in list order, takes the first open line of the period (oldest first) that
// matches it: a line without a check number matches an entry whose check number reads as 0 and
// whose signed amount is the line's; a line with a check number matches an entry of the same
// number (123 is 00123). The entry is marked (into the marked checks or deposits, by what the entry
// is) and the line moves to matched. A numbered line of another amount makes an adjustment entry
// for the difference and stays open; a further entry of the same check number adds to the books'
// side, and when the difference comes to nothing the adjustment goes and the line is matched (one
// check split over several ledger lines). Then every open line of the period without an
// adjustment joins the missing list, newest first.
//
// The lines' moves are written in one unit of work; when it fails the marks and the missing list
// are left as they were.

#include "bankrec/marking_list.h"
#include "bankrec/missing_list.h"
#include "data/glrec.h"

namespace qrv {

// Marks entries of `marks`, replaces `missing`; false (nothing changed) when the lines could not
// be written. The adjustments are the first entries of the missing list.
[[nodiscard]] bool matchStatement(const GLRECRecord& reconciliation, MarkingList& marks, MissingList& missing);

// The tagged entries leave the missing list and their lines move to matched, in one unit of work;
// false (nothing changed) when a line could not be written.
[[nodiscard]] bool removeTagged(const GLRECRecord& reconciliation, MissingList& missing);

}  // namespace qrv
