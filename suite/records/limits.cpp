/*
 * Defines the descriptors for report limit sets, favourite reports and account lists from the
 * header's field lists.
 */
#include "suite/records/limits.h"

namespace qrv {

QRV_RECORD_DESCRIPTOR(GLLIMITSRecord, "GLLIMITS", "GLL", Store::Company, QRV_GLLIMITS_RECORD)

QRV_RECORD_DESCRIPTOR(MEMLIMITRecord, "MEMLIMIT", "ML", Store::Company, QRV_MEMLIMIT_RECORD)

QRV_RECORD_DESCRIPTOR(LIMLISTRecord, "LIMLIST", "LL", Store::Company, QRV_LIMLIST_RECORD)

}  // namespace qrv
