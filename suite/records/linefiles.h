#pragma once
// Line files: the import source and the text export.
// Field names are those of the suite without the file prefix. Each record is declared once, as a
// list of its fields (name, number, byte offset or -1 where not known, type) and keys.

#include <cstdint>

#include "runtime/records/record_declaration.h"

namespace qrv {

// IMPORT (prefix IMP): A line of a text file being imported (1,024 characters).
#define QRV_IMPORT_RECORD(FIELD, KEY) FIELD(RECORD, 1, 0, Str<1024>)
struct IMPORTRecord {
    QRV_RECORD_MEMBERS(QRV_IMPORT_RECORD)
    static const RecordDesc& descriptor();
};
inline thread_local IMPORTRecord IMP;

// EXPORT (prefix XPT): A line of a text export (256 characters).
#define QRV_EXPORT_RECORD(FIELD, KEY) FIELD(RECORD, 1, 0, Str<256>)
struct EXPORTRecord {
    QRV_RECORD_MEMBERS(QRV_EXPORT_RECORD)
    static const RecordDesc& descriptor();
};
inline thread_local EXPORTRecord XPT;

}  // namespace qrv
