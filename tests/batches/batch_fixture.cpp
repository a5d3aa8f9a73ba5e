/*
 * Builds the small company that the batch tests run against and gives them helpers to write and
 * read its records. SetUp first points the process-wide globals at the scratch folder and only
 * then writes records, since the inserts go to the company those globals name; TearDown puts the
 * globals back so the next test starts clean. Test data is written through LocalRecord, and the
 * readers walk a key until it runs out or its value changes. Row counts go through a separate
 * SQLite connection, and refused writes last until they are dropped.
 */
#include "tests/batches/batch_fixture.h"

#include <sqlite3.h>

#include <memory>

#include "data/glfiscal.h"
#include "data/glmaster.h"
#include "data/systems.h"
#include "runtime/values/clock.h"
#include "runtime/records/database.h"
#include "runtime/values/date.h"
#include "runtime/records/local_record.h"
#include "runtime/records/number_holds.h"
#include "runtime/reports/preview.h"
#include "runtime/values/text.h"
#include "suite/records/equipment.h"
#include "suite/records/installation_files.h"
#include "suite/records/inventory.h"
#include "suite/records/jobcost.h"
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

// The fatal assertion needs a function returning void, and on failure it leaves just this helper.
// A caller goes on after a failed insert, with the failure recorded against the test.
template <class R, class F>
void insertRecord(F fill) {
    LocalRecord<R> r;
    fill(r.rec);
    ASSERT_EQ(r.file().tryInsert(), 0) << R::descriptor().fileName() << ": " << r.file().errorText();
}

struct AccountRow {
    const char* number;
    const char* description;
    const char* normal;
    uint8_t checking;
    uint8_t active;
};

// Two accounts are marked as checking, 1010 and 1020, and 6100 is the one inactive account. The
// third field is the normal side, D or C, passed to seedAccount as debitCredit.
const AccountRow kAccounts[] = {
    {"1010", "Operating Checking", "D", 1, 1},  {"1020", "Payroll Checking", "D", 1, 1},
    {"1200", "Accounts Receivable", "D", 0, 1}, {"1400", "Material Costs on Open Jobs", "D", 0, 1},
    {"2000", "Accounts Payable", "C", 0, 1},    {"3900", "Current Earnings", "C", 0, 1},
    {"4000", "Contract Income", "C", 0, 1},     {"4100", "Equipment Income", "C", 0, 1},
    {"5100", "Job Materials", "D", 0, 1},       {"6000", "Office Supplies", "D", 0, 1},
    {"6100", "Old Expense", "D", 0, 0},         {"6200", "Fuel", "D", 0, 1},
};

void writeSetup() {
    insertRecord<SYSTEMSRecord>([](SYSTEMSRecord& s) {
        s.COMPANYNAME = "Summit Ridge Builders";
        s.ADDRESS1 = "12 Quarry Lane";
        s.City = "Riverton";
        s.State = "WY";
        s.Zip = "82501";
        s.PHONE = "307-555-0100";
        s.CheckingAccount = "1010";
        s.APAccount = "2000";
        s.ARAccount = "1200";
        s.MaterialControl = "1400";
        s.IncomeControl = "4000";
        s.CurrentEarningsAccount = "3900";
        // The posting test relies on this number: its first posting must report journal 41.
        s.LastJournalNumber = 40;
        s.SetupNumber = Decimal::fromString("7.25");
        s.SetupDate = makeDate(1, 2, 2020);
    });
    const char* labels[] = {"JAN24", "FEB24", "MAR24"};
    // The month number serves as period number too, so labels[m - 1] gives period 2 the label
    // FEB24.
    for (int m = 1; m <= 3; ++m)
        insertRecord<GLFISCALRecord>([&](GLFISCALRecord& f) {
            f.FiscalPeriod = static_cast<uint16_t>(m);
            f.Description = monthName(m) + " 2024";
            f.FPLabel = labels[m - 1];
            f.BeginDate = makeDate(m, 1, 2024);
            f.EndDate = lastDayOfMonth(makeDate(m, 1, 2024));
            // Period 3 alone gets L, so March is locked while January and February stay open.
            f.Status = m == 3 ? "L" : "O";
        });
    // No balance rows are made for these accounts. A test that posts has to add them itself for
    // each account it touches.
    for (const AccountRow& a : kAccounts)
        seedAccount({.number = a.number,
                     .description = a.description,
                     .debitCredit = a.normal,
                     .active = a.active != 0,
                     .checking = a.checking != 0,
                     .balanceRows = false});
}

