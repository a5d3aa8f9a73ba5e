/*
 * Keeps rows in one binary stream, each as a four-byte length followed by its bytes, which is why
 * a row may contain anything. add appends and counts; forEach flushes, rewinds, reads `count_`
 * records and returns to the end. Both use the same file position, so a callback must not add to
 * the spool or walk it again.
 */
#include "runtime/reports/text_row_spool.h"

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "runtime/reports/report_page_files.h"

namespace qrv {

namespace {

// tmpfile() honours no TMPDIR: the file is made where the report's page files go.
std::FILE* unlinkedTemporaryFile() {
    const std::string folder = makePrivateTempFolder("qrvspool-");
    const std::string path = folder + "/rows";
    std::FILE* f = std::fopen(path.c_str(), "w+xb");
    // Kept before the two removals, which may change errno.
    const int error = errno;
    // The open stream still reaches the data after its name is gone. The file goes first, since a
    // folder must be empty to be removed.
    std::remove(path.c_str());
    std::remove(folder.c_str());
    if (!f) throw SpoolError("cannot make a temporary file in " + folder + ": " + std::strerror(error));
    return f;
}

}  // namespace

TextRowSpool::~TextRowSpool() {
    if (file_) std::fclose(file_);
}

void TextRowSpool::openFile() {
    if (!file_) file_ = unlinkedTemporaryFile();
}

void TextRowSpool::add(std::string_view row) {
    openFile();
    const auto length = static_cast<uint32_t>(row.size());
    // The size test comes first, so a length cut short by the cast is never written.
    if (row.size() > UINT32_MAX || std::fwrite(&length, sizeof length, 1, file_) != 1 ||
        std::fwrite(row.data(), 1, row.size(), file_) != row.size())
        throw SpoolError(std::string("cannot keep a report row on disk: ") + std::strerror(errno));
    ++count_;
}

void TextRowSpool::forEach(const std::function<void(std::string_view)>& each) const {
    if (!file_) return;
    if (std::fflush(file_) != 0) throw SpoolError(std::string("cannot write report rows: ") + std::strerror(errno));
    std::rewind(file_);
    std::string row;
    for (size_t i = 0; i < count_; ++i) {
        uint32_t length = 0;
        if (std::fread(&length, sizeof length, 1, file_) != 1) throw SpoolError("report rows cut short on disk");
        row.resize(length);
        if (length && std::fread(row.data(), 1, length, file_) != length)
            throw SpoolError("report rows cut short on disk");
        each(row);
    }
    // C also requires a positioning call between reading and writing on one stream.
    std::fseek(file_, 0, SEEK_END);  // further rows go after these
}

std::vector<std::string> TextRowSpool::rows() const {
    std::vector<std::string> out;
    out.reserve(count_);
    forEach([&](std::string_view row) { out.emplace_back(row); });
    return out;
}

void TextRowSpool::clear() {
    // Closing gives up the unlinked file and its rows; the next add makes a new one.
    if (file_) std::fclose(file_);
    file_ = nullptr;
    count_ = 0;
}

}  // namespace qrv
