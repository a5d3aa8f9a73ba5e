#pragma once
// Line files: the import source and the text export.
// Field names are those of the suite without the file prefix; byte offsets, where known, are in
// the descriptors.

#include <cstdint>

#include "runtime/record.h"

namespace qrv {

// IMPORT (prefix IMP): A line of a text file being imported (1,024 characters).
struct IMPORTRecord {
    qrv::Str<1024> RECORD;
    static const qrv::RecordDesc& descriptor();
};
inline thread_local IMPORTRecord IMP;

// EXPORT (prefix XPT): A line of a text export (256 characters).
struct EXPORTRecord {
    qrv::Str<256> RECORD;
    static const qrv::RecordDesc& descriptor();
};
inline thread_local EXPORTRecord XPT;

}  // namespace qrv
