/*
 * Defines the GLBATCH descriptor from the header's field and key list.
 */
#include "data/glbatch.h"

namespace qrv {

QRV_RECORD_DESCRIPTOR(GLBATCHRecord, "GLBATCH", "GLB", Store::Company, QRV_GLBATCH_RECORD)

}  // namespace qrv
