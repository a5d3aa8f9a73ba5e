/*
 * Defines the descriptors of the equipment records from the same field lists that declare their
 * members, so both follow one list.
 */
#include "suite/records/equipment.h"

namespace qrv {

QRV_RECORD_DESCRIPTOR(EQHEADERRecord, "EQHEADER", "EQH", Store::Company, QRV_EQHEADER_RECORD)

QRV_RECORD_DESCRIPTOR(EQCOSTRecord, "EQCOST", "EQC", Store::Company, QRV_EQCOST_RECORD)

QRV_RECORD_DESCRIPTOR(EQCODERecord, "EQCODE", "EQD", Store::Company, QRV_EQCODE_RECORD)

QRV_RECORD_DESCRIPTOR(EQLIMITSRecord, "EQLIMITS", "EQLM", Store::Company, QRV_EQLIMITS_RECORD)

}  // namespace qrv
