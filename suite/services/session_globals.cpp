/*
 * Defines the process-wide session and company values, the atomic numbers starting at zero, and
 * the one accessor that replaces an unusable cost-code length.
 */
#include "suite/services/session_globals.h"

namespace qrv {

Shared<Str<3>> USERID{};
Shared<Str<5>> COMPANYID{};
Shared<Str<50>> COMPANYNAME{};
Shared<Str<40>> GNAME{};
Shared<Str<255>> DATAPATH{};
Shared<Str<255>> CONTROLPATH{};
Shared<Str<255>> INIPATH{};
Shared<Str<255>> HELPNAME{};
Shared<Str<255>> GLO_TEMPPATH{};
std::atomic<int32_t> CURRENTFISCALPERIOD{};
Shared<Str<5>> CURRENTFPLABEL{};
std::atomic<int32_t> SELECTEDFISCALPERIOD{};
Shared<std::array<uint8_t, 3>> ACCNUMLEN{};
std::atomic<uint8_t> DEPARTMENTSEGMENT{};
std::atomic<uint8_t> MULTIPLESTATEMENTS{};
std::atomic<uint8_t> GENERIC{};
std::atomic<uint8_t> EXECPR{};
std::atomic<uint8_t> GLO_LOGUSERACTIVITY{};
std::atomic<int32_t> JOBIDLEN{};
std::atomic<int32_t> COSTCODELEN{};
int costCodeLength() {
    // Loaded once, so the range check and the result use the same value even if another thread
    // stores a new one in between.
    const int length = COSTCODELEN.load();
    // 4 gives 4, while 0, -1 and 11 all give 10.
    return length >= 1 && length <= 10 ? length : 10;
}
Shared<Str<10>> UDCOSTTYPE{};
std::atomic<uint16_t> FIRSTFP{};
std::atomic<uint16_t> LASTFP{};

}  // namespace qrv
