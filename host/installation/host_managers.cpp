#include "host/installation/host_managers.h"

namespace qrv {

void HostErrorManager::setSink(Sink sink) {
    std::lock_guard lock(sinkMutex_);
    sink_ = std::move(sink);
}

std::string HostErrorManager::reportLine(const ErrorReport& report) {
    std::string line;
    if (!report.procedure.empty()) line += report.procedure + ": ";
    if (!report.title.empty()) line += report.title + ": ";
    return line + report.text;
}

// Logged before it is shown: the box waits for the user, and the sink is not held meanwhile.
void HostErrorManager::record(const ErrorReport& report) {
    {
        std::lock_guard lock(sinkMutex_);
        if (sink_) sink_(reportLine(report));
    }
    FrameErrorManager::record(report);
}

}  // namespace qrv
