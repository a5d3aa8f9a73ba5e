/*
 * Pure rules for naming, classifying and placing a loan's attachment, apart from one function that
 * reads the caption setting from an ini file. The type derived from a path is the key the icon
 * lookup expects, and the setting is passed into the caption rule as an argument, so that rule
 * needs no file.
 */
#include "assets_loans/attachment_rules.h"

#include <algorithm>
#include <cctype>

#include "runtime/values/field_types.h"
#include "runtime/files/ini_file.h"
#include "runtime/values/text.h"
#include "suite/services/session_globals.h"

namespace qrv {

namespace {

std::string_view fileNameOf(std::string_view path) {
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::string attachmentType(std::string_view path) {
    const std::string_view name = fileNameOf(path);
    // The dot is sought in the file's name alone, so a folder such as "v1.pdf" in the path gives
    // no type to a file without an extension.
    const size_t dot = name.find_last_of('.');
    if (dot == std::string_view::npos) return "Other";
    std::string extension(name.substr(dot + 1, 10));
    for (char& c : extension) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // Two letters cover the variants of a format: "report.docx" becomes DOCX, then DO, then "DOC".
    // A name ending in a dot yields "Other".
    const std::string first = extension.substr(0, 2);
    if (first == "PD") return "PDF";
    if (first == "TI" || first == "BM" || first == "JP" || first == "GI") return "Bitmap";
    if (first == "DO") return "DOC";
    if (first == "PP") return "PPT";
    if (first == "TX") return "TXT";
    if (first == "XL") return "XL";
    if (first == "HT") return "WebPage";
    return "Other";
}

std::string attachmentCaption(std::string_view path, std::string_view captionSetting) {
    if (clip(captionSetting) != "F") return "Loan Attachment";
    return cutToChars(fileNameOf(path), 50);
}

std::string attachmentCaptionSetting() {
    const std::string folder = clip(INIPATH.get().str());
    if (folder.empty()) return "F";
    return IniFile(joinWindowsPath(folder, "\\QRSetup.ini")).read("Morvast Quorvel", "AttachmentCaption", "F");
}

std::string attachmentIcon(std::string_view type) {
    const std::string t = clip(type);
    if (t == "PDF") return "~pdf.gif";
    if (t == "DOC") return "~worddoc.gif";
    if (t == "XL") return "~xldoc.gif";
    if (t == "PPT") return "~ppdoc.gif";
    if (t == "TXT") return "~textfile.gif";
    if (t == "WebPage") return "~web.gif";
    if (t == "Other") return "~OtherFile.gif";
    return "";
}

PictureBox fitPicture(int pictureWidth, int pictureHeight, const PictureBox& box, int windowHeight) {
    // With a 200 by 100 box and a window height of 300 the allowed height is 150. An 800 by 300
    // picture shrinks to 400 by 150, then to 200 by 75, and moves down by 75 - 37 = 38.
    const int allowedHeight = box.height + windowHeight - 250;
    double w = pictureWidth, h = pictureHeight;
    if (h > allowedHeight && h > 0) {
        w = w * allowedHeight / h;
        h = allowedHeight;
    }
    if (w > box.width && w > 0) {
        h = h * box.width / w;
        w = box.width;
    }
    PictureBox at{box.x, box.y, static_cast<int>(w + 0.5), static_cast<int>(h + 0.5)};
    if (at.width < box.width) at.x = box.x + box.width / 2 - at.width / 2;
    if (at.height < allowedHeight) at.y = box.y + allowedHeight / 2 - at.height / 2;
    return at;
}

}  // namespace qrv
