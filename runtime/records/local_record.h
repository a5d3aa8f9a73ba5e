#pragma once
// A record buffer of one call, with its own file manager released at scope end, so that reading or
// writing a few rows leaves the thread's record buffers (which the windows show) alone.
//
//     LocalRecord<GLFISCALRecord> period;
//     period.rec.FiscalPeriod = 3;
//     if (period.file().tryFetch("KEYFISCALPERIODUP") == 0) ...

#include "runtime/records/file_manager.h"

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
