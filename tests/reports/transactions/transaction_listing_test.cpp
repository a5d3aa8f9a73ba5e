// The transaction listing on the small posted ledger: what it lists, in which order, with which
// running balances, totals and export rows (figures worked out by hand from reports/posted_ledger.h).

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "tests/reports/posted_ledger.h"
#include "runtime/values/text.h"

namespace qrvtest {
namespace {

using qrv::GLLIMITSRecord;

// Feeds limit sets to the transaction listing and checks the result in several forms: export rows
// split at tabs, the text of single printed controls, messages and the progress window. A test
// stores a set with addLimitSet, and the number it returns picks the set for the run. listed()
// reduces a run to its record numbers where only selection and order matter, while printed() is
// read after a run and depends on it. Six posted lines, two to a journal entry, lie beneath the
// tests; some tests change a line or add employee, group or list records before running.
constexpr const char* kFamily = "Transaction File Listing";

// getline yields nothing after a final tab, so the last empty column is added separately: a row of
// one letter and a tab gives two columns, not one. An empty row gives none.
std::vector<std::string> columns(const std::string& row) {
    std::vector<std::string> out;
    std::stringstream in(row);
    for (std::string c; std::getline(in, c, '\t');) out.push_back(c);
    if (!row.empty() && row.back() == '\t') out.push_back("");
    return out;
}

// Justifying comes before clipping, so that blanks in front of a figure are dropped as well and it
// compares as plain text, whatever the width of its printed field.
std::vector<std::string> trimmed(std::vector<std::string> texts) {
    for (std::string& t : texts) t = qrv::leftJustify(t), t = qrv::clip(t);
    return texts;
}

class TransactionListing : public PostedLedger {
protected:
    // The record numbers the export lists, in order.
    std::vector<std::string> listed(uint32_t id) {
        std::vector<std::string> records;
        for (const std::string& row : dataRows(run("PRINTGLTRANS", id))) {
            auto c = columns(row);
            // Transaction rows have eleven columns and start with an account. Note rows, totals
            // and the job budget remark have fewer columns, so they are passed over; column 10 is
            // the record number.
            if (c.size() == 11 && !c[0].empty()) records.push_back(c[10]);
        }
        return records;
    }
};

TEST_F(TransactionListing, RunningBalanceOverEveryPeriodListsEachLineWithItsPayeeAndJob) {
    const uint32_t id = addLimitSet(kFamily, [](GLLIMITSRecord& s) {
        s.SELECTEDFP = 1;
        s.FPFROM = 1;
        s.FPTO = 3;
        // Selects the Amount and Balance columns in place of Debits and Credits.
        s.BUDGETARYANALYSIS = 1;
    });
    const std::vector<std::string> rows = run("PRINTGLTRANS", id);
    ASSERT_GE(rows.size(), 4u);
    EXPECT_EQ(rows[0], "Hillside Builders");
    EXPECT_EQ(rows[1], "General Ledger Transaction Listing");
    EXPECT_EQ(
        rows[3],
        "Account\tPeriod\tDate\tJournal\tDescription\tCheck #\tCost Dusbursement\tQuantity\tAmount\tBalance\tRecord #");
    const std::vector<std::string> expected = {
        "1000\tJAN24.\t1/ 5/24\tG/J 100-1\tOpening cash\t\tNone\t0.00\t1,000.00\t1,000.00\t1",
        "4000\tJAN24.\t1/ 5/24\tG/J 100-2\tOpening sales\t\tNone\t0.00\t-1,000.00\t0.00\t2",
        "5000\tFEB24.\t2/ 1/24\tA/P 101-1\t(7) Acme Supply C (Inv#INV-9) - February "
        "rent\t\tNone\t0.00\t500.00\t500.00\t3",
        "1000\tFEB24.\t2/ 1/24\tA/P 101-2\tFebruary rent\t1001\tNone\t0.00\t-500.00\t0.00\t4",
        "1000\tMAR24.\t3/10/24\tC/R 102-1\t(3) Best Builders (Unnumbered Billing) - March "
        "deposit\t\tNone\t0.00\t250.00\t250.00\t5",
        "4000\tMAR24.\t3/10/24\tC/R 102-2\t\t\tJ J100 0100LA *\t0.00\t-250.00\t0.00\t6",
        "",
        "*NOTE: Job budget does not exist for this Job/Costcode combination!",
        "",
    };
    EXPECT_EQ(dataRows(rows), expected);
    EXPECT_EQ(trimmed(printed("?RUNNINGBALANCE")),
              (std::vector<std::string>{"1,000.00", "0.00", "500.00", "0.00", "250.00", "0.00"}));
    EXPECT_EQ(printed("?ERRORSTRING"),
              (std::vector<std::string>{"*NOTE: Job budget does not exist for this Job/Costcode combination!"}));
    EXPECT_TRUE(printed("?TOTALDEBITS").empty());  // no totals with a running balance
    EXPECT_EQ(printed("?Title"), std::vector<std::string>{"General Ledger Transaction Listing"});
    EXPECT_EQ(printed("?LIMIT1"), std::vector<std::string>{"Fiscal Periods: 1 to 3"});
}

TEST_F(TransactionListing, DebitAndCreditColumnsTotalAndPutTheDifferenceUnderTheShortSide) {
    const uint32_t id = addLimitSet(kFamily, [](GLLIMITSRecord& s) {
        s.SELECTEDACCOUNTS = 1;
        s.AccountFrom = "1000";
        s.AccountTo = "1000";
        s.SKIPZEROBALANCE = 1;
    });
    const std::vector<std::string> expected = {
        "1000\tJAN24.\t1/ 5/24\tG/J 100-1\tOpening cash\t\tNone\t0.00\t1,000.00\t0.00\t1",
        "1000\tFEB24.\t2/ 1/24\tA/P 101-2\tFebruary rent\t1001\tNone\t0.00\t0.00\t500.00\t4",
        "1000\tMAR24.\t3/10/24\tC/R 102-1\t(3) Best Builders (Unnumbered Billing) - March "
        "deposit\t\tNone\t0.00\t250.00\t0.00\t5",
        "\tNote:\t3/11/24\tABC\tC/R 102-1\tDeposit\tDeposit slip 77",
        "\t\t\t\t\t\t\tTotals:\t1,250.00\t500.00",
        "\t\t\t\t\t\t\tDifference:\t0.00\t750.00",
    };
    const std::vector<std::string> rows = run("PRINTGLTRANS", id);
    ASSERT_GE(rows.size(), 4u);
    EXPECT_EQ(
        rows[3],
        "Account\tPeriod\tDate\tJournal\tDescription\tCheck #\tCost Dusbursement\tQuantity\tDebits\tCredits\tRecord #");
    EXPECT_EQ(dataRows(rows), expected);
    EXPECT_EQ(trimmed(printed("?CREDITDIFFERENCE")), std::vector<std::string>{"750.00"});
    EXPECT_EQ(trimmed(printed("?DEBITDIFFERENCE")), std::vector<std::string>{});  // blank when zero
    EXPECT_EQ(printed("?AMOUNTPROMPT"), std::vector<std::string>{"Debits"});
    // Equal bounds are described as one account, not as a range.
    EXPECT_EQ(printed("?LIMIT1"), std::vector<std::string>{"Account: 1000"});
}

TEST_F(TransactionListing, BalancedDebitsAndCreditsPrintTotalsWithoutADifference) {
    const uint32_t id = addLimitSet(kFamily, [](GLLIMITSRecord& s) {
        s.SELECTEDFP = 1;
        s.FPFROM = 2;
        s.FPTO = 3;
    });
    const std::vector<std::string> rows = dataRows(run("PRINTGLTRANS", id));
    // Periods 2 and 3 hold journals 101 and 102, which bring 500 + 250 = 750 to either side, so
    // both difference fields stay unprinted.
    EXPECT_NE(std::find(rows.begin(), rows.end(), "\t\t\t\t\t\t\tTotals:\t750.00\t750.00"), rows.end());
    EXPECT_TRUE(printed("?DEBITDIFFERENCE").empty() && printed("?CREDITDIFFERENCE").empty());
}

TEST_F(TransactionListing, EachLimitSelectsItsLinesInTheOrderOfTheFirstRangeChosen) {
    struct Case {
        const char* what;
        std::function<void(GLLIMITSRecord&)> set;
        std::vector<std::string> records;
    };
    const std::vector<Case> cases = {
        {"journal types with a blank after the comma",
         [](GLLIMITSRecord& s) { s.JournalType = "A/P, C/R"; },
         {"3", "4", "5", "6"}},
        {"a code before a comma kept whole: G/JX names no journal",
         [](GLLIMITSRecord& s) { s.JournalType = "G/JX,A/P"; },
         {"3", "4"}},
        {"amounts from 300 with the To open",
         [](GLLIMITSRecord& s) {
             s.SELECTEDAMOUNTS = 1;
             s.AMOUNTFROM = 300;
         },
         {"1", "2", "3", "4"}},
        {"one date",
         [](GLLIMITSRecord& s) {
             s.SELECTEDDATES = 1;
             s.DATEFROM = qrv::makeDate(2, 1, 2024);
             s.DATETO = qrv::makeDate(2, 1, 2024);
         },
         {"3", "4"}},
        {"inactive accounts skipped", [](GLLIMITSRecord& s) { s.SKIPINACTIVE = 1; }, {"1", "2", "4", "5", "6"}},
        {"job lines only", [](GLLIMITSRecord& s) { s.TRIALBALTYPE = "J"; }, {"6"}},
        {"no jobs", [](GLLIMITSRecord& s) { s.NOJOBS = 1; }, {"1", "2", "3", "4", "5"}},
        {"reference numbers 2 to 4",
         [](GLLIMITSRecord& s) {
             s.SELECTEDREF = 1;
             s.REFFROM = 2;
             s.REFTO = 4;
         },
         {"2", "3", "4"}},
        {"a period open at its end, read by period",
         [](GLLIMITSRecord& s) {
             s.SELECTEDFP = 1;
             s.FPFROM = 2;
         },
         {"3", "4", "5", "6"}},
        {"jobs with labor ticked",
         [](GLLIMITSRecord& s) {
             s.SELECTEDJOBS = 1;
             s.TYPEM = 0;
         },
         {"6"}},
        {"journal numbers, read in journal order",
         [](GLLIMITSRecord& s) {
             s.SELECTEDJOURNALS = 1;
             s.JOURNALFROM = 101;
         },
         {"3", "4", "5", "6"}},
    };
    for (const Case& c : cases) {
        // Sets of earlier cases stay on file during the loop, so each run has to name its own by
        // number.
        const uint32_t id = addLimitSet(kFamily, c.set);
        EXPECT_EQ(listed(id), c.records) << c.what;
    }
}

TEST_F(TransactionListing, AnAccountListIsReadInAccountOrder) {
    // A value of 2 takes the accounts from stored list entries, where 1 takes them from
    // AccountFrom and AccountTo.
    const uint32_t id = addLimitSet(kFamily, [](GLLIMITSRecord& s) { s.SELECTEDACCOUNTS = 2; });
    for (const char* account : {"5000", "4000"})
        insert<qrv::LIMLISTRecord>([&](qrv::LIMLISTRecord& l) {
            l.FileName = "GLLimits";
            l.LimitID = static_cast<int32_t>(id);
            l.ListType = "GLAccount";
            l.Value = account;
        });
    EXPECT_EQ(listed(id), (std::vector<std::string>{"2", "6", "3"}));
    EXPECT_EQ(printed("?LIMIT1"), std::vector<std::string>{"Accounts: 2 listed: 4000, 5000"});
}

TEST_F(TransactionListing, AdjustingEntriesOnlyListsTheLinesOfAdjustingEntries) {
    insert<qrv::GLTGRPPRecord>([](qrv::GLTGRPPRecord& g) {
        g.GroupID = 2;
        g.AdjustingEntry = 1;
    });
    insert<qrv::GLTGRPPRecord>([](qrv::GLTGRPPRecord& g) {
        g.GroupID = 3;
        g.AdjustingEntry = 0;
    });
    const uint32_t id = addLimitSet(kFamily, [](GLLIMITSRecord& s) { s.ADJUSTINGENTRIES = 1; });
    EXPECT_EQ(listed(id), (std::vector<std::string>{"3", "4"}));
}

TEST_F(TransactionListing, APayrollLineOfAConfidentialEmployeeIsListedOnlyForAUserWhoMaySeeIt) {
    // The line needs both the payroll journal and the employee number, since the test is about
    // payroll lines tied to a confidential employee record.
    changeLine(4, [](qrv::GLTRANSRecord& t) {
        t.JournalID = "P/R";
        t.EmployeeID = 4465;
    });
    insert<qrv::PREMPRecord>([](qrv::PREMPRecord& e) {
        e.EMPLOYEEID = 4465;
        e.LastName = "Stone";
        e.FirstName = "Ada";
        e.Confidential = 1;
    });
    const uint32_t id = addLimitSet(kFamily, [](GLLIMITSRecord& s) { s.BUDGETARYANALYSIS = 1; });
    EXPECT_EQ(listed(id), (std::vector<std::string>{"1", "2", "3", "5", "6"}));
    qrv::EXECPR = 1;
    const std::vector<std::string> rows = dataRows(run("PRINTGLTRANS", id));
    ASSERT_GE(rows.size(), 4u);
    EXPECT_EQ(columns(rows[3])[4], "(4465) Stone A - February rent");
}

// The employee file numbers employees with 16 bits: 70000 names no one, not employee 4464.
TEST_F(TransactionListing, AnEmployeeNumberAbove65535NamesNoEmployee) {
    changeLine(4, [](qrv::GLTRANSRecord& t) {
        t.JournalID = "P/R";
        t.EmployeeID = 70000;
    });
    insert<qrv::PREMPRecord>([](qrv::PREMPRecord& e) {
        e.EMPLOYEEID = 70000 - 65536;
        e.LastName = "Stone";
        e.FirstName = "Ada";
        e.Confidential = 1;
    });
    const uint32_t id = addLimitSet(kFamily, [](GLLIMITSRecord& s) { s.BUDGETARYANALYSIS = 1; });
    EXPECT_EQ(listed(id), (std::vector<std::string>{"1", "2", "3", "4", "5", "6"}));
    const std::vector<std::string> rows = dataRows(run("PRINTGLTRANS", id));
    ASSERT_GE(rows.size(), 4u);
    EXPECT_EQ(columns(rows[3])[4], "(70000) - February rent");
}

TEST_F(TransactionListing, QuotesTypedIntoALimitAreValuesNeverPartOfTheCondition) {
    const uint32_t id = addLimitSet(kFamily, [](GLLIMITSRecord& s) {
        s.SELECTEDACCOUNTS = 1;
        // Both bounds hold the same text, quotes included, and are compared as one whole account
        // number. If the first quote ended the value, the rest would read as a condition true of
        // every line, and rows would print in place of the message.
        s.AccountFrom = "1000' or '1'='1";
        s.AccountTo = "1000' or '1'='1";
    });
    qrv::REPORTFILTER.set(qrv::Str<3000>(std::to_string(id)));
    auto ui = qrv::TestDriver::start("PRINTGLTRANS");
    ASSERT_TRUE(ui.showsMessage());  // no account has that number
    EXPECT_EQ(ui.message().text, "Your Limits have excluded all 6 records!");
    ui.answer(1);
}

TEST_F(TransactionListing, ASetThatSelectsNothingSaysWhy) {
    // No posted line has this journal code, so the set is valid but selects nothing.
    const uint32_t id = addLimitSet(kFamily, [](GLLIMITSRecord& s) { s.JournalType = "X/X"; });
    qrv::REPORTFILTER.set(qrv::Str<3000>(std::to_string(id)));
    auto ui = qrv::TestDriver::start("PRINTGLTRANS");
    ASSERT_TRUE(ui.showsMessage());
    EXPECT_EQ(ui.message().title, "Nothing to Print...");
    EXPECT_EQ(ui.message().text, "Your Limits have excluded all 6 records!");
    ui.answer(1);
    EXPECT_TRUE(ui.finished());
    // Answering the message has to end the program as well; another response would mean that it
    // went on to its output.
    EXPECT_EQ(ui.response(), 1) << "the run reached its output";
}

// The posted listings' progress window counts the limit sets read: "% Completed" as it opens, then
// "1  Records Read", "2  Records Read" ... The transaction listing counts its rows the same way as it
// prints them, and the scan of the sets then counts on from its last row; the detail names its
// accounts under a caption of its own (tested with the detail).
TEST_F(TransactionListing, TheProgressCountsTheSetsAndRowsRead) {
    // The chosen set lies between two others, so one set is still to be read after the printing.
    // The two printed rows start the count again at 1 and 2, and that last set follows as 3.
    addLimitSet(kFamily, [](GLLIMITSRecord&) {});
    const uint32_t id = addLimitSet(kFamily, [](GLLIMITSRecord& s) {
        s.SELECTEDFP = 1;
        s.FPFROM = 1;
        s.FPTO = 1;  // the two opening lines
    });
    addLimitSet(kFamily, [](GLLIMITSRecord&) {});
    const std::vector<std::pair<const char*, std::vector<std::string>>> cases = {
        {"PRINTGLTRANS",
         {"% Completed", "1  Records Read", "2  Records Read", "1  Records Read", "2  Records Read",
          "3  Records Read"}},
        {"PRINTGLDETAIL", {"% Completed", "1  Records Read", "2  Records Read"}},
    };
    for (const auto& [report, texts] : cases) {
        SCOPED_TRACE(report);
        EXPECT_EQ(scanProgressTexts(report, id), texts);
    }
}

// While it prints, the listing's bar measures against the lines the set selects, from 0 again, not
// against every line on file; once it has reached 100 it stays there while the scan of the sets
// goes on. A set that selects no line leaves it at 0, and the scan counts on from no row.
TEST_F(TransactionListing, TheBarMeasuresThePrintingAgainstTheLinesTheSetSelects) {
    // First of three sets, so the scan stands at 1/3, shown as 33 with the fraction dropped. Its
    // single line then takes the bar from 0 straight to 100.
    const uint32_t one = addLimitSet(kFamily, [](GLLIMITSRecord& s) {
        s.SELECTEDREF = 1;
        s.REFFROM = 3;
        s.REFTO = 3;
    });
    // Second of three: the scan reaches 66, the bar falls to 0 and no row raises it again. The set
    // after it counts as 1, because no rows were counted before it.
    const uint32_t none = addLimitSet(kFamily, [](GLLIMITSRecord& s) { s.JournalType = "X/X"; });
    // Last of three: the scan ends at 100, the two rows then move the bar to 50 and 100, and no
    // set is left to count afterwards.
    const uint32_t two = addLimitSet(kFamily, [](GLLIMITSRecord& s) {
        s.SELECTEDFP = 1;
        s.FPFROM = 1;
        s.FPTO = 1;  // the two opening lines
    });
    using Shown = std::vector<std::pair<std::string, std::string>>;
    // Each pair is the caption and the bar's value. When printing begins the bar falls to 0 before
    // a row is counted, so the old caption appears a second time. All three sets are stored before
    // the first run because the scan's percentages depend on their number.
    const std::vector<std::pair<uint32_t, Shown>> cases = {
        {one,
         {{"% Completed", "0"},
          {"1  Records Read", "33"},
          {"1  Records Read", "0"},
          {"1  Records Read", "100"},
          {"2  Records Read", "100"},
          {"3  Records Read", "100"}}},
        {none,
         {{"% Completed", "0"},
          {"1  Records Read", "33"},
          {"2  Records Read", "66"},
          {"2  Records Read", "0"},
          {"1  Records Read", "0"}}},
        {two,
         {{"% Completed", "0"},
          {"1  Records Read", "33"},
          {"2  Records Read", "66"},
          {"3  Records Read", "100"},
          {"3  Records Read", "0"},
          {"1  Records Read", "50"},
          {"2  Records Read", "100"}}},
    };
    for (const auto& [id, shown] : cases) {
        SCOPED_TRACE(id);
        EXPECT_EQ(scanProgress("PRINTGLTRANS", id), shown);
    }
}

}  // namespace
}  // namespace qrvtest
