/*
 * Writes a PDF front to back from WMF page images: place plays the records through PdfPagePlayer
 * into the content stream, endPage compresses it out, and finish adds the fonts, page tree,
 * catalog and cross-reference table. Fonts come last because drawing text marks the codes used,
 * and the embedded files are cut to those. Object numbers are reserved before their contents are
 * written, so pages can name the shared resources early. Write errors gather in failed_, which
 * finish reports. Face metrics and embedded files are shared by all writers of the process, under
 * mutexes.
 */
#include "pdf/wmf_pdf_writer.h"

#include <cairo-ft.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include <zlib.h>

#include <array>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <mutex>
#include <optional>

#include "pdf/truetype_subset.h"
#include "pdf/wmf_playback.h"
#include "runtime/reports/report_font.h"
#include "runtime/reports/wmf_cp1252.h"
#include "runtime/reports/wmf_writer.h"

namespace qrv {

// What the writer needs of a face once Cairo and FreeType have been asked. Codes below 32, and
// codes that do not map to exactly one glyph, keep width 0 and glyph 0.
struct WmfPdfWriter::FaceMetrics {
    std::string postScriptName;
    std::array<double, 256> widths{};  // per character code, in thousandths of the size
    double ascent = 0, descent = 0;  // thousandths of the size, both positive
    std::array<int, 4> bbox{};
    bool fixedPitch = false, serif = false, italic = false;
    std::string fontFile;  // the whole TrueType file; empty when it could not be had
    std::array<uint16_t, 256> glyphs{};  // the glyph each character code draws (0: none)
};

// A face's file as embedded for one set of character codes: the subset of their glyphs (or the
// whole file when it cannot be cut), compressed.
struct WmfPdfWriter::EmbeddedFont {
    std::string compressed;
    size_t length = 0;  // uncompressed
    std::string namePrefix;  // "ABCDEF+" for a subset, empty for the whole file
};

namespace {

using namespace wmfplay;
using namespace std::string_view_literals;  // a literal's length known where it is appended

// A number for a content stream: at most `decimals` places (2 or 3), no trailing zeros. Written
// into a buffer first and appended once, dividing by constants: a page has thousands.
template <long long Scale>
void appendScaled(std::string& out, double v) {
    // Rounding to whole units first leaves only integer work and lets carries happen by
    // themselves: at Scale 100, 1.999 becomes 200 and prints as 2, and -0.004 becomes 0 without a
    // sign.
    long long n = std::llround(v * static_cast<double>(Scale));
    char text[32];
    char* at = text;
    if (n < 0) {
        *at++ = '-';
        n = -n;
    }
    long long fraction = n % Scale;
    char digits[24];
    int len = 0;
    long long w = n / Scale;
    // The digits come lowest first and are turned round below; the body runs at least once, so
    // zero still prints a digit.
    do {
        digits[len++] = static_cast<char>('0' + w % 10);
        w /= 10;
    } while (w > 0);
    while (len > 0) *at++ = digits[--len];
    if (fraction != 0) {
        *at++ = '.';
        // Stops when nothing is left, which drops trailing zeros: at Scale 100 a fraction of 50
        // prints as 5, while 5 prints as 05.
        for (long long unit = Scale / 10; unit > 0 && fraction > 0; unit /= 10) {
            *at++ = static_cast<char>('0' + fraction / unit);
            fraction %= unit;
        }
    }
    out.append(text, static_cast<size_t>(at - text));
}

void appendNumber(std::string& out, double v, int decimals = 2) {
    if (decimals == 3) appendScaled<1000>(out, v);
    else appendScaled<100>(out, v);
}

// A blank follows each number, so the caller can append the operator directly.
void appendNumbers(std::string& out, std::initializer_list<double> values) {
    for (double v : values) {
        appendNumber(out, v);
        out += ' ';
    }
}

// Three places keep a component of 1/255 (0.004) apart from 0; two would not.
void appendColor(std::string& out, const Rgb& c, const char* op) {
    appendNumber(out, c.r, 3);
    out += ' ';
    appendNumber(out, c.g, 3);
    out += ' ';
    appendNumber(out, c.b, 3);
    out += ' ';
    out += op;
    out += '\n';
}

// A PDF literal string of Windows-1252 codes: brackets and backslashes escaped, the rest of
// what is not printable ASCII in octal.
void appendLiteral(std::string& out, std::string_view codes) {
    out += '(';
    size_t plain = 0;  // the first code of the run written as it is
    for (size_t i = 0; i < codes.size(); ++i) {
        const auto c = static_cast<unsigned char>(codes[i]);
        const bool bracket = c == '(' || c == ')' || c == '\\';
        if (!bracket && c >= 32 && c <= 126) continue;
        out.append(codes.substr(plain, i - plain));
        plain = i + 1;
        if (bracket) {
            const char escaped[2] = {'\\', static_cast<char>(c)};
            out.append(escaped, 2);
        } else {
            // Three octal digits at all times, so a digit that follows in the text cannot be read
            // as part of the code: 0xE9 becomes \351.
            const char octal[4] = {'\\', static_cast<char>('0' + (c >> 6)), static_cast<char>('0' + ((c >> 3) & 7)),
                                   static_cast<char>('0' + (c & 7))};
            out.append(octal, 4);
        }
    }
    out.append(codes.substr(plain));
    out += ')';
}

// Keeps only characters that need no escaping in a PDF name, so "Some Face" becomes "SomeFace"; a
// name with nothing left becomes "Font".
std::string pdfName(std::string_view text) {
    std::string name;
    for (char c : text)
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '+')
            name += c;
    return name.empty() ? "Font" : name;
}

// The face the renderer draws `face` with, measured unhinted at a size of 1000 (as a PDF surface
// measures), with its TrueType file.
std::unique_ptr<WmfPdfWriter::FaceMetrics> loadFace(const std::string& face, bool bold, bool italic) {
    auto m = std::make_unique<WmfPdfWriter::FaceMetrics>();
    const std::string family = reportFontFamily(face);
    cairo_font_face_t* ff =
        cairo_toy_font_face_create(family.c_str(), italic ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
                                   bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_matrix_t size, identity;
    // At this size Cairo's advances are already in the thousandths that /Widths is given in.
    cairo_matrix_init_scale(&size, 1000, 1000);
    cairo_matrix_init_identity(&identity);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_scaled_font_t* sf = cairo_scaled_font_create(ff, &size, &identity, options);
    cairo_font_extents_t fe;
    cairo_scaled_font_extents(sf, &fe);
    m->ascent = fe.ascent;
    m->descent = fe.descent;
    for (int c = 32; c < 256; ++c) {
        const char code = static_cast<char>(c);
        const std::string utf8 = cp1252ToUtf8(std::string_view(&code, 1));
        cairo_glyph_t* glyphs = nullptr;
        int count = 0;
        // Cairo allocates the array because the pointer starts null, so it is freed on every pass,
        // whether or not the code gave a single glyph.
        if (cairo_scaled_font_text_to_glyphs(sf, 0, 0, utf8.data(), static_cast<int>(utf8.size()), &glyphs, &count,
                                             nullptr, nullptr, nullptr) == CAIRO_STATUS_SUCCESS &&
            count == 1) {
            cairo_text_extents_t te;
            cairo_scaled_font_glyph_extents(sf, glyphs, 1, &te);
            m->widths[static_cast<size_t>(c)] = te.x_advance;
            m->glyphs[static_cast<size_t>(c)] = static_cast<uint16_t>(glyphs[0].index);
        }
        cairo_glyph_free(glyphs);
    }
    // A name built from the family, used unless FreeType can give the face's own below.
    m->postScriptName = pdfName(family) + (bold || italic ? "-" : "") + (bold ? "Bold" : "") + (italic ? "Italic" : "");
    m->italic = italic;
    m->serif = family.find("Serif") != std::string::npos;
    if (cairo_scaled_font_get_type(sf) == CAIRO_FONT_TYPE_FT) {
        // The face stays locked until everything wanted has been copied out; the PostScript name
        // in particular belongs to the face.
        if (FT_Face f = cairo_ft_scaled_font_lock_face(sf)) {
            FT_ULong length = 0;
            // Tag 0 asks FreeType for the whole font file. The first call, without a buffer, only
            // tells the length; the second fills the buffer.
            if (FT_IS_SFNT(f) && FT_Load_Sfnt_Table(f, 0, 0, nullptr, &length) == 0 && length > 0) {
                m->fontFile.resize(length);
                if (FT_Load_Sfnt_Table(f, 0, 0, reinterpret_cast<FT_Byte*>(m->fontFile.data()), &length) != 0)
                    m->fontFile.clear();
            }
            if (const char* ps = FT_Get_Postscript_Name(f)) m->postScriptName = pdfName(ps);
            m->fixedPitch = FT_IS_FIXED_WIDTH(f);
            // Font units to thousandths of the size: with 2048 units to the em, 1024 becomes 500.
            const double per = 1000.0 / (f->units_per_EM ? f->units_per_EM : 1000);
            m->bbox = {static_cast<int>(f->bbox.xMin * per), static_cast<int>(f->bbox.yMin * per),
                       static_cast<int>(f->bbox.xMax * per), static_cast<int>(f->bbox.yMax * per)};
            cairo_ft_scaled_font_unlock_face(sf);
        }
    }
    cairo_scaled_font_destroy(sf);
    cairo_font_options_destroy(options);
    cairo_font_face_destroy(ff);
    return m;
}

// Faces are measured and read once per process: every PDF after the first reuses them.
std::shared_ptr<const WmfPdfWriter::FaceMetrics> sharedFace(const std::string& face, bool bold, bool italic) {
    static std::mutex mutex;
    static std::map<std::tuple<std::string, bool, bool>, std::shared_ptr<const WmfPdfWriter::FaceMetrics>> faces;
    // Held while a face loads, so two threads cannot load the same one. Entries are never removed,
    // which sharedEmbedded needs because it uses their addresses as keys.
    std::lock_guard lock(mutex);
    // Keyed by the family the name resolves to, so names that share a family share one entry.
    auto key = std::make_tuple(reportFontFamily(face), bold, italic);
    auto it = faces.find(key);
    if (it == faces.end()) it = faces.emplace(std::move(key), loadFace(face, bold, italic)).first;
    return it->second;
}

bool deflate(const std::string& data, std::string& out) {
    // Room for the worst case, cut afterwards to the length zlib reports.
    uLongf length = compressBound(static_cast<uLong>(data.size()));
    out.resize(length);
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &length, reinterpret_cast<const Bytef*>(data.data()),
                  static_cast<uLong>(data.size()), Z_BEST_SPEED) != Z_OK)
        return false;
    out.resize(length);
    return true;
}

