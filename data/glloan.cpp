/*
 * Defines the loan and payment descriptors; their byte offsets are all unknown.
 */
#include "data/glloan.h"

namespace qrv {

QRV_RECORD_DESCRIPTOR(GLLOANRecord, "GLLOAN", "GLLO", Store::Company, QRV_GLLOAN_RECORD)

QRV_RECORD_DESCRIPTOR(GLAMORTRecord, "GLAMORT", "GLA", Store::Company, QRV_GLAMORT_RECORD)

}  // namespace qrv
