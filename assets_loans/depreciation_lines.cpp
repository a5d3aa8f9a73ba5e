/*
 * Inserts one GLDEPR record for each month of the asset's schedule and stops at the first insert
 * that fails.
 */
#include "assets_loans/depreciation_lines.h"

#include "assets_loans/depreciation_batch.h"
#include "assets_loans/depreciation_schedule.h"
#include "data/gldepr.h"
#include "runtime/records/local_record.h"

namespace qrv {

Result writeDepreciationLines(const EQHEADERRecord& asset, Date bookedBefore) {
    LocalRecord<GLDEPRRecord> line;
    for (const MonthlyDepreciation& m :
         depreciationSchedule({asset.PURCHASEVALUE, asset.SALVAGEVALUE, asset.DEPRECIATIONYEARS, asset.PURCHASEDATE})) {
        // One buffer serves all months: uncleared, POSTED and ACTUALAMOUNT of a booked month would
        // carry over into later ones.
        line.file().clearBuffer();
        line.rec.EquipmentID = asset.EQUIPMENTID;
        line.rec.Date = m.month;
        line.rec.SLAMOUNT = m.straightLine;
        line.rec.SLVALUE = m.straightLineValue;
        line.rec.SYAMOUNT = m.yearsDigits;
        line.rec.SYVALUE = m.yearsDigitsValue;
        line.rec.DDBAMOUNT = m.decliningBalance;
        line.rec.DDBVALUE = m.decliningBalanceValue;
        if (m.month < bookedBefore) {
            line.rec.POSTED = 1;
            // Reads the amounts just set in the buffer, so it must follow them; an unknown method
            // books zero.
            line.rec.ACTUALAMOUNT = depreciationOf(line.rec, asset.DepreciationMethod).value_or(Decimal());
        }
        if (Result added = line.file().inserted("Inserting GLDepr"); added.failed()) return added;
    }
    return {};
}

}  // namespace qrv
