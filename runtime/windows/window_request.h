#pragma once
// The request a window procedure is called with and the response it leaves, one pair per thread:
// a caller sets the request, calls the procedure on the same thread and reads the response.
// The data dictionary's GLOBALREQUEST, GLOBALRESPONSE and VCRREQUEST are these, bound per thread:
//     inline thread_local int32_t& GLOBALREQUEST = qrv::globalRequest();

#include <cstdint>

namespace qrv {

// Requests.
constexpr int32_t NoRequest = 0, InsertRecord = 1, ChangeRecord = 2, DeleteRecord = 3, SelectRecord = 4, ViewRecord = 6;
// Responses.
constexpr int32_t NoResponse = 0, RequestCompleted = 1, RequestCancelled = 2;

int32_t& globalRequest();  // this thread's
int32_t& globalResponse();  // this thread's
int32_t& vcrRequest();  // this thread's record-navigation request between a list and its form

}  // namespace qrv
