/*
 * Generates the statement-design descriptors from the header's field lists, and adds a second
 * GLGROUP descriptor so two line items can be held at once.
 */
#include "data/glstmt.h"

#include "runtime/records/record_support.h"

namespace qrv {

QRV_RECORD_DESCRIPTOR(GLSTMTRecord, "GLSTMT", "GLS", Store::Company, QRV_GLSTMT_RECORD)

QRV_RECORD_DESCRIPTOR(GLGROUPRecord, "GLGROUP", "GLG", Store::Company, QRV_GLGROUP_RECORD)

const qrv::RecordDesc& GLGROUPLOOKUPDescriptor() {
    // Derived from GLGROUP's own descriptor, so the field list is not repeated for GLG1.
    static const qrv::RecordDesc d = secondBufferOf(GLGROUPRecord::descriptor(), "GLG1");
    return d;
}

QRV_RECORD_DESCRIPTOR(GLGRPMEMRecord, "GLGRPMEM", "GLGM", Store::Company, QRV_GLGRPMEM_RECORD)

QRV_RECORD_DESCRIPTOR(GLDEPRecord, "GLDEP", "GLD", Store::Company, QRV_GLDEP_RECORD)

QRV_RECORD_DESCRIPTOR(GLDEPMEMRecord, "GLDEPMEM", "GLDM", Store::Company, QRV_GLDEPMEM_RECORD)

QRV_RECORD_DESCRIPTOR(GLCFLOWRecord, "GLCFLOW", "GLCF", Store::Company, QRV_GLCFLOW_RECORD)

}  // namespace qrv
