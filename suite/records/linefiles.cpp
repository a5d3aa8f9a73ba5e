/*
 * Defines the descriptors of the import and export line files.
 */
#include "suite/records/linefiles.h"

namespace qrv {

QRV_RECORD_DESCRIPTOR(IMPORTRecord, "IMPORT", "IMP", Store::Company, QRV_IMPORT_RECORD)

QRV_RECORD_DESCRIPTOR(EXPORTRecord, "EXPORT", "XPT", Store::Company, QRV_EXPORT_RECORD)

}  // namespace qrv
