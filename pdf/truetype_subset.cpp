/*
 * Cuts a TrueType file down by reading its table directory into views, widening the wanted glyphs
 * by the parts of composite ones, rebuilding the outline and location tables, and laying out a new
 * file with fresh checksums. The views point into the caller's bytes, so those must stay alive for
 * the whole run; only the tables that go out are copied. A font that fails the checks yields no
 * subset.
 */
#include "pdf/truetype_subset.h"

#include <algorithm>
#include <array>
#include <map>
#include <set>

namespace qrv {
namespace {

// Big-endian, as sfnt files are. A read past the end gives 0, so fields can be read before the
// table's size is checked.
uint16_t sfntRead16(std::string_view s, size_t at) {
    return at + 2 <= s.size() ? uint16_t((uint8_t(s[at]) << 8) | uint8_t(s[at + 1])) : 0;
}
uint32_t sfntRead32(std::string_view s, size_t at) {
    return (uint32_t(sfntRead16(s, at)) << 16) | sfntRead16(s, at + 2);
}

// Overwrites in place: the bytes at `at` must already exist, while the append versions grow the
// string.
void sfntPut16(std::string& s, size_t at, uint16_t v) {
    s[at] = char(v >> 8);
    s[at + 1] = char(v);
}
void sfntPut32(std::string& s, size_t at, uint32_t v) {
    sfntPut16(s, at, uint16_t(v >> 16));
    sfntPut16(s, at + 2, uint16_t(v));
}
void sfntAppend16(std::string& s, uint16_t v) {
    s += char(v >> 8);
    s += char(v);
}
void sfntAppend32(std::string& s, uint32_t v) {
    sfntAppend16(s, uint16_t(v >> 16));
    sfntAppend16(s, uint16_t(v));
}

// Adds up big-endian 32-bit words modulo 2^32, filling a short last word with zero bytes: 00 00 00
// 01 02 gives 1 + 0x02000000 = 0x02000001.
uint32_t sfntChecksum(std::string_view data) {
    uint32_t sum = 0;
    for (size_t i = 0; i < data.size(); i += 4) {
        uint32_t word = 0;
        for (size_t b = 0; b < 4; ++b) word = (word << 8) | (i + b < data.size() ? uint8_t(data[i + b]) : 0);
        sum += word;
    }
    return sum;
}

// Tables a reader needs to draw a simple TrueType font embedded in a PDF, or that describe it.
constexpr std::array<std::string_view, 13> kKeptTables = {"OS/2", "cmap", "cvt ", "fpgm", "glyf", "head", "hhea",
                                                          "hmtx", "loca", "maxp", "name", "post", "prep"};

// Composite glyph flags.
constexpr uint16_t kArgsAreWords = 0x0001, kHaveScale = 0x0008, kMoreComponents = 0x0020, kHaveXYScale = 0x0040,
                   kHaveTwoByTwo = 0x0080;

class SfntTables {
public:
    explicit SfntTables(std::string_view data) : data_(data) {
        const uint16_t count = sfntRead16(data, 4);
        for (size_t i = 0; i < count; ++i) {
            const size_t at = 12 + 16 * i;
            const uint32_t offset = sfntRead32(data, at + 8), length = sfntRead32(data, at + 12);
            // Comparing the length with the room left avoids a 32-bit sum that could wrap. One bad
            // entry drops all tables, which makes trueTypeSubset refuse the font.
            if (at + 16 > data.size() || offset > data.size() || length > data.size() - offset) {
                tables_.clear();
                return;
            }
            tables_[std::string(data.substr(at, 4))] = data.substr(offset, length);
        }
    }

