// Watermarks, overlays and annotations of the tools layer.
#include "pdf/pxcp_internal.h"  // first: it configures the qpdf headers

#include <cairo.h>
#include <qpdf/QPDFPageObjectHelper.hh>

#include <cmath>
#include <cstring>
#include <map>
#include <sstream>

#include "pdf/wmf_render.h"
#include "runtime/reports/wmf_cp1252.h"

namespace qrv {
namespace {

// Adds text and PNG watermarks, page overlays, and link, note, line and 3D annotations to the
// document held by an open handle. Watermarks and overlays register a font, image, form or
// graphics state with addResource, build a string of drawing operators around the returned name,
// and pass it to addContent. Annotations go through newAnnot, which fills the common entries and
// attaches the dictionary to the page before the caller adds the keys of its own subtype. The
// PXCp_ functions check their arguments first and turn exceptions into PXCP_ERR_GENERAL. Changes
// stay in the QPDF object; nothing here saves the file.
constexpr double kPi = 3.14159265358979323846;

// Formats a number for a content stream, which allows no exponent form: fixed notation with four
// decimals, then trimmed. 0.5 goes from "0.5000" to "0.5", and 100 from "100.0000" to "100".
std::string num(double v) {
    std::ostringstream o;
    o.precision(4);
    o << std::fixed << v;
    std::string s = o.str();
    while (!s.empty() && s.back() == '0') s.pop_back();
    // The point goes only after the zeros, and because fixed notation always has one, the zeros of
    // a whole number such as 100 are never stripped.
    if (!s.empty() && s.back() == '.') s.pop_back();
    // A tiny negative such as -0.00001 rounds to "-0.0000" and trims to "-0", so it is written as
    // plain zero.
    return s == "-0" || s.empty() ? "0" : s;
}

// Red sits in the lowest byte and blue in the third, so 0x0000FF with "rg" gives "1 0 0 rg". The
// caller picks the operator: "rg" sets the fill colour, "RG" the stroke colour.
std::string rgb(int32_t ref, const char* op) {
    return num((ref & 0xFF) / 255.0) + " " + num(((ref >> 8) & 0xFF) / 255.0) + " " +
           num(((ref >> 16) & 0xFF) / 255.0) + " " + op + "\n";
}

// Page numbers count from zero. The handle must already hold a document, since h.pdf is
// dereferenced unchecked.
bool pageInRange(const PXCpDocument& h, int32_t page) {
    return page >= 0 && page < static_cast<int32_t>(h.pdf->getAllPages().size());
}

// Passing true makes qpdf give the page its own shallow copy when the resources are inherited or
// an indirect object, so later additions do not show up on other pages. Sub-dictionaries inside
// that copy can still be shared, which addResource deals with.
QPDFObjectHandle pageResources(QPDFObjectHandle page) {
    QPDFPageObjectHelper ph(page);
    QPDFObjectHandle res = ph.getAttribute("/Resources", true);
    if (!res.isDictionary()) {
        res = QPDFObjectHandle::newDictionary();
        page.replaceKey("/Resources", res);
    }
    return res;
}

// The sub-dictionary `key` of the resources, made private to this page, with `value` added
// under a fresh name; answers the name.
std::string addResource(QPDFObjectHandle page, const char* key, const char* prefix, QPDFObjectHandle value) {
    QPDFObjectHandle res = pageResources(page);
    QPDFObjectHandle sub = res.getKey(key);
    // The outer copy is shallow, so /Font or /XObject may still be the same object another page
    // uses. Copying it here keeps the new name local to this page.
    sub = sub.isDictionary() ? sub.shallowCopy() : QPDFObjectHandle::newDictionary();
    res.replaceKey(key, sub);
    int suffix = 1;
    // The name is searched across the whole resource dictionary, starting at suffix 1. A page that
    // already has /QrvWm1 gets /QrvWm2, so marking a page again does not replace the earlier
    // entry.
    const std::string name = res.getUniqueResourceName(prefix, suffix);
    sub.replaceKey(name, value);
    return name;
}

// Draws `content` over (or under) the page's own content, which is kept in its own q/Q.
void addContent(QPDF& pdf, QPDFObjectHandle page, const std::string& content, bool under) {
    QPDFPageObjectHelper ph(page);
    if (under) {
        // Prepending the stream makes it paint first, so the page's own content covers it. Its own
        // q/Q keeps colours, matrix and opacity from leaking into that content.
        ph.addPageContents(QPDFObjectHandle::newStream(&pdf, "q\n" + content + "Q\n"), true);
        return;
    }
    // This q pairs with the first Q of the stream appended below. Without the pair, a matrix or
    // colour left set by the page would shift or tint the added content.
    ph.addPageContents(QPDFObjectHandle::newStream(&pdf, "q\n"), true);
    // The leading newline separates the Q from the last token of the page's content, which need
    // not end in white space.
    ph.addPageContents(QPDFObjectHandle::newStream(&pdf, "\nQ\nq\n" + content + "Q\n"), false);
}

// Returns the operator that switches opacity on, or an empty string when none is needed. Only 1 to
// 99 produce a graphics state: 50 becomes 0.5, while 0 and 100 both leave the drawing opaque.
std::string opacityState(QPDF& pdf, QPDFObjectHandle page, int32_t opacity) {
    if (opacity <= 0 || opacity >= 100) return "";
    QPDFObjectHandle gs = QPDFObjectHandle::newDictionary();
    gs.replaceKey("/Type", QPDFObjectHandle::newName("/ExtGState"));
    // /ca applies to fills and images, /CA to strokes. Both are set so that outlined text fades
    // evenly with its fill.
    gs.replaceKey("/ca", QPDFObjectHandle::newReal(opacity / 100.0, 2, true));
    gs.replaceKey("/CA", QPDFObjectHandle::newReal(opacity / 100.0, 2, true));
    return addResource(page, "/ExtGState", "/QrvGs", pdf.makeIndirectObject(gs)) + " gs\n";
}

struct StandardFont {
    std::string baseName;  // PDF standard font
    std::string family;  // installed font with the same metrics, for measuring
    bool bold, italic, symbolic;
};

// Maps a free-form font name to one of the standard PDF fonts, which need no embedding. Matching
// ignores case: the family must begin the name, while the style words may stand anywhere in it.
// "Times New Roman Bold" gives Times-Bold, and an unknown family such as "Arial" falls through to
// Helvetica.
StandardFont standardFont(const std::string& name) {
    std::string n;
    for (char c : name) n += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const bool bold = n.find("bold") != std::string::npos;
    const bool italic = n.find("italic") != std::string::npos || n.find("oblique") != std::string::npos;
    // The symbol fonts have no bold or italic variants, so style words are dropped. The symbolic
    // flag later stops addTextWatermark from writing an /Encoding, which leaves the font's
    // built-in one in force.
    if (n.rfind("symbol", 0) == 0) return {"Symbol", "Liberation Serif", false, false, true};
    if (n.rfind("zapf", 0) == 0) return {"ZapfDingbats", "Liberation Sans", false, false, true};
    if (n.rfind("times", 0) == 0) {
        const char* v = bold && italic ? "Times-BoldItalic"
                        : bold         ? "Times-Bold"
                        : italic       ? "Times-Italic"
                                       : "Times-Roman";
        return {v, "Liberation Serif", bold, italic, false};
    }
    if (n.rfind("courier", 0) == 0) {
        const char* v = bold && italic ? "Courier-BoldOblique"
                        : bold         ? "Courier-Bold"
                        : italic       ? "Courier-Oblique"
                                       : "Courier";
        return {v, "Liberation Mono", bold, italic, false};
    }
    const char* v = bold && italic ? "Helvetica-BoldOblique"
                    : bold         ? "Helvetica-Bold"
                    : italic       ? "Helvetica-Oblique"
                                   : "Helvetica";
    return {v, "Liberation Sans", bold, italic, false};
}

// Measures the advance width of the text in the same unit as the size, that is points, since the
// cairo context has no scaling. The 1 x 1 surface exists only because cairo needs a target;
// nothing is drawn on it.
double textWidth(const StandardFont& f, const std::string& utf8, double size) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t* cr = cairo_create(s);
    cairo_select_font_face(cr, f.family.c_str(), f.italic ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
                           f.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t te;
    cairo_text_extents(cr, utf8.c_str(), &te);
    cairo_destroy(cr);
    cairo_surface_destroy(s);
    // The advance, unlike the ink width, includes the side bearings and trailing spaces, so it
    // matches how far the PDF text operator moves.
    return te.x_advance;
}

// Where the centre of a watermark of w x h points goes on the page.
void anchor(QPDFObjectHandle page, int32_t align, double w, double h, double& x, double& y) {
    // The box need not start at 0,0, so positions are computed from its corners and not from its
    // width and height alone.
    const QPDFObjectHandle::Rectangle box = QPDFPageObjectHelper(page).getMediaBox().getArrayAsRectangle();
    x = (box.llx + box.urx) / 2;
    y = (box.lly + box.ury) / 2;
    // Values 1 to 4 of align move the centre to the top, bottom, left or right edge, and other
    // values keep it in the middle. On a box 792 high, a mark 48 high with align 1 is centred at
    // 792 - 18 - 24 = 750. The unrotated size is used, whatever the angle.
    const double margin = 18;
    if (align == 1) y = box.ury - margin - h / 2;
    if (align == 2) y = box.lly + margin + h / 2;
    if (align == 3) x = box.llx + margin + w / 2;
    if (align == 4) x = box.urx - margin - w / 2;
}

// Where the lower left corner of a w x h watermark goes (before rotation by `angle` about its
// centre, which lies at the page's anchor plus the offsets); the base point for `v` is its
// vertical start within the box (text sits on a baseline below the centre).
void watermarkOrigin(QPDFObjectHandle page, const PXCp_Watermark& wm, double w, double h, double v, double& x0,
                     double& y0) {
    double ax, ay;
    anchor(page, wm.m_Align, w, h, ax, ay);
    ax += wm.m_XOffset;
    ay += wm.m_YOffset;
    // The start point is (u, v) relative to the centre, turned by the angle. With w = 200 and v =
    // -16.8, angle 0 gives (ax - 100, ay - 16.8) and angle 90 gives (ax + 16.8, ay - 100).
    // Positive angles turn counter-clockwise.
    const double a = wm.m_Angle * kPi / 180, c = std::cos(a), s = std::sin(a), u = -w / 2;
    x0 = ax + u * c - v * s;
    y0 = ay + u * s + v * c;
}

// Only placement type 5 looks at the ranges; the other types select the whole document. The result
// holds zero-based page numbers that are valid for this document.
std::vector<int32_t> watermarkPages(const PXCpDocument& h, const PXCp_Watermark& wm) {
    const auto count = static_cast<int32_t>(h.pdf->getAllPages().size());
    std::vector<int32_t> pages;
    if (wm.m_PlaceType != 5) {
        for (int32_t i = 0; i < count; ++i) pages.push_back(i);
        return pages;
    }
    // Both ends are inclusive and are clipped to the document: 8 to 20 in a ten-page file gives 8
    // and 9. A range wholly outside adds nothing, and a page covered by two ranges is listed
    // twice.
    for (const auto& r : wm.m_Range)
        for (int32_t i = std::max(0, r.loPage); i <= std::min(count - 1, r.hiPage); ++i) pages.push_back(i);
    return pages;
}

// Writes the text as real PDF text in a standard font. The font object and the encoded string are
// made once and shared; the position, resource name and opacity state are worked out per page,
// because boxes and resources differ.
int32_t addTextWatermark(PXCpDocument& h, const PXCp_Watermark& wm, const std::vector<int32_t>& pages) {
    if (wm.m_Text.empty()) return PXCP_ERR_INVALID_ARG;
    const StandardFont f = standardFont(wm.m_FontName);
    const double size = wm.m_FontSize > 0 ? wm.m_FontSize : 48;
    const double width = textWidth(f, wm.m_Text, size);
    QPDFObjectHandle font = QPDFObjectHandle::newDictionary();
    font.replaceKey("/Type", QPDFObjectHandle::newName("/Font"));
    font.replaceKey("/Subtype", QPDFObjectHandle::newName("/Type1"));
    font.replaceKey("/BaseFont", QPDFObjectHandle::newName("/" + f.baseName));
    // This has to agree with the conversion to code page 1252 below, or accented characters would
    // show as other glyphs.
    if (!f.symbolic) font.replaceKey("/Encoding", QPDFObjectHandle::newName("/WinAnsiEncoding"));
    font = h.pdf->makeIndirectObject(font);
    // unparse returns the string in PDF syntax with its delimiters and escapes, so parentheses or
    // backslashes in the text cannot break the content stream.
    const std::string text = QPDFObjectHandle::newString(utf8ToCp1252(wm.m_Text)).unparse();
    const double a = wm.m_Angle * kPi / 180, c = std::cos(a), s = std::sin(a);
    const auto all = h.pdf->getAllPages();
    for (int32_t p : pages) {
        QPDFObjectHandle page = all[static_cast<size_t>(p)];
        double x0, y0;
        // The baseline lies 0.35 of the font size below the centre, which puts capitals roughly in
        // the middle: 16.8 points for size 48.
        watermarkOrigin(page, wm, width, size, -size * 0.35, x0, y0);
        const std::string fontName = addResource(page, "/Font", "/QrvWm", font);
        std::string cs = opacityState(*h.pdf, page, wm.m_Opacity);
        // Both colours are set because the render mode decides which one is used: 0 fills, 1
        // strokes and 2 does both.
        cs += rgb(wm.m_FColor, "rg") + rgb(wm.m_SColor, "RG");
        if (wm.m_LineWidth > 0) cs += num(wm.m_LineWidth) + " w\n";
        cs += "BT\n" + fontName + " " + num(size) + " Tf\n" + std::to_string(std::clamp(wm.m_Mode, 0, 2)) + " Tr\n";
        // The rotation and the start point go into the text matrix. It must be set after BT, which
        // resets that matrix.
        cs += num(c) + " " + num(s) + " " + num(-s) + " " + num(c) + " " + num(x0) + " " + num(y0) + " Tm\n";
        cs += text + " Tj\nET\n";
        addContent(*h.pdf, page, cs, wm.m_PlaceOrder == 1);
    }
    return 0;
}

// An image XObject (with a soft mask for transparency) from a PNG file.
bool pngImage(QPDF& pdf, const std::string& file, QPDFObjectHandle& image, int& w, int& hgt) {
    // cairo returns a surface object even on failure, so the status has to be tested, and the
    // surface is destroyed on that path too. The output arguments are then left untouched.
    cairo_surface_t* s = cairo_image_surface_create_from_png(file.c_str());
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return false;
    }
    cairo_surface_flush(s);
    w = cairo_image_surface_get_width(s);
    hgt = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    // An RGB24 surface leaves the top byte of each pixel undefined, so alpha is read only for
    // ARGB32 and taken as 255 otherwise.
    const bool alpha = cairo_image_surface_get_format(s) == CAIRO_FORMAT_ARGB32;
    std::string rgbBytes, alphaBytes;
    // Three bytes per pixel without row padding, as an 8-bit DeviceRGB image expects. cairo rows
    // may be padded, hence the stride in the read below.
    rgbBytes.reserve(static_cast<size_t>(w) * static_cast<size_t>(hgt) * 3);
    for (int y = 0; y < hgt; ++y)
        for (int x = 0; x < w; ++x) {
            uint32_t px;
            std::memcpy(&px, data + static_cast<size_t>(y) * static_cast<size_t>(stride) + static_cast<size_t>(x) * 4,
                        4);
            const unsigned a = alpha ? (px >> 24) : 255;
            for (int shift : {16, 8, 0}) {
                unsigned v = (px >> shift) & 0xFF;
                // A PDF soft mask expects colours that are not multiplied by alpha, so the
                // division undoes it: 64 at alpha 128 becomes 64 * 255 / 128 = 127. Alpha 0 is
                // skipped to avoid dividing by zero, and 255 needs no change.
                if (a != 0 && a != 255) v = std::min(255u, v * 255 / a);  // cairo stores premultiplied
                rgbBytes += static_cast<char>(v);
            }
            alphaBytes += static_cast<char>(a);
        }
    cairo_surface_destroy(s);
    // The image and its mask must describe the same pixel grid, so they share this dictionary and
    // differ only in colour space.
    auto dict = [&](const char* space) {
        QPDFObjectHandle d = QPDFObjectHandle::newDictionary();
        d.replaceKey("/Type", QPDFObjectHandle::newName("/XObject"));
        d.replaceKey("/Subtype", QPDFObjectHandle::newName("/Image"));
        d.replaceKey("/Width", QPDFObjectHandle::newInteger(w));
        d.replaceKey("/Height", QPDFObjectHandle::newInteger(hgt));
        d.replaceKey("/ColorSpace", QPDFObjectHandle::newName(space));
        d.replaceKey("/BitsPerComponent", QPDFObjectHandle::newInteger(8));
        return d;
    };
    image = QPDFObjectHandle::newStream(&pdf, rgbBytes);
    image.replaceDict(dict("/DeviceRGB"));
    // The mask holds one grey byte per pixel, and 0 is fully transparent. Opaque images go without
    // one.
    if (alpha) {
        QPDFObjectHandle mask = QPDFObjectHandle::newStream(&pdf, alphaBytes);
        mask.replaceDict(dict("/DeviceGray"));
        image.getDict().replaceKey("/SMask", mask);
    }
    return true;
}

// Embeds the PNG once and refers to that one object from the selected pages, so the file grows
// little with the page count. A missing name and an unreadable file both return PXCP_ERR_READ.
int32_t addImageWatermark(PXCpDocument& h, const PXCp_Watermark& wm, const std::vector<int32_t>& pages) {
    QPDFObjectHandle image;
    int pw = 0, ph = 0;
    if (wm.m_FileName.empty() || !pngImage(*h.pdf, wm.m_FileName, image, pw, ph)) return PXCP_ERR_READ;
    // A size that is not given falls back to the pixel count, with one pixel taken as one point.
    double w = wm.m_Width > 0 ? wm.m_Width : pw, hh = wm.m_Height > 0 ? wm.m_Height : ph;
    if (wm.m_bKeepAspect) {
        // The smaller factor makes the picture fit inside the requested box without distortion. A
        // 400 x 200 image in a 200 x 200 box gets min(0.5, 1) and ends up 200 x 100.
        const double scale = std::min(w / pw, hh / ph);
        w = pw * scale;
        hh = ph * scale;
    }
    const double a = wm.m_Angle * kPi / 180, c = std::cos(a), s = std::sin(a);
    const auto all = h.pdf->getAllPages();
    for (int32_t p : pages) {
        QPDFObjectHandle page = all[static_cast<size_t>(p)];
        double x0, y0;
        watermarkOrigin(page, wm, w, hh, -hh / 2, x0, y0);
        const std::string name = addResource(page, "/XObject", "/QrvIm", image);
        std::string cs = opacityState(*h.pdf, page, wm.m_Opacity);
        // An image fills the unit square, so the matrix scales it to w x hh, rotates it and moves
        // its lower left corner to x0, y0. That corner is why v was passed as -hh / 2.
        cs += num(w * c) + " " + num(w * s) + " " + num(-hh * s) + " " + num(hh * c) + " " + num(x0) + " " + num(y0) +
              " cm\n" + name + " Do\n";
        addContent(*h.pdf, page, cs, wm.m_PlaceOrder == 1);
    }
    return 0;
}

// Creates the annotation and attaches it to the page at once, so callers validate their arguments
// beforehand. The page number must be in range. The returned handle refers to the attached object,
// and keys the callers add to it later still take effect.
QPDFObjectHandle newAnnot(PXCpDocument& h, int32_t page, const PXCp_Rect& r, const char* subtype,
                          const PXC_CommonAnnotInfo* info) {
    QPDFObjectHandle pageObj = h.pdf->getAllPages()[static_cast<size_t>(page)];
    QPDFObjectHandle a = QPDFObjectHandle::newDictionary();
    a.replaceKey("/Type", QPDFObjectHandle::newName("/Annot"));
    a.replaceKey("/Subtype", QPDFObjectHandle::newName(subtype));
    // Corners may come in either order: left 300 and right 100 are stored as 100 to 300.
    a.replaceKey("/Rect", QPDFObjectHandle::newFromRectangle(
                              QPDFObjectHandle::Rectangle(std::min(r.left, r.right), std::min(r.top, r.bottom),
                                                          std::max(r.left, r.right), std::max(r.top, r.bottom))));
    a.replaceKey("/P", pageObj);
    // Without explicit settings from the caller, the defaults stored in the document handle apply.
    applyAnnotInfo(a, info ? *info : h.annotInfo);
    a = h.pdf->makeIndirectObject(a);
    pageAnnots(pageObj).appendItem(a);
    return a;
}

// The order matters: the handle and its document are tested before pageInRange dereferences them.
bool annotArgsOk(PXCpDocument* h, int32_t page, const PXCp_Rect* rect) {
    return h != nullptr && h->pdf && rect != nullptr && pageInRange(*h, page);
}

}  // namespace

