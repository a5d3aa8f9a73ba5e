#pragma once
// A record buffer of one call only, with its own file manager, so that the thread's buffer of the
// same file (GLF, SYS ...) keeps what the window shows.

#include "runtime/file_manager.h"

namespace qrv {

template <class R>
class LocalBuffer {
public:
    LocalBuffer() = default;
    ~LocalBuffer() { releaseAccess(&rec); }
    LocalBuffer(const LocalBuffer&) = delete;
    LocalBuffer& operator=(const LocalBuffer&) = delete;
    FileManager& file() { return access(rec); }
    R rec;
};

}  // namespace qrv
