/*
 * Deletes a loan's schedule rows, attachment records and notes, and on request the loan record, in
 * one UnitOfWork. Each step returns a Result, and the first failure ends the run. The ids of
 * deleted attachment records are gathered on the way, because their stored copies are removed
 * outside the unit, after it has succeeded.
 */
#include "assets_loans/loan_removal.h"

#include <string>
#include <vector>

#include "assets_loans/loan_documents.h"
#include "data/glloan.h"
#include "runtime/records/local_record.h"
#include "runtime/values/text.h"
#include "runtime/records/unit_of_work.h"
#include "suite/services/attached_files.h"
#include "suite/records/notes.h"
#include "suite/services/entity_notes.h"

namespace qrv {

namespace {

Result removeSchedule(uint32_t loanId) {
    LocalRecord<GLAMORTRecord> row;
    row.rec.LOANID = loanId;
    row.file().setAt("KEYLOANID");
    // The walk follows the key and stops at the first row of another loan; a loan without rows is
    // a success with nothing deleted.
    while (row.file().tryNext() == 0 && row.rec.LOANID == loanId)
        if (Result removed = row.file().deleted("Deleting GLAmort"); removed.failed()) return removed;
    return {};
}

Result removeAttachments(uint32_t loanId, std::vector<uint32_t>& removed) {
    LocalRecord<IMAGESRecord> row;
    row.rec.TYPE = LoanDocuments::kEntity;
    row.rec.NUMERICID = loanId;
    row.file().setAt("KEYTYPENUMERICID");
    while (row.file().tryNext() == 0 && clip(row.rec.TYPE.str()) == LoanDocuments::kEntity &&
           row.rec.NUMERICID == loanId) {
        if (Result removed = row.file().deleted("Deleting Images Record"); removed.failed()) return removed;
        // Noted only after the record's own delete succeeded.
        removed.push_back(row.rec.RECORDID);
    }
    return {};
}

Result removeLoan(uint32_t loanId) {
    LocalRecord<GLLOANRecord> loan;
    loan.rec.LOANID = loanId;
    // A loan that is not on file counts as removed, so the unit does not fail for it.
    if (loan.file().tryFetch("KEYLOANID") != 0) return {};
    if (Result removed = loan.file().deleted("Deleting GLLoan"); removed.failed()) return removed;
    return {};
}

}  // namespace

bool removeLoanFiling(uint32_t loanId, bool withLoan) {
    std::vector<uint32_t> removed;
    const Result r =
        UnitOfWork({&GLLOANRecord::descriptor(), &GLAMORTRecord::descriptor(), &IMAGESRecord::descriptor(),
                    &NOTESRecord::descriptor()},
                   "Delete")
            .run([&] {
                // The list lives outside the unit's body, so each run of the body has to start it
                // empty.
                removed.clear();
                if (Result x = removeSchedule(loanId); x.failed()) return x;
                if (Result x = removeAttachments(loanId, removed); x.failed()) return x;
                if (Result x = deleteEntityNotes(LoanDocuments::kEntity, std::to_string(loanId)); x.failed()) return x;
                return withLoan ? removeLoan(loanId) : Result();
            });
    if (r.failed()) return false;
    for (uint32_t id : removed) removeAttachedFile(id);
    return true;
}

}  // namespace qrv
