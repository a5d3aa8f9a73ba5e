// The report run's own messages carry each family's icons and default button: the ledger's
// listings, the cash disbursements journal, the check register and the fixed asset report ask with
// a question mark and warn that there is nothing to print; the balance reports ask with an
// exclamation mark, "No" their default, and note it. Where the family names no default, Enter
// presses "Yes", the first button. Each report is cancelled while it reads its sets (answered No),
// then finds no set of the number it was given.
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
        const char* byDefault;  // the button Enter presses
        qrv::Icon nothingToPrint;
    } kCases[] = {
        {"PRINTGLTRANS", qrv::Icon::Question, "&Yes", qrv::Icon::Exclamation},
        {"PRINTGLDETAIL", qrv::Icon::Question, "&Yes", qrv::Icon::Exclamation},
        {"PRINTGLPROOF", qrv::Icon::Question, "&Yes", qrv::Icon::Exclamation},
        {"PRINTGLCASHDISBURSEMENT", qrv::Icon::Question, "&Yes", qrv::Icon::Exclamation},
        {"PRINTGLTRIALBALANCE", qrv::Icon::Exclamation, "&No", qrv::Icon::Information},
        {"PRINTGLCHARTOFACCOUNTS", qrv::Icon::Exclamation, "&No", qrv::Icon::Information},
        {"PRINTGLSUBSIDIARY", qrv::Icon::Exclamation, "&No", qrv::Icon::Information},
        {"PRINTCHECKREGISTER", qrv::Icon::Question, "&Yes", qrv::Icon::Exclamation},
        {"PRINTGLASSETREPORT", qrv::Icon::Question, "&Yes", qrv::Icon::Exclamation},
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
        ASSERT_EQ(ui.message().buttons, (std::vector<std::string>{"&Yes", "&No"}));
        EXPECT_EQ(ui.message().buttons[ui.message().defaultButton - 1], c.byDefault);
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
