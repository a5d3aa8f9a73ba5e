// The cash disbursements journal of checking account 1000 and its summary, figures by hand: a
// payables check traced to the invoice line it paid, an instant check to its entry's other line,
// a payroll check split by shares (400 and 500 of lines against a 600.00 check: 266.67 and 333.33),
// a payroll check whose lines total zero, a general journal check and its void, and a confidential
// payroll check left out.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "tests/reports/balances/balance_ledger.h"
#include "reports/balances/check_distribution.h"
#include "runtime/values/text.h"

namespace qrvtest {
namespace {

using Rows = std::vector<std::string>;

class CashDisbursements : public BalanceLedger {
protected:
    void SetUp() override {
        BalanceLedger::SetUp();
        changeLine(4, [](qrv::GLTRANSRecord& t) { t.VendorID = 7; });
        insert<qrv::APINVPMTRecord>([](auto& p) {
            p.RecordID = 1;
            p.InvoiceID = 12;
            p.Date = qrv::makeDate(2, 1, 2024);
            p.CheckNumber = "1001";
        });
        changeInvoice();
        insert<qrv::APDETAILRecord>([](auto& d) {
            d.DetailID = 1;
            d.InvoiceID = 12;
            d.AccountNumber = "5000";
            d.DetailType = "G/L Account";
        });
        insert<qrv::APDETPMTRecord>([](auto& d) {
            d.DetailID = 1;
            d.APIPID = 1;
            d.Amount = qrv::Decimal::fromString("500.00");
        });
        // An instant check and its distribution line, a payroll check, one whose lines total nothing,
        // a general journal check and its void, and a confidential employee's check.
        const qrv::Date march15 = qrv::makeDate(3, 15, 2024);
        addLine({10, "1000", 3, march15, "G/J", 103, 1, 'C', "300.00", "Instant Check to Hardware Co"});
        addLine({11, "5000", 3, march15, "G/J", 103, 2, 'D', "300.00", "Nails"});
        addLine({12, "1000", 3, march15, "P/R", 104, 1, 'C', "600.00", "Payroll"});
        addLine({13, "1000", 3, march15, "G/J", 105, 1, 'C', "75.00", "Bank fee"});
        addLine({14, "1000", 3, march15, "P/R", 106, 1, 'C', "100.00", "Advance"});
        addLine({15, "1000", 3, march15, "G/J", 107, 1, 'D', "75.00", "Bank fee void"});
        addLine({16, "1000", 3, march15, "P/R", 108, 1, 'C', "999.00", "Confidential"});
        changeLine(10, [](auto& t) {
            t.CheckNo = "1002";
            t.GroupID = 40;
        });
        changeLine(11, [](auto& t) { t.GroupID = 40; });
        changeLine(12, [](auto& t) {
            t.CheckNo = "1005";
            t.EmployeeID = 3;
        });
        changeLine(13, [](auto& t) { t.CheckNo = "1006"; });
        changeLine(14, [](auto& t) {
            t.CheckNo = "1007";
            t.EmployeeID = 3;
        });
        changeLine(15, [](auto& t) { t.CheckNo = "1006"; });
        changeLine(16, [](auto& t) {
            t.CheckNo = "1008";
            t.EmployeeID = 4;
        });
        insert<qrv::PREMPRecord>([](auto& e) {
            e.EMPLOYEEID = 3;
            e.FULLNAME = "Jane Doe";
            e.LastName = "Doe";
            e.FirstName = "Jane";
        });
        insert<qrv::PREMPRecord>([](auto& e) {
            e.EMPLOYEEID = 4;
            e.FULLNAME = "Pat Chief";
            e.Confidential = 1;
        });
        insert<qrv::PRTRANSRecord>([&](auto& p) {
            p.TransID = 1;
            p.CheckNo = "1005";
            p.Date = march15;
            p.NetPay = 600;
        });
        insert<qrv::PRDETAILRecord>([](auto& d) {
            d.TransID = 1;
            d.DetailType = "G/L Account";
            d.AccountNumber = "5000";
            d.LineAmount = 400;
            d.Amount1 = 400;
        });
        insert<qrv::PRDETAILRecord>([](auto& d) {
            d.TransID = 1;
            d.DetailType = "G/L Account";
            d.AccountNumber = "4000";
            d.LineAmount = 500;
            d.Amount1 = 500;
        });
        insert<qrv::PRTRANSRecord>([&](auto& p) {
            p.TransID = 2;
            p.CheckNo = "1007";
            p.Date = march15;
            p.NetPay = 100;
        });
        insert<qrv::PRDETAILRecord>([](auto& d) {
            d.TransID = 2;
            d.DetailType = "G/L Account";
            d.AccountNumber = "5000";
        });
    }
    static void changeInvoice() {
        qrv::LocalRecord<qrv::APINVRecord> i;
        i.rec.InvoiceID = 12;
        ASSERT_EQ(i.file().tryFetch("KEYINVOICEID"), 0);
        i.rec.Description = "Rent Feb";
        i.rec.Amount = 500;
        ASSERT_EQ(i.file().tryUpdate(), 0);
    }
    // The texts of a control on the journal's pages (the first preview, or the one given).
    Rows journal(const std::string& control, size_t preview_shown = 0) const {
        Rows texts;
        const auto shown = preview->shown();
        for (const qrv::Page& p : shown.at(preview_shown).pages)
            for (const qrv::TextRun& t : p.texts)
                if (t.control == control)
                    texts.push_back(t.text.substr(std::min(t.text.size(), t.text.find_first_not_of(' '))));
        return texts;
    }
    uint32_t set() {
        return addLimitSet("Cash Disbursements", [](qrv::GLLIMITSRecord& s) { s.AccountFrom = "1000"; });
    }
};

TEST_F(CashDisbursements, EachCheckIsTracedToWhatItPaidFor) {
    const Rows rows = run("PRINTGLCASHDISBURSEMENT", set());
    // The journal went to the preview first, the summary after it: the journal is read from its pages.
    ASSERT_EQ(preview->shown().size(), 2u);
    EXPECT_EQ(journal("?GLT:CheckNo"), (Rows{"1001", "1002", "1005", "1006", "1006", "1007"}));
    EXPECT_EQ(journal("?DQ:SUBSIDIARY"), (Rows{"Rent", "Rent", "Rent", "Sales", "OTHER AMOUNTS"}));
    EXPECT_EQ(journal("?DQ:AMOUNT"), (Rows{"500.00", "300.00", "266.67", "333.33", "100.00"}));
    EXPECT_EQ(journal("?AMOUNT"), (Rows{"500.00", "300.00", "600.00", "75.00", "-75.00", "100.00"}));
    EXPECT_EQ(journal("?TOTALCHECKS"), (Rows{"1500.00"}));
    EXPECT_EQ(journal("?DESCRIPTIONSTRING")[0], "(7) Acme Supply Company");
    EXPECT_EQ(journal("?DESCRIPTIONSTRING")[2], "(3)Jane Doe");
    EXPECT_EQ(journal("?GLText"), (Rows{"General Ledger Journal Entry", "General Ledger Journal Entry"}));
    // The summary printed last: its rows are the export.
    EXPECT_EQ(rows[1], "Cash Disbursements Summary");
    EXPECT_EQ(after(rows), (Rows{"\t\tGeneral Journal Entry\t1006\t\t3/15/24\t0.00",
                                 "\t\tOTHER AMOUNTS\t1007\t(3) Jane Doe\t3/15/24\t100.00",
                                 "4000\tSales\tSales\t1005\t(3) Jane Doe\t3/15/24\t333.33",
                                 "5000\tRent\tRent\t1001\t(7) Acme Supply Company\t2/ 1/24\t1,066.67",
                                 "\t\t\t\t\tTotal Cash Disbursements\t1,500.00"}));
}

// The journal's text export: each amount left-aligned and clipped, in its own column, the "Total
// Checks:" row's too; no row ends in blanks.
TEST_F(CashDisbursements, TheExportsAmountsAreLeftAlignedAndClipped) {
    qrv::test::ScratchFolder scratch;
    const std::string file = (scratch.path() / "journal.txt").string();
    preview->answerButton("Export This Report");
    qrv::REPORTFILTER.set(qrv::Str<3000>(std::to_string(set())));
    auto ui = qrv::TestDriver::start("PRINTGLCASHDISBURSEMENT");
    ui.answerFile(file);
    EXPECT_TRUE(ui.finished()) << ui.describe();
    std::ifstream in(file);
    Rows lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    ASSERT_GE(lines.size(), 6u);
    EXPECT_EQ(lines[5],
              "1001\tFEB24.\t2/ 1/24\t(7) Acme Supply Company\t500.00\t500.00\t5000\tRent\tInv# INV-9 (Rent Feb)");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "\t\t\tTotal Checks:\t1,500.00"), lines.end());
    for (const std::string& line : lines) EXPECT_EQ(line, qrv::clip(line));
}

