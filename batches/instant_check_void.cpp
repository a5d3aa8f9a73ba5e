#include "batches/instant_check_void.h"

#include <optional>

#include "batches/batch_reference.h"
#include "batches/entry_totals.h"
#include "batches/entry_values.h"
#include "batches/reversing_entry.h"
#include "data/gltrans.h"
#include "runtime/local_record.h"
#include "runtime/message_box.h"
#include "runtime/text.h"
#include "runtime/unit_of_work.h"
#include "suite/globals.h"
#include "suite/procedure_registry.h"

namespace qrv {

namespace {

// The posted group the user picked in the posting picker's void mode; none when nothing was picked.
std::optional<GLTGRPPRecord> pickPostedCheck() {
    EntryValues& values = entryValues();
    values.VoidMode = 1;
    DECIMALVARIABLE.set(Dec<11, 2>(0));
    if (!ProcedureRegistry::instance().contains("BROWSEREVERSINGENTRIES")) {
        message("Picking a posted check is not available in this version of the ledger.", "Instant Check Void",
                Icon::Information);
        values.VoidMode = 0;
        return std::nullopt;
    }
    ProcedureRegistry::instance().call("BROWSEREVERSINGENTRIES");
    values.VoidMode = 0;
    const long long picked = DECIMALVARIABLE.get().value().toLong();
    DECIMALVARIABLE.set(Dec<11, 2>(0));
    if (picked <= 0 || picked > 65535) return std::nullopt;
    LocalRecord<GLTGRPPRecord> posted;
    posted.rec.GroupID = static_cast<uint16_t>(picked);
    if (posted.file().tryFetch("KEYGROUPID") != 0) return std::nullopt;
    return posted.rec;
}

bool voids(const GLTGRPPRecord& check, uint8_t instantCheck, const StrBase& number, const StrBase& account,
           const Decimal& amount) {
    return instantCheck && sameText(number.str(), check.CheckNumber.str()) &&
           sameText(account.str(), check.CheckAccount.str()) && amount == -check.CheckAmount.value();
}

// Whether a void of the check stands in a batch or in the posted ledger.
bool alreadyVoided(const GLTGRPPRecord& check) {
    LocalRecord<GLTRANSGROUPRecord> unposted;
    unposted.file().setRecordOrder();
    while (unposted.file().tryNext() == 0)
        if (voids(check, unposted.rec.INSTANTCHECK, unposted.rec.CheckNumber, unposted.rec.CHECKACCOUNT,
                  unposted.rec.CHECKAMOUNT.value()))
            return true;
    LocalRecord<GLTGRPPRecord> posted;
    posted.file().setRecordOrder();
    while (posted.file().tryNext() == 0)
        if (voids(check, posted.rec.InstantCheck, posted.rec.CheckNumber, posted.rec.CheckAccount,
                  posted.rec.CheckAmount.value()))
            return true;
    return false;
}

GLTRANSGROUPRecord voidGroupOf(const GLTGRPPRecord& check, uint16_t batchId) {
    GLTRANSGROUPRecord g;
    g.BATCHID = batchIdText(batchId);
    g.FISCALPERIOD = check.FiscalPeriod;
    g.FPLABEL = check.FPLabel;
    g.DATE = check.Date;
    g.JournalID = check.JournalID;
    g.INSTANTCHECK = check.InstantCheck;
    g.CheckNumber = check.CheckNumber;
    g.CHECKACCOUNT = check.CheckAccount;
    g.Payee1 = check.Payee1;
    g.PAYEE2 = check.Payee2;
    g.PAYEE3 = check.Payee3;
    g.PAYEE4 = check.Payee4;
    g.Payee5 = check.Payee5;
    g.EmployeeID = check.EmployeeID;
    g.CustomerID = check.CustomerID;
    g.VendorID = check.VendorID;
    g.CHECKPRINTED = check.CheckPrinted;
    g.CHECKAMOUNT = -check.CheckAmount.value();
    g.AUTOASSIGNJOURNAL = 1;
    g.Description = "Void of Check " + clip(check.CheckNumber.str());
    return g;
}

std::vector<GLTRANSRecord> postedLinesOf(uint16_t postedGroup) {
    std::vector<GLTRANSRecord> lines;
    LocalRecord<GLTRANSRecord> t;
    t.rec.GroupID = postedGroup;
    t.file().setAt("KEYGROUPID");
    while (t.file().tryNext() == 0 && t.rec.GroupID == postedGroup) lines.push_back(t.rec);
    return lines;
}

}  // namespace

bool voidInstantCheck(uint16_t batchId) {
    std::optional<GLTGRPPRecord> check = pickPostedCheck();
    if (!check) return false;
    if (alreadyVoided(*check)) {
        message("Check " + clip(check->CheckNumber.str()) + " on account " + clip(check->CheckAccount.str()) +
                    " has already been voided.",
                "Check Already Voided", Icon::Exclamation, Button::Ok, 0, true);
        return false;
    }
    return UnitOfWork({&GLTRANSGROUPRecord::descriptor(), &GLTRANSBRecord::descriptor()}, "Void")
        .run([&]() -> Result {
            LocalRecord<GLTRANSGROUPRecord> group;
            group.rec = voidGroupOf(*check, batchId);
            // The entry's number is held for its lines; the entry is added after them, with their totals.
            if (group.file().tryReserveAutoInc() != 0) return Result::fileError("Autoincrementing GLTransGroup");
            std::vector<JournalLine> added;
            int lineNumber = 0;
            LocalRecord<GLTRANSBRecord> line;
            for (const GLTRANSRecord& posted : postedLinesOf(check->GroupID)) {
                line.file().clearBuffer();
                if (!putJournalLine(reversalOf(posted, group.rec.GROUPID, ++lineNumber, group.rec.INSTANTCHECK != 0),
                                    line.rec))
                    return Result::failed("Posted line " + std::to_string(posted.RecordID) +
                                          " does not fit a journal entry's line.")
                        .report("Instant Check Void");
                if (line.file().tryInsert() != 0) return Result::fileError("Inserting GLTransB");
                added.push_back(journalLineOf(line.rec));
            }
            const EntryTotals totals = entryTotals(added);
            group.rec.DEBITS = totals.debits;
            group.rec.CREDITS = totals.credits;
            return Result::ofWrite(group.file().tryInsert(), "Inserting GLTransGroup");
        })
        .ok();
}

}  // namespace qrv
