// The direct-method cash flow printed after an income statement, for the same scope: the cash at
// the start of the period range and of the year, the traced flows by category in sections with
// their totals, and the cash at the end, each for the period range and the year to date. An
// account's flows go to the cash-flow category of its line item; the flows of an account on no
// line item, or on one without a category, are not shown. The statement does not check that the
// beginning balance and the flows make the ending balance.
#include <cmath>

#include "data/glstmt.h"
#include "ledger/fiscal_calendar.h"
#include "runtime/records/local_record.h"
#include "runtime/values/text.h"
#include "statements/statement_engine_state.h"

namespace qrv {

namespace {

enum class CashRowKind { Category, Section, Beginning, Ending };

struct CashRow {
    uint32_t category = 0;
    long long section = 0;  // the whole part of the category's sort identifier
    CashRowKind kind = CashRowKind::Category;
    std::string description;
    Decimal month, year;
};

struct AccountCategory {
    uint32_t category = 0;
    bool sales = false;
};

// The year runs from the period after the last year-end period before the To period (the To
// period itself may close the year); without one, from the From period.
int yearStartOf(int fpFrom, int fpTo) {
    const FiscalCalendar calendar = FiscalCalendar::read();
    const std::vector<FiscalPeriod>& periods = calendar.periods();
    for (auto p = periods.rbegin(); p != periods.rend(); ++p)
        if (p->number < fpTo && p->yearEnd) return p->number + 1;
    return fpFrom;
}

std::string cashFlowHeading(const std::string& text) {
    if (text.find("Statement") != std::string::npos) return "Cash Flow Statement";
    if (text.find("STATEMENT") != std::string::npos) return "CASH FLOW STATEMENT";
    if (text.find("Profit") != std::string::npos) return "Cash Flow Statement";
    if (text.find("PROFIT") != std::string::npos) return "CASH FLOW STATEMENT";
    return text;
}

}  // namespace

void StatementEngine::Impl::printCashFlow() {
    if (yearStartPeriod == 0) yearStartPeriod = yearStartOf(options.fpFrom, options.fpTo);
    const int firstTraced = std::min(yearStartPeriod, options.fpFrom);

    // Rows: the beginning balance, the categories in their order, the ending balance.
    std::vector<CashRow> rows;
    std::set<std::string> cashAccounts, salesAccounts;
    CashRow beginning{0, 0, CashRowKind::Beginning, "Beginning Cash Balance", {}, {}};
    CashRow ending{0, 0, CashRowKind::Ending, "Ending Cash Balance", {}, {}};
    for (const StatementAccount& a : source.accounts()) {
        if (a.type == AccountType::Sales) salesAccounts.insert(statementAccountKey(a.number));
        if (a.type != AccountType::Cash) continue;
        cashAccounts.insert(statementAccountKey(a.number));
        if (const PeriodFigures* f = source.figures(a.number, options.fpFrom))
            beginning.month += f->running - f->activity;
        if (const PeriodFigures* f = source.figures(a.number, yearStartPeriod))
            beginning.year += f->running - f->activity;
        if (const PeriodFigures* f = source.figures(a.number, options.fpTo)) {
            ending.month += f->running;
            ending.year += f->running;
        }
    }
    rows.push_back(beginning);
    {
        LocalRecord<GLCFLOWRecord> c;
        c.file().set("KEYSORTID");
        while (c.file().tryNext() == 0) {
            const Decimal sort = c.rec.SORTID.value();
            const bool section = sort.rounded(0) == sort;
            rows.push_back({c.rec.RECORDID,
                            sort.toLong(),
                            section ? CashRowKind::Section : CashRowKind::Category,
                            section ? "Cash Flow from " + clip(c.rec.Description.str()) : clip(c.rec.Description.str()),
                            {},
                            {}});
        }
    }
    rows.push_back(ending);

    // The accounts of this scope's account lines and their categories.
    std::unordered_map<std::string, AccountCategory> accountCategories;
    for (const StatementLineItem& item : format.items()) {
        if (company.useDepartments && item.department != department && !item.allDepartments) continue;
        if (!item.accountLine()) continue;
        for (const std::string& account : item.accounts) {
            const StatementAccount* a = source.account(account);
            accountCategories.emplace(statementAccountKey(account),
                                      AccountCategory{item.cashFlowCategory, a && a->type == AccountType::Sales});
        }
    }
    auto book = [&](int period, uint32_t category, const Decimal& amount) {
        if (category == 0) return;
        for (CashRow& r : rows) {
            if (r.category != category || (r.kind != CashRowKind::Category && r.kind != CashRowKind::Section)) continue;
            if (period >= options.fpFrom) r.month += amount;
            if (period >= yearStartPeriod) r.year += amount;
            return;
        }
    };
    auto categoryOf = [&](const std::string& account) -> const AccountCategory* {
        const auto at = accountCategories.find(statementAccountKey(account));
        return at == accountCategories.end() ? nullptr : &at->second;
    };

    if (!traced) traced = tracer ? tracer(firstTraced, options.fpTo, cashAccounts, salesAccounts) : TracedCash{};
    for (const TracedFlow& flow : traced->flows) {
        if (flow.category != 0) book(flow.period, flow.category, flow.amount);
        else if (const AccountCategory* c = categoryOf(flow.account)) book(flow.period, c->category, flow.amount);
    }
    for (const TracedJournal& journal : traced->journals) {
        const TracedJournal::Line* salesLine = nullptr;
        for (const TracedJournal::Line& l : journal.periodLines)
            if (const AccountCategory* c = categoryOf(l.account); c && c->sales) {
                salesLine = &l;
                break;
            }
        if (!salesLine) continue;
        for (const TracedJournal::Line& l : journal.lines) {
            if (statementAccountKey(l.account) == statementAccountKey(salesLine->account)) continue;
            if (const AccountCategory* c = categoryOf(l.account)) book(salesLine->period, c->category, l.amount);
            break;
        }
    }

    // The title: the income statement's first headings, as a cash flow statement's. A department
    // whose statement is not printed (deselected, or all departments on one page) still prints its
    // cash flow, without them.
    bool started = false;
    for (const StatementLineItem& item : format.items()) {
        if (!printing) break;
        if (item.statementStart) started = true;
        if (!started) continue;
        if (company.useDepartments && item.department != department && !item.allDepartments) continue;
        if (item.kind != LineItemKind::Heading || columnHeadingMarker(item)) break;
        if (zeroDepartment) continue;
        lineText(item);
        if (item.heading != HeadingKind::Left) values.description = cashFlowHeading(values.description);
        heading(item);
    }
    clearLine();

    values.fpHeading = options.fpFrom != options.fpTo
                           ? periodTexts(options.fpFrom).label + " to " + periodTexts(options.fpTo).label
                           : periodTexts(options.fpFrom).description;
    print(StatementBand::CFTitle);
    long long section = 0;
    std::string sectionDescription;
    Decimal sectionMonth, sectionYear;
    auto printSectionTotal = [&] {
        values.description = "Total " + sectionDescription;
        values.monthAmount = sectionMonth;
        values.yearAmount = sectionYear;
        print(StatementBand::CFTotal);
    };
    for (const CashRow& r : rows) {
        switch (r.kind) {
            case CashRowKind::Beginning:
                values.description = r.description;
                values.monthAmount = r.month;
                values.yearAmount = r.year;
                print(StatementBand::CFDetail);
                break;
            case CashRowKind::Section:
                if (r.section != section) {
                    if (section != 0) printSectionTotal();
                    section = r.section;
                    sectionDescription = r.description;
                }
                values.description = r.description;
                sectionMonth = sectionYear = Decimal();
                print(StatementBand::CFHeader);
                break;
            case CashRowKind::Category:
                values.description = std::string(8, ' ') + r.description;
                values.monthAmount = r.month;
                values.yearAmount = r.year;
                print(StatementBand::CFDetail);
                sectionMonth += r.month;
                sectionYear += r.year;
                break;
            case CashRowKind::Ending:
                printSectionTotal();
                values.description = r.description;
                values.monthAmount = r.month;
                values.yearAmount = r.year;
                print(StatementBand::CFDetail);
                break;
        }
    }
    values.monthAmount = values.yearAmount = Decimal();
    values.description.clear();
}

}  // namespace qrv
