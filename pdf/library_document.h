#pragma once
// The part PdfDocumentWriter and PdfDocumentTools share: the last library answer, the document's
// file name, conversion to UTF-16, and opening a finished file with a program.
//
// Every operation that calls the library answers 0 on success and -1 on failure and keeps the
// library's answer in LastError() (-1 when it refused to call the library).

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace qrv {

// Starts a program with an argument vector (never through a shell); answers 0 when it started.
// Tests replace it to see what would be started.
using ProgramStarter = std::function<int(const std::vector<std::string>& argv)>;
void setProgramStarter(ProgramStarter starter);  // empty: the default, posix_spawnp
int startProgram(const std::vector<std::string>& argv);

class PdfLibraryDocument {
public:
    virtual ~PdfLibraryDocument() = default;

    int32_t LastError() const { return LASTERRORCODE; }
    const std::string& FileName() const { return FILENAME; }
    int32_t ImageCount() const { return hasDocument() ? IMAGECOUNT : -1; }
    void ClearHandle();

    // UTF-8 text to UTF-16 for a buffer of `bufferBytes` bytes: -1 (and `out` untouched) when the
    // text is not valid UTF-8 or needs more than the buffer, terminator included.
    static int32_t ToWide(size_t bufferBytes, const std::string& text, std::u16string& out);

    // Opens the file with `application` (an empty one: the desktop's opener, xdg-open). A show
    // command of -1 opens nothing. The file is handed over as one argument, whatever it holds.
    int32_t OpenFile(int32_t showCommand, bool useOwnName, bool withoutApplication, const std::string& application,
                     const std::string& file);

    bool UNICODE = false;  // texts are UTF-8 throughout; kept for the callers that set it
    int32_t CODEPAGE = 0;

protected:
    virtual bool hasDocument() const = 0;
    int32_t answer(int32_t libraryResult) {
        LASTERRORCODE = libraryResult;
        return libraryResult < 0 ? -1 : 0;
    }
    int32_t refuse() {
        LASTERRORCODE = -1;
        return -1;
    }

    int32_t LASTERRORCODE = 0;
    int32_t IMAGECOUNT = 0;
    std::string FILENAME;
    bool WINCOMPATY = true;
};

}  // namespace qrv
