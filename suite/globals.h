#pragma once
// The suite's global variables that the module reads and writes. The request, response and
// record-navigation codes, the calculator's target and the arguments procedures hand one another
// exist once per thread; what every window shares on purpose (the session, the company's set-up,
// the report output choices, window placement) once per process: flags and numbers are atomic,
// texts and decimals are behind a lock (Shared), so that a value is read whole and the last writer
// wins. The queues are in suite/queues.h, the record buffers with their records.

#include <array>
#include <atomic>
#include <cstdint>

#include "suite/queues.h"
#include "runtime/shared_value.h"
#include "runtime/decimal.h"
#include "runtime/field_types.h"
#include "runtime/procedure_argument.h"
#include "runtime/window_request.h"

namespace qrv {

// ---- per thread ------------------------------------------------------------------------------

// The request handed to a called procedure: 0 none, 1 insert, 2 change, 3 delete, 4 select, 6 view.
// The codes live in the runtime, which the window manager reads; these names are this thread's.
inline thread_local int32_t& GLOBALREQUEST = qrv::globalRequest();
// The called procedure's response: 1 completed or selected, 2 cancelled.
inline thread_local int32_t& GLOBALRESPONSE = qrv::globalResponse();
// The record-navigation request between a list and its form.
inline thread_local int32_t& VCRREQUEST = qrv::vcrRequest();
// The value the calculator last returned into the focused field.
inline thread_local Decimal GCALCReturnField;

// ---- arguments and results between procedures: one value per thread ---------------------------
// A procedure called directly reads its caller's values; one started on a thread of its own starts
// with a copy of its starter's (runtime/procedure_argument.h).

extern ProcedureArgument<Str<3000>> REPORTFILTER;  // limit-set id as text, filter word, record key ...
extern ProcedureArgument<Dec<11, 2>> DECIMALVARIABLE;  // a journal number, colour, mode, reconciliation id ...
extern ProcedureArgument<Str<10>> ACCOUNTFIELD;
extern ProcedureArgument<Str<10>> JOBFIELD;  // notes entity code, job, file name or record kind
extern ProcedureArgument<Str<10>> EQUIPFIELD;
extern ProcedureArgument<int32_t> POSTTYPE;  // 4 = post journal batches; 99 = posted
extern ProcedureArgument<uint16_t> GLOBALREPORTLIMIT;  // non-zero: a limit-set list shows only that set
extern ProcedureArgument<Str<80>> GLTRANSDESC;  // description of the posted transaction in the buffer

// A report run's own choices and results, one per thread as well.
extern ProcedureArgument<Str<250>> PDFFILENAME;
extern ProcedureArgument<uint8_t> EMAILME;  // set by the preview's buttons
extern ProcedureArgument<uint8_t> EXPORTME;
extern ProcedureArgument<uint8_t> DISABLEPRINTFROMPREVIEW;
extern ProcedureArgument<Str<255>> MM_TOADDRESS;
extern ProcedureArgument<Str<255>> MM_TONAME;
extern ProcedureArgument<Str<255>> MM_SUBJECT;
extern ProcedureArgument<uint8_t> ExportToFile;  // the module's own: statement text export wanted
extern ProcedureArgument<Str<255>> ExportFileName;  // the module's own: where the text export goes

// ---- shared by every window of the process on purpose -----------------------------------------

extern std::atomic<int32_t> SELECTEDFISCALPERIOD;  // the period chosen for the statements' "[Date]"
extern std::atomic<uint8_t> GLO_PRINTPREVIEW;  // 1 preview (the default), 0 straight to the printer
extern std::atomic<int32_t> GLO_PREVIEWZOOM;
extern Shared<Str<255>> REPORTFOOTERMESSAGE;  // an extra footer line of every report
extern std::atomic<uint8_t> CLOSEDATAMESSAGE;  // closes the "please wait" window, which runs on a thread of its own

// ---- session and company set-up ----------------------------------------------------------------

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

// ---- windows ------------------------------------------------------------------------------------

extern std::atomic<int32_t> STARTX;
extern std::atomic<int32_t> STARTY;
extern std::atomic<uint8_t> OPENMAX;
extern std::atomic<int32_t> MAXHEIGHT;
extern std::atomic<double> GLO_INCREMENT;  // where the job pick list opens
extern std::atomic<int32_t> GLO_IMAGEX;
extern std::atomic<int32_t> GLO_IMAGEY;
extern std::atomic<int32_t> GLO_IMAGEWIDTH;
extern std::atomic<int32_t> GLO_IMAGEHEIGHT;
extern std::atomic<uint8_t> AnyFont_Disable;
extern Shared<Str<40>> AnyFont_FontName;
extern std::atomic<int32_t> AnyFont_FontSize;
extern std::atomic<int32_t> AnyFont_FontColor;
extern std::atomic<int32_t> AnyFont_FontStyle;
extern std::atomic<int32_t> AnyFont_FontCharset;
extern std::atomic<uint8_t> GLO_EASYAUTOENTRY;  // offer remembered entries while typing

}  // namespace qrv
