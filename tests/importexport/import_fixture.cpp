/*
 * Builds a small, fully known company in a scratch folder before each test and clears the session
 * globals after it. SetUp first points the program at the folder, then sets the session and the
 * clock, and last seeds the rows that the expected values in the tests rest on. The remaining
 * helpers write input files into a second folder and read back what an import left in a batch, as
 * records or as short strings.
 */
#include "tests/importexport/import_fixture.h"

#include <fstream>
#include <sstream>

#include "data/systems.h"
#include "ledger/batch_entries.h"
#include "runtime/values/clock.h"
#include "runtime/records/database.h"
#include "runtime/values/date.h"
#include "runtime/records/local_record.h"
#include "runtime/values/text.h"
#include "suite/records/equipment.h"
#include "suite/records/installation_files.h"
#include "suite/records/jobcost.h"
#include "suite/records/payroll.h"
#include "suite/services/session_globals.h"
#include "support/ledger_company.h"

namespace qrvtest {

using namespace qrv;

void ImportTest::SetUp() {
    // The folders are set before anything is seeded, so that the rows below land in this test's
    // own company.
    setDataFolder(folder.path().string());
    setControlFolder(folder.path().string());
    INIPATH.set(Str<255>(folder.path().string()));
    USERID.set(Str<3>("ABC"));
    COMPANYID.set(Str<5>("DEMO"));
    COSTCODELEN = 3;
    CURRENTFISCALPERIOD = 1;
    CURRENTFPLABEL.set(Str<5>("JAN24"));
    GENERIC = 0;
    // A line without a date gets this day, so tests can expect January 15, 2024 whenever they run.
    setFixedClock(makeDate(1, 15, 2024), makeTime(9, 30));
    seedMonthlyPeriods(2024, 3);
    // Account 7777 is left out on purpose: tests use it as the account that is not found.
    for (const char* account : {"1010", "2000", "4000", "5100", "6000", "6200", "9999"}) seedAccount(account);
    seedRecord<SYSTEMSRecord>([](SYSTEMSRecord& s) {
        s.COMPANYNAME = "Summit Ridge Builders";
        s.MissingAccounts = "9999";
    });
    seedRecord<JCHEADERRecord>([](JCHEADERRecord& j) {
        j.JobID = "J100";
        j.JobName = "Main Street Office";
        j.Active = 1;
    });
    seedRecord<JCCOSTRecord>([](JCCOSTRecord& c) {
        c.JobID = "J100";
        c.CodeTypeGroup = "100L";
        // The key joins job, code and type at fixed widths of 10, 10 and 4, which makes 24
        // characters.
        c.JobCostCode = padTo("J100", 10) + padTo("100", 10) + "L   ";
        c.AccountNumber = "5100";
        c.Unit = "HR";
    });
    seedRecord<EQHEADERRecord>([](EQHEADERRecord& e) {
        e.EQUIPMENTID = "EQ1";
        e.DESCRIPTION = "Wheel Loader";
        e.Active = 1;
    });
    seedRecord<EQCOSTRecord>([](EQCOSTRecord& c) {
        c.EquipmentID = "EQ1";
        c.CostCategory = "FUEL";
        c.Unit = "GAL";
        c.AccountNumber = "6200";
    });
    seedRecord<PREMPRecord>([](PREMPRecord& e) {
        e.EMPLOYEEID = 3;
        e.FULLNAME = "Dana Smith";
        e.PayRate = Decimal::fromString("25.00");
    });
    // No pay rate is set, so hours of this employee leave an amount at zero.
    seedRecord<PREMPRecord>([](PREMPRecord& e) {
        e.EMPLOYEEID = 4;
        e.FULLNAME = "Lee Park";
    });
    seedRecord<USERFILERecord>([](USERFILERecord& u) { u.USERID = "ABC"; });
    seedBatch({.id = 7});
}

// These globals outlive the fixture object, so without this a later test in the same process would
// start with this session's user, company and period.
void ImportTest::TearDown() {
    clearFixedClock();
    USERID.set(Str<3>());
    COMPANYID.set(Str<5>());
    INIPATH.set(Str<255>());
    COSTCODELEN = 0;
    CURRENTFISCALPERIOD = 0;
    CURRENTFPLABEL.set(Str<5>());
    GENERIC = 0;
}

// Binary mode keeps line ends, zero bytes and other bytes exactly as the test wrote them.
std::filesystem::path ImportTest::userFile(const std::string& name, const std::string& text) {
    const std::filesystem::path file = outputs.path() / name;
    std::ofstream out(file, std::ios::binary);
    out << text;
    return file;
}

std::string ImportTest::fileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<GLTRANSGROUPRecord> ImportTest::entries(uint16_t batch) { return entriesOfBatch(batch); }

std::vector<GLTRANSBRecord> ImportTest::lines(uint16_t group) { return linesOfEntry(group); }

// The sign shows in the side and not in the amount: an imported -25.00 on 1010 reads "1010 C
// 25.00".
std::vector<std::string> ImportTest::lineSummary(uint16_t group) {
    std::vector<std::string> out;
    for (const GLTRANSBRecord& l : lines(group))
        out.push_back(clip(l.AccountNumber.str()) + " " + l.CREDITDEBIT.str() + " " + l.AMOUNT.value().toString(2));
    return out;
}

// The account may be blank, which makes a name still without a translation.
void ImportTest::addConversionRow(const std::string& name, const std::string& account) {
    seedRecord<PRTIMXRecord>([&](PRTIMXRecord& r) {
        r.PRLIMITID = 99999;
        r.ImportCode = name;
        r.GLAccount = account;
    });
}

}  // namespace qrvtest