// Six capital letters that name a subset by the codes it holds, as PDF readers expect of a subset.
std::string subsetPrefix(const std::bitset<256>& codes) {
    // The same set gives the same letters each time. The hash is spent as base-26 digits, lowest
    // first: 27 would give B, B and then four As.
    uint64_t h = 1469598103934665603ull;
    for (size_t c = 0; c < codes.size(); ++c) h = (h ^ (codes[c] ? c + 1 : 0)) * 1099511628211ull;
    std::string prefix;
    for (int i = 0; i < 6; ++i, h /= 26) prefix += static_cast<char>('A' + h % 26);
    return prefix + "+";
}

std::shared_ptr<const WmfPdfWriter::EmbeddedFont> makeEmbedded(const WmfPdfWriter::FaceMetrics& face,
                                                               const std::bitset<256>& codes) {
    std::vector<uint16_t> glyphs;
    // Codes without a glyph are left out. Two codes may give the same glyph; glyphClosure keeps it
    // once.
    for (size_t c = 0; c < codes.size(); ++c)
        if (codes[c] && face.glyphs[c]) glyphs.push_back(face.glyphs[c]);
    auto embedded = std::make_shared<WmfPdfWriter::EmbeddedFont>();
    std::optional<std::string> subset = trueTypeSubset(face.fontFile, glyphs);
    if (subset) embedded->namePrefix = subsetPrefix(codes);
    const std::string& file = subset ? *subset : face.fontFile;
    embedded->length = file.size();
    // A null result means compression failed; sharedEmbedded does not store it, so a later call
    // tries again.
    if (!deflate(file, embedded->compressed)) return nullptr;
    return embedded;
}

