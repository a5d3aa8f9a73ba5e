#pragma once
// The trace output of the networking kit. Lines go to a sink the host may set (standard error,
// a log) and are kept, the latest kTraceLinesKept of them, for anyone who wants to read them back.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qrv {

constexpr size_t kTraceLinesKept = 10000;

void NetDebugTrace(std::string_view text);
// Closes the kit's callback window (there is none here; the call is counted).
void NetCloseCallBackWindow();

std::vector<std::string> netTraceLines();
void clearNetTrace();
int netCallBackWindowCloses();
// Where lines go besides the kept list; an empty function sends them nowhere else.
void setNetTraceSink(std::function<void(std::string_view)> sink);

}  // namespace qrv
