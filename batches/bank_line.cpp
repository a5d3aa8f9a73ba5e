/*
 * Builds the journal line that posts an instant check to its account, and finds and updates it
 * later. Both addBankLine and rewriteBankLine take their values from fillBankLine, so a new line
 * and an edited one cannot differ. The record number returned by addBankLine or bankLineOf is what
 * rewriteBankLine needs to tell this line from the others of the group.
 */
#include "batches/bank_line.h"

#include "runtime/records/numbered_insert.h"
#include "runtime/records/local_record.h"
#include "runtime/values/text.h"
#include "suite/services/session_globals.h"

namespace qrv {

void fillBankLine(GLTRANSBRecord& line, const GLTRANSGROUPRecord& check) {
    line.GROUPID = check.GROUPID;
    line.AccountNumber = check.CHECKACCOUNT;
    line.FISCALPERIOD = check.FISCALPERIOD;
    line.FiscalPeriodLabel = check.FPLABEL;
    line.JournalID = "G/J";
    line.TRANSDATE = check.DATE;
    // bankLineOf recognises the line by this field being filled.
    line.CheckNo = cutToChars(check.CheckNumber.str(), 15);
    line.ClearedStatus = "N";
    line.DETAILTYPE = "G/L Account";
    line.SubsidiaryID = "N";
    line.Description = "Instant Check to " + padTo(check.Payee1.str(), 50);
    // The amount is stored without its sign, so the side carries it: 125.00 gives C and 125.00,
    // -125.00 gives D and 125.00, and zero falls to D.
    line.CREDITDEBIT = check.CHECKAMOUNT.value() > Decimal(0) ? "C" : "D";
    line.AMOUNT = check.CHECKAMOUNT.value().abs();
    line.VendorID = check.VendorID;
    line.EmployeeID = check.EmployeeID;
    line.CustomerID = check.CustomerID;
    line.UserID = USERID.get().str();
}

Result addBankLine(const GLTRANSGROUPRecord& check, uint32_t& added) {
    LocalRecord<GLTRANSBRecord> line;
    fillBankLine(line.rec, check);
    line.rec.LINENO = 1;
    // The Result hides the parameter of the same name only inside this if; on failure the caller's
    // number stays as it was.
    if (Result added = insertedNumbered(line.file(), "Autoincrementing GLTransB", "Inserting GLTransB"); added.failed())
        return added;
    added = line.rec.RECORDID;
    return {};
}

uint32_t bankLineOf(uint16_t groupId) {
    LocalRecord<GLTRANSBRecord> line;
    line.rec.GROUPID = groupId;
    line.file().setAt("KEYGROUPID");
    // The key keeps a group's lines together, so the first line of another group ends the search.
    while (line.file().tryNext() == 0 && line.rec.GROUPID == groupId)
        if (!line.rec.CheckNo.empty()) return line.rec.RECORDID;
    return 0;
}

Result rewriteBankLine(const GLTRANSGROUPRecord& check, uint32_t bankLineId) {
    LocalRecord<GLTRANSBRecord> line;
    line.rec.GROUPID = check.GROUPID;
    line.file().setAt("KEYGROUPID");
    while (line.file().tryNext() == 0 && line.rec.GROUPID == check.GROUPID) {
        const bool bankLine = line.rec.RECORDID == bankLineId;
        const bool otherPeriod = line.rec.FISCALPERIOD.value() != Decimal(check.FISCALPERIOD);
        // Other lines are written only when their period differs; the bank line is always
        // refilled.
        if (!bankLine && !otherPeriod) continue;
        if (bankLine) fillBankLine(line.rec, check);
        line.rec.FISCALPERIOD = check.FISCALPERIOD;
        line.rec.FiscalPeriodLabel = check.FPLABEL;
        if (Result saved = line.file().updated("Saving GLTransB"); saved.failed()) return saved;
    }
    return {};
}

}  // namespace qrv
