/*
 * Defines the GLBANK descriptor from the header's field and key list.
 */
#include "data/glbank.h"

namespace qrv {

QRV_RECORD_DESCRIPTOR(GLBANKRecord, "GLBANK", "GLBK", Store::Company, QRV_GLBANK_RECORD)

}  // namespace qrv
