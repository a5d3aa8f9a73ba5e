/*
 * Gives every loans and assets test the same small company in a folder of its own, and the helpers
 * to add to it and read it back. SetUp points the program's globals at that folder, fixes the
 * clock and only then writes the ledger, parties and batches. The add helpers write through the
 * program's own record layer, as do most of the readers, while the row count goes to the SQLite
 * file directly. TearDown puts the shared globals back, since they outlive a single test.
 */
#include "tests/assets_loans/loans_fixture.h"

#include <sqlite3.h>

#include "assets_loans/loan_schedule.h"
#include "data/gldepr.h"
#include "data/glbatch.h"
#include "data/systems.h"
#include "runtime/values/clock.h"
#include "runtime/records/database.h"
#include "runtime/values/date.h"
#include "runtime/records/local_record.h"
#include "runtime/reports/preview.h"
#include "runtime/values/text.h"
#include "suite/records/installation_files.h"
#include "suite/records/equipment.h"
#include "suite/records/notes.h"
#include "suite/records/payables.h"
#include "suite/records/payroll.h"
#include "suite/records/receivables.h"
#include "suite/services/call_globals.h"
#include "suite/services/report_globals.h"
#include "suite/services/session_globals.h"
#include "support/ledger_company.h"
#include "support/run_command.h"

