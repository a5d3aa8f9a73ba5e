// Importing and matching a bank statement of 10,000 lines against the posted ledger that
// make-ledger.py writes (200,000 lines): the account with the most posted lines is made a cash
// account, and the statement holds one bank line for each of its lines (up to 10,000), the rest
// lines the books do not have. Prints the time of reading and importing the file, of filling the
// marking list and of the matching, with the load average (the machine may be shared).
//
//     python3 make-ledger.py /tmp/ledger-data
//     bench_bank_import_match /tmp/ledger-data      (build with -DCMAKE_BUILD_TYPE=Release)

#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>

#include "bankrec/marking_list.h"
#include "bankrec/statement_import.h"
#include "bankrec/statement_matching.h"
#include "data/glmaster.h"
#include "data/gltrans.h"
#include "ledger_loader/ledger_loader.h"
#include "runtime/records/database.h"
#include "runtime/values/date.h"
#include "runtime/records/local_record.h"
#include "runtime/values/picture.h"
#include "runtime/values/text.h"

namespace {

using Clock = std::chrono::steady_clock;
// Reads the steady clock, so a change of the system time during a run cannot distort the seconds.
double since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// The total that both loops in main share: the second one fills up whatever the first leaves short
// of it.
constexpr int kStatementLines = 10000;

// Eight digits with no separators, zero-padded: 5 March 2024 gives 20240305.
std::string ofxDate(qrv::Date d) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d%02d%02d", qrv::yearOf(d), qrv::monthOf(d), qrv::dayOf(d));
    return text;
}

