// The trial balance of every account over all the periods of a generated ledger (24 with
// make-ledger.py's defaults) to one PDF, beside the plain-text ledger programs' balance report
// (`bal`) of the same entries, in one run. Prints the seconds and peak memory of each, and the
// ratios of this system's figures to theirs (the aim: at most a thirtieth of ledger's time).
//
//     bench_trial_balance DATADIR [PEERS]
//
// DATADIR holds the output of make-ledger.py (100,000 entries of two lines by default), loaded once
// by the benchmarks' ledger loader into DATADIR/qrv-trial-balance (kept for later runs; remove it
// to load again). The report runs in a process of its own under /usr/bin/time; PEERS is the script
// that times the peers (peers.sh; without it only this system's figures are printed).
//
// Build with -DCMAKE_BUILD_TYPE=Release.

#include <stdexcept>

#include "data/glfiscal.h"
#include "ledger_loader/report_bench.h"
#include "runtime/records/local_record.h"
#include "suite/records/limits.h"

namespace {

// The saved set the trial balance prints: the summary of every account from the first period on
// file to the last.
void addLimitSet() {
    qrv::LocalRecord<qrv::GLFISCALRecord> p;
    p.file().set("KEYFISCALPERIODUP");
    const int first = p.file().tryNext() == 0 ? p.rec.FiscalPeriod : 1;
    p.file().set("KEYFISCALPERIODUP");
    const int last = p.file().tryPrevious() == 0 ? p.rec.FiscalPeriod : first;
    qrv::LocalRecord<qrv::GLLIMITSRecord> s;
    s.rec.LimitID = 1;
    s.rec.REPORT = "Trial Balance";
    s.rec.ReportTitle = "Every account, every period";
    s.rec.USERID = "BEN";
    s.rec.ORIENTATION = "P";
    s.rec.TRIALBALTYPE = "S";
    s.rec.COMPAREPERIOD = 1;
    s.rec.FPFROM = first;
    s.rec.FPTO = last;
    if (s.file().tryInsert() != 0) throw std::runtime_error("Adding the limit set: " + s.file().errorText());
}

}  // namespace

int main(int argc, char** argv) {
    return qrvbench::reportBenchmark(argc, argv, {"trial-balance", "PRINTGLTRIALBALANCE", addLimitSet});
}
