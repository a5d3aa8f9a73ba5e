// The detail by account of every account and period of a generated ledger to one PDF, beside the
// plain-text ledger programs reporting the same entries, in one run. Prints the seconds and peak
// memory of each, and the ratios of this system's figures to theirs (the aim: at most a third of
// ledger's time).
//
//     bench_detail_listing DATADIR [PEERS]
//
// DATADIR holds the output of make-ledger.py (accounts.csv, periods.csv, entries.csv,
// journal.ledger; its defaults give 100,000 entries of two lines). The entries are loaded once by
// the benchmarks' ledger loader (unposted batches posted by the posting engine) into
// DATADIR/qrv-detail-by-account (kept for later runs; remove it to load again). The report then
// runs in a process of its own under /usr/bin/time, so that its time, processor time (user +
// system) and peak memory are the report's alone, as the peers' are theirs; the load average is
// printed beside them, as elapsed time means little on a busy machine. PEERS is the script that
// times the peers (peers.sh; without it only this system's figures are printed).
//
// Build with -DCMAKE_BUILD_TYPE=Release.

#include <stdexcept>

#include "ledger_loader/report_bench.h"
#include "runtime/local_record.h"
#include "suite/data/limits.h"

namespace {

// The saved set the listing prints: every account and period, in the Detail format.
void addLimitSet() {
    qrv::LocalRecord<qrv::GLLIMITSRecord> s;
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
    if (s.file().tryInsert() != 0)
        throw std::runtime_error("Adding the limit set: " + s.file().errorText());
}

}  // namespace

int main(int argc, char** argv) {
    return qrvbench::reportBenchmark(argc, argv, {"detail-by-account", "PRINTGLDETAIL", addLimitSet});
}
