// Departmental statements: eight departments (10 to 80), department k with revenue of 1,000 x k and
// costs of 600 x k in March 2025, and the consolidation "CON" gathering them. All departments on
// one page (six department columns a set, the consolidated column with each set), departmental
// statements of a selection, and the consolidated statement alone.

#include <gtest/gtest.h>

#include <algorithm>

#include "data/glstmt.h"
#include "runtime/records/local_record.h"
#include "runtime/records/database.h"
#include "support/test_driver.h"
#include "support/write_faults.h"
#include "tests/statements/statement_company.h"

namespace qrvtest {
namespace {

class Departments : public StatementCompany {
protected:
    void SetUp() override {
        StatementCompany::SetUp();
        writeSetup({.departments = true, .departmentSegment = 2, .segments = {4, 2, 0}, .multipleFormats = true});
        addFormat(2, "Departmental");
        addItem({.description = "Income Statement",
                 .incomeStart = true,
                 .headingType = "P",
                 .allDepartments = true,
                 .format = 2});
        addItem(
            {.description = "Department Statement[Heading]", .headingType = "L", .allDepartments = true, .format = 2});
        std::vector<uint16_t> revenues, costs;
        for (int k = 1; k <= 8; ++k) addDepartmentLines(std::to_string(k * 10), k, revenues, costs);
        addDepartment("CON", "Consolidated");
        const uint16_t revenue =
            addItem({.type = "C", .description = "Revenue", .creditDebit = "C", .department = "CON", .format = 2});
        const uint16_t cost = addItem({.type = "C", .description = "Costs", .department = "CON", .format = 2});
        const uint16_t net =
            addItem({.type = "T", .description = "Net Income", .creditDebit = "C", .department = "CON", .format = 2});
        for (uint16_t r : revenues) addGathered(revenue, r);
        for (uint16_t c : costs) addGathered(cost, c);
        addGathered(net, revenue);
        addGathered(net, cost);
        zeroRevenue = revenue;
        firstRevenue = revenues.front();
    }

    void addDepartmentLines(const std::string& d, int k, std::vector<uint16_t>& revenues,
                            std::vector<uint16_t>& costs) {
        addDepartment(d, "Dept " + d);
        addAccount("4000" + d, "Revenue " + d, "S", d);
        addAccount("5000" + d, "Costs " + d, "U", d);
        addBalances("4000" + d, {{15, std::to_string(-1000 * k)}}, 15);
        addBalances("5000" + d, {{15, std::to_string(600 * k)}}, 15);
        const uint16_t r = addItem({.type = "S",
                                    .description = "Revenue",
                                    .creditDebit = "C",
                                    .accounts = {"4000" + d},
                                    .department = d,
                                    .format = 2});
        const uint16_t c =
            addItem({.type = "S", .description = "Costs", .accounts = {"5000" + d}, .department = d, .format = 2});
        addItem({.type = "T",
                 .description = "Net Income",
                 .creditDebit = "C",
                 .items = {r, c},
                 .department = d,
                 .format = 2});
        revenues.push_back(r);
        costs.push_back(c);
    }

    static void addFormat(uint16_t id, const char* description) {
        qrv::LocalRecord<qrv::GLSTMTRecord> s;
        s.rec.StatementID = id;
        s.rec.Description = description;
        ASSERT_EQ(s.file().tryInsert(), 0);
    }
    static void addDepartment(const std::string& id, const std::string& description) {
        qrv::LocalRecord<qrv::GLDEPRecord> d;
        d.rec.DepartmentID = id;
        d.rec.Description = description;
        ASSERT_EQ(d.file().tryInsert(), 0);
    }

    uint32_t departmentalSet(const std::function<void(qrv::GLLIMITSRecord&)>& change) {
        return addStatementSet([&](qrv::GLLIMITSRecord& s) {
            s.TYPEB = 0;
            s.TYPEINCOME = 2;
            s.FPFROM = 15;
            s.FPTO = 15;
            change(s);
        });
    }

    // The consolidation's revenue gathers department 10's revenue a second time; the set prints the
    // consolidated statement.
    void repeatARowOfTheConsolidation() {
        addGathered(zeroRevenue, firstRevenue);
        departmentalSet([](qrv::GLLIMITSRecord& s) {
            s.SELECTEDCHECKS = 1;
            s.CheckFrom = "CON";
            s.CheckTo = "CON";
        });
    }
    // How many rows gather department 10's revenue into the consolidation's.
    int repeatedRowsHeld() const {
        int held = 0;
        qrv::LocalRecord<qrv::GLDEPMEMRecord> d;
        d.file().setRecordOrder();
        while (d.file().tryNext() == 0) held += d.rec.GROUPID == zeroRevenue && d.rec.MemberGroup == firstRevenue;
        return held;
    }

