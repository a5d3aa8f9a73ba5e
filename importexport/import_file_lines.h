#pragma once
// The lines of a file being imported, read one at a time without trusting the file: a line ends
// at a line feed, a carriage return, or the two together, whichever the file uses; a byte-order mark at the start of the
// file is skipped, text that is not UTF-8 is read as Windows-1252, and a line longer than the
// import takes, or holding a NUL byte, is handed on as refused rather than read. Every physical
// line counts, blank ones included, from 1. The file is read as it stands, with no copy of it
// anywhere else.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

namespace qrv {

inline constexpr size_t kMostImportLineCharacters = 1024;

class ImportFileLines {
public:
    explicit ImportFileLines(const std::filesystem::path& file);
    ~ImportFileLines();
    ImportFileLines(const ImportFileLines&) = delete;
    ImportFileLines& operator=(const ImportFileLines&) = delete;

    bool opened() const { return file_ != nullptr; }
    const std::string& failure() const { return failure_; }  // why the file could not be opened or read

    struct Line {
        uint32_t number = 0;
        std::string text;  // UTF-8
        std::string refusal;  // why the line cannot be read; its text is then empty
    };
    // The next line; false at the end of the file or when reading fails (failure() says why).
    bool next(Line& line);

private:
    int nextByte();
    int peekByte();  // the next byte, left to be read

    std::FILE* file_ = nullptr;
    std::string failure_;
    std::string buffer_;
    size_t pos_ = 0, filled_ = 0;
    uint32_t number_ = 0;
    bool atStart_ = true;
};

}  // namespace qrv
