// The balance sheet and the income statement with year-to-date and compare columns of a generated
// ledger, to one PDF, beside the plain-text ledger programs' balance reports on the same entries,
// in one run. Prints the seconds and peak memory of each, and the ratio of this system's time to
// ledger's "bal" (the aim: under a twentieth).
//
//     bench_statements DATADIR [PEERS]
//
// DATADIR holds the output of make-ledger.py (its defaults give 100,000 entries of two lines, 200
// accounts, 24 months). The entries are loaded once by the benchmarks' ledger loader into
// DATADIR/qrv-statements, with a statement format made from the chart (accounts 1 assets, 2
// liabilities, 3 equity, 4 revenue, 5 expenses, and a current-earnings account) and a print
// format: December 2026, year to date, compared with December 2025. The statements then print in a
// process of their own under /usr/bin/time. PEERS is the script that times the peers (peers.sh).
//
// Build with -DCMAKE_BUILD_TYPE=Release.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/glmaster.h"
#include "data/glstmt.h"
#include "data/systems.h"
#include "ledger/balance_rows.h"
#include "ledger_loader/ledger_loader.h"
#include "ledger_loader/timed_report.h"
#include "runtime/local_record.h"
#include "runtime/text.h"
#include "suite/data/limits.h"

namespace fs = std::filesystem;

