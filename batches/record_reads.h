#pragma once
// Reading one record by a key through a buffer of its own, so the thread's record buffers (which
// the windows show) stay as they are:
//
//     std::optional<JCHEADERRecord> job = readRecord<JCHEADERRecord>("KEYJOBID", [&](auto& j) { j.JobID = id; });

#include <optional>
#include <string_view>

#include "runtime/records/local_record.h"

namespace qrv {

template <class R, class Fill>
std::optional<R> readRecord(std::string_view key, Fill fill) {
    LocalRecord<R> r;
    fill(r.rec);
    if (r.file().tryFetch(key) != 0) return std::nullopt;
    return r.rec;
}

}  // namespace qrv