void writeSiblingRecords() {
    insertRecord<JCHEADERRecord>([](JCHEADERRecord& j) {
        j.JobID = "J100";
        j.JobName = "Main Street Office";
        j.Active = 1;
        j.IncomeAccount = "4000";
    });
    insertRecord<JCHEADERRecord>([](JCHEADERRecord& j) {
        j.JobID = "J200";
        j.JobName = "Mill Road Clinic";
        j.Active = 1;
        // This job is closed although still marked active, so the two flags differ in one record.
        j.Closed = 1;
    });
    insertRecord<JCCOSTRecord>([](JCCOSTRecord& c) {
        c.JobID = "J100";
        c.CodeTypeGroup = "100M";
        // The code is a composite of fixed widths: the job in 10 characters, the cost code in 10,
        // the type M, and three blanks, 24 in all. It has to agree with JobID and CodeTypeGroup
        // above.
        c.JobCostCode = padTo("J100", 10) + padTo("100", 10) + "M" + "   ";
        c.AccountNumber = "5100";
        c.Unit = "CY";
        c.Description = "Concrete";
    });
    insertRecord<EQHEADERRecord>([](EQHEADERRecord& e) {
        e.EQUIPMENTID = "EQ1";
        e.DESCRIPTION = "Wheel Loader";
        e.Active = 1;
        e.InternalIncomeAccount = "4100";
        e.RentalIncomeAccount = "4100";
    });
    insertRecord<EQCOSTRecord>([](EQCOSTRecord& c) {
        c.EquipmentID = "EQ1";
        c.CostCategory = "FUEL";
        c.Unit = "GAL";
        c.AccountNumber = "6200";
    });
    insertRecord<APVENDORRecord>([](APVENDORRecord& v) {
        v.VENDORID = 17;
        v.VENDORNAME = "Acme Supply";
        v.Address1 = "400 Main St";
        v.City = "Casper";
        v.State = "WY";
        v.Zip = "82601";
        v.VendorType = "V";
        v.Active = 1;
        v.DefaultAccount = "6000";
    });
    insertRecord<ARCUSTRecord>([](ARCUSTRecord& c) {
        c.CUSTOMERID = 5;
        c.CUSTOMERNAME = "Harbor Homes";
        c.Address1 = "9 Dock Rd";
        c.City = "Cody";
        c.State = "WY";
        c.Zip = "82414";
        c.Active = 1;
    });
    insertRecord<PREMPRecord>([](PREMPRecord& e) {
        e.EMPLOYEEID = 3;
        e.FirstName = "Dana";
        e.FULLNAME = "Dana Smith";
        e.Address1 = "77 Elm St";
        e.City = "Lander";
        e.State = "WY";
        e.Zip = "82520";
        e.Active = 1;
    });
}

}  // namespace

// Sets globals and the clock and writes no record, so a second process can call it on a folder
// that is already filled. Both folders are the same one, which keeps company and control files
// together.
void useBatchTestCompany(const std::string& folder, const std::string& user) {
    setDataFolder(folder);
    setControlFolder(folder);
    INIPATH.set(Str<255>(folder));
    USERID.set(Str<3>(user));
    COMPANYID.set(Str<5>("DEMO"));
    GLO_LOGUSERACTIVITY = 2;
    COSTCODELEN = 3;
    JOBIDLEN = 10;
    // Period and label have to match the first fiscal row, whose label is JAN24. The fixed clock
    // below also falls within that period.
    CURRENTFISCALPERIOD = 1;
    CURRENTFPLABEL.set(Str<5>("JAN24"));
    REPORTFILTER.set(Str<3000>());
    setFixedClock(makeDate(1, 15, 2024), makeTime(9, 30));
}

