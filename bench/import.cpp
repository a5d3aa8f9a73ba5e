// Batch import of make-ledger.py's entries beside `ledger convert` of the same rows, in one run.
// For each data set the benchmark writes DATADIR/import.csv from entries.csv (a heading, then one
// row per line: date as MM/DD/YYYY, entry number, period, account, description, signed amount), the
// one file both programs read, and DATADIR/ledger-columns.csv, the same rows with only the columns
// ledger convert knows (it makes the period and account tags, extra work): ledger is timed on both
// ("ledger*", "ratio*" the second). `ledger convert` runs under /usr/bin/time (its output thrown away);
// the import runs in a process of its own: a fresh company gets the periods and accounts, then the
// file is read, checked and written into one batch as the import window does (Preview reads and
// checks it keeping every accepted line; Import writes those lines), timed from the
// file to the committed batch (the preview's part printed beside), and the peak resident memory the
// import added to what the process held before it is taken (less the pages of the company file it
// read through its memory map: the system's file cache, shared). The two take turns, N rounds per data set (3 unless
// given); the medians are printed with the ratio of the import's time to ledger's (the aim: at
// most 0.6) and each set's peak growth per line of the file. The preview keeps every accepted line
// until Import writes them, so the growth is linear in the file: the aim is at most 1.2 KB a line
// at every size (a Release build measured 1.02 KB a line at 20,000, 80,000 and 320,000 lines).
//
//     python3 make-ledger.py /tmp/d1 && python3 make-ledger.py /tmp/d4 --entries 400000
//     bench_import /tmp/d1 /tmp/d4 [--rounds N]      (build with -DCMAKE_BUILD_TYPE=Release)

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/glbatch.h"
#include "importexport/import_batch_writer.h"
#include "importexport/import_file_reading.h"
#include "importexport/import_source.h"
#include "ledger/batch_entries.h"
#include "ledger_loader/ledger_loader.h"
#include "ledger_loader/timed_report.h"
#include "runtime/records/local_record.h"
#include "runtime/reports/report_command.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;
double since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

constexpr uint16_t kImportBatch = 900;

// The file both programs read, written once per data set; beside it the same rows with only the
// columns ledger convert knows (the period and account cost it a tag each).
void writeCsvFiles(const fs::path& data) {
    const fs::path csv = data / "import.csv";
    if (fs::exists(csv) && fs::exists(data / "ledger-columns.csv")) return;
    std::ifstream in(data / "entries.csv");
    if (!in) throw std::runtime_error("cannot read " + (data / "entries.csv").string());
    const fs::path partial = data / "import.csv.part", partialColumns = data / "ledger-columns.csv.part";
    std::ofstream out(partial), columns(partialColumns);
    out << "date,code,period,account,payee,amount\n";
    columns << "date,code,payee,amount\n";
    std::string row;
    std::getline(in, row);  // entry,date,period,account,amount,description
    while (std::getline(in, row)) {
        std::vector<std::string> f;
        std::stringstream fields(row);
        for (std::string field; std::getline(fields, field, ',');) f.push_back(field);
        if (f.size() != 6 || f[1].size() != 10) throw std::runtime_error("unexpected row: " + row);
        const std::string date = f[1].substr(5, 2) + "/" + f[1].substr(8, 2) + "/" + f[1].substr(0, 4);
        out << date << ',' << f[0] << ',' << f[2] << ',' << f[3] << ',' << f[5] << ',' << f[4] << '\n';
        columns << date << ',' << f[0] << ',' << f[5] << ',' << f[4] << '\n';
    }
    out.close();
    columns.close();
    fs::rename(partial, csv);
    fs::rename(partialColumns, data / "ledger-columns.csv");
}

