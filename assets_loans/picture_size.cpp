/*
 * Works out a picture's pixel size from its leading bytes. pictureSize recognises the format by
 * its signature and reads width and height at fixed offsets, except for JPEG, where jpegSize walks
 * the segments to the frame header. Sizes found pass through sized, which refuses sides out of
 * range.
 */
#include "assets_loans/picture_size.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

namespace qrv {

namespace {

constexpr size_t kHeaderBytes = 64 * 1024;
constexpr int kLargest = 100000;  // a side larger than this is no picture we show

// These readers do not check bounds; the caller makes sure the bytes are there. Bytes 0x01 0x40
// give 320 here and 16385 in little16.
uint32_t big16(const std::vector<unsigned char>& b, size_t at) { return (b[at] << 8) | b[at + 1]; }
uint32_t big32(const std::vector<unsigned char>& b, size_t at) { return (big16(b, at) << 16) | big16(b, at + 2); }
uint32_t little16(const std::vector<unsigned char>& b, size_t at) { return b[at] | (b[at + 1] << 8); }
int32_t little32(const std::vector<unsigned char>& b, size_t at) {
    return static_cast<int32_t>(little16(b, at) | (little16(b, at + 2) << 16));
}

std::optional<PictureSize> sized(long long w, long long h, const char* type) {
    // Held as long long so that negating the lowest 32-bit value cannot overflow.
    if (w < 0) w = -w;
    if (h < 0) h = -h;  // a bottom-up bitmap
    if (w < 1 || h < 1 || w > kLargest || h > kLargest) return std::nullopt;
    return PictureSize{static_cast<int>(w), static_cast<int>(h), type};
}

std::optional<PictureSize> jpegSize(const std::vector<unsigned char>& b) {
    // Skips the two-byte start-of-image marker.
    size_t at = 2;
    while (at + 9 < b.size()) {
        if (b[at] != 0xFF) return std::nullopt;
        const unsigned char marker = b[at + 1];
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        const uint32_t length = big16(b, at + 2);
        // C0 to CF mark frame headers, except C4, C8 and CC, which carry no picture size.
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        // The height is stored before the width.
        if (frame) return sized(big16(b, at + 7), big16(b, at + 5), "JPEG");
        if (length < 2) return std::nullopt;
        // The length counts its own two bytes but not the marker's: a segment at 2 with length 16
        // is followed by one at 20.
        at += 2 + length;
    }
    return std::nullopt;
}

}  // namespace

std::optional<PictureSize> pictureSize(const std::string& path) {
    std::error_code ec;
    if (path.empty() || !std::filesystem::is_regular_file(path, ec)) return std::nullopt;  // never a pipe or device
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<unsigned char> b(kHeaderBytes);
    in.read(reinterpret_cast<char*>(b.data()), static_cast<std::streamsize>(b.size()));
    // Cut to what was read, so the size tests below count real bytes.
    b.resize(static_cast<size_t>(in.gcount()));
    if (b.size() >= 24 && b[0] == 0x89 && b[1] == 'P' && b[2] == 'N' && b[3] == 'G')
        return sized(big32(b, 16), big32(b, 20), "PNG");
    if (b.size() >= 10 && b[0] == 'G' && b[1] == 'I' && b[2] == 'F') return sized(little16(b, 6), little16(b, 8), "GIF");
    if (b.size() >= 26 && b[0] == 'B' && b[1] == 'M') return sized(little32(b, 18), little32(b, 22), "BMP");
    if (b.size() >= 4 && b[0] == 0xFF && b[1] == 0xD8) return jpegSize(b);
    return std::nullopt;
}

}  // namespace qrv