// The order matters: the folder must be set before the first insert, and USERID before signIn,
// which compares against it. ABC alone gets a NETUSER row here; a test that needs BOB signed in
// adds his.
void BatchTest::SetUp() {
    useBatchTestCompany(folder.path().string());
    writeSetup();
    writeSiblingRecords();
    insertRecord<USERFILERecord>([](USERFILERecord& u) {
        u.USERID = "ABC";
        u.FirstName = "Alice";
        u.LastName = "Brown";
        // ABC may post and BOB's row leaves the right unset. The test of the posting right
        // rewrites this field for each case.
        u.MayPostGL = 1;
    });
    insertRecord<USERFILERecord>([](USERFILERecord& u) {
        u.USERID = "BOB";
        u.FirstName = "Bob";
        u.LastName = "Owens";
    });
    signIn("ABC");
}

// The final "-" makes pdftotext write to standard output, which is the text captured here.
std::string pdfText(const std::string& path) { return test::runCommand({"pdftotext", "-layout", path, "-"}).output; }

// The test and the runtime share the sink, so the test can look at a preview after the procedure
// has handed it over. TearDown detaches it from the runtime.
std::shared_ptr<ScriptedPreviewSink> BatchTest::scriptPreviews() {
    auto sink = std::make_shared<ScriptedPreviewSink>();
    setPreviewSink(sink);
    GLO_PRINTPREVIEW = 1;
    return sink;
}

// Runs while the members still exist, so the refused writes are lifted before the scratch folder
// goes. The globals outlive the test object and would otherwise carry this company into the next
// test.
void BatchTest::TearDown() {
    setPreviewSink(nullptr);
    stopFailingWrites();
    clearFixedClock();
    GLO_LOGUSERACTIVITY = 0;
    USERID.set(Str<3>());
    COMPANYID.set(Str<5>());
    INIPATH.set(Str<255>());
    REPORTFILTER.set(Str<3000>());
    COSTCODELEN = 0;
    JOBIDLEN = 0;
    CURRENTFISCALPERIOD = 0;
    CURRENTFPLABEL.set(Str<5>());
}

// A non-empty activity stands for a posting in progress, as the posting tests use it. Leaving it
// empty just signs the user in.
void BatchTest::signIn(const std::string& user, const std::string& activity) {
    insertRecord<NETUSERRecord>([&](NETUSERRecord& n) {
        n.UserID = user;
        n.CompanyID = "DEMO";
        n.Company = "DEMO";
        n.Activity = activity;
        // The signed-in user's own row names this process, as the host's does; the others' stand for
        // other stations.
        if (sameText(user, USERID.get().str())) n.Process = thisHolder();
    });
}

void BatchTest::addBatch(uint16_t id, const std::string& description, const std::string& owner, uint8_t secure,
                         uint32_t sortId) {
    insertRecord<GLBATCHRecord>([&](GLBATCHRecord& b) {
        b.BATCHID = id;
        b.Description = description;
        b.UserID = owner;
        b.SECURE = secure;
        // Zero means no position was given and the batch number is used. Batch 3 without a
        // position sorts at 3, while addBatch(1, ..., 20) puts batch 1 at 20.
        b.SortID = sortId ? sortId : id;
    });
}

