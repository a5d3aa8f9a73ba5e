// The departments' columns and the consolidated statement: the line items of the department "CON"
// (and those printed on every department's statement), whose consolidation items add up line items
// of the departments as their department passes worked them out. With all departments on one page
// the consolidated statement shows one column per department and the consolidated column last; a
// page holds six department columns, so more departments print in further sets of columns, each
// with the consolidated column.
#include "runtime/values/text.h"
#include "statements/statement_engine_state.h"

namespace qrv {

namespace {
constexpr size_t kDepartmentsPerSet = kDepartmentColumns - 1;
}  // namespace

void StatementEngine::Impl::buildDepartmentColumns() {
    departmentColumns.clear();
    if (!options.allDepartmentsOnOnePage) return;
    const bool conBound =
        clip(options.departmentFrom) == kConsolidation || clip(options.departmentTo) == kConsolidation;
    for (const StatementDepartment& d : statementDepartments()) {
        if (d.id == kConsolidation) continue;
        if (options.selectDepartments && !conBound && !selected(d.id)) continue;
        departmentColumns.push_back(d);
    }
}

size_t StatementEngine::Impl::departmentColumnOf(const std::string& id) const {
    for (size_t i = 0; i < departmentColumns.size(); ++i)
        if (departmentColumns[i].id == id) return i + 1;
    return 0;
}

// A total of a department pass shows in its department's column and in the consolidated one.
void StatementEngine::Impl::departmentColumnsOfTotal(const StatementLineItem& item) {
    lineColumns.clear();
    const size_t column = departmentColumnOf(item.department);
    if (column == 0) return;
    lineColumns.assign(departmentColumns.size() + 1, Decimal());
    const Decimal& v = options.departmentColumnsYtd ? values.amounts.runningBal : values.amounts.fpAmount;
    lineColumns[column - 1] = v;
    lineColumns.back() = v;
}

// The headings and columns of the set of department columns starting at `first`.
void StatementEngine::Impl::showColumns(size_t first) {
    const size_t shown =
        std::min(kDepartmentsPerSet, departmentColumns.size() - std::min(first, departmentColumns.size()));
    values.departmentHeadings = {};
    for (size_t k = 0; k < shown; ++k) values.departmentHeadings[k] = departmentColumns[first + k].description;
    values.departmentHeadings[shown] = options.departmentColumnsYtd ? "Year to Date" : "Month to Date";
    values.departmentColumnsShown = shown + 1;
    values.columns = {};
    if (lineColumns.empty()) return;
    for (size_t k = 0; k < shown; ++k) values.columns[k] = lineColumns[first + k];
    values.columns[shown] = lineColumns.back();
}

void StatementEngine::Impl::printConsolidation() {
    consolidating = true;
    consolidated = true;
    printing = true;
    department = kConsolidation;
    zeroDepartment = false;
    if (!options.allDepartmentsOnOnePage) {
        consolidationWalk(0);
    } else {
        for (size_t first = 0; first == 0 || first < departmentColumns.size(); first += kDepartmentsPerSet)
            consolidationWalk(first);
    }
    consolidating = false;
}

void StatementEngine::Impl::consolidationWalk(size_t first) {
    StatementBand headingBand, lineBand, totalBand;
    incomeBandsOfLayout(headingBand, lineBand, totalBand);
    const bool columns = options.allDepartmentsOnOnePage;
    if (columns)
        headingBand = StatementBand::MultiHead, lineBand = StatementBand::MultiLine,
        totalBand = StatementBand::MultiTotal;
    bool started = false;
    for (const StatementLineItem& item : format.items()) {
        progress(item);
        if (item.statementStart) started = true;
        if (!started) continue;
        if (item.department != kConsolidation && !item.allDepartments) continue;
        lineText(item);
        if (item.kind == LineItemKind::Heading) {
            showColumns(first);
            if (columnHeadingMarker(item)) print(headingBand);
            else heading(item);
        } else if (item.kind == LineItemKind::Consolidation || item.kind == LineItemKind::Total) {
            const bool consolidation = item.kind == LineItemKind::Consolidation;
            if (consolidation && options.accountNumbers) values.accountNumber = item.accountNumber;
            if (columns) lineColumns.assign(departmentColumns.size() + 1, Decimal());
            for (uint16_t member : item.gathered) {
                const auto at = stored.find(member);
                if (at == stored.end()) continue;
                const Stored& m = at->second;
                values.amounts += m.amounts;
                if (!columns) continue;
                if (consolidation) {
                    const Decimal& w = options.departmentColumnsYtd ? m.amounts.runningBal : m.amounts.fpAmount;
                    if (m.departmentColumn > 0) lineColumns[m.departmentColumn - 1] += w;
                    lineColumns.back() += w;
                } else {
                    for (size_t i = 0; i < m.columns.size() && i < lineColumns.size(); ++i)
                        lineColumns[i] += m.columns[i];
                }
            }
            store(item);
            if (item.credit) {
                values.amounts.negate();
                for (Decimal& c : lineColumns) c = -c;
            }
            percentsAndOverUnder(item);
            const bool zero = values.amounts.runningBal.isZero() && values.amounts.fpAmount.isZero();
            if (!(consolidation && options.skipZero && zero)) {
                showColumns(first);
                print(consolidation ? lineBand : totalBand);
                ++linesPrinted;
            }
        }
        clearLine();
    }
}

}  // namespace qrv
