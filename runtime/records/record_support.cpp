#include "runtime/records/record_support.h"

namespace qrv {

RecordDesc secondBufferOf(const RecordDesc& file, std::string prefix) {
    return RecordDesc(file.fileName(), std::move(prefix), file.store(), file.fields(), file.keys());
}

}  // namespace qrv
