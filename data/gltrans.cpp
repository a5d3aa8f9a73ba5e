/*
 * Generates the descriptors for unposted and posted journal entries and their lines, plus an alias
 * of GLTRANS.
 */
#include "data/gltrans.h"

#include "runtime/records/record_support.h"

namespace qrv {

QRV_RECORD_DESCRIPTOR(GLTRANSGROUPRecord, "GLTRANSGROUP", "GLTG", Store::Company, QRV_GLTRANSGROUP_RECORD)

QRV_RECORD_DESCRIPTOR(GLTGRPPRecord, "GLTGRPP", "GLTP", Store::Company, QRV_GLTGRPP_RECORD)

QRV_RECORD_DESCRIPTOR(GLTRANSBRecord, "GLTRANSB", "GLTB", Store::Company, QRV_GLTRANSB_RECORD)

QRV_RECORD_DESCRIPTOR(GLTRANSRecord, "GLTRANS", "GLT", Store::Company, QRV_GLTRANS_RECORD)

const qrv::RecordDesc& GLTRANSALIASDescriptor() {
    // Calling the main descriptor here makes sure it is built before the alias derives from it.
    static const qrv::RecordDesc d = secondBufferOf(GLTRANSRecord::descriptor(), "GLT1");
    return d;
}

}  // namespace qrv