namespace qrvtest {

using namespace qrv;

namespace {

// The fill callback writes into a record local to this call. A failed ASSERT leaves only this
// helper: the test is marked failed, but the caller goes on to its next insert.
template <class R, class F>
void insertRecord(F fill) {
    LocalRecord<R> r;
    fill(r.rec);
    ASSERT_EQ(r.file().tryInsert(), 0) << R::descriptor().fileName() << ": " << r.file().errorText();
}

void writeCompany() {
    seedMonthlyPeriods(2024, 12);
    for (const char* account : {"1010", "1200", "1210", "1300", "1500", "1510", "1520", "2000", "2010", "2500", "3900",
                                "4500", "6500", "6600", "7000"})
        seedAccount(account);
    seedSetup("3900", 40);
    // The company record is changed in place, not inserted, so it must already exist when this
    // runs. The first record in file order is read, and the fields not assigned below keep their
    // seeded values.
    LocalRecord<SYSTEMSRecord> s;
    s.file().setRecordOrder();
    ASSERT_EQ(s.file().tryNext(), 0);
    s.rec.COMPANYNAME = "Summit Ridge Builders";
    s.rec.APAccount = "2000";
    s.rec.APAccount2 = "2010";
    s.rec.ARAccount = "1200";
    s.rec.NextARInvoice = 1001;
    ASSERT_EQ(s.file().tryUpdate(), 0);
    // The global holds the same name as the stored record, so code reading either one sees the
    // same company.
    COMPANYNAME.set(Str<50>("Summit Ridge Builders"));
}

void writeParties() {
    insertRecord<APVENDORRecord>([](APVENDORRecord& v) {
        v.VENDORID = 17;
        v.VENDORNAME = "Acme Equipment Finance";
        v.TermsText = "Net 30";
        v.TermsType = 'N';
        v.TermsDays = 30;
        v.Active = 1;
    });
    // Unlike vendor 17, this one has type 'D' terms and an Account1 of its own, 2010, which is
    // also the company's APAccount2. Tests can thus tell a vendor's account from the company's
    // 2000.
    insertRecord<APVENDORRecord>([](APVENDORRecord& v) {
        v.VENDORID = 18;
        v.VENDORNAME = "Bank of Riverton";
        v.TermsText = "10th Next";
        v.TermsType = 'D';
        v.TermsDays = 10;
        v.Account1 = "2010";
        v.Active = 1;
    });
    insertRecord<ARCUSTRecord>([](ARCUSTRecord& c) {
        c.CUSTOMERID = 5;
        c.CUSTOMERNAME = "Harbor Homes";
        c.TermsText = "Net 30";
        c.TermsType = 'N';
        c.TermsDays = 30;
        c.IncomeAccount = "4500";
        c.Active = 1;
    });
    insertRecord<PREMPRecord>([](PREMPRecord& e) {
        e.EMPLOYEEID = 3;
        e.FULLNAME = "Dana Smith";
        e.Active = 1;
    });
    insertRecord<APBATCHRecord>([](APBATCHRecord& b) {
        b.BATCHID = 1;
        b.DESCRIPTION = "Loan payments";
    });
    insertRecord<APBATCHRecord>([](APBATCHRecord& b) {
        b.BATCHID = 2;
        b.DESCRIPTION = "Monthly rent";
        b.Repeating = 1;
    });
    insertRecord<ARBATCHRecord>([](ARBATCHRecord& b) {
        b.BATCHID = 1;
        b.DESCRIPTION = "Loan billings";
    });
    // Batch 2 names its own account, 1210, where batch 1 leaves it blank; the company's ARAccount
    // is 1200, so the two cases give different figures to check.
    insertRecord<ARBATCHRecord>([](ARBATCHRecord& b) {
        b.BATCHID = 2;
        b.DESCRIPTION = "Notes";
        b.Account = "1210";
    });
    insertRecord<GLBATCHRecord>([](GLBATCHRecord& b) {
        b.BATCHID = 6;
        b.Description = "Accruals";
        b.UserID = "ABC";
        b.SortID = 6;
    });
    insertRecord<GLBATCHRecord>([](GLBATCHRecord& b) {
        b.BATCHID = 7;
        b.Description = "Monthly depreciation";
        b.UserID = "ABC";
        b.SortID = 7;
    });
    insertRecord<USERFILERecord>([](USERFILERecord& u) {
        u.USERID = "ABC";
        u.MayPostGL = 1;
    });
}

}  // namespace

// The folders must be set before anything is written, because the seeding below opens its files
// through them.
void LoansTest::SetUp() {
    setDataFolder(folder.path().string());
    setControlFolder(folder.path().string());
    INIPATH.set(Str<255>(folder.path().string()));
    USERID.set(Str<3>("ABC"));
    COMPANYID.set(Str<5>("DEMO"));
    GLO_LOGUSERACTIVITY = 2;
    CURRENTFISCALPERIOD = 1;
    CURRENTFPLABEL.set(Str<5>("JAN24"));
    REPORTFILTER.set(Str<3000>());
    // The fixed day lies in the current period, JAN24, and equals the default first due date in
    // addLoan. Moving one without the others changes what is due "today" in the tests.
    setFixedClock(makeDate(1, 15, 2024), makeTime(9, 30));
    writeCompany();
    writeParties();
}

// The preview sink is dropped here so that a later test can't reach this test's script.
// GLO_PRINTPREVIEW goes back to 1, not 0.
void LoansTest::TearDown() {
    setPreviewSink(nullptr);
    clearFixedClock();
    GLO_LOGUSERACTIVITY = 0;
    GLO_PRINTPREVIEW = 1;
    USERID.set(Str<3>());
    COMPANYID.set(Str<5>());
    INIPATH.set(Str<255>());
    REPORTFILTER.set(Str<3000>());
    CURRENTFISCALPERIOD = 0;
    CURRENTFPLABEL.set(Str<5>());
}

// Returns the LOANID held by the record after its insert. Failures are reported with EXPECT
// because gtest's ASSERT can't be used in a function that returns a value.
uint32_t LoansTest::addLoan(const LoanSeed& seed, bool withSchedule) {
    LocalRecord<GLLOANRecord> l;
    l.rec.Type = seed.type;
    l.rec.Description = seed.description;
    l.rec.VENDORID = seed.vendor;
    l.rec.CUSTOMERID = seed.customer;
    l.rec.EMPLOYEEID = seed.employee;
    l.rec.LoanAccount = seed.loanAccount;
    l.rec.InterestAccount = seed.interestAccount;
    l.rec.LOANAMOUNT = Decimal::fromString(seed.amount);
    l.rec.INTERESTRATE = Decimal::fromString(seed.rate);
    l.rec.MONTHLYPAYMENT = Decimal::fromString(seed.payment);
    l.rec.TERMINMONTHS = static_cast<uint16_t>(seed.term);
    l.rec.LOANDATE = makeDate(12, 15, 2023);
    // A day of zero marks a date the seed left out; the loan then falls due first on 1/15/2024,
    // one month after its loan date.
    l.rec.DUEDATE = seed.first.day ? seed.first : makeDate(1, 15, 2024);
    l.rec.LoanNumber = seed.loanNumber;
    l.rec.BATCHID = seed.batch;
    EXPECT_EQ(l.file().tryInsert(), 0) << l.file().errorText();
    // This has to follow the insert, so that the schedule is built from the record as stored, with
    // its LOANID.
    if (withSchedule) { EXPECT_TRUE(CreatePaymentSchedule(l.rec)); }
    return l.rec.LOANID;
}

// Reads the loan afresh from the file, so a test sees what was saved and not a copy it holds.
GLLOANRecord LoansTest::loan(uint32_t id) {
    LocalRecord<GLLOANRecord> l;
    l.rec.LOANID = id;
    EXPECT_EQ(l.file().tryFetch("KEYLOANID"), 0);
    return l.rec;
}

std::vector<GLAMORTRecord> LoansTest::schedule(uint32_t loanId) {
    std::vector<GLAMORTRecord> rows;
    LocalRecord<GLAMORTRecord> r;
    r.rec.LOANID = loanId;
    // Reading starts at the loan's place in the key and stops at the first row of another loan;
    // without that check it would run on into the next loan's rows. A loan with no schedule gives
    // an empty vector.
    r.file().setAt("KEYLOANID");
    while (r.file().tryNext() == 0 && r.rec.LOANID == loanId) rows.push_back(r.rec);
    return rows;
}

void LoansTest::addAsset(const AssetSeed& seed) {
    insertRecord<EQHEADERRecord>([&](EQHEADERRecord& e) {
        e.EQUIPMENTID = seed.id;
        e.DESCRIPTION = seed.description;
        e.CLASSCODE = seed.classCode;
        e.DepreciationMethod = static_cast<uint8_t>(seed.method);
        e.ChargeType = seed.chargeType;
        e.ChargeAccount = seed.chargeAccount;
        e.ChargeCategory = seed.chargeCategory;
        e.AssetAccount = seed.assetAccount;
        e.PURCHASEVALUE = Decimal::fromString(seed.cost);
        e.SALVAGEVALUE = Decimal::fromString(seed.salvage);
        // The seed's months go in unconverted, whatever the field's name suggests: 60 is stored as
        // 60, not 5.
        e.DEPRECIATIONYEARS = static_cast<uint16_t>(seed.months);
        e.PURCHASEDATE = seed.purchased;
        e.SALEDATE = seed.sold;
        e.Active = 1;
    });
}

uint32_t LoansTest::addDepreciationLine(const std::string& asset, Date date, const std::vector<std::string>& v) {
    LocalRecord<GLDEPRRecord> d;
    d.rec.EquipmentID = asset;
    d.rec.Date = date;
    // The order here fixes the meaning of the caller's list: amount then value for each of the
    // three methods. {"100.00", "1100.00"} fills SLAMOUNT and SLVALUE and leaves the other four
    // alone; entries past the sixth are ignored.
    Dec<15, 2>* fields[] = {&d.rec.SLAMOUNT, &d.rec.SLVALUE,   &d.rec.SYAMOUNT,
                            &d.rec.SYVALUE,  &d.rec.DDBAMOUNT, &d.rec.DDBVALUE};
    for (size_t i = 0; i < v.size() && i < std::size(fields); ++i) *fields[i] = Decimal::fromString(v[i]);
    EXPECT_EQ(d.file().tryInsert(), 0) << d.file().errorText();
    return d.rec.RecordID;
}

// The key is text, so callers pass a numeric id through std::to_string. The date comes from the
// fixed clock.
void LoansTest::addNote(const std::string& entity, const std::string& key, const std::string& heading,
                        const std::string& equipment) {
    insertRecord<NOTESRecord>([&](NOTESRecord& n) {
        n.FILENAME = entity;
        n.ENTITYID = key;
        n.HEADING = heading;
        n.EquipmentID = equipment;
        n.Date = today();
    });
}

// Counts over a separate read-only connection, so only committed rows are seen and the count can't
// create the file. The table name is joined into the SQL because SQLite can't bind an identifier.
long long LoansTest::rowCount(const char* table) {
    sqlite3* db = nullptr;
    const std::string path = (folder.path() / "company.sqlite").string();
    EXPECT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    long long n = -1;
    if (sqlite3_prepare_v2(db, ("SELECT COUNT(*) FROM " + std::string(table)).c_str(), -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
        n = sqlite3_column_int64(st, 0);
    else n = 0;  // a table never written is not made yet
    // The statement goes first, as sqlite3_close refuses a connection with statements still open.
    // After a failed prepare it is null, which sqlite3_finalize accepts.
    sqlite3_finalize(st);
    sqlite3_close(db);
    return n;
}

std::vector<std::string> LoansTest::logTexts() {
    std::vector<std::string> texts;
    LocalRecord<USERLOGRecord> l;
    l.file().setRecordOrder();
    while (l.file().tryNext() == 0) texts.push_back(clip(l.rec.Text.str()));
    return texts;
}

// The caller gets the very sink that is installed, so answers it scripts afterwards reach the
// preview. Call this before the report runs.
std::shared_ptr<ScriptedPreviewSink> LoansTest::scriptPreviews() {
    auto sink = std::make_shared<ScriptedPreviewSink>();
    setPreviewSink(sink);
    GLO_PRINTPREVIEW = 1;
    return sink;
}

// The final "-" sends the text to standard output, and -layout keeps figures in their printed
// columns. The exit status isn't looked at, so a failed conversion shows up as missing text.
std::string pdfText(const std::string& path) { return test::runCommand({"pdftotext", "-layout", path, "-"}).output; }

}  // namespace qrvtest
