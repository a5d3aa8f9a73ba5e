/*
 * Writes audit rows for checks to the post log. checkAuditDetails turns a check into one line of
 * text, and addCheckAuditRow stores a text with the user, setup data, user count and time.
 */
#include "batches/check_audit_log.h"

#include <algorithm>

#include "data/systems.h"
#include "runtime/values/clock.h"
#include "runtime/records/numbered_insert.h"
#include "runtime/records/local_record.h"
#include "runtime/values/picture.h"
#include "runtime/values/text.h"
#include "suite/records/installation_files.h"
#include "suite/records/postlog.h"
#include "suite/services/edit_currency.h"
#include "suite/services/session_globals.h"
#include "suite/services/signed_in_users.h"

namespace qrv {

// Text fields are clipped so that their padding does not widen the line.
std::string checkAuditDetails(const GLTRANSGROUPRecord& check) {
    return "Amount: " + clip(EDITCURRENCY(check.CHECKAMOUNT.value(), "Amount", "")) +
           "  Payee: " + clip(check.Payee1.str()) + "  Check No: " + clip(check.CheckNumber.str()) +
           "  Check Date: " + formatPicture(check.DATE, "@d1") + "  GL Account: " + clip(check.CHECKACCOUNT.str());
}

Result addCheckAuditRow(CheckAuditKind kind, const std::string& text) {
    LocalRecord<POSTLOGRecord> row;
    // Any kind other than Printed is logged as "D".
    row.rec.LogType = kind == CheckAuditKind::Printed ? "C" : "D";
    row.rec.LogText = text;
    row.rec.UserID = USERID.get().str();
    // A missing setup or control record does not stop the row; its fields just keep their initial
    // values.
    if (auto setup = readSetupRecord()) {
        row.rec.SetupNumber = setup->SetupNumber.value();
        row.rec.SetupDate = setup->SetupDate;
    }
    LocalRecord<CONTROLRecord> control;
    control.file().setRecordOrder();
    if (control.file().tryNext() == 0) row.rec.RegistrationText = control.rec.RegistrationText.str();
    // Capped before narrowing to eight bits: 300 users are stored as 255, where a bare cast would
    // give 44.
    row.rec.UserCount = static_cast<uint8_t>(std::min(signedInCount(), 255));
    row.rec.LogDate = today();
    row.rec.LogTime = now();
    return insertedNumbered(row.file(), "Autoincrementing PostLog", "Inserting PostLog");
}

}  // namespace qrv
