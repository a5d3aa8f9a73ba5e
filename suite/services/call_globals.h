#pragma once
// What a procedure and the one it calls hand each other through the suite's globals: the request,
// response and record-navigation codes, the calculator's result, and the arguments. Each exists
// once per thread: a procedure called directly reads its caller's values; one started on a thread
// of its own starts with a copy of its starter's (runtime/values/procedure_argument.h).

#include <cstdint>

#include "runtime/values/decimal.h"
#include "runtime/values/field_types.h"
#include "runtime/values/procedure_argument.h"
#include "runtime/windows/window_request.h"

namespace qrv {

// The request handed to a called procedure: 0 none, 1 insert, 2 change, 3 delete, 4 select, 6 view.
// The codes live in the runtime, which the window manager reads; these names are this thread's.
inline thread_local int32_t& GLOBALREQUEST = qrv::globalRequest();
// The called procedure's response: 1 completed or selected, 2 cancelled.
inline thread_local int32_t& GLOBALRESPONSE = qrv::globalResponse();
// The record-navigation request between a list and its form.
inline thread_local int32_t& VCRREQUEST = qrv::vcrRequest();
// The calculator's last result on this thread, as it showed it (blank when it gave none).
inline thread_local Str<1000> GCALCReturnField;

extern ProcedureArgument<Str<3000>> REPORTFILTER;  // limit-set id as text, filter word, record key ...
extern ProcedureArgument<Dec<11, 2>> DECIMALVARIABLE;  // a journal number, colour, mode, reconciliation id ...
extern ProcedureArgument<Str<10>> ACCOUNTFIELD;
extern ProcedureArgument<Str<10>> JOBFIELD;  // notes entity code, job, file name or record kind
extern ProcedureArgument<Str<10>> EQUIPFIELD;
extern ProcedureArgument<int32_t> POSTTYPE;  // 4 = post journal batches; 99 = posted
extern ProcedureArgument<uint16_t> GLOBALREPORTLIMIT;  // non-zero: a limit-set list shows only that set
extern ProcedureArgument<Str<80>> GLTRANSDESC;  // description of the posted transaction in the buffer

}  // namespace qrv
