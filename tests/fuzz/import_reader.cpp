// Fuzz driver: the import's readers. The first byte chooses the format, the heading flag and the
// date format; the bytes up to the first line feed are the layout; the rest is the file. Any bytes
// must give lines or refusals, never a crash: the file is read by the text codes and by the
// outside package's codes, its account names are collected, and every line is split by the layout
// with one text per cell. The source form's reading of the layout must rebuild into a layout that
// reads back to the same items.

#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "importexport/account_conversion.h"
#include "importexport/import_columns.h"
#include "importexport/import_date.h"
#include "importexport/import_file_reading.h"
#include "importexport/import_layout.h"
#include "importexport/import_source.h"

namespace {

using namespace qrv;

class ScratchFile {
public:
    ScratchFile() {
        char tmpl[] = "/tmp/qrv_fuzz_import_XXXXXX";
        if (!::mkdtemp(tmpl)) std::abort();
        folder_ = tmpl;
        path_ = folder_ / "import.txt";
    }
    ~ScratchFile() {
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    const std::filesystem::path& write(std::string_view bytes) {
        std::FILE* f = std::fopen(path_.c_str(), "wb");
        if (!f) std::abort();
        if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size()) std::abort();
        std::fclose(f);
        return path_;
    }

private:
    std::filesystem::path folder_, path_;
};

void require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "import reader fuzz: %s\n", what);
    std::abort();
}

void checkFormLayout(std::string_view layout) {
    std::vector<LayoutItem> items = parseSourceLayout(layout);
    const std::string rebuilt = buildSourceLayout(items);
    require(rebuilt.size() == items.size() * 3, "a rebuilt layout holds one cell per item");
    const std::vector<LayoutItem> again = parseSourceLayout(rebuilt);
    require(again.size() == items.size(), "a rebuilt layout reads back to as many items");
    for (size_t i = 0; i < items.size(); ++i)
        require(again[i].field == items[i].field && again[i].length == items[i].length,
                "a rebuilt layout reads back to the same items");
}

void readEveryWay(const std::filesystem::path& file, ImportSource source) {
    for (bool outside : {false, true}) {
        source.outside = outside;
        ImportReading reading;
        if (readImportLines(file, source, reading).failed()) continue;
        uint32_t previous = 0;
        for (const ImportLine& line : reading.lines) {
            require(line.fileLine > previous, "each line once, in file order");
            previous = line.fileLine;
        }
    }
    std::vector<std::string> names;
    if (accountNamesIn(file, source.format, names).ok()) {
        for (const std::string& name : names) require(!name.empty() && name != "Account", "no blank or heading name");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static ScratchFile scratch;
    if (size == 0) return 0;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const unsigned char choice = static_cast<unsigned char>(input[0]);
    std::string_view rest = input.substr(1);
    const size_t newline = rest.find('\n');
    const std::string_view layout = newline == std::string_view::npos ? rest : rest.substr(0, newline);
    const std::string_view content = newline == std::string_view::npos ? std::string_view() : rest.substr(newline + 1);
    if (layout.size() > 500) return 0;

    checkFormLayout(layout);

    ImportSource source;
    source.format = choice % 3 == 0 ? ImportFormat::Comma : choice % 3 == 1 ? ImportFormat::Tab : ImportFormat::Fixed;
    source.headerLine = (choice & 0x04) != 0;
    const std::vector<std::string>& formats = importDateFormats();
    const size_t pick = (choice >> 3) % (formats.size() + 1);
    source.dateFormat = pick < formats.size() ? formats[pick] : std::string("YYYY-MM-DD");
    source.cells = readLayoutCells(layout);

    for (ImportFormat format : {ImportFormat::Comma, ImportFormat::Tab, ImportFormat::Fixed}) {
        const std::vector<std::string> texts = splitImportLine(content.substr(0, 4096), format, source.cells);
        require(texts.size() == source.cells.size(), "one text per cell");
    }
    for (const std::string& format : formats) (void)readImportDate(content.substr(0, 64), format);

    readEveryWay(scratch.write(content), source);
    return 0;
}
