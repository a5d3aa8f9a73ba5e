#include "data/glfiscal.h"

namespace qrv {

const qrv::RecordDesc& GLFISCALRecord::descriptor() {
    static const qrv::RecordDesc d("GLFISCAL", "GLF", qrv::Store::Company,
        {QRV_FIELD(GLFISCALRecord, FiscalPeriod, 1, 0),
         QRV_FIELD(GLFISCALRecord, Description, 2, 2),
         QRV_FIELD(GLFISCALRecord, BeginDate, 3, 17),
         QRV_FIELD(GLFISCALRecord, EndDate, 4, 21),
         QRV_FIELD(GLFISCALRecord, Status, 5, 25),
         QRV_FIELD(GLFISCALRecord, FPLabel, 6, 26),
         QRV_FIELD(GLFISCALRecord, Quarter, 7, 31),
         QRV_FIELD(GLFISCALRecord, YEAREND, 8, 32)},
        {{"KEYFISCALPERIODUP", {"FiscalPeriod"}, qrv::Key::Unique | qrv::Key::AutoNumber},
         {"KEYFISCALPERIODDOWN", {{"FiscalPeriod", true}}, qrv::Key::Unique}});
    return d;
}

}  // namespace qrv
