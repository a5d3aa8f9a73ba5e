// The direct-method cash flow after the fixture's income statement, traced through payables
// payments, a payroll check with a deduction paid from cash, a receivables receipt and a general
// journal entry against a sales account; every figure worked out by hand.

#include <gtest/gtest.h>

#include <algorithm>

#include "data/glfiscal.h"
#include "data/glstmt.h"
#include "runtime/records/local_record.h"
#include "suite/records/equipment.h"
#include "suite/records/jobcost.h"
#include "suite/records/payables.h"
#include "suite/records/payroll.h"
#include "suite/records/receivables.h"
#include "tests/statements/statement_company.h"

namespace qrvtest {
namespace {

class CashFlow : public StatementCompany {
protected:
    void SetUp() override {
        StatementCompany::SetUp();
        // Payables: invoice 1 traced by its distribution (job costs 8,000, office 500), paid in
        // February; invoice 2 not traced, to its job cost code's account (rent), paid 900 + 100 in
        // February; invoice 3 for equipment paid in March; invoice 4 rent paid in January (the year
        // column only); a payment in March drawn on Accounts Payable is no cash.
        add<qrv::APINVRecord>([](auto& i) {
            i.InvoiceID = 1;
            i.InvoiceType = "T";
        });
        add<qrv::APINVRecord>([](auto& i) {
            i.InvoiceID = 2;
            i.InvoiceType = "N";
            i.JobID = "J1";
            i.CodeTypeGroup = "0100L";
        });
        add<qrv::APINVRecord>([](auto& i) {
            i.InvoiceID = 3;
            i.InvoiceType = "T";
        });
        add<qrv::APINVRecord>([](auto& i) {
            i.InvoiceID = 4;
            i.InvoiceType = "T";
        });
        add<qrv::JCCOSTRecord>([](auto& c) {
            c.JobCostCode = "J1        0100L";
            c.JobID = "J1";
            c.CodeTypeGroup = "0100L";
            c.AccountNumber = "6000";
        });
        add<qrv::EQCOSTRecord>([](auto& c) {
            c.EquipmentID = "EQ1";
            c.CostCategory = "CAT1";
            c.AccountNumber = "1500";
        });
        add<qrv::APDETAILRecord>([](auto& d) {
            d.DetailID = 1;
            d.InvoiceID = 1;
            d.DetailType = "G/L";
            d.AccountNumber = "5000";
        });
        add<qrv::APDETAILRecord>([](auto& d) {
            d.DetailID = 2;
            d.InvoiceID = 1;
            d.DetailType = "G/L";
            d.AccountNumber = "6100";
        });
        add<qrv::APDETAILRecord>([](auto& d) {
            d.DetailID = 3;
            d.InvoiceID = 3;
            d.DetailType = "Equipment";
            d.EquipmentID = "EQ1";
            d.CostCategory = "CAT1";
        });
        add<qrv::APDETAILRecord>([](auto& d) {
            d.DetailID = 4;
            d.InvoiceID = 4;
            d.DetailType = "G/L";
            d.AccountNumber = "6000";
        });
        const struct {
            uint32_t id, invoice;
            uint16_t period;
            const char* drawn;
            const char* paid;
            const char* other;
        } payments[] = {{1, 1, 14, "1000", "8500", "0"},
                        {2, 2, 14, "1000", "900", "100"},
                        {3, 3, 15, "1000", "5000", "0"},
                        {4, 4, 13, "1000", "1000", "0"},
                        {5, 1, 15, "2000", "700", "0"}};
        for (const auto& p : payments)
            add<qrv::APINVPMTRecord>([&](auto& r) {
                r.RecordID = p.id;
                r.InvoiceID = p.invoice;
                r.FiscalPeriod = p.period;
                r.DrawnAccount = p.drawn;
                r.AmountPaid = qrv::Decimal::fromString(p.paid);
                r.OtherAmount = qrv::Decimal::fromString(p.other);
            });
        const struct {
            uint32_t detail, payment;
            const char* amount;
        } paid[] = {{1, 1, "8000"}, {2, 1, "500"}, {3, 3, "5000"}, {4, 4, "1000"}, {2, 5, "700"}};
        for (const auto& p : paid)
            add<qrv::APDETPMTRecord>([&](auto& r) {
                r.DetailID = p.detail;
                r.APIPID = p.payment;
                r.Amount = qrv::Decimal::fromString(p.amount);
            });
        // Receivables: a January receipt of 25,000, 20,000 of it applied to an invoice of revenue.
        add<qrv::ARRCPTRecord>([](auto& r) {
            r.RECEIPTNUMBER = 1;
            r.Amount = qrv::Decimal(25000);
            r.FPPosted = 13;
        });
        add<qrv::ARINVRECRecord>([](auto& r) {
            r.ReceiptNumber = 1;
            r.InvoiceID = 1;
            r.Amount = qrv::Decimal(20000);
        });
        add<qrv::ARINVRecord>([](auto& i) { i.InvoiceID = 1; });
        add<qrv::ARDETAILRecord>([](auto& d) {
            d.InvoiceID = 1;
            d.AccountNumber = "4000";
        });
        // Payroll: a March check of 600 whose first line is job costs, with a deduction of 150 paid from cash.
        add<qrv::PRTRANSRecord>([](auto& t) {
            t.TransID = 1;
            t.FiscalPeriod = 15;
            t.DeductionPeriod = 15;
            t.NetPay = qrv::Decimal(600);
        });
        add<qrv::PRDETAILRecord>([](auto& d) {
            d.TransID = 1;
            d.AccountNumber = "5000";
        });
        add<qrv::PRDETAILRecord>([](auto& d) {
            d.TransID = 1;
            d.AccountNumber = "6000";
        });
        add<qrv::PRTDEDRecord>([](auto& d) {
            d.TransID = 1;
            d.DedNumber = 7;
            d.Amount = qrv::Decimal(150);
        });
        add<qrv::PRDEDRecord>([](auto& d) {
            d.DedNumber = 7;
            d.AccountNumber = "1000";
        });
    }
};

TEST_F(CashFlow, TracesTheCashOfThePeriodsAndTheYear) {
    const std::vector<std::string> rows = run("PRINTGLFINDEPTBUDGET", addStatementSet([](qrv::GLLIMITSRecord& s) {
                                                  s.TYPEB = 0;
                                                  s.INCLUDECASHFLOW = 1;
                                              }));
    ASSERT_GE(rows.size(), 8u);
    // After the income statement: the income statement's title as a cash flow's, on a page of its own.
    std::vector<std::string> cash(rows.begin() + 8, rows.end());
    const std::vector<std::string> expected = {
        "",
        "",
        "",
        "",
        "",
        "Cash Flow Statement",
        "\t\tFEB25 to MAR25\t\tYear to Date",
        "\tBeginning Cash Balance\t73,000.00\t\t49,000.00",
        "\tCash Flow from Operating Activities",
        "\t        Receipts from Customers\t300.00\t\t25,300.00",
        "\t        Payroll Deductions\t-150.00\t\t-150.00",
        "\t        Payments to Suppliers\t-10,100.00\t\t-11,100.00",
        "\tTotal Cash Flow from Operating Activities\t-9,950.00\t\t14,050.00",
        "",
        "\tCash Flow from Investing Activities",
        "\t        Equipment Purchases\t-5,000.00\t\t-5,000.00",
        "\tTotal Cash Flow from Investing Activities\t-5,000.00\t\t-5,000.00",
        "",
        "\tEnding Cash Balance\t57,500.00\t\t57,500.00",
    };
    EXPECT_EQ(cash, expected);
}

// ALL CAPS turns the headings the income statement printed into capitals, and they stay so until
// they are made again: the cash flow's title, printed after it, shows its year-to-date heading in
// capitals while its period heading, made afresh, and its own lines keep their letters.
TEST_F(CashFlow, AllCapsLeavesTheYearToDateHeadingInCapitalsForTheCashFlowsTitle) {
    const std::vector<std::string> rows = run("PRINTGLFINDEPTBUDGET", addStatementSet([](qrv::GLLIMITSRecord& s) {
                                                  s.TYPEB = 0;
                                                  s.INCLUDECASHFLOW = 1;
                                                  s.INCLUDEMARKED = 1;
                                              }));
    const auto title = std::find(rows.begin(), rows.end(), "CASH FLOW STATEMENT");
    ASSERT_NE(title, rows.end());
    ASSERT_NE(title + 1, rows.end());
    EXPECT_EQ(*(title + 1), "\t\tFEB25 to MAR25\t\tYEAR TO DATE");
    EXPECT_EQ(*(title + 2), "\tBeginning Cash Balance\t73,000.00\t\t49,000.00");
}

// The year column runs from the period after the last year-end period before To: a range ending
// on the year-end period takes the whole year (period 1 on), not the year after it; with no
// year-end period on file the year starts at From. Either way the year column here is the month's.
TEST_F(CashFlow, TheYearStartsAfterTheYearEndBeforeToOrAtFrom) {
    const struct {
        const char* name;
        uint16_t from, to;
        bool yearEndOnFile;
        const char* beginning;
    } cases[] = {{"range ending on the year end", 1, 12, true, "0.00"},
                 {"no year end on file", 14, 15, false, "73,000.00"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        {
            qrv::LocalRecord<qrv::GLFISCALRecord> f;
            f.rec.FiscalPeriod = 12;
            ASSERT_EQ(f.file().tryFetch("KEYFISCALPERIODUP"), 0);
            f.rec.YEAREND = c.yearEndOnFile ? 1 : 0;
            ASSERT_EQ(f.file().tryUpdate(), 0);
        }
        const std::vector<std::string> rows = run("PRINTGLFINDEPTBUDGET", addStatementSet([&](qrv::GLLIMITSRecord& s) {
                                                      s.TYPEB = 0;
                                                      s.INCLUDECASHFLOW = 1;
                                                      s.FPFROM = c.from;
                                                      s.FPTO = c.to;
                                                  }));
        const auto beginning = std::find_if(rows.begin(), rows.end(),
                                            [](const std::string& r) { return r.starts_with("\tBeginning Cash"); });
        ASSERT_NE(beginning, rows.end());
        EXPECT_EQ(*beginning, std::string("\tBeginning Cash Balance\t") + c.beginning + "\t\t" + c.beginning);
        for (auto r = beginning; r != rows.end(); ++r) {
            std::vector<std::string> fields;
            std::string::size_type at = 0;
            for (std::string::size_type tab; (tab = r->find('\t', at)) != std::string::npos; at = tab + 1)
                fields.push_back(r->substr(at, tab - at));
            fields.push_back(r->substr(at));
            if (fields.size() == 5) { EXPECT_EQ(fields[2], fields[4]) << *r; }
        }
    }
}

// A format whose line items name no cash-flow category: its accounts' flows are not shown, only
// the payroll deductions booked to their category by number; with no category on file the last
// section's total stands alone before the ending balance. Nothing makes the flows add up to the
// change in cash.
TEST_F(CashFlow, AFormatWithoutCategoriesShowsNoFlowsOfItsAccounts) {
    {
        qrv::LocalRecord<qrv::GLGROUPRecord> g;
        g.file().set("KEYGROUPID");
        while (g.file().tryNext() == 0) {
            g.rec.CashFlowID = 0;
            ASSERT_EQ(g.file().tryUpdate(), 0);
        }
    }
    const std::vector<std::string> categories = {
        "\tCash Flow from Operating Activities",
        "\t        Receipts from Customers\t0.00\t\t0.00",
        "\t        Payroll Deductions\t-150.00\t\t-150.00",
        "\t        Payments to Suppliers\t0.00\t\t0.00",
        "\tTotal Cash Flow from Operating Activities\t-150.00\t\t-150.00",
        "",
        "\tCash Flow from Investing Activities",
        "\t        Equipment Purchases\t0.00\t\t0.00",
        "\tTotal Cash Flow from Investing Activities\t0.00\t\t0.00",
        "",
    };
    const std::vector<std::string> noCategories = {"\tTotal\t0.00\t\t0.00", ""};
    for (const bool onFile : {true, false}) {
        SCOPED_TRACE(onFile ? "categories on file" : "no categories on file");
        if (!onFile) {
            std::vector<uint32_t> ids;
            qrv::LocalRecord<qrv::GLCFLOWRecord> c;
            c.file().set("KEYRECORDID");
            while (c.file().tryNext() == 0) ids.push_back(c.rec.RECORDID);
            for (uint32_t id : ids) {
                c.rec.RECORDID = id;
                ASSERT_EQ(c.file().tryFetch("KEYRECORDID"), 0);
                ASSERT_EQ(c.file().tryDeleteRecord(), 0);
            }
        }
        const std::vector<std::string> rows = run("PRINTGLFINDEPTBUDGET", addStatementSet([](qrv::GLLIMITSRecord& s) {
                                                      s.TYPEB = 0;
                                                      s.INCLUDECASHFLOW = 1;
                                                  }));
        const auto title = std::find(rows.begin(), rows.end(), "\t\tFEB25 to MAR25\t\tYear to Date");
        ASSERT_NE(title, rows.end());
        std::vector<std::string> expected = {"\tBeginning Cash Balance\t73,000.00\t\t49,000.00"};
        for (const std::string& r : onFile ? categories : noCategories) expected.push_back(r);
        expected.push_back("\tEnding Cash Balance\t57,500.00\t\t57,500.00");
        EXPECT_EQ(std::vector<std::string>(std::next(title), rows.end()), expected);
    }
}

}  // namespace
}  // namespace qrvtest
