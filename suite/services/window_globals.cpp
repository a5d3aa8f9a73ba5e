/*
 * Gives the process its one copy of these settings. The numbers start at zero, and each is atomic
 * by itself alone: reading STARTX and then STARTY can mix an old value with a new one.
 */
#include "suite/services/window_globals.h"

namespace qrv {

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

}  // namespace qrv
