/*
 * Sorts what an image control names into nothing, an icon, a readable picture or no picture, and
 * puts the result into words for the screen text.
 */
#include "host/installation/shown_picture.h"

#include "runtime/windows/control.h"
#include "runtime/values/text.h"

namespace qrv {

ShownPicture shownPicture(const Control& image) {
    const std::string& source = image.text();
    if (source.empty()) return {};
    // This test has to come before the one for '~', which would otherwise report the name as an
    // icon.
    if (sameTextNoCase(source, "~nophoto.gif")) return {ShownPicture::Kind::NotAPicture, {}};  // the runtime's "none"
    if (source.front() == '~') return {ShownPicture::Kind::Icon, {}};
    if (std::optional<PictureSize> size = pictureSize(source)) return {ShownPicture::Kind::Picture, *size};
    return {ShownPicture::Kind::NotAPicture, {}};
}

std::string describePicture(const ShownPicture& shown) {
    if (shown.kind != ShownPicture::Kind::Picture) return "not a picture";
    return shown.size.type + " picture, " + std::to_string(shown.size.width) + " x " +
           std::to_string(shown.size.height);
}

}  // namespace qrv
