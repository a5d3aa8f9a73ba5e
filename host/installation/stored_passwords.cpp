/*
 * Writes password hashes into the control database. Both functions hash first and then, inside
 * runRecordWork, find the record, change the one field in the shared buffer and write it back; an
 * exception while hashing therefore leaves the files untouched.
 */
#include "host/installation/stored_passwords.h"

#include "host/installation/record_work.h"
#include "runtime/records/file_manager.h"
#include "runtime/values/text.h"
#include "suite/records/installation_files.h"
#include "suite/services/password_hash.h"

namespace qrv {

void storeSystemPassword(const std::string& controlFolder, std::string_view password) {
    std::string hash = hashSystemPassword(password);
    runRecordWork(Store::Control, controlFolder, [&] {
        FileManager& f = access(CTRL);
        f.setRecordOrder();
        // The first record in record order is the one updated; when that read does not succeed, a
        // record is added instead.
        if (f.tryNext() == 0) {
            CTRL.SystemPassword = hash;
            requireDone(f.tryUpdate(), f, "Saving Control");
            return;
        }
        f.clearBuffer();
        CTRL.SystemPassword = hash;
        requireDone(f.tryInsert(), f, "Adding Control");
    });
}

bool storeUserPassword(const std::string& controlFolder, std::string_view userId, std::string_view password) {
    std::string hash = hashPassword(password);
    std::string id = upper(clip(userId));
    bool found = false;
    runRecordWork(Store::Control, controlFolder, [&] {
        FileManager& f = access(USR);
        f.clearBuffer();
        USR.USERID = id;
        if (id.empty() || f.tryFetch("KEYUSERID") != 0 || !(USR.USERID == id)) return;
        USR.Password = hash;
        requireDone(f.tryUpdate(), f, "Saving UserFile");
        // Set only after requireDone has accepted the update.
        found = true;
    });
    return found;
}

}  // namespace qrv
