/*
 * Builds a small ledger in a scratch folder for the reconciliation tests and writes the statement
 * files they import. The constructor points the data and control folders and the signed-in user at
 * that company, then seeds periods, accounts and a batch. Later calls insert or change rows
 * through LocalRecord, which works on whichever company those shared settings name, so two
 * companies cannot be in use at once. The statement functions only join strings, and writeFile
 * puts the result on disk for an import to read.
 */
#include "tests/bankrec/bank_company.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>

#include "data/glmaster.h"
#include "runtime/records/database.h"
#include "runtime/records/local_record.h"
#include "suite/services/session_globals.h"
#include "support/ledger_company.h"
#include "support/test_driver.h"

namespace qrvtest {

using namespace qrv;

LedgerHeldElsewhere::LedgerHeldElsewhere() {
    EXPECT_EQ(sqlite3_open(databasePath(Store::Company).c_str(), &db_), SQLITE_OK);
    // IMMEDIATE takes the write lock at once; a plain BEGIN would wait for the first write and
    // hold nothing yet.
    EXPECT_EQ(sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
}

void LedgerHeldElsewhere::release() {
    // A null handle means already released, so the destructor may follow an explicit release().
    if (!db_) return;
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db_);
    db_ = nullptr;
}

void useBankCompany(const std::filesystem::path& root) {
    std::filesystem::create_directories(root / "company");
    std::filesystem::create_directories(root / "control");
    setDataFolder((root / "company").string());
    setControlFolder((root / "control").string());
    USERID.set(Str<3>("ACC"));
}

BankCompany::BankCompany() {
    useBankCompany(folder());
    seedMonthlyPeriods(2024, 3);
    for (const char* cash : {"1000", "1010"}) {
        seedAccount(cash, "1000.00");
        LocalRecord<GLMASTERRecord> m;
        m.rec.AccountNumber = cash;
        // Fetching first fills the record with what was seeded, so the update changes only the
        // type and the charge account.
        EXPECT_EQ(m.file().tryFetch("KEYACCOUNT"), 0);
        m.rec.AccountType = "C";
        m.rec.BankChargeAccount = "6100";
        EXPECT_EQ(m.file().tryUpdate(), 0);
    }
    seedAccount("6100");
    seedSetup("6100");
    seedBatch({1});
}

BankCompany::~BankCompany() { USERID.set(Str<3>()); }

uint32_t BankCompany::post(const PostedCashLine& l) {
    LocalRecord<GLTRANSRecord> t;
    t.rec.AccountNumber = l.account;
    t.rec.FiscalPeriod = l.period;
    t.rec.FiscalPeriodLabel = "P" + std::to_string(l.period);
    t.rec.JournalID = l.journal;
    t.rec.TransDate = l.date;
    t.rec.Posted = 1;
    t.rec.CheckNo = l.checkNo;
    t.rec.ClearedStatus = l.status;
    t.rec.Description = l.description;
    t.rec.CreditDebit = std::string(1, l.side);
    t.rec.Amount = Decimal::fromString(l.amount);
    t.rec.RecordID = l.recordId;
    EXPECT_EQ(t.file().tryInsert(), 0) << t.file().errorText();
    // A debit raises the balance and a credit lowers it. A credit of 50.00 in period 2 takes 50.00
    // from that period's Balance and from the RunningBalance of periods 2 and 3; period 1 stays as
    // it was.
    const Decimal signedAmount = l.side == 'C' ? -Decimal::fromString(l.amount) : Decimal::fromString(l.amount);
    LocalRecord<GLBALRecord> b;
    for (int p = l.period; p <= 3; ++p) {
        b.rec.AccountNumber = l.account;
        b.rec.FiscalPeriod = static_cast<uint16_t>(p);
        EXPECT_EQ(b.file().tryFetch("KEYACCOUNTFP"), 0);
        if (p == l.period) b.rec.Balance += signedAmount;
        b.rec.RunningBalance += signedAmount;
        EXPECT_EQ(b.file().tryUpdate(), 0);
    }
    // Read from the record after the insert, since l.recordId is 0 when the number is left to be
    // assigned.
    return t.rec.RecordID;
}

GLTRANSRecord BankCompany::posted(uint32_t recordId) const {
    LocalRecord<GLTRANSRecord> t;
    t.rec.RecordID = recordId;
    EXPECT_EQ(t.file().tryFetch("KEYRECORDID"), 0);
    return t.rec;
}

uint32_t BankCompany::statementLine(const std::string& date, const std::string& amount, const std::string& checkNo,
                                    int state, const std::string& fitId, const std::string& account) {
    LocalRecord<GLRECDETRecord> d;
    d.rec.GLACCOUNT = account;
    d.rec.FitID = fitId;
    d.rec.CHECKNO = checkNo.empty() ? "n/a" : checkNo;
    // The date is written "MM/DD" with two digits each, and the year is fixed: "01/20" becomes 20
    // January 2024.
    d.rec.Date = makeDate(std::stoi(date.substr(0, 2)), std::stoi(date.substr(3, 2)), 2024);
    d.rec.AMOUNT = Decimal::fromString(amount);
    d.rec.DESCRIPTION = "Bank " + fitId;
    d.rec.Marked = static_cast<uint8_t>(state);
    EXPECT_EQ(d.file().tryInsert(), 0);
    return d.rec.RECORDID;
}

std::vector<GLRECDETRecord> BankCompany::statementLines() const {
    std::vector<GLRECDETRecord> lines;
    LocalRecord<GLRECDETRecord> d;
    d.file().set("KEYRECORDID");
    while (d.file().tryNext() == 0) lines.push_back(d.rec);
    return lines;
}

std::filesystem::path BankCompany::writeFile(const std::string& name, const std::string& content) const {
    const std::filesystem::path path = folder() / name;
    // Binary mode keeps each "\r\n" as given, and the temporary stream closes at the end of this
    // statement, so the file is complete before its path is returned.
    std::ofstream(path, std::ios::binary) << content;
    return path;
}

GLRECRecord BankCompany::newReconciliation(const std::string& account) const {
    GLRECRecord r;
    r.AccountNumber = account;
    r.AutoStartDate = makeDate(1, 1, 2024);
    r.AutoEndDate = makeDate(1, 31, 2024);
    return r;
}

void BankCompany::reconcileFrom(const std::filesystem::path& file, const std::string& account) const {
    LocalRecord<GLMASTERRecord> m;
    m.rec.AccountNumber = account;
    // A failed ASSERT leaves only this function; the calling test runs on with the account
    // unchanged.
    ASSERT_EQ(m.file().tryFetch("KEYACCOUNT"), 0);
    m.rec.AUTORECONCILE = 1;
    m.rec.BankFilename = file.string();
    ASSERT_EQ(m.file().tryUpdate(), 0);
}

std::filesystem::path statementFixture(const std::string& name) {
    return std::filesystem::path(QRV_SOURCE_DIR) / "tests/fuzz/corpus/bank_statement_reader" / name;
}

std::vector<MessageBox> onDisplay(const std::function<void()>& step) {
    TestDriver ui = TestDriver::start(step);
    while (!ui.finished() && ui.showsMessage()) ui.answer(1);
    // The loop also ends when the step waits on something other than a message, and this check
    // then fails.
    EXPECT_TRUE(ui.finished());
    return ui.messages();
}

std::string sgmlStatement(const std::string& transactions, const std::string& ledgerBalance, const std::string& start,
                          const std::string& end, const std::string& asOf, const std::string& accountId) {
    // The arguments go in unchecked, so a test can pass a malformed date; transactions must bring
    // their own line ends.
    return "OFXHEADER:100\r\nDATA:OFXSGML\r\nVERSION:102\r\n\r\n<OFX>\r\n<BANKMSGSRSV1>\r\n<STMTTRNRS>\r\n<STMTRS>\r\n"
           "<BANKACCTFROM>\r\n<ACCTID>" +
           accountId +
           "\r\n<ACCTTYPE>CHECKING\r\n</BANKACCTFROM>\r\n<BANKTRANLIST>\r\n"
           "<DTSTART>" +
           start + "\r\n<DTEND>" + end + "\r\n" + transactions + "</BANKTRANLIST>\r\n<LEDGERBAL>\r\n<BALAMT>" +
           ledgerBalance + "\r\n<DTASOF>" + asOf +
           "\r\n</LEDGERBAL>\r\n</STMTRS>\r\n</STMTTRNRS>\r\n</BANKMSGSRSV1>\r\n</OFX>\r\n";
}

std::string sgmlStatements(const std::vector<std::string>& files) {
    const std::string open = "<STMTTRNRS>", close = "</STMTTRNRS>\r\n";
    std::string statements;
    for (const std::string& f : files) {
        const size_t from = f.find(open);
        // The piece runs from the opening tag through the line end after the closing one.
        statements += f.substr(from, f.find(close) + close.size() - from);
    }
    // The first file lends its header and closing tags, so the list must not be empty; its own
    // statement is replaced by all the collected ones, itself included.
    std::string whole = files.front();
    const size_t from = whole.find(open);
    return whole.replace(from, whole.find(close) + close.size() - from, statements);
}

std::string sgmlTransaction(const std::string& date, const std::string& amount, const std::string& fitId,
                            const std::string& checkNo, const std::string& name) {
    std::string t =
        "<STMTTRN>\r\n<TRNTYPE>OTHER\r\n<DTPOSTED>" + date + "\r\n<TRNAMT>" + amount + "\r\n<FITID>" + fitId + "\r\n";
    // Without a check number the element is left out altogether, not written empty.
    if (!checkNo.empty()) t += "<CHECKNUM>" + checkNo + "\r\n";
    return t + "<NAME>" + name + "\r\n</STMTTRN>\r\n";
}

}  // namespace qrvtest