// An entry that is not an array is replaced as well. The handle returned refers to the array held
// by the page, so appending to it changes the page directly.
QPDFObjectHandle pageAnnots(QPDFObjectHandle page) {
    QPDFObjectHandle annots = page.getKey("/Annots");
    if (!annots.isArray()) {
        annots = QPDFObjectHandle::newArray();
        page.replaceKey("/Annots", annots);
    }
    return annots;
}

void applyAnnotInfo(QPDFObjectHandle a, const PXC_CommonAnnotInfo& info) {
    a.replaceKey("/C", colorArray(info.m_Color));
    // Opacity is written only from 0 up to, but not including, 1. Leaving it out means fully
    // opaque in PDF, so 1 and out-of-range values need no entry.
    if (info.m_Opacity >= 0 && info.m_Opacity < 1)
        a.replaceKey("/CA", QPDFObjectHandle::newReal(info.m_Opacity, 3, true));
    if (info.m_Flags != 0) a.replaceKey("/F", QPDFObjectHandle::newInteger(info.m_Flags));
    // Written even for width 0, because a missing /Border means a solid line one point wide. The
    // first two numbers are the corner radii, and negative widths count as 0.
    QPDFObjectHandle border = QPDFObjectHandle::newArray();
    border.appendItem(QPDFObjectHandle::newInteger(0));
    border.appendItem(QPDFObjectHandle::newInteger(0));
    border.appendItem(QPDFObjectHandle::newReal(std::max(0.0, info.m_Border.m_Width), 2, true));
    a.replaceKey("/Border", border);
}