// An instant check whose entry has no other line, and a payables check of nothing that paid
// nothing, print nothing and add nothing.
TEST_F(CashDisbursements, ACheckWithNothingToDistributePrintsNothing) {
    const qrv::Date march20 = qrv::makeDate(3, 20, 2024);
    addLine({17, "1000", 3, march20, "G/J", 109, 1, 'C', "40.00", "Instant Check to Nobody"});
    addLine({18, "1000", 3, march20, "A/P", 110, 1, 'C', "0.00", "Nothing paid"});
    changeLine(17, [](auto& t) {
        t.CheckNo = "1009";
        t.GroupID = 41;
    });
    changeLine(18, [](auto& t) { t.CheckNo = "1010"; });
    run("PRINTGLCASHDISBURSEMENT", set());
    EXPECT_EQ(journal("?GLT:CheckNo"), (Rows{"1001", "1002", "1005", "1006", "1006", "1007"}));
    EXPECT_EQ(journal("?TOTALCHECKS"), (Rows{"1500.00"}));
}

// Printed from the list, the summary follows the journal; its "Amount" heading stands 7094 from the
// left of its columns.
TEST_F(CashDisbursements, TheSummarysAmountHeadingStandsAt7094) {
    set();
    printFromList("BROWSEGLCASHDISBURSEMENTLIMITS", 1);
    ASSERT_EQ(preview->shown().size(), 2u);
    const std::vector<qrv::ScriptedPreviewSink::Shown> shown = preview->shown();
    auto left = [&shown](const char* control) {
        for (const qrv::TextRun& t : shown.back().pages.front().texts)
            if (t.control == control) return t.box.x;
        return -1;
    };
    EXPECT_EQ(left("?AmountHeading") - left("?AccountHeading"), 7094);
}

