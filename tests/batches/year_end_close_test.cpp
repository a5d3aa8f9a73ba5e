// The year-end close through the headless display: the closing entry it writes, posted by the
// posting engine; the prior-years routing; the set-up messages and Proceed's refusals, each leaving
// the company as it was; the batch picker; and a failed write anywhere leaving nothing.
#include "batches/year_end_close.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/glbatch.h"
#include "data/glfiscal.h"
#include "data/glmaster.h"
#include "data/glstmt.h"
#include "data/gltrans.h"
#include "data/systems.h"
#include "ledger/batch_entries.h"
#include "ledger/posting_engine.h"
#include "runtime/values/clock.h"
#include "runtime/records/database.h"
#include "runtime/values/date.h"
#include "runtime/records/local_record.h"
#include "runtime/values/text.h"
#include "runtime/windows/window_request.h"
#include "suite/records/installation_files.h"
#include "suite/services/session_globals.h"
#include "support/ledger_company.h"
#include "support/scratch_folder.h"
#include "support/test_driver.h"
#include "support/write_faults.h"

namespace {

using namespace qrv;
using namespace qrvtest;
using Lines = std::vector<std::string>;

// Names batch 5, so it fits only a close made into that batch. The bars belong to the text and are
// compared with it.
constexpr const char* kCompleted =
    "A Group of Year-End Closing Transactions has|been created in General Ledger batch 5.  |You may proof list and "
    "post this batch or delete|it through the General Ledger Transactions menu|option.";

// Fixture with a small company whose one posted entry gives income of 1,500.12 and costs of
// 1,000.37, so a plain close moves a net of 499.75 to retained earnings. Tests run the close
// window, mostly into the empty batch 5, and read the entry it writes there. Some then post that
// batch and check the running balances. The clock is fixed at January 5, 2025, after the year
// being closed.
class YearEndCloseTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The folders are set before any seeding, so that the company is written to the scratch
        // folder.
        setDataFolder(folder.path().string());
        setControlFolder(folder.path().string());
        INIPATH.set(Str<255>(folder.path().string()));  // the window remembers its place there
        USERID.set(Str<3>("ABC"));
        // These two are globals that some tests change, so each test starts by setting them to 0.
        GLO_LOGUSERACTIVITY = 0;
        GENERIC = 0;
        seedMonthlyPeriods(2024, 14);  // December 2024 (12) is the year-end
        // 4000 is the income account, 5000 and 5100 are costs, 3100 takes the net and 9999 is the
        // suspense account. 1000 is cash and must stay untouched by a close.
        for (const char* account : {"1000", "3100", "4000", "5000", "5100", "9999"}) seedAccount(account);
        seedSetup("9999", 40);
        editSetup([](SYSTEMSRecord& s) {
            s.RetainedEarningsAccount = "3100";
            s.SegmentLength1 = 4;
        });
        seedBatch({1});
        seedBatch({5});
        // A balanced entry in period 3: debits of 499.75 + 1,000.37 equal the credit of 1,500.12.
        seedEntry({1,
                   3,
                   makeDate(3, 10, 2024),
                   {{"1000", 'D', "499.75"}, {"5000", 'D', "1000.37"}, {"4000", 'C', "1500.12"}}});
        // Posted at once, since the close works from ledger balances. It also leaves batch 1
        // without entries, which later tests count on.
        post(1);
        addFormat(1);
        addItem(1, 1, "ASSETS", "H", false, {});
        addItem(1, 2, "Cash", "S", false, {"1000"});
        // The item that marks the start of the income statement. Accounts in items after it are
        // closed; Cash, sorted before it, is not.
        addItem(1, 3, "INCOME STATEMENT", "H", true, {});
        addItem(1, 4, "Income", "S", false, {"4000"});
        // Account 5100 has no activity, and the closing entries show no line for it: a zero
        // balance is passed over.
        addItem(1, 5, "Costs", "M", false, {"5000", "5100"});
        addItem(1, 6, "Net Income", "T", false, {});
    }
    // Puts the logging global back so that it does not reach tests outside this fixture.
    void TearDown() override { GLO_LOGUSERACTIVITY = 0; }

    // Edits the first set-up row in place. A failing ASSERT in a helper ends the helper and not
    // the test that called it.
    static void editSetup(const std::function<void(SYSTEMSRecord&)>& edit) {
        LocalRecord<SYSTEMSRecord> s;
        s.file().setRecordOrder();
        ASSERT_EQ(s.file().tryNext(), 0);
        edit(s.rec);
        ASSERT_EQ(s.file().tryUpdate(), 0) << s.file().errorText();
    }
    // For batches expected to post. A test that expects a refusal calls postBatches itself and
    // looks at the outcome.
    static void post(uint16_t batch) {
        const PostingOutcome outcome = postBatches({{batch}, "ABC", false});
        ASSERT_TRUE(outcome.posted) << outcome.failure.title() << ": " << outcome.failure.text();
    }
    static void addFormat(uint16_t id) {
        LocalRecord<GLSTMTRecord> s;
        s.rec.StatementID = id;
        s.rec.Description = "Format " + std::to_string(id);
        ASSERT_EQ(s.file().tryInsert(), 0) << s.file().errorText();
    }
    static void addItem(uint16_t format, uint16_t sort, const std::string& description, const std::string& type,
                        bool statementStart, const std::vector<std::string>& accounts) {
        LocalRecord<GLGROUPRecord> g;
        g.rec.StatementID = format;
        g.rec.SortID = sort;
        g.rec.Description = description;
        g.rec.TYPE = type;
        g.rec.STATEMENTSTART = statementStart ? 1 : 0;
        // The item goes in before its members because they need its GROUPID, which nothing here
        // sets: the insert supplies it.
        ASSERT_EQ(g.file().tryInsert(), 0) << g.file().errorText();
        // Headings and totals pass an empty list and so get no member rows.
        for (const std::string& account : accounts) {
            LocalRecord<GLGRPMEMRecord> m;
            m.rec.GROUPID = g.rec.GROUPID;
            m.rec.TYPE = "A";
            m.rec.MemberAccount = account;
            ASSERT_EQ(m.file().tryInsert(), 0) << m.file().errorText();
        }
    }
    static void seedAccounts(const std::vector<std::string>& accounts) {
        for (const std::string& a : accounts) seedAccount(a);
    }

    // "account side amount" of each line of the batch's entries, in line order.
    static Lines closingLines(uint16_t batch = 5) {
        Lines found;
        for (const GLTRANSGROUPRecord& g : entriesOfBatch(batch))
            for (const GLTRANSBRecord& l : linesOfEntry(g.GROUPID))
                found.push_back(clip(l.AccountNumber.str()) + " " + l.CREDITDEBIT.str() + " " +
                                l.AMOUNT.value().toString(2));
        return found;
    }
    // Debit balances come out positive and credit balances negative. A missing balance row gives
    // "none", which keeps it apart from a true "0.00".
    static std::string running(const std::string& account, uint16_t period) {
        LocalRecord<GLBALRecord> b;
        b.rec.AccountNumber = account;
        b.rec.FiscalPeriod = period;
        if (b.file().tryFetch("KEYACCOUNTFP") != 0) return "none";
        return b.rec.RunningBalance.value().toString(2);
    }

    // The close run into batch 5 with the window's defaults otherwise; the message it ends with.
    static std::string closeInto5(const std::function<void(TestDriver&)>& beforeProceed = {}) {
        auto ui = TestDriver::start("YEARENDCLOSE");
        ui.type("?TransactionBatch", "5");
        // The default argument is an empty function, and calling that would throw, hence the test.
        // The hook runs after the batch is typed and before Proceed.
        if (beforeProceed) beforeProceed(ui);
        ui.press("?Proceed");
        // Kept before the answer, because answering takes the message away.
        const std::string title = ui.message().title;
        ui.answer("&OK");
        // A completed close ends the window by itself; after a refusal it is still open and has to
        // be cancelled for the procedure to finish.
        if (!ui.finished()) ui.press("?Cancel");
        EXPECT_TRUE(ui.finished());
        return title;
    }

    qrv::test::ScratchFolder folder;
    ScopedClock clock{makeDate(1, 5, 2025), makeTime(9, 0)};
};

