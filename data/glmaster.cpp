/*
 * Defines descriptors for accounts, sub-accounts and balances, plus one for a second GLMASTER
 * buffer.
 */
#include "data/glmaster.h"

#include "runtime/records/record_support.h"

namespace qrv {

QRV_RECORD_DESCRIPTOR(GLMASTERRecord, "GLMASTER", "GLM", Store::Company, QRV_GLMASTER_RECORD)

const qrv::RecordDesc& GLMASTERALIASDescriptor() {
    // Derived from the GLMASTER descriptor, so field and key changes there carry over.
    static const qrv::RecordDesc d = secondBufferOf(GLMASTERRecord::descriptor(), "GLM1");
    return d;
}

QRV_RECORD_DESCRIPTOR(GLSUBACTRecord, "GLSUBACT", "GLSA", Store::Company, QRV_GLSUBACT_RECORD)

QRV_RECORD_DESCRIPTOR(GLBALRecord, "GLBAL", "GLBAL", Store::Company, QRV_GLBAL_RECORD)

}  // namespace qrv
