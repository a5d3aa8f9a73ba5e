#pragma once
// Posting: the entries of unposted batches become the posted ledger, in one unit of work.
//
// For each batch in the order given, and each of its entries (GLTRANSGROUP) with its lines
// (GLTRANSB): the entry's debits and credits are worked out again from its lines (the stored totals
// are not trusted) and an entry out of balance is refused unless the request accepts it; the entry
// gets the next journal number (SYSTEMS LastJournalNumber) unless it carries one of its own; it is
// written as a posted entry (GLTGRPP) and posted lines (GLTRANS) with new numbers, the posting
// user, date and time; a line on an account that does not exist goes to the suspense account. Each
// line's amount is added to its period's balance and to the running balance of that period and
// every later one (GLBAL). Notes and links move to the posted records. The entries of a batch that
// does not repeat are removed; a repeating batch keeps them, moved forward to their next date. Every
// batch posted gets today's date of last posting.
//
// An entry open in an entry form (ledger/entries_in_forms.h), in this process or another, is never
// posted: the posting is refused and names it.
//
// Any refusal or failed write rolls everything back: the ledger is then exactly as before, and the
// outcome says why.

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/values/decimal.h"
#include "runtime/values/result.h"

namespace qrv {

struct PostingRequest {
    std::vector<uint16_t> batches;  // in the order tagged; a batch named twice is posted once
    std::string userId;  // who posts (GLT:UserID)
    bool acceptUnbalanced = false;  // the user may post an entry out of balance and chose to
};

struct PostingOutcome {
    bool posted = false;
    Result failure;  // why nothing was posted: its caption (title()), text and file error code
    int entries = 0;  // entries and lines posted
    int lines = 0;
    uint32_t firstJournal = 0;  // the journal numbers assigned, 0 when none
    uint32_t lastJournal = 0;
};

PostingOutcome postBatches(const PostingRequest& request);

// The entries of the batches whose lines do not balance, worked out from the lines.
struct EntryOutOfBalance {
    uint16_t batch = 0;
    uint16_t entry = 0;  // GLTG:GROUPID
    Decimal debits;
    Decimal credits;
};
std::vector<EntryOutOfBalance> entriesOutOfBalance(const std::vector<uint16_t>& batches);

}  // namespace qrv
