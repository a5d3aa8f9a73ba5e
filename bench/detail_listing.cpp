// The detail by account of every account and period of a generated ledger to one PDF, beside the
// plain-text ledger programs reporting the same entries, in one run. Prints the seconds and peak
// memory of each, and the ratios of this system's figures to theirs (the aim: at most a third of
// ledger's time).
//
//     bench_detail_listing DATADIR [PEERS]
//
// DATADIR holds the output of make-ledger.py (accounts.csv, periods.csv, entries.csv,
// journal.ledger; its defaults give 100,000 entries of two lines). The entries are loaded once as
// posted lines with their period balances into DATADIR/qrv (kept for later runs; remove it to
// load again). The report then runs in a process of its own under /usr/bin/time, so that its time
// and peak memory are the report's alone, as the peers' are theirs. PEERS is the script that times
// the peers (peers.sh; without it only this system's figures are printed).
//
// Build with -DCMAKE_BUILD_TYPE=Release.

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "data/glfiscal.h"
#include "data/glmaster.h"
#include "data/gltrans.h"
#include "runtime/clock.h"
#include "runtime/database.h"
#include "runtime/date.h"
#include "runtime/local_record.h"
#include "runtime/preview.h"
#include "runtime/report_command.h"
#include "runtime/transaction.h"
#include "runtime/ui_driver.h"
#include "suite/data/limits.h"
#include "suite/globals.h"
#include "suite/procedure_registry.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

std::vector<std::vector<std::string>> readCsv(const fs::path& file) {
    std::vector<std::vector<std::string>> rows;
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);   // the headings
    while (std::getline(in, line)) {
        std::vector<std::string> cells;
        std::stringstream s(line);
        std::string cell;
        while (std::getline(s, cell, ',')) cells.push_back(cell);
        rows.push_back(std::move(cells));
    }
    return rows;
}

qrv::Date isoDate(const std::string& text) {   // 2025-01-31
    return qrv::makeDate(std::stoi(text.substr(5, 2)), std::stoi(text.substr(8, 2)), std::stoi(text.substr(0, 4)));
}

template <class R>
bool insert(qrv::LocalRecord<R>& r) {
    if (r.file().tryInsert() == 0) return true;
    std::fprintf(stderr, "%s: %s\n", r.file().fileName().c_str(), r.file().errorText().c_str());
    return false;
}

void useFolder(const fs::path& folder) {
    qrv::setDataFolder(folder.string());
    qrv::setControlFolder(folder.string());
    qrv::DATAPATH.set(qrv::Str<255>(folder.string()));
}

