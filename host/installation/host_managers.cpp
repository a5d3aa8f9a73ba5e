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

int HostErrorManager::take(const ErrorReport& report) {
    {
        std::lock_guard lock(sinkMutex_);
        if (sink_) sink_(reportLine(report));
    }
    return FrameErrorManager::take(report);  // the box waits for the user: the sink is not held meanwhile
}

}  // namespace qrv
