/*
 * Generates the SYSTEMS descriptor and reads the company's set-up record.
 */
#include "data/systems.h"

#include "runtime/records/local_record.h"

namespace qrv {

QRV_RECORD_DESCRIPTOR(SYSTEMSRecord, "SYSTEMS", "SYS", Store::Company, QRV_SYSTEMS_RECORD)

std::optional<SYSTEMSRecord> readSetupRecord() {
    LocalRecord<SYSTEMSRecord> setup;
    setup.file().setRecordOrder();
    // Any non-zero result gives nullopt, whatever its cause.
    if (setup.file().tryNext() != 0) return std::nullopt;
    return setup.rec;
}

}  // namespace qrv
