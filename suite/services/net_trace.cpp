/*
 * Keeps recent trace lines, a count of window closes and an optional sink, all shared between
 * threads under one mutex.
 */
#include "suite/services/net_trace.h"

#include <deque>
#include <mutex>

namespace qrv {

namespace {
std::mutex traceMutex;
std::deque<std::string> lines;
std::function<void(std::string_view)> sink;
int callBackCloses = 0;
}  // namespace

void NetDebugTrace(std::string_view text) {
    std::lock_guard lock(traceMutex);
    lines.emplace_back(text);
    if (lines.size() > kTraceLinesKept) lines.pop_front();
    // Called with the mutex held, which keeps lines in order; the sink must not call functions of
    // this module, since the mutex is not recursive.
    if (sink) sink(text);
}

void NetCloseCallBackWindow() {
    std::lock_guard lock(traceMutex);
    ++callBackCloses;
}

std::vector<std::string> netTraceLines() {
    std::lock_guard lock(traceMutex);
    return {lines.begin(), lines.end()};
}

// Resets lines and count but leaves the sink set.
void clearNetTrace() {
    std::lock_guard lock(traceMutex);
    lines.clear();
    callBackCloses = 0;
}

int netCallBackWindowCloses() {
    std::lock_guard lock(traceMutex);
    return callBackCloses;
}

void setNetTraceSink(std::function<void(std::string_view)> s) {
    std::lock_guard lock(traceMutex);
    sink = std::move(s);
}

}  // namespace qrv
