// The consolidated statements of three companies, gathered and printed to one PDF, beside the balance
// sheet and income statement of one of them alone. Prints the seconds and peak memory of each, and
// the ratio of the consolidated run to the one company's.
//
//     bench_multicompany DATADIR
//
// DATADIR holds the output of make-ledger.py (its defaults give 100,000 entries of two lines, 200
// accounts, 24 months; `--entries` makes smaller companies). The benchmarks' ledger loader fills
// three companies with it, one after the other, in DATADIR/qrv-group/{OPS,EQP,PROP}. OPS is the
// printing company: its folder is also the installation's control folder, whose company list names
// the three; it keeps the chart's own statement format (1) and print format (1), and a multi-company
// format (2) over the three companies with one line per account of each and a total per class, and its
// print format (2): December 2026, year to date, compared with December 2025. Each report then runs in
// a process of its own under /usr/bin/time; the consolidated one gathers the three companies first
// (a worker thread reading each company's database) and prints the gathering.
//
// Build with -DCMAKE_BUILD_TYPE=Release.

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/glcgroup.h"
#include "data/glstmt.h"
#include "ledger_loader/chart_statements.h"
#include "ledger_loader/ledger_loader.h"
#include "ledger_loader/timed_report.h"
#include "multicompany/gathering_requests.h"
#include "multicompany/gathering_state.h"
#include "runtime/records/local_record.h"
#include "suite/records/installation_files.h"
#include "suite/records/limits.h"

namespace fs = std::filesystem;

