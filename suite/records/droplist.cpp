/*
 * Defines the drop-list record's descriptor from the field list in its header.
 */
#include "suite/records/droplist.h"

namespace qrv {

QRV_RECORD_DESCRIPTOR(DROPLISTRecord, "DROPLIST", "DRP", Store::Company, QRV_DROPLIST_RECORD)

}  // namespace qrv
