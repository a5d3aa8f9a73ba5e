#pragma once
// Splits a file path into drive, folder, name and extension, checks and replaces single parts,
// and joins them again. Windows style ("C:\Reports\GL.pdf") keeps drives and backslashes; POSIX
// style ("/home/ann/GL.pdf") has no drive and uses "/".

#include <cstdint>
#include <string>
#include <string_view>

namespace qrv {

// The absolute form of a file name (blanks around it dropped), as the PDF tools list their files;
// the name as given when it has none.
std::string absoluteFileName(const std::string& name);

class FileNameParts {
public:
    enum class Style { Windows, Posix };
    enum Flag : int16_t { kWildcards = 1, kExtension = 2, kName = 4, kDirectory = 8, kDrive = 16 };
    static constexpr int32_t kRefused = 255;

    explicit FileNameParts(Style style = Style::Posix) : style_(style) {}

    void Clear();
    // Answers the flags of the parts found. With addSeparator the whole path is a folder.
    int16_t Split(std::string_view path, bool addSeparator = false);
    std::string Merge() const;  // at most 260 characters

    const std::string& Drive() const { return DRIVE; }
    const std::string& Directory() const { return DIRECTORY; }
    const std::string& Name() const { return NAME; }
    const std::string& Ext() const { return EXT; }
    int16_t Flags() const { return FLAGS; }
    bool HasDrive() const { return !DRIVE.empty(); }
    bool HasDirectory() const { return !DIRECTORY.empty(); }
    bool HasExtension() const { return !EXT.empty(); }

    // The checking setters answer 0 when they stored the part, kRefused (and change nothing) when not.
    int32_t SetDrive(std::string_view text);
    int32_t SetDirectory(std::string_view text);
    void SetName(std::string_view text);
    int32_t SetExtension(std::string_view text);

    char separator() const { return style_ == Style::Windows ? '\\' : '/'; }

private:
    bool isSeparator(char c) const { return c == separator() || (style_ == Style::Windows && c == '/'); }
    void setFlag(Flag f, bool on) { FLAGS = static_cast<int16_t>(on ? (FLAGS | f) : (FLAGS & ~f)); }

    Style style_;
    int16_t FLAGS = 0;
    std::string DRIVE, DIRECTORY, NAME, EXT;
};

}  // namespace qrv
