/*
 * Defines the storage behind a report run's choices; the atomic numbers start at zero except the
 * preview flag, which starts at 1, so reports are previewed until some code stores 0.
 */
#include "suite/services/report_globals.h"

namespace qrv {

ProcedureArgument<Str<250>> PDFFILENAME{};
ProcedureArgument<uint8_t> EMAILME{};
ProcedureArgument<uint8_t> EXPORTME{};
ProcedureArgument<uint8_t> DISABLEPRINTFROMPREVIEW{};
ProcedureArgument<Str<255>> MM_TOADDRESS{};
ProcedureArgument<Str<255>> MM_TONAME{};
ProcedureArgument<Str<255>> MM_SUBJECT{};
ProcedureArgument<uint8_t> ExportToFile{};
ProcedureArgument<Str<255>> ExportFileName{};
std::atomic<uint8_t> GLO_PRINTPREVIEW{1};
std::atomic<int32_t> GLO_PREVIEWZOOM{};
Shared<Str<255>> REPORTFOOTERMESSAGE{};
std::atomic<uint8_t> CLOSEDATAMESSAGE{};

}  // namespace qrv
