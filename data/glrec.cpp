/*
 * Generates the descriptors for reconciliations, cleared-line links and imported statement lines
 * from the header's field lists.
 */
#include "data/glrec.h"

namespace qrv {

QRV_RECORD_DESCRIPTOR(GLRECRecord, "GLREC", "GLR", Store::Company, QRV_GLREC_RECORD)

QRV_RECORD_DESCRIPTOR(GLRECTRNRecord, "GLRECTRN", "GLRT", Store::Company, QRV_GLRECTRN_RECORD)

QRV_RECORD_DESCRIPTOR(GLRECDETRecord, "GLRECDET", "GLRD", Store::Company, QRV_GLRECDET_RECORD)

}  // namespace qrv