// Type 0 is text and type 1 an image. m_Size must be exactly 1280, otherwise the structure is
// rejected before its other fields are read.
int32_t PXCp_AddWatermark(PXCpDocument* h, const PXCp_Watermark* wm) {
    if (h == nullptr || !h->pdf) return PXCP_ERR_NOT_READ;
    if (wm == nullptr || wm->m_Size != 1280 || (wm->m_Type != 0 && wm->m_Type != 1)) return PXCP_ERR_INVALID_ARG;
    try {
        const std::vector<int32_t> pages = watermarkPages(*h, *wm);
        // Ranges that select no page of this document are reported as an argument error, not as
        // success without effect.
        if (pages.empty()) return PXCP_ERR_INVALID_ARG;
        return wm->m_Type == 0 ? addTextWatermark(*h, *wm, pages) : addImageWatermark(*h, *wm, pages);
    } catch (const std::exception&) { return PXCP_ERR_GENERAL; }
}

// Draws pages of src over pages of dst as form XObjects. Entries are applied in order, so a later
// entry for the same target page lies on top of an earlier one.
int32_t PXCp_PlaceContents(PXCpDocument* dst, PXCpDocument* src, int32_t count, const PXCp_OverlayEntry* entries,
                           int32_t) {
    if (dst == nullptr || src == nullptr || !dst->pdf || !src->pdf || entries == nullptr || count < 1)
        return PXCP_ERR_INVALID_ARG;
    try {
        const auto to = dst->pdf->getAllPages();
        const auto from = src->pdf->getAllPages();
        // The whole list is checked before the first page is touched, so a bad entry leaves the
        // target unchanged.
        for (int32_t i = 0; i < count; ++i) {
            const PXCp_OverlayEntry& e = entries[i];
            if (e.destPage < 0 || e.destPage >= static_cast<int32_t>(to.size()) || e.srcPage < 0 ||
                e.srcPage >= static_cast<int32_t>(from.size()))
                return PXCP_ERR_INVALID_ARG;
        }
        // Keyed by source page: a letterhead placed on fifty pages is converted and copied once,
        // and the pages share the one form.
        std::map<int32_t, QPDFObjectHandle> forms;
        for (int32_t i = 0; i < count; ++i) {
            const PXCp_OverlayEntry& e = entries[i];
            auto it = forms.find(e.srcPage);
            if (it == forms.end()) {
                QPDFObjectHandle fo =
                    QPDFPageObjectHelper(from[static_cast<size_t>(e.srcPage)]).getFormXObjectForPage();
                it = forms.emplace(e.srcPage, dst->pdf->copyForeignObject(fo)).first;
            }
            QPDFObjectHandle page = to[static_cast<size_t>(e.destPage)];
            QPDFPageObjectHelper ph(page);
            const std::string name = addResource(page, "/XObject", "/QrvOv", it->second);
            // qpdf centres the form in the trim box and compensates for the target page's
            // rotation. The last two flags allow shrinking but not enlarging: a form twice as wide
            // and high as the box is halved, while a smaller one keeps its size.
            const std::string place =
                ph.placeFormXObject(it->second, name, ph.getTrimBox().getArrayAsRectangle(), true, true, false);
            addContent(*dst->pdf, page, place + "\n", false);
        }
        // Copied streams may still read their data from the source document when the target is
        // written, so the target shares ownership and the caller may close src earlier.
        dst->sources.push_back(src->pdf);
        return 0;
    } catch (const std::exception&) { return PXCP_ERR_GENERAL; }
}