// The embedded file of a face for a set of codes, made once per process for each set: reports
// printed again and again draw the same codes.
std::shared_ptr<const WmfPdfWriter::EmbeddedFont> sharedEmbedded(const WmfPdfWriter::FaceMetrics& face,
                                                                 const std::bitset<256>& codes) {
    static constexpr size_t kKept = 64;
    static std::mutex mutex;
    static std::map<std::pair<const WmfPdfWriter::FaceMetrics*, std::string>,
                    std::shared_ptr<const WmfPdfWriter::EmbeddedFont>>
        made;
    // The address can stand for the face because sharedFace keeps each one for the life of the
    // process.
    auto key = std::make_pair(&face, codes.to_string());
    {
        std::lock_guard lock(mutex);
        if (auto it = made.find(key); it != made.end()) return it->second;
    }
    // Made outside the lock, so a slow cut does not hold up other threads. Two may make the same
    // set at once; the first stored stays, and each caller still gets a valid file.
    std::shared_ptr<const WmfPdfWriter::EmbeddedFont> embedded = makeEmbedded(face, codes);
    std::lock_guard lock(mutex);
    // A full cache is emptied whole. Files still in use live on through their shared pointers.
    if (made.size() >= kKept) made.clear();
    if (embedded) made.emplace(std::move(key), embedded);
    return embedded;
}

}  // namespace

