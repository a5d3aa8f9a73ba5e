/*
 * Describes import and export lines as single-field records with no keys, so neither offers keyed
 * lookup, only reading or writing in order.
 */
#include "suite/data/linefiles.h"

namespace qrv {

const qrv::RecordDesc& IMPORTRecord::descriptor() {
    static const qrv::RecordDesc d("IMPORT", "IMP", qrv::Store::Company,
        {QRV_FIELD(IMPORTRecord, RECORD, 1, 0)},
        {});
    return d;
}

const qrv::RecordDesc& EXPORTRecord::descriptor() {
    static const qrv::RecordDesc d("EXPORT", "XPT", qrv::Store::Company,
        {QRV_FIELD(EXPORTRecord, RECORD, 1, 0)},
        {});
    return d;
}

}  // namespace qrv
