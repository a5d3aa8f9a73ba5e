/*
 * Keeps a projection's month rows in step with its start month, its sales items and its
 * percentages. BuildMonths matches stored rows to the projection's months by date, then renumbers,
 * deletes or adds rows; the other changes go through changeEveryMonth, which rewrites each row in
 * one unit of work. Sales and cost are worked out from a row's month number, so
 * RecomputeMonthTotals has to run after BuildMonths has changed the numbering.
 */
#include "projections/projection_months.h"

#include <algorithm>
#include <map>

#include "projections/projection_plan_reading.h"
#include "projections/projection_rows.h"
#include "runtime/records/local_record.h"
#include "runtime/records/unit_of_work.h"

namespace qrv {

namespace {

const RecordDesc* monthFile() { return &GLPMONTHRecord::descriptor(); }

// Month rows are matched by their exact date, so each month is stood for by its 15th: 3 March and
// 31 March both give 15 March.
Date fifteenthOf(Date d) { return makeDate(qrv::monthOf(d), 15, yearOf(d)); }

// Puts `change` over each of the projection's month rows, one unit of work.
Result changeEveryMonth(uint32_t projection, const std::function<void(GLPMONTHRecord&)>& change) {
    // The rows are listed first and each is fetched again by its id before the change, so that the
    // update works on the file's current record. The first failure ends the run and is returned.
    return UnitOfWork({monthFile()}, "Save").run([&]() -> Result {
        LocalRecord<GLPMONTHRecord> row;
        for (const GLPMONTHRecord& read : readMonthRows(projection)) {
            row.rec.RECORDID = read.RECORDID;
            if (Result found = row.file().fetched("KEYRECORDID", "Saving GLPMonth"); found.failed()) return found;
            change(row.rec);
            if (Result saved = row.file().updated("Saving GLPMonth"); saved.failed()) return saved;
        }
        return {};
    });
}

// The cash part of a month's sales in whole cents: 25 percent of 1,234.00 is 308.50.
Decimal cashOf(const Decimal& percent, const Decimal& sales) { return cents(percent * sales / Decimal(100)); }

}  // namespace

std::vector<GLPMONTHRecord> readMonthRows(uint32_t projection) { return projectionRowsOf<GLPMONTHRecord>(projection); }

ProjectionMonth projectionMonthOf(const GLPMONTHRecord& row) {
    ProjectionMonth m;
    m.month = row.Month;
    m.date = row.Date;
    m.description = row.DESCRIPTION.str();
    m.totalSales = row.TOTALSALES;
    m.amountCash = row.AMOUNTCASH;
    m.totalCost = row.TotalCost;
    m.percentCash = row.PERCENTCASH;
    m.percent30 = row.PERCENT30;
    m.percent60 = row.PERCENT60;
    m.percent90 = row.PERCENT90;
    return m;
}

Result BuildMonths(uint32_t projection, Date startMonth, Date& start) {
    // Set before any row is touched, so the caller gets the adjusted date even when the unit of
    // work fails.
    start = fifteenthOf(startMonth);
    std::map<Date, int> window;  // date -> its number
    // The start month itself is number 1: a start of 15 March makes April 2 and May 3.
    for (int i = 1; i <= kProjectionMonths; ++i) window[addMonths(start, i - 1)] = i;
    return UnitOfWork({monthFile()}, "Save").run([&]() -> Result {
        LocalRecord<GLPMONTHRecord> row;
        for (const GLPMONTHRecord& read : readMonthRows(projection)) {
            row.rec.RECORDID = read.RECORDID;
            if (Result found = row.file().fetched("KEYRECORDID", "Saving GLPMonth"); found.failed()) return found;
            auto it = window.find(row.rec.Date);
            if (it == window.end()) {
                if (Result removed = row.file().deleted("Deleting GLPMonth"); removed.failed()) return removed;
                continue;
            }
            const int number = it->second;
            window.erase(it);  // a second row of one month is deleted as outside the window
            if (row.rec.Month == number) continue;
            // Only the number changes, so what was entered for a month stays with its date. When
            // the start moves from March to April, March's row is deleted, April's goes from 2 to
            // 1, and a new last month is added below.
            row.rec.Month = static_cast<uint16_t>(number);
            if (Result saved = row.file().updated("Saving GLPMonth"); saved.failed()) return saved;
        }
        // Months that found a stored row were erased from the window above; those still in it have
        // none.
        for (const auto& [date, number] : window) {
            // The buffer may still hold the last row read, whose totals and percentages would
            // otherwise go into the new one.
            row.file().clearBuffer();
            if (Result numbered = row.file().primed("Autoincrementing GLPMonth"); numbered.failed()) return numbered;
            row.rec.LIMITID = projection;
            row.rec.Date = date;
            row.rec.Month = static_cast<uint16_t>(number);
            row.rec.DESCRIPTION = MonthDescription(date);
            // A new month collects all of its credit sales after 30 days until other percentages
            // are applied.
            row.rec.PERCENT30 = 100;
            if (Result added = row.file().inserted("Inserting GLPMonth"); added.failed()) return added;
        }
        return {};
    });
}

Result RecomputeMonthTotals(uint32_t projection) {
    // The sales items are read once, before the unit of work, and every month is summed from this
    // same list.
    std::vector<ProjectedSale> sales;
    for (const GLPSALESRecord& item : projectionRowsOf<GLPSALESRecord>(projection))
        sales.push_back(projectedSaleOf(item));
    return changeEveryMonth(projection, [&](GLPMONTHRecord& month) {
        Decimal total, cost;
        for (const ProjectedSale& s : sales) {
            total += saleAmount(s, month.Month);
            cost += saleCost(s, month.Month);
        }
        month.TOTALSALES = total;
        month.TotalCost = cost;
        // Has to follow the new total, since the cash amount is a percentage of it.
        month.AMOUNTCASH = cashOf(month.PERCENTCASH, total);
    });
}

Result ApplyCashPercent(uint32_t projection, const Decimal& percentCash) {
    return changeEveryMonth(projection, [&](GLPMONTHRecord& month) {
        month.PERCENTCASH = percentCash;
        // Relies on the stored total, so RecomputeMonthTotals must have run since the sales items
        // last changed.
        month.AMOUNTCASH = cashOf(month.PERCENTCASH, month.TOTALSALES);
    });
}

Result ApplyCollectionPercents(uint32_t projection, int percent30, int percent60, int percent90) {
    return changeEveryMonth(projection, [&](GLPMONTHRecord& month) {
        // Each percentage is stored in one byte, so callers must pass values from 0 to 255.
        month.PERCENT30 = static_cast<uint8_t>(percent30);
        month.PERCENT60 = static_cast<uint8_t>(percent60);
        month.PERCENT90 = static_cast<uint8_t>(percent90);
    });
}

}  // namespace qrv
