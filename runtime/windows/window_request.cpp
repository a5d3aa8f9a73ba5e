/*
 * Keeps one request, response and navigation request per thread and hands out references, so
 * callers read and write them in place.
 */
#include "runtime/windows/window_request.h"

namespace qrv {
namespace {
struct ThreadRequest {
    int32_t request = NoRequest;
    int32_t response = NoResponse;
    int32_t vcr = 0;
};
thread_local ThreadRequest threadRequest;
}  // namespace

int32_t& globalRequest() { return threadRequest.request; }
int32_t& globalResponse() { return threadRequest.response; }
int32_t& vcrRequest() { return threadRequest.vcr; }

}  // namespace qrv