// Plays one page file into the page's content stream, in the page file's units (y downwards).
class PdfPagePlayer {
public:
    PdfPagePlayer(WmfPdfWriter& pdf, const WmfImage& img, double pointsPerUnit)
        : pdf_(pdf), out_(pdf.content_), img_(img), pointsPerUnit_(pointsPerUnit), state_(img) {}

    void play() {
        // Records that the state takes are finished there; the others go to draw, which passes
        // over functions it has no case for.
        forEachRecord(img_.bytes, [this](const Record& r) {
            if (!state_.apply(r)) draw(r);
        });
    }

private:
    void draw(const Record& r) {
        switch (r.function) {
            case wmf::kLineTo: {
                // WMF stores coordinates in reverse, y before x; the rectangle below likewise runs
                // bottom, right, top, left.
                const double y = state_.p(r, 0), x = state_.p(r, 1);
                if (setPen()) {
                    appendNumbers(out_, {state_.curX, state_.curY});
                    out_ += "m "sv;
                    appendNumbers(out_, {x, y});
                    out_ += "l S\n"sv;
                }
                // The current point moves even when the pen draws nothing, since the next line
                // starts from it.
                state_.curX = x;
                state_.curY = y;
                break;
            }
            case wmf::kRectangle: {
                const double bottom = state_.p(r, 0), right = state_.p(r, 1), top = state_.p(r, 2),
                             left = state_.p(r, 3);
                // Colours and pen go out before the path: PDF allows no such settings between
                // building a path and painting it. With neither fill nor stroke, n ends the path
                // unpainted.
                const bool fill = !state_.brush.none;
                if (fill) setFill(state_.brush.color);
                const bool stroke = setPen();
                appendNumbers(out_, {left, top, right - left, bottom - top});
                out_ += fill && stroke ? "re B\n" : fill ? "re f\n" : stroke ? "re S\n" : "re n\n";
                break;
            }
            case wmf::kExtTextOut: text(r); break;
            default: break;
        }
    }