TEST_F(CashDisbursements, PayrollSharesBringTheRowsToTheCheck) {
    std::vector<qrv::Distribution> rows = {
        {.text = "A", .amount = 1}, {.text = "B", .amount = 1}, {.text = "C", .amount = 1}};
    qrv::shareOutPayroll(rows, qrv::Decimal::fromString("100.00"));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].amount + rows[1].amount + rows[2].amount, qrv::Decimal::fromString("100.00"));
    EXPECT_EQ(rows[2].amount, qrv::Decimal::fromString("33.34"));
    std::vector<qrv::Distribution> none = {{.text = "A", .amount = 0}};
    qrv::shareOutPayroll(none, qrv::Decimal::fromString("50.00"));  // no division by nothing
    ASSERT_EQ(none.size(), 1u);
    EXPECT_EQ(none[0].text, "OTHER AMOUNTS");
    EXPECT_EQ(none[0].amount, qrv::Decimal::fromString("50.00"));
}

TEST_F(CashDisbursements, AConfidentialCheckShowsOnlyToWhoMaySeePayroll) {
    qrv::EXECPR = 1;
    run("PRINTGLCASHDISBURSEMENT", set());
    qrv::EXECPR = 0;
    EXPECT_EQ(journal("?GLT:CheckNo").back(), "1008");
}