namespace {

constexpr uint32_t kSet = 1;
constexpr const char* kCurrentEarnings = "39999";

void check(bool ok, const std::string& what) {
    if (!ok) throw std::runtime_error(what);
}

uint16_t addItem(const char* type, const std::string& description, const char* side, int indent, bool start,
                 const std::vector<std::string>& accounts, const std::vector<uint16_t>& items,
                 const std::string& own = {}) {
    static uint16_t sort = 0;
    qrv::LocalRecord<qrv::GLGROUPRecord> g;
    check(g.file().tryPrimeAutoInc() == 0, "numbering a line item");
    const uint16_t id = g.rec.GROUPID;
    g.rec.TYPE = type;
    g.rec.Description = description;
    g.rec.CREDITDEBIT = side;
    g.rec.INDENT = static_cast<int16_t>(indent);
    g.rec.STATEMENTSTART = start ? 1 : 0;
    g.rec.HEADINGTYPE = start ? "P" : "C";
    g.rec.SortID = ++sort;
    g.rec.StatementID = 1;
    g.rec.AccountNumber = own;
    check(g.file().tryInsert() == 0, "adding line item " + description);
    for (const std::string& a : accounts) {
        qrv::LocalRecord<qrv::GLGRPMEMRecord> m;
        m.rec.GROUPID = id;
        m.rec.TYPE = "A";
        m.rec.MemberAccount = a;
        check(m.file().tryInsert() == 0, "adding a member");
    }
    for (uint16_t i : items) {
        qrv::LocalRecord<qrv::GLGRPMEMRecord> m;
        m.rec.GROUPID = id;
        m.rec.TYPE = "I";
        m.rec.MEMBERGROUP = i;
        check(m.file().tryInsert() == 0, "adding a member");
    }
    return id;
}

// The statement format of the chart, the current-earnings account and the print format.
void designStatements() {
    std::vector<std::string> classes[6];
    {
        qrv::LocalRecord<qrv::GLMASTERRecord> a;
        a.file().set("KEYACCOUNT");
        while (a.file().tryNext() == 0) {
            const std::string number = qrv::clip(a.rec.AccountNumber.str());
            const int c = number.empty() ? 0 : number[0] - '0';
            if (c >= 1 && c <= 5) classes[c].push_back(number);
            if (c == 4) {
                a.rec.AccountType = "S";
                check(a.file().tryUpdate() == 0, "marking a sales account");
            }
        }
    }
    {
        qrv::LocalRecord<qrv::GLMASTERRecord> a;
        a.rec.AccountNumber = kCurrentEarnings;
        a.rec.Description = "Current Earnings";
        a.rec.AccountType = "U";
        check(a.file().tryInsert() == 0 && !qrv::addBalanceRowsForAccount(kCurrentEarnings, qrv::Decimal()).failed(),
              "adding the current-earnings account");
        qrv::LocalRecord<qrv::SYSTEMSRecord> s;
        s.file().setRecordOrder();
        check(s.file().tryNext() == 0, "reading the set-up");
        s.rec.CurrentEarningsAccount = kCurrentEarnings;
        check(s.file().tryUpdate() == 0, "naming the current-earnings account");
    }
    const char* names[6] = {"", "Assets", "Liabilities", "Equity", "Revenue", "Expenses"};
    auto section = [&](int c, const char* side) {
        std::vector<uint16_t> lines;
        addItem("H", names[c], "D", 0, false, {}, {});
        for (const std::string& a : classes[c]) lines.push_back(addItem("S", a, side, 0, false, {a}, {}));
        if (c == 3) lines.push_back(addItem("S", "Current Earnings", side, 0, false, {kCurrentEarnings}, {}, kCurrentEarnings));
        return addItem("T", std::string("Total ") + names[c], side, 1, false, {}, lines);
    };
    addItem("H", "Balance Sheet as of [Date]", "D", 0, false, {}, {});
    const uint16_t assets = section(1, "D");
    const uint16_t liabilities = section(2, "C");
    const uint16_t equity = section(3, "C");
    addItem("T", "Total Liabilities and Equity", "C", 2, false, {}, {liabilities, equity});
    (void)assets;
    addItem("H", "Income Statement", "D", 0, true, {}, {});
    addItem("H", "Account[Heading]", "D", 0, false, {}, {});
    const uint16_t revenue = section(4, "C");
    const uint16_t expenses = section(5, "D");
    addItem("T", "Net Income", "C", 2, false, {}, {revenue, expenses});

    qrv::LocalRecord<qrv::GLLIMITSRecord> s;
    s.rec.LimitID = kSet;
    s.rec.REPORT = "Financial Statement";
    s.rec.ReportTitle = "December, year to date and compared";
    s.rec.USERID = "BEN";
    s.rec.FPFROM = 24;
    s.rec.FPTO = 24;
    s.rec.SELECTEDJOBS = 1;
    s.rec.JOURNALFROM = 12;
    s.rec.JOURNALTO = 12;
    s.rec.TYPEB = 1;
    s.rec.TYPES = 1;
    s.rec.SELECTEDAMOUNTS = 1;
    s.rec.PRINTACCOUNTNUMBERS = 1;
    s.rec.INCLUDENOBUDGETACCOUNTS = 1;
    s.rec.TYPEINCOME = 1;
    check(s.file().tryInsert() == 0, "adding the print format");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--report") return qrvbench::printToPdf(argv[2], "PRINTGLFINDEPTBUDGET", kSet, argv[3]);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s DATADIR [PEERS]\n", argv[0]);
        return 2;
    }
    const fs::path data = fs::absolute(argv[1]);
    const fs::path folder = data / "qrv-statements";
    if (!fs::exists(folder / "loaded")) {
        fs::remove_all(folder);
        fs::create_directories(folder);
        qrvbench::useFolder(folder);
        try {
            const qrvbench::LoadedLedger ledger = qrvbench::loadLedger(data);
            const std::string wrong = qrvbench::balancesDisagreeing(ledger);
            if (!wrong.empty()) throw std::runtime_error("the balances disagree with the files:\n" + wrong);
            designStatements();
            std::printf("posted %d entries, %d lines (posting engine %.1f s)\n", ledger.entries, ledger.lines,
                        ledger.postingSeconds);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "loading %s: %s\n", data.string().c_str(), e.what());
            return 1;
        }
        std::ofstream(folder / "loaded") << "1\n";
    }
    const fs::path pdf = data / "statements.pdf";   // never in the data folder
    fs::remove(pdf);
    const std::optional<qrvbench::Figure> ours =
        qrvbench::timedRun(argv[0], {"--report", folder.string(), pdf.string()}, folder / "report.time");
    if (!ours) {
        std::fprintf(stderr, "the statements failed\n");
        return 1;
    }
    const bool sound = qrvbench::pdfIsSound(pdf);
    std::printf("qrvgl statements %.2f s %ld KB, processor %.2f s (PDF %.1f KB, %s; load %s)\n", ours->seconds,
                ours->kilobytes, ours->processorSeconds, static_cast<double>(fs::file_size(pdf)) / 1e3,
                sound ? "qpdf --check passes" : "qpdf --check FAILS", qrvbench::loadAverage().c_str());
    if (argc < 3) return sound ? 0 : 1;
    for (const auto& [name, f] : qrvbench::peerFigures(argv[2], data)) {
        std::printf("%s %.2f s %ld KB", name.c_str(), f.seconds, f.kilobytes);
        if (name.ends_with("trial-balance") && f.seconds > 0)
            std::printf("  -> qrvgl/%s: time %.3f (aim: under 0.05)", name.substr(0, name.find(' ')).c_str(),
                        ours->seconds / f.seconds);
        std::printf("\n");
    }
    return sound ? 0 : 1;
}
