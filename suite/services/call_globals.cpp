/*
 * Gives each argument global that the header declares extern its one definition, value-initialised
 * so that it starts out empty or zero.
 */
#include "suite/services/call_globals.h"

namespace qrv {

ProcedureArgument<Str<3000>> REPORTFILTER{};
ProcedureArgument<Dec<11, 2>> DECIMALVARIABLE{};
ProcedureArgument<Str<10>> ACCOUNTFIELD{};
ProcedureArgument<Str<10>> JOBFIELD{};
ProcedureArgument<Str<10>> EQUIPFIELD{};
ProcedureArgument<int32_t> POSTTYPE{};
ProcedureArgument<uint16_t> GLOBALREPORTLIMIT{};
ProcedureArgument<Str<80>> GLTRANSDESC{};

}  // namespace qrv