TEST_F(YearEndCloseTest, OpensOnTheLastYearEndPeriodTheLowestBatchAndToday) {
    auto ui = TestDriver::start("YEARENDCLOSE");
    EXPECT_EQ(ui.title(), "Year End Closing");
    EXPECT_EQ(ui.text("?PostingPeriod"), "12");
    EXPECT_EQ(ui.text("?PostingPeriodDesc"), "December 2024");
    EXPECT_EQ(ui.text("?TransactionBatch"), "1");
    EXPECT_EQ(ui.text("?LOC:TransDate"), "1/ 5/2025");
    EXPECT_FALSE(ui.control("?MaintainControl").visible());  // no prior-years accounts set up
    EXPECT_FALSE(ui.control("?ChosenFormat").visible());  // a single format
    EXPECT_FALSE(ui.control("?PercentComplete").visible());
    // The description follows the number as soon as another period is typed.
    ui.type("?PostingPeriod", "3");
    EXPECT_EQ(ui.text("?PostingPeriodDesc"), "March 2024");
    ui.press("?Cancel");
    ASSERT_TRUE(ui.finished());
    EXPECT_EQ(ui.response(), RequestCancelled);
    // Batch 1 was the one offered, so that is where a close made by mistake would have left its
    // lines.
    EXPECT_TRUE(closingLines(1).empty());
}

