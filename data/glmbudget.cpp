/*
 * Builds the GLMBUDGET descriptor from the one-field list in the header.
 */
#include "data/glmbudget.h"

namespace qrv {

QRV_RECORD_DESCRIPTOR(GLMBUDGETRecord, "GLMBUDGET", "GLMB", Store::Company, QRV_GLMBUDGET_RECORD)

}  // namespace qrv
