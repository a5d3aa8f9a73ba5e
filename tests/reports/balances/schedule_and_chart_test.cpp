// The subsidiary schedule (master-account items, members ascending, an item without balance rows
// printing nothing) and the chart-of-accounts listing (account order, ranges, inactive accounts,
// statement order with the accounts of no line item after the rest), figures by hand.
#include <gtest/gtest.h>

#include "tests/reports/balances/balance_ledger.h"

namespace qrvtest {
namespace {

using Rows = std::vector<std::string>;

class ScheduleAndChart : public BalanceLedger {
protected:
    void SetUp() override {
        BalanceLedger::SetUp();
        addItem(40, 1, 4, "M", "Cash and Rent", {"5000", "1000"}, "1900");
        addItem(50, 1, 5, "M", "Nothing Posted", {"9999"});
        setAccount("1000", [](qrv::GLMASTERRecord& a) {
            a.AccountType = "C";
            a.CheckingAccount = 1;
            a.DebitCredit = "D";
            a.MasterSub = "CASH";
        });
        setAccount("4000", [](qrv::GLMASTERRecord& a) { a.AccountType = "W"; });
    }
    template <class F>
    static void setAccount(const char* number, F change) {
        qrv::LocalRecord<qrv::GLMASTERRecord> a;
        a.rec.AccountNumber = number;
        ASSERT_EQ(a.file().tryFetch("KEYACCOUNT"), 0);
        change(a.rec);
        ASSERT_EQ(a.file().tryUpdate(), 0);
    }
};

TEST_F(ScheduleAndChart, TheScheduleListsEachMasterItemsMembersWithTotals) {
    const Rows rows = run("PRINTGLSUBSIDIARY", addLimitSet("Subsidiary Schedule", [](auto& s) { s.FPFROM = 3; }));
    EXPECT_EQ(rows[1], "Subsidiary Schedule Report");
    EXPECT_EQ(after(rows, 2),
              (Rows{"Revenue", "", "4000\tSales\t-250.00\t-1,250.00", "\tMaster Account Total:\t-250.00\t-1,250.00", "",
                    "(1900) Cash and Rent", "", "1000\tCash\t250.00\t750.00", "5000\tRent\t0.00\t500.00",
                    "\tMaster Account Total:\t250.00\t1,250.00", ""}));
    EXPECT_EQ(texts("?LIMIT1"), (Rows{"Fiscal Period:    3 (MAR24)"}));
}

TEST_F(ScheduleAndChart, WithSeveralFormatsTheChosenOneOrTheFirstSingleCompanyOnePrints) {
    setCompany([](qrv::SYSTEMSRecord& s) { s.MultipleStatements = 1; });
    addFormat(2, "Consolidated", 1);
    addFormat(3, "Second");
    addItem(60, 3, 6, "M", "Format Three", {"1000"});
    Rows rows = after(run("PRINTGLSUBSIDIARY", addLimitSet("Subsidiary Schedule",
                                                           [](auto& s) {
                                                               s.FPFROM = 3;
                                                               s.TYPES = 3;
                                                           })),
                      2);
    EXPECT_EQ(rows,
              (Rows{"Format Three", "", "1000\tCash\t250.00\t750.00", "\tMaster Account Total:\t250.00\t750.00", ""}));
    const uint32_t none = addLimitSet("Subsidiary Schedule", [](auto& s) {
        s.FPFROM = 3;
        s.TYPES = 0;
    });
    rows = after(run("PRINTGLSUBSIDIARY", none), 2);
    EXPECT_EQ(rows.front(), "Revenue");  // format 1, the first that is not multi-company
    EXPECT_EQ(stored(none).TYPES, 0);  // the stored set keeps its choice
}

// With several formats and none chosen, the first single-company format prints whatever its
// number: format 300, whose number does not fit the set's byte.
TEST_F(ScheduleAndChart, WithoutAChoiceTheFirstFormatPrintsWhateverItsNumber) {
    setCompany([](qrv::SYSTEMSRecord& s) { s.MultipleStatements = 1; });
    {
        qrv::LocalRecord<qrv::GLSTMTRecord> first;
        first.rec.StatementID = 1;
        ASSERT_EQ(first.file().tryFetch("KEYSTATEMENTID"), 0);
        ASSERT_EQ(first.file().tryDeleteRecord(), 0);
    }
    addFormat(300, "Three Hundred");
    addItem(60, 300, 6, "M", "Format Three Hundred", {"1000"});
    addLimitSet("Subsidiary Schedule", [](auto& s) {
        s.FPFROM = 3;
        s.TYPES = 0;
    });
    EXPECT_EQ(after(printFromList("BROWSEGLSUBSIDIARYLIMITS", 1), 2),
              (Rows{"Format Three Hundred", "", "1000\tCash\t250.00\t750.00", "\tMaster Account Total:\t250.00\t750.00",
                    ""}));
}

TEST_F(ScheduleAndChart, TheChartListsEachSelectedAccount) {
    Rows rows =
        run("PRINTGLCHARTOFACCOUNTS", addLimitSet("Chart of Accounts Listing", [](auto& s) { s.COMPAREPERIOD = 1; }));
    EXPECT_EQ(rows[3], "Master\tNumber\tDescription\tDebit/Credit\tAccount Type\tChecking");
    EXPECT_EQ(after(rows), (Rows{"CASH\t1000\tCash\tDebit\tCash\tChecking", "\t4000\tSales\tCredit\tWorking Capital\t",
                                 "\t5000\tRent\tCredit\t\t"}));
    rows = after(run("PRINTGLCHARTOFACCOUNTS", addLimitSet("Chart of Accounts Listing", [](auto& s) {
                         s.SELECTEDACCOUNTS = 1;
                         s.AccountFrom = "4000";
                         s.SKIPINACTIVE = 1;
                     })));
    EXPECT_EQ(rows, (Rows{"\t4000\tSales\tCredit\tWorking Capital\t"}));
}

TEST_F(ScheduleAndChart, TheChartByStatementKeepsTheAccountsOfNoLineItem) {
    addAccount("7000", "Spare", true);
    const Rows rows = run("PRINTGLCHARTOFACCOUNTS", addLimitSet("Chart of Accounts Listing", [](auto& s) {
                              s.COMPAREPERIOD = 2;
                              s.REFFROM = 1;
                          }));
    EXPECT_EQ(after(rows),
              (Rows{"Cash in Bank", "CASH\t1000\tCash\tDebit\tCash\tChecking", "", "Revenue",
                    "\t4000\tSales\tCredit\tWorking Capital\t", "", "Cash and Rent", "\t5000\tRent\tCredit\t\t", "",
                    "The following accounts have not been assigned to a General Ledger Group:",
                    "\t7000\tSpare\tCredit\t\t"}));
    EXPECT_EQ(texts("?LIMIT1").size(), 1u);
}

// By statement, printed from the list: an account on a line item of another format only is left
// out; an account on no line item at all is listed after the rest.
TEST_F(ScheduleAndChart, TheChartByStatementLeavesOutTheAccountsOfOtherFormatsOnly) {
    addAccount("7000", "Spare", true);
    addAccount("8000", "Other Format", true);
    addFormat(2, "Second");
    addItem(70, 2, 7, "S", "Second's Item", {"8000"});
    addLimitSet("Chart of Accounts Listing", [](auto& s) {
        s.COMPAREPERIOD = 2;
        s.REFFROM = 1;
    });
    EXPECT_EQ(after(printFromList("BROWSEGLACCOUNTLISTLIMITS", 1)),
              (Rows{"Cash in Bank", "CASH\t1000\tCash\tDebit\tCash\tChecking", "", "Revenue",
                    "\t4000\tSales\tCredit\tWorking Capital\t", "", "Cash and Rent", "\t5000\tRent\tCredit\t\t", "",
                    "The following accounts have not been assigned to a General Ledger Group:",
                    "\t7000\tSpare\tCredit\t\t"}));
}

// Landscape spreads the chart's columns by four thirds: the account number, at 448 on a portrait
// page, stands at 597.
TEST_F(ScheduleAndChart, TheChartInLandscapeSpreadsItsColumnsByFourThirds) {
    addLimitSet("Chart of Accounts Listing", [](auto& s) { s.ReportTitle = "A portrait"; });
    addLimitSet("Chart of Accounts Listing", [](auto& s) {
        s.ReportTitle = "B landscape";
        s.ORIENTATION = "L";
    });
    auto numberAt = [this] {
        for (const qrv::Page& p : previewedPages())
            for (const qrv::TextRun& t : p.texts)
                if (t.control == "?AQ:ACCOUNTNUMBER") return t.box.x;
        return -1;
    };
    printFromList("BROWSEGLACCOUNTLISTLIMITS", 1);
    const int portrait = numberAt();
    printFromList("BROWSEGLACCOUNTLISTLIMITS", 2);
    EXPECT_EQ(numberAt() - portrait, 597 - 448);
}

// The balance reports share one readability-bar cycle: the chart starts it again (its three lines
// coloured), and the schedule goes on from where the last report left it. The schedule prints nine
// bands: Revenue, 4000, total, space, Cash and Rent, 1000, 5000, total, space.
TEST_F(ScheduleAndChart, TheScheduleGoesOnWithTheBarCycleTheLastReportLeft) {
    constexpr int kBars = 14155735;
    auto withBars = [](qrv::GLLIMITSRecord& s) {
        s.COLORBARS = 1;
        s.BarColor = kBars;
        s.FPFROM = 3;
        s.COMPAREPERIOD = 1;
    };
    addLimitSet("Chart of Accounts Listing", withBars);
    addLimitSet("Subsidiary Schedule", withBars);
    // Whether each text the control printed on the last preview stands on a coloured band.
    auto barred = [this](const std::string& control) {
        std::vector<bool> out;
        for (const qrv::Page& p : previewedPages())
            for (const qrv::TextRun& t : p.texts) {
                if (t.control != control) continue;
                bool coloured = false;
                for (const qrv::BoxRun& b : p.boxes)
                    coloured = coloured || (b.fill == kBars && b.box.y <= t.box.y && t.box.y < b.box.y + b.box.h);
                out.push_back(coloured);
            }
        return out;
    };
    using Bars = std::vector<bool>;
    printFromList("BROWSEGLACCOUNTLISTLIMITS", 1);  // bands 1 to 3
    EXPECT_EQ(barred("?AQ:ACCOUNTNUMBER"), (Bars{true, true, true}));
    printFromList("BROWSEGLSUBSIDIARYLIMITS", 1);  // bands 4 to 6, then 1 to 6
    EXPECT_EQ(barred("?LOC:GROUPDESCRIPTION"), (Bars{false, true}));
    EXPECT_EQ(barred("?GLGM:MemberAccount"), (Bars{false, true, false}));
    printFromList("BROWSEGLSUBSIDIARYLIMITS", 1);  // bands 1 to 6, then 1 to 3
    EXPECT_EQ(barred("?LOC:GROUPDESCRIPTION"), (Bars{true, false}));
    EXPECT_EQ(barred("?GLGM:MemberAccount"), (Bars{true, false, true}));
    printFromList("BROWSEGLACCOUNTLISTLIMITS", 1);  // from 1 again
    EXPECT_EQ(barred("?AQ:ACCOUNTNUMBER"), (Bars{true, true, true}));
}

}  // namespace
}  // namespace qrvtest
