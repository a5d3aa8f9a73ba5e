#pragma once
// The session and the company's set-up in the suite's globals: who is signed in to which company,
// its folders, fiscal periods and account-number layout. One per process, shared by every window on
// purpose: flags and numbers atomic, texts behind a lock (Shared), so that a value is read whole
// and the last writer wins.

#include <array>
#include <atomic>
#include <cstdint>

#include "runtime/values/field_types.h"
#include "runtime/values/shared_value.h"

namespace qrv {

extern Shared<Str<3>> USERID;
extern Shared<Str<5>> COMPANYID;
extern Shared<Str<50>> COMPANYNAME;
extern Shared<Str<40>> GNAME;  // the program's display name in messages
extern Shared<Str<255>> DATAPATH;  // the company's data folder
extern Shared<Str<255>> CONTROLPATH;  // the installation's control folder
extern Shared<Str<255>> INIPATH;  // the settings folder
extern Shared<Str<255>> HELPNAME;
extern Shared<Str<255>> GLO_TEMPPATH;
extern std::atomic<int32_t> CURRENTFISCALPERIOD;
extern Shared<Str<5>> CURRENTFPLABEL;
extern std::atomic<int32_t> SELECTEDFISCALPERIOD;  // the period chosen for the statements' "[Date]"
extern Shared<std::array<uint8_t, 3>> ACCNUMLEN;  // lengths of the three account-number segments
extern std::atomic<uint8_t> DEPARTMENTSEGMENT;
extern std::atomic<uint8_t> MULTIPLESTATEMENTS;
extern std::atomic<uint8_t> GENERIC;  // no job-cost and equipment data in this variant
extern std::atomic<uint8_t> EXECPR;  // the user may see confidential payroll lines
extern std::atomic<uint8_t> GLO_LOGUSERACTIVITY;  // 2 = write the user-activity log
extern std::atomic<int32_t> JOBIDLEN;
extern std::atomic<int32_t> COSTCODELEN;
// The company's cost-code length (COSTCODELEN), 10 when it is not set up.
int costCodeLength();
extern Shared<Str<10>> UDCOSTTYPE;  // the company's name of the user-defined cost type
extern std::atomic<uint16_t> FIRSTFP;  // the budget range, kept between windows
extern std::atomic<uint16_t> LASTFP;

}  // namespace qrv
