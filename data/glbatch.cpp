#include "data/glbatch.h"

namespace qrv {

const qrv::RecordDesc& GLBATCHRecord::descriptor() {
    static const qrv::RecordDesc d("GLBATCH", "GLB", qrv::Store::Company,
        {QRV_FIELD(GLBATCHRecord, BATCHID, 1, 0),
         QRV_FIELD(GLBATCHRecord, UserID, 3, 4),
         QRV_FIELD(GLBATCHRecord, Description, 4, 14),
         QRV_FIELD(GLBATCHRecord, SECURE, 5, 39),
         QRV_FIELD(GLBATCHRecord, InUseBy, 6, 40),
         QRV_FIELD(GLBATCHRecord, REPEATING, 8, 61),
         QRV_FIELD(GLBATCHRecord, FREQUENCY, 9, 62),
         QRV_FIELD(GLBATCHRecord, DATELASTPOSTING, 10, 64),
         QRV_FIELD(GLBATCHRecord, FREQUENCYTYPE, 11, 68),
         QRV_FIELD(GLBATCHRecord, FREQUENCY2, 12, 69),
         QRV_FIELD(GLBATCHRecord, SortID, 13, 71),
         QRV_FIELD(GLBATCHRecord, REINSERT, 14, 75)},
        {{"KEYBATCHID", {"BATCHID"}, qrv::Key::Unique | qrv::Key::AutoNumber},
         {"KeySortID", {"SortID"}, qrv::Key::Unique | qrv::Key::AutoNumber}});
    return d;
}

}  // namespace qrv