// Counts the lines of each account in one pass over the whole table. The map runs in account order
// and a later account must have strictly more lines to win, so a tie goes to the lower number and
// repeated runs pick the same account. With no lines the answer is an empty string.
std::string busiestAccount() {
    std::map<std::string, int> lines;
    qrv::LocalRecord<qrv::GLTRANSRecord> t;
    t.file().setRecordOrder();
    while (t.file().tryNext() == 0) ++lines[t.rec.AccountNumber.str()];
    std::string best;
    for (const auto& [account, n] : lines)
        if (best.empty() || n > lines[best]) best = account;
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: bench_bank_import_match CSV_FOLDER   (the folder make-ledger.py wrote)\n");
        return 2;
    }
    // mkdtemp overwrites the six X's in this string, so the path must not be copied into `folder`
    // until the call has succeeded.
    std::string scratch = (std::filesystem::temp_directory_path() / "qrvbench-bankrec.XXXXXX").string();
    if (!::mkdtemp(scratch.data())) return 2;
    const std::filesystem::path folder = scratch;
    int rc = 0;
    try {
        std::filesystem::create_directories(folder / "company");
        // Set before the ledger is loaded, so that the load and every later record access work on
        // the scratch company.
        qrv::setDataFolder((folder / "company").string());
        const qrvbench::LoadedLedger ledger = qrvbench::loadLedger(argv[1]);
        const std::string account = busiestAccount();
        {
            qrv::LocalRecord<qrv::GLMASTERRecord> m;
            m.rec.AccountNumber = account;
            // The account's record is fetched before its type is changed, so that the update
            // writes back the other fields as they were loaded.
            if (m.file().tryFetch("KEYACCOUNT") != 0) throw std::runtime_error("no account " + account);
            m.rec.AccountType = "C";
            if (m.file().tryUpdate() != 0) throw std::runtime_error("cannot make " + account + " a cash account");
        }
        // The statement: the account's lines as the bank saw them, then lines the books lack.
        std::string body;
        qrv::Date first, last;
        int matching = 0;
        qrv::LocalRecord<qrv::GLTRANSRecord> t;
        t.rec.AccountNumber = account;
        t.file().setAt("KEYACCOUNTNUMBER");
        // The limit is tested before the read, and the walk in key order ends at the first line of
        // another account.
        while (matching < kStatementLines && t.file().tryNext() == 0 && t.rec.AccountNumber.str() == account) {
            // The sign carries the side: a credit of 25.00 becomes -25.00, a debit stays 25.00.
            const qrv::Decimal amount =
                t.rec.CreditDebit.str() == "C" ? -qrv::Decimal(t.rec.Amount) : qrv::Decimal(t.rec.Amount);
            // A zero date means none seen yet; without that test `first` would never move from its
            // starting value.
            if (first == 0 || t.rec.TransDate < first) first = t.rec.TransDate;
            if (t.rec.TransDate > last) last = t.rec.TransDate;
            body += "<STMTTRN><TRNTYPE>OTHER<DTPOSTED>" + ofxDate(t.rec.TransDate) + "<TRNAMT>" + amount.toString(2) +
                    "<FITID>B" + std::to_string(++matching) + "<NAME>Bank line</STMTTRN>\n";
        }
        // Starts at the count already written, so the two loops together give exactly the total:
        // after 9,990 ledger lines this adds X9990 to X9999. The prefix X keeps these ids apart
        // from the B ids above. All carry the last date, so they stay within the statement's
        // range.
        for (int i = matching; i < kStatementLines; ++i)
            body += "<STMTTRN><TRNTYPE>FEE<DTPOSTED>" + ofxDate(last) + "<TRNAMT>-1." + std::to_string(i % 100) +
                    "<FITID>X" + std::to_string(i) + "<NAME>Fee</STMTTRN>\n";
        const std::filesystem::path file = folder / "statement.ofx";
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before the import's clock starts.
        std::ofstream(file)
            << "OFXHEADER:100\nDATA:OFXSGML\n\n<OFX><BANKMSGSRSV1><STMTTRNRS><STMTRS><BANKACCTFROM><ACCTID>1"
               "</BANKACCTFROM><BANKTRANLIST><DTSTART>"
            << ofxDate(first) << "<DTEND>" << ofxDate(last) << "\n"
            << body << "</BANKTRANLIST><LEDGERBAL><BALAMT>0.00<DTASOF>" << ofxDate(last)
            << "</LEDGERBAL></STMTRS></STMTTRNRS></BANKMSGSRSV1></OFX>\n";

        qrv::GLRECRecord rec;
        rec.AccountNumber = account;
        qrv::StatementFileFigures figures;
        const auto importStart = Clock::now();
        // The same `rec` goes through import, filling and matching, which must run in this order:
        // the matching works on the imported lines and the filled list.
        const qrv::ImportOutcome imported = qrv::importStatement(file.string(), rec, figures, {});
        const double importSeconds = since(importStart);
        if (!imported.imported) throw std::runtime_error("the statement was not imported: " + imported.refusal);
        const auto fillStart = Clock::now();
        qrv::MarkingList marks;
        marks.fill(rec);
        const double fillSeconds = since(fillStart);
        const auto matchStart = Clock::now();
        qrv::MissingList missing;
        if (!qrv::matchStatement(rec, marks, missing)) throw std::runtime_error("the matching was not written");
        const double matchSeconds = since(matchStart);
        int marked = 0;
        for (const qrv::MarkingEntry& e : marks.entries()) marked += e.marked;
        // Zeros stand if the call fails; only the first figure, the one-minute average, is
        // printed.
        double load[3] = {0, 0, 0};
        getloadavg(load, 3);
        std::printf("ledger: %d posted lines; account %s: %zu lines offered for marking\n", ledger.lines,
                    account.c_str(), marks.size());
        std::printf("statement: %d lines (%d added)\n", kStatementLines, imported.added);
        std::printf("read and import %.3f s, marking list %.3f s, matching %.3f s, together %.3f s\n", importSeconds,
                    fillSeconds, matchSeconds, importSeconds + fillSeconds + matchSeconds);
        std::printf("matched %d ledger lines; %zu statement lines missing from the books; load average %.2f\n", marked,
                    missing.size(), load[0]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_bank_import_match: %s\n", e.what());
        rc = 1;
    }
    // Reached after success and after a caught exception alike, when the records opened in the try
    // block are already destroyed.
    std::filesystem::remove_all(folder);
    return rc;
}
