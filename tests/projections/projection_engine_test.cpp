// The projection engine on a small projection worked out by hand: a fiscal year ending in March,
// opening balances, two months of sales, rent, a fixed asset, new debt, a withdrawal, new equity
// and income taxes.

#include <gtest/gtest.h>

#include "projections/liquidity_ratios.h"
#include "projections/new_debt_schedule.h"
#include "projections/projection_engine.h"

namespace qrv {
namespace {

Decimal D(const char* text) { return Decimal::fromString(text); }
}  // namespace
void PrintTo(const Decimal& d, std::ostream* os) { *os << d.toString(); }
namespace {

enum Item : uint16_t {
    Cash = 1,
    Receivables,
    Equipment,
    Payables,
    Notes,
    Retained,
    Earnings,
    Sales = 10,
    CostOfSales,
    Rent,
    Depreciation,
    Interest,
    Taxes
};

ProjectionLedger handLedger() {
    ProjectionLedger l;
    const auto item = [&](uint16_t id, bool income, std::vector<std::string> accounts) {
        l.items.push_back({id, true, income, std::move(accounts)});
    };
    l.items.push_back({100, false, false, {}});  // a heading
    item(Cash, false, {"1000"});
    item(Receivables, false, {"1100", "1150"});
    item(Equipment, false, {"1500"});
    item(Payables, false, {"2000"});
    item(Notes, false, {"2500"});
    item(Retained, false, {"3000"});
    item(Earnings, false, {"3900"});
    item(Sales, true, {"4000"});
    item(CostOfSales, true, {"5000"});
    item(Rent, true, {"6000"});
    item(Depreciation, true, {"6100"});
    item(Interest, true, {"6200"});
    item(Taxes, true, {"6900"});
    l.openingBalances = {{"1000", D("10000.00")}, {"1100", D("800.00")},   {"1150", D("200.00")},
                         {"2000", D("-600.00")},  {"3000", D("-9400.00")}, {"4000", D("-2000.00")},
                         {"5000", D("800.00")},   {"6000", D("200.00")}};
    l.salesAccounts = {"4000"};
    l.openingCash = D("10000.00");
    l.retentionReceivableAccount = "1150";
    l.receivablesItem = Receivables;
    l.payablesItem = Payables;
    l.currentEarningsItem = Earnings;
    l.retainedEarningsItem = Retained;
    return l;
}

ProjectionPlan handPlan() {
    ProjectionPlan p;
    p.fiscalYearEnd = "March";
    p.cashItem = Cash;
    p.startPeriod = 13;
    p.collect30 = 50;
    p.collect60 = 50;
    p.collect90 = 0;
    for (int m = 1; m <= 36; ++m) {
        ProjectionMonth month;
        month.month = m;
        month.date = addMonths(makeDate(1, 15, 2027), m - 1);
        month.description = MonthDescription(month.date);
        p.months.push_back(month);
    }
    p.months[0].totalSales = D("1000.00");
    p.months[0].amountCash = D("200.00");
    p.months[0].totalCost = D("600.00");
    p.months[0].percent30 = 50;
    p.months[0].percent60 = 30;
    p.months[0].percent90 = 20;
    p.months[1].totalSales = D("500.00");
    p.months[1].totalCost = D("300.00");

    ProjectedSale sale;
    sale.quantity[0] = D("10");
    sale.quantity[1] = D("5");
    sale.price = D("100.00");
    sale.cost = D("60.00");
    sale.salesItem = Sales;
    sale.costItem = CostOfSales;
    p.sales.push_back(sale);

    ProjectedExpense rent;
    rent.account = "6000";
    rent.description = "Rent";
    rent.lineItem = Rent;
    for (int m = 0; m < 3; ++m) rent.amount[m] = D("100.00");
    p.expenses.push_back(rent);

    const auto item = [&](DiscretionaryKind kind, const char* amount, int month, uint16_t lineItem) {
        DiscretionaryItem d;
        d.kind = kind;
        d.amount = D(amount);
        d.month = month;
        d.lineItem = lineItem;
        p.discretionary.push_back(d);
        return &p.discretionary.back();
    };
    DiscretionaryItem* truck = item(DiscretionaryKind::FixedAssetPurchase, "1200.00", 1, Equipment);
    truck->usefulLife = 1;
    truck->expenseItem = Depreciation;
    DiscretionaryItem* loan = item(DiscretionaryKind::NewLongTermDebt, "1000.00", 2, Notes);
    loan->rate = D("12");
    loan->term = 2;
    loan->expenseItem = Interest;
    item(DiscretionaryKind::OwnerWithdrawal, "100.00", 2, Retained);
    item(DiscretionaryKind::IncomeTaxes, "50.00", 3, Taxes);
    item(DiscretionaryKind::AdditionalEquity, "300.00", 5, Retained);
    DiscretionaryItem ignored;
    ignored.kind = discretionaryKindOf("income taxes");  // not one of the eight texts
    ignored.amount = D("999.00");
    ignored.month = 4;
    p.discretionary.push_back(ignored);
    return p;
}

// New debt at the loan engine's payment. Worked by hand: 1,000.00 at 12 % over two months pays 507.52
// (rounded up to the cent); month 3 pays 10.00 of interest and 497.52 of principal, month 4 the
// balance of 502.48 with no interest.
DebtSchedule handSchedule() { return newDebtSchedule(handPlan()); }

TEST(ProjectionEngine, IncomeStatementByLineItemAndMonth) {
    const auto rows = BuildProjectionQ(handPlan(), handLedger(), handSchedule());
    ASSERT_EQ(rows.size(), 6u);
    std::map<uint16_t, ProjectedIncomeRow> by;
    for (const auto& r : rows) by[r.item] = r;
    EXPECT_TRUE(by[Sales].sales);
    EXPECT_FALSE(by[Rent].sales);
    EXPECT_EQ(by[Sales].amount[0], D("-1000.00"));
    EXPECT_EQ(by[Sales].amount[1], D("-500.00"));
    EXPECT_EQ(by[CostOfSales].amount[0], D("600.00"));
    EXPECT_EQ(by[Rent].amount[2], D("100.00"));
    EXPECT_EQ(by[Depreciation].amount[0], D("0"));
    EXPECT_EQ(by[Depreciation].amount[1], D("100.00"));  // months 2 to 13
    EXPECT_EQ(by[Depreciation].amount[12], D("100.00"));
    EXPECT_EQ(by[Depreciation].amount[13], D("0"));
    EXPECT_EQ(by[Interest].amount[2], D("10.00"));
    EXPECT_EQ(by[Interest].amount[3], D("0"));  // the last month pays no interest
    EXPECT_EQ(by[Taxes].amount[2], D("50.00"));
    EXPECT_EQ(by[Taxes].amount[3], D("0"));  // the misspelt type counts nowhere
}

TEST(ProjectionEngine, CashFlowWorkedByHand) {
    const ProjectedCashFlow flow = BuildCashFlowQ(handPlan(), handLedger(), handSchedule());
    const auto row = [&](const char* title) {
        const ProjectedCashRow* r = flow.find(title);
        EXPECT_NE(r, nullptr) << title;
        return r ? r->amount : MonthAmounts{};
    };
    EXPECT_EQ(row("Beginning Cash Balance")[0], D("10000.00"));
    EXPECT_EQ(row("Cash Sales")[0], D("200.00"));
    // Month 1's credit sales 50/30/20 and month 2's at 100; the receivables open at the start are
    // not collected here, and the cost of sales is no row of the cash flow.
    const std::vector<const char*> collected = {"0", "400.00", "740.00", "160.00", "0"};
    for (size_t i = 0; i < collected.size(); ++i)
        EXPECT_EQ(row("Accounts Receivable Collection")[i], D(collected[i])) << i;
    EXPECT_EQ(flow.find("Accounts Payable Payments"), nullptr);
    EXPECT_EQ(row("Rent")[0], D("100.00"));  // each month's rent in its month
    EXPECT_EQ(row("Rent")[2], D("100.00"));
    EXPECT_EQ(row("Rent")[3], D("0"));
    EXPECT_EQ(row("Purchase of Fixed Assets")[0], D("1200.00"));
    EXPECT_EQ(row("New Debt")[1], D("1000.00"));
    EXPECT_EQ(row("Interest Payments on New Debt")[2], D("10.00"));
    EXPECT_EQ(row("Principal Payments on New Debt")[3], D("502.48"));
    EXPECT_EQ(row("Withdrawals/Dividends")[1], D("100.00"));
    EXPECT_EQ(row("Provision for Income Taxes")[2], D("50.00"));
    EXPECT_EQ(row("Provision for Income Taxes")[3], D("0"));
    EXPECT_EQ(row("Total Cash Receipts")[0], D("200.00"));
    EXPECT_EQ(row("Total Cash Disbursements")[0], D("100.00"));
    EXPECT_EQ(row("Net Cash Flow")[0], D("100.00"));
    const std::vector<const char*> ending = {"8900.00", "10100.00", "10182.48", "9840.00", "10140.00"};
    for (size_t i = 0; i < ending.size(); ++i) EXPECT_EQ(row("Ending Cash Balance")[i], D(ending[i])) << i;
    EXPECT_EQ(row("Ending Cash Balance")[35], D("10140.00"));
    EXPECT_EQ(row("Beginning Cash Balance")[1], D("8900.00"));
}

// The balance sheets also collect the receivables open at the start (1,000.00), pay the payables
// open at the start (600.00) and the cost of sales (900.00) a month late, so their cash ends 500.00
// below the cash flow's.
TEST(ProjectionEngine, BalanceSheetsBalanceAndCollectWhatTheCashFlowLeavesOut) {
    const ProjectionPlan plan = handPlan();
    const ProjectionLedger ledger = handLedger();
    const ProFormaBalanceSheets sheets = BuildBalanceSheetQ(plan, ledger, handSchedule());
    const ProjectedCashFlow flow = BuildCashFlowQ(plan, ledger, handSchedule());
    ASSERT_EQ(sheets.rows.size(), 7u);
    for (int m = 0; m < 36; ++m) {
        Decimal sum;
        for (const auto& r : sheets.rows) sum += r.balance[m];
        EXPECT_EQ(sum, D("0")) << "month " << m + 1;
    }
    const auto balance = [&](uint16_t item, int month) { return sheets.find(item)->balance[month - 1]; };
    EXPECT_EQ(balance(Cash, 1), D("8900.00"));
    EXPECT_EQ(balance(Cash, 2), D("10000.00"));
    EXPECT_EQ(balance(Cash, 36), D("9640.00"));
    EXPECT_EQ(flow.row(ProjectedCashRowKind::EndingCash).amount[35], D("10140.00"));
    EXPECT_EQ(balance(Receivables, 3), D("160.00"));
    EXPECT_EQ(balance(Equipment, 3), D("1000.00"));
    EXPECT_EQ(balance(Payables, 3), D("-100.00"));  // month 3's rent, owed
    EXPECT_EQ(balance(Notes, 3), D("-502.48"));
    EXPECT_EQ(balance(Earnings, 3), D("-1040.00"));  // the year to date at the start and months 1 to 3
    EXPECT_EQ(balance(Earnings, 4), D("100.00"));  // closed after the March year end
    EXPECT_EQ(balance(Retained, 3), D("-9300.00"));
    EXPECT_EQ(balance(Retained, 4), D("-10340.00"));
    EXPECT_EQ(sheets.yearEndMonth, (std::array<int, 3>{3, 15, 27}));
    EXPECT_EQ(sheets.columnTitle[0], "(Mar 2027)");
    EXPECT_EQ(sheets.columnTitle[2], "(Mar 2029)");
    EXPECT_EQ(sheets.columnTitle[3], "(Jan 2027)");
    EXPECT_EQ(sheets.find(Earnings)->yearEnd[1], D("1000.00"));
    EXPECT_EQ(sheets.find(Retained)->yearEnd[1], D("-10640.00"));
    EXPECT_EQ(sheets.retentionReceivable, D("200.00"));

    // Each year begins and ends with the retained-earnings line's balance once the year is closed into
    // it, at the next year end: year 1 ends with 10,640.00, which holds the 300.00 put into the line in
    // month 5 as well, so the statement does not foot.
    const OwnersEquity& e = sheets.equity;
    EXPECT_EQ(e.beginning[0], D("9400.00"));
    EXPECT_EQ(e.netIncome[0], D("1040.00"));
    EXPECT_EQ(e.dividends[0], D("100.00"));
    EXPECT_EQ(e.ending[0], D("10640.00"));
    EXPECT_EQ(e.beginning[1], D("10640.00"));
    EXPECT_EQ(e.newInvestment[1], D("300.00"));
    EXPECT_EQ(e.netIncome[1], D("-1000.00"));
    EXPECT_EQ(e.ending[1], D("9640.00"));
    EXPECT_EQ(e.beginning[2], D("9640.00"));
    EXPECT_EQ(e.ending[2], D("9640.00"));
    EXPECT_EQ(-sheets.find(Retained)->balance[35], e.ending[2]);
}

// Retained and current earnings on one line item (the demo company's format): the line holds both,
// nothing is lost when a year's income is closed, and the sheets balance every month. By hand, the
// sums of the two lines of the test above: 10,340.00 at the first year end, 9,640.00 at the others.
TEST(ProjectionEngine, BalanceSheetsBalanceWithTheEarningsOnOneLine) {
    ProjectionLedger ledger = handLedger();
    ledger.items.erase(std::find_if(ledger.items.begin(), ledger.items.end(),
                                    [](const ProjectionLineItem& i) { return i.id == Earnings; }));
    for (ProjectionLineItem& i : ledger.items)
        if (i.id == Retained) i.accounts.push_back("3900");
    ledger.currentEarningsItem = Retained;
    const ProFormaBalanceSheets sheets = BuildBalanceSheetQ(handPlan(), ledger, handSchedule());
    ASSERT_EQ(sheets.rows.size(), 6u);
    for (int m = 0; m < 36; ++m) {
        Decimal sum;
        for (const auto& r : sheets.rows) sum += r.balance[m];
        EXPECT_EQ(sum, D("0")) << "month " << m + 1;
    }
    const BalanceSheetRow& earnings = *sheets.find(Retained);
    EXPECT_EQ(earnings.opening, D("-10400.00"));  // retained 9,400.00 and the year to date's 1,000.00
    EXPECT_EQ(earnings.balance[2], D("-10340.00"));
    EXPECT_EQ(earnings.balance[3], D("-10240.00"));
    EXPECT_EQ(earnings.yearEnd, (std::array<Decimal, 3>{D("-10340.00"), D("-9640.00"), D("-9640.00")}));
    const OwnersEquity& e = sheets.equity;
    EXPECT_EQ(e.beginning[0], D("9400.00"));
    EXPECT_EQ(e.netIncome[0], D("1040.00"));
    for (int y = 0; y < 3; ++y) EXPECT_EQ(e.ending[y], -earnings.yearEnd[y]) << "year " << y + 1;
}

TEST(ProjectionEngine, StartingFromZeroOrWithoutAPeriodBeforeIt) {
    for (const bool zero : {true, false}) {
        ProjectionPlan plan = handPlan();
        plan.zeroOpening = zero;
        if (!zero) plan.startPeriod = 0;
        const ProFormaBalanceSheets sheets = BuildBalanceSheetQ(plan, handLedger(), handSchedule());
        for (const auto& r : sheets.rows) EXPECT_EQ(r.opening, D("0")) << r.item;
        const ProjectedCashFlow flow = BuildCashFlowQ(plan, handLedger(), handSchedule());
        EXPECT_EQ(flow.row(ProjectedCashRowKind::BeginningCash).amount[0], D("0"));
        EXPECT_EQ(flow.find("Accounts Receivable Collection")->amount[0], D("0"));
        for (int m = 0; m < 36; ++m) {
            Decimal sum;
            for (const auto& r : sheets.rows) sum += r.balance[m];
            EXPECT_EQ(sum, D("0")) << m;
        }
    }
}

TEST(ProjectionEngine, CollectionsAndDepreciationStopAtTheLastMonth) {
    ProjectionPlan plan = handPlan();
    plan.discretionary.clear();
    plan.months[34].totalSales = D("1000.00");  // month 35, collected 50/30/20
    plan.months[34].percent30 = 50;
    plan.months[34].percent60 = 30;
    plan.months[34].percent90 = 20;
    DiscretionaryItem late;
    late.kind = DiscretionaryKind::FixedAssetPurchase;
    late.amount = D("12000.00");
    late.month = 30;
    late.usefulLife = 1;
    late.lineItem = Equipment;
    late.expenseItem = Depreciation;
    plan.discretionary.push_back(late);
    const ProjectedCashFlow flow = BuildCashFlowQ(plan, handLedger(), handSchedule());
    EXPECT_EQ(flow.find("Accounts Receivable Collection")->amount[35], D("500.00"));
    const auto income = BuildProjectionQ(plan, handLedger(), handSchedule());
    for (const auto& r : income)
        if (r.item == Depreciation) {
            EXPECT_EQ(r.amount[29], D("0"));
            for (int m = 31; m <= 36; ++m) EXPECT_EQ(r.amount[m - 1], D("1000.00")) << m;
        }
}

TEST(ProjectionEngine, NoFiscalYearEndMatchedClosesNothing) {
    ProjectionPlan plan = handPlan();
    plan.fiscalYearEnd = "";
    const ProFormaBalanceSheets sheets = BuildBalanceSheetQ(plan, handLedger(), handSchedule());
    EXPECT_FALSE(sheets.hasYearEnd());
    EXPECT_EQ(sheets.find(Retained)->balance[35], D("-9600.00"));  // only the withdrawal and the equity
    for (int m = 0; m < 36; ++m) {
        Decimal sum;
        for (const auto& r : sheets.rows) sum += r.balance[m];
        EXPECT_EQ(sum, D("0")) << m;
    }
}

TEST(ProjectionEngine, NewDebtIsRepaidMonthlyFromTheMonthAfterItIsTaken) {
    struct Case {
        const char* amount;
        const char* rate;
        int term, month;
        DebtRepayment first, last;
        size_t payments;
        const char* interest;  // over the whole term
    };
    // Worked by hand: 10,000.00 at 12 % over a year pays 888.49; the last month pays the balance
    // left, with no interest. Without interest the payment is the amount over the term, rounded up to the cent.
    const Case cases[] = {
        {"10000.00", "12", 12, 1, {2, D("788.49"), D("100.00")}, {13, D("879.67"), D("0")}, 12, "653.06"},
        {"1000.00", "0", 3, 5, {6, D("333.34"), D("0")}, {8, D("333.32"), D("0")}, 3, "0"},
        // 100 % a month: the first payment, 1,333.34, is above the balance, which it pays off at once
        {"1000.00", "1200", 2, 5, {6, D("1000.00"), D("0")}, {6, D("1000.00"), D("0")}, 1, "0"},
        {"1000.00", "12", 0, 5, {}, {}, 0, "0"},
    };
    const DebtSchedule schedule = handSchedule();
    for (const Case& c : cases) {
        DiscretionaryItem debt;
        debt.kind = DiscretionaryKind::NewLongTermDebt;
        debt.amount = D(c.amount);
        debt.rate = D(c.rate);
        debt.term = c.term;
        debt.month = c.month;
        const std::vector<DebtRepayment> rows = schedule(debt);
        ASSERT_EQ(rows.size(), c.payments) << c.amount << " " << c.rate;
        if (rows.empty()) continue;
        Decimal principal, interest;
        for (const DebtRepayment& r : rows) {
            principal += r.principal;
            interest += r.interest;
        }
        EXPECT_EQ(principal, D(c.amount));
        EXPECT_EQ(interest, D(c.interest));
        for (const auto& [got, want] : {std::pair{rows.front(), c.first}, std::pair{rows.back(), c.last}}) {
            EXPECT_EQ(got.month, want.month);
            EXPECT_EQ(got.principal, want.principal) << got.month;
            EXPECT_EQ(got.interest, want.interest) << got.month;
        }
    }
}

TEST(ProjectionEngine, NewDebtRepaymentsPastTheLastMonthStayOwed) {
    ProjectionPlan plan = handPlan();
    DiscretionaryItem& debt = plan.discretionary[1];
    debt.amount = D("10000.00");
    debt.term = 12;
    debt.month = 30;  // repaid in months 31 to 42: six payments fall within the projection
    const ProFormaBalanceSheets sheets = BuildBalanceSheetQ(plan, handLedger(), newDebtSchedule(plan));
    EXPECT_EQ(sheets.find(Notes)->balance[29], D("-10000.00"));
    EXPECT_EQ(sheets.find(Notes)->balance[35], D("-5149.20"));
    const ProjectedCashFlow flow = BuildCashFlowQ(plan, handLedger(), newDebtSchedule(plan));
    EXPECT_EQ(flow.find("Interest Payments on New Debt")->amount[35], D("59.78"));
    for (int m = 0; m < 36; ++m) {
        Decimal sum;
        for (const auto& r : sheets.rows) sum += r.balance[m];
        EXPECT_EQ(sum, D("0")) << m;
    }
    EXPECT_EQ(flow.find("Principal Payments on New Debt")->amount[35],
              sheets.find(Notes)->balance[35] - sheets.find(Notes)->balance[34]);
}

TEST(ProjectionEngine, DiscretionaryTypesAreTheEightTextsExactly) {
    EXPECT_EQ(discretionaryKindOf("New Long Term Debt   "), DiscretionaryKind::NewLongTermDebt);
    EXPECT_EQ(discretionaryKindOf("Owner Withdrawal/Dividends"), DiscretionaryKind::OwnerWithdrawal);
    EXPECT_FALSE(discretionaryKindOf("new long term debt"));
    EXPECT_FALSE(discretionaryKindOf("Fixed Asset"));
    EXPECT_FALSE(discretionaryKindOf(""));
}

}  // namespace
}  // namespace qrv

