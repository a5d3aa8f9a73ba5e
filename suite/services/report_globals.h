#pragma once
// A report run's output choices and results in the suite's globals. The run's own (the PDF's name,
// e-mail and export wanted, the addressee) are one per thread, as procedure arguments are; the
// preview and footer choices every window shares on purpose are one per process: flags atomic,
// texts behind a lock (Shared), so that a value is read whole and the last writer wins.

#include <atomic>
#include <cstdint>

#include "runtime/values/field_types.h"
#include "runtime/values/procedure_argument.h"
#include "runtime/values/shared_value.h"

namespace qrv {

extern ProcedureArgument<Str<250>> PDFFILENAME;
extern ProcedureArgument<uint8_t> EMAILME;  // set by the preview's buttons
extern ProcedureArgument<uint8_t> EXPORTME;
extern ProcedureArgument<uint8_t> DISABLEPRINTFROMPREVIEW;
extern ProcedureArgument<Str<255>> MM_TOADDRESS;
extern ProcedureArgument<Str<255>> MM_TONAME;
extern ProcedureArgument<Str<255>> MM_SUBJECT;
extern ProcedureArgument<uint8_t> ExportToFile;  // the module's own: statement text export wanted
extern ProcedureArgument<Str<255>> ExportFileName;  // the module's own: where the text export goes

extern std::atomic<uint8_t> GLO_PRINTPREVIEW;  // 1 preview (the default), 0 straight to the printer
extern std::atomic<int32_t> GLO_PREVIEWZOOM;
extern Shared<Str<255>> REPORTFOOTERMESSAGE;  // an extra footer line of every report
extern std::atomic<uint8_t> CLOSEDATAMESSAGE;  // closes the "please wait" window, which runs on a thread of its own

}  // namespace qrv
