// The report run's own messages carry each family's icons: the ledger's listings, the cash
// disbursements journal, the check register and the fixed asset report ask with a question mark and
// warn that there is nothing to print; the balance reports ask with an exclamation mark and note it.
// Each report is cancelled while it reads its sets (answered No), then finds no set of the number it
// was given.
#include <gtest/gtest.h>

#include "suite/records/equipment.h"
#include "tests/reports/balances/balance_ledger.h"

namespace qrvtest {
namespace {

class ReportRunIcons : public BalanceLedger {};

TEST_F(ReportRunIcons, EachFamilysRunAsksAndWarnsWithItsOwnIcons) {
    addLimitSet("Trial Balance", [](auto&) {});  // a set to read: the progress window waits on its timer
    insert<qrv::EQLIMITSRecord>([](qrv::EQLIMITSRecord& f) {
        f.LimitID = 1;
        f.REPORT = "Fixed Assets";
    });
    const struct {
        const char* procedure;
        qrv::Icon question;
        qrv::Icon nothingToPrint;
    } kCases[] = {
        {"PRINTGLTRANS", qrv::Icon::Question, qrv::Icon::Exclamation},
        {"PRINTGLDETAIL", qrv::Icon::Question, qrv::Icon::Exclamation},
        {"PRINTGLPROOF", qrv::Icon::Question, qrv::Icon::Exclamation},
        {"PRINTGLCASHDISBURSEMENT", qrv::Icon::Question, qrv::Icon::Exclamation},
        {"PRINTGLTRIALBALANCE", qrv::Icon::Exclamation, qrv::Icon::Information},
        {"PRINTGLCHARTOFACCOUNTS", qrv::Icon::Exclamation, qrv::Icon::Information},
        {"PRINTGLSUBSIDIARY", qrv::Icon::Exclamation, qrv::Icon::Information},
        {"PRINTCHECKREGISTER", qrv::Icon::Question, qrv::Icon::Exclamation},
        {"PRINTGLASSETREPORT", qrv::Icon::Question, qrv::Icon::Exclamation},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.procedure);
        qrv::REPORTFILTER.set(qrv::Str<3000>("999999"));  // no set has this number
        qrv::UiDriver::Options o;
        o.runTimers = false;
        auto ui = qrv::TestDriver::start(c.procedure, o);
        ui.press("?Progress:Cancel");
        ASSERT_TRUE(ui.showsMessage()) << ui.describe();
        EXPECT_EQ(ui.message().text, "Are you sure you want to CANCEL this Report?");
        EXPECT_EQ(ui.message().icon, c.question);
        ui.answer("&No");
        ui.tick();
        ASSERT_TRUE(ui.showsMessage()) << ui.describe();
        EXPECT_EQ(ui.message().title, "Nothing to Print...");
        EXPECT_EQ(ui.message().icon, c.nothingToPrint);
        ui.answer(1);
    }
}

}  // namespace
}  // namespace qrvtest
