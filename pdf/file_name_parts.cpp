/*
 * Cuts a path into four parts that can be replaced singly and joined again by plain concatenation.
 * Split works from the left: it takes off the drive, then all up to the last separator, then
 * divides the remainder at its last dot. FLAGS follows the parts: Split and the setters update the
 * bit of each part they store. The separators stay in DIRECTORY and the dot in EXT, so Merge adds
 * nothing between the parts.
 */
#include "pdf/file_name_parts.h"

#include <cctype>
#include <filesystem>

#include "pdf/text_fields.h"

namespace qrv {

std::string absoluteFileName(const std::string& name) {
    std::error_code ec;
    // Normalising is purely textual and follows no links: "/tmp/a/../b.pdf" becomes "/tmp/b.pdf".
    const std::filesystem::path p = std::filesystem::absolute(std::string(trimBlanks(name)), ec);
    return ec ? std::string(trimBlanks(name)) : p.lexically_normal().string();
}

void FileNameParts::Clear() {
    FLAGS = 0;
    DRIVE.clear();
    DIRECTORY.clear();
    NAME.clear();
    EXT.clear();
}

int16_t FileNameParts::Split(std::string_view input, bool addSeparator) {
    Clear();
    std::string path = fieldText(input, 260);
    // The closing separator makes the last element part of the folder: "/home/ann" gives directory
    // "/home/ann/" and an empty name.
    if (addSeparator && !path.empty() && !isSeparator(path.back())) path += separator();
    if (path.find_first_of("*?") != std::string::npos) FLAGS |= kWildcards;
    std::string_view rest = path;
    if (style_ == Style::Windows && rest.size() >= 2 && rest[1] == ':' &&
        std::isalpha(static_cast<unsigned char>(rest[0]))) {
        DRIVE = std::string(rest.substr(0, 2));
        rest.remove_prefix(2);
    }
    size_t lastSep = std::string_view::npos;
    for (size_t i = 0; i < rest.size(); ++i)
        if (isSeparator(rest[i])) lastSep = i;
    if (lastSep != std::string_view::npos) {
        DIRECTORY = std::string(rest.substr(0, lastSep + 1));
        rest.remove_prefix(lastSep + 1);
    }
    const size_t dot = rest.rfind('.');
    // The last dot decides: "a.tar.gz" gives "a.tar" and ".gz". A leading dot alone makes
    // ".profile" a name in POSIX style but an extension in Windows style.
    if (dot != std::string_view::npos && dot > 0) {
        NAME = std::string(rest.substr(0, dot));
        EXT = std::string(rest.substr(dot));
    } else if (dot == 0 && rest.size() > 1 && style_ == Style::Windows) {
        EXT = std::string(rest);
    } else {
        NAME = std::string(rest);
    }
    if (!DIRECTORY.empty() && !isSeparator(DIRECTORY.back())) DIRECTORY += separator();
    setFlag(kDrive, !DRIVE.empty());
    setFlag(kDirectory, !DIRECTORY.empty());
    setFlag(kName, !NAME.empty());
    setFlag(kExtension, !EXT.empty());
    return FLAGS;
}

std::string FileNameParts::Merge() const { return (DRIVE + DIRECTORY + NAME + EXT).substr(0, 260); }

int32_t FileNameParts::SetDrive(std::string_view text) {
    const std::string t(trimBlanks(text));
    // POSIX style accepts only an empty drive. Windows style needs a letter and a colon, and text
    // after them is dropped when stored.
    if (style_ == Style::Posix
            ? !t.empty()
            : !t.empty() && (t.size() < 2 || !std::isalpha(static_cast<unsigned char>(t[0])) || t[1] != ':'))
        return kRefused;
    DRIVE = t.substr(0, 2);
    setFlag(kDrive, !DRIVE.empty());
    return 0;
}

int32_t FileNameParts::SetDirectory(std::string_view text) {
    const std::string t(trimBlanks(text));
    // An empty text removes the folder. Otherwise it must start with a dot or separator and end
    // with a separator: "./out/" is stored, "out/" is refused.
    if (!t.empty() && (!(t.front() == '.' || isSeparator(t.front())) || !isSeparator(t.back()))) return kRefused;
    DIRECTORY = t;
    setFlag(kDirectory, !DIRECTORY.empty());
    return 0;
}

void FileNameParts::SetName(std::string_view text) {
    NAME = std::string(trimBlanks(text));
    setFlag(kName, !NAME.empty());
}

int32_t FileNameParts::SetExtension(std::string_view text) {
    const std::string t(trimBlanks(text));
    if (!t.empty() && t.front() != '.') return kRefused;
    EXT = t;
    setFlag(kExtension, !EXT.empty());
    return 0;
}

}  // namespace qrv
