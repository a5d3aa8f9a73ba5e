/*
 * Takes the page size from a metafile's header and, on request, walks its records to collect text.
 * ReadPage reads the header alone unless markers are registered or PARSEALL is set; then it loads
 * the whole file, checks each record and gathers matches in local variables. Blanked records are
 * written back and members updated only after the walk has succeeded. Found objects pile up over
 * successive pages until Init or Kill, and GetFoundObject hands them out by row.
 */
#include "pdf/page_file_reader.h"

#include <fcntl.h>
#include <unistd.h>

#include <sys/stat.h>

#include "pdf/wmf_playback.h"
#include "runtime/values/field_types.h"
#include "runtime/reports/wmf_cp1252.h"
#include "runtime/reports/wmf_writer.h"

namespace qrv {
namespace {

constexpr size_t kPlaceable = 22;
constexpr off_t kMaxFile = 64 << 20;

using wmfplay::kFirstRecord;
using wmfplay::u16;
using wmfplay::u32;

bool readAll(int fd, std::string& out, size_t size) {
    out.assign(size, '\0');
    size_t got = 0;
    while (got < size) {
        // pread may deliver less than asked, so the loop goes on from what it has; 0 means the
        // file ended early and counts as failure.
        const ssize_t n = ::pread(fd, out.data() + got, size - got, static_cast<off_t>(got));
        if (n <= 0) return false;
        got += static_cast<size_t>(n);
    }
    return true;
}

bool writeAt(int fd, const char* data, size_t size, size_t at) {
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::pwrite(fd, data + done, size - done, static_cast<off_t>(at + done));
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// Closes the descriptor on every way out of ReadPage, including the many early failures.
struct Fd {
    int fd;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

void PdfPageFileReader::Init() {
    WMFMARKQ.clear();
    WMFOBJQ.clear();
    LASTINDEX = 0;
    PARSEALL = false;
}

void PdfPageFileReader::Kill() {
    WMFMARKQ.clear();
    WMFOBJQ.clear();
}

int32_t PdfPageFileReader::fail(std::string why) {
    problem_ = std::move(why);
    return -1;
}

std::string PdfPageFileReader::LastFileName() const { return std::string(clipView(LASTFILENAME)); }

int32_t PdfPageFileReader::ReadPage(const std::string& pageFile, int32_t pageIndex, double& width, double& height,
                                    double& topMargin, double& leftMargin) {
    // Only a walk needs the whole file and write access; otherwise the header is read and the file
    // opened read-only.
    const bool walk = PARSEALL || !WMFMARKQ.empty();
    // O_NOFOLLOW makes the open fail when the last path element is a symbolic link.
    Fd f{::open(pageFile.c_str(), (walk ? O_RDWR : O_RDONLY) | O_NOFOLLOW | O_CLOEXEC)};
    if (f.fd < 0) return fail("cannot open the page file");
    struct stat st {};
    if (::fstat(f.fd, &st) != 0 || !S_ISREG(st.st_mode)) return fail("not a regular file");
    if (st.st_size > kMaxFile) return fail("page file too large");
    const auto fileSize = static_cast<size_t>(st.st_size);

    std::string b;
    if (fileSize < kPlaceable || !readAll(f.fd, b, walk ? fileSize : kPlaceable))
        return fail("not a placeable metafile");
    if (u32(b, 0) != wmf::kPlaceableKey) return fail("not a placeable metafile");
    // The bounds are signed, so a page may start left of or above the origin.
    const auto left = static_cast<int16_t>(u16(b, 6)), top = static_cast<int16_t>(u16(b, 8));
    const auto right = static_cast<int16_t>(u16(b, 10)), bottom = static_cast<int16_t>(u16(b, 12));
    const uint16_t scale = u16(b, 14);
    // The scale is a divisor below, so 0 has to be refused first.
    if (scale == 0) return fail("units per inch is 0");

    double w = width, h = height;
    // A size of 0 asks for the header's: 12240 units at 1440 per inch make 612 points.
    if (w == 0) w = (right - left) * 72.0 / scale;
    if (h == 0) h = (bottom - top) * 72.0 / scale;
    const double unit = 72.0 / scale;

    // Results stay local until the end, so a failure halfway through the walk leaves the members
    // as they were.
    std::vector<PdfFoundObject> found;
    std::string lastName = LASTFILENAME;
    std::vector<size_t> rewritten;  // offsets of records whose text was blanked
    if (walk) {
        const std::vector<PdfPageMarker> markers = WMFMARKQ;
        size_t at = kFirstRecord;
        while (at < fileSize) {
            if (fileSize - at < 6) return fail("record header cut off at the end of the file");
            // Record sizes count 16-bit words, header included; the 64-bit product cannot
            // overflow.
            const uint64_t bytes = 2ull * u32(b, at);
            const uint16_t function = u16(b, at + 4);
            if (function == wmf::kEof) break;
            // The size and function fields alone take 6 bytes; a length of 0 would also keep the
            // loop at the same record forever.
            if (bytes < 6) return fail("record of length 0");
            // Comparing with the remaining bytes bounds every later access within this record.
            if (bytes > fileSize - at) return fail("record runs past the end of the file");
            if (function == wmf::kExtTextOut) {
                if (bytes > kRecordBuffer) return fail("text record longer than the record buffer");
                if (bytes < 14) return fail("text record too short");
                const size_t count = u16(b, at + 10);
                const uint16_t options = u16(b, at + 12);
                // Either of the two option bits means that a rectangle of 8 bytes stands before
                // the text.
                const size_t textAt = at + 14 + ((options & 6) ? 8 : 0);
                if (textAt > at + bytes) return fail("text record too short for its rectangle");
                const size_t area = at + static_cast<size_t>(bytes) - textAt;
                // The stated count may exceed what the record holds, so it is capped at the space
                // left.
                const std::string text = b.substr(textAt, std::min(count, area));

                PdfFoundObject obj;
                bool add = false;
                // PARSEALL takes precedence over the markers: every text is reported and nothing
                // is blanked.
                if (PARSEALL) {
                    obj.textField = cp1252ToUtf8(clipView(text));
                    add = true;
                } else {
                    for (const PdfPageMarker& m : markers) {
                        // The file's text is in code page 1252, so the marker is converted before
                        // the bytes are compared. The first marker that matches wins.
                        const std::string mark = utf8ToCp1252(m.marker);
                        if (mark.empty() || text.compare(0, mark.size(), mark) != 0) continue;
                        const size_t markLen = clipView(mark).size();
                        const std::string payload(clipView(text.substr(std::min(markLen, text.size()))));
                        obj.objType = m.type;
                        obj.marker = m.marker;
                        obj.user = m.user;
                        obj.textField = cutToChars(cp1252ToUtf8(payload), 511);
                        // An output file name is kept as the last name and does not become a found
                        // object.
                        if (m.type == 4) lastName = obj.textField;
                        else add = true;
                        // The replacement has exactly the old length, so record sizes and later
                        // offsets stay valid. Type 3 keeps its text without the marker: with
                        // marker "@@", "@@DRAFT" becomes "DRAFT" followed by two blanks.
                        std::string blank(area, ' ');
                        if (m.type == 3) blank.replace(0, payload.size(), payload);
                        b.replace(textAt, area, blank);
                        rewritten.push_back(at);
                        break;
                    }
                }
                if (add) {
                    const double x = u16(b, at + 8), y = u16(b, at + 6);
                    obj.pageNo = pageIndex;
                    obj.xPos = (x + left) * unit + 0;
                    // Metafile y grows downwards and PDF y upwards, hence the subtraction: with
                    // height 792, top 0 and 1440 units per inch, y 1440 becomes 720.
                    obj.yPos = h - (y + top) * unit - 0;
                    obj.pageWidth = w;
                    obj.pageHeight = h;
                    found.push_back(std::move(obj));
                }
            }
            at += static_cast<size_t>(bytes);
        }
        // Writing waits until all records have passed their checks, so a malformed record further
        // on leaves the file unchanged.
        for (size_t rec : rewritten)
            if (!writeAt(f.fd, b.data() + rec, 2ull * u32(b, rec), rec)) return fail("cannot write the page file back");
    }

    width = w;
    height = h;
    topMargin = 0;
    leftMargin = 0;
    LASTFILENAME = lastName;
    for (PdfFoundObject& o : found) WMFOBJQ.push_back(std::move(o));
    problem_.clear();
    return 0;
}

int32_t PdfPageFileReader::GetFoundObject(int32_t row, int32_t& type, int32_t& page, std::string& text, int32_t& user,
                                          double& x, double& y) {
    // Rows count from 1; a refused row leaves LASTINDEX and the outputs alone.
    if (row < 1 || row > FoundObjectCount()) return -1;
    const PdfFoundObject& o = WMFOBJQ[static_cast<size_t>(row - 1)];
    LASTINDEX = row;
    type = o.objType;
    page = o.pageNo;
    text = o.textField;
    user = o.user;
    x = o.xPos;
    y = o.yPos;
    return 0;
}

}  // namespace qrv