TEST_F(YearEndCloseTest, TheClosePostedLeavesTheIncomeStatementAtZeroAndTheNetOnRetainedEarnings) {
    auto ui = TestDriver::start("YEARENDCLOSE");
    ui.type("?TransactionBatch", "5").type("?LOC:TransDate", "12/31/2024").press("?Proceed");
    EXPECT_EQ(ui.message().title, "Process Completed");
    EXPECT_EQ(ui.message().text, kCompleted);
    EXPECT_EQ(ui.message().icon, Icon::None);
    ui.answer("&OK");
    ASSERT_TRUE(ui.finished());
    EXPECT_EQ(ui.response(), RequestCompleted);

    // Each account gets the opposite of its balance: income's credit of 1,500.12 is debited, the
    // cost's debit of 1,000.37 credited. Retained earnings takes the rest, 1,500.12 - 1,000.37 =
    // 499.75, as the last line.
    EXPECT_EQ(closingLines(), (Lines{"4000 D 1500.12", "5000 C 1000.37", "3100 C 499.75"}));
    const std::vector<GLTRANSGROUPRecord> groups = entriesOfBatch(5);
    ASSERT_EQ(groups.size(), 1u);
    const GLTRANSGROUPRecord& g = groups[0];
    EXPECT_EQ(g.FISCALPERIOD, 12);
    EXPECT_EQ(g.FPLABEL.str(), "DEC24");
    EXPECT_EQ(g.DATE, makeDate(12, 31, 2024));
    EXPECT_EQ(g.JournalID.str(), "G/J");
    EXPECT_EQ(g.AUTOASSIGNJOURNAL, 1);
    // Both sides agree because the retained earnings line makes up the gap: 1,000.37 + 499.75 =
    // 1,500.12.
    EXPECT_EQ(g.DEBITS.value().toString(2), "1500.12");
    EXPECT_EQ(g.CREDITS.value().toString(2), "1500.12");
    int lineNo = 0;
    for (const GLTRANSBRecord& l : linesOfEntry(g.GROUPID)) {
        // Lines are numbered from 1 without gaps, and the counter goes up before each comparison.
        EXPECT_EQ(l.LINENO.value().toLong(), ++lineNo);
        EXPECT_EQ(clip(l.Description.str()), "Year End Closing");
        EXPECT_EQ(clip(l.DETAILTYPE.str()), "G/L Account");
        EXPECT_EQ(l.ClearedStatus.str(), "N");
        EXPECT_EQ(l.FISCALPERIOD.value().toLong(), 12);
        EXPECT_EQ(l.TRANSDATE, makeDate(12, 31, 2024));
    }

    post(5);
    // The entry is posted in period 12, but running balances carry forward, so 13 and 14 must show
    // the closed figures too. Cash keeps its 499.75 throughout.
    for (uint16_t period : {12, 13, 14}) {
        EXPECT_EQ(running("4000", period), "0.00") << period;
        EXPECT_EQ(running("5000", period), "0.00") << period;
        EXPECT_EQ(running("3100", period), "-499.75") << period;
        EXPECT_EQ(running("1000", period), "499.75") << period;
    }
    EXPECT_EQ(running("4000", 11), "-1500.12");  // the year itself keeps its history
}

TEST_F(YearEndCloseTest, AnAccountInTwoLineItemsIsClosedOnce) {
    // 5000 is already in the "Costs" item. Closing it again here would credit 1,000.37 twice and
    // leave it at -1,000.37 after posting.
    addItem(1, 7, "Costs again", "S", false, {"5000"});
    EXPECT_EQ(closeInto5(), "Process Completed");
    EXPECT_EQ(closingLines(), (Lines{"4000 D 1500.12", "5000 C 1000.37", "3100 C 499.75"}));
    post(5);
    EXPECT_EQ(running("5000", 12), "0.00");
}

TEST_F(YearEndCloseTest, AFormatWithoutAStatementStartGivesAnEntryWithoutLines) {
    LocalRecord<GLGROUPRecord> g;
    g.file().set("KeySortID");
    while (g.file().tryNext() == 0) {
        // With the flag cleared on each item, none marks where the income statement begins, so no
        // account counts as part of it.
        g.rec.STATEMENTSTART = 0;
        ASSERT_EQ(g.file().tryUpdate(), 0);
    }
    EXPECT_EQ(closeInto5(), "Process Completed");
    const std::vector<GLTRANSGROUPRecord> groups = entriesOfBatch(5);
    // The entry itself is still written, with zero totals and no lines.
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_TRUE(closingLines().empty());
    EXPECT_TRUE(groups[0].DEBITS.value().isZero());
}