// The header goes in first because the insert fills in its GROUPID, which each line then copies.
// Debits and credits are not required to agree, so a test can store an unbalanced entry on
// purpose.
uint16_t BatchTest::addEntry(uint16_t batch, const std::string& description, const std::vector<Line>& lines,
                             bool instantCheck) {
    LocalRecord<GLTRANSGROUPRecord> g;
    // An entry holds its batch number as text, while the batch record holds it as a number. The
    // readers below convert in the same way before they compare.
    g.rec.BATCHID = std::to_string(batch);
    g.rec.FISCALPERIOD = 1;
    g.rec.FPLABEL = "JAN24";
    g.rec.DATE = makeDate(1, 10, 2024);
    g.rec.JournalID = "G/J";
    g.rec.AUTOASSIGNJOURNAL = 1;
    g.rec.Description = description;
    g.rec.INSTANTCHECK = instantCheck ? 1 : 0;
    Decimal debits, credits;
    // Any side other than 'D' counts as a credit. Lines of D 25.50 and C 25.00 give the header
    // totals 25.50 and 25.00.
    for (const Line& l : lines) (l.side == 'D' ? debits : credits) += Decimal::fromString(l.amount);
    g.rec.DEBITS = debits;
    g.rec.CREDITS = credits;
    // A fatal assertion cannot be used in a function that returns a value, so a failed insert is
    // recorded and the lines are still attempted.
    EXPECT_EQ(g.file().tryInsert(), 0) << g.file().errorText();
    int number = 0;
    for (const Line& l : lines)
        insertRecord<GLTRANSBRecord>([&](GLTRANSBRecord& t) {
            t.GROUPID = g.rec.GROUPID;
            t.AccountNumber = l.account;
            t.FISCALPERIOD = 1;
            t.FiscalPeriodLabel = "JAN24";
            t.JournalID = "G/J";
            // Line numbers start at 1 and follow the order of the vector, which lets a test find
            // its first line as lines(group)[0].
            t.LINENO = ++number;
            t.TRANSDATE = g.rec.DATE;
            t.ClearedStatus = "N";
            t.DETAILTYPE = "G/L Account";
            t.SubsidiaryID = "N";
            t.Description = description;
            t.CREDITDEBIT = std::string(1, l.side);
            t.AMOUNT = Decimal::fromString(l.amount);
            t.CheckNo = l.checkNo;
        });
    return g.rec.GROUPID;
}

// The key is whatever number identifies the noted record: the group number for "GLTG", the line's
// RECORDID for "GLTransB".
void BatchTest::addNote(const std::string& entity, uint32_t key, const std::string& heading) {
    insertRecord<NOTESRecord>([&](NOTESRecord& n) {
        n.FILENAME = entity;
        n.ENTITYID = std::to_string(key);
        n.HEADING = heading;
    });
}

// A missing batch fails the test but a record is still returned, so the caller's own comparison
// runs as well.
GLBATCHRecord BatchTest::batch(uint16_t id) {
    LocalRecord<GLBATCHRecord> b;
    b.rec.BATCHID = id;
    EXPECT_EQ(b.file().tryFetch("KEYBATCHID"), 0) << "batch " << id;
    return b.rec;
}

// No key value is given, so the walk starts at the lowest SortID and ends at the first read that
// fails.
std::vector<uint16_t> BatchTest::batchesInListOrder() {
    std::vector<uint16_t> out;
    LocalRecord<GLBATCHRecord> b;
    b.file().set("KeySortID");
    while (b.file().tryNext() == 0) out.push_back(b.rec.BATCHID);
    return out;
}

// Positions on the batch number and reads onward. The key continues into the next batch, so the
// comparison is what ends the walk: with batches 1 and 2 filled, entries(1) stops at the first
// entry of batch 2.
std::vector<GLTRANSGROUPRecord> BatchTest::entries(uint16_t batch) {
    std::vector<GLTRANSGROUPRecord> out;
    LocalRecord<GLTRANSGROUPRecord> g;
    g.rec.BATCHID = std::to_string(batch);
    g.file().setAt("KEYBATCHID");
    while (g.file().tryNext() == 0 && g.rec.BATCHID == std::to_string(batch)) out.push_back(g.rec);
    return out;
}