// The clickable area is a /Link annotation with a URI action. An empty address is rejected before
// the annotation is made.
int32_t PXCp_AddLink(PXCpDocument* h, int32_t page, const PXCp_Rect* rect, const char* url,
                     const PXC_CommonAnnotInfo* info) {
    if (!annotArgsOk(h, page, rect) || url == nullptr || *url == '\0') return PXCP_ERR_INVALID_ARG;
    try {
        QPDFObjectHandle a = newAnnot(*h, page, *rect, "/Link", info);
        QPDFObjectHandle action = QPDFObjectHandle::newDictionary();
        action.replaceKey("/S", QPDFObjectHandle::newName("/URI"));
        action.replaceKey("/URI", QPDFObjectHandle::newString(url));
        a.replaceKey("/A", action);
        return 0;
    } catch (const std::exception&) { return PXCP_ERR_GENERAL; }
}

// iconType is an index into kIcons, so the upper limit of 6 in the check must follow the table
// when it changes. An empty title or text leaves its key out.
int32_t PXCp_AddTextAnnotationW(PXCpDocument* h, int32_t page, const PXCp_Rect* rect, const char* title,
                                const char* contents, int32_t iconType, const PXC_CommonAnnotInfo* info) {
    static const char* const kIcons[] = {"/Note",         "/Comment",   "/Key",   "/Help",
                                         "/NewParagraph", "/Paragraph", "/Insert"};
    if (!annotArgsOk(h, page, rect) || iconType < 0 || iconType > 6) return PXCP_ERR_INVALID_ARG;
    try {
        QPDFObjectHandle a = newAnnot(*h, page, *rect, "/Text", info);
        if (title && *title) a.replaceKey("/T", QPDFObjectHandle::newUnicodeString(title));
        if (contents && *contents) a.replaceKey("/Contents", QPDFObjectHandle::newUnicodeString(contents));
        a.replaceKey("/Name", QPDFObjectHandle::newName(kIcons[iconType]));
        return 0;
    } catch (const std::exception&) { return PXCP_ERR_GENERAL; }
}

