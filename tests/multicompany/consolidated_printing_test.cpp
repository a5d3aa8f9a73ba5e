// The consolidated statements of two and three companies with different calendars, gathered and
// printed through the print-format list as a user drives it. Every figure was worked out by hand
// from the fixture (each company's own statement for the same months, added up):
//
//   Feb-Mar 2026       OPS (periods 2-3)     EQP (year from July: 8-9)   PROP (2-3)
//   Cash at 3/31       3,500                 600                         1,700
//   Equity             -500                  -200                        -1,000
//   Revenue Feb-Mar    -4,000                -600                        -900
//   Revenue to date    -4,000                -650 (November's -50 too)   -900
//   Costs Feb-Mar      1,000                 200                         200
//   Costs to date      1,000                 250                         200
//   Net income         -3,000                -400                        -700     (each its current earnings)
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "data/glcgroup.h"
#include "multicompany/gathering_requests.h"
#include "multicompany/gathering_state.h"
#include "multicompany/multicompany_model.h"
#include "runtime/values/date.h"
#include "runtime/records/local_record.h"
#include "suite/records/installation_files.h"
#include "suite/records/limits.h"
#include "suite/services/procedure_registry.h"
#include "suite/services/running_procedures.h"
#include "suite/services/queues.h"
#include "suite/services/session_globals.h"
#include "support/test_driver.h"
#include "tests/multicompany/company_group.h"
#include "tests/multicompany/consolidated_format.h"

namespace {

using namespace qrv;
using qrvtest::GroupCompany;

const GroupCompany kOps{"OPS",
                        "Operating Co.",
                        1,
                        2026,
                        12,
                        "3200",
                        {{"1000", "Cash", "C", "500", {{2, "1000"}, {3, "2000"}}},
                         {"3000", "Equity", "U", "-500"},
                         {"3200", "Current Earnings"},
                         {"4000", "Contract Revenue", "S", "0", {{2, "-1500"}, {3, "-2500"}}},
                         {"5000", "Job Costs", "U", "0", {{2, "500"}, {3, "500"}}}}};
const GroupCompany kEqp{"EQP",
                        "Equipment Co.",
                        7,
                        2025,
                        18,
                        "3900",
                        {{"1000", "Cash", "C", "200", {{8, "300"}, {9, "100"}}},
                         {"3000", "Equity", "U", "-200"},
                         {"3900", "Current Earnings"},
                         {"4000", "Rental Income", "S", "0", {{5, "-50"}, {8, "-400"}, {9, "-200"}}},
                         {"5000", "Repairs", "U", "0", {{5, "50"}, {8, "100"}, {9, "100"}}}}};
const GroupCompany kProp{"PROP",
                         "Property Co.",
                         1,
                         2026,
                         12,
                         "3200",
                         {{"1000", "Cash", "C", "1000", {{3, "700"}}},
                          {"3000", "Equity", "U", "-1000"},
                          {"3200", "Current Earnings"},
                          {"4000", "Rent Income", "S", "0", {{3, "-900"}}},
                          {"5000", "Property Costs", "U", "0", {{3, "200"}}}}};

class ConsolidatedPrinting : public qrvtest::ConsolidatedPrintingTest {
protected:
    void SetUp() override {
        prepare({"OPS", "EQP", "PROP"}, 3, makeDate(4, 15, 2026));
        heading("Group Balance Sheet");
        const uint16_t cash = master("Cash", false, "1000", "1000", "1000");
        total("Total Assets", false, {cash});
        const uint16_t equity = master("Equity", true, "3000", "3000", "3000");
        const uint16_t earnings = master("Current Earnings", true, "3200", "3900", "3200");
        total("Total Liabilities and Equity", true, {equity, earnings});
        heading("Group Income Statement", true);
        const uint16_t revenue = master("Revenue", true, "4000", "4000", "4000");
        const uint16_t costs = master("Costs", false, "5000", "5000", "5000");
        total("Net Income", true, {revenue, costs});
        storePrintFormat([](GLLIMITSRecord& set) {
            set.FPFROM = 2;
            set.FPTO = 3;
            set.TYPEB = 1;
            set.TYPES = 1;
        });
    }

