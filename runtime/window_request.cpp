/*
 * Gives each thread its own request, response and vcr values, returned by reference so callers can
 * assign them directly.
 */
#include "runtime/window_request.h"

namespace qrv {
namespace {
struct ThreadRequest {
    uint8_t request = NoRequest;
    uint8_t response = NoResponse;
    int32_t vcr = 0;
};
thread_local ThreadRequest threadRequest;
}  // namespace

uint8_t& globalRequest() { return threadRequest.request; }
uint8_t& globalResponse() { return threadRequest.response; }
int32_t& vcrRequest() { return threadRequest.vcr; }

}  // namespace qrv
