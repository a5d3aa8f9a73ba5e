/*
 * Loads a stored projection into a ProjectionPlan, the form the engine computes from. The header
 * row gives the settings and the id; the id then selects the month, sales, expense and
 * discretionary rows, which are converted one by one and appended in the order read.
 */
#include "projections/projection_plan_reading.h"

#include "data/glprojection.h"
#include "projections/projection_months.h"
#include "projections/projection_rows.h"

namespace qrv {

namespace {

template <class Array>
MonthAmounts amountsOf(const Array& stored) {
    MonthAmounts out{};
    // The stored array must hold at least 36 elements, with month 1 at element 0.
    for (int m = 0; m < kProjectionMonths; ++m) out[m] = stored[m];
    return out;
}

// A line item number above 32767 is held as a negative value; the cast brings it back, so a stored
// -25536 becomes 40000.
uint16_t lineItemOf(int16_t stored) { return static_cast<uint16_t>(stored); }

}  // namespace

ProjectedSale projectedSaleOf(const GLPSALESRecord& r) {
    ProjectedSale s;
    s.description = r.Description.str();
    s.quantity = amountsOf(r.Quantity);
    s.price = r.AMOUNT;
    s.cost = r.COST;
    s.salesItem = lineItemOf(r.SalesGroupID);
    s.costItem = lineItemOf(r.CostGroupID);
    return s;
}

ProjectionPlan readProjectionPlan(const GLLIMITSRecord& header) {
    ProjectionPlan plan;
    plan.id = header.LimitID;
    plan.fiscalYearEnd = header.CheckFrom.str();
    // Some header columns are used for something other than their names say: COMPAREPERIOD holds
    // the cash line item, and TYPEL, TYPEM and TYPES the 30, 60 and 90-day percentages.
    plan.cashItem = lineItemOf(header.COMPAREPERIOD);
    plan.startPeriod = static_cast<int>(static_cast<const Decimal&>(header.FPFROM).toLong());
    plan.zeroOpening = header.SELECTEDEQUIPMENT == 1;
    plan.collect30 = header.TYPEL;
    plan.collect60 = header.TYPEM;
    plan.collect90 = header.TYPES;
    for (const GLPMONTHRecord& row : readMonthRows(plan.id)) plan.months.push_back(projectionMonthOf(row));
    for (const GLPSALESRecord& r : projectionRowsOf<GLPSALESRecord>(plan.id)) plan.sales.push_back(projectedSaleOf(r));
    for (const GLPEXPRecord& r : projectionRowsOf<GLPEXPRecord>(plan.id)) {
        ProjectedExpense e;
        e.account = r.Account.str();
        e.description = r.Description.str();
        e.amount = amountsOf(r.Amount);
        e.lineItem = lineItemOf(r.GroupID);
        plan.expenses.push_back(e);
    }
    for (const GLPDISCRecord& r : projectionRowsOf<GLPDISCRecord>(plan.id)) {
        DiscretionaryItem d;
        d.description = r.Description.str();
        // An unknown type text leaves the kind empty, yet the item still enters the plan.
        d.kind = discretionaryKindOf(r.TYPE.str());
        d.amount = r.AMOUNT;
        d.month = r.Month;
        d.rate = r.RATE;
        d.term = r.TERM;
        d.usefulLife = r.USEFULLIFE;
        d.salvageValue = r.SALVAGEVALUE;
        d.lineItem = lineItemOf(r.GroupID);
        d.expenseItem = lineItemOf(r.ExpenseGroupID);
        plan.discretionary.push_back(d);
    }
    return plan;
}

}  // namespace qrv