    void setFill(const Rgb& c) {
        if (fill_ && *fill_ == c) return;
        fill_ = c;
        appendColor(out_, c, "rg");
    }
    void setStroke(const Rgb& c) {
        if (stroke_ && *stroke_ == c) return;
        stroke_ = c;
        appendColor(out_, c, "RG");
    }

    // As the renderer strokes: a hairline at the least, dashes and dots scaled by the width.
    bool setPen() {
        const Pen& pen = state_.pen;
        // Style 5 is the null pen. The false answer tells the caller to leave out the stroke.
        if (pen.style == 5) return false;
        // Half a point in page-file units: at 0.05 points to the unit this is 10 units.
        const double hairline = 0.5 / pointsPerUnit_;
        // Only the colour is remembered between pens. Width and dashes are written each time,
        // because an underline in text changes both without a record of it.
        setStroke(pen.color);
        appendNumber(out_, std::max(pen.width, hairline));
        out_ += " w "sv;
        if (pen.style == 1 || pen.style == 2) {
            // At least one point, so thin pens still show a pattern: at 0.05 points to the unit, a
            // pen of width 1 gets a unit of 20, with dashes of 360 and gaps of 120, or 18 and 6
            // points.
            const double unit = std::max(pen.width, hairline * 2);
            out_ += '[';
            appendNumbers(out_, pen.style == 1 ? std::initializer_list<double>{18 * unit, 6 * unit}
                                               : std::initializer_list<double>{3 * unit, 3 * unit});
            out_ += "] 0 d\n"sv;
        } else {
            out_ += "[] 0 d\n"sv;
        }
        return true;
    }

    void text(const Record& r) {
        double x = 0, y = 0;
        const std::string_view codes = state_.text(r, x, y);
        if (codes.data() == nullptr) return;
        const Font& font = state_.font;
        // Height and underline are not compared, as they do not choose another resource; both are
        // taken from the state's font.
        if (!resource_ || font.face != resourceFont_.face || font.bold != resourceFont_.bold ||
            font.italic != resourceFont_.italic) {
            resource_ = pdf_.fontResource(font.face, font.bold, font.italic);
            resourceFont_ = font;
        }
        const int resource = resource_;
        // Resource numbers start at 1, so the face and its used codes sit one place lower.
        const WmfPdfWriter::FaceMetrics& face = *pdf_.faces_[static_cast<size_t>(resource - 1)];
        // A height that is not positive falls back to 10 points: at 1440 units to the inch, 200
        // units.
        const double size = font.height > 0 ? font.height : 10.0 / 72.0 * img_.unitsPerInch;
        double advance = 0;
        std::bitset<256>& used = pdf_.usedCodes_[static_cast<size_t>(resource - 1)];
        for (unsigned char c : codes) {
            advance += face.widths[c];
            // These marks decide which glyphs finish embeds; a code drawn without one could be
            // missing from the font.
            used.set(c);
        }
        // From thousandths to page units: two codes of width 500 at size 200 advance by 200.
        advance *= size / 1000;
        const auto [bx, baseline] =
            textOrigin(state_.textAlign, x, y, advance, face.ascent * size / 1000, face.descent * size / 1000);
        setFill(state_.textColor);
        out_ += "BT "sv;
        if (resource != textFont_ || size != textSize_) {  // the text font stays from one text to the next
            textFont_ = resource;
            textSize_ = size;
            out_ += "/F"sv;
            out_ += std::to_string(resource);
            out_ += ' ';
            appendNumber(out_, size);
            out_ += " Tf "sv;
        }
        // The page is turned over so that y grows downwards; the -1 sets the letters upright
        // again. BT resets this matrix, so it is written for each text, unlike the font.
        out_ += "1 0 0 -1 "sv;
        appendNumbers(out_, {bx, baseline});
        out_ += "Tm "sv;
        appendLiteral(out_, codes);
        out_ += " Tj ET\n"sv;
        // Drawn as a line of its own, since PDF text has no underline: at size 200 it is 10 thick
        // and lies 20 below the baseline.
        if (font.underline) {
            setStroke(state_.textColor);
            appendNumber(out_, size * 0.05);
            out_ += " w [] 0 d "sv;
            appendNumbers(out_, {bx, baseline + size * 0.1});
            out_ += "m "sv;
            appendNumbers(out_, {bx + advance, baseline + size * 0.1});
            out_ += "l S\n"sv;
        }
    }