// Periods, accounts, posted lines (journal "G/J", the entry as journal number) and each account's
// balance row per period, in one unit of work. Answers the number of lines.
long long loadLedger(const fs::path& csvFolder, const fs::path& folder) {
    fs::create_directories(folder);
    useFolder(folder);
    qrv::Transaction t({&qrv::GLFISCALRecord::descriptor(), &qrv::GLMASTERRecord::descriptor(),
                        &qrv::GLTRANSRecord::descriptor(), &qrv::GLBALRecord::descriptor(),
                        &qrv::GLLIMITSRecord::descriptor()});
    if (!t.opened()) return -1;
    std::map<int, std::string> labels;
    for (const auto& p : readCsv(csvFolder / "periods.csv")) {
        qrv::LocalRecord<qrv::GLFISCALRecord> f;
        f.rec.FiscalPeriod = static_cast<uint16_t>(std::stoi(p[0]));
        f.rec.BeginDate = isoDate(p[1]);
        f.rec.EndDate = isoDate(p[2]);
        f.rec.FPLabel = p[3];
        f.rec.Description = p[3];
        f.rec.Status = "O";
        labels[std::stoi(p[0])] = p[3];
        if (!insert(f)) return -1;
    }
    std::map<std::string, std::map<int, qrv::Decimal>> activity;   // debit-positive, per account and period
    for (const auto& a : readCsv(csvFolder / "accounts.csv")) {
        qrv::LocalRecord<qrv::GLMASTERRecord> m;
        m.rec.AccountNumber = a[0];
        m.rec.Description = a[1];
        m.rec.DebitCredit = a[2];
        m.rec.AccountType = "U";
        m.rec.Active = 1;
        activity[a[0]];
        if (!insert(m)) return -1;
    }
    long long lines = 0;
    int lastEntry = 0, lineNo = 0;
    for (const auto& e : readCsv(csvFolder / "entries.csv")) {
        const int entry = std::stoi(e[0]);
        lineNo = entry == lastEntry ? lineNo + 1 : 1;
        lastEntry = entry;
        const qrv::Decimal amount = qrv::Decimal::fromString(e[4]);
        const int period = std::stoi(e[2]);
        qrv::LocalRecord<qrv::GLTRANSRecord> l;
        l.rec.RecordID = static_cast<uint32_t>(++lines);
        l.rec.AccountNumber = e[3];
        l.rec.FiscalPeriod = static_cast<uint16_t>(period);
        l.rec.FiscalPeriodLabel = labels[period];
        l.rec.TransDate = isoDate(e[1]);
        l.rec.JournalID = "G/J";
        l.rec.JournalNo = entry;
        l.rec.LineNo = lineNo;
        l.rec.CreditDebit = amount < qrv::Decimal() ? "C" : "D";
        l.rec.Amount = amount < qrv::Decimal() ? -amount : amount;
        l.rec.Description = e[5];
        l.rec.Posted = 1;
        activity[e[3]][period] += amount;
        if (!insert(l)) return -1;
    }
    for (const auto& [account, periods] : activity) {
        qrv::Decimal running;
        for (const auto& [period, label] : labels) {
            auto it = periods.find(period);
            const qrv::Decimal net = it == periods.end() ? qrv::Decimal() : it->second;
            running += net;
            qrv::LocalRecord<qrv::GLBALRecord> b;
            b.rec.AccountNumber = account;
            b.rec.FiscalPeriod = static_cast<uint16_t>(period);
            b.rec.Balance = net;
            b.rec.RunningBalance = running;
            if (!insert(b)) return -1;
        }
    }
    qrv::LocalRecord<qrv::GLLIMITSRecord> s;   // every account and period, in the Detail format
    s.rec.LimitID = 1;
    s.rec.REPORT = "General Ledger Detail";
    s.rec.ReportTitle = "Every account and period";
    s.rec.USERID = "BEN";
    s.rec.ORIENTATION = "P";
    for (auto flag : {&qrv::GLLIMITSRecord::TYPEL, &qrv::GLLIMITSRecord::TYPEM, &qrv::GLLIMITSRecord::TYPES,
                      &qrv::GLLIMITSRecord::TYPEE, &qrv::GLLIMITSRecord::TYPEG, &qrv::GLLIMITSRecord::TYPEB,
                      &qrv::GLLIMITSRecord::TYPEINCOME})
        s.rec.*flag = 1;
    s.rec.PRINTACCOUNTNUMBERS = 1;
    if (!insert(s)) return -1;
    return t.commit() == 0 ? lines : -1;
}

// The preview of the benchmark: presses "Generate PDF File" and keeps nothing of the pages.
class PdfButtonPreview : public qrv::PreviewSink {
public:
    qrv::PreviewChoice showPages(const qrv::PreviewRequest& request) override {
        pages = request.pageFiles.size();
        qrv::PreviewChoice choice;
        for (size_t i = 0; i < request.buttons.size(); ++i)
            if (request.buttons[i].caption == "Generate PDF File") choice.pressed.push_back(i);
        return choice;
    }
    void notice(const std::string& title, const std::string& text) override {
        std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
    }
    size_t pages = 0;
};