// Segments of 4, 2 and 3 characters, the department in segment 3: the labor family's lines go to the
// prior-years account of their own department, or to the prior-years account itself; the
// user-defined type, without a prior-years account, to suspense.
TEST_F(YearEndCloseTest, PriorYearsModeKeepsTheDepartmentAndFallsBackToSuspense) {
    editSetup([](SYSTEMSRecord& s) {
        s.SegmentLength1 = 4;
        s.SegmentLength2 = 2;
        s.SegmentLength3 = 3;
        s.UseDepartments = 1;
        s.DepartmentSegment = 3;
        // By the segment lengths this reads as 5100, 10 and department 100. The other labor
        // accounts differ from it in the department alone.
        s.LaborControl = "510010100";
        s.PriorYearsLabor = "590010100";
        s.UserTypeControl = "560010100";
    });
    // 590010300 is left out on purpose: department 300 has no prior-years account of its own and
    // must fall back to 590010100.
    seedAccounts({"510010100", "510010200", "510010300", "560010200", "590010100", "590010200"});
    seedBatch({2});
    // Debits of 300 + 200 + 25 + 50 balance the credit of 575 to cash.
    seedEntry({2,
               5,
               makeDate(5, 1, 2024),
               {{"510010100", 'D', "300.00"},
                {"510010200", 'D', "200.00"},
                {"510010300", 'D', "25.00"},
                {"560010200", 'D', "50.00"},
                {"1000", 'C', "575.00"}}});
    post(2);
    addItem(1, 7, "Labor", "S", false, {"510010100", "510010200", "510010300", "560010200"});

    EXPECT_EQ(closeInto5([](TestDriver& ui) {
                  EXPECT_TRUE(ui.control("?MaintainControl").visible());
                  ui.check("?MaintainControl");
              }),
              "Process Completed");
    // Departments 100 and 200 go to their own 5900 accounts, and the 25.00 of department 300 goes
    // to 590010100. The user-defined type's 50.00 goes to 9999. Costs are now 1,000.37 + 575.00 =
    // 1,575.37 against income of 1,500.12, a loss of 75.25, so 3100 is debited this time. Account
    // 5000 belongs to no control family here and is closed directly.
    EXPECT_EQ(closingLines(), (Lines{"4000 D 1500.12", "5000 C 1000.37", "590010100 C 300.00", "590010200 C 200.00",
                                     "590010100 C 25.00", "9999 C 50.00", "3100 D 75.25"}));
    post(5);
    // The 200.00 stays on the control account, and the prior-years account holds -200.00 against
    // it, so the two together come to zero.
    EXPECT_EQ(running("510010200", 12), "200.00");  // the control family keeps its cost to date
    EXPECT_EQ(running("590010200", 12), "-200.00");
}

// A line whose prior-years account and suspense account are both missing is written to the suspense
// account all the same: posting then refuses it until it is corrected at the batch desk.
TEST_F(YearEndCloseTest, ALineForAMissingSuspenseAccountIsWrittenAllTheSame) {
    editSetup([](SYSTEMSRecord& s) {
        // Makes the check box appear, which needs a prior-years account in the set-up. The labor
        // family itself plays no part in this close.
        s.PriorYearsLabor = "5900";
        // Turns 5000 into a user-defined control account, a type without a prior-years account, so
        // its line is sent to suspense.
        s.UserTypeControl = "5000";
        // No account 9998 has been seeded, yet the closing line below names it.
        s.SuspenseAccount = "9998";
    });
    EXPECT_EQ(closeInto5([](TestDriver& ui) { ui.check("?MaintainControl"); }), "Process Completed");
    EXPECT_EQ(closingLines(), (Lines{"4000 D 1500.12", "9998 C 1000.37", "3100 C 499.75"}));
}

TEST_F(YearEndCloseTest, TheExplanationAndTheCheckBoxFollowTheSetUp) {
    editSetup([](SYSTEMSRecord& s) { s.PriorYearsLabor = "5900"; });
    {
        auto ui = TestDriver::start("YEARENDCLOSE");
        EXPECT_TRUE(ui.control("?MaintainControl").visible());
        ui.press("?Explanation");
        EXPECT_EQ(ui.message().title, "Explanation of Checkbox");
        EXPECT_EQ(ui.message().icon, Icon::None);
        // Compares just the first 48 characters, which take in the opening line up to and
        // including its bar.
        EXPECT_EQ(ui.message().text.substr(0, 48), "If this box is NOT checked, the current balance|");
        ui.answer("&OK").press("?Training");
        EXPECT_EQ(ui.message().text, "The training video \"GLYrEnd\" is not installed.");
        ui.answer("&OK").press("?Cancel");
        ASSERT_TRUE(ui.finished());
    }
    // The prior-years account is still set up, so it is this flag alone that hides the check box
    // and its explanation in the second window.
    GENERIC = 1;
    auto ui = TestDriver::start("YEARENDCLOSE");
    EXPECT_FALSE(ui.control("?MaintainControl").visible());
    EXPECT_FALSE(ui.control("?Explanation").visible());
    ui.press("?Cancel");
    // Reset ahead of the ASSERT, which would leave the test early if the window had not finished.
    GENERIC = 0;
    ASSERT_TRUE(ui.finished());
}

