/*
 * Describes the audit log's record layout and its auto-numbered key, in a descriptor built once on
 * first use.
 */
#include "suite/data/postlog.h"

namespace qrv {

const qrv::RecordDesc& POSTLOGRecord::descriptor() {
    // The fields adjoin without gaps: LogText's 256 characters at 5 end at 261, and Filler's 9 at
    // 305 end at 314, the record length. Resizing one would shift all that follow.
    static const qrv::RecordDesc d("POSTLOG", "PLG", qrv::Store::Company,
        {QRV_FIELD(POSTLOGRecord, RecordID, 1, 0),
         QRV_FIELD(POSTLOGRecord, LogType, 2, 4),
         QRV_FIELD(POSTLOGRecord, LogText, 3, 5),
         QRV_FIELD(POSTLOGRecord, UserID, 4, 261),
         QRV_FIELD(POSTLOGRecord, Reserved, 5, 264),
         QRV_FIELD(POSTLOGRecord, SetupNumber, 6, 268),
         QRV_FIELD(POSTLOGRecord, RegistrationText, 7, 272),
         QRV_FIELD(POSTLOGRecord, SetupDate, 8, 292),
         QRV_FIELD(POSTLOGRecord, UserCount, 9, 296),
         QRV_FIELD(POSTLOGRecord, LogDate, 10, 297),
         QRV_FIELD(POSTLOGRecord, LogTime, 11, 301),
         QRV_FIELD(POSTLOGRecord, Filler, 12, 305)},
        {{"KEYRECORDID", {"RecordID"}, qrv::Key::Unique | qrv::Key::AutoNumber}});
    return d;
}

}  // namespace qrv
