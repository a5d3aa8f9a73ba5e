/*
 * Cuts a file into numbered lines through one 64 KB buffer. next() asks peekByte() whether
 * anything is left, copies the run up to a line end or the end of the buffer, and goes round again
 * while the line continues in the next fill. nextByte() alone refills the buffer. A failure to
 * open or read lands in failure_, which makes later calls of next() return false.
 */
#include "importexport/import_file_lines.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "runtime/values/text.h"

namespace qrv {

namespace {

constexpr size_t kBufferBytes = 64 * 1024;
// A character takes up to four bytes: past this many the line is too long whatever it holds.
constexpr size_t kMostLineBytes = kMostImportLineCharacters * 4;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

ImportFileLines::ImportFileLines(const std::filesystem::path& file) {
    std::error_code ec;
    if (std::filesystem::is_directory(file, ec)) {
        failure_ = "it is a folder";
        return;
    }
    file_ = std::fopen(file.c_str(), "rb");
    if (!file_) failure_ = std::strerror(errno);
    buffer_.resize(kBufferBytes);
}

ImportFileLines::~ImportFileLines() {
    if (file_) std::fclose(file_);
}

int ImportFileLines::nextByte() {
    if (pos_ == filled_) {
        filled_ = std::fread(buffer_.data(), 1, buffer_.size(), file_);
        pos_ = 0;
        if (filled_ == 0) {
            if (std::ferror(file_)) failure_ = std::strerror(errno);
            return -1;
        }
    }
    return static_cast<unsigned char>(buffer_[pos_++]);
}

int ImportFileLines::peekByte() {
    const int c = nextByte();
    // The step back stays inside the buffer even after a refill, since nextByte() has just taken a
    // byte of the current fill.
    if (c != -1) --pos_;
    return c;
}

bool ImportFileLines::next(Line& line) {
    line = Line{};
    if (!file_ || !failure_.empty()) return false;
    std::string bytes;
    bool tooLong = false, binary = false, any = false;
    // The buffer is taken a run at a time, up to the next line end.
    while (peekByte() != -1) {
        any = true;
        const char* run = buffer_.data() + pos_;
        const char* end = buffer_.data() + filled_;
        const char* stop = run;
        while (stop < end && *stop != '\n' && *stop != '\r') ++stop;
        const size_t length = static_cast<size_t>(stop - run);
        if (std::memchr(run, 0, length)) binary = true;
        // At most 4,097 bytes of a line are kept: with 4,000 held and a run of 500, room is 97, so
        // 97 are appended and the line is marked too long. pos_ still passes the whole run.
        const size_t room = kMostLineBytes + 1 - std::min(bytes.size(), kMostLineBytes + 1);
        bytes.append(run, std::min(length, room));
        tooLong = tooLong || length > room;
        pos_ += length;
        if (stop == end) continue;
        // peekByte() may refill here, so a CR and LF parted by the buffer's end still make one
        // line end.
        if (nextByte() == '\r' && peekByte() == '\n') nextByte();
        break;
    }
    // A read error drops the line gathered so far. A line end closing the file starts no further
    // line.
    if (!failure_.empty() || !any) return false;
    line.number = ++number_;
    if (atStart_ && bytes.compare(0, kByteOrderMark.size(), kByteOrderMark) == 0) bytes.erase(0, kByteOrderMark.size());
    atStart_ = false;
    if (binary) {
        line.refusal = "The line holds characters that are not text";
        return true;
    }
    std::string text = tooLong ? std::string() : outsideTextToUtf8(bytes);
    if (tooLong || charCount(text) > kMostImportLineCharacters) {
        line.refusal = "The line is longer than 1,024 characters";
        return true;
    }
    line.text = std::move(text);
    return true;
}

}  // namespace qrv