// Each set-up fault stops the close with its message and writes nothing.
TEST_F(YearEndCloseTest, SetUpMessagesLeaveTheCompanyUnchanged) {
    struct Case {
        const char* name;
        std::function<void(SYSTEMSRecord&)> edit;
        const char* title;
        const char* textStart;
    };
    const Case cases[] = {
        {"retained earnings", [](SYSTEMSRecord& s) { s.RetainedEarningsAccount = "3199"; }, "Invalid Account!",
         "The tailored Retained Earnings account is invalid.  |"},
        {"job income",
         [](SYSTEMSRecord& s) {
             // An income control account without its prior-years account stops the close, unlike
             // the user-defined type, whose lines go to suspense.
             s.IncomeControl = "4000";
             s.PriorYearsIncome = "";
         },
         "Invalid Account Setup", "In order to maintain billed to date figures in your control|control accounts"},
        {"material",
         [](SYSTEMSRecord& s) {
             s.MaterialControl = "5000";
             s.PriorYearsMaterial = "";
         },
         "Invalid Account Setup",
         "In order to maintain cost to date figures in your control|accounts, you must indicate the account number for "
         "|Prior Years Material Costs in Setup > Accounting Options|> Job Costing."},
    };
    // A copy of the set-up as seeded, from which each case starts again.
    LocalRecord<SYSTEMSRecord> base;
    base.file().setRecordOrder();
    ASSERT_EQ(base.file().tryNext(), 0);
    for (const Case& c : cases) {
        editSetup([&](SYSTEMSRecord& s) {
            // Without this the faults would add up: the invalid retained earnings account of the
            // first case would still be there in the later ones.
            s = base.rec;
            // Set in every case so that the check box can be ticked; the case's own edit comes
            // after it.
            s.PriorYearsLabor = "5900";
            c.edit(s);
        });
        // Taken after the set-up edit, which itself changes the company, so the comparison covers
        // the close alone.
        const auto before = companyContents();
        auto ui = TestDriver::start("YEARENDCLOSE");
        ui.type("?TransactionBatch", "5").check("?MaintainControl").press("?Proceed");
        EXPECT_EQ(ui.message().title, c.title) << c.name;
        // A search allowed to match only at position 0, so it tests whether the text begins with
        // the expected words.
        EXPECT_EQ(ui.message().text.rfind(c.textStart, 0), 0u) << c.name << ": " << ui.message().text;
        ui.answer("&OK");
        EXPECT_FALSE(ui.finished()) << c.name;
        ui.press("?Cancel");
        ASSERT_TRUE(ui.finished());
        EXPECT_EQ(companyContents(), before) << c.name;
    }
}

// Proceed refuses, with its message and the focus on the field to correct, and writes nothing.
TEST_F(YearEndCloseTest, ProceedRefusals) {
    seedBatch({6});
    {
        LocalRecord<GLBATCHRecord> b;
        b.rec.BATCHID = 6;
        ASSERT_EQ(b.file().tryFetch("KEYBATCHID"), 0);
        // The tests run as user ABC, so a batch secured by BOB is one they may not add to.
        b.rec.UserID = "BOB";
        b.rec.SECURE = 1;
        ASSERT_EQ(b.file().tryUpdate(), 0);
    }
    struct Case {
        const char* batch;
        const char* period;
        const char* status;  // of period 12
        const char* title;
        const char* text;
        const char* focus;
        bool beep = false;  // a missing batch, as the desk refuses it
    };
    // The last case has two faults at once, a batch secured by another user and no period. It
    // expects the period message, which fixes the order of those two checks.
    const Case cases[] = {
        {"0", "12", "O", "No Batch Selected", "Please select a transaction batch.", "?TransactionBatch", true},
        {"6", "12", "O", "Unable to Add Transactions", "This batch can only be changed by user BOB.",
         "?TransactionBatch"},
        {"5", "0", "O", "Missing Fiscal Period", "Please enter a Year-End fiscal period.", "?PostingPeriod"},
        {"6", "0", "O", "Missing Fiscal Period", "Please enter a Year-End fiscal period.", "?PostingPeriod"},
    };
    const auto before = companyContents();
    for (const Case& c : cases) {
        setPeriodStatus(12, c.status);
        auto ui = TestDriver::start("YEARENDCLOSE");
        ui.type("?TransactionBatch", c.batch).type("?PostingPeriod", c.period).press("?Proceed");
        EXPECT_EQ(ui.message().title, c.title) << c.title;
        EXPECT_EQ(ui.message().text, c.text) << c.title;
        EXPECT_EQ(ui.message().beep, c.beep) << c.title;
        ui.answer("&OK");
        EXPECT_FALSE(ui.finished());
        EXPECT_EQ(ui.focusedEquate(), c.focus) << c.title;
        ui.press("?Cancel");
        ASSERT_TRUE(ui.finished());
        // The period is set open again before the comparison, because the snapshot was taken with
        // it open.
        setPeriodStatus(12, "O");
        EXPECT_EQ(companyContents(), before) << c.title;
    }
}