// The rectangle is stored as given and is not derived from the two points, so the caller has to
// supply one that encloses the line. The style numbers index kEnds, which ties their limit of 5 to
// the table.
int32_t PXCp_AddLineAnnotationW(PXCpDocument* h, int32_t page, const PXCp_Rect* rect, const char* title,
                                const char* contents, const PXCp_Point* start, const PXCp_Point* end,
                                int32_t startStyle, int32_t endStyle, int32_t interiorColor,
                                const PXC_CommonAnnotInfo* info) {
    static const char* const kEnds[] = {"/None", "/Square", "/Circle", "/Diamond", "/OpenArrow", "/ClosedArrow"};
    if (!annotArgsOk(h, page, rect) || start == nullptr || end == nullptr || startStyle < 0 || startStyle > 5 ||
        endStyle < 0 || endStyle > 5)
        return PXCP_ERR_INVALID_ARG;
    try {
        QPDFObjectHandle a = newAnnot(*h, page, *rect, "/Line", info);
        if (title && *title) a.replaceKey("/T", QPDFObjectHandle::newUnicodeString(title));
        if (contents && *contents) a.replaceKey("/Contents", QPDFObjectHandle::newUnicodeString(contents));
        QPDFObjectHandle l = QPDFObjectHandle::newArray();
        // /L takes the start point and then the end point, and /LE below follows the same order.
        for (double v : {start->x, start->y, end->x, end->y}) l.appendItem(QPDFObjectHandle::newReal(v, 2, true));
        a.replaceKey("/L", l);
        QPDFObjectHandle le = QPDFObjectHandle::newArray();
        le.appendItem(QPDFObjectHandle::newName(kEnds[startStyle]));
        le.appendItem(QPDFObjectHandle::newName(kEnds[endStyle]));
        a.replaceKey("/LE", le);
        // A negative colour means no interior fill; 0 is a valid colour, black.
        if (interiorColor >= 0) a.replaceKey("/IC", colorArray(interiorColor));
        return 0;
    } catch (const std::exception&) { return PXCP_ERR_GENERAL; }
}

