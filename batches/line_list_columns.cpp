/*
 * Words the subsidiary column of a line list from the line's detail type, or, under GENERIC, from
 * its account's description, fetched by number on each call.
 */
#include "batches/line_list_columns.h"

#include "data/glmaster.h"
#include "runtime/records/local_record.h"
#include "runtime/values/text.h"
#include "suite/services/session_globals.h"

namespace qrv {

std::string subsidiaryDescription(const GLTRANSBRecord& line) {
    if (GENERIC.load()) {
        LocalRecord<GLMASTERRecord> account;
        account.rec.AccountNumber = line.AccountNumber;
        // An account that cannot be fetched gives an empty text, not an error.
        return account.file().tryFetch("KEYACCOUNT") == 0 ? account.rec.Description.str() : std::string();
    }
    const std::string type = clip(line.DETAILTYPE.str());
    if (type == "G/L Account") return "None";
    if (type == "Job") return "Job " + clip(line.JobID.str()) + " - " + clip(line.CodeTypeGroup.str());
    return "Equip. " + clip(line.EquipmentID.str()) + " - " + clip(line.CostCategory.str());
}

}  // namespace qrv
