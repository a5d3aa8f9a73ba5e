// A 36-month projection over the generated ledger's statement: the cash flow, the income
// statement and the pro-forma balance sheets worked out from the ledger's balances and the
// projection's rows, and the two exported projection reports printed to PDF, each timed.
//
//     bench_projections DATADIR
//
// DATADIR holds the output of make-ledger.py and the company bench_statements loaded from it
// (DATADIR/qrv-statements: 100,000 entries with its defaults, and a statement format made from the
// chart). The company is copied to DATADIR/qrv-projections, a projection starting after the last
// period is added (three sales items, twelve expense lines, an asset purchase, new debt, equity,
// dividends and taxes), and the work is timed in processes of their own under /usr/bin/time.
//
// Build with -DCMAKE_BUILD_TYPE=Release.

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "data/glprojection.h"
#include "ledger_loader/timed_report.h"
#include "projections/new_debt_schedule.h"
#include "projections/projection_engine.h"
#include "projections/projection_ledger_reading.h"
#include "projections/projection_months.h"
#include "projections/projection_plan_reading.h"
#include "runtime/records/local_record.h"
#include "suite/records/limits.h"

namespace fs = std::filesystem;

namespace {

constexpr uint32_t kProjection = 900;

void check(bool ok, const std::string& what) {
    if (!ok) throw std::runtime_error(what);
}

// The projection: January 2027 on, from the balances of period 24 (December 2026).
void addProjection() {
    qrv::LocalRecord<qrv::GLLIMITSRecord> p;
    p.rec.LimitID = kProjection;
    p.rec.REPORT = "Projections";
    p.rec.ReportTitle = "Three years ahead";
    p.rec.USERID = "BEN";
    p.rec.FPFROM = 25;
    p.rec.CheckFrom = "December";
    p.rec.TYPEINCOME = 1;
    p.rec.TYPEL = 60;
    p.rec.TYPEM = 30;
    p.rec.TYPES = 10;
    p.rec.COMPAREPERIOD = 3;  // the first asset account (after the title and the "Assets" heading)
    p.rec.TRIALBALTYPE = "D";
    qrv::Date start;
    check(qrv::BuildMonths(kProjection, qrv::makeDate(1, 15, 2027), start).ok(), "building the months");
    p.rec.DATEFROM = start;
    check(p.file().tryInsert() == 0, "adding the projection");
    for (int i = 0; i < 3; ++i) {
        qrv::LocalRecord<qrv::GLPSALESRecord> s;
        s.rec.LIMITID = kProjection;
        s.rec.Description = "Product " + std::to_string(i + 1);
        for (size_t m = 0; m < 36; ++m) s.rec.Quantity[m] = qrv::Decimal(static_cast<int>(10 + m + i));
        s.rec.AMOUNT = qrv::Decimal(1250 + 100 * i);
        s.rec.COST = qrv::Decimal(700 + 50 * i);
        check(s.file().tryInsert() == 0, "adding a sales item");
    }
    for (int i = 0; i < 12; ++i) {
        qrv::LocalRecord<qrv::GLPEXPRecord> e;
        e.rec.LIMITID = kProjection;
        e.rec.Account = "5" + std::to_string(1000 + i);
        e.rec.Description = "Expense " + std::to_string(i + 1);
        for (size_t m = 0; m < 36; ++m) e.rec.Amount[m] = qrv::Decimal(500 + 10 * i);
        check(e.file().tryInsert() == 0, "adding an expense line");
    }
    const char* kinds[] = {"Fixed Asset Purchase", "New Long Term Debt", "Additional Equity/Capital",
                           "Owner Withdrawal/Dividends", "Income Taxes"};
    for (int i = 0; i < 5; ++i) {
        qrv::LocalRecord<qrv::GLPDISCRecord> d;
        d.rec.LIMITID = kProjection;
        d.rec.TYPE = kinds[i];
        d.rec.Description = kinds[i];
        d.rec.AMOUNT = qrv::Decimal(25000);
        d.rec.Month = static_cast<uint8_t>(3 + 6 * i);
        d.rec.USEFULLIFE = 5;
        d.rec.TERM = 36;
        d.rec.RATE = qrv::Decimal(7);
        d.rec.GroupID = 3;
        check(d.file().tryInsert() == 0, "adding a discretionary item");
    }
    check(qrv::RecomputeMonthTotals(kProjection).ok(), "working the months' sales out");
}

// The child: the engine's three computations from the files, timed in-process as well.
int workOutProjection(const fs::path& folder) {
    qrvbench::useFolder(folder);
    const auto started = std::chrono::steady_clock::now();
    qrv::LocalRecord<qrv::GLLIMITSRecord> header;
    header.rec.LimitID = kProjection;
    if (header.file().tryFetch("KEYLIMITID") != 0) return 1;
    const qrv::ProjectionPlan plan = qrv::readProjectionPlan(header.rec);
    const qrv::ProjectionLedger ledger = qrv::readProjectionLedger(header.rec.TYPEINCOME, plan.startPeriod);
    const auto read = std::chrono::steady_clock::now();
    const qrv::DebtSchedule debt = qrv::newDebtSchedule(plan);
    const qrv::ProjectedCashFlow flow = qrv::BuildCashFlowQ(plan, ledger, debt);
    const qrv::ProFormaBalanceSheets sheets = qrv::BuildBalanceSheetQ(plan, ledger, debt);
    const auto income = qrv::BuildProjectionQ(plan, ledger, debt);
    const auto done = std::chrono::steady_clock::now();
    const auto ms = [](auto a, auto b) { return std::chrono::duration<double, std::milli>(b - a).count(); };
    std::printf(
        "read %.1f ms (%zu line items, %zu opening balances), computed %.1f ms (%zu income rows, %zu cash-flow rows, "
        "%zu balance-sheet rows)\n",
        ms(started, read), ledger.items.size(), ledger.openingBalances.size(), ms(read, done), income.size(),
        flow.rows.size(), sheets.rows.size());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--engine") return workOutProjection(argv[2]);
    if (argc == 5 && std::string(argv[1]) == "--report")
        return qrvbench::printToPdf(argv[2], argv[3], kProjection, argv[4]);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s DATADIR\n", argv[0]);
        return 2;
    }
    const fs::path data = fs::absolute(argv[1]);
    const fs::path statements = data / "qrv-statements";
    const fs::path folder = data / "qrv-projections";
    if (!fs::exists(statements / "loaded")) {
        std::fprintf(stderr, "%s is not loaded: run bench_statements %s first\n", statements.c_str(), data.c_str());
        return 1;
    }
    if (!fs::exists(folder / "loaded")) {
        fs::remove_all(folder);
        fs::create_directories(folder);
        fs::copy_file(statements / "company.sqlite", folder / "company.sqlite");
        qrvbench::useFolder(folder);
        try {
            addProjection();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "adding the projection: %s\n", e.what());
            return 1;
        }
        std::ofstream(folder / "loaded") << "1\n";
    }
    const std::optional<qrvbench::Figure> engine =
        qrvbench::timedRun(argv[0], {"--engine", folder.string()}, folder / "engine.time");
    if (!engine) return 1;
    std::printf("projection engine (read + three computations) %.2f s %ld KB, processor %.2f s (load %s)\n",
                engine->seconds, engine->kilobytes, engine->processorSeconds, qrvbench::loadAverage().c_str());
    bool sound = true;
    for (const char* procedure : {"PRINTPROJECTEDSTATEMENT", "PRINTPROFORMABALANCESHEETS"}) {
        const fs::path pdf = data / (std::string(procedure) + ".pdf");  // never in the data folder
        fs::remove(pdf);
        const std::optional<qrvbench::Figure> f =
            qrvbench::timedRun(argv[0], {"--report", folder.string(), procedure, pdf.string()}, folder / "report.time");
        if (!f) return 1;
        const bool ok = qrvbench::pdfIsSound(pdf);
        sound = sound && ok;
        std::printf("%s %.2f s %ld KB, processor %.2f s (%s)\n", procedure, f->seconds, f->kilobytes,
                    f->processorSeconds, ok ? "qpdf --check passes" : "qpdf --check FAILS");
    }
    return sound ? 0 : 1;
}