std::vector<GLTRANSBRecord> BatchTest::lines(uint16_t group) {
    std::vector<GLTRANSBRecord> out;
    LocalRecord<GLTRANSBRecord> t;
    t.rec.GROUPID = group;
    t.file().setAt("KEYGROUPID");
    while (t.file().tryNext() == 0 && t.rec.GROUPID == group) out.push_back(t.rec);
    // The group key is not relied on for the order within a group. Lines with equal numbers keep
    // the order in which they were read.
    std::stable_sort(out.begin(), out.end(), [](const GLTRANSBRecord& a, const GLTRANSBRecord& b) {
        return a.LINENO.value() < b.LINENO.value();
    });
    return out;
}

// Leaves out record and group numbers, so a copy can be compared with its original by content. A
// line without a side gives a blank instead of indexing an empty string.
std::vector<Line> BatchTest::lineSummary(uint16_t group) {
    std::vector<Line> out;
    for (const GLTRANSBRecord& t : lines(group))
        out.push_back({t.AccountNumber.str(), t.CREDITDEBIT.empty() ? ' ' : t.CREDITDEBIT.str()[0],
                       t.AMOUNT.value().toString(), t.CheckNo.str()});
    return out;
}

std::vector<std::string> BatchTest::notesOf(const std::string& entity, uint32_t key) {
    std::vector<std::string> out;
    LocalRecord<NOTESRecord> n;
    n.rec.FILENAME = entity;
    n.rec.ENTITYID = std::to_string(key);
    n.file().setAt("KEYENTITYID");
    // Both parts are compared because an entry and a line may have the same number, and their
    // notes differ only in the entity name.
    while (n.file().tryNext() == 0 && n.rec.FILENAME == entity && n.rec.ENTITYID == std::to_string(key))
        out.push_back(n.rec.HEADING.str());
    return out;
}

// A connection of the test's own beside the program's. It waits for a lock rather than failing: a
// procedure's thread may still be closing its own connection when the test looks.
sqlite3* BatchTest::openCompanyDatabase() {
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open((folder.path() / kCompanyDatabaseName).c_str(), &db), SQLITE_OK);
    // The time is in milliseconds, so a lock is waited for up to ten seconds. The caller owns the
    // connection and has to close it.
    sqlite3_busy_timeout(db, 10000);
    return db;
}

// Returns -1 when the count cannot be read, for instance when the table does not exist yet, which
// keeps that case apart from an empty table. The name is joined into the SQL because SQLite cannot
// bind a table name.
long long BatchTest::rowCount(const char* table) {
    sqlite3* db = openCompanyDatabase();
    sqlite3_stmt* st = nullptr;
    long long n = -1;
    if (sqlite3_prepare_v2(db, ("SELECT count(*) FROM " + std::string(table)).c_str(), -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
        n = sqlite3_column_int64(st, 0);
    // The statement must be finalized before the close, since sqlite3_close refuses a connection
    // with open statements. Finalizing a null statement does nothing, which covers a failed
    // prepare.
    sqlite3_finalize(st);
    sqlite3_close(db);
    return n;
}

// Returns the texts in record-number order. A log row of another area fails the test here, even if
// its text would match.
std::vector<std::string> BatchTest::logTexts() {
    std::vector<std::string> out;
    LocalRecord<USERLOGRecord> l;
    l.file().set("KEYRECORDID");
    while (l.file().tryNext() == 0) {
        EXPECT_EQ(l.rec.Area, "GL Transactions");
        out.push_back(l.rec.Text.str());
    }
    return out;
}

// Several refusals can stand at once; each is held by its own object in the vector. The condition
// is SQL over the OLD or NEW row, such as "OLD.BATCHID = 5".
void BatchTest::failWrites(const std::string& table, const std::string& operation, const std::string& when) {
    refusedWrites_.push_back(
        std::make_unique<RefusedWrites>((folder.path() / kCompanyDatabaseName).string(), table, operation, when));
}

// Destroying the objects is what lets the writes through again, and it lifts all of them together.
void BatchTest::stopFailingWrites() { refusedWrites_.clear(); }

}  // namespace qrvtest
