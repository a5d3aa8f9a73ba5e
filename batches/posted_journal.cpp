/*
 * Reads the ledger lines of one journal number through a buffer of its own and words the append
 * question from what it found. The first function's result is the second's input; a highest line
 * of 0 means there is nothing to ask about.
 */
#include "batches/posted_journal.h"

#include <algorithm>

#include "data/gltrans.h"
#include "runtime/records/local_record.h"
#include "runtime/values/picture.h"
#include "runtime/values/text.h"

namespace qrv {

PostedJournal postedJournal(const Decimal& journalNumber) {
    PostedJournal journal;
    LocalRecord<GLTRANSRecord> t;
    t.rec.JournalNo = journalNumber;
    t.file().setAt("KEYJOURNALNO");
    // The key brings the journal's lines together, so the walk ends at the first line of another
    // number, or at one not posted. The maximum is kept because the order of line numbers is not
    // relied on, while the attributes are overwritten each time and end as the last line's.
    while (t.file().tryNext() == 0 && t.rec.JournalNo == journalNumber && t.rec.Posted != 0) {
        journal.highestLine = std::max(journal.highestLine, static_cast<int>(t.rec.LineNo.value().toLong()));
        journal.attributes = "Fiscal Period: " + clip(t.rec.FiscalPeriodLabel.str()) +
                             "|     Journal ID: " + t.rec.JournalID.str() +
                             "|     Date: " + formatPicture(t.rec.TransDate, "@d01");
    }
    return journal;
}

std::string appendQuestion(const Decimal& journalNumber, const PostedJournal& journal) {
    return "Journal Number " + journalNumber.toString() + " has been posted before |" +
           "with the following attributes:|" + "     " + journal.attributes + "|" +
           "     Number of Lines: " + std::to_string(journal.highestLine) + "|" +
           "Would you like to append transactions to this posting?";
}

}  // namespace qrv