qrv::ImportSource csvSource() {
    qrv::JCLIMITSRecord row;
    row.REPORT = qrv::kTextImportKind;
    row.ReportTitle = "make-ledger rows";
    row.PRINTORDER = "C";
    row.JOBTO = "MM/DD/YYYY";
    row.SKIP = 1;
    row.Layout = "D00000F00G00S00A00";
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

// Preview and Import as the window does them; the number of lines written.
size_t importFile(const fs::path& csv, double& previewSeconds) {
    const auto start = Clock::now();
    const qrv::ImportSource source = csvSource();
    qrv::ImportReading reading;
    if (qrv::Result read = qrv::readImportFile(csv, source, reading); read.failed())
        throw std::runtime_error(read.message());
    if (!reading.errors.empty())
        throw std::runtime_error("line " + std::to_string(reading.errors.front().fileLine) +
                                 " refused: " + reading.errors.front().description);
    previewSeconds = since(start);
    if (qrv::writeImportBatch(kImportBatch, reading).failed()) throw std::runtime_error("the import was not written");
    return reading.lines.size();
}

// The child: "seconds processor-seconds growth-KiB lines" into `result`.
int importChild(const fs::path& data, const fs::path& folder, const fs::path& result) {
    fs::remove_all(folder);
    fs::create_directories(folder);
    qrvbench::useFolder(folder);
    qrvbench::LoadedLedger ledger;
    qrvbench::setUpLedger(data, ledger);
    addBatch();
    const fs::path csv = data / "import.csv";
    qrvbench::resetPeakMemory();
    const long before = qrvbench::residentKiB(), mappedBefore = qrvbench::mappedCompanyKilobytes();
    const auto start = Clock::now();
    const double processor = qrvbench::processorSeconds();
    double previewSeconds = 0;
    const size_t lines = importFile(csv, previewSeconds);
    const double seconds = since(start), processorSeconds = qrvbench::processorSeconds() - processor;
    // The pages of the company file read through its map are the system's file cache, not the import's.
    const long growth = qrvbench::peakMemoryKiB() - before - (qrvbench::mappedCompanyKilobytes() - mappedBefore);
    size_t stored = 0;
    qrv::Decimal debits, credits;
    for (const auto& e : qrv::entriesOfBatch(kImportBatch)) {
        stored += qrv::linesOfEntry(e.GROUPID).size();
        debits += e.DEBITS.value();
        credits += e.CREDITS.value();
    }
    if (stored != lines || debits != credits)
        throw std::runtime_error("the batch holds " + std::to_string(stored) + " lines, debits " + debits.toString() +
                                 ", credits " + credits.toString());
    std::ofstream(result) << seconds << ' ' << processorSeconds << ' ' << growth << ' ' << lines << ' '
                          << previewSeconds << '\n';
    fs::remove_all(folder);
    return 0;
}

struct Round {
    double seconds = 0, processor = 0, preview = 0;
    long growthKiB = 0;
    size_t lines = 0;
};

Round timedImport(const char* self, const fs::path& data) {
    const fs::path result = data / "import.result";
    fs::remove(result);
    const qrv::CommandResult r =
        qrv::runCommand({self, "--import", data.string(), (data / "qrv-import").string(), result.string()});
    std::ifstream in(result);
    Round round;
    if (!r.ok || !(in >> round.seconds >> round.processor >> round.growthKiB >> round.lines >> round.preview))
        throw std::runtime_error("the import of " + data.string() + " failed " + r.error);
    return round;
}

qrvbench::Figure timedConvert(const fs::path& data, const char* csv) {
    const fs::path times = data / "convert.time";
    const std::string convert =
        "exec ledger -f /dev/null convert \"$0\" --input-date-format %m/%d/%Y "
        "--account Assets:Bank > /dev/null";
    const qrv::CommandResult r = qrv::runCommand(
        {"/usr/bin/time", "-o", times.string(), "-f", "%e %M %U %S", "sh", "-c", convert, (data / csv).string()});
    std::ifstream in(times);
    qrvbench::Figure f;
    double user = 0, system = 0;
    if (!r.ok || !(in >> f.seconds >> f.kilobytes >> user >> system))
        throw std::runtime_error("ledger convert failed (is ledger installed?) " + r.error);
    f.processorSeconds = user + system;
    return f;
}

struct DataSet {
    fs::path data;
    std::vector<double> ours, oursProcessor, growth, ledger, ledgerProcessor, ledgerColumns, ledgerColumnsProcessor;
    size_t lines = 0;
};

}  // namespace

int main(int argc, char** argv) {
    try {
        if (argc == 5 && std::string(argv[1]) == "--import") return importChild(argv[2], argv[3], argv[4]);
        std::vector<DataSet> sets;
        int rounds = 3;
        for (int i = 1; i < argc; ++i) {
            if (std::string(argv[i]) == "--rounds" && i + 1 < argc) rounds = std::stoi(argv[++i]);
            else sets.push_back({fs::absolute(argv[i]), {}, {}, {}, {}, {}, {}, {}, 0});
        }
        if (sets.empty() || rounds < 1) {
            std::fprintf(stderr, "usage: bench_import DATADIR... [--rounds N]   (make-ledger.py's folders)\n");
            return 2;
        }
        for (DataSet& set : sets) {
            writeCsvFiles(set.data);
            for (int r = 0; r < rounds; ++r) {
                const qrvbench::Figure peer = timedConvert(set.data, "import.csv");
                const Round ours = timedImport(argv[0], set.data);
                const qrvbench::Figure peerColumns = timedConvert(set.data, "ledger-columns.csv");
                set.ledger.push_back(peer.seconds);
                set.ledgerProcessor.push_back(peer.processorSeconds);
                set.ledgerColumns.push_back(peerColumns.seconds);
                set.ledgerColumnsProcessor.push_back(peerColumns.processorSeconds);
                set.ours.push_back(ours.seconds);
                set.oursProcessor.push_back(ours.processor);
                set.growth.push_back(static_cast<double>(ours.growthKiB));
                set.lines = ours.lines;
                std::printf(
                    "%s round %d: import %.2f s (preview %.2f s, processor %.2f s, peak growth %ld KB), "
                    "ledger convert %.2f s (processor %.2f s), of its own columns %.2f s (processor %.2f s); load %s\n",
                    set.data.filename().c_str(), r + 1, ours.seconds, ours.preview, ours.processor, ours.growthKiB,
                    peer.seconds, peer.processorSeconds, peerColumns.seconds, peerColumns.processorSeconds,
                    qrvbench::loadAverage().c_str());
            }
        }
        // Ratios of the import's medians to ledger's: on the same file, and on its own columns only.
        std::printf("\n%-8s %9s %9s %7s %7s %9s %7s %7s %11s %9s\n", "data set", "import s", "ledger s", "ratio",
                    "proc", "ledger* s", "ratio*", "proc*", "growth KB", "KB/line");
        for (const DataSet& set : sets) {
            const double ours = qrvbench::median(set.ours), processor = qrvbench::median(set.oursProcessor);
            const double growth = qrvbench::median(set.growth);
            const double ledger = qrvbench::median(set.ledger), columns = qrvbench::median(set.ledgerColumns);
            std::printf("%-8s %9.2f %9.2f %7.2f %7.2f %9.2f %7.2f %7.2f %11.0f %9.2f\n", set.data.filename().c_str(),
                        ours, ledger, ours / ledger, processor / qrvbench::median(set.ledgerProcessor), columns,
                        ours / columns, processor / qrvbench::median(set.ledgerColumnsProcessor), growth,
                        set.lines > 0 ? growth / static_cast<double>(set.lines) : 0.0);
        }
        std::printf("load %s\n", qrvbench::loadAverage().c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_import: %s\n", e.what());
        return 1;
    }
    return 0;
}
