/*
 * Defines the GLFISCAL descriptor from the header's field and key list.
 */
#include "data/glfiscal.h"

namespace qrv {

QRV_RECORD_DESCRIPTOR(GLFISCALRecord, "GLFISCAL", "GLF", Store::Company, QRV_GLFISCAL_RECORD)

}  // namespace qrv