    std::string_view table(const std::string& tag) const {
        auto it = tables_.find(tag);
        return it == tables_.end() ? std::string_view() : it->second;
    }
    const std::map<std::string, std::string_view>& tables() const { return tables_; }

private:
    std::string_view data_;
    std::map<std::string, std::string_view> tables_;
};

struct GlyphOutlines {
    std::string_view glyf, loca;
    bool longOffsets = false;
    uint16_t count = 0;
    // The bytes of a glyph's outline; empty for a glyph without one or a number out of range.
    std::string_view of(uint16_t glyph) const {
        if (glyph >= count) return {};
        // Short entries hold half the byte offset, so 50 means byte 100. A glyph ends where the
        // next entry begins, which is why the table has one entry more than there are glyphs.
        const size_t at = longOffsets ? 4 * size_t(glyph) : 2 * size_t(glyph);
        const uint32_t begin = longOffsets ? sfntRead32(loca, at) : 2 * uint32_t(sfntRead16(loca, at));
        const uint32_t end = longOffsets ? sfntRead32(loca, at + 4) : 2 * uint32_t(sfntRead16(loca, at + 2));
        if (end < begin || end > glyf.size()) return {};
        return glyf.substr(begin, end - begin);
    }
};

// The glyphs wanted with the parts of the composite ones among them.
std::set<uint16_t> glyphClosure(const GlyphOutlines& outlines, const std::vector<uint16_t>& wanted) {
    std::set<uint16_t> kept{0};
    std::vector<uint16_t> pending(wanted.begin(), wanted.end());
    while (!pending.empty()) {
        const uint16_t glyph = pending.back();
        pending.pop_back();
        // The insert doubles as the visited mark: a part shared by several glyphs is walked once,
        // and composites that refer to each other cannot loop for ever.
        if (glyph >= outlines.count || !kept.insert(glyph).second) continue;
        const std::string_view g = outlines.of(glyph);
        // A negative contour count marks a composite glyph; its part records follow the 10-byte
        // header.
        if (g.size() < 10 || int16_t(sfntRead16(g, 0)) >= 0) continue;
        for (size_t at = 10; at + 4 <= g.size();) {
            const uint16_t flags = sfntRead16(g, at);
            pending.push_back(sfntRead16(g, at + 2));
            // The flags decide how long a record is: 0x0029 (words, one scale, more to come) takes
            // 4 + 4 + 2 = 10 bytes.
            at += 4 + ((flags & kArgsAreWords) ? 4 : 2);
            at += (flags & kHaveScale) ? 2 : (flags & kHaveXYScale) ? 4 : (flags & kHaveTwoByTwo) ? 8 : 0;
            if (!(flags & kMoreComponents)) break;
        }
    }
    kept.insert(0);
    return kept;
}

std::string assembleSfnt(const std::map<std::string, std::string>& tables) {
    const uint16_t count = uint16_t(tables.size());
    // The header's search fields come from the largest power of two within the count: 13 tables
    // give 8, so 128, 3 and 208 - 128 = 80.
    uint16_t power = 1, log = 0;
    while (power * 2 <= count) power *= 2, ++log;
    std::string out;
    sfntAppend32(out, 0x00010000);
    sfntAppend16(out, count);
    sfntAppend16(out, uint16_t(power * 16));
    sfntAppend16(out, log);
    sfntAppend16(out, uint16_t(count * 16 - power * 16));
    size_t offset = 12 + 16 * size_t(count);
    std::string body;
    size_t headAt = 0;
    // The map hands the tags out in byte order, which the table directory requires.
    for (const auto& [tag, data] : tables) {
        out += tag;
        sfntAppend32(out, sfntChecksum(data));
        sfntAppend32(out, uint32_t(offset + body.size()));
        sfntAppend32(out, uint32_t(data.size()));
        if (tag == "head") headAt = offset + body.size();
        body += data;
        // Padding starts each table on a multiple of four; the directory keeps the unpadded
        // length, so 5 bytes are listed as 5 and take up 8.
        body.resize((body.size() + 3) & ~size_t(3), '\0');
    }
    out += body;
    // Must come last: the sum covers the whole file and expects the adjustment field in "head" to
    // be still zero.
    sfntPut32(out, headAt + 8, 0xB1B0AFBA - sfntChecksum(out));
    return out;
}

}  // namespace

std::optional<std::string> trueTypeSubset(std::string_view data, const std::vector<uint16_t>& glyphs) {
    const SfntTables font(data);
    const std::string_view head = font.table("head"), maxp = font.table("maxp");
    GlyphOutlines outlines{font.table("glyf"), font.table("loca"), sfntRead16(head, 50) == 1, sfntRead16(maxp, 4)};
    if (sfntRead32(data, 0) != 0x00010000 || head.size() < 54 || maxp.size() < 6 || outlines.glyf.empty() ||
        outlines.loca.size() < (outlines.longOffsets ? 4u : 2u) * (outlines.count + 1u))
        return std::nullopt;
    const std::set<uint16_t> kept = glyphClosure(outlines, glyphs);

    std::string glyf, loca;
    for (uint16_t g = 0; g <= outlines.count; ++g) {
        // Dropped glyphs get an entry too, so the numbers stay; theirs equals the next one, which
        // reads as an empty outline.
        if (outlines.longOffsets) sfntAppend32(loca, uint32_t(glyf.size()));
        else sfntAppend16(loca, uint16_t(glyf.size() / 2));
        if (g < outlines.count && kept.count(g)) {
            glyf += outlines.of(g);
            // Padding also keeps the offsets even, so halving them for short entries loses
            // nothing: 13 bytes take 16, and the next entry is 8 higher.
            glyf.resize((glyf.size() + 3) & ~size_t(3), '\0');
        }
    }
    // A short entry reaches byte 131070 at most; past that the entries have wrapped, so the subset
    // is given up.
    if (!outlines.longOffsets && glyf.size() / 2 > 0xFFFF) return std::nullopt;

    std::map<std::string, std::string> tables;
    for (const auto& [tag, bytes] : font.tables())
        if (std::find(kKeptTables.begin(), kKeptTables.end(), tag) != kKeptTables.end())
            tables[tag] = std::string(bytes);
    tables["glyf"] = std::move(glyf);
    tables["loca"] = std::move(loca);
    sfntPut32(tables["head"], 8, 0);  // the whole font's checksum adjustment, set when assembled
    // Indexing creates an empty entry when the font has no "post" table; the else branch takes it
    // out again.
    if (std::string& post = tables["post"]; post.size() >= 32) {
        post.resize(32);
        sfntPut32(post, 0, 0x00030000);  // no glyph names
    } else {
        tables.erase("post");
    }
    return assembleSfnt(tables);
}

}  // namespace qrv