// A locked or closed period is only named beside its number: the closing entry is made all the
// same, and posting, which weighs every batch's periods, is what refuses it.
TEST_F(YearEndCloseTest, ALockedOrClosedPeriodTakesTheClosingEntryAndPostingRefusesIt) {
    struct Case {
        const char* status;
        uint16_t batch;
        const char* shown;
    };
    // The status word is cut off because the description shown is 20 characters long. The second
    // case uses batch 1, since the refused entry of the first is still in batch 5 and would be
    // read along with the new one.
    for (const Case& c : {Case{"L", 5, "December 2024 (LOCKE"}, Case{"C", 1, "December 2024 (CLOSE"}}) {
        setPeriodStatus(12, c.status);
        auto ui = TestDriver::start("YEARENDCLOSE");
        EXPECT_EQ(ui.text("?PostingPeriodDesc"), c.shown);
        ui.type("?TransactionBatch", std::to_string(c.batch)).press("?Proceed");
        EXPECT_EQ(ui.message().title, "Process Completed") << c.status << ": " << ui.message().text;
        ui.answer("&OK");
        ASSERT_TRUE(ui.finished());
        EXPECT_EQ(closingLines(c.batch), (Lines{"4000 D 1500.12", "5000 C 1000.37", "3100 C 499.75"})) << c.status;
        // A refusal is expected, so this does not go through the post helper, which asserts
        // success.
        const PostingOutcome outcome = postBatches({{c.batch}, "ABC", false});
        EXPECT_FALSE(outcome.posted) << c.status;
        EXPECT_EQ(outcome.failure.title(), "Invalid Fiscal Period") << c.status;
        EXPECT_EQ(running("4000", 12), "-1500.12") << c.status;  // nothing reached the ledger
    }
}

TEST_F(YearEndCloseTest, ABatchNotOnFileOpensThePickerAndIsRefusedWhenNoneIsChosen) {
    auto ui = TestDriver::start("YEARENDCLOSE");
    ui.type("?TransactionBatch", "77");
    EXPECT_EQ(ui.title(), "Select a Batch");
    ui.press("?Close");
    EXPECT_EQ(ui.title(), "Year End Closing");
    EXPECT_EQ(ui.focusedEquate(), "?TransactionBatch");
    // The number 77 was not accepted when the picker was closed, so Proceed answers as it does for
    // no batch at all.
    ui.press("?Proceed");
    EXPECT_EQ(ui.message().title, "No Batch Selected");
    EXPECT_EQ(ui.message().text, "Please select a transaction batch.");
    ui.answer("&OK");
    EXPECT_EQ(ui.focusedEquate(), "?TransactionBatch");
    EXPECT_TRUE(entriesOfBatch(77).empty());
    // The same number opens the picker again. This time row 2 is chosen, and its batch replaces
    // the number typed.
    ui.type("?TransactionBatch", "77");
    ui.pick("?Browse:1", 2).press("?Select");  // batch 5
    EXPECT_EQ(ui.text("?TransactionBatch"), "5");
    ui.press("?Cancel");
    ASSERT_TRUE(ui.finished());
}

TEST_F(YearEndCloseTest, ANonYearEndPeriodIsAskedAbout) {
    auto ui = TestDriver::start("YEARENDCLOSE");
    ui.type("?TransactionBatch", "5").type("?PostingPeriod", "11").press("?Proceed");
    EXPECT_EQ(ui.message().title, "Post to Non Year-End Period?");
    EXPECT_EQ(ui.message().text,
              "It has been determined that the selected fiscal period,|(11) November 2024 is not a year-end fiscal "
              "period.|Closing transactions should ONLY be posted to a valid|year-end period.|Are you sure you want to "
              "post to this period?");
    // No writes nothing and puts the focus on the period. The window stays open, so the next
    // Proceed asks the same question again.
    ui.answer("&No");
    EXPECT_EQ(ui.focusedEquate(), "?PostingPeriod");
    EXPECT_TRUE(closingLines().empty());
    ui.press("?Proceed").answer("&Yes");
    EXPECT_EQ(ui.message().title, "Process Completed");
    ui.answer("&OK");
    ASSERT_TRUE(ui.finished());
    // The amounts match a close in period 12, because the only activity was in period 3 and its
    // balances carry through to 11.
    EXPECT_EQ(closingLines(), (Lines{"4000 D 1500.12", "5000 C 1000.37", "3100 C 499.75"}));
}

