#include "data/glmbudget.h"

namespace qrv {

const qrv::RecordDesc& GLMBUDGETRecord::descriptor() {
    static const qrv::RecordDesc d("GLMBUDGET", "GLMB", qrv::Store::Company,
        {QRV_FIELD(GLMBUDGETRecord, RecordID, 1, -1)},
        {{"KEYRECORDID", {"RecordID"}, qrv::Key::Unique | qrv::Key::AutoNumber}});
    return d;
}

}  // namespace qrv