    WmfPdfWriter& pdf_;
    std::string& out_;
    const WmfImage& img_;
    double pointsPerUnit_;
    State state_;
    // The colours last written, so that repeats can be left out. They start unknown in each
    // player, as they must: the Q that place writes after playing undoes all settings.
    std::optional<Rgb> fill_, stroke_;
    int resource_ = 0;  // the font resource of the last text, looked up again when the font changes
    Font resourceFont_;
    int textFont_ = 0;  // the text font set in the content stream
    double textSize_ = 0;
};

WmfPdfWriter::WmfPdfWriter() = default;

WmfPdfWriter::~WmfPdfWriter() {
    // Reached with an open file only when finish has not run; the file then has no cross-reference
    // table.
    if (file_) std::fclose(file_);
}

void WmfPdfWriter::write(std::string_view s) {
    // After the first failure nothing more is written. Output has to pass through here, because
    // offset_ supplies the positions for the cross-reference table.
    if (!file_ || failed_) return;
    if (std::fwrite(s.data(), 1, s.size(), file_) != s.size()) failed_ = true;
    offset_ += static_cast<long long>(s.size());
}

bool WmfPdfWriter::open(const std::string& path, std::string* why) {
    path_ = path;
    file_ = std::fopen(path.c_str(), "wb");
    if (!file_) {
        if (why) *why = "cannot create " + path + ": " + std::strerror(errno);
        return false;
    }
    // The four bytes above 127 in the second line mark the file as binary for programs that
    // transfer it.
    write("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
    // Each page refers to these two objects, but their contents are known only in finish, so the
    // numbers are reserved now.
    pagesId_ = newObject();
    resourcesId_ = newObject();
    return !failed_;
}

int WmfPdfWriter::newObject() {
    // The -1 marks a number given out but not yet written. Numbers start at 1, because object 0
    // belongs to the free list.
    offsets_.push_back(-1);
    return static_cast<int>(offsets_.size());
}

void WmfPdfWriter::beginObject(int id) {
    // Takes the current position, so the object's bytes must follow at once and be complete before
    // another object begins.
    offsets_[static_cast<size_t>(id - 1)] = offset_;
    write(std::to_string(id) + " 0 obj\n");
}

void WmfPdfWriter::writeStream(int id, const std::string& data, const std::string& extraKeys, bool compress) {
    std::string body;
    if (compress && !deflate(data, body)) {
        // The object stays unwritten here; failed_ makes finish report the loss.
        failed_ = true;
        return;
    }
    writeStreamBytes(id, compress ? body : data, extraKeys, compress);
}

void WmfPdfWriter::writeStreamBytes(int id, const std::string& bytes, const std::string& extraKeys, bool compressed) {
    beginObject(id);
    // /Length counts the data alone, not the line break before endstream. extraKeys has to begin
    // with a blank, as it is joined straight on.
    write("<< /Length " + std::to_string(bytes.size()) + (compressed ? " /Filter /FlateDecode" : "") + extraKeys +
          " >>\nstream\n");
    write(bytes);
    write("\nendstream\nendobj\n");
}

void WmfPdfWriter::beginPage(double widthPts, double heightPts) {
    pageWidth_ = widthPts;
    pageHeight_ = heightPts;
    // Drops whatever was drawn on a page that endPage did not write.
    content_.clear();
}

void WmfPdfWriter::place(const WmfImage& image, double x, double y, double w, double h) {
    const Window win = findWindow(image);
    // Points to the unit: a width of 600 points over an extent of 12000 gives 0.05.
    const double sx = w / win.extX, sy = h / win.extY;
    // Order matters: the page is first turned over so y runs down from the top edge, then the
    // target rectangle is set as the clip in points, and only then does the image's own scale
    // apply.
    content_ += "q 1 0 0 -1 0 ";
    appendNumber(content_, pageHeight_);
    content_ += " cm ";
    appendNumbers(content_, {x, y, w, h});
    content_ += "re W n\n";
    // Six places rather than the usual two: a scale of 0.0567 rounded to 0.06 would stretch the
    // image by about 6 percent.
    content_ += std::to_string(sx) + " 0 0 " + std::to_string(sy) + " ";
    appendNumbers(content_, {x - sx * win.orgX, y - sy * win.orgY});
    content_ += "cm\n";
    // A negative extent mirrors the image and makes the scale negative, but line widths need a
    // positive one.
    PdfPagePlayer(*this, image, std::abs(sx)).play();
    content_ += "Q\n";
}

void WmfPdfWriter::endPage() {
    // The drawing goes out as soon as its page ends, so content_ holds one page at a time;
    // afterwards only the page's object number is kept.
    const int contents = newObject();
    writeStream(contents, content_, "", true);
    const int page = newObject();
    beginObject(page);
    std::string dict = "<< /Type /Page /Parent " + std::to_string(pagesId_) + " 0 R /MediaBox [0 0 ";
    appendNumbers(dict, {pageWidth_, pageHeight_});
    dict += "] /Resources " + std::to_string(resourcesId_) + " 0 R /Contents " + std::to_string(contents) +
            " 0 R >>\nendobj\n";
    write(dict);
    pageIds_.push_back(page);
    content_.clear();
}

int WmfPdfWriter::fontResource(const std::string& face, bool bold, bool italic) {
    auto key = std::make_tuple(reportFontFamily(face), bold, italic);
    auto it = fontIds_.find(key);
    if (it != fontIds_.end()) return it->second;
    // faces_ and usedCodes_ grow together: resource n has its entries at n - 1 and is called /Fn
    // in the content and in the resources.
    faces_.push_back(sharedFace(face, bold, italic));
    usedCodes_.emplace_back();
    const int resource = static_cast<int>(faces_.size());
    fontIds_.emplace(std::move(key), resource);
    return resource;
}

bool WmfPdfWriter::writeFont(int id, const FaceMetrics& face, const std::bitset<256>& codes) {
    int fileId = 0;
    std::string name = face.postScriptName;
    // Without a font file only the name and the measures go out, and the reader has to supply a
    // face of its own.
    if (!face.fontFile.empty()) {
        const std::shared_ptr<const EmbeddedFont> file = sharedEmbedded(face, codes);
        if (!file) {
            failed_ = true;
            return false;
        }
        fileId = newObject();
        writeStreamBytes(fileId, file->compressed, " /Length1 " + std::to_string(file->length), true);
        // The subset's prefix must appear alike in the descriptor's /FontName and the font's
        // /BaseFont, so it is joined on once for both.
        name = file->namePrefix + name;
    }
    const int descriptor = newObject();
    beginObject(descriptor);
    // Descriptor bits: 32 not symbolic, 1 fixed pitch, 2 serif, 64 italic. An italic serif face
    // gives 32 + 2 + 64 = 98.
    const int flags = 32 | (face.fixedPitch ? 1 : 0) | (face.serif ? 2 : 0) | (face.italic ? 64 : 0);
    std::string d = "<< /Type /FontDescriptor /FontName /" + name + " /Flags " + std::to_string(flags) +
                    " /FontBBox [" + std::to_string(face.bbox[0]) + " " + std::to_string(face.bbox[1]) + " " +
                    std::to_string(face.bbox[2]) + " " + std::to_string(face.bbox[3]) + "] /ItalicAngle " +
                    (face.italic ? "-12" : "0") + " /Ascent ";
    appendNumber(d, face.ascent);
    d += " /Descent ";
    // Stored as a positive number, but PDF measures it upwards from the baseline, so it goes out
    // negative.
    appendNumber(d, -face.descent);
    d += " /CapHeight ";
    appendNumber(d, face.ascent);
    d += " /StemV 80";
    if (fileId) d += " /FontFile2 " + std::to_string(fileId) + " 0 R";
    d += " >>\nendobj\n";
    write(d);
    beginObject(id);
    std::string f = "<< /Type /Font /Subtype /TrueType /BaseFont /" + name +
                    " /FirstChar 32 /LastChar 255 /Encoding /WinAnsiEncoding /FontDescriptor " +
                    std::to_string(descriptor) + " 0 R /Widths [";
    // One width for each code from /FirstChar to /LastChar, 224 in all, used or not; the loop and
    // those two keys must agree.
    for (size_t c = 32; c < 256; ++c) {
        appendNumber(f, face.widths[c]);
        f += c + 1 < 256 ? " " : "]";
    }
    f += " >>\nendobj\n";
    write(f);
    return !failed_;
}

bool WmfPdfWriter::finish(std::string* why) {
    std::string fonts;
    for (size_t i = 0; i < faces_.size(); ++i) {
        const int id = newObject();
        // The answer can be passed over, because failures also set failed_, which is checked at
        // the end.
        writeFont(id, *faces_[i], usedCodes_[i]);
        fonts += " /F" + std::to_string(i + 1) + " " + std::to_string(id) + " 0 R";
    }
    beginObject(resourcesId_);
    write("<< /ProcSet [/PDF /Text] /Font <<" + fonts + " >> >>\nendobj\n");
    beginObject(pagesId_);
    // The page list and the cross-reference table go out entry by entry: a long document's are
    // never held whole.
    write("<< /Type /Pages /Kids [");
    for (int id : pageIds_) write(std::to_string(id) + " 0 R ");
    write("] /Count " + std::to_string(pageIds_.size()) + " >>\nendobj\n");
    const int catalog = newObject();
    beginObject(catalog);
    write("<< /Type /Catalog /Pages " + std::to_string(pagesId_) + " 0 R >>\nendobj\n");
    const int info = newObject();
    beginObject(info);
    write("<< /Creator (QRVGL) /Producer (QRVGL) >>\nendobj\n");
    // Taken just before the table is written, since startxref must point at the word xref. No
    // object may be added after this.
    const long long xref = offset_;
    write("xref\n0 " + std::to_string(offsets_.size() + 1) + "\n0000000000 65535 f \n");
    char entry[40];
    for (long long at : offsets_) {
        // Each entry must be exactly 20 bytes, 10 + 1 + 5 + 1 + 1 + 2, because readers find an
        // object's entry by multiplying. They follow in order of object number, from 1.
        const int length = std::snprintf(entry, sizeof entry, "%010lld 00000 n \n", at < 0 ? 0 : at);
        write(std::string_view(entry, static_cast<size_t>(length)));
    }
    write("trailer\n<< /Size " + std::to_string(offsets_.size() + 1) + " /Root " + std::to_string(catalog) +
          " 0 R /Info " + std::to_string(info) + " 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n");
    // Closing flushes what is still buffered, so a full disk may show only here; its result counts
    // like that of a write.
    const bool closed = file_ && std::fclose(file_) == 0;
    // Keeps the destructor from closing the file a second time.
    file_ = nullptr;
    if (failed_ || !closed) {
        if (why) *why = "cannot write " + path_;
        return false;
    }
    return true;
}

}  // namespace qrv