// Makes a link that jumps within the document. The destination holds the page object itself, not a
// number, so it still points at that page if others are inserted before it.
int32_t PXCp_AddGotoAction(PXCpDocument* h, int32_t page, const PXCp_Rect* rect, int32_t targetPage, int32_t mode,
                           double v1, double v2, double v3, double v4, const PXC_CommonAnnotInfo* info) {
    if (!annotArgsOk(h, page, rect) || !pageInRange(*h, targetPage) || mode < 0 || mode > 4)
        return PXCP_ERR_INVALID_ARG;
    try {
        QPDFObjectHandle a = newAnnot(*h, page, *rect, "/Link", info);
        QPDFObjectHandle d = QPDFObjectHandle::newArray();
        d.appendItem(h->pdf->getAllPages()[static_cast<size_t>(targetPage)]);
        const char* names[] = {"/XYZ", "/Fit", "/FitH", "/FitV", "/FitR"};
        d.appendItem(QPDFObjectHandle::newName(names[mode]));
        // Each fit type takes a fixed number of operands: /XYZ three (left, top, zoom), /Fit none,
        // /FitH and /FitV one, /FitR four (left, bottom, right, top). They come from v1 onwards,
        // and the surplus arguments are ignored.
        const int values = mode == 0 ? 3 : mode == 1 ? 0 : mode == 4 ? 4 : 1;
        const double v[] = {v1, v2, v3, v4};
        for (int i = 0; i < values; ++i) d.appendItem(QPDFObjectHandle::newReal(v[i], 2, true));
        a.replaceKey("/Dest", d);
        return 0;
    } catch (const std::exception&) { return PXCP_ERR_GENERAL; }
}

