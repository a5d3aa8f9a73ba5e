/*
 * Defines the descriptors of the payroll files, and one more for PRTR1, the second buffer on
 * PRTRANS.
 */
#include "suite/records/payroll.h"

#include "runtime/records/record_support.h"

namespace qrv {

QRV_RECORD_DESCRIPTOR(PREMPRecord, "PREMP", "PRE", Store::Company, QRV_PREMP_RECORD)

QRV_RECORD_DESCRIPTOR(PRTRANSRecord, "PRTRANS", "PRTR", Store::Company, QRV_PRTRANS_RECORD)

const qrv::RecordDesc& PRTRANSALIASDescriptor() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. It derives from the PRTRANS descriptor, so both follow one field list.
    static const qrv::RecordDesc d = secondBufferOf(PRTRANSRecord::descriptor(), "PRTR1");
    return d;
}

QRV_RECORD_DESCRIPTOR(PRDETAILRecord, "PRDETAIL", "PRDET", Store::Company, QRV_PRDETAIL_RECORD)

QRV_RECORD_DESCRIPTOR(PRTDEDRecord, "PRTDED", "PRTRD", Store::Company, QRV_PRTDED_RECORD)

QRV_RECORD_DESCRIPTOR(PRDEDRecord, "PRDED", "PRD", Store::Company, QRV_PRDED_RECORD)

QRV_RECORD_DESCRIPTOR(PRTIMXRecord, "PRTIMX", "PRTX", Store::Company, QRV_PRTIMX_RECORD)

}  // namespace qrv
