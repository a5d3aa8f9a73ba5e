/*
 * Defines the storage for the suite's globals and supplies the effective cost-code length. The
 * wrapper type decides who sees a value: ProcedureArgument is per thread, while Shared and atomic
 * values are common to the process. Apart from the preview flag, values start empty or zero until
 * other code fills them.
 */
#include "suite/globals.h"

namespace qrv {

ProcedureArgument<Str<3000>> REPORTFILTER{};
ProcedureArgument<Dec<11, 2>> DECIMALVARIABLE{};
ProcedureArgument<Str<10>> ACCOUNTFIELD{};
ProcedureArgument<Str<10>> JOBFIELD{};
ProcedureArgument<Str<10>> EQUIPFIELD{};
ProcedureArgument<int32_t> POSTTYPE{};
ProcedureArgument<uint16_t> GLOBALREPORTLIMIT{};
// Process-wide although it sits among per-thread arguments, so a period chosen in one window
// replaces the choice for the others.
std::atomic<int32_t> SELECTEDFISCALPERIOD{};
ProcedureArgument<Str<80>> GLTRANSDESC{};
std::atomic<uint8_t> GLO_PRINTPREVIEW{1};
std::atomic<int32_t> GLO_PREVIEWZOOM{};
ProcedureArgument<Str<250>> PDFFILENAME{};
ProcedureArgument<uint8_t> EMAILME{};
ProcedureArgument<uint8_t> EXPORTME{};
ProcedureArgument<uint8_t> DISABLEPRINTFROMPREVIEW{};
ProcedureArgument<Str<255>> MM_TOADDRESS{};
ProcedureArgument<Str<255>> MM_TONAME{};
ProcedureArgument<Str<255>> MM_SUBJECT{};
Shared<Str<255>> REPORTFOOTERMESSAGE{};
std::atomic<uint8_t> CLOSEDATAMESSAGE{};
ProcedureArgument<uint8_t> ExportToFile{};
ProcedureArgument<Str<255>> ExportFileName{};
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
// One Shared holds all three lengths, so a reader gets them as a set rather than a mix of old and
// new.
Shared<std::array<uint8_t, 3>> ACCNUMLEN{};
std::atomic<uint8_t> DEPARTMENTSEGMENT{};
std::atomic<uint8_t> MULTIPLESTATEMENTS{};
std::atomic<uint8_t> GENERIC{};
std::atomic<uint8_t> EXECPR{};
std::atomic<uint8_t> GLO_LOGUSERACTIVITY{};
std::atomic<int32_t> JOBIDLEN{};
std::atomic<int32_t> COSTCODELEN{};
int costCodeLength() {
    // Loaded once, so the value tested is the value returned even if another thread changes the
    // setting in between.
    const int length = COSTCODELEN.load();
    // Lengths from 1 to 10 pass through and others become 10: 8 gives 8, while 0 (the start value)
    // and 12 both give 10.
    return length >= 1 && length <= 10 ? length : 10;
}
Shared<Str<10>> UDCOSTTYPE{};
std::atomic<uint16_t> FIRSTFP{};
std::atomic<uint16_t> LASTFP{};
std::atomic<int32_t> STARTX{};
std::atomic<int32_t> STARTY{};
std::atomic<uint8_t> OPENMAX{};
std::atomic<int32_t> MAXHEIGHT{};
std::atomic<double> GLO_INCREMENT{};
std::atomic<int32_t> GLO_IMAGEX{};
std::atomic<int32_t> GLO_IMAGEY{};
std::atomic<int32_t> GLO_IMAGEWIDTH{};
std::atomic<int32_t> GLO_IMAGEHEIGHT{};
std::atomic<uint8_t> AnyFont_Disable{};
Shared<Str<40>> AnyFont_FontName{};
std::atomic<int32_t> AnyFont_FontSize{};
std::atomic<int32_t> AnyFont_FontColor{};
std::atomic<int32_t> AnyFont_FontStyle{};
std::atomic<int32_t> AnyFont_FontCharset{};
std::atomic<uint8_t> GLO_EASYAUTOENTRY{};

SharedQueue<TagQueRow> TAGQUE;
ProcedureQueue<TagQue2Row> TAGQUE2;
ProcedureQueue<RptLimitQRow> RPTLIMITQ;
ProcedureQueue<RxQueueRow> RXQUEUE;
ProcedureQueue<ExportQRow> ExportQ;

}  // namespace qrv
