// Prompts, headings and controls of the balance reports as a user meets them: the progress window
// of every report run, what the trial balance prints on its totals and line-item lines, and the
// footers of the subsidiary schedule and the chart of accounts.
#include <gtest/gtest.h>

#include "frame/listing_frame.h"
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
// text and "Cancel"; the spin box steps nothing the run reads, and "Cancel" keeps the focus.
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
        ASSERT_NE(ui.window().focused(), nullptr);
        EXPECT_EQ(ui.window().focused()->equate(), "?Progress:Cancel");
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

// The chart of accounts sets its limit lines out in three columns of four, at 0, 2448 and 4948 from
// the footer's left edge: a set's lines stand in the first column, each as wide as the gap to the next.
TEST_F(BalancePrompts, TheChartsLimitLinesStandInItsFirstColumnOfThree) {
    const uint32_t id = addLimitSet("Chart of Accounts Listing", [](qrv::GLLIMITSRecord& s) {
        s.SELECTEDACCOUNTS = 1;
        s.AccountFrom = "1000";
        s.AccountTo = "5000";
        s.SKIPINACTIVE = 1;
        s.COMPAREPERIOD = 2;
        s.REFFROM = 1;
    });
    run("PRINTGLCHARTOFACCOUNTS", id);
    std::vector<qrv::ReportRect> boxes;
    for (const char* line : {"?LIMIT1", "?LIMIT2", "?LIMIT3"})
        for (const qrv::Page& p : previewedPages())
            for (const qrv::TextRun& t : p.texts)
                if (t.control == line) boxes.push_back(t.box);
    ASSERT_EQ(boxes.size(), 3u);
    for (size_t i = 0; i < boxes.size(); ++i) {
        EXPECT_EQ(boxes[i].x, qrv::kListingLeft) << i;
        EXPECT_EQ(boxes[i].w, 2448 - 50) << i;
        if (i) { EXPECT_EQ(boxes[i].y - boxes[i - 1].y, qrv::kListingLineHeight) << i; }
    }
    EXPECT_EQ(texts("?LIMIT3"), (Rows{"Printed for Statement: Operating Statement"}));
}

// Twelve lines in three columns fill each column down first: lines 1, 5 and 9 share the first row.
TEST(ListingFooter, LimitLinesInColumnsFillEachColumnDownFirst) {
    qrv::Report report;
    qrv::addListingFrame(report, "Title", qrv::Date{}, qrv::Time{});
    qrv::setListingLimitColumns(report, {0, 2448, 4948});
    qrv::setListingLimitLines(report, Rows(12, "a line"));
    qrv::ReportBand& footer = report.band("Footer");
    for (int i = 1; i <= 12; ++i) {
        const qrv::ReportControl& c = *footer.find("?LIMIT" + std::to_string(i));
        EXPECT_EQ(c.at.x, std::vector<int>({0, 2448, 4948})[(i - 1) / 4]) << i;
        EXPECT_EQ(c.at.y, qrv::kListingLineHeight * ((i - 1) % 4 + 1)) << i;
    }
    EXPECT_EQ(footer.at.h, qrv::kListingLineHeight * 6);
}

}  // namespace
}  // namespace qrvtest