// A record-number or journal-number range limits the checks only while it sets the reading: the
// date range, selected as well, takes the reading and the record numbers are not looked at.
TEST_F(CashDisbursements, ARecordOrJournalRangeLimitsTheChecksOnlyWhenItSetsTheReading) {
    const struct {
        const char* name;
        void (*limit)(qrv::GLLIMITSRecord&);
        Rows checks;
    } kCases[] = {
        {"records 10 to 13",
         [](qrv::GLLIMITSRecord& s) {
             s.SELECTEDREF = 1;
             s.REFFROM = 10;
             s.REFTO = 13;
         },
         {"1002", "1005", "1006"}},
        {"journals 104 to 105",
         [](qrv::GLLIMITSRecord& s) {
             s.SELECTEDJOURNALS = 1;
             s.JOURNALFROM = 104;
             s.JOURNALTO = 105;
         },
         {"1005", "1006"}},
        {"records 10 to 13 and the year's dates",
         [](qrv::GLLIMITSRecord& s) {
             s.SELECTEDREF = 1;
             s.REFFROM = 10;
             s.REFTO = 13;
             s.SELECTEDDATES = 1;
             s.DATEFROM = qrv::makeDate(1, 1, 2024);
             s.DATETO = qrv::makeDate(12, 31, 2024);
         },
         {"1001", "1002", "1005", "1006", "1006", "1007"}},
    };
    for (const auto& c : kCases) {
        const uint32_t id = addLimitSet("Cash Disbursements", [&c](qrv::GLLIMITSRecord& s) {
            s.AccountFrom = "1000";
            c.limit(s);
        });
        const size_t before = preview->shown().size();
        run("PRINTGLCASHDISBURSEMENT", id);
        EXPECT_EQ(journal("?GLT:CheckNo", before), c.checks) << c.name;
    }
}

// The progress window: the percentage text stays as it opened while the sets are read; the bar goes
// up 5 points a ledger line read (nine lines of account 1000); the printing of the six checks
// takes the bar from 50 to 100, the percentage shown "nn% Complete" each time it rises.
TEST_F(CashDisbursements, TheProgressCountsTheLinesReadAndThePrintingFromHalfWay) {
    qrv::REPORTFILTER.set(qrv::Str<3000>(std::to_string(set())));
    qrv::UiDriver::Options o;
    o.recordShown = true;
    auto ui = qrv::TestDriver::start("PRINTGLCASHDISBURSEMENT", o);
    ASSERT_TRUE(ui.finished()) << ui.describe();
    Rows texts, bars;
    for (const qrv::HeadlessDisplay::WindowShown& w : ui.shownOverTime()) {
        const std::string text = w.text("?Progress:PctText"), bar = w.text("?Progress:Thermometer");
        if (text.empty() || bar.empty()) continue;  // not the journal's progress (the summary's hides its text)
        if (texts.empty() || texts.back() != text) texts.push_back(text);
        if (bars.empty() || bars.back() != bar) bars.push_back(bar);
    }
    EXPECT_EQ(texts, (Rows{"% Completed", "58% Complete", "66% Complete", "75% Complete", "83% Complete",
                           "91% Complete", "100% Complete"}));
    const auto reading = std::find(bars.begin(), bars.end(), "5");
    ASSERT_NE(reading, bars.end()) << ::testing::PrintToString(bars);
    EXPECT_EQ(Rows(reading, bars.end()),
              (Rows{"5", "10", "15", "20", "25", "30", "35", "40", "45", "50", "58", "66", "75", "83", "91", "100"}));
}

}  // namespace
}  // namespace qrvtest
