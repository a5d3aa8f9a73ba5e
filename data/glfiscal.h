#pragma once
// The fiscal calendar.
// Field names are those of the suite without the file prefix. Each record is declared once, as a
// list of its fields (name, number, byte offset or -1 where not known, type) and keys.

#include <cstdint>

#include "runtime/records/record_declaration.h"

namespace qrv {

// GLFISCAL (prefix GLF): One 33-byte record per fiscal period.
#define QRV_GLFISCAL_RECORD(FIELD, KEY) \
    FIELD(FiscalPeriod, 1, 0, uint16_t) \
    FIELD(Description, 2, 2, Str<15>) \
    FIELD(BeginDate, 3, 17, qrv::Date) \
    FIELD(EndDate, 4, 21, qrv::Date) \
    FIELD(Status, 5, 25, Str<1>) /* 'O' open, 'L' locked, 'C' closed */ \
    FIELD(FPLabel, 6, 26, Str<5>) \
    FIELD(Quarter, 7, 31, uint8_t) \
    FIELD(YEAREND, 8, 32, uint8_t) \
    KEY("KEYFISCALPERIODUP", Key::Unique | Key::AutoNumber, "FiscalPeriod") \
    KEY("KEYFISCALPERIODDOWN", Key::Unique, KeyPart("FiscalPeriod", true))
struct GLFISCALRecord {
    QRV_RECORD_MEMBERS(QRV_GLFISCAL_RECORD)
    static const RecordDesc& descriptor();
};
inline thread_local GLFISCALRecord GLF;

}  // namespace qrv
