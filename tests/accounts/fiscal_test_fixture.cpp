#include "tests/accounts/fiscal_test_fixture.h"

#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "data/glfiscal.h"
#include "data/glmaster.h"
#include "data/gltrans.h"
#include "data/systems.h"
#include "ledger/balance_rows.h"
#include "runtime/records/database.h"
#include "runtime/values/date.h"
#include "runtime/records/file_manager.h"
#include "suite/records/installation_files.h"
#include "suite/services/session_globals.h"

namespace qrvtest {

using namespace qrv;

namespace {

const std::map<std::string, std::string> kAccounts = {{"1000", "250.00"}, {"4000", "-75.50"}};

template <class R, class F>
void insertRecord(F fill) {
    auto rec = std::make_unique<R>();
    fill(*rec);
    ASSERT_EQ(access(*rec).tryInsert(), 0);
    releaseAccess(rec.get());
}

}  // namespace

void FiscalCalendarTest::SetUp() {
    setDataFolder(folder.path().string());
    setControlFolder(folder.path().string());
    INIPATH.set(Str<255>(folder.path().string()));
    USERID.set(Str<3>("ABC"));
    GLO_LOGUSERACTIVITY = 2;
    CURRENTFISCALPERIOD = 0;
    CURRENTFPLABEL.set(Str<5>());
    insertRecord<SYSTEMSRecord>([](SYSTEMSRecord& s) { s.LastJournalNumber = 5; });
    for (const auto& [number, beginning] : kAccounts) {
        insertRecord<GLMASTERRecord>([&](GLMASTERRecord& m) {
            m.AccountNumber = number;
            m.BeginningBalance = Decimal::fromString(beginning);
        });
    }
}

void FiscalCalendarTest::TearDown() {
    GLO_LOGUSERACTIVITY = 0;
    USERID.set(Str<3>());
    INIPATH.set(Str<255>());
    access(GLF).close();
}

void FiscalCalendarTest::addMonths(int count, const std::string& status) {
    const int first = static_cast<int>(periods().size());
    for (int i = first; i < first + count; ++i) {
        insertRecord<GLFISCALRecord>([&](GLFISCALRecord& f) {
            const Date begin = qrv::addMonths(makeDate(1, 1, 2024), i);
            f.Description = monthAbbrev(monthOf(begin)) + " " + std::to_string(yearOf(begin));
            f.FPLabel = "P" + std::to_string(i + 1);
            f.BeginDate = begin;
            f.EndDate = lastDayOfMonth(begin);
            f.Quarter = static_cast<uint8_t>((monthOf(begin) - 1) / 3 + 1);
            f.Status = status;
        });
    }
    ASSERT_TRUE(addBalanceRowsForNewPeriods().ok());
}

void FiscalCalendarTest::addPeriodNumbered(int number, const std::string& description) {
    insertRecord<GLFISCALRecord>([&](GLFISCALRecord& f) {
        f.FiscalPeriod = static_cast<uint16_t>(number);
        f.Description = description;
        f.FPLabel = "DEC24";
        f.BeginDate = makeDate(12, 1, 2024);
        f.EndDate = makeDate(12, 31, 2024);
        f.Quarter = 4;
        f.Status = "O";
    });
}

void FiscalCalendarTest::startInTheFirstOfThreePeriods() {
    addMonths(3);
    setRights(true, true);
    setStoredCurrentPeriod(1, "P1");
    CURRENTFISCALPERIOD = 1;
    CURRENTFPLABEL.set(Str<5>("P1"));
}

void FiscalCalendarTest::expectNoPeriodNumberLeft(TestDriver& ui) {
    ASSERT_TRUE(ui.showsMessage());
    const std::string text = ui.message().text;
    EXPECT_EQ(text.rfind("no number above 65535 is left", 0), 0u) << text;
    const std::string step = " Autoincrementing GLFiscal";
    EXPECT_TRUE(text.size() > step.size() && text.compare(text.size() - step.size(), step.size(), step) == 0) << text;
    ui.answer("&OK");
    EXPECT_FALSE(ui.finished());
    ui.press("?Cancel");
    ASSERT_TRUE(ui.finished());
}

void FiscalCalendarTest::addPostedLine(int period) {
    insertRecord<GLTRANSRecord>([&](GLTRANSRecord& t) {
        t.AccountNumber = "1000";
        t.FiscalPeriod = period;
        t.Posted = 1;
    });
}

void FiscalCalendarTest::removePostedLines() {
    auto t = std::make_unique<GLTRANSRecord>();
    FileManager& f = access(*t);
    f.setRecordOrder();
    while (f.tryNext() == 0) ASSERT_EQ(f.tryDeleteRecord(), 0);
    releaseAccess(t.get());
}

void FiscalCalendarTest::setRights(bool maintain, bool setCurrent) {
    insertRecord<USERFILERecord>([&](USERFILERecord& u) {
        u.USERID = "ABC";
        u.MaintainFiscalPeriods = maintain;
        u.SetCurrentPeriod = setCurrent;
    });
}

void FiscalCalendarTest::setStoredCurrentPeriod(int period, const std::string& label) {
    auto s = std::make_unique<SYSTEMSRecord>();
    FileManager& f = access(*s);
    f.setRecordOrder();
    ASSERT_EQ(f.tryNext(), 0);
    s->CurrentFiscalPeriod = period;
    s->CurrentFPLabel = label;
    ASSERT_EQ(f.tryUpdate(), 0);
    releaseAccess(s.get());
}

std::vector<FiscalCalendarTest::PeriodRow> FiscalCalendarTest::periods() {
    std::vector<PeriodRow> out;
    GLFISCALRecord f;
    access(f).set("KEYFISCALPERIODUP");
    while (access(f).tryNext() == 0)
        out.push_back({f.FiscalPeriod, f.Description.str(), f.FPLabel.str(), f.Status.str(), f.BeginDate, f.EndDate,
                       f.Quarter, f.YEAREND});
    releaseAccess(&f);
    return out;
}

std::vector<std::string> FiscalCalendarTest::logTexts() {
    std::vector<std::string> out;
    USERLOGRecord l;
    access(l).set("KEYRECORDID");
    while (access(l).tryNext() == 0) {
        EXPECT_EQ(l.Area, "GL Fiscal Periods");
        out.push_back(l.Text.str());
    }
    releaseAccess(&l);
    return out;
}

std::string FiscalCalendarTest::iniText() {
    std::ifstream in(folder.path() / "Quorvel.ini");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void FiscalCalendarTest::expectBalanceRowsComplete() {
    std::vector<int> numbers;
    for (const PeriodRow& p : periods()) numbers.push_back(p.number);
    for (const auto& [account, beginning] : kAccounts) {
        GLBALRecord b;
        b.AccountNumber = account;
        access(b).setAt("KEYACCOUNTFP");
        std::vector<int> seen;
        Decimal running = Decimal::fromString(beginning);
        while (access(b).tryNext() == 0 && b.AccountNumber == account) {
            seen.push_back(b.FiscalPeriod);
            running = running + b.Balance.value();
            EXPECT_EQ(b.RunningBalance.value(), running) << account << " period " << b.FiscalPeriod;
        }
        releaseAccess(&b);
        EXPECT_EQ(seen, numbers) << "balance rows of " << account;
    }
}

}  // namespace qrvtest
