#include "assets_loans/loan_removal.h"

#include <string>
#include <vector>

#include "assets_loans/loan_documents.h"
#include "batches/unit_of_work.h"
#include "data/glloan.h"
#include "runtime/local_record.h"
#include "runtime/text.h"
#include "suite/attached_files.h"
#include "suite/data/notes.h"
#include "suite/entity_notes.h"

namespace qrv {

namespace {

WriteOutcome removeSchedule(uint32_t loanId) {
    LocalRecord<GLAMORTRecord> row;
    row.rec.LOANID = loanId;
    row.file().setAt("KEYLOANID");
    while (row.file().tryNext() == 0 && row.rec.LOANID == loanId)
        if (row.file().tryDeleteRecord() != 0) return {row.file().errorCode(), " Deleting GLAmort"};
    return {};
}

WriteOutcome removeAttachments(uint32_t loanId, std::vector<uint32_t>& removed) {
    LocalRecord<IMAGESRecord> row;
    row.rec.TYPE = LoanDocuments::kEntity;
    row.rec.NUMERICID = loanId;
    row.file().setAt("KEYTYPENUMERICID");
    while (row.file().tryNext() == 0 && clip(row.rec.TYPE.str()) == LoanDocuments::kEntity && row.rec.NUMERICID == loanId) {
        if (row.file().tryDeleteRecord() != 0) return {row.file().errorCode(), " Deleting Images Record"};
        removed.push_back(row.rec.RECORDID);
    }
    return {};
}

WriteOutcome removeLoan(uint32_t loanId) {
    LocalRecord<GLLOANRecord> loan;
    loan.rec.LOANID = loanId;
    if (loan.file().tryFetch("KEYLOANID") != 0) return {};
    if (loan.file().tryDeleteRecord() != 0) return {loan.file().errorCode(), " Deleting GLLoan"};
    return {};
}

}  // namespace

bool removeLoanFiling(uint32_t loanId, bool withLoan) {
    std::vector<uint32_t> removed;
    {
        UnitOfWork unit({&GLLOANRecord::descriptor(), &GLAMORTRecord::descriptor(), &IMAGESRecord::descriptor(),
                         &NOTESRecord::descriptor()},
                        "Delete");
        if (!unit.began()) return false;
        if (!unit.check(removeSchedule(loanId)) || !unit.check(removeAttachments(loanId, removed)) ||
            !unit.check(deleteEntityNotes(LoanDocuments::kEntity, std::to_string(loanId)), " Deleting Notes") ||
            (withLoan && !unit.check(removeLoan(loanId))))
            return unit.finish();
        if (!unit.finish()) return false;
    }
    for (uint32_t id : removed) removeAttachedFile(id);
    return true;
}

}  // namespace qrv
