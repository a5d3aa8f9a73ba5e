// The detail by account on the small posted ledger: each account's lines, totals and four balance
// lines (opening + listed + not listed = closing), in the three formats and the two amount modes
// (figures worked out by hand from reports/posted_ledger.h).

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "tests/reports/posted_ledger.h"
#include "reports/transactions/detail_gathering.h"
#include "runtime/records/local_record.h"
#include "runtime/values/text.h"

namespace qrvtest {
namespace {

using qrv::GLLIMITSRecord;

// Runs PRINTGLDETAIL over a ledger of six posted lines and compares its rows, text for text, with
// rows written out here. A test stores a limit set with addLimitSet, hands its number to run, and
// usually takes the rows below the headings with dataRows. The expected rows are put together by
// joined from the line constants and balanceRows, so a change of layout is made there as well as
// in the headings. The later tests go below the printed page, to gatherDetail, the sorting of
// lines, the progress window and the store that keeps the lines' texts.
constexpr const char* kFamily = "General Ledger Detail";

// Nothing is added up here: the caller gives four figures that must tie, start + within + outside
// = ending, as in 0.00 + 1,250.00 - 500.00 = 750.00. Debits count as positive and credits as
// negative. Three tabs put the label in the Description column, and the empty string at the end is
// the blank row that closes the block.
std::vector<std::string> balanceRows(const char* start, const char* within, const char* outside, const char* ending) {
    return {std::string("\t\t\tStarting Balance of First Listed Fiscal Period:\t") + start,
            std::string("\t\t\tBalance of Transactions Within Selected Range:\t") + within,
            std::string("\t\t\tBalance of Transactions Outside Selected Range:\t") + outside,
            std::string("\t\t\tEnding Balance of Last Listed Fiscal Period:\t") + ending, ""};
}

// Appends the parts in the order given, so that single rows in braces and the five rows of a
// balanceRows call can stand side by side in one expected list.
std::vector<std::string> joined(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

// The digit in a constant's name is the record number in its last column. Two tabs in a row are an
// empty column: this line has no check number, while kCash4 shows 1001 there.
const std::string kCash1 = "JAN24.\t1/ 5/24\tG/J 100-1\tOpening cash\t\tNone\t1,000.00\t0.00\t1";
const std::string kCash4 = "FEB24.\t2/ 1/24\tA/P 101-2\tFebruary rent\t1001\tNone\t0.00\t500.00\t4";
const std::string kCash5 =
    "MAR24.\t3/10/24\tC/R 102-1\t(3) Best Builders (Unnumbered Billing) - March deposit\t\tNone\t250.00\t0.00\t5";
const std::string kSales2 = "JAN24.\t1/ 5/24\tG/J 100-2\tOpening sales\t\tNone\t0.00\t1,000.00\t2";
// Description and Check # are both empty here, and the job stands in the Subsidiary Information
// column where the other lines have "None".
const std::string kSales6 = "MAR24.\t3/10/24\tC/R 102-2\t\t\tJob J100 0100LA\t0.00\t250.00\t6";
// The vendor's name is cut to 13 characters on the page, "Acme Supply C"; the gathered row still
// holds "Acme Supply Company", as a later test checks.
const std::string kRent3 =
    "FEB24.\t2/ 1/24\tA/P 101-1\t(7) Acme Supply C (Inv#INV-9) - February rent\t\tNone\t500.00\t0.00\t3";

class DetailByAccount : public PostedLedger {};

// With the three periods listed whole, nothing falls outside the range, so the ending balance
// equals the net of the totals. Cash: 1,000.00 + 250.00 = 1,250.00 debits, less 500.00 credits,
// leaves 750.00. Sales has credits alone, hence -1,250.00.
TEST_F(DetailByAccount, EveryAccountTiesItsListedLinesToItsPeriodBalances) {
    const uint32_t id = addLimitSet(kFamily, [](GLLIMITSRecord& s) {
        s.SELECTEDFP = 1;
        s.FPFROM = 1;
        s.FPTO = 3;
        s.PRINTACCOUNTNUMBERS = 1;
    });
    const std::vector<std::string> rows = run("PRINTGLDETAIL", id);
    // Stops the test before rows[3] is read if the report gave fewer rows than its headings need.
    ASSERT_GE(rows.size(), 4u);
    EXPECT_EQ(rows[1], "General Ledger Detail by Account");
    EXPECT_EQ(rows[3],
              "Period\tDate\tJournal\tDescription\tCheck #\tSubsidiary Information\tDebits\tCredits\tRecord #");
    EXPECT_EQ(dataRows(rows),
              joined({{"Account: 1000  Cash", kCash1, kCash4, kCash5, "\t\t\t\t\tTotals:\t1,250.00\t500.00"},
                      balanceRows("0.00", "750.00", "0.00", "750.00"),
                      {"Account: 4000  Sales", kSales2, kSales6, "\t\t\t\t\tTotals:\t0.00\t1,250.00"},
                      balanceRows("0.00", "-1,250.00", "0.00", "-1,250.00"),
                      {"Account: 5000  Rent", kRent3, "\t\t\t\t\tTotals:\t500.00\t0.00"},
                      balanceRows("0.00", "500.00", "0.00", "500.00")}));
    // The same headers are checked a second way, by the control that prints them, besides the
    // exported rows.
    EXPECT_EQ(printed("?AccountHeader"),
              (std::vector<std::string>{"Account: 1000  Cash", "Account: 4000  Sales", "Account: 5000  Rent"}));
}

TEST_F(DetailByAccount, LinesLeftOutOfListedPeriodsCountOutsideTheRange) {
    const uint32_t id = addLimitSet(kFamily, [](GLLIMITSRecord& s) {
        s.SELECTEDFP = 1;
        s.FPFROM = 1;
        s.FPTO = 3;
        s.JournalType = "G/J,C/R";
    });
    const std::vector<std::string> rows = dataRows(run("PRINTGLDETAIL", id));
    EXPECT_EQ(rows, joined({{"Account: 1000  Cash", kCash1, kCash5, "\t\t\t\t\tTotals:\t1,250.00\t0.00"},
                            balanceRows("0.00", "1,250.00", "-500.00", "750.00"),
                            {"Account: 4000  Sales", kSales2, kSales6, "\t\t\t\t\tTotals:\t0.00\t1,250.00"},
                            balanceRows("0.00", "-1,250.00", "0.00", "-1,250.00"),
                            {"Account: 5000  Rent", "\t\t\t\t\tTotals:\t0.00\t0.00"},
                            balanceRows("0.00", "0.00", "500.00", "500.00")}));
}

// January is before the range, so its 1,000.00 becomes the opening balance. The running balance
// then goes 1,000.00 - 500.00 = 500.00, and 500.00 + 250.00 = 750.00, which must meet the ending
// balance below it.
TEST_F(DetailByAccount, ARunningBalanceStartsAtTheOpeningBalanceOfTheFirstPeriod) {
    const uint32_t id = addLimitSet(kFamily, [](GLLIMITSRecord& s) {
        s.SELECTEDFP = 1;
        s.FPFROM = 2;
        s.FPTO = 3;
        // This setting replaces the Debits and Credits columns with one signed amount and a
        // running balance. The expected rows then begin with a Beginning Balance row, whose record
        // number is 0, and have no Totals row.
        s.COLORCODING = 1;
        s.SELECTEDACCOUNTS = 1;
        s.AccountFrom = "1000";
        s.AccountTo = "1000";
    });
    const std::vector<std::string> rows = run("PRINTGLDETAIL", id);
    ASSERT_GE(rows.size(), 4u);
    EXPECT_EQ(rows[3],
              "Period\tDate\tJournal\tDescription\tCheck #\tSubsidiary Information\tAmount\tRunning Bal\tRecord #");
    EXPECT_EQ(dataRows(rows), joined({{"Account: 1000  Cash", ".\t\t\tBeginning Balance\t\t\t0.00\t1,000.00\t0",
                                       "FEB24.\t2/ 1/24\tA/P 101-2\tFebruary rent\t1001\tNone\t-500.00\t500.00\t4",
                                       "MAR24.\t3/10/24\tC/R 102-1\t(3) Best Builders (Unnumbered Billing) - March "
                                       "deposit\t\tNone\t250.00\t750.00\t5"},
                                      balanceRows("1,000.00", "-250.00", "0.00", "750.00")}));
}

// The account header is printed once, then a block follows for January, February and March. A
// block's ending balance is the next one's starting balance: 1,000.00, then 500.00, then 750.00.
TEST_F(DetailByAccount, TotalsByPeriodCloseABlockForEachPeriodOfAnAccount) {
    const uint32_t id = addLimitSet(kFamily, [](GLLIMITSRecord& s) {
        s.SELECTEDFP = 1;
        s.FPFROM = 1;
        s.FPTO = 3;
        s.BUDGETARYANALYSIS = 1;
        s.SELECTEDACCOUNTS = 1;
        s.AccountFrom = "1000";
        s.AccountTo = "1000";
    });
    EXPECT_EQ(dataRows(run("PRINTGLDETAIL", id)),
              joined({{"Account: 1000  Cash", kCash1, "\t\t\t\t\tTotals:\t1,000.00\t0.00"},
                      balanceRows("0.00", "1,000.00", "0.00", "1,000.00"),
                      {kCash4, "\t\t\t\t\tTotals:\t0.00\t500.00"},
                      balanceRows("1,000.00", "-500.00", "0.00", "500.00"),
                      {kCash5, "\t\t\t\t\tTotals:\t250.00\t0.00"},
                      balanceRows("500.00", "250.00", "0.00", "750.00")}));
}

// The number given to set picks the format: 2 sums by entry and shows the entry number (100) in
// the Journal column, 3 sums by journal and shows its code (G/J). A summed row stands for no
// single ledger line, so its record number is 0.
TEST_F(DetailByAccount, AbbreviatedAndSummaryFormatsSumByEntryOrJournal) {
    auto set = [this](uint8_t format) {
        return addLimitSet(kFamily, [format](GLLIMITSRecord& s) {
            s.PRINTACCOUNTNUMBERS = format;
            s.SELECTEDACCOUNTS = 1;
            s.AccountFrom = "1000";
            s.AccountTo = "1000";
        });
    };
    const std::vector<std::string> abbreviated = run("PRINTGLDETAIL", set(2));
    ASSERT_GE(abbreviated.size(), 4u);
    EXPECT_EQ(abbreviated[1], "Abbreviated General Ledger Detail by Account");
    EXPECT_EQ(abbreviated[3], "Period\tDate\tJournal\tDescription\t\t\tDebits\tCredits\t");
    EXPECT_EQ(
        dataRows(abbreviated),
        joined({{"Account: 1000  Cash", "JAN24.\t\t100\tG/J - Posting Summary\t\t\t1,000.00\t0.00\t0",
                 "FEB24.\t\t101\tA/P - Posting Summary\t\t\t0.00\t500.00\t0",
                 "MAR24.\t\t102\tC/R - Posting Summary\t\t\t250.00\t0.00\t0", "\t\t\t\t\tTotals:\t1,250.00\t500.00"},
                balanceRows("0.00", "750.00", "0.00", "750.00")}));
    const std::vector<std::string> summary = dataRows(run("PRINTGLDETAIL", set(3)));
    ASSERT_GE(summary.size(), 2u);
    EXPECT_EQ(summary[1], "JAN24.\t\tG/J\tG/J - Posting Summary\t\t\t1,000.00\t0.00\t0");
}

// In period 2 Cash has record 4 and Rent has record 3, but Sales has no line. With 0 Sales is left
// out; with 1 it prints, because January's credit left it a balance of -1,000.00.
TEST_F(DetailByAccount, AccountsWithoutListedLinesPrintOnlyWhenAskedAndTheirBalanceIsNotZero) {
    auto set = [this](uint8_t nonZero) {
        return addLimitSet(kFamily, [nonZero](GLLIMITSRecord& s) {
            s.SELECTEDFP = 1;
            s.FPFROM = 2;
            s.FPTO = 2;
            s.SKIPZEROBALANCE = 1;
            s.INCLUDENOBUDGETACCOUNTS = nonZero;
        });
    };
    auto headers = [](const std::vector<std::string>& rows) {
        std::vector<std::string> h;
        for (const std::string& r : rows)
            if (r.rfind("Account: ", 0) == 0) h.push_back(r);
        return h;
    };
    EXPECT_EQ(headers(run("PRINTGLDETAIL", set(0))),
              (std::vector<std::string>{"Account: 1000  Cash", "Account: 5000  Rent"}));
    const std::vector<std::string> rows = dataRows(run("PRINTGLDETAIL", set(1)));
    EXPECT_EQ(headers(rows),
              (std::vector<std::string>{"Account: 1000  Cash", "Account: 4000  Sales", "Account: 5000  Rent"}));
    const auto sales = std::find(rows.begin(), rows.end(), "Account: 4000  Sales");
    ASSERT_NE(sales, rows.end());
    // Six rows follow the header: the Totals row, the four balance rows and the blank one. The
    // start and the ending are both -1,000.00, since nothing moved in the period.
    EXPECT_EQ(std::vector<std::string>(sales + 1, sales + 7),
              joined({{"\t\t\t\t\tTotals:\t0.00\t0.00"}, balanceRows("-1,000.00", "0.00", "0.00", "-1,000.00")}));
}

// Receipts are tied to a ledger line by GLTRecordID. Receipts 31 and 32 point to record 5 and add
// up to its debit, 150 + 100 = 250; receipt 33 points to record 99, which no line here has. A
// customer's receipt prints the customer's number and name, one with NonCustomer set prints
// PayerName without a number.
TEST_F(DetailByAccount, ReceiptsAreItemisedUnderTheirCashReceiptLine) {
    insert<qrv::ARRCPTRecord>([](qrv::ARRCPTRecord& r) {
        r.RECEIPTNUMBER = 31;
        r.CustomerID = 3;
        r.CheckNo = "555";
        r.ReceiptDate = qrv::makeDate(3, 9, 2024);
        r.Amount = 150;
        r.FPPosted = 3;
        r.GLTRecordID = 5;
    });
    insert<qrv::ARRCPTRecord>([](qrv::ARRCPTRecord& r) {
        r.RECEIPTNUMBER = 32;
        r.NonCustomer = 1;
        r.PayerName = "Walk-in";
        r.ReceiptDate = qrv::makeDate(3, 9, 2024);
        r.Amount = 100;
        r.FPPosted = 3;
        r.GLTRecordID = 5;
    });
    insert<qrv::ARRCPTRecord>([](qrv::ARRCPTRecord& r) {
        r.RECEIPTNUMBER = 33;
        r.Amount = 9;
        r.FPPosted = 3;
        r.GLTRecordID = 99;
    });
    const uint32_t id = addLimitSet(kFamily, [](GLLIMITSRecord& s) {
        s.INCLUDEOUTSTANDING = 1;
        // The reference range is matched against the record number, so 5 to 5 leaves record 5 as
        // the first line under the Cash header.
        s.SELECTEDREF = 1;
        s.REFFROM = 5;
        s.REFTO = 5;
    });
    const std::vector<std::string> rows = dataRows(run("PRINTGLDETAIL", id));
    ASSERT_GE(rows.size(), 4u);
    // Starts after the account header. In a receipt's row the receipt date stands under Subsidiary
    // Information and the amount under Debits, and the last column repeats the ledger line's
    // record number.
    EXPECT_EQ(std::vector<std::string>(rows.begin() + 1, rows.begin() + 4),
              (std::vector<std::string>{kCash5, "\t\t\t(3) Best Builders\t\t3/ 9/24\t150.00\t\t5",
                                        "\t\t\tWalk-in\t\t3/ 9/24\t100.00\t\t5"}));
}

// The loop runs from 0 through extra, so listOf(49) stores 50 accounts and listOf(50) stores 51.
// The first is 4000 and the others, from 9101 on, add no rows; the length of the list must not
// change the output.
TEST_F(DetailByAccount, ALongAccountListIsAppliedAfterReadingWithTheSameOutput) {
    auto listOf = [this](int extra) {
        const uint32_t id = addLimitSet(kFamily, [](GLLIMITSRecord& s) { s.SELECTEDACCOUNTS = 2; });
        for (int i = 0; i <= extra; ++i)
            insert<qrv::LIMLISTRecord>([&](qrv::LIMLISTRecord& l) {
                l.FileName = "GLLimits";
                l.LimitID = static_cast<int32_t>(id);
                l.ListType = "GLAccount";
                l.Value = i == 0 ? std::string("4000") : "9" + std::to_string(100 + i);
            });
        return id;
    };
    const std::vector<std::string> fifty = dataRows(run("PRINTGLDETAIL", listOf(49)));
    const std::vector<std::string> fiftyOne = dataRows(run("PRINTGLDETAIL", listOf(50)));
    EXPECT_EQ(fifty, fiftyOne);
    // Two empty results would also be equal, so the rows themselves are checked too.
    ASSERT_GE(fifty.size(), 3u);
    EXPECT_EQ(fifty[0], "Account: 4000  Sales");
    EXPECT_EQ(fifty[1], kSales2);
}

TEST_F(DetailByAccount, AccountsPrintInAccountOrderWithALineOfAnAccountNotOnFileAndALateLineInItsPeriod) {
    // Posted after the others: the account not on file sorts between those on file, and the late
    // line of January comes before February's.
    addLine({7, "4500", 2, qrv::makeDate(2, 3, 2024), "G/J", 103, 1, 'D', "10.00", "Suspense"});
    // Record 8 has the highest number but belongs to period 1, so it must print second under Cash,
    // ahead of records 4 and 5.
    addLine({8, "1000", 1, qrv::makeDate(1, 20, 2024), "G/J", 103, 2, 'C', "10.00", "Late January"});
    const uint32_t id = addLimitSet(kFamily, [](GLLIMITSRecord& s) { s.PRINTACCOUNTNUMBERS = 1; });
    const std::vector<std::string> rows = dataRows(run("PRINTGLDETAIL", id));
    std::vector<std::string> headers;
    for (const std::string& r : rows)
        if (r.rfind("Account: ", 0) == 0) headers.push_back(qrv::clip(r));
    EXPECT_EQ(headers, (std::vector<std::string>{"Account: 1000  Cash", "Account: 4000  Sales",
                                                 "Account: 4500  Account Not Found", "Account: 5000  Rent"}));
    ASSERT_GE(rows.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(rows.begin() + 1, rows.begin() + 5),
              (std::vector<std::string>{kCash1, "JAN24.\t1/20/24\tG/J 103-2\tLate January\t\tNone\t0.00\t10.00\t8",
                                        kCash4, kCash5}));
}

// Record 4 becomes a payroll line of an employee marked Confidential. It is not listed, but its
// 500.00 credit stays in the balances, so Cash still ends at 750.00 with -500.00 shown outside the
// range.
TEST_F(DetailByAccount, AConfidentialPayrollLineCountsOutsideTheRangeForAUserWhoMayNotSeeIt) {
    changeLine(4, [](qrv::GLTRANSRecord& t) {
        t.JournalID = "P/R";
        t.EmployeeID = 4465;
    });
    insert<qrv::PREMPRecord>([](qrv::PREMPRecord& e) {
        e.EMPLOYEEID = 4465;
        e.LastName = "Stone";
        e.Confidential = 1;
    });
    const uint32_t id = addLimitSet(kFamily, [](GLLIMITSRecord& s) {
        s.SELECTEDACCOUNTS = 1;
        s.AccountFrom = "1000";
        s.AccountTo = "1000";
    });
    EXPECT_EQ(dataRows(run("PRINTGLDETAIL", id)),
              joined({{"Account: 1000  Cash", kCash1, kCash5, "\t\t\t\t\tTotals:\t1,250.00\t0.00"},
                      balanceRows("0.00", "1,250.00", "-500.00", "750.00")}));
}

TEST_F(DetailByAccount, OnlyALineWithDetailsHoldsThemAndAnAccountsLinesShareItsName) {
    qrv::LocalRecord<GLLIMITSRecord> s;
    s.rec.LimitID = static_cast<int32_t>(addLimitSet(kFamily, [](GLLIMITSRecord& r) { r.COMPAREPERIOD = 1; }));
    // The fetch goes by the LimitID put in the record just before; 0 means the set was found.
    ASSERT_EQ(s.file().tryFetch("KEYLIMITID"), 0);
    const qrv::DetailData d = qrv::gatherDetail(s.rec, std::nullopt);
    ASSERT_EQ(d.lines.size(), 6u);
    // The map points into d.lines, so d must outlive it unchanged. Indexing with a record that was
    // not gathered would yield a null pointer, so the numbers used below must be among the six.
    std::map<uint32_t, const qrv::LedgerLineRow*> byRecord;
    for (const qrv::LedgerLineRow& l : d.lines) byRecord[l.recordId] = &l;
    // Record 4 has a check number and still needs no details: the check number does not count as
    // one.
    for (uint32_t plain : {1u, 2u, 4u}) EXPECT_EQ(byRecord[plain]->more, nullptr) << plain;
    EXPECT_EQ(byRecord[3]->details().vendorName, "Acme Supply Company");
    EXPECT_EQ(byRecord[3]->details().apInvoiceNo, "INV-9");
    EXPECT_EQ(byRecord[5]->details().note.text, "Deposit slip 77");
    EXPECT_EQ(byRecord[6]->details().jobId, "J100");
    EXPECT_EQ(byRecord[1]->accountName(), "Cash");
    // Records 1, 4 and 5 are the Cash lines, so their sharedAccountName must be equal.
    EXPECT_EQ(byRecord[1]->sharedAccountName, byRecord[4]->sharedAccountName);
    EXPECT_EQ(byRecord[5]->sharedAccountName, byRecord[4]->sharedAccountName);
    EXPECT_EQ(byRecord[6]->accountName(), "Sales");
}

// A check of digits is padded with zeros to 15 characters, so that comparing text gives number
// order: 7, 45, 123, and then A12, as digits sort before letters. Unpadded, 123 would come before
// 45 and 7.
TEST(DetailOrder, ChecksSortAsNumbersFirstAndEqualKeysKeepRecordOrderEitherWay) {
    EXPECT_EQ(qrv::checkSortKey("45"), "000000000000045");
    EXPECT_EQ(qrv::checkSortKey("A12"), "A12");
    // Account and period are the same in the rows, which leaves the order to the check, the date
    // and the record number.
    auto row = [](uint32_t id, const char* check, int day) {
        qrv::LedgerLineRow r;
        r.recordId = id;
        r.account = "1000";
        r.period = 1;
        r.checkNo = check;
        r.date = qrv::makeDate(1, day, 2024);
        return r;
    };
    auto ids = [](const std::vector<qrv::LedgerLineRow>& rows) {
        std::vector<uint32_t> out;
        for (const auto& r : rows) out.push_back(r.recordId);
        return out;
    };
    std::vector<qrv::LedgerLineRow> rows;
    rows.push_back(row(1, "123", 5));
    rows.push_back(row(2, "A12", 5));
    rows.push_back(row(3, "45", 4));
    rows.push_back(row(4, "7", 5));
    qrv::sortDetailLines(rows, qrv::DetailSort::CheckNumber, false);
    EXPECT_EQ(ids(rows), (std::vector<uint32_t>{4, 3, 1, 2}));
    // The rows come in as 4, 3, 1, 2 from the sort before. Records 1, 2 and 4 share a date and
    // must come out in record order, not in the order they arrived.
    qrv::sortDetailLines(rows, qrv::DetailSort::TransactionDate, false);
    EXPECT_EQ(ids(rows), (std::vector<uint32_t>{3, 1, 2, 4}));
    // Descending turns the dates round but not the ties: 1, 2, 4 stay ascending and record 3, a
    // day earlier, goes last. In posting order the record number is itself the key, so there it
    // does reverse.
    qrv::sortDetailLines(rows, qrv::DetailSort::TransactionDate, true);
    EXPECT_EQ(ids(rows), (std::vector<uint32_t>{1, 2, 4, 3}));
    qrv::sortDetailLines(rows, qrv::DetailSort::PostingOrder, true);
    EXPECT_EQ(ids(rows), (std::vector<uint32_t>{4, 3, 2, 1}));
}

// While it prints, the progress window names each account, and its bar starts again from 0 and goes
// up by 100 / (2 x the accounts that print) an account: an account outside the range with lines is
// not counted, one not on file with lines in the range is.
TEST_F(DetailByAccount, TheProgressNamesEachAccountAndGoesHalfWayByTheLast) {
    addLine({7, "4500", 2, qrv::makeDate(2, 3, 2024), "G/J", 103, 1, 'D', "10.00", "Suspense"});
    const uint32_t id = addLimitSet(kFamily, [](GLLIMITSRecord& s) {
        s.SELECTEDACCOUNTS = 1;
        s.AccountFrom = "1000";
        s.AccountTo = "4500";
    });
    qrv::REPORTFILTER.set(qrv::Str<3000>(std::to_string(id)));
    qrv::UiDriver::Options o;
    // Keeps the history of the windows, which shownOverTime gives back once the run has ended.
    o.recordShown = true;
    auto ui = qrv::TestDriver::start("PRINTGLDETAIL", o);
    ASSERT_TRUE(ui.finished()) << ui.describe();
    std::vector<std::pair<std::string, std::string>> accounts;  // the account named, the bar then
    bool restarted = false;
    for (const qrv::HeadlessDisplay::WindowShown& w : ui.shownOverTime()) {
        if (w.title != "Generating Report ...") continue;
        const std::string text = w.text("?Progress:PctText"), bar = w.text("?Progress:Thermometer");
        // A bar at 0 counts as the new start only before the first account is named.
        if (accounts.empty() && bar == "0") restarted = true;
        if (text.rfind("Account ", 0) != 0) continue;
        // The name and the bar can change at different moments, so the last bar seen under a name
        // is the one kept. An account named again after another would add a second entry and fail
        // the comparison.
        if (accounts.empty() || accounts.back().first != text) accounts.emplace_back(text, bar);
        else accounts.back().second = bar;
    }
    EXPECT_TRUE(restarted);
    EXPECT_EQ(accounts, (std::vector<std::pair<std::string, std::string>>{
                            {"Account 1000", "16"}, {"Account 4000", "33"}, {"Account 4500", "50"}}));
}

}  // namespace
}  // namespace qrvtest

// The views are compared after the last text is kept, so an early view must survive the storage
// growing. The loop alone keeps 268,887 characters in texts of 7 to 17, such as "Entry 8#", and
// one text of 200,000 follows.
TEST(LedgerLineTexts, EveryKeptTextStaysWholeAcrossBlocksAndLongerThanOne) {
    qrv::LedgerLineTexts texts;
    std::vector<std::string> kept;
    std::vector<std::string_view> views;
    for (int i = 0; i < 20000; ++i) {  // several blocks, texts ending at a block's edge or not
        kept.push_back("Entry " + std::to_string(i) + std::string(static_cast<size_t>(i % 7), '#'));
        views.push_back(texts.keep(kept.back()));
    }
    kept.push_back(std::string(200000, 'L'));
    views.push_back(texts.keep(kept.back()));
    // A short text after the long one shows that storing goes on properly behind it.
    kept.push_back("after the long one");
    views.push_back(texts.keep(kept.back()));
    EXPECT_TRUE(texts.keep("").empty());
    ASSERT_EQ(views.size(), kept.size());
    for (size_t i = 0; i < kept.size(); ++i) ASSERT_EQ(views[i], kept[i]) << i;
}