namespace {

constexpr uint32_t kCompanySet = 1, kGroupSet = 2;
constexpr uint16_t kGroupFormat = 2;
const std::vector<std::string> kCompanies = {"OPS", "EQP", "PROP"};

void check(bool ok, const std::string& what) {
    if (!ok) throw std::runtime_error(what);
}

// A line of the consolidated format: an account line takes the account of every company.
uint16_t writeGroupLine(const qrvbench::ChartLine& line) {
    static uint16_t sort = 0;
    qrv::LocalRecord<qrv::GLCGROUPRecord> g;
    check(g.file().tryPrimeAutoInc() == 0, "numbering a line item");
    const uint16_t id = g.rec.GROUPID;
    g.rec.TYPE = std::string(line.type) == "S" ? "M" : line.type;
    g.rec.Description = line.description;
    g.rec.CREDITDEBIT = line.side;
    g.rec.INDENT = static_cast<int16_t>(line.indent);
    g.rec.STATEMENTSTART = line.incomeStart ? 1 : 0;
    g.rec.HEADINGTYPE = line.incomeStart ? "P" : "C";
    g.rec.SortID = ++sort;
    g.rec.StatementID = kGroupFormat;
    g.rec.AccountNumber = line.own;
    check(g.file().tryInsert() == 0, "adding line item " + line.description);
    qrv::LocalRecord<qrv::GLCGMEMRecord> m;
    for (const std::string& a : line.accounts)
        for (const std::string& company : kCompanies) {
            m.file().clearBuffer();
            m.rec.GROUPID = id;
            m.rec.TYPE = "A";
            m.rec.MemberAccount = a;
            m.rec.MEMBERCOMPANY = company;
            check(m.file().tryInsert() == 0, "adding a member");
        }
    for (uint16_t i : line.items) {
        m.file().clearBuffer();
        m.rec.GROUPID = id;
        m.rec.TYPE = "I";
        m.rec.MemberGroup = i;
        check(m.file().tryInsert() == 0, "adding a member");
    }
    return id;
}

// The printing company's formats, and the installation's company list.
void designGroup(const fs::path& group, const std::vector<std::vector<std::string>>& classes) {
    qrvbench::layOutChartStatements(classes, qrvbench::writeSingleCompanyLine);
    qrvbench::addStatementSet(kCompanySet, "Financial Statement", 1);
    qrv::LocalRecord<qrv::GLSTMTRecord> f;
    f.rec.StatementID = kGroupFormat;
    f.rec.Description = "Consolidated";
    f.rec.MultiCompany = 1;
    check(f.file().tryInsert() == 0, "adding the multi-company format");
    for (const std::string& id : kCompanies) {
        qrv::LocalRecord<qrv::COMPANYRecord> c;
        c.rec.CompanyID = id;
        c.rec.CompanyName = id + " Builders";
        c.rec.DataPath = (group / id).string();
        check(c.file().tryInsert() == 0, "listing company " + id);
        qrv::LocalRecord<qrv::GLCCOMPRecord> member;
        member.rec.COMPANYID = id;
        member.rec.StatementID = kGroupFormat;
        check(member.file().tryInsert() == 0, "taking company " + id + " into the format");
    }
    qrvbench::layOutChartStatements(classes, writeGroupLine);
    qrvbench::addStatementSet(kGroupSet, "MC Financial Statement", kGroupFormat);
}

// The consolidated run: gathers the three companies, then prints from the gathering.
int gatherAndPrint(const fs::path& printing, const std::string& pdf) {
    qrvbench::useFolder(printing);
    qrv::LocalRecord<qrv::GLLIMITSRecord> set;
    set.rec.LimitID = kGroupSet;
    if (set.file().tryFetch("KEYLIMITID") != 0) return 1;
    const auto started = std::chrono::steady_clock::now();
    qrv::GatheringState::instance().start(qrv::printGathering(set.rec));
    const std::shared_ptr<const qrv::Gathering> gathered = qrv::GatheringState::instance().awaitFinished();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    if (!gathered || !gathered->unread.empty()) return 1;
    std::printf("gathered %zu companies, %zu balance rows, %zu accounts in %.2f s\n", gathered->companies.size(),
                gathered->balances.size(), gathered->accounts.size(), seconds);
    return qrvbench::printToPdf(printing, "PRINTMCFINANCIALS", kGroupSet, pdf);
}

std::optional<qrvbench::Figure> timed(const char* self, const char* mode, const fs::path& printing,
                                      const fs::path& pdf) {
    fs::remove(pdf);
    std::optional<qrvbench::Figure> f =
        qrvbench::timedRun(self, {mode, printing.string(), pdf.string()}, printing / (std::string(mode + 2) + ".time"));
    if (f && !qrvbench::pdfIsSound(pdf)) {
        std::fprintf(stderr, "%s: qpdf --check fails\n", pdf.string().c_str());
        return std::nullopt;
    }
    return f;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--company")
        return qrvbench::printToPdf(argv[2], "PRINTGLFINDEPTBUDGET", kCompanySet, argv[3]);
    if (argc == 4 && std::string(argv[1]) == "--consolidated") return gatherAndPrint(argv[2], argv[3]);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s DATADIR\n", argv[0]);
        return 2;
    }
    const fs::path data = fs::absolute(argv[1]);
    const fs::path group = data / "qrv-group";
    const fs::path printing = group / kCompanies.front();
    if (!fs::exists(group / "loaded")) {
        fs::remove_all(group);
        try {
            std::vector<std::vector<std::string>> classes;
            for (auto c = kCompanies.rbegin(); c != kCompanies.rend(); ++c) {  // the printing company last
                fs::create_directories(group / *c);
                qrvbench::useFolder(group / *c);
                const qrvbench::LoadedLedger ledger = qrvbench::loadLedger(data);
                const std::string wrong = qrvbench::balancesDisagreeing(ledger);
                if (!wrong.empty()) throw std::runtime_error("the balances disagree with the files:\n" + wrong);
                classes = qrvbench::prepareChartForStatements();
                std::printf("%s: posted %d entries, %d lines (posting engine %.1f s)\n", c->c_str(), ledger.entries,
                            ledger.lines, ledger.postingSeconds);
            }
            designGroup(group, classes);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "loading %s: %s\n", data.string().c_str(), e.what());
            return 1;
        }
        std::ofstream(group / "loaded") << "1\n";
    }
    const std::optional<qrvbench::Figure> one = timed(argv[0], "--company", printing, data / "company.pdf");
    const std::optional<qrvbench::Figure> all = timed(argv[0], "--consolidated", printing, data / "consolidated.pdf");
    if (!one || !all) {
        std::fprintf(stderr, "a report failed\n");
        return 1;
    }
    std::printf("one company's statements %.2f s %ld KB, processor %.2f s\n", one->seconds, one->kilobytes,
                one->processorSeconds);
    std::printf("three companies gathered and consolidated %.2f s %ld KB, processor %.2f s\n", all->seconds,
                all->kilobytes, all->processorSeconds);
    std::printf("ratio consolidated/one company: time %.2f, processor %.2f (load %s)\n", all->seconds / one->seconds,
                all->processorSeconds / one->processorSeconds, qrvbench::loadAverage().c_str());
    return 0;
}
