// Prompts, headings and controls of the balance reports as a user meets them: the progress window
// of every report run, what the trial balance prints on its totals and line-item lines, and the
// subsidiary schedule's footer.
#include <gtest/gtest.h>

#include "tests/reports/balances/balance_ledger.h"

namespace qrvtest {
namespace {

using Rows = std::vector<std::string>;

class BalancePrompts : public BalanceLedger {
protected:
    // Every text the last preview printed, whatever its control.
    Rows everyPrintedText() const {
        Rows out;
        for (const qrv::Page& p : previewedPages())
            for (const qrv::TextRun& t : p.texts) out.push_back(t.text);
        return out;
    }
};

// The progress window shows, in this order, its bar, an idle spin box, the user line, the percent
// text and "Cancel"; the spin box steps nothing the run reads.
TEST_F(BalancePrompts, TheProgressWindowHoldsItsBarASpinBoxItsTwoLinesAndCancel) {
    addLimitSet("Trial Balance", [](auto&) {});  // a set to read: the window waits on its timer
    for (const char* procedure : {"PRINTGLTRIALBALANCE", "PRINTGLCHARTOFACCOUNTS", "PRINTGLTRANS"}) {
        SCOPED_TRACE(procedure);
        qrv::REPORTFILTER.set(qrv::Str<3000>("999999"));  // no set has this number
        qrv::UiDriver::Options o;
        o.runTimers = false;
        auto ui = qrv::TestDriver::start(procedure, o);
        Rows shown;
        for (const auto& c : ui.window().controls())
            shown.push_back(std::string(qrv::kindName(c->kind())) + " " + c->equate());
        EXPECT_EQ(shown, (Rows{"progress ?Progress:Thermometer", "spin ?Spinner:Ctl", "string ?Progress:UserString",
                               "string ?Progress:PctText", "button ?Progress:Cancel"}));
        EXPECT_TRUE(ui.visible("?Spinner:Ctl"));
        ui.key("?Spinner:Ctl", qrv::Key::Up);
        ui.press("?Progress:Cancel");
        ASSERT_TRUE(ui.showsMessage()) << ui.describe();
        ui.answer("&No");
        ui.tick();
        while (ui.showsMessage()) ui.answer(1);
        EXPECT_TRUE(ui.finished()) << ui.describe();
    }
}

// The totals lines carry their figures under the columns and no label of their own, in both layouts
// and both orders; the text rows keep theirs as before.
TEST_F(BalancePrompts, TrialBalanceTotalsPrintTheirFiguresWithoutALabel) {
    const struct {
        const char* layout;
        int order;
        const char* totalDebits;  // the control that prints the total of the debits
    } kCases[] = {
        {"S", 1, "?TOTALDEBITS"}, {"S", 2, "?TOTALDEBITS"}, {"W", 1, "?WORKTOTALDEBITS"}, {"W", 2, "?WORKTOTALDEBITS"}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(c.layout) + " " + std::to_string(c.order));
        const uint32_t id = addLimitSet("Trial Balance", [&](qrv::GLLIMITSRecord& s) {
            s.TRIALBALTYPE = c.layout;
            s.COMPAREPERIOD = static_cast<uint16_t>(c.order);
            s.FPFROM = 1;
            s.FPTO = 3;
        });
        run("PRINTGLTRIALBALANCE", id);
        EXPECT_FALSE(texts(c.totalDebits).empty());
        for (const std::string& t : everyPrintedText()) EXPECT_EQ(t.find("Totals"), std::string::npos) << t;
    }
}

// A line item's description prints in 30 positions on paper; the text rows keep it whole.
TEST_F(BalancePrompts, TrialBalanceLineItemHeadingPrintsThirtyCharacters) {
    const std::string longName = "Rent and Occupancy of the Main Offices!";  // 39 characters
    addFormat(2, "Second Statement");
    addItem(40, 2, 4, "S", longName.c_str(), {"5000"});
    const uint32_t id = addLimitSet("Trial Balance", [](qrv::GLLIMITSRecord& s) {
        s.TRIALBALTYPE = "S";
        s.COMPAREPERIOD = 2;
        s.TYPES = 2;
        s.FPFROM = 1;
        s.FPTO = 3;
    });
    const Rows rows = run("PRINTGLTRIALBALANCE", id);
    EXPECT_EQ(texts("?GQ:GROUPDESCRIPTION"), (Rows{longName.substr(0, 30)}));
    EXPECT_NE(std::find(rows.begin(), rows.end(), longName), rows.end());
}

// The subsidiary schedule's footer shows the period and the page number each in four positions.
TEST_F(BalancePrompts, TheSchedulesFooterShowsItsPeriodAndPageInFourPositions) {
    run("PRINTGLSUBSIDIARY", addLimitSet("Subsidiary Schedule", [](auto& s) { s.FPFROM = 3; }));
    EXPECT_EQ(printed("?LIMIT1"), (Rows{"Fiscal Period:    3 (MAR24)"}));
    EXPECT_EQ(printed("?ReportPageNo"), (Rows{"   1"}));
}

}  // namespace
}  // namespace qrvtest