    // The rows of the statement, before the lists of accounts not on the format, if any.
    static std::vector<std::string> statementRows(const std::vector<std::string>& rows) {
        const auto lists =
            std::find(rows.begin(), rows.end(),
                      "The following accounts have not been assigned to a financial statement line item.");
        return std::vector<std::string>(rows.begin(), lists == rows.end() ? rows.end() : lists - 5);
    }

    uint16_t zeroRevenue = 0;  // the consolidation's revenue item
    uint16_t firstRevenue = 0;  // department 10's revenue line
};

TEST_F(Departments, AllOnOnePageInSetsOfSixColumnsEachWithTheConsolidatedColumn) {
    const std::vector<std::string> rows = run("PRINTGLFINDEPTBUDGET", departmentalSet([](qrv::GLLIMITSRecord& s) {
                                                  s.SELECTEDACCOUNTS = 1;
                                                  s.AccountFrom = "Y";
                                              }));
    const std::vector<std::string> expected = {
        "Income Statement",
        "\tDepartment Statement\tDept 10\tDept 20\tDept 30\tDept 40\tDept 50\tDept 60\tYear to Date",
        "\tRevenue\t1,000.00\t2,000.00\t3,000.00\t4,000.00\t5,000.00\t6,000.00\t36,000.00",
        "\tCosts\t600.00\t1,200.00\t1,800.00\t2,400.00\t3,000.00\t3,600.00\t21,600.00",
        "\tNet Income\t400.00\t800.00\t1,200.00\t1,600.00\t2,000.00\t2,400.00\t14,400.00",
        "",
        "",
        "",
        "",
        "",
        "Income Statement",
        "\tDepartment Statement\tDept 70\tDept 80\tYear to Date\t\t\t\t",
        "\tRevenue\t7,000.00\t8,000.00\t36,000.00\t0.00\t0.00\t0.00\t0.00",
        "\tCosts\t4,200.00\t4,800.00\t21,600.00\t0.00\t0.00\t0.00\t0.00",
        "\tNet Income\t2,800.00\t3,200.00\t14,400.00\t0.00\t0.00\t0.00\t0.00",
    };
    // The first format's accounts belong to no line item of this one and are the own account of none
    // of its lines: without the warning they are not listed.
    EXPECT_EQ(rows, expected);
}

TEST_F(Departments, ASelectionPrintsItsDepartmentsWithoutTheConsolidation) {
    const std::vector<std::string> rows = run("PRINTGLFINDEPTBUDGET", departmentalSet([](qrv::GLLIMITSRecord& s) {
                                                  s.SELECTEDCHECKS = 1;
                                                  s.CheckFrom = "10";
                                                  s.CheckTo = "20";
                                              }));
    const std::vector<std::string> expected = {
        "Income Statement",
        "\tDepartment Statement\tMar 2025\t%\tYear to Date\t%",
        "400010\tRevenue\t1,000.00\t100.00\t1,000.00\t100.00",
        "500010\tCosts\t600.00\t60.00\t600.00\t60.00",
        "\tNet Income\t400.00\t40.00\t400.00\t40.00\t",
        "",
        "",
        "",
        "",
        "",
        "Income Statement",
        "\tDepartment Statement\tMar 2025\t%\tYear to Date\t%",
        "400020\tRevenue\t2,000.00\t100.00\t2,000.00\t100.00",
        "500020\tCosts\t1,200.00\t60.00\t1,200.00\t60.00",
        "\tNet Income\t800.00\t40.00\t800.00\t40.00\t",
    };
    EXPECT_EQ(statementRows(rows), expected);
}

// Every department worked out prints its cash flow, its statement printed or not; the title headings
// come only with a printed statement. With "CON" as an end of the range every department is worked
// out (the consolidation needs them) and 50 to 80 print; without a selection all eight print; all on
// one page none does (the consolidation has no cash flow).
TEST_F(Departments, EveryDepartmentWorkedOutPrintsItsCashFlow) {
    struct Counted {
        long cashFlows, titles;
    };
    const auto cashFlows = [this](bool selection, bool onePage) {
        const std::vector<std::string> rows = run("PRINTGLFINDEPTBUDGET", departmentalSet([&](qrv::GLLIMITSRecord& s) {
                                                      s.INCLUDECASHFLOW = 1;
                                                      s.SELECTEDCHECKS = selection ? 1 : 0;
                                                      s.CheckFrom = "50";
                                                      s.CheckTo = "CON";
                                                      s.SELECTEDACCOUNTS = onePage ? 1 : 0;
                                                      s.AccountFrom = "Y";
                                                  }));
        const auto beginning = [](const std::string& r) { return r.rfind("\tBeginning Cash Balance\t", 0) == 0; };
        return Counted{static_cast<long>(std::count_if(rows.begin(), rows.end(), beginning)),
                       static_cast<long>(std::count(rows.begin(), rows.end(), "Cash Flow Statement"))};
    };
    const Counted selected = cashFlows(true, false);
    EXPECT_EQ(selected.cashFlows, 8);
    EXPECT_EQ(selected.titles, 4);
    const Counted all = cashFlows(false, false);
    EXPECT_EQ(all.cashFlows, 8);
    EXPECT_EQ(all.titles, 8);
    const Counted onePage = cashFlows(false, true);
    EXPECT_EQ(onePage.cashFlows, 8);
    EXPECT_EQ(onePage.titles, 0);
}

// "CON" to "CON" works out every department and prints only the consolidation; the department of
// zeros prints nothing of its own, yet counts in the consolidation.
TEST_F(Departments, TheConsolidationAloneCountsTheDepartmentOfZeros) {
    std::vector<uint16_t> revenues, costs;
    addDepartmentLines("00", 5, revenues, costs);
    addGathered(zeroRevenue, revenues.front());
    const std::vector<std::string> rows = run("PRINTGLFINDEPTBUDGET", departmentalSet([](qrv::GLLIMITSRecord& s) {
                                                  s.SELECTEDCHECKS = 1;
                                                  s.CheckFrom = "CON";
                                                  s.CheckTo = "CON";
                                              }));
    const std::vector<std::string> expected = {
        "Income Statement",
        "\tDepartment Statement\tMar 2025\t%\tYear to Date\t%",
        "\tRevenue\t41,000.00\t100.00\t41,000.00\t100.00",
        "\tCosts\t21,600.00\t52.68\t21,600.00\t52.68",
        "\tNet Income\t19,400.00\t47.32\t19,400.00\t47.32\t",
    };
    EXPECT_EQ(statementRows(rows), expected);
}

// A consolidation row stored twice (the consolidation's revenue gathering department 10's revenue
// again) counts once, and after the statement printed from the list the file holds it once.
TEST_F(Departments, ARepeatedConsolidationRowCountsOnceAndIsRemoved) {
    repeatARowOfTheConsolidation();
    auto rows = std::make_shared<std::vector<std::string>>();
    auto ui = qrv::TestDriver::start([rows] {
        qrv::ProcedureRegistry::instance().call("BROWSEGLFINANCIALLIMITS");
        *rows = exportRows();
    });
    ui.press("?Print");
    ui.press("?Close");
    ASSERT_TRUE(ui.finished()) << ui.describe();
    EXPECT_EQ(statementRows(*rows)[2], "\tRevenue\t36,000.00\t100.00\t36,000.00\t100.00");
    EXPECT_EQ(repeatedRowsHeld(), 1);
}

// A removal of a repeated consolidation row that fails for another reason than another station's
// lock (the database refuses it) is not told: the statement prints, counting the row once, and the
// row stays for the next run, which removes it once the database takes the write.
TEST_F(Departments, AFailedRemovalOfARepeatedConsolidationRowIsNotToldAndLeftForTheNextRun) {
    repeatARowOfTheConsolidation();
    auto print = [] {
        auto rows = std::make_shared<std::vector<std::string>>();
        auto ui = qrv::TestDriver::start([rows] {
            qrv::ProcedureRegistry::instance().call("BROWSEGLFINANCIALLIMITS");
            *rows = exportRows();
        });
        ui.press("?Print");
        EXPECT_FALSE(ui.showsMessage()) << ui.message().text;
        ui.press("?Close");
        EXPECT_TRUE(ui.finished()) << ui.describe();
        return statementRows(*rows);
    };
    {
        const RefusedWrites refused(qrv::databasePath(qrv::Store::Company), "GLDEPMEM", "DELETE");
        const std::vector<std::string> rows = print();
        ASSERT_GT(rows.size(), 2u);
        EXPECT_EQ(rows[2], "\tRevenue\t36,000.00\t100.00\t36,000.00\t100.00");
        EXPECT_EQ(repeatedRowsHeld(), 2);
    }
    (void)print();
    EXPECT_EQ(repeatedRowsHeld(), 1) << "the next run removes the repeat";
}

}  // namespace
}  // namespace qrvtest
