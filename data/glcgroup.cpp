/*
 * Defines descriptors for three record types, plus one for a second GLCGROUP buffer.
 */
#include "data/glcgroup.h"

#include "runtime/records/record_support.h"

namespace qrv {

QRV_RECORD_DESCRIPTOR(GLCCOMPRecord, "GLCCOMP", "GLC", Store::Company, QRV_GLCCOMP_RECORD)

QRV_RECORD_DESCRIPTOR(GLCGROUPRecord, "GLCGROUP", "GLCG", Store::Company, QRV_GLCGROUP_RECORD)

const qrv::RecordDesc& GLCGLOOKUPDescriptor() {
    // Calling GLCGROUPRecord::descriptor() here ensures the base descriptor exists before it is
    // used.
    static const qrv::RecordDesc d = secondBufferOf(GLCGROUPRecord::descriptor(), "GLCG1");
    return d;
}

QRV_RECORD_DESCRIPTOR(GLCGMEMRecord, "GLCGMEM", "GLCGM", Store::Company, QRV_GLCGMEM_RECORD)

}  // namespace qrv
