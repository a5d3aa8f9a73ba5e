/*
 * Adds the log row through a local record, and returns 0 without opening the file when logging is
 * off.
 */
#include "suite/services/user_activity_log.h"

#include "runtime/values/clock.h"
#include "runtime/records/file_manager.h"
#include "suite/records/installation_files.h"
#include "suite/services/session_globals.h"

namespace qrv {

int logUserActivity(std::string_view area, std::string_view text) {
    if (GLO_LOGUSERACTIVITY.load() != 2) return 0;
    USERLOGRecord row;
    FileManager& log = access(row);
    row.UserID = USERID.get().str();
    row.Date = today();
    row.Time = now();
    row.Area = area;
    row.Text = text;
    // The error code is read before releaseAccess gives up the row's file access.
    int rc = log.tryInsert() == 0 ? 0 : log.errorCode();
    releaseAccess(&row);
    return rc;
}

}  // namespace qrv