TEST_F(YearEndCloseTest, ThePickerCountsEntriesAndAddsBatches) {
    seedEntry({5, 2, makeDate(2, 1, 2024), {{"1000", 'D', "1.00"}, {"4000", 'C', "1.00"}}});
    seedEntry({5, 2, makeDate(2, 2, 2024), {{"1000", 'D', "2.00"}, {"4000", 'C', "2.00"}}});
    auto ui = TestDriver::start("YEARENDCLOSE");
    ui.press("?LookupBatch");
    EXPECT_EQ(ui.title(), "Select a Batch");
    // The third column counts the entries in the batch. Batch 1 shows 0 because its entry has been
    // posted.
    EXPECT_EQ(ui.row("?Browse:1", 1), (std::vector<std::string>{"1", "Batch 1", "0"}));
    EXPECT_EQ(ui.row("?Browse:1", 2), (std::vector<std::string>{"5", "Batch 5", "2"}));
    // Bold marks a batch that holds entries, so row 2 has it and row 1 does not.
    const ListModel& rows = *ui.control("?Browse:1").model();
    EXPECT_FALSE(rows.cellStyle(1, 2).bold);
    EXPECT_TRUE(rows.cellStyle(2, 2).bold);
    ui.press("?Insert");
    ui.type("?GLB:BATCHID", "9").type("?GLB:DESCRIPTION", "Year end").press("?OK");
    EXPECT_EQ(ui.title(), "Select a Batch");
    ASSERT_EQ(ui.rowCount("?Browse:1"), 3);
    EXPECT_EQ(ui.row("?Browse:1", 3), (std::vector<std::string>{"9", "Year end", "0"}));
    // The OK answers the confirmation; the refusal comes afterwards as a second message, which
    // needs its own answer.
    ui.pick("?Browse:1", 2).press("?Delete").answer("OK");  // batch 5 holds entries
    EXPECT_EQ(ui.message().title, "Cannot Delete Batch");
    ui.answer("OK");
    // Batch 1 is empty and can go. The rows left are 5 and 9, so the double-click on row 2 below
    // picks batch 9.
    ui.pick("?Browse:1", 1).press("?Delete").answer("OK");
    ASSERT_EQ(ui.rowCount("?Browse:1"), 2);
    EXPECT_EQ(ui.cell("?Browse:1", 1, 1), "5");
    ui.doubleClick("?Browse:1", 2);
    EXPECT_EQ(ui.title(), "Year End Closing");
    EXPECT_EQ(ui.text("?TransactionBatch"), "9");
    ui.press("?Cancel");
    ASSERT_TRUE(ui.finished());
}

// With several formats the user picks one; the first single-company format is offered.
TEST_F(YearEndCloseTest, WithSeveralFormatsTheChosenFormatsItemsAreClosed) {
    editSetup([](SYSTEMSRecord& s) { s.MultipleStatements = 1; });
    {
        LocalRecord<GLSTMTRecord> first;
        first.rec.StatementID = 1;
        ASSERT_EQ(first.file().tryFetch("KEYSTATEMENTID"), 0);
        // Marks format 1 as multi-company, so the window passes over it and offers format 2.
        first.rec.MultiCompany = 1;
        ASSERT_EQ(first.file().tryUpdate(), 0);
    }
    addFormat(2);
    addItem(2, 11, "INCOME", "H", true, {});
    addItem(2, 12, "Income only", "S", false, {"4000"});
    auto ui = TestDriver::start("YEARENDCLOSE");
    ASSERT_TRUE(ui.control("?ChosenFormat").visible());
    EXPECT_EQ(ui.text("?ChosenFormat"), "Format 2");
    ui.type("?TransactionBatch", "5").press("?Proceed").answer("&OK");
    ASSERT_TRUE(ui.finished());
    // Format 2 lists income alone, so the costs stay open and the whole 1,500.12 goes to retained
    // earnings.
    EXPECT_EQ(closingLines(), (Lines{"4000 D 1500.12", "3100 C 1500.12"}));
}

TEST_F(YearEndCloseTest, TheCloseIsLoggedWhenActivityLoggingIsOn) {
    // Set after SetUp has switched logging off; TearDown clears it again.
    GLO_LOGUSERACTIVITY = 2;
    EXPECT_EQ(closeInto5(), "Process Completed");
    LocalRecord<USERLOGRecord> log;
    log.file().set("KEYRECORDID");
    ASSERT_EQ(log.file().tryNext(), 0);
    EXPECT_EQ(clip(log.rec.UserID.str()), "ABC");
    EXPECT_EQ(clip(log.rec.Area.str()), "GL Year End Closing");
    EXPECT_EQ(clip(log.rec.Text.str()),
              "Performed year-end closing, creating a batch transactions in batch 5, fiscal period 12");
    // A second read must find nothing: one close leaves one log row.
    EXPECT_NE(log.file().tryNext(), 0);
}

