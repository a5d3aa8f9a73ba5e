/*
 * Defines the GLDEPR descriptor from the header's field and key list.
 */
#include "data/gldepr.h"

namespace qrv {

QRV_RECORD_DESCRIPTOR(GLDEPRRecord, "GLDEPR", "GLDP", Store::Company, QRV_GLDEPR_RECORD)

}  // namespace qrv