namespace qrv {
namespace {

TEST(ProjectionRatios, CurrentAndQuickRatiosByColumn) {
    // Columns: the hand projection's first year end, then plain cases.
    const ProFormaBalanceSheets sheets = BuildBalanceSheetQ(handPlan(), handLedger(), handSchedule());
    const auto yearEnd = [&](uint16_t item) { return sheets.find(item)->yearEnd[0]; };
    const std::array<Decimal, 4> assets = {yearEnd(Cash) + yearEnd(Receivables), D("1000.00"), D("2.00"), D("50.00")};
    const std::array<Decimal, 4> liabilities = {yearEnd(Payables) + yearEnd(Notes), D("-300.00"), D("-3.00"), D("0")};
    const LiquidityRatios r = liquidityRatios(assets, liabilities, sheets.retentionReceivable, D("10.00"));
    EXPECT_EQ(r.currentLiabilities[0], D("602.48"));
    EXPECT_EQ(r.currentRatio[0], D("16.5"));  // 9,942.48 / 602.48
    EXPECT_EQ(r.quickRatio[0], D("16.2"));  // (9,942.48 - 200.00 - 10.00) / 602.48
    EXPECT_EQ(r.currentRatio[1], D("3.3"));
    EXPECT_EQ(r.quickRatio[1], D("2.6"));  // 790 / 300
    EXPECT_EQ(r.currentRatio[2], D("0.7"));
    EXPECT_EQ(r.quickRatio[2], D("-69.3"));  // (2 - 210) / 3
    EXPECT_EQ(r.currentRatio[3], D("0"));  // no current liabilities
    EXPECT_EQ(r.quickRatio[3], D("0"));
    EXPECT_EQ(r.workingCapital[0], D("9340.00"));
}

}  // namespace
}  // namespace qrv
