#pragma once
// Window placement, fonts and typing aids in the suite's globals, shared by every window of the
// process on purpose: numbers atomic, the font's name behind a lock (Shared).

#include <atomic>
#include <cstdint>

#include "runtime/values/field_types.h"
#include "runtime/values/shared_value.h"

namespace qrv {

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
