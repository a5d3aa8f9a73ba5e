#pragma once
// A TrueType font cut down to the glyphs a document draws, for embedding in a PDF.
//
// The glyphs keep their numbers, so the font's character map and advances still apply: every
// other glyph's outline is emptied, the tables a PDF reader does not use for a simple TrueType font
// (layout, kerning, device metrics, signatures) are left out, glyph names are dropped from the
// "post" table, and the checksums are made again. Glyph 0 (the missing glyph) and the parts of
// composite glyphs are always kept.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qrv {

// The subset; none when `font` is not a TrueType font with outlines in a "glyf" table (the
// caller then embeds the font whole).
std::optional<std::string> trueTypeSubset(std::string_view font, const std::vector<uint16_t>& glyphs);

}  // namespace qrv