    using ConsolidatedPrintingTest::master;
    static uint16_t master(const char* text, bool credit, const char* ops, const char* eqp, const char* prop) {
        return master(text, credit, {{"OPS", ops}, {"EQP", eqp}, {"PROP", prop}});
    }

    qrvtest::CompanyGroup group{{kOps, kEqp, kProp}};
};

// The three companies' statement for February and March 2026.
const std::vector<std::string> kThreeCompaniesRows{"Group Balance Sheet",
                                                   "\tCash\t5,800.00",
                                                   "\tTotal Assets\t5,800.00",
                                                   "\tEquity\t1,700.00",
                                                   "\tCurrent Earnings\t4,100.00",
                                                   "\tTotal Liabilities and Equity\t5,800.00",
                                                   "Group Income Statement",
                                                   "\tRevenue\t5,500.00\t100.00\t5,550.00\t100.00",
                                                   "\tCosts\t1,400.00\t25.45\t1,450.00\t26.13",
                                                   "\tNet Income\t4,100.00\t74.55\t4,100.00\t73.87"};

TEST_F(ConsolidatedPrinting, ThreeCompaniesWithTheirOwnCalendarsAddUp) {
    EXPECT_EQ(gatherAndPrint(), kThreeCompaniesRows);
}

// The sales of the chosen periods are the growth of each sales account's balance since the period
// before them; an account without a balance row for that period adds nothing. From January 2026
// (OPS and PROP keep nothing before it; EQP's July year has December 2025) the period's sales are
// EQP's 600 alone. Compared with February 2026 while printing March, January was not gathered: the
// compare period's sales are nothing.
TEST_F(ConsolidatedPrinting, ASalesAccountWithoutABalanceBeforeTheChosenPeriodsAddsNothingToTheirSales) {
    changePrintFormat([](GLLIMITSRecord& set) {
        set.TYPEB = 0;
        set.FPFROM = 1;
    });
    EXPECT_EQ(gatherAndPrint(),
              (std::vector<std::string>{"Group Income Statement", "\tRevenue\t5,500.00\t916.67\t5,550.00\t100.00",
                                        "\tCosts\t1,400.00\t233.33\t1,450.00\t26.13",
                                        "\tNet Income\t4,100.00\t683.33\t4,100.00\t73.87"}));
    changePrintFormat([](GLLIMITSRecord& set) {
        set.FPFROM = 3;
        set.SELECTEDJOBS = 1;
        set.JOURNALFROM = 2;
    });
    EXPECT_EQ(
        gatherAndPrint(),
        (std::vector<std::string>{"Group Income Statement",
                                  "\tRevenue\t3,600.00\t100.00\t5,550.00\t100.00\t1,900.00\t0.00\t1,950.00\t100.00",
                                  "\tCosts\t800.00\t22.22\t1,450.00\t26.13\t600.00\t0.00\t650.00\t33.33",
                                  "\tNet Income\t2,800.00\t77.78\t4,100.00\t73.87\t1,300.00\t0.00\t1,300.00\t66.67"}));
}

// A company keeping one format prints its first multi-company format whatever the set names, and
// the set is given that format.
TEST_F(ConsolidatedPrinting, OneFormatKeptIsTheFormatThePrintFormatKeeps) {
    changePrintFormat([](GLLIMITSRecord& set) { set.TYPEINCOME = 9; });
    const std::vector<std::string> rows = gatherAndPrint();
    ASSERT_GE(rows.size(), 2u);
    EXPECT_EQ(rows[0], "Group Balance Sheet");
    EXPECT_EQ(rows[1], "\tCash\t5,800.00");
    LocalRecord<GLLIMITSRecord> set;
    set.file().setRecordOrder();
    ASSERT_EQ(set.file().tryNext(), 0);
    EXPECT_EQ(set.rec.TYPEINCOME, kFormat);
}

TEST_F(ConsolidatedPrinting, TwoCompaniesWhenTheThirdIsRemovedFromTheFormat) {
    ASSERT_TRUE(removeCompanyFromFormat(2, "PROP").ok());
    const std::vector<std::string> rows = gatherAndPrint();
    EXPECT_EQ(rows,
              (std::vector<std::string>{
                  "Group Balance Sheet", "\tCash\t4,100.00", "\tTotal Assets\t4,100.00", "\tEquity\t700.00",
                  "\tCurrent Earnings\t3,400.00", "\tTotal Liabilities and Equity\t4,100.00", "Group Income Statement",
                  "\tRevenue\t4,600.00\t100.00\t4,650.00\t100.00", "\tCosts\t1,200.00\t26.09\t1,250.00\t26.88",
                  "\tNet Income\t3,400.00\t73.91\t3,400.00\t73.12"}));
}

// A PDF of a statement not printed from its preview is asked for first, with the question icon.
TEST_F(ConsolidatedPrinting, APdfOfAStatementNotPrintedIsAskedForFirst) {
    preview->answerButton("Generate PDF File");
    auto ui = TestDriver::start("BROWSEMCGLFINANCIALLIMITS");
    ui.pick("?Browse:1", 1).press("?Prepare");
    ui.press("?Print");
    ASSERT_TRUE(ui.showsMessage()) << ui.describe();
    EXPECT_EQ(ui.message().title, "Create PDF?");
    EXPECT_EQ(ui.message().lines(), (std::vector<std::string>{"Report Not Printed", "", "Create PDF anyway?"}));
    EXPECT_EQ(ui.message().icon, Icon::Question);
    ui.answer("&No");
    EXPECT_FALSE(ui.showsMessage()) << ui.message().text;
    ui.press("?Close");
    EXPECT_TRUE(ui.finished()) << ui.describe();
}

// A company that cannot be read is named once, when the statement prints without it: not when the
// information is gathered, nor twice when "Save and Print" gathers and prints.
TEST_F(ConsolidatedPrinting, ACompanyThatCannotBeReadIsNamedAndTheStatementPrintsWithoutIt) {
    LocalRecord<COMPANYRecord> eqp;
    eqp.rec.CompanyID = "EQP";
    ASSERT_EQ(eqp.file().tryFetch("KEYCOMPANYID"), 0);
    eqp.rec.DataPath = group.folderOf("EQP") + "-moved";
    ASSERT_EQ(eqp.file().tryUpdate(), 0);
    auto rows = std::make_shared<std::vector<std::string>>();
    auto ui = TestDriver::start([rows] {
        ProcedureRegistry::instance().call("BROWSEMCGLFINANCIALLIMITS");
        auto q = RXQUEUE.lock();
        for (const RxQueueRow& r : *q) rows->push_back(r.Line.str());
    });
    ui.pick("?Browse:1", 1);
    ui.press("?Prepare");
    EXPECT_FALSE(ui.showsMessage()) << ui.message().text;
    ui.press("?Print");
    EXPECT_EQ(ui.message().title, "Company Not Read");
    EXPECT_NE(ui.message().text.find("Company EQP could not be read: its folder"), std::string::npos)
        << ui.message().text;
    EXPECT_TRUE(preview->shown().empty());  // the message comes first
    ui.answer("&OK");
    EXPECT_EQ(preview->shown().size(), 1u) << ui.describe();
    const size_t told = ui.messages().size();
    // The form's "Save and Print" gathers anew (the set's periods changed) and prints: named once.
    ui.press("?Change").type("?GLL:FPFROM", "3").press("?SaveAndPrint");
    EXPECT_EQ(ui.message().title, "Company Not Read");
    ui.answer("&OK");
    EXPECT_FALSE(ui.showsMessage()) << ui.message().text;
    EXPECT_EQ(ui.messages().size(), told + 1);
    EXPECT_EQ(preview->shown().size(), 2u) << ui.describe();
    ui.press("?Cancel");
    ui.press("?Close");
    EXPECT_TRUE(ui.finished()) << ui.describe();
    // Operating and property companies only: cash 3,500 and 1,700.
    ASSERT_GE(rows->size(), 2u);
    EXPECT_EQ((*rows)[1], "\tCash\t5,200.00");
}

// A company whose folder is there but whose files cannot be opened is told as the information is
// gathered, its set-up and its chart each in a box without title or icon; the statement then prints
// without it, and without naming it again.
TEST_F(ConsolidatedPrinting, ACompanyWhoseFilesCannotBeOpenedIsToldWhenGathered) {
    const std::string empty = group.folderOf("PROP") + "-empty";
    std::filesystem::create_directories(empty);
    LocalRecord<COMPANYRecord> prop;
    prop.rec.CompanyID = "PROP";
    ASSERT_EQ(prop.file().tryFetch("KEYCOMPANYID"), 0);
    prop.rec.DataPath = empty;
    ASSERT_EQ(prop.file().tryUpdate(), 0);
    auto ui = TestDriver::start("BROWSEMCGLFINANCIALLIMITS");
    ui.pick("?Browse:1", 1).press("?Prepare");
    for (const char* step : {" Opening Systems", " Accessing Systems", " Opening GLMaster", " Accessing GLMaster"}) {
        ASSERT_TRUE(ui.showsMessage()) << step;
        EXPECT_EQ(ui.message().title, "");
        EXPECT_EQ(ui.message().icon, Icon::None);
        EXPECT_NE(ui.message().text.find("company.sqlite\" does not exist" + std::string(step)), std::string::npos)
            << ui.message().text;
        ui.answer(1);
    }
    EXPECT_FALSE(ui.showsMessage()) << ui.message().text;
    ui.press("?Print");
    EXPECT_FALSE(ui.showsMessage()) << ui.message().text;
    EXPECT_EQ(preview->shown().size(), 1u) << ui.describe();
    ui.press("?Close");
    EXPECT_TRUE(ui.finished()) << ui.describe();
}

// The gathering window shows "Gathering Report Information..." and its progress until the gathering
// has ended; the user cannot stop it (no Cancel, and Escape leaves it running).
TEST_F(ConsolidatedPrinting, TheGatheringWindowCannotBeStopped) {
    TestDriver::Options manualTimers;
    manualTimers.runTimers = false;
    auto ui = TestDriver::start("BROWSEMCGLFINANCIALLIMITS", manualTimers);
    ui.pick("?Browse:1", 1).press("?Prepare");
    ASSERT_EQ(ui.title(), "Gathering Report Information") << ui.describe();
    EXPECT_EQ(ui.text("?Message"), "Gathering Report Information...");
    EXPECT_EQ(ui.window().find("?Cancel"), nullptr) << ui.describe();
    ui.key(Key::Esc);
    const std::shared_ptr<const Gathering> gathered = GatheringState::instance().awaitFinished();
    ASSERT_TRUE(gathered);  // not cancelled
    EXPECT_TRUE(gathered->withBalances);
    EXPECT_EQ(gathered->companies.size(), 3u);
    if (ui.title() == "Gathering Report Information") ui.tick();  // it closes at its next look
    EXPECT_EQ(ui.title(), "Multi-Company Financial Statement Printing") << ui.describe();
    EXPECT_TRUE(ui.enabled("?Print"));
    ui.press("?Close");
    EXPECT_TRUE(ui.finished()) << ui.describe();
}

constexpr const char* kListTitle = "Multi-Company Financial Statement Printing";
constexpr const char* kGatheringTitle = "Gathering Report Information";

TestDriver startListWithTimersHeld(std::function<void()> list = [] {
    ProcedureRegistry::instance().call("BROWSEMCGLFINANCIALLIMITS");
}) {
    TestDriver::Options manualTimers;
    manualTimers.runTimers = false;
    return TestDriver::start(std::move(list), manualTimers);
}

// "Gather Information" answers at once: the gathering window shows on a thread of its own while the
// list stays the user's, Print enabled at once. Print waits for the gathering and prints what it
// gathered; the window closes by itself at its next look.
TEST_F(ConsolidatedPrinting, TheListStaysTheUsersWhileTheGatheringWindowShows) {
    storePrintFormat([](GLLIMITSRecord& set) { set.ReportTitle = "Other Statement"; });
    auto rows = std::make_shared<std::vector<std::string>>();
    auto ui = startListWithTimersHeld([rows] {
        ProcedureRegistry::instance().call("BROWSEMCGLFINANCIALLIMITS");
        auto q = RXQUEUE.lock();
        for (const RxQueueRow& r : *q) rows->push_back(r.Line.str());
    });
    ui.pick("?Browse:1", 1).press("?Prepare");
    EXPECT_EQ(ui.windowTitles(), (std::vector<std::string>{kListTitle, kGatheringTitle}));
    EXPECT_EQ(ui.title(), kGatheringTitle);
    ui.bringToFront(kListTitle);
    EXPECT_TRUE(ui.enabled("?Print"));
    ui.press("?Print");
    while (ui.title() == "Generating Report") ui.tick();  // the report's progress, timers held
    EXPECT_FALSE(ui.showsMessage()) << ui.message().text;
    EXPECT_EQ(preview->shown().size(), 1u) << ui.describe();
    ui.pick("?Browse:1", 2);
    EXPECT_FALSE(ui.enabled("?Print")) << "the list answers while the gathering window shows";
    EXPECT_EQ(ui.windowTitles(), (std::vector<std::string>{kGatheringTitle, kListTitle}));
    ui.bringToFront(kGatheringTitle).tick();
    EXPECT_EQ(ui.windowTitles(), std::vector<std::string>{kListTitle});
    ui.press("?Close");
    EXPECT_TRUE(ui.finished()) << ui.describe();
    EXPECT_EQ(*rows, kThreeCompaniesRows);
}

// Closing the list leaves the gathering to run on: its window closes by itself when it is done, the
// gathering is whole, and the next list gathers and prints as before.
TEST_F(ConsolidatedPrinting, ClosingTheListWhileTheGatheringRunsLeavesTheGatheringWhole) {
    auto ui = startListWithTimersHeld();
    ui.pick("?Browse:1", 1).press("?Prepare").bringToFront(kListTitle).press("?Close");
    EXPECT_TRUE(ui.finished());
    EXPECT_EQ(ui.response(), RequestCompleted);
    EXPECT_EQ(ui.windowTitles(), std::vector<std::string>{kGatheringTitle});
    const std::shared_ptr<const Gathering> gathered = GatheringState::instance().awaitFinished();
    ASSERT_TRUE(gathered);
    EXPECT_TRUE(gathered->withBalances);
    EXPECT_EQ(gathered->companies.size(), 3u);
    ui.tick();
    EXPECT_TRUE(ui.windowTitles().empty()) << ui.describe();
    EXPECT_EQ(gatherAndPrint(), kThreeCompaniesRows);
}

// A gathering of the format's charts, as the design tab starts it, held after its first company
// until the test lets it go; it has ended when the holder goes.
class HeldChartGathering {
public:
    explicit HeldChartGathering(uint16_t format) {
        GatheringState::instance().start(chartGathering(format), {}, [this](int done, int) {
            if (done != 1) return;
            std::unique_lock lock(mutex_);
            held_ = true;
            changed_.notify_all();
            changed_.wait(lock, [this] { return released_; });
        });
    }
    ~HeldChartGathering() {
        release();
        GatheringState::instance().awaitFinished();
    }
    bool held() {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(60), [this] { return held_; });
    }
    void release() {
        std::lock_guard lock(mutex_);
        released_ = true;
        changed_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool held_ = false, released_ = false;
};

// The list procedure, the report's text rows kept as its thread receives them.
std::function<void()> listKeepingRows(const std::shared_ptr<std::vector<std::string>>& rows) {
    return [rows] {
        ProcedureRegistry::instance().call("BROWSEMCGLFINANCIALLIMITS");
        auto q = RXQUEUE.lock();
        for (const RxQueueRow& r : *q) rows->push_back(r.Line.str());
    };
}

// Presses Print on the list in front and lets the report's progress run; the messages it showed
// ("title: text").
std::vector<std::string> printFromList(TestDriver& ui) {
    const size_t before = ui.messages().size();
    ui.press("?Print");
    while (ui.title() == "Generating Report") ui.tick();
    while (ui.showsMessage()) ui.answer(1);
    std::vector<std::string> told;
    const std::vector<MessageBox> all = ui.messages();
    for (size_t i = before; i < all.size(); ++i) told.push_back(all[i].title + ": " + all[i].text);
    return told;
}

// Print on the list in front prints the three companies' statement without a word (its only
// preview), and the list then closes.
void expectTheListPrintsTheStatement(TestDriver& list, const std::vector<std::string>& rows,
                                     const ScriptedPreviewSink& preview) {
    EXPECT_EQ(printFromList(list), std::vector<std::string>{});
    EXPECT_EQ(preview.shown().size(), 1u) << list.describe();
    list.press("?Close");
    EXPECT_TRUE(list.finished()) << list.describe();
    EXPECT_EQ(rows, kThreeCompaniesRows);
}

// Another gathering running beside the list's (the design tab's charts, here held half way): the
// list's gathering window follows its own gathering and closes once that has ended, and Print
// prints what the list gathered once the other has ended too.
TEST_F(ConsolidatedPrinting, TheGatheringWindowFollowsItsOwnGatheringAndPrintPrintsIt) {
    auto rows = std::make_shared<std::vector<std::string>>();
    auto ui = startListWithTimersHeld(listKeepingRows(rows));
    ui.pick("?Browse:1", 1).press("?Prepare");
    ASSERT_EQ(ui.title(), kGatheringTitle) << ui.describe();
    ASSERT_TRUE(GatheringState::instance().awaitFinished());  // the list's gathering has ended
    {
        HeldChartGathering charts(kFormat);
        ASSERT_TRUE(charts.held());
        ui.tick();
        EXPECT_EQ(ui.windowTitles(), std::vector<std::string>{kListTitle})
            << "the window waits for another gathering than its own";
    }
    if (ui.title() == kGatheringTitle) ui.tick();
    ASSERT_EQ(ui.title(), kListTitle) << ui.describe();
    expectTheListPrintsTheStatement(ui, *rows, *preview);
}

// The format designer's design tab gathers the format's charts while the print-format list is open
// on the format it gathered for: Print still prints the list's gathering.
TEST_F(ConsolidatedPrinting, TheDesignTabsChartsLeaveTheListsGatheringToPrint) {
    auto rows = std::make_shared<std::vector<std::string>>();
    auto list = TestDriver::start(listKeepingRows(rows));
    list.pick("?Browse:1", 1).press("?Prepare");
    ASSERT_EQ(list.title(), kListTitle) << list.describe();
    auto designer = TestDriver::start("DESIGNMULTICOMPANYFINANCIALS");
    ASSERT_EQ(designer.title(), "Changing a Statement") << designer.describe();
    designer.chooseTab("?Tab:Design");
    GatheringState::instance().awaitFinished();
    designer.press("?Cancel");
    EXPECT_TRUE(designer.finished()) << designer.describe();
    expectTheListPrintsTheStatement(list, *rows, *preview);
}

// Two lists, each gathering a print format of the format for other periods: each prints its own.
TEST_F(ConsolidatedPrinting, TwoListsGatheringAtOnceEachPrintWhatTheyGathered) {
    storePrintFormat([](GLLIMITSRecord& set) {
        set.ReportTitle = "March";
        set.FPFROM = 3;
        set.FPTO = 3;
        set.TYPEB = 1;
    });
    auto rowOf = [](const TestDriver& ui, const std::string& title) {
        for (int r = 1; r <= ui.rowCount("?Browse:1"); ++r)
            if (ui.cell("?Browse:1", r, 1) == title) return r;
        return 0;
    };
    auto februaryRows = std::make_shared<std::vector<std::string>>();
    auto marchRows = std::make_shared<std::vector<std::string>>();
    auto february = startListWithTimersHeld(listKeepingRows(februaryRows));
    auto march = startListWithTimersHeld(listKeepingRows(marchRows));
    ASSERT_NE(rowOf(february, "Group Statement"), 0) << february.describe();
    february.pick("?Browse:1", rowOf(february, "Group Statement")).press("?Prepare");
    march.pick("?Browse:1", rowOf(march, "March")).press("?Prepare");
    GatheringState::instance().awaitFinished();
    for (TestDriver* ui : {&february, &march}) {
        ui->tick();
        ASSERT_EQ(ui->title(), kListTitle) << ui->describe();
        EXPECT_EQ(printFromList(*ui), std::vector<std::string>{});
        ui->press("?Close");
        EXPECT_TRUE(ui->finished()) << ui->describe();
    }
    EXPECT_EQ(*februaryRows, kThreeCompaniesRows);
    ASSERT_GE(marchRows->size(), 2u);
    EXPECT_EQ((*marchRows)[1], "\tCash\t5,800.00");
}

// A session running as many procedures as it may still gathers: the gathering window shows on the
// list's own thread until the gathering has ended, and Print prints what it gathered.
TEST_F(ConsolidatedPrinting, AFullSessionShowsTheGatheringWindowOnTheListsThread) {
    struct Held {
        std::mutex mutex;
        std::condition_variable opened;
        bool open = false;
        ~Held() {
            {
                std::lock_guard lock(mutex);
                open = true;
            }
            opened.notify_all();
            RunningProcedures::ofProcess().joinAll();
        }
    } held;
    for (size_t i = 0; i < RunningProcedures::kMostRunning; ++i)
        RunningProcedures::ofProcess().launch("HELD", nullptr, [&held] {
            std::unique_lock lock(held.mutex);
            held.opened.wait(lock, [&held] { return held.open; });
        });
    auto rows = std::make_shared<std::vector<std::string>>();
    TestDriver::Options manualTimers;
    manualTimers.runTimers = false;
    auto list = TestDriver::start(listKeepingRows(rows), manualTimers);
    list.pick("?Browse:1", 1).press("?Prepare");
    EXPECT_EQ(list.windowTitles(), (std::vector<std::string>{kListTitle, kGatheringTitle}));
    EXPECT_THROW(list.bringToFront(kListTitle).press("?Print"), std::logic_error) << "the list waits for it";
    GatheringState::instance().awaitFinished();
    if (list.title() != kGatheringTitle) list.bringToFront(kGatheringTitle);
    list.tick();
    ASSERT_EQ(list.windowTitles(), std::vector<std::string>{kListTitle}) << list.describe();
    expectTheListPrintsTheStatement(list, *rows, *preview);
}

TEST_F(ConsolidatedPrinting, PrintWaitsForAGatheringOfTheHighlightedFormat) {
    auto ui = TestDriver::start("BROWSEMCGLFINANCIALLIMITS");
    ui.pick("?Browse:1", 1);
    ui.press("?Prepare");
    EXPECT_FALSE(ui.showsMessage()) << ui.message().text;
    EXPECT_TRUE(ui.enabled("?Print"));
    // Another period range: the gathering no longer serves the set.
    changePrintFormat([](GLLIMITSRecord& set) { set.FPFROM = 1; });
    ui.press("?Print");
    EXPECT_EQ(ui.message().title, "Cannot Print");
    EXPECT_EQ(ui.message().icon, Icon::Information);  // a refusal
    ui.answer("&OK");
    EXPECT_TRUE(preview->shown().empty());
    ui.press("?Close");
}

// "Save and Print" in the format's form gathers what the set needs, its progress shown, and prints:
// the list's "Gather Information" is behind the form.
TEST_F(ConsolidatedPrinting, SaveAndPrintInTheFormGathersFirstWhenNothingServesTheSet) {
    auto ui = TestDriver::start("BROWSEMCGLFINANCIALLIMITS");
    ui.pick("?Browse:1", 1).press("?Change");
    ui.press("?SaveAndPrint");
    EXPECT_FALSE(ui.showsMessage()) << ui.message().title << ": " << ui.message().text;
    EXPECT_EQ(preview->shown().size(), 1u) << ui.describe();
    ui.press("?Cancel");
    ui.press("?Close");
    EXPECT_TRUE(ui.finished()) << ui.describe();
}

// The line's macros are tried in the order [Date], [Company], [Today], each on the description as
// stored: with two in one line the last one replaced shows and the other stays as written. The
// line is cut to 50 characters.
TEST_F(ConsolidatedPrinting, OfTwoMacrosInALineOnlyTheLastIsReplacedAndTheLineIsCutTo50) {
    const std::string company = "Northwest Regional Construction Partners";  // 40 characters
    COMPANYNAME.set(Str<50>(company));
    heading("[Date] [Company] tail");
    const std::vector<std::string> rows = gatherAndPrint();
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.back(), "[Date]  " + company);
}

// A page heading after printed lines ends the page: the text export shows the break as four empty
// rows.
TEST_F(ConsolidatedPrinting, APageHeadingsBreakIsFourEmptyTextRows) {
    LocalRecord<GLCGROUPRecord> g;
    g.rec.StatementID = kFormat;
    g.rec.TYPE = "H";
    g.rec.HEADINGTYPE = "P";
    g.rec.Description = "Notes";
    ASSERT_EQ(g.file().tryInsert(), 0);
    const std::vector<std::string> rows = gatherAndPrint();
    ASSERT_GE(rows.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(rows.end() - 6, rows.end()),
              (std::vector<std::string>{"\tNet Income\t4,100.00\t74.55\t4,100.00\t73.87", "", "", "", "", "Notes"}));
}

}  // namespace