// Operation 0 opens the file and 1 prints it. The path is written both as the general /F entry and
// inside the Windows dictionary.
int32_t PXCp_AddLaunchActionW(PXCpDocument* h, int32_t page, const PXCp_Rect* rect, const char* file,
                              const char* params, int32_t operation, const PXC_CommonAnnotInfo* info) {
    if (!annotArgsOk(h, page, rect) || file == nullptr || *file == '\0' || operation < 0 || operation > 1)
        return PXCP_ERR_INVALID_ARG;
    try {
        QPDFObjectHandle a = newAnnot(*h, page, *rect, "/Link", info);
        QPDFObjectHandle launch = QPDFObjectHandle::newDictionary();
        launch.replaceKey("/S", QPDFObjectHandle::newName("/Launch"));
        launch.replaceKey("/F", QPDFObjectHandle::newUnicodeString(file));
        // Parameters and the choice between open and print exist only in this Windows-specific
        // part of a launch action.
        QPDFObjectHandle win = QPDFObjectHandle::newDictionary();
        win.replaceKey("/F", QPDFObjectHandle::newString(file));
        if (params && *params) win.replaceKey("/P", QPDFObjectHandle::newString(params));
        win.replaceKey("/O", QPDFObjectHandle::newString(operation == 1 ? "print" : "open"));
        launch.replaceKey("/Win", win);
        a.replaceKey("/A", launch);
        return 0;
    } catch (const std::exception&) { return PXCP_ERR_GENERAL; }
}

