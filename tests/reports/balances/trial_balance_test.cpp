// The trial balance on the small posted ledger, its figures worked out by hand (balance_ledger.h):
// both layouts and both orders, the accounts of no line item listed after the totals, a range
// whose first period is locked, an account without its balance row, every format's line items
// when none is chosen, accounts without activity, the text file, and the account groups brought
// up to date before a print from the list.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cerrno>
#include <cstring>
#include <fstream>

#include "tests/reports/balances/balance_ledger.h"
#include "pdf/library_document.h"
#include "reports/balances/statement_groups_prepass.h"
#include "runtime/records/write_fault.h"
#include "support/browser_user_files.h"
#include "support/other_station.h"
#include "support/test_driver.h"
#include "support/write_faults.h"

namespace qrvtest {
namespace {

using Rows = std::vector<std::string>;

// Waits for another station's lock are counted on every connection the tests open.
[[maybe_unused]] const bool lockWaitsCounted = (countLockWaits(), true);

class TrialBalance : public BalanceLedger {
protected:
    template <class F>
    uint32_t set(F change) {
        return addLimitSet("Trial Balance", [&](qrv::GLLIMITSRecord& s) {
            s.TRIALBALTYPE = "S";
            s.COMPAREPERIOD = 1;
            s.FPFROM = 1;
            s.FPTO = 3;
            change(s);
        });
    }
    Rows print(uint32_t id) { return run("PRINTGLTRIALBALANCE", id); }
    Rows printFromList(int row) { return BalanceLedger::printFromList("BROWSEGLTRIALBALANCELIMITS", row); }
    // An account's statement group as stored.
    static int group(const char* account) {
        qrv::LocalRecord<qrv::GLMASTERRecord> a;
        a.rec.AccountNumber = account;
        EXPECT_EQ(a.file().tryFetch("KEYACCOUNT"), 0);
        return a.rec.GroupID;
    }
};

TEST_F(TrialBalance, SummaryInAccountOrderBalances) {
    const Rows rows = print(set([](auto&) {}));
    ASSERT_GE(rows.size(), 4u);
    EXPECT_EQ(rows[1], "Trial Balance Sheet for JAN24 (FP 1) - MAR24 (FP 3)");
    EXPECT_EQ(rows[3], "Group\tAccount\t\tStarting Balance\tDebits\tCredits\tEnding Balance\tChange");
    EXPECT_EQ(after(rows), (Rows{"\t1000\tCash\t0.00\t1,250.00\t500.00\t750.00\t750.00",
                                 "\t4000\tSales\t0.00\t0.00\t1,250.00\t-1,250.00\t-1,250.00",
                                 "\t5000\tRent\t0.00\t500.00\t0.00\t500.00\t500.00",
                                 "\t\t\t0.00\t1,750.00\t1,750.00\t0.00\t0.00", "", ""}));
    EXPECT_EQ(texts("?TOTALDEBITS"), (Rows{"1750.00"}));
    EXPECT_EQ(texts("?TOTALCREDITS"), (Rows{"1750.00"}));
}

// The progress window says "Calculating Totals" while the figures of a preview are gathered
// ("Printing Report" when printing directly), and "Generating Report" once the lines print; no
// notice asks to wait meanwhile.
TEST_F(TrialBalance, CalculatingTotalsIsThePreviewsCaptionAndNoNoticeAsksToWait) {
    qrv::REPORTFILTER.set(qrv::Str<3000>(std::to_string(set([](auto&) {}))));
    for (const bool preview : {true, false}) {
        SCOPED_TRACE(preview ? "preview" : "printer");
        qrv::GLO_PRINTPREVIEW = preview ? 1 : 0;
        qrv::UiDriver::Options o;
        o.recordShown = true;
        auto ui = qrv::TestDriver::start("PRINTGLTRIALBALANCE", o);
        EXPECT_TRUE(ui.finished()) << ui.describe();
        Rows titles;
        for (const qrv::HeadlessDisplay::WindowShown& w : ui.shownOverTime())
            if (titles.empty() || titles.back() != w.title) titles.push_back(w.title);
        EXPECT_EQ(titles, (Rows{preview ? "Calculating Totals" : "Printing Report", "Generating Report"}));
    }
    qrv::GLO_PRINTPREVIEW = 1;
}

TEST_F(TrialBalance, ALockedFirstPeriodTakesThePostedLinesOfTheWholeRange) {
    setPeriodStatus(2, "L");
    const Rows rows = print(set([](auto& s) { s.FPFROM = 2; }));
    EXPECT_EQ(after(rows), (Rows{"\t1000\tCash\t1,000.00\t250.00\t500.00\t750.00\t-250.00",
                                 "\t4000\tSales\t-1,000.00\t0.00\t250.00\t-1,250.00\t-250.00",
                                 "\t5000\tRent\t0.00\t500.00\t0.00\t500.00\t500.00",
                                 "\t\t\t0.00\t750.00\t750.00\t0.00\t0.00", "", ""}));
}

TEST_F(TrialBalance, ALockedSinglePeriodShowsItsNetActivityOnOneSide) {
    // Cash moves 300.00 in and out again in February: posted lines on both sides, no net.
    addLine({7, "1000", 2, qrv::makeDate(2, 10, 2024), "G/J", 103, 1, 'D', "300.00", "Transfer in"});
    addLine({8, "1000", 2, qrv::makeDate(2, 10, 2024), "G/J", 103, 2, 'C', "300.00", "Transfer out"});
    const uint32_t february = set([](auto& s) {
        s.FPFROM = 2;
        s.FPTO = 2;
    });
    EXPECT_EQ(after(print(february)).front(), "\t1000\tCash\t1,000.00\t300.00\t800.00\t500.00\t-500.00");
    setPeriodStatus(2, "L");
    EXPECT_EQ(after(print(february)), (Rows{"\t1000\tCash\t1,000.00\t0.00\t500.00\t500.00\t-500.00",
                                            "\t4000\tSales\t-1,000.00\t0.00\t0.00\t-1,000.00\t0.00",
                                            "\t5000\tRent\t0.00\t500.00\t0.00\t500.00\t500.00",
                                            "\t\t\t0.00\t500.00\t500.00\t0.00\t0.00", "", ""}));
}

// Rent has no balance row for March, the last period: in either order it gets no line, counts in no
// total and is not listed among the accounts of no line item; a note after the totals says its
// balance does not exist. Each set printed from the list as a user prints it.
TEST_F(TrialBalance, AnAccountWithoutItsBalanceRowGetsNoLineButANoteAfterTheTotals) {
    qrv::LocalRecord<qrv::GLBALRecord> b;
    b.rec.AccountNumber = "5000";
    b.rec.FiscalPeriod = 3;
    ASSERT_EQ(b.file().tryFetch("KEYACCOUNTFP"), 0);
    ASSERT_EQ(b.file().tryDeleteRecord(), 0);
    set([](auto& s) { s.ReportTitle = "A by account"; });
    set([](auto& s) {
        s.ReportTitle = "B by statement";
        s.COMPAREPERIOD = 2;
    });
    const std::string note =
        "Record Not Found Reading GLBal File.  Account 5000 balance does not exist for Fiscal Period 3";
    const std::string cash = "\t1000\tCash\t0.00\t1,250.00\t500.00\t750.00\t750.00",
                      sales = "\t4000\tSales\t0.00\t0.00\t1,250.00\t-1,250.00\t-1,250.00",
                      totals = "\t\t\t0.00\t1,250.00\t1,750.00\t-500.00\t-500.00";
    const std::pair<int, Rows> cases[] = {
        {1, {cash, sales, totals, "", "", "\t" + note}},
        {2, {"Cash in Bank", cash, "Revenue", sales, totals, "", "", "\t" + note}},
    };
    for (const auto& [row, expected] : cases) {
        EXPECT_EQ(after(printFromList(row)), expected) << row;
        EXPECT_EQ(texts("?ERR:ERRSTRING"), (Rows{note})) << row;
        EXPECT_EQ(texts("?TOTALEND"), (Rows{"-500.00"})) << row;
        EXPECT_TRUE(printed("?UACCOUNTNUMBER").empty()) << row;
    }
}

// By statement with no format chosen every format's line items print, an account on line items of
// two formats under each, counted once in the totals, and the footer names no format; a format
// chosen prints its own items and names it, whether or not the company keeps several formats.
TEST_F(TrialBalance, ByStatementWithoutAFormatEveryFormatsLineItemsPrint) {
    addFormat(2, "Second Statement");
    addItem(40, 2, 4, "S", "Bank", {"1000"});
    addItem(50, 2, 5, "M", "Expenses", {"5000"});
    set([](auto& s) {
        s.ReportTitle = "A every format";
        s.COMPAREPERIOD = 2;
        s.TYPES = 0;
    });
    set([](auto& s) {
        s.ReportTitle = "B second format";
        s.COMPAREPERIOD = 2;
        s.TYPES = 2;
    });
    const std::string cash = "\t1000\tCash\t0.00\t1,250.00\t500.00\t750.00\t750.00",
                      sales = "\t4000\tSales\t0.00\t0.00\t1,250.00\t-1,250.00\t-1,250.00",
                      rent = "\t5000\tRent\t0.00\t500.00\t0.00\t500.00\t500.00";
    struct Case {
        int row;
        Rows rows;
        std::string footer;
    };
    const Case cases[] = {
        {1,
         {"Cash in Bank", cash, "Revenue", sales, "Bank", cash, "Expenses", rent,
          "\t\t\t0.00\t1,750.00\t1,750.00\t0.00\t0.00", "", ""},
         ""},
        {2,
         {"Bank", cash, "Expenses", rent, "\t\t\t0.00\t1,750.00\t500.00\t1,250.00\t1,250.00", "", "",
          "The following Accounts are not assigned to a GL Financials Group",
          "\t4000\tSales\t\t\t\t-1,250.00\t-250.00"},
         "Print for Financial Statement: Second Statement"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(after(printFromList(c.row)), c.rows) << c.row;
        for (const std::string& footer : texts("?LIMIT1")) EXPECT_EQ(footer, c.footer) << c.row;
    }
}

TEST_F(TrialBalance, WorkingLayoutRulesTheAccountantsColumns) {
    const Rows rows = print(set([](auto& s) {
        s.TRIALBALTYPE = "W";
        s.FPFROM = 2;
        s.FPTO = 2;
    }));
    EXPECT_EQ(rows[1], "Working Trial Balance Sheet for FEB24 (FP 2)");
    EXPECT_EQ(rows[3], "\t\t\t\t\t\tAdjustments\t\tProfit/Loss\t\tBalance Sheet");
    EXPECT_EQ(after(rows, 2),
              (Rows{"\t1000\tCash\t1,000.00\t0.00\t500.00\t________\t________\t________\t________\t________\t________",
                    "\t4000\tSales\t-1,000.00\t0.00\t0.00\t________\t________\t________\t________\t________\t________",
                    "\t5000\tRent\t0.00\t500.00\t0.00\t________\t________\t________\t________\t________\t________",
                    "\t\t\t0.00\t500.00\t500.00", "", ""}));
}

TEST_F(TrialBalance, StatementOrderPrintsTheTotalsThenTheAccountsOfNoLineItemUncounted) {
    const Rows rows = print(set([](auto& s) { s.COMPAREPERIOD = 2; }));
    EXPECT_EQ(after(rows), (Rows{"Cash in Bank", "\t1000\tCash\t0.00\t1,250.00\t500.00\t750.00\t750.00", "Revenue",
                                 "\t4000\tSales\t0.00\t0.00\t1,250.00\t-1,250.00\t-1,250.00",
                                 "\t\t\t0.00\t1,250.00\t1,750.00\t-500.00\t-500.00", "", "",
                                 "The following Accounts are not assigned to a GL Financials Group",
                                 "\t5000\tRent\t\t\t\t500.00\t0.00"}));
    EXPECT_EQ(texts("?LIMIT1"), (Rows{"Print for Financial Statement: Operating Statement"}));
    EXPECT_EQ(texts("?TOTALEND"), (Rows{"-500.00"}));
    EXPECT_EQ(texts("?URUNNINGBALANCE"), (Rows{"500.00"}));
    EXPECT_EQ(texts("?UBALANCE"), (Rows{"0.00"}));
}

TEST_F(TrialBalance, LimitsLeaveOutMembersButNotTheAccountsOfNoLineItem) {
    const char* const unassigned = "The following Accounts are not assigned to a GL Financials Group";
    struct Case {
        const char* what;
        void (*change)(qrv::GLLIMITSRecord&);
        Rows rows;
    };
    const Case cases[] = {
        {"a range leaves out the member 4000, but not inactive 5000, which is on no line item",
         [](qrv::GLLIMITSRecord& s) {
             s.COMPAREPERIOD = 2;
             s.SELECTEDACCOUNTS = 1;
             s.AccountFrom = "1000";
             s.AccountTo = "1999";
             s.SKIPINACTIVE = 1;
         },
         {"Cash in Bank", "\t1000\tCash\t0.00\t1,250.00\t500.00\t750.00\t750.00",
          "\t\t\t0.00\t1,250.00\t500.00\t750.00\t750.00", "", "", unassigned, "\t5000\tRent\t\t\t\t500.00\t0.00"}},
        {"a member skipped for no activity is not listed as an account of no line item either",
         [](qrv::GLLIMITSRecord& s) {
             s.COMPAREPERIOD = 2;
             s.FPFROM = 2;
             s.FPTO = 2;
             s.SKIPZEROBALANCE = 1;
         },
         {"Cash in Bank", "\t1000\tCash\t1,000.00\t0.00\t500.00\t500.00\t-500.00",
          "\t\t\t1,000.00\t0.00\t500.00\t500.00\t-500.00", "", "", unassigned, "\t5000\tRent\t\t\t\t500.00\t500.00"}},
        {"by account, Sales without activity in period 2 and inactive Rent are skipped",
         [](qrv::GLLIMITSRecord& s) {
             s.FPFROM = 2;
             s.FPTO = 2;
             s.SKIPZEROBALANCE = 1;
             s.SKIPINACTIVE = 1;
         },
         {"\t1000\tCash\t1,000.00\t0.00\t500.00\t500.00\t-500.00", "\t\t\t1,000.00\t0.00\t500.00\t500.00\t-500.00", "",
          ""}},
    };
    for (const Case& c : cases) EXPECT_EQ(after(print(set(c.change))), c.rows) << c.what;
}

TEST_F(TrialBalance, PeriodsLeftZeroAreFilledAndAFromTakenFromTheToIsStored) {
    uint32_t id = set([](auto& s) {
        s.FPFROM = 0;
        s.FPTO = 2;
    });
    EXPECT_EQ(print(id)[1], "Trial Balance Sheet for FEB24 (FP 2)");
    EXPECT_EQ(stored(id).FPFROM.value().toLong(), 2);
    id = set([](auto& s) {
        s.FPFROM = 0;
        s.FPTO = 0;
    });
    EXPECT_EQ(print(id)[1], "Trial Balance Sheet for MAR24 (FP 3)");
    EXPECT_EQ(stored(id).FPFROM.value().toLong(), 0);
}

// The From period the run stores is a write of the report's own: while another station holds the
// company's write lock (a long posting) the report prints without waiting and says nothing of it;
// the From is stored as soon as the lock is free, once the preview is closed, or else by the next run.
TEST_F(TrialBalance, AFromTakenFromTheToWaitsForNoOtherStationAndIsStoredOnceTheLockIsFree) {
    // The other station ends its posting while the user looks at the preview.
    struct PostingEndsMeanwhile : qrv::PreviewSink {
        explicit PostingEndsMeanwhile(OtherStation& o) : other(o) {}
        qrv::PreviewChoice showPages(const qrv::PreviewRequest&) override {
            letGo = other.letGo();
            return {};
        }
        void notice(const std::string&, const std::string&) override {}
        OtherStation& other;
        int letGo = -1;
    };
    auto onlyTo = [](auto& s) {
        s.FPFROM = 0;
        s.FPTO = 2;
    };
    const uint32_t held = set(onlyTo), freed = set(onlyTo);
    {
        OtherStation other(qrv::databasePath(qrv::Store::Company));
        ASSERT_TRUE(other.holds());
        const long long waits = lockWaits();
        EXPECT_EQ(print(held)[1], "Trial Balance Sheet for FEB24 (FP 2)");
        EXPECT_EQ(lockWaits(), waits) << "the report waited for the other station";
        EXPECT_EQ(stored(held).FPFROM.value().toLong(), 0);
        EXPECT_EQ(other.letGo(), OtherStation::kLetGoOnWord);
    }
    print(held);
    EXPECT_EQ(stored(held).FPFROM.value().toLong(), 2) << "the next run stores it";

    OtherStation other(qrv::databasePath(qrv::Store::Company));
    ASSERT_TRUE(other.holds());
    auto meanwhile = std::make_shared<PostingEndsMeanwhile>(other);
    qrv::setPreviewSink(meanwhile);
    print(freed);
    EXPECT_EQ(meanwhile->letGo, OtherStation::kLetGoOnWord);
    EXPECT_EQ(stored(freed).FPFROM.value().toLong(), 2) << "stored once the preview was closed";
}

// A write that fails for a reason other than another station's lock is shown, as any failed save.
TEST_F(TrialBalance, AFromThatCannotBeStoredIsShownAndThePrintStands) {
    const uint32_t id = set([](auto& s) {
        s.FPFROM = 0;
        s.FPTO = 2;
    });
    qrv::REPORTFILTER.set(qrv::Str<3000>(std::to_string(id)));
    qrv::failWriteAfter(0);
    auto ui = qrv::TestDriver::start("PRINTGLTRIALBALANCE");
    qrv::failWriteAfter(-1);
    ASSERT_TRUE(ui.showsMessage()) << ui.describe();
    EXPECT_NE(ui.message().text.find("Saving GLLimits"), std::string::npos) << ui.message().text;
    ui.answer(1);
    ASSERT_TRUE(ui.finished()) << ui.describe();
    EXPECT_EQ(preview->shown().size(), 1u);
    EXPECT_EQ(stored(id).FPFROM.value().toLong(), 0);
}

TEST_F(TrialBalance, TheTextFileHoldsPlainFigures) {
    qrv::test::ScratchFolder outside;  // never in the ledger's own folders
    const std::string file = (outside.path() / "tb.txt").string();
    print(set([&](auto& s) {
        s.INCLUDECLEARED = 1;
        s.Filename = file;
    }));
    std::ifstream in(file);
    Rows lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    // Every line holds the file's ten columns, the empty ones after its last text too.
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[0], "Hillside Builders\t\t\t\t\t\t\t\t\t");
    EXPECT_EQ(lines[2], "\t\t\t\t\t\t\t\t\t");
    EXPECT_EQ(lines[3], "Group\tAccount\tDescription\tStarting Balance\tDebits\tCredits\tEnding Balance\tChange\t\t");
    EXPECT_EQ(lines[4], "\t1000\tCash\t0.00\t1250.00\t500.00\t750.00\t750.00\t\t");
    EXPECT_EQ(lines[5], "\t4000\tSales\t0.00\t0.00\t1250.00\t-1250.00\t-1250.00\t\t");
    EXPECT_EQ(lines[7], "\t\tTotals:\t0.00\t1750.00\t1750.00\t0.00\t0.00\t\t");
}

// A text file that cannot be written (its folder is not there) is told as a failed copy to the
// set's file name: the runtime's error text followed by "Copying File", in the runtime's plain box
// (no caption, no icon); the print stands.
TEST_F(TrialBalance, ATextFileThatCannotBeWrittenIsToldAsAFailedCopy) {
    qrv::test::ScratchFolder outside;
    const std::filesystem::path file = outside.path() / "gone" / "tb.txt";
    const uint32_t id = set([&](auto& s) {
        s.INCLUDECLEARED = 1;
        s.Filename = file.string();
    });
    qrv::REPORTFILTER.set(qrv::Str<3000>(std::to_string(id)));
    auto ui = qrv::TestDriver::start("PRINTGLTRIALBALANCE");
    ASSERT_TRUE(ui.showsMessage()) << ui.describe();
    EXPECT_EQ(ui.message().text, std::string(std::strerror(ENOENT)) + "Copying File");
    EXPECT_EQ(ui.message().title, "");
    EXPECT_EQ(ui.message().icon, qrv::Icon::None);
    ui.answer(1);
    ASSERT_TRUE(ui.finished()) << ui.describe();
    EXPECT_EQ(preview->shown().size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(file));
}

// Working layout by statement: the title cut to its column, every line of ten columns, and no rows
// for the accounts of no line item.
TEST_F(TrialBalance, TheWorkingTextFileByStatementCutsItsTitleAndLeavesTheAccountsOfNoLineItemOut) {
    qrv::LocalRecord<qrv::GLFISCALRecord> january;
    january.rec.FiscalPeriod = 1;
    ASSERT_EQ(january.file().tryFetch("KEYFISCALPERIODUP"), 0);
    january.rec.Description = "January of 2024";
    ASSERT_EQ(january.file().tryUpdate(), 0);
    qrv::test::ScratchFolder outside;
    const std::string file = (outside.path() / "tb.txt").string();
    const Rows rows = print(set([&](auto& s) {
        s.TRIALBALTYPE = "W";
        s.COMPAREPERIOD = 2;
        s.INCLUDECLEARED = 1;
        s.Filename = file;
    }));
    const std::string title = "Working Trial Balance Sheet for January of 2024 (FP 1) - MAR24 (FP 3)";
    EXPECT_EQ(rows[1], title);
    std::ifstream in(file);
    Rows lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    const std::string nine(9, '\t');
    EXPECT_EQ(lines,
              (Rows{"Hillside Builders" + nine, title.substr(0, 60) + nine, nine,
                    "Group\tAccount\tDescription\tStarting "
                    "Balance\tDebits\tCredits\tDebits\tCredits\tDebits\tCredits",
                    "Cash in Bank" + nine, "\t1000\tCash\t0.00\t1250.00\t500.00\t\t\t\t", "Revenue" + nine,
                    "\t4000\tSales\t0.00\t0.00\t1250.00\t\t\t\t", "\t\tTotals:\t0.00\t1250.00\t1750.00\t\t\t\t"}));
}

// At the browser the set's text file follows the rule of the file dialog: a name outside the
// installation, in its own folders or among another session's files is refused with a message and
// nothing is written there.
TEST_F(TrialBalance, AtTheBrowserATextFileTheUserMayNotNameIsRefusedAndLeftAlone) {
    qrvtest::BrowserUserFiles browser;
    qrvtest::expectTextFilesRefused(browser, "PRINTGLTRIALBALANCE", "tb.txt", [&](const std::string& typed) {
        return set([&](auto& s) {
            s.INCLUDECLEARED = 1;
            s.Filename = typed;
        });
    });
    qrv::setProgramStarter([](const std::vector<std::string>&) { return 0; });  // the file is not opened
    std::filesystem::create_directories(browser.home() / "reports");
    print(set([](auto& s) {
        s.INCLUDECLEARED = 1;
        s.Filename = "reports/tb.txt";
    }));
    EXPECT_NE(qrvtest::textOf(browser.home() / "reports" / "tb.txt").find("Totals:"), std::string::npos);
    qrv::setProgramStarter({});
}

// The text file is written into the folder its name was checked in: at the browser, a folder
// deleted, or swapped for a link to a folder outside the installation, once its name has been judged
// takes nothing, nothing lands outside, and the failed copy is told; nothing is handed to the user.
TEST_F(TrialBalance, ATextFilesFolderDeletedOrSwappedAtTheCheckTakesNothing) {
    qrvtest::BrowserUserFiles browser;
    const std::filesystem::path reports = browser.home() / "reports", away = browser.home() / "reports-away",
                                outside = browser.home().parent_path() / "outside";
    qrv::setProgramStarter([](const std::vector<std::string>&) { return 0; });  // nothing is opened for real
    for (const FolderHarm harm : {FolderHarm::Deleted, FolderHarm::Swapped}) {
        SCOPED_TRACE(harm == FolderHarm::Deleted ? "deleted" : "swapped");
        std::filesystem::create_directories(reports);
        const uint32_t id = set([](auto& s) {
            s.INCLUDECLEARED = 1;
            s.Filename = "reports/tb.txt";
        });
        HarmOnceJudged harmful(*browser.options().filesLike, [&] { harmFolder(harm, reports, away, outside); });
        qrv::UiDriver::Options o = browser.options();
        o.filesLike = &harmful;
        qrv::REPORTFILTER.set(qrv::Str<3000>(std::to_string(id)));
        auto ui = qrv::TestDriver::start("PRINTGLTRIALBALANCE", o);
        ASSERT_TRUE(ui.showsMessage()) << ui.describe();
        EXPECT_EQ(ui.message().text, std::string(std::strerror(ENOENT)) + "Copying File");
        ui.answer(1);
        ASSERT_TRUE(ui.finished()) << ui.describe();
        EXPECT_TRUE(ui.display().offeredFiles().empty());
        EXPECT_TRUE(std::filesystem::is_empty(outside)) << "written outside the installation";
        EXPECT_FALSE(std::filesystem::exists(away / "tb.txt"));
        std::filesystem::remove(reports);
        std::filesystem::remove_all(away);
    }
    qrv::setProgramStarter({});
}

TEST_F(TrialBalance, PrintFromTheListBringsTheStatementGroupsUpToDate) {
    set([](auto&) {});
    auto ui = qrv::TestDriver::start("BROWSEGLTRIALBALANCELIMITS");
    ui.press("?Print");
    ui.press("?Close");
    EXPECT_TRUE(ui.finished()) << ui.describe();
    EXPECT_EQ(group("1000"), 10);
    EXPECT_EQ(group("4000"), 20);
    EXPECT_EQ(group("5000"), 0);  // a member of nothing keeps its group
}

// Each account's group is written on its own: the first write failing (Cash's), the user is told
// and the pass goes on, Sales still gets its group, and the trial balance prints.
TEST_F(TrialBalance, AGroupThatCannotBeWrittenIsToldAndThePassGoesOn) {
    set([](auto&) {});
    auto ui = qrv::TestDriver::start("BROWSEGLTRIALBALANCELIMITS");
    qrv::failWriteAfter(0);
    ui.press("?Print");
    qrv::failWriteAfter(-1);
    ASSERT_TRUE(ui.showsMessage()) << ui.describe();
    EXPECT_TRUE(ui.message().text.ends_with(" Writing GLMaster")) << ui.message().text;
    EXPECT_EQ(ui.message().title, "");
    EXPECT_EQ(ui.message().icon, qrv::Icon::None);
    ui.answer(1);
    ui.press("?Close");
    EXPECT_TRUE(ui.finished()) << ui.describe();
    EXPECT_EQ(group("1000"), 0);  // its write failed
    EXPECT_EQ(group("4000"), 20);
    EXPECT_EQ(preview->shown().size(), 1u);
}

// The balance rows cannot be read (their table stands for one that is gone): the user is told
// why, and nothing is previewed or exported.
TEST_F(TrialBalance, BalancesThatCannotBeReadAreShownAsTheFailureAndNothingPrints) {
    const uint32_t id = set([](auto&) {});
    qrv::Database& company = qrv::Database::forStore(qrv::Store::Company);
    ASSERT_EQ(company.exec("ALTER TABLE GLBAL RENAME TO GLBAL_GONE"), SQLITE_OK) << company.lastMessage();
    ASSERT_EQ(company.exec("CREATE VIEW GLBAL AS SELECT * FROM GLBAL_GONE"), SQLITE_OK) << company.lastMessage();
    ASSERT_EQ(company.exec("DROP TABLE GLBAL_GONE"), SQLITE_OK) << company.lastMessage();
    qrv::REPORTFILTER.set(qrv::Str<3000>(std::to_string(id)));
    auto ui = qrv::TestDriver::start("PRINTGLTRIALBALANCE");
    ASSERT_TRUE(ui.showsMessage()) << ui.describe();
    EXPECT_TRUE(ui.message().text.starts_with("The balances could not be read: ")) << ui.message().text;
    ui.answer(1);
    ASSERT_TRUE(ui.finished()) << ui.describe();
    EXPECT_TRUE(preview->shown().empty());
    EXPECT_TRUE(exportRows().empty());
}

}  // namespace
}  // namespace qrvtest
