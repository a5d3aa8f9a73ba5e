// Importing the entries that make-ledger.py writes (by default 100,000 entries, 200,000 lines) from
// its entries.csv through an import source made for the file, beside the loader that writes the
// same entries as unposted batches straight through the record layer. The import reads and checks
// every line against the company (its periods and accounts), groups the lines into entries (one per
// period and journal, as the import groups them) and writes them into one batch in one unit of
// work. Prints both times, elapsed and processor, and their ratio; the aim is within twice the
// loader's time.
//
//     python3 make-ledger.py /tmp/ledger-data
//     bench_import /tmp/ledger-data      (build with -DCMAKE_BUILD_TYPE=Release)

#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "data/glbatch.h"
#include "importexport/import_batch_writer.h"
#include "importexport/import_file_reading.h"
#include "importexport/import_source.h"
#include "ledger/batch_entries.h"
#include "ledger_loader/ledger_loader.h"
#include "runtime/database.h"
#include "runtime/local_record.h"

namespace {

using Clock = std::chrono::steady_clock;
double since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

constexpr uint16_t kImportBatch = 900;

// entries.csv: entry, date (ISO, which no import date format reads: the lines take today's date),
// period, account, signed amount, description; a heading line.
qrv::ImportSource entriesSource() {
    qrv::JCLIMITSRecord row;
    row.REPORT = qrv::kTextImportKind;
    row.ReportTitle = "make-ledger entries";
    row.PRINTORDER = "C";
    row.JOBTO = "MM/DD/YYYY";
    row.SKIP = 1;
    row.Layout = "000000F00G00A00S00";
    return qrv::importSourceOf(row);
}

void addBatch() {
    qrv::LocalRecord<qrv::GLBATCHRecord> b;
    b.rec.BATCHID = kImportBatch;
    b.rec.UserID = "BEN";
    b.rec.Description = "Imported entries";
    b.rec.SortID = kImportBatch;
    if (b.file().tryInsert() != 0) throw std::runtime_error("cannot add the batch: " + b.file().errorText());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: bench_import CSV_FOLDER   (the folder make-ledger.py wrote)\n");
        return 2;
    }
    std::string scratch = (std::filesystem::temp_directory_path() / "qrvbench-import.XXXXXX").string();
    if (!::mkdtemp(scratch.data())) return 2;
    const std::filesystem::path folder = scratch;
    int rc = 0;
    try {
        std::filesystem::create_directories(folder / "company");
        qrv::setDataFolder((folder / "company").string());
        const qrvbench::LoadedLedger ledger = qrvbench::loadLedger(argv[1]);
        addBatch();

        auto start = Clock::now();
        double processor = qrvbench::processorSeconds();
        qrv::ImportReading reading;
        if (qrv::Result read =
                qrv::readImportFile(std::filesystem::path(argv[1]) / "entries.csv", entriesSource(), reading);
            read.failed())
            throw std::runtime_error(read.message());
        const double readSeconds = since(start), readProcessor = qrvbench::processorSeconds() - processor;
        if (!reading.errors.empty())
            throw std::runtime_error("line " + std::to_string(reading.errors.front().fileLine) +
                                     " refused: " + reading.errors.front().description);
        start = Clock::now();
        processor = qrvbench::processorSeconds();
        if (qrv::writeImportBatch(kImportBatch, reading).failed())
            throw std::runtime_error("the import was not written");
        const double writeSeconds = since(start), writeProcessor = qrvbench::processorSeconds() - processor;

        size_t lines = 0;
        const auto entries = qrv::entriesOfBatch(kImportBatch);
        qrv::Decimal debits, credits;
        for (const auto& e : entries) {
            lines += qrv::linesOfEntry(e.GROUPID).size();
            debits += e.DEBITS.value();
            credits += e.CREDITS.value();
        }
        if (lines != static_cast<size_t>(ledger.lines) || debits != credits)
            throw std::runtime_error("the batch holds " + std::to_string(lines) + " lines, debits " +
                                     debits.toString() + ", credits " + credits.toString());
        double load[3] = {0, 0, 0};
        getloadavg(load, 3);
        const double importSeconds = readSeconds + writeSeconds;
        std::printf("loaded %d accounts, %d periods, %d entries, %d lines\n", ledger.accounts, ledger.periods,
                    ledger.entries, ledger.lines);
        std::printf("                         elapsed  processor\n");
        std::printf("import: read and check  %7.3f s  %7.3f s  (%zu lines)\n", readSeconds, readProcessor,
                    reading.lines.size());
        std::printf("import: write the batch %7.3f s  %7.3f s  (%zu entries)\n", writeSeconds, writeProcessor,
                    entries.size());
        std::printf("import in all           %7.3f s  %7.3f s\n", importSeconds, readProcessor + writeProcessor);
        std::printf("loader's unposted write %7.3f s\n", ledger.batchSeconds);
        std::printf("ratio                   %7.2f x\n", importSeconds / ledger.batchSeconds);
        std::printf("load average            %.2f %.2f %.2f\n", load[0], load[1], load[2]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_import: %s\n", e.what());
        rc = 1;
    }
    std::filesystem::remove_all(folder);
    return rc;
}
