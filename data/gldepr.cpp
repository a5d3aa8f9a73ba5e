#include "data/gldepr.h"

namespace qrv {

const qrv::RecordDesc& GLDEPRRecord::descriptor() {
    static const qrv::RecordDesc d("GLDEPR", "GLDP", qrv::Store::Company,
        {QRV_FIELD(GLDEPRRecord, RecordID, 1, 0),
         QRV_FIELD(GLDEPRRecord, EquipmentID, 2, 4),
         QRV_FIELD(GLDEPRRecord, Date, 3, 14),
         QRV_FIELD(GLDEPRRecord, SLAMOUNT, 5, 21),
         QRV_FIELD(GLDEPRRecord, SLVALUE, 6, 29),
         QRV_FIELD(GLDEPRRecord, DDBAMOUNT, 7, 37),
         QRV_FIELD(GLDEPRRecord, DDBVALUE, 8, 45),
         QRV_FIELD(GLDEPRRecord, SYAMOUNT, 9, 53),
         QRV_FIELD(GLDEPRRecord, SYVALUE, 10, 61),
         QRV_FIELD(GLDEPRRecord, UD1AMOUNT, 11, 69),
         QRV_FIELD(GLDEPRRecord, UD1VALUE, 12, 77),
         QRV_FIELD(GLDEPRRecord, UD2Amount, 13, 85),
         QRV_FIELD(GLDEPRRecord, UD2Value, 14, 93),
         QRV_FIELD(GLDEPRRecord, ACTUALAMOUNT, 15, 101),
         QRV_FIELD(GLDEPRRecord, POSTED, 16, 109),
         QRV_FIELD(GLDEPRRecord, FPPOSTED, 17, 110),
         QRV_FIELD(GLDEPRRecord, FPPOSTEDLABEL, 18, 112),
         QRV_FIELD(GLDEPRRecord, BatchLineID, 19, 117)},
        {{"KEYRECORDID", {"RecordID"}, qrv::Key::Unique | qrv::Key::AutoNumber},
         {"KEYEQUIPMENTID", {"EquipmentID", "Date"}}});
    return d;
}

}  // namespace qrv