// The period's "..." list and F2, the calendar, a period that does not exist, a one-day period.
TEST_F(YearEndCloseTest, PeriodAndDateLookups) {
    {
        LocalRecord<GLFISCALRecord> f;
        f.rec.FiscalPeriod = 15;
        f.rec.Description = "Closing day";
        // Begins and ends on the same date, which makes it the one-day period tried at the end of
        // the test.
        f.rec.BeginDate = f.rec.EndDate = makeDate(12, 31, 2024);
        f.rec.Status = "O";
        f.rec.FPLabel = "CLOSE";
        ASSERT_EQ(f.file().tryInsert(), 0);
    }
    auto ui = TestDriver::start("YEARENDCLOSE");
    ui.key("?PostingPeriod", Key::F2);
    EXPECT_EQ(ui.title(), "Fiscal Periods");
    ui.press("?Close");
    EXPECT_EQ(ui.title(), "Year End Closing");
    ui.key("?LOC:TransDate", Key::F2);
    ui.answerDate(makeDate(12, 31, 2024));
    EXPECT_EQ(ui.text("?LOC:TransDate"), "12/31/2024");
    ui.type("?TransactionBatch", "5").type("?PostingPeriod", "20").press("?Proceed");
    EXPECT_EQ(ui.message().title, "Missing Fiscal Period");
    EXPECT_EQ(ui.message().text, "Please enter a valid fiscal period.");
    ui.answer("&OK");
    // A period that is not on file is refused and its number cleared to 0, so a new one has to be
    // typed before the next Proceed.
    EXPECT_EQ(ui.text("?PostingPeriod"), "0");
    ui.type("?PostingPeriod", "15").press("?Proceed");  // one day: no question
    EXPECT_EQ(ui.message().title, "Process Completed");
    ui.answer("&OK");
    ASSERT_TRUE(ui.finished());
    ASSERT_EQ(entriesOfBatch(5).size(), 1u);
    EXPECT_EQ(entriesOfBatch(5)[0].FPLABEL.str(), "CLOSE");
    EXPECT_EQ(entriesOfBatch(5)[0].DATE, makeDate(12, 31, 2024));
}

// Each write of the close made to fail in turn: the company is left as it was, and the completion
// message is not shown.
TEST_F(YearEndCloseTest, AFailedWriteAnywhereLeavesNothing) {
    const auto before = companyContents();
    // Set anew in every run, so the check after a failed run sees that run's result, and after the
    // last run it tells whether the close went through.
    bool completed = false;
    const int failures = failEachWriteOf(
        [&] {
            auto ui = TestDriver::start("YEARENDCLOSE");
            ui.type("?TransactionBatch", "5").press("?Proceed");
            completed = ui.message().title == "Process Completed";
            while (ui.showsMessage()) ui.answer(1);
            // A run that failed leaves the window open, and it must be closed before the next run
            // starts another.
            if (!completed) ui.press("?Cancel");
            EXPECT_TRUE(ui.finished());
        },
        [&] {
            EXPECT_FALSE(completed);
            // The comparison also ensures that each new run begins from the same company as the
            // one before.
            EXPECT_EQ(companyContents(), before);
        });
    // The closing entry and its three lines alone take four writes. A lower count would mean that
    // some of them were not made to fail.
    EXPECT_GE(failures, 4);
    EXPECT_TRUE(completed);
    EXPECT_EQ(closingLines(), (Lines{"4000 D 1500.12", "5000 C 1000.37", "3100 C 499.75"}));
}

// A closing entry or line that cannot be numbered is told with the close's own words for the step,
// after the file's reason, and nothing of the close is kept.
TEST_F(YearEndCloseTest, ANumberingFailureNamesItsStep) {
    // In this order: the first case's line stays, and the second fails before any line.
    const std::vector<std::pair<std::function<void()>, std::string>> cases = {
        {[] {
             LocalRecord<GLTRANSBRecord> highest;
             // The highest number 32 bits can hold. With it taken, the close can write its entry
             // but cannot number the first line, so the entry has to be undone as well.
             highest.rec.RECORDID = 4294967295u;
             ASSERT_EQ(highest.file().tryInsert(), 0);
         },
         "no number above 4294967295 is left for RECORDID Autoincrementing GLTransB"},
        {[] {
             LocalRecord<GLTRANSGROUPRecord> highest;
             // The highest number 16 bits can hold, so the closing entry itself cannot be
             // numbered. It is planted under batch 9 to keep it out of the check on batch 5.
             highest.rec.GROUPID = 65535;
             highest.rec.BATCHID = "9";
             ASSERT_EQ(highest.file().tryInsert(), 0);
         },
         "no number above 65535 is left for GROUPID Autoincrementing GLTGroup"},
    };
    for (const auto& [plant, told] : cases) {
        SCOPED_TRACE(told);
        // Planted rows are not removed between cases, which is why their order matters.
        plant();
        auto ui = TestDriver::start("YEARENDCLOSE");
        ui.type("?TransactionBatch", "5").press("?Proceed");
        ASSERT_TRUE(ui.showsMessage());
        // The text joins the file's own reason to the name of the step, which tells a failure on
        // the line from one on the entry.
        EXPECT_EQ(ui.message().text, told);
        while (ui.showsMessage()) ui.answer(1);
        if (!ui.finished()) ui.press("?Cancel");
        EXPECT_TRUE(ui.finished());
        EXPECT_TRUE(entriesOfBatch(5).empty());
    }
}

}  // namespace
