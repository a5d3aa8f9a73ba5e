/*
 * Defines the descriptor of the audit log, a company record.
 */
#include "suite/records/postlog.h"

namespace qrv {

QRV_RECORD_DESCRIPTOR(POSTLOGRecord, "POSTLOG", "PLG", Store::Company, QRV_POSTLOG_RECORD)

}  // namespace qrv
