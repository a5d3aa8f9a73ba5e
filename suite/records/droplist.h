#pragma once
// The values the drop lists of the suite's forms offer, kept by list name.
// Field names are those of the suite without the file prefix. Each record is declared once, as a
// list of its fields (name, number, byte offset or -1 where not known, type) and keys.

#include <cstdint>

#include "runtime/records/record_declaration.h"

namespace qrv {

// DROPLIST (prefix DRP): One value of a named drop list ("EQH Class Code").
#define QRV_DROPLIST_RECORD(FIELD, KEY) \
    FIELD(ListName, 1, -1, Str<30>) \
    FIELD(Value, 2, -1, Str<30>) \
    KEY("KEYLISTVALUE", Key::Unique, "ListName", "Value")
struct DROPLISTRecord {
    QRV_RECORD_MEMBERS(QRV_DROPLIST_RECORD)
    static const RecordDesc& descriptor();
};
inline thread_local DROPLISTRecord DRP;

}  // namespace qrv
