/*
 * Tells sign-ins that still go on from those whose process has ended. signInGoesOn judges one row,
 * and the lookup, the count and the clean-up each walk the rows with a local record and rely on
 * its answer.
 */
#include "suite/services/signed_in_users.h"

#include "runtime/records/local_record.h"
#include "runtime/records/number_holds.h"
#include "runtime/values/text.h"
#include "runtime/records/unit_of_work.h"

namespace qrv {

bool signInGoesOn(const NETUSERRecord& row) {
    const std::string process = clip(row.Process.str());
    // A row naming no process counts as going on, so removeEndedSignIns leaves it in place.
    return process.empty() || holderRuns(process);
}

bool userSignedIn(std::string_view user, std::string_view company) {
    LocalRecord<NETUSERRecord> row;
    row.rec.UserID = std::string(user);
    row.rec.CompanyID = std::string(company);
    row.file().setAt("KEYUSERCOMPANY");
    while (row.file().tryNext() == 0) {
        // Rows come in key order, so the first one of another user or company ends the search. An
        // ended sign-in of the same pair is passed over, as a later row may still go on.
        if (!sameText(clip(row.rec.UserID.str()), clip(user)) ||
            !sameText(clip(row.rec.CompanyID.str()), clip(company)))
            return false;
        if (signInGoesOn(row.rec)) return true;
    }
    return false;
}

int signedInCount() {
    LocalRecord<NETUSERRecord> row;
    row.file().setRecordOrder();
    int count = 0;
    while (row.file().tryNext() == 0) count += signInGoesOn(row.rec);
    return count;
}

Result removeEndedSignIns() {
    return UnitOfWork({&NETUSERRecord::descriptor()}, "Delete").attempt([]() -> Result {
        LocalRecord<NETUSERRecord> row;
        row.file().setRecordOrder();
        // A failed deletion ends the pass at once and is returned to the unit of work.
        while (row.file().tryNext() == 0)
            if (!signInGoesOn(row.rec))
                if (Result r = row.file().deleted("Deleting NetUser"); r.failed()) return r;
        return {};
    });
}

}  // namespace qrv
