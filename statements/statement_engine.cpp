/*
 * Turns a statement format into printed lines by walking its items in order, filling one shared
 * set of line values, handing it to the sink as a band and clearing it for the next item. The run
 * first works out net income, because the balance sheet shows it before the income items are
 * reached. Account lines and totals leave their amounts in a store keyed by item id, from which
 * later totals add up. Stored amounts keep the ledger's sign, and credit lines are turned round
 * only after storing. Walks for departments that are not printed still fill that store for what
 * comes after them.
 */
#include "statements/statement_engine.h"

#include <algorithm>

#include "runtime/values/clock.h"
#include "runtime/values/picture.h"
#include "runtime/values/text.h"
#include "statements/statement_engine_state.h"
#include "suite/services/session_globals.h"

namespace qrv {

LineAmounts& LineAmounts::operator+=(const LineAmounts& o) {
    runningBal += o.runningBal;
    fpAmount += o.fpAmount;
    budgetMonth += o.budgetMonth;
    budgetYear += o.budgetYear;
    runningBal2 += o.runningBal2;
    fpAmount2 += o.fpAmount2;
    return *this;
}

// Called on credit lines after store has taken its copy, so a total still adds its members in
// ledger sign while the reader sees sales of -500 as 500.
void LineAmounts::negate() {
    runningBal = -runningBal;
    fpAmount = -fpAmount;
    budgetMonth = -budgetMonth;
    budgetYear = -budgetYear;
    runningBal2 = -runningBal2;
    fpAmount2 = -fpAmount2;
}

StatementEngine::StatementEngine(StatementOptions options, CompanyStatementSetup company, const StatementSource& source,
                                 OverUnderAdjustment overUnder, CashTracer tracer)
    : impl_(std::make_unique<Impl>(std::move(options), std::move(company), source, overUnder, std::move(tracer),
                                   textRows_, fileRows_, netIncome_)) {}

// Defaulted here, where Impl is a complete type, because the owning pointer needs that to delete
// it.
StatementEngine::~StatementEngine() = default;

// Null means the item stored nothing in this run. The amounts are those from before the credit
// sign change, so a credit line's figure is the opposite of its printed one. The pointer leads
// into the store and is good only while that entry exists.
const LineAmounts* StatementEngine::amountsOf(uint16_t lineItem) const {
    const auto at = impl_->stored.find(lineItem);
    return at == impl_->stored.end() ? nullptr : &at->second.amounts;
}

const std::vector<DanglingMember>& StatementEngine::membersGone() const { return impl_->membersGone; }

std::vector<uint32_t> StatementEngine::repeatedConsolidationRows() const {
    return impl_->consolidated ? impl_->format.repeatedConsolidationRows() : std::vector<uint32_t>{};
}

// The sink is kept by pointer and must outlive the run. Preparation has to come before both
// statements, and the assignment lists come last because the walks record amounts for them along
// the way.
void StatementEngine::run(StatementSink& sink) {
    Impl& s = *impl_;
    s.sink = &sink;
    textRows_.clear();
    fileRows_.clear();
    s.sink->caption("Preparing Financials");
    s.prepare();
    if (s.options.balanceSheet) {
        s.sink->caption("Generating Balance Sheet");
        s.printBalanceSheet();
    }
    if (s.options.incomeStatement) s.printIncomeStatements();
    s.printAssignmentLists();
}

// ---------------------------------------------------------------- preparation

void StatementEngine::Impl::prepare() {
    format = options.multiCompany ? StatementFormat::readMultiCompany(static_cast<uint16_t>(options.format))
                                  : StatementFormat::read(options.format);
    const PeriodTexts to = periodTexts(options.fpTo);
    macros.date = to.end.day ? clip(leftJustify(formatPicture(to.end, options.datePicture))) : std::string();
    macros.company = clip(COMPANYNAME.get().str());
    macros.today = clip(leftJustify(formatPicture(today(), options.datePicture)));
    // Must be filled before net income is worked out, which takes these postings off. Without a
    // cut-off day it is not filled here, and cutOffOf answers zero for an empty map.
    if (options.cutOff.day != 0) cutOff = source.postedAfter(options.fpTo, options.cutOff);
    workOutNetIncomeAndIndents();
    buildAssignmentLists();
    workOutSales();
}

// Makes one pass over the whole format before printing. Account lines from the statement start
// onwards make up net income in ledger sign: balances of -500 for sales and 300 for costs give
// -200. An account listed on two lines counts twice. The total is kept beside a split by earnings
// owner, which netIncomeShownBy reads.
void StatementEngine::Impl::workOutNetIncomeAndIndents() {
    netIncome = Decimal();
    netIncomeOf.clear();
    maxIndent = 0;
    std::set<int> indents;
    bool inBalanceSheet = true;
    for (const StatementLineItem& item : format.items()) {
        if (item.statementStart) inBalanceSheet = false;
        if (item.indent > 0) {
            maxIndent = std::max(maxIndent, item.indent);
            // A set, so that repeated indents fall together and come out in ascending order for
            // the ranking below.
            if (inBalanceSheet) indents.insert(item.indent);
        }
        if (!inBalanceSheet && item.accountLine())
            for (const std::string& account : item.accounts)
                if (const PeriodFigures* f = source.figures(account, options.fpTo)) {
                    netIncome += f->running - cutOffOf(account);
                    netIncomeOf[source.earningsOwner(account)] += f->running - cutOffOf(account);
                }
        // The same difference that applyOverUnder takes off this item's line, taken here so that
        // net income agrees with the lines. With a net income of -200 and a difference of 40 it
        // becomes -240.
        if (overUnder.include && options.overUnder && item.id == options.differenceItem) {
            netIncome -= overUnder.difference;
            netIncomeOf[std::string()] -= overUnder.difference;
        }
    }
    // With no indented item the deepest indent would stay 0, and a balance-sheet total with indent
    // 0 would then match it and get a double rule.
    if (maxIndent == 0) maxIndent = 9;
    int rank = 0;
    // Ranks number the balance sheet's distinct indents from 1: indents 2, 5 and 9 become 1, 2 and
    // 3.
    for (int indent : indents) indentRank[indent] = ++rank;
}

// Gives the part of the balance posted after the cut-off, for callers to subtract; zero when there
// is no cut-off or nothing was posted to the account. The lookup goes through statementAccountKey,
// so the map's keys must have that form.
Decimal StatementEngine::Impl::cutOffOf(const std::string& account) const {
    if (cutOff.empty()) return {};
    const auto at = cutOff.find(statementAccountKey(account));
    return at == cutOff.end() ? Decimal() : at->second;
}

bool StatementEngine::Impl::currentEarnings(const std::string& account) const {
    if (source.isCurrentEarnings(account)) return true;
    // Both numbers are brought to key form before comparing, and a company with no such account
    // set up is ruled out first.
    return !company.currentEarnings.empty() &&
           statementAccountKey(account) == statementAccountKey(company.currentEarnings);
}

// A company's current-earnings line prints even when zero; a consolidated statement's does not.
bool StatementEngine::Impl::keptWhenZero(const StatementLineItem& item) const {
    return !options.multiCompany && currentEarnings(item.accountNumber);
}

// Looks up under the same earningsOwner key that the preparation pass added to. An owner with no
// income accounts gets zero.
Decimal StatementEngine::Impl::netIncomeShownBy(const std::string& account) const {
    const auto at = netIncomeOf.find(source.earningsOwner(account));
    return at == netIncomeOf.end() ? Decimal() : at->second;
}

// ---------------------------------------------------------------- common steps

void StatementEngine::Impl::progress(const StatementLineItem& item) {
    // At least 1, so that a format reporting no items does not divide by zero.
    const long long onFile = std::max<long long>(1, format.itemsOnFile());
    const long long percent = item.sortId * 100LL / onFile;
    // Sort id 30 of 120 items gives 25. Sort ids may run past the item count: 130 of 120 gives
    // 108, which is reported as 0.
    sink->progress(percent > 100 ? 0 : static_cast<int>(percent));
}

void StatementEngine::Impl::print(StatementBand band) {
    const bool cashFlowBody = band == StatementBand::CFTitle || band == StatementBand::CFHeader ||
                              band == StatementBand::CFDetail || band == StatementBand::CFTotal;
    // Capitals go into the shared values before both the sink and the text rows are served, so the
    // two get the same text. Cash-flow body bands are left as they are.
    if (options.capitals && !cashFlowBody) capitalise(band);
    sink->print(band, values);
    textRowsOf(band);
}

// ALL CAPS turns the line's number and text into capitals, and a heading band its own headings, in
// the values themselves: a text not made again stays in capitals for the bands after it (the
// cash-flow title's year-to-date heading after a capitalised income statement).
void StatementEngine::Impl::capitalise(StatementBand band) {
    values.accountNumber = upper(values.accountNumber);
    values.description = upper(values.description);
    values.lineItemTitle = upper(values.lineItemTitle);
    std::vector<std::string*> headings;
    switch (band) {
        case StatementBand::IncHeading2: headings = {&values.fpHeading, &values.ytdHeading, &values.perHeading}; break;
        case StatementBand::IncHeadingC:
            headings = {&values.fpHeading, &values.ytdHeading, &values.perHeading, &values.fpHeading2,
                        &values.ytdHeading2};
            break;
        case StatementBand::IncHeading: headings = {&values.fpHeading, &values.ytdHeading}; break;
        case StatementBand::MultiHead:
            for (std::string& h : values.departmentHeadings) headings.push_back(&h);
            break;
        default: break;
    }
    for (std::string* h : headings) *h = upper(*h);
}

// Must run after each item, since amounts are built up with += and leftovers would be added to the
// next line. The description and column headings are kept: lineText renews the first for every
// item, and the headings have to last until the next marker line.
void StatementEngine::Impl::clearLine() {
    values.accountNumber.clear();
    values.amounts = {};
    values.overUnderMonth = values.overUnderYear = Decimal();
    values.fpPercent = values.yearPercent = values.bfpPercent = values.byearPercent = values.fpPercent2 =
        values.yearPercent2 = Decimal();
    values.columns = {};
    lineColumns.clear();
    values.indent = 0;
    values.doubleRule = false;
}

bool StatementEngine::Impl::columnHeadingMarker(const StatementLineItem& item) const {
    return textBeforeHeadingMarker(item.description).has_value();
}

// The line's text; a column-heading line sets the column headings.
void StatementEngine::Impl::lineText(const StatementLineItem& item) {
    if (std::optional<std::string> before = textBeforeHeadingMarker(item.description)) {
        values.description = *before;
        values.fpHeading = periodRangeHeading(options.fpFrom, options.fpTo);
        values.fpHeading2 = periodRangeHeading(options.compareFrom, options.compareTo);
        values.perHeading = "%";
        values.ytdHeading = "Year to Date";
        values.ytdHeading2 = "Year to Date";
        return;
    }
    // A consolidated statement's line text is cut to 50 characters, a company's to 60.
    values.description = expandLineMacros(item.description, macros, options.multiCompany ? 50 : 60);
}

void StatementEngine::Impl::heading(const StatementLineItem& item) {
    if (item.heading == HeadingKind::Page) {
        // No page break before the first output. The count goes up even when no break is printed,
        // so a second page heading straight after does break. It also runs on from the balance
        // sheet into the income statements.
        if (linesPrinted > 0) print(StatementBand::Page);
        ++linesPrinted;
    }
    if (item.description.empty()) return print(StatementBand::Space);
    if (item.heading == HeadingKind::Left) return print(StatementBand::GroupHeader);
    print(item.largeFont ? StatementBand::GroupHeaderCenteredLarge : StatementBand::GroupHeaderCentered);
}

void StatementEngine::Impl::store(const StatementLineItem& item) {
    // The first amounts stored for an item stand. An item for all departments is met again in each
    // department's walk, and later visits must not replace what totals have already used.
    if (stored.count(item.id)) return;
    Stored row;
    row.amounts = values.amounts;
    row.department = item.department;
    row.departmentColumn = departmentColumnOf(item.department);
    row.columns = lineColumns;
    stored.emplace(item.id, std::move(row));
}

// Adds onto the current line, so the line must have been cleared. A member not stored so far is
// passed over, which means members have to come before their total in the walk. A member that is
// itself a total works alike.
void StatementEngine::Impl::total(const std::vector<uint16_t>& members) {
    for (uint16_t member : members) {
        const auto at = stored.find(member);
        if (at == stored.end()) continue;
        values.amounts += at->second.amounts;
        if (!at->second.columns.empty()) {
            // Members may carry different numbers of department columns; the line widens to the
            // longest and missing ones count as zero.
            if (lineColumns.size() < at->second.columns.size()) lineColumns.resize(at->second.columns.size());
            for (size_t i = 0; i < at->second.columns.size(); ++i) lineColumns[i] += at->second.columns[i];
        }
    }
}

// The over/under billings go to their three line items, in the balance and in the period column
// alike: the under billings added, the over billings and the difference taken off.
void StatementEngine::Impl::applyOverUnder(const StatementLineItem& item) {
    if (!overUnder.include || !options.overUnder) return;
    // The three tests are independent, so one item set up for two roles gets both: under billings
    // of 100 and over billings of 40 on the same line add 60.
    Decimal adjustment;
    if (item.id == options.underItem) adjustment += overUnder.under;
    if (item.id == options.overItem) adjustment -= overUnder.over;
    if (item.id == options.differenceItem) adjustment -= overUnder.difference;
    values.amounts.runningBal += adjustment;
    values.amounts.fpAmount += adjustment;
}

// ---------------------------------------------------------------- the balance sheet

void StatementEngine::Impl::balanceSheetLine(const StatementLineItem& item) {
    const std::vector<std::string>& members = item.accounts;
    if (item.kind == LineItemKind::Master) {
        for (const std::string& account : members) {
            if (currentEarnings(account)) {
                values.amounts.runningBal += netIncomeShownBy(account);
                // Net income is already less the cut-off postings, and it stands in for the
                // account's own ledger balance.
                continue;
            }
            if (const PeriodFigures* f = source.figures(account, options.fpTo))
                values.amounts.runningBal += f->running - cutOffOf(account);
        }
        if (options.accountNumbers) values.accountNumber = item.accountNumber;
    } else if (!members.empty()) {
        // A line that is not a master takes its first account only.
        const std::string& account = members.front();
        if (currentEarnings(account)) values.amounts.runningBal = netIncomeShownBy(account);
        else if (const PeriodFigures* f = source.figures(account, options.fpTo)) values.amounts.runningBal = f->running;
        if (options.accountNumbers) values.accountNumber = source.printedNumber(account);
        values.amounts.runningBal -= cutOffOf(account);
    }
    applyOverUnder(item);
}

void StatementEngine::Impl::printBalanceSheet() {
    for (const StatementLineItem& item : format.items()) {
        progress(item);
        if (item.statementStart) break;
        lineText(item);
        if (item.kind == LineItemKind::Heading) {
            heading(item);
        } else if (item.accountLine()) {
            balanceSheetLine(item);
            recordAssignmentAmounts(item);
            // The over/under adjustment fills the period column too; it is emptied before storing
            // so that balance-sheet totals do not pick it up.
            values.amounts.fpAmount = Decimal();  // a balance-sheet line keeps its balance alone
            // Stored before the zero test and the sign change, so a line left off the page is
            // still found by totals and amountsOf.
            store(item);
            const bool skip = options.skipZero && values.amounts.runningBal.isZero() && !keptWhenZero(item);
            if (!skip) {
                if (item.credit) values.amounts.negate();
                print(StatementBand::BSLineItem);
                ++linesPrinted;
            }
        } else if (item.kind == LineItemKind::Total) {
            total(item.items);
            store(item);
            if (item.credit) values.amounts.negate();
            values.indent = item.indent;
            // The deepest indent in the whole format, income items included, marks the totals that
            // get a double rule.
            values.doubleRule = item.indent == maxIndent;
            print(StatementBand::BSTotal);
        }
        clearLine();
    }
}

// ---------------------------------------------------------------- income statements

bool StatementEngine::Impl::selected(const std::string& id) const {
    // Compares as text, so the id is padded to 12 and the limits must be padded alike. Order is by
    // character: from 10 to 30 takes in 20 but not 9.
    const std::string padded = padTo(id, 12);
    return padded >= options.departmentFrom && padded <= options.departmentTo;
}

void StatementEngine::Impl::printIncomeStatements() {
    if (options.budget && options.ytdColumn) workOutBudgetedYearSales();
    if (!company.useDepartments) {
        printing = true;
        department.clear();
        zeroDepartment = false;
        sink->caption("Generating Income Statement");
        incomeStatementWalk();
        if (options.cashFlow) printCashFlow();
        return;
    }
    buildDepartmentColumns();
    // When either limit is the consolidation, departments outside the selection are walked as
    // well, with printing off, so that their amounts are in the store.
    const bool conBound =
        clip(options.departmentFrom) == kConsolidation || clip(options.departmentTo) == kConsolidation;
    std::vector<std::string> departments;
    bool consolidationOnFile = false;
    for (const StatementDepartment& d : statementDepartments()) {
        const std::string& id = d.id;
        // The consolidation record is not walked as a department; it is held back and printed
        // after the department walks have stored their amounts.
        if (id == kConsolidation) {
            consolidationOnFile = true;
            continue;
        }
        departments.push_back(id);
    }
    for (const std::string& id : departments) {
        if (options.selectDepartments && !conBound && !selected(id)) continue;
        printing = (!options.selectDepartments || selected(id)) && !options.allDepartmentsOnOnePage;
        department = id;
        zeroDepartment = isZeroDepartment(company, id);
        sink->caption("Generating Department " + id);
        incomeStatementWalk();
        if (options.cashFlow) printCashFlow();
    }
    if (consolidationOnFile && (!options.selectDepartments || selected(kConsolidation))) {
        sink->caption("Generating Consolidation");
        printConsolidation();
    }
}

// Adds up the line's accounts in ledger sign. The cut-off postings come off both the balance and
// the period activity: activity of 900 with 100 posted after the cut-off leaves 800. Budgets and
// compared periods are not reduced.
void StatementEngine::Impl::incomeLine(const StatementLineItem& item) {
    for (const std::string& account : item.accounts) {
        if (options.accountNumbers && item.kind == LineItemKind::SingleAccount)
            values.accountNumber = source.printedNumber(account);
        const Decimal cut = cutOffOf(account);
        if (const PeriodFigures* f = source.figures(account, options.fpTo))
            values.amounts.runningBal += f->running - cut;
        for (const auto& [period, f] : source.rows(account, options.fpFrom, options.fpTo)) {
            values.amounts.fpAmount += f->activity;
            values.amounts.budgetMonth += f->budget;
        }
        values.amounts.fpAmount -= cut;
        values.amounts.budgetYear += source.budget(account, options.ytdBudgetFrom, options.ytdBudgetTo);
        if (options.compare) {
            // The compared year to date adds the balances at the end of each compared period.
            values.amounts.runningBal2 += source.endingBalances(account, options.compareFrom, options.compareTo);
            values.amounts.fpAmount2 += source.activity(account, options.compareFrom, options.compareTo);
        }
    }
    if (options.accountNumbers && item.kind == LineItemKind::Master) values.accountNumber = item.accountNumber;
    applyOverUnder(item);
}

// Budget wins when both budget and compare are chosen. Every branch must set all three bands,
// because the caller passes them in uninitialised.
bool StatementEngine::Impl::incomeBandsOfLayout(StatementBand& h, StatementBand& line, StatementBand& t) const {
    if (options.budget) {
        h = StatementBand::IncHeading, line = StatementBand::IncLineItem, t = StatementBand::IncTotal;
    } else if (options.compare) {
        h = StatementBand::IncHeadingC, line = StatementBand::IncLineItemC, t = StatementBand::IncTotalC;
    } else {
        h = StatementBand::IncHeading2, line = StatementBand::IncLineItem2, t = StatementBand::IncTotal2;
    }
    return true;
}

void StatementEngine::Impl::incomeStatementWalk() {
    StatementBand headingBand, lineBand, totalBand;
    incomeBandsOfLayout(headingBand, lineBand, totalBand);
    bool started = false;
    for (const StatementLineItem& item : format.items()) {
        progress(item);
        if (item.statementStart) started = true;
        if (!started) continue;
        // With departments in use, a walk takes the items of its own department and those meant
        // for all departments.
        if (company.useDepartments && item.department != department && !item.allDepartments) continue;
        lineText(item);
        if (item.kind == LineItemKind::Heading) {
            if (printing && !zeroDepartment) {
                if (columnHeadingMarker(item)) print(headingBand);
                else heading(item);
            }
        } else if (item.accountLine()) {
            incomeLine(item);
            recordAssignmentAmounts(item);
            // Credit budgets are flipped before storing so that they share the sign of the ledger
            // amounts, and negate below flips them back. Activity of -500 with a budget of 600 is
            // stored as -500 and -600 and printed as 500 and 600.
            if (item.credit) {
                values.amounts.budgetMonth = -values.amounts.budgetMonth;
                values.amounts.budgetYear = -values.amounts.budgetYear;
            }
            lineColumns.clear();
            store(item);
            if (item.credit) values.amounts.negate();
            // A zero department's lines are worked out and stored like the rest, but not printed.
            if (!zeroDepartment) {
                // Comes after the sign change, since the over/under is taken from the printed
                // figures: 500 against a budget of 600 gives -100.
                percentsAndOverUnder(item);
                const LineAmounts& a = values.amounts;
                const bool zero = a.runningBal.isZero() && a.fpAmount.isZero() &&
                                  (!options.compare || (a.runningBal2.isZero() && a.fpAmount2.isZero()));
                if (!(options.skipZero && zero && !keptWhenZero(item)) && printing) {
                    print(lineBand);
                    ++linesPrinted;
                }
            }
        } else if (item.kind == LineItemKind::Total) {
            total(item.items);
            // Has to stand between adding the members and storing, because store copies the line's
            // columns along with its amounts.
            departmentColumnsOfTotal(item);
            store(item);
            if (item.credit) values.amounts.negate();
            // Totals print even when zero; the skip-zero option applies to account lines only.
            if (!zeroDepartment && printing) {
                percentsAndOverUnder(item);
                print(totalBand);
                ++linesPrinted;
            }
        }
        clearLine();
    }
}

namespace {

// Two decimals, and zero when there are no sales to divide by: 25 of 200 gives 12.50.
Decimal percentOf(const Decimal& amount, const Decimal& sales) {
    if (sales.isZero()) return {};
    return Decimal::divide(amount * Decimal(100), sales, 2);
}

// A share of sales keeps the sign of its amount: positive for a printed positive figure.
Decimal shareOfSales(const Decimal& amount, const Decimal& sales) {
    Decimal p = percentOf(amount, sales);
    // Sales may carry the ledger's negative sign while the amount is already in printed sign: 250
    // over sales of -1000 gives -25.00, turned here to 25.00.
    if ((p.isNegative() && !amount.isNegative()) || (!p.isNegative() && amount.isNegative())) p = -p;
    return p;
}

}  // namespace

void StatementEngine::Impl::percentsAndOverUnder(const StatementLineItem& item) {
    const LineAmounts& a = values.amounts;
    if (options.budget) {
        values.overUnderMonth = a.fpAmount - a.budgetMonth;
        values.overUnderYear = a.runningBal - a.budgetYear;
        // A consolidated budget statement's percents are the over/under's share of the budget.
        if (options.multiCompany) {
            // An over/under of -150 on a budget of 600 shows as -25.00. Returning here leaves the
            // other percents at the zero that clearLine gave them.
            values.fpPercent = percentOf(values.overUnderMonth, a.budgetMonth);
            values.yearPercent = percentOf(values.overUnderYear, a.budgetYear);
            return;
        }
    }
    // Sales are those of the item's own department, not of the department being walked; this
    // matters for items shown in all departments.
    const SalesFigures* s = salesOf(company.useDepartments ? item.department : std::string(kNoDepartment));
    const SalesFigures none;
    // Without sales figures an empty set stands in, so the percents come out as zero.
    if (!s) s = &none;
    values.fpPercent = shareOfSales(a.fpAmount, s->period);
    values.yearPercent = shareOfSales(a.runningBal, s->year);
    values.fpPercent2 = shareOfSales(a.fpAmount2, s->period2);
    values.yearPercent2 = shareOfSales(a.runningBal2, s->year2);
    values.bfpPercent = percentOf(a.budgetMonth, s->budgetPeriod);
    values.byearPercent = percentOf(a.budgetYear, s->budgetYear);
}

}  // namespace qrv
