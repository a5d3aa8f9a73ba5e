#pragma once
// A record buffer of one call, with its own file manager, so that reading or writing a few rows
// leaves the thread's record buffers (which the windows show) alone.

#include "runtime/file_manager.h"

namespace qrv {

template <class R>
class LocalRecord {
public:
    LocalRecord() = default;
    ~LocalRecord() { releaseAccess(&rec); }
    LocalRecord(const LocalRecord&) = delete;
    LocalRecord& operator=(const LocalRecord&) = delete;
    FileManager& file() { return access(rec); }
    R rec;
};

}  // namespace qrv