// The child: PRINTGLDETAIL on the loaded ledger, previewed, written to the PDF from the preview.
int runReport(const fs::path& folder, const std::string& pdf) {
    useFolder(folder);
    qrv::USERID.set(qrv::Str<3>("BEN"));
    qrv::COMPANYNAME.set(qrv::Str<50>("Bench Builders"));
    qrv::GLO_PRINTPREVIEW = 1;
    auto preview = std::make_shared<PdfButtonPreview>();
    qrv::setPreviewSink(preview);
    qrv::REPORTFILTER.set(qrv::Str<3000>("1"));
    qrv::UiDriver::Options options;
    options.timeout = std::chrono::minutes(30);
    auto ui = qrv::UiDriver::start([] { qrv::ProcedureRegistry::instance().call("PRINTGLDETAIL"); }, options);
    ui.answerFile(pdf);
    ui.answer("&No");   // not viewed
    const bool done = ui.finished();
    std::printf("pages %zu\n", preview->pages);
    qrv::setPreviewSink(nullptr);
    return done && fs::exists(pdf) ? 0 : 1;
}

struct Figure {
    double seconds = 0;
    long kilobytes = 0;
};

// "peer <program> <report> <seconds> <max-resident-KB>" lines of the peers' script.
std::map<std::string, Figure> peerFigures(const std::string& script, const fs::path& data) {
    std::map<std::string, Figure> figures;
    const std::string command = "bash '" + script + "' '" + data.string() + "'";   // the bench's own paths
    FILE* out = popen(command.c_str(), "r");
    if (!out) return figures;
    std::string text;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, out)) text += buffer;
    pclose(out);
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string peer, program, report;
        Figure f;
        if (words >> peer >> program >> report >> f.seconds >> f.kilobytes && peer == "peer")
            figures[program + " " + report] = f;
    }
    return figures;
}

std::optional<Figure> timedReport(const char* self, const fs::path& folder, const fs::path& pdf) {
    const fs::path times = folder / "report.time";
    const qrv::CommandResult r = qrv::runCommand(
        {"/usr/bin/time", "-o", times.string(), "-f", "%e %M", self, "--report", folder.string(), pdf.string()});
    std::ifstream in(times);
    Figure f;
    if (!r.ok || !(in >> f.seconds >> f.kilobytes)) return std::nullopt;
    return f;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--report") return runReport(argv[2], argv[3]);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s DATADIR [PEERS]\n", argv[0]);
        return 2;
    }
    const fs::path data = fs::absolute(argv[1]);
    const fs::path folder = data / "qrv";
    if (!fs::exists(folder / "loaded")) {
        fs::remove_all(folder);
        const auto start = Clock::now();
        const long long lines = loadLedger(data, folder);
        if (lines < 0) return 1;
        std::ofstream(folder / "loaded") << lines << "\n";
        std::printf("loaded %lld lines in %.1f s\n", lines,
                    std::chrono::duration<double>(Clock::now() - start).count());
    }
    const fs::path pdf = data / "detail.pdf";   // never in the data folder
    fs::remove(pdf);
    const std::optional<Figure> ours = timedReport(argv[0], folder, pdf);
    if (!ours) {
        std::fprintf(stderr, "the detail listing failed\n");
        return 1;
    }
    const bool sound = qrv::runCommand({"sh", "-c", "qpdf --check \"$0\" > /dev/null", pdf.string()}).ok;
    std::printf("qrvgl detail-by-account %.2f s %ld KB (PDF %.1f MB, %s)\n", ours->seconds, ours->kilobytes,
                static_cast<double>(fs::file_size(pdf)) / 1e6, sound ? "qpdf --check passes" : "qpdf --check FAILS");
    if (argc < 3) return sound ? 0 : 1;
    for (const auto& [name, f] : peerFigures(argv[2], data)) {
        std::printf("%s %.2f s %ld KB", name.c_str(), f.seconds, f.kilobytes);
        if (name.ends_with("detail-by-account") && f.seconds > 0 && f.kilobytes > 0)
            std::printf("  -> qrvgl/%s: time %.2f, memory %.2f", name.substr(0, name.find(' ')).c_str(),
                        ours->seconds / f.seconds, static_cast<double>(ours->kilobytes) / f.kilobytes);
        std::printf("\n");
    }
    return sound ? 0 : 1;
}
