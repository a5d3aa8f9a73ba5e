#pragma once
// The size in pixels of a picture file, read from its header alone (PNG, GIF, BMP, JPEG): enough to
// fit an attached picture into a preview. A file that is not such a picture, or that cannot be
// read, has no size; nothing beyond the header's first 64 KiB is read.

#include <optional>
#include <string>

namespace qrv {

struct PictureSize {
    int width = 0;
    int height = 0;
    std::string type{};  // "PNG", "GIF", "BMP" or "JPEG"
};

std::optional<PictureSize> pictureSize(const std::string& path);

}  // namespace qrv
