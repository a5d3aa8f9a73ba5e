/*
 * Collects the descriptor functions registered at program start and copies a descriptor under
 * another prefix.
 */
#include "runtime/records/record_support.h"

namespace qrv {

namespace {
std::vector<DescriptorOf>& declared() {
    // Built on the first call, so registrations from other sources' static initialisers find it
    // ready.
    static std::vector<DescriptorOf> records;
    return records;
}
}  // namespace

const std::vector<DescriptorOf>& declaredRecords() { return declared(); }

bool declareRecord(DescriptorOf descriptor) {
    declared().push_back(descriptor);
    return true;
}

RecordDesc secondBufferOf(const RecordDesc& file, std::string prefix) {
    return RecordDesc(file.fileName(), std::move(prefix), file.store(), file.fields(), file.keys());
}

}  // namespace qrv
