#pragma once
// A company for the reconciliation's tests: three months of periods, the cash account 1000 (and a
// second cash account 1010), the bank-charge account 6100, batch 1, the user ACC signed in; posted
// lines written straight into the ledger with their balance rows, statement files in a scratch
// folder, and steps that may show messages run on a display whose messages are answered.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/glrec.h"
#include "data/gltrans.h"
#include "runtime/values/clock.h"
#include "runtime/values/date.h"
#include "runtime/windows/message_box.h"
#include "support/scratch_folder.h"

struct sqlite3;

namespace qrvtest {

struct PostedCashLine {
    std::string account = "1000";
    char side = 'C';
    std::string amount;
    qrv::Date date;
    std::string checkNo = {};
    std::string status = "N";
    std::string journal = "G/J";
    int period = 1;
    std::string description = "Line";
    uint32_t recordId = 0;  // 0: the next number
};

class BankCompany {
public:
    BankCompany();
    ~BankCompany();

    // Adds the posted line and its amount to the account's balance rows; answers its record number.
    uint32_t post(const PostedCashLine& line);
    qrv::GLTRANSRecord posted(uint32_t recordId) const;
    // A statement line stored as an earlier run left it.
    uint32_t statementLine(const std::string& date, const std::string& amount, const std::string& checkNo, int state,
                           const std::string& fitId, const std::string& account = "1000");
    std::vector<qrv::GLRECDETRecord> statementLines() const;
    std::filesystem::path writeFile(const std::string& name, const std::string& content) const;
    qrv::GLRECRecord newReconciliation(const std::string& account = "1000") const;
    // Switches the account's automatic reconciliation on, with the statement file at `file`.
    void reconcileFrom(const std::filesystem::path& file, const std::string& account = "1000") const;

    const std::filesystem::path& folder() const { return root_.path(); }

private:
    qrv::test::ScratchFolder root_;
    qrv::ScopedClock clock_{qrv::makeDate(3, 15, 2024), qrv::makeTime(9, 0)};
};

// Another station writing in the company's ledger: it holds the database's write lock from its
// making until release() or its end.
class LedgerHeldElsewhere {
public:
    LedgerHeldElsewhere();
    ~LedgerHeldElsewhere() { release(); }
    LedgerHeldElsewhere(const LedgerHeldElsewhere&) = delete;
    LedgerHeldElsewhere& operator=(const LedgerHeldElsewhere&) = delete;
    void release();

private:
    ::sqlite3* db_ = nullptr;
};

// Works in the bank company made in `root` (by another process) as user ACC.
void useBankCompany(const std::filesystem::path& root);

// A statement file of our own among the statement reader's fuzz seeds.
std::filesystem::path statementFixture(const std::string& name);

// Runs the step on a display, answering each message with its first button; the messages shown.
std::vector<qrv::MessageBox> onDisplay(const std::function<void()>& step);

// A statement file of the SGML form: header, one checking statement of account "000123456789",
// the given transactions (already written as <STMTTRN> elements) and ledger balance.
std::string sgmlStatement(const std::string& transactions, const std::string& ledgerBalance,
                          const std::string& start = "20240101", const std::string& end = "20240131",
                          const std::string& asOf = "20240131", const std::string& accountId = "000123456789");
// One statement file holding the statements of the given files (each as sgmlStatement writes one), in their order.
std::string sgmlStatements(const std::vector<std::string>& files);
std::string sgmlTransaction(const std::string& date, const std::string& amount, const std::string& fitId,
                            const std::string& checkNo = {}, const std::string& name = "Payee");

}  // namespace qrvtest
