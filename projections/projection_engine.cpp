/*
 * Projects a plan over 36 months into income rows, a cash flow and balance sheets.
 * BuildProjectionQ sums each income-statement line, debit-positive, so sales are negative;
 * BuildBalanceSheetQ calls it for the net income that offsets its other postings. BuildCashFlowQ
 * stands apart and takes its receipts from monthlyCash without the opening position. The three
 * share the plan, the ledger and a DebtSchedule, which is asked anew for a debt's repayments
 * wherever they are needed. The balance sheets depend on order: rows, postings, running balances,
 * the closing of the years, then the equity.
 */
#include "projections/projection_engine.h"

#include <algorithm>

#include "projections/projection_cash_model.h"

namespace qrv {

namespace {

void addInto(MonthAmounts& to, const MonthAmounts& from) {
    for (int i = 0; i < kProjectionMonths; ++i) to[i] = cents(to[i] + from[i]);
}

// A month outside 1 to 36 is dropped without notice, so callers pass an item's month as it stands.
void addAt(MonthAmounts& to, int month, const Decimal& amount) {
    if (projectionMonth(month)) to[month - 1] = cents(to[month - 1] + amount);
}

// A debt with term 0 counts as taken but has no repayments and no interest. An item without a kind
// compares unequal, so it gives false.
bool isNewScheduledDebt(const DiscretionaryItem& item) {
    return item.kind == DiscretionaryKind::NewLongTermDebt && item.term != 0;
}

// An empty schedule function means no repayments; calling it would throw. The schedule may run
// past month 36, and those repayments are cut here.
std::vector<DebtRepayment> repaymentsWithin(const DiscretionaryItem& debt, const DebtSchedule& schedule) {
    std::vector<DebtRepayment> out;
    if (!schedule) return out;
    for (const DebtRepayment& r : schedule(debt))
        if (projectionMonth(r.month)) out.push_back(r);
    return out;
}

std::string threeLetters(std::string_view text) {
    return std::string(text.substr(0, std::min<size_t>(3, text.size())));
}

// Trailing blanks are stripped before the brackets go on, so "Dec 2027  " becomes "(Dec 2027)"; a
// month without a row gives an empty title.
std::string columnTitle(const ProjectionPlan& plan, int month) {
    for (const ProjectionMonth& m : plan.months)
        if (m.month == month) {
            std::string d = m.description;
            while (!d.empty() && d.back() == ' ') d.pop_back();
            return "(" + d + ")";
        }
    return {};
}

}  // namespace

// The year end is matched on its first three letters, case included, among months 1 to 12:
// "December" finds "Dec 2027" in month 6 and gives 6, 18 and 30. Without a match all three are 0,
// which the balance sheets read as no year end.
std::array<int, 3> fiscalYearEndMonths(const ProjectionPlan& plan) {
    const std::string wanted = threeLetters(plan.fiscalYearEnd);
    if (wanted.size() < 3) return {};
    for (const ProjectionMonth& m : plan.months)
        if (m.month >= 1 && m.month < 13 && threeLetters(m.description) == wanted)
            return {m.month, m.month + 12, m.month + 24};
    return {};
}

std::vector<ProjectedIncomeRow> BuildProjectionQ(const ProjectionPlan& plan, const ProjectionLedger& ledger,
                                                 const DebtSchedule& debtSchedule) {
    std::vector<ProjectedIncomeRow> rows;
    for (const ProjectionLineItem& item : ledger.items) {
        if (!item.incomeStatement || !item.carriesAmounts) continue;
        ProjectedIncomeRow row;
        row.item = item.id;
        row.sales = std::any_of(item.accounts.begin(), item.accounts.end(),
                                [&](const std::string& a) { return ledger.salesAccounts.count(a) != 0; });
        for (const ProjectedSale& sale : plan.sales)
            for (int m = 1; m <= kProjectionMonths; ++m) {
                // Sales go in negative and their cost positive. The two tests are separate, so a
                // sale with one item for both nets there: 100 sold at a cost of 60 leaves -40.
                if (sale.salesItem == row.item) addAt(row.amount, m, -saleAmount(sale, m));
                if (sale.costItem == row.item) addAt(row.amount, m, saleCost(sale, m));
            }
        for (const ProjectedExpense& expense : plan.expenses)
            if (expense.lineItem == row.item) addInto(row.amount, expense.amount);
        for (const DiscretionaryItem& d : plan.discretionary) {
            // Taxes are found by lineItem, but interest and depreciation by expenseItem, as the
            // lineItem of a debt or an asset is where postDiscretionary posts its balance.
            if (d.kind == DiscretionaryKind::IncomeTaxes && d.lineItem == row.item)
                addAt(row.amount, d.month, d.amount);
            if (isNewScheduledDebt(d) && d.expenseItem == row.item)
                for (const DebtRepayment& r : repaymentsWithin(d, debtSchedule)) addAt(row.amount, r.month, r.interest);
            if (d.kind == DiscretionaryKind::FixedAssetPurchase && d.expenseItem == row.item)
                addInto(row.amount, monthlyDepreciation(d));
        }
        rows.push_back(row);
    }
    return rows;
}

// ---- cash flow ----

const ProjectedCashRow& ProjectedCashFlow::row(ProjectedCashRowKind kind) const {
    for (const ProjectedCashRow& r : rows)
        if (r.kind == kind) return r;
    // Static, so that the reference returned for a missing kind stays valid after the call.
    static const ProjectedCashRow none;
    return none;
}

// An expense row carries the plan's own description, so two rows can share a title; the first one
// is returned.
const ProjectedCashRow* ProjectedCashFlow::find(const std::string& title) const {
    for (const ProjectedCashRow& r : rows)
        if (r.title == title) return &r;
    return nullptr;
}

namespace {

// Hands out indexes rather than references, because each add can move the rows in memory.
struct ProjectedCashBuilder {
    ProjectedCashFlow flow;
    size_t add(std::string title, ProjectedCashRowKind kind, bool adds = true) {
        flow.rows.push_back(ProjectedCashRow{std::move(title), kind, adds, {}});
        return flow.rows.size() - 1;
    }
    MonthAmounts& operator[](size_t index) { return flow.rows[index].amount; }
};

// Each adjustment row's discretionary kinds.
size_t adjustmentRow(DiscretionaryKind kind, size_t purchase, size_t sale, size_t newDebt, size_t equity,
                     size_t principal, size_t withdrawals, size_t taxes) {
    switch (kind) {
        case DiscretionaryKind::FixedAssetPurchase: return purchase;
        case DiscretionaryKind::FixedAssetSale: return sale;
        case DiscretionaryKind::NewLongTermDebt:
        case DiscretionaryKind::NewShortTermDebt: return newDebt;
        case DiscretionaryKind::ShortTermDebtRepayment: return principal;
        case DiscretionaryKind::AdditionalEquity: return equity;
        case DiscretionaryKind::OwnerWithdrawal: return withdrawals;
        case DiscretionaryKind::IncomeTaxes: return taxes;
    }
    return taxes;
}

}  // namespace

// Adds the rows in their final order, fills in the plan's amounts, and computes the totals and
// balances last from them, month by month.
ProjectedCashFlow BuildCashFlowQ(const ProjectionPlan& plan, const ProjectionLedger& ledger,
                                 const DebtSchedule& debtSchedule) {
    // The cash flow collects only the projection's own sales: the receivables open at the start are
    // left to the balance sheets.
    const MonthlyCash cash = monthlyCash(plan, OpeningPosition{});

    ProjectedCashBuilder b;
    using K = ProjectedCashRowKind;
    const size_t beginning = b.add("Beginning Cash Balance", K::BeginningCash);
    const size_t cashSales = b.add("Cash Sales", K::Receipt);
    const size_t collections = b.add("Accounts Receivable Collection", K::Receipt);
    const size_t receipts = b.add("Total Cash Receipts", K::ReceiptsTotal);
    std::vector<size_t> expenseRows;
    for (const ProjectedExpense& e : plan.expenses) expenseRows.push_back(b.add(e.description, K::Disbursement));
    const size_t disbursements = b.add("Total Cash Disbursements", K::DisbursementsTotal);
    const size_t net = b.add("Net Cash Flow", K::NetCashFlow);
    const size_t assetPurchase = b.add("Purchase of Fixed Assets", K::Adjustment, false);
    const size_t assetSale = b.add("Sale of Fixed Assets", K::Adjustment, true);
    const size_t newDebt = b.add("New Debt", K::Adjustment, true);
    const size_t equity = b.add("Additional Equity/Capital", K::Adjustment, true);
    const size_t interest = b.add("Interest Payments on New Debt", K::Adjustment, false);
    const size_t principal = b.add("Principal Payments on New Debt", K::Adjustment, false);
    const size_t withdrawals = b.add("Withdrawals/Dividends", K::Adjustment, false);
    const size_t taxes = b.add("Provision for Income Taxes", K::Adjustment, false);
    const size_t adjusted = b.add("Adjusted Net Cash Flow", K::AdjustedNetCashFlow);
    const size_t ending = b.add("Ending Cash Balance", K::EndingCash);

    b[cashSales] = cash.cashSales;
    b[collections] = cash.collections;
    for (const ProjectionMonth& month : plan.months) {
        if (!projectionMonth(month.month)) continue;
        const size_t i = static_cast<size_t>(month.month - 1);
        // An expense is a disbursement in its own month here, without the month's delay that
        // monthlyCash gives it.
        for (size_t e = 0; e < expenseRows.size(); ++e) b[expenseRows[e]][i] = plan.expenses[e].amount[i];
    }
    for (const DiscretionaryItem& d : plan.discretionary) {
        if (!d.kind) continue;
        // The amount goes in without regard to direction; the row's adds flag settles its sign
        // when the totals are made.
        addAt(b[adjustmentRow(*d.kind, assetPurchase, assetSale, newDebt, equity, principal, withdrawals, taxes)],
              d.month, d.amount);
        if (isNewScheduledDebt(d))
            for (const DebtRepayment& r : repaymentsWithin(d, debtSchedule)) {
                addAt(b[interest], r.month, r.interest);
                addAt(b[principal], r.month, r.principal);
            }
    }

    Decimal balance = !plan.zeroOpening && plan.startPeriod > 0 ? ledger.openingCash : Decimal();
    for (int i = 0; i < kProjectionMonths; ++i) {
        // Each month opens with the last one's ending: 1,000 with receipts of 500, disbursements
        // of 300 and adjustments of -100 gives a net flow of 200, an adjusted flow of 100 and an
        // ending balance of 1,100.
        b[beginning][i] = balance;
        Decimal in, out, moves;
        for (const ProjectedCashRow& r : b.flow.rows) {
            // Summing by kind leaves out the total rows that sit among the others in the same
            // vector.
            if (r.kind == K::Receipt) in += r.amount[i];
            if (r.kind == K::Disbursement) out += r.amount[i];
            if (r.kind == K::Adjustment) moves += r.adds ? r.amount[i] : -r.amount[i];
        }
        b[receipts][i] = in;
        b[disbursements][i] = out;
        b[net][i] = in - out;
        b[adjusted][i] = in - out + moves;
        balance += in - out + moves;
        b[ending][i] = balance;
    }
    // A member is not moved implicitly on return, so std::move spares a copy of the rows.
    return std::move(b.flow);
}

// ---- balance sheets ----

const BalanceSheetRow* ProFormaBalanceSheets::find(uint16_t item) const {
    for (const BalanceSheetRow& r : rows)
        if (r.item == item) return &r;
    return nullptr;
}

namespace {

class BalanceSheetPostings {
public:
    explicit BalanceSheetPostings(ProFormaBalanceSheets& sheets) : sheets_(sheets) {}
    // A posting to a line item without a row is skipped; the other half of the posting still applies.
    void post(std::optional<uint16_t> item, int month, const Decimal& amount) {
        if (!item || !projectionMonth(month)) return;
        if (BalanceSheetRow* r = row(*item)) r->change[month - 1] = cents(r->change[month - 1] + amount);
    }
    // The pointer holds as long as no row is added; the postings start once the rows are complete.
    BalanceSheetRow* row(uint16_t item) {
        for (BalanceSheetRow& r : sheets_.rows)
            if (r.item == item) return &r;
        return nullptr;
    }

private:
    ProFormaBalanceSheets& sheets_;
};

// A month belongs to the first year end not before it: with 6, 18 and 30, month 6 is year 0, month
// 7 is year 1 and month 31 gives -1, as it lies past the last year end.
int fiscalYearOf(const std::array<int, 3>& yearEnds, int month) {
    for (int y = 0; y < 3; ++y)
        if (yearEnds[y] != 0 && month <= yearEnds[y]) return y;
    return -1;
}

// Posts both halves of each item, debit-positive, so that a matching pair adds up to zero. Where
// the other half is an income-statement line, it has no row here and comes in through the net
// income.
void postDiscretionary(const ProjectionPlan& plan, const DebtSchedule& debtSchedule, BalanceSheetPostings& post,
                       ProFormaBalanceSheets& sheets) {
    const uint16_t cash = plan.cashItem;
    for (const DiscretionaryItem& d : plan.discretionary) {
        if (!d.kind) continue;
        const Decimal a = d.amount;
        const int m = d.month;
        const int year = fiscalYearOf(sheets.yearEndMonth, m);
        switch (*d.kind) {
            case DiscretionaryKind::FixedAssetPurchase: {
                post.post(cash, m, -a);
                post.post(d.lineItem, m, a);
                const MonthAmounts depreciation = monthlyDepreciation(d);
                for (int i = 1; i <= kProjectionMonths; ++i) post.post(d.lineItem, i, -depreciation[i - 1]);
                break;
            }
            case DiscretionaryKind::NewLongTermDebt:
                post.post(cash, m, a);
                post.post(d.lineItem, m, -a);
                if (d.term != 0)
                    for (const DebtRepayment& r : repaymentsWithin(d, debtSchedule)) {
                        // With a payment of 100 of which 10 is interest, the debt falls by 90 and
                        // cash by 100; the 10 reaches the earnings through BuildProjectionQ.
                        post.post(d.lineItem, r.month, r.principal);
                        post.post(cash, r.month, -(r.principal + r.interest));
                    }
                break;
            case DiscretionaryKind::FixedAssetSale:
            case DiscretionaryKind::NewShortTermDebt:
            case DiscretionaryKind::AdditionalEquity:
                post.post(cash, m, a);
                post.post(d.lineItem, m, -a);
                // Equity added outside the fiscal years found still moves both lines, but no
                // year's newInvestment.
                if (*d.kind == DiscretionaryKind::AdditionalEquity && year >= 0) sheets.equity.newInvestment[year] += a;
                break;
            case DiscretionaryKind::ShortTermDebtRepayment:
            case DiscretionaryKind::OwnerWithdrawal:
            case DiscretionaryKind::IncomeTaxes:
                post.post(cash, m, -a);
                post.post(d.lineItem, m, a);
                if (*d.kind == DiscretionaryKind::OwnerWithdrawal && year >= 0) sheets.equity.dividends[year] += a;
                break;
        }
    }
}

}  // namespace

ProFormaBalanceSheets BuildBalanceSheetQ(const ProjectionPlan& plan, const ProjectionLedger& ledger,
                                         const DebtSchedule& debtSchedule) {
    ProFormaBalanceSheets sheets;
    sheets.cashItem = plan.cashItem;
    sheets.yearEndMonth = fiscalYearEndMonths(plan);
    for (int y = 0; y < 3; ++y)
        if (sheets.yearEndMonth[y] != 0) sheets.columnTitle[y] = columnTitle(plan, sheets.yearEndMonth[y]);
    if (!plan.months.empty()) sheets.columnTitle[3] = columnTitle(plan, plan.months.front().month);

    const OpeningPosition opening = openingPosition(plan, ledger);
    sheets.quickExcluded = opening.quickExcluded;
    sheets.retentionReceivable = opening.retentionReceivable;
    for (const ProjectionLineItem& item : ledger.items) {
        if (!item.carriesAmounts || item.incomeStatement) continue;
        BalanceSheetRow row;
        row.item = item.id;
        // The key is there because openingPosition makes an entry under the same two tests as this
        // loop.
        row.opening = opening.itemBalance.at(item.id);
        sheets.rows.push_back(row);
    }
    BalanceSheetPostings post(sheets);
    // The income-statement accounts have no rows here, so their year to date is put into the
    // opening of current earnings to keep the sheet in balance.
    if (BalanceSheetRow* earnings = ledger.currentEarningsItem ? post.row(*ledger.currentEarningsItem) : nullptr)
        earnings->opening = cents(earnings->opening + opening.currentEarnings);

    postDiscretionary(plan, debtSchedule, post, sheets);

    const MonthlyCash cash = monthlyCash(plan, opening);
    for (int m = 1; m <= kProjectionMonths; ++m) {
        const size_t i = static_cast<size_t>(m - 1);
        // The three postings sum to sales less purchases and expenses, and the net income below
        // takes up the other side: a credit sale of 100 that cost 60 posts 100 to receivables, -60
        // to payables and -40 to earnings.
        post.post(plan.cashItem, m,
                  cash.cashSales[i] + cash.collections[i] - cash.purchasesPaid[i] - cash.expensesPaid[i]);
        post.post(ledger.receivablesItem, m, cash.creditSales[i] - cash.collections[i]);
        post.post(ledger.payablesItem, m,
                  cash.purchasesPaid[i] + cash.expensesPaid[i] - cash.purchases[i] - cash.expenses[i]);
    }

    MonthAmounts netIncome{};
    for (const ProjectedIncomeRow& r : BuildProjectionQ(plan, ledger, debtSchedule)) addInto(netIncome, r.amount);
    if (ledger.currentEarningsItem)
        for (int m = 1; m <= kProjectionMonths; ++m) post.post(ledger.currentEarningsItem, m, netIncome[m - 1]);

    // Each fiscal year's net income (debit-positive), from the year to date at the start. Where the
    // current earnings have a line item of their own, its whole balance at each year end is closed
    // instead, and that is the year's net income.
    const bool together = ledger.retainedEarningsItem == ledger.currentEarningsItem;
    std::array<Decimal, 3> yearIncome{};
    {
        // The year to date counts toward the first year: with -100 at the start, -10 a month and a
        // year end in month 6, the first year gets -160 and the second, after the reset, -120.
        Decimal run = opening.currentEarnings;
        for (int m = 1; m <= kProjectionMonths; ++m) {
            run += netIncome[m - 1];
            for (int y = 0; y < 3; ++y)
                if (sheets.yearEndMonth[y] == m) {
                    yearIncome[y] = run;
                    run = Decimal();
                }
        }
    }

    // Reads r.balance, so it has to run again for the retained-earnings row once the closings are
    // added.
    const auto yearEndBalances = [&](BalanceSheetRow& r) {
        for (int y = 0; y < 3; ++y)
            r.yearEnd[y] = sheets.yearEndMonth[y] != 0 ? r.balance[sheets.yearEndMonth[y] - 1] : Decimal();
    };
    for (BalanceSheetRow& r : sheets.rows) {
        const bool earnings = ledger.currentEarningsItem == r.item;
        Decimal run = r.opening;
        for (int m = 1; m <= kProjectionMonths; ++m) {
            run += r.change[m - 1];
            r.balance[m - 1] = run;
            // The balance shown for a fiscal year end is the one before its close. A line that holds
            // retained earnings too gives up only the year's income, which keeps its retained earnings
            // out of the first year's net income.
            if (earnings)
                for (int y = 0; y < 3; ++y)
                    if (sheets.yearEndMonth[y] == m) {
                        // Replacing yearIncome with the whole balance brings the next line to
                        // zero, so the new year starts from nothing.
                        if (!together) yearIncome[y] = run;
                        run -= yearIncome[y];
                    }
        }
        yearEndBalances(r);
    }

    // The closing of each fiscal year's net income into retained earnings, from the month after.
    if (BalanceSheetRow* retained = ledger.retainedEarningsItem ? post.row(*ledger.retainedEarningsItem) : nullptr;
        retained && sheets.hasYearEnd()) {
        for (int y = 0; y < 3; ++y) {
            // A year end in month 36 would close in month 37 and is skipped. Year ends are found
            // all together or not at all, so no 0 gets here to give month 1.
            const int from = sheets.yearEndMonth[y] + 1;
            if (!projectionMonth(from)) continue;
            retained->change[from - 1] += yearIncome[y];
            // The balances are already run, so each closing is added to every later month:
            // closings of -160 and -120 for year ends 6 and 18 change the balance by -160 from
            // month 7 and by -280 from month 19.
            for (int m = from; m <= kProjectionMonths; ++m) retained->balance[m - 1] += yearIncome[y];
        }
        yearEndBalances(*retained);
    }

    OwnersEquity& e = sheets.equity;
    // Turned to profit-positive: a debit-positive -160 shows as 160.
    for (int y = 0; y < 3; ++y) e.netIncome[y] = sheets.hasYearEnd() ? -yearIncome[y] : Decimal();
    const BalanceSheetRow* retained = ledger.retainedEarningsItem ? sheets.find(*ledger.retainedEarningsItem) : nullptr;
    if (retained && !together && sheets.hasYearEnd()) {
        // Each year begins and ends with the retained-earnings line's balance: a year's income is on it
        // from the month after the year end, so at the next year end. The third year, with no year end
        // after it, ends with its own movements added.
        e.beginning = {-retained->opening, -retained->yearEnd[1], -retained->yearEnd[2]};
        e.ending = {-retained->yearEnd[1], -retained->yearEnd[2],
                    -retained->yearEnd[2] + e.newInvestment[2] + e.netIncome[2] - e.dividends[2]};
        return sheets;
    }
    // Each year footing: beginning + investment + income - dividends, each year beginning with the one
    // before's ending. A line of retained and current earnings together opens with the year to date,
    // which is the first year's income.
    Decimal beginning = retained ? -(retained->opening - (together ? opening.currentEarnings : Decimal())) : Decimal();
    // A beginning of 500 with 50 invested, income of 160 and dividends of 30 ends at 680, where
    // the next year begins.
    for (int y = 0; y < 3; ++y) {
        e.beginning[y] = beginning;
        e.ending[y] = beginning + e.newInvestment[y] + e.netIncome[y] - e.dividends[y];
        beginning = e.ending[y];
    }
    return sheets;
}

}  // namespace qrv
