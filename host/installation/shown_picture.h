#pragma once
// What an image control shows, for a user who reads the screen as text and for the browser: one of
// the runtime's pictures ("~nophoto.gif"), a picture file (PNG, JPEG, GIF or BMP: its type and
// size, read from its header), or a file that is no picture (also "~nophoto.gif", the picture that
// stands for none).

#include <optional>
#include <string>

#include "assets_loans/picture_size.h"

namespace qrv {

class Control;

struct ShownPicture {
    enum class Kind { Nothing, Icon, Picture, NotAPicture };
    Kind kind = Kind::Nothing;
    PictureSize size;  // of a Picture
};

ShownPicture shownPicture(const Control& image);

// "PNG picture, 640 x 480", or "not a picture".
std::string describePicture(const ShownPicture& shown);

}  // namespace qrv
