/*
 * Builds the stored data and session that a consolidated statement test prints from, then drives
 * the print through the list window. The format and its companies come first, then its lines, then
 * the print format, since each step refers to what the earlier ones stored. Lines link by group
 * id: a master line returns its id and a total line takes such ids as members. The session values,
 * clock, preview sink and gathering state are shared beyond the fixture, so they are set before
 * each statement is built and partly reset on teardown.
 */
#include "tests/multicompany/consolidated_format.h"

#include "data/glcgroup.h"
#include "ledger/multicompany_model_check.h"
#include "multicompany/gathering_state.h"
#include "multicompany/multicompany_model.h"
#include "runtime/values/clock.h"
#include "runtime/values/date.h"
#include "runtime/records/local_record.h"
#include "runtime/reports/preview.h"
#include "suite/services/call_globals.h"
#include "suite/services/report_globals.h"
#include "suite/services/session_globals.h"
#include "suite/services/procedure_registry.h"
#include "suite/services/queues.h"
#include "support/test_driver.h"
#include "tests/multicompany/company_group.h"

namespace qrvtest {

using namespace qrv;

void ConsolidatedPrintingTest::prepare(const std::vector<std::string>& companies, int currentPeriod, Date today) {
    setPreviewSink(preview);
    USERID.set(Str<3>("ABC"));
    COMPANYNAME.set(Str<50>("Operating Co."));
    GLO_PRINTPREVIEW = 1;
    CURRENTFISCALPERIOD = currentPeriod;
    setFixedClock(today, makeTime(10, 30));
    // The instance outlives a test, so a gathering left by an earlier one must not serve this
    // one's Print.
    GatheringState::instance().clear();
    addUser("ABC");
    storeMultiCompanyFormat(kFormat, "Group");
    for (const std::string& company : companies) ASSERT_TRUE(addCompanyToFormat(kFormat, company).ok());
}

void ConsolidatedPrintingTest::TearDown() {
    EXPECT_EQ(multiCompanyModelBreaches(), std::vector<std::string>{});
    setPreviewSink(nullptr);
    clearFixedClock();
    REPORTFILTER.set(Str<3000>());
}

void ConsolidatedPrintingTest::heading(const char* text, bool incomeStatement) {
    LocalRecord<GLCGROUPRecord> g;
    g.rec.StatementID = kFormat;
    g.rec.TYPE = "H";
    g.rec.HEADINGTYPE = "L";
    g.rec.Description = text;
    g.rec.STATEMENTSTART = incomeStatement ? 1 : 0;
    ASSERT_EQ(g.file().tryInsert(), 0);
}

uint16_t ConsolidatedPrintingTest::master(const char* text, bool credit,
                                          const std::vector<std::pair<std::string, std::string>>& companyAccounts) {
    LocalRecord<GLCGROUPRecord> g;
    g.rec.StatementID = kFormat;
    g.rec.TYPE = "M";
    g.rec.Description = text;
    g.rec.CREDITDEBIT = credit ? "C" : "D";
    // EXPECT rather than ASSERT, because ASSERT needs a void function and this one returns the id.
    EXPECT_EQ(g.file().tryInsert(), 0);
    for (const auto& [company, account] : companyAccounts)
        EXPECT_TRUE(addMultiCompanyAccount(g.rec.GROUPID, account, company).ok());
    // The id is never set here; it is read from the record only after the insert.
    return g.rec.GROUPID;
}

// Members must already be stored. With revenue of 5,500 credit and costs of 1,400 debit, a credit
// total prints 4,100.
void ConsolidatedPrintingTest::total(const char* text, bool credit, const std::vector<uint16_t>& members) {
    LocalRecord<GLCGROUPRecord> g;
    g.rec.StatementID = kFormat;
    g.rec.TYPE = "T";
    g.rec.Description = text;
    g.rec.CREDITDEBIT = credit ? "C" : "D";
    g.rec.INDENT = 1;
    ASSERT_EQ(g.file().tryInsert(), 0);
    for (uint16_t m : members) ASSERT_TRUE(addMultiCompanyItemMember(g.rec.GROUPID, m).ok());
}

void ConsolidatedPrintingTest::storePrintFormat(const std::function<void(GLLIMITSRecord&)>& settings) {
    LocalRecord<GLLIMITSRecord> set;
    set.rec.REPORT = "MC Financial Statement";
    set.rec.ReportTitle = "Group Statement";
    set.rec.USERID = "ABC";
    set.rec.TYPEINCOME = kFormat;
    set.rec.BUDGETCOMPARE = "M";
    // Applied after the defaults, so a caller can override any of them, such as the title for a
    // second print format.
    settings(set.rec);
    ASSERT_EQ(set.file().tryInsert(), 0);
}

void ConsolidatedPrintingTest::changePrintFormat(const std::function<void(GLLIMITSRecord&)>& settings) {
    LocalRecord<GLLIMITSRecord> set;
    set.file().setRecordOrder();
    // Takes the first print format in record order, so later ones stay untouched.
    ASSERT_EQ(set.file().tryNext(), 0);
    settings(set.rec);
    ASSERT_EQ(set.file().tryUpdate(), 0);
}

std::vector<std::string> ConsolidatedPrintingTest::gatherAndPrint() {
    auto rows = std::make_shared<std::vector<std::string>>();
    // Counted beforehand because one test may print several times into the same sink.
    const size_t shown = preview->shown().size();
    auto ui = TestDriver::start([rows] {
        ProcedureRegistry::instance().call("BROWSEMCGLFINANCIALLIMITS");
        auto q = RXQUEUE.lock();
        for (const RxQueueRow& r : *q) rows->push_back(r.Line.str());
    });
    ui.pick("?Browse:1", 1);
    EXPECT_FALSE(ui.enabled("?Print"));  // nothing gathered for it yet
    ui.press("?Prepare");
    EXPECT_FALSE(ui.showsMessage()) << ui.message().text;  // the gathering window says all it says
    EXPECT_TRUE(ui.enabled("?Print")) << ui.describe();
    ui.press("?Print");
    EXPECT_EQ(preview->shown().size(), shown + 1) << ui.describe();
    // Closing the list lets the procedure call return, and only then are the rows copied.
    ui.press("?Close");
    EXPECT_TRUE(ui.finished()) << ui.describe();
    return *rows;
}

}  // namespace qrvtest