// Builds the model stream and its views first and attaches the annotation afterwards, so a failure
// while building them leaves the page's annotations as they were. The model bytes are copied, and
// the caller may free its buffer on return.
int32_t PXCp_Add3DAnnotationW(PXCpDocument* h, int32_t page, const PXCp_Rect* rect, const char* title, int32_t option,
                              const char* altImage, int32_t viewCount, const PXCp_3DView* views, const void* data,
                              int32_t dataSize, const PXC_CommonAnnotInfo* info) {
    if (!annotArgsOk(h, page, rect) || data == nullptr || dataSize <= 0 || viewCount < 0 ||
        (viewCount > 0 && views == nullptr))
        return PXCP_ERR_INVALID_ARG;
    try {
        const std::string bytes(static_cast<const char*>(data), static_cast<size_t>(dataSize));
        QPDFObjectHandle model = QPDFObjectHandle::newStream(h->pdf.get(), bytes);
        model.getDict().replaceKey("/Type", QPDFObjectHandle::newName("/3D"));
        // Data that starts with "PRC" is labelled PRC, and everything else is labelled U3D without
        // further inspection.
        model.getDict().replaceKey("/Subtype", QPDFObjectHandle::newName(bytes.rfind("PRC", 0) == 0 ? "/PRC" : "/U3D"));
        QPDFObjectHandle viewList = QPDFObjectHandle::newArray();
        for (int32_t i = 0; i < viewCount; ++i) {
            const PXCp_3DView& v = views[i];
            QPDFObjectHandle view = QPDFObjectHandle::newDictionary();
            view.replaceKey("/Type", QPDFObjectHandle::newName("/3DView"));
            view.replaceKey("/XN", QPDFObjectHandle::newUnicodeString(v.m_ExtName));
            // Tells the viewer to take the camera position from the /C2W matrix that follows.
            view.replaceKey("/MS", QPDFObjectHandle::newName("/M"));
            QPDFObjectHandle c2w = QPDFObjectHandle::newArray();
            for (double m : v.m_C2W) c2w.appendItem(QPDFObjectHandle::newReal(m, 6, true));
            view.replaceKey("/C2W", c2w);
            view.replaceKey("/CO", QPDFObjectHandle::newReal(v.m_CO, 6, true));
            QPDFObjectHandle projection = QPDFObjectHandle::newDictionary();
            // A positive field of view selects perspective projection with that angle; zero or
            // less selects an orthographic one, which has no angle.
            projection.replaceKey("/Subtype", QPDFObjectHandle::newName(v.m_FOV > 0 ? "/P" : "/O"));
            if (v.m_FOV > 0) projection.replaceKey("/FOV", QPDFObjectHandle::newReal(v.m_FOV, 4, true));
            view.replaceKey("/P", projection);
            QPDFObjectHandle background = QPDFObjectHandle::newDictionary();
            background.replaceKey("/Type", QPDFObjectHandle::newName("/3DBG"));
            background.replaceKey("/C", colorArray(v.m_BackColor));
            view.replaceKey("/BG", background);
            // Made indirect so that the stream's view list and the annotation's /3DV refer to the
            // same object.
            viewList.appendItem(h->pdf->makeIndirectObject(view));
        }
        if (viewCount > 0) {
            model.getDict().replaceKey("/VA", viewList);
            // The first view is the default, matching the initial view set on the annotation
            // below.
            model.getDict().replaceKey("/DV", QPDFObjectHandle::newInteger(0));
        }
        QPDFObjectHandle a = newAnnot(*h, page, *rect, "/3D", info);
        if (title && *title) a.replaceKey("/T", QPDFObjectHandle::newUnicodeString(title));
        a.replaceKey("/3DD", model);
        if (viewCount > 0) a.replaceKey("/3DV", viewList.getArrayItem(0));
        QPDFObjectHandle activation = QPDFObjectHandle::newDictionary();
        // Option 1 activates the model as soon as its page is opened; other values wait until the
        // user activates it.
        activation.replaceKey("/A", QPDFObjectHandle::newName(option == 1 ? "/PO" : "/XA"));
        a.replaceKey("/3DA", activation);
        QPDFObjectHandle image;
        int iw = 0, ih = 0;
        // The still picture is optional: when the PNG cannot be read, the annotation is kept
        // without an appearance and the call still succeeds.
        if (altImage && *altImage && pngImage(*h->pdf, altImage, image, iw, ih)) {
            const double w = std::abs(rect->right - rect->left), hh = std::abs(rect->top - rect->bottom);
            QPDFObjectHandle resources = QPDFObjectHandle::newDictionary();
            QPDFObjectHandle xobjects = QPDFObjectHandle::newDictionary();
            xobjects.replaceKey("/QrvAlt", image);
            resources.replaceKey("/XObject", xobjects);
            // The form's box starts at 0,0 and has the size of the rectangle, and the image is
            // stretched to fill it. A rectangle from 100 to 300 and 50 to 150 gives "q 200 0 0 100
            // 0 0 cm".
            QPDFObjectHandle form =
                QPDFObjectHandle::newStream(h->pdf.get(), "q " + num(w) + " 0 0 " + num(hh) + " 0 0 cm /QrvAlt Do Q\n");
            form.getDict().replaceKey("/Type", QPDFObjectHandle::newName("/XObject"));
            form.getDict().replaceKey("/Subtype", QPDFObjectHandle::newName("/Form"));
            form.getDict().replaceKey("/BBox", QPDFObjectHandle::newFromRectangle({0, 0, w, hh}));
            form.getDict().replaceKey("/Resources", resources);
            QPDFObjectHandle appearance = QPDFObjectHandle::newDictionary();
            appearance.replaceKey("/N", form);
            a.replaceKey("/AP", appearance);
        }
        return 0;
    } catch (const std::exception&) { return PXCP_ERR_GENERAL; }
}

}  // namespace qrv
