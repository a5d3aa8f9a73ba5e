/*
 * Builds a printable check from a stored instant check entry and answers the print requests
 * through the global response. PrintAPChecks takes the entry number from REPORTFILTER, has
 * instantCheckToPrint read the entry and its lines, and hands the result to the printer. A number
 * that does not fit, a missing entry and a print that does not go through all end as
 * RequestCancelled.
 */
#include "batches/instant_check_printing.h"

#include "ledger/kinds.h"
#include "batches/record_reads.h"
#include "data/gltrans.h"
#include "data/systems.h"
#include "runtime/values/checked_narrow.h"
#include "runtime/records/local_record.h"
#include "runtime/values/text.h"
#include "runtime/windows/window_request.h"
#include "suite/services/call_globals.h"
#include "suite/services/session_globals.h"
#include "suite/services/procedure_registry.h"

namespace qrv {

std::optional<CheckToPrint> instantCheckToPrint(uint16_t groupId) {
    auto group = readRecord<GLTRANSGROUPRecord>("KEYGROUPID", [&](GLTRANSGROUPRecord& g) { g.GROUPID = groupId; });
    if (!group) return std::nullopt;
    CheckToPrint check;
    // Without a setup record the check is still built, with its company fields left as they were
    // made.
    if (auto setup = readSetupRecord()) {
        check.companyName = setup->COMPANYNAME.str();
        check.companyAddress = setup->ADDRESS1.str();
        check.companyCity = clip(setup->City.str()) + ", " + setup->State.str() + "  " + setup->Zip.str();
    }
    // All four payee lines are passed on, blank ones too, so payee has four rows.
    for (const StrBase* line : {&group->Payee1, &group->PAYEE2, &group->PAYEE3, &group->PAYEE4})
        check.payee.push_back(line->str());
    check.amount = group->CHECKAMOUNT.value();
    check.date = group->DATE;
    check.checkNumber = group->CheckNumber.str();
    check.account = group->CHECKACCOUNT.str();
    check.memo = group->Description.str();
    LocalRecord<GLTRANSBRecord> line;
    line.rec.GROUPID = groupId;
    line.file().setAt("KEYGROUPID");
    while (line.file().tryNext() == 0 && line.rec.GROUPID == groupId) {
        if (!line.rec.CheckNo.empty()) continue;  // the bank line
        // Credits are shown negative on the stub: a debit of 80.00 and a credit of 10.00 appear as
        // 80.00 and -10.00. A side that kindOf does not read as a credit keeps its sign.
        const bool credit = kindOf<DebitCredit>(line.rec.CREDITDEBIT.str()) == DebitCredit::Credit;
        check.stub.push_back({line.rec.AccountNumber.str(), line.rec.Description.str(),
                              credit ? -line.rec.AMOUNT.value() : line.rec.AMOUNT.value()});
    }
    return check;
}

void PrintAPChecks() {
    // The entry number must fit sixteen bits: "70000" gives no group, and 0 is turned away on the
    // next line.
    const std::optional<uint16_t> group =
        narrowed<uint16_t>(Decimal::fromString(clip(REPORTFILTER.get().str())).toLong());
    std::optional<CheckToPrint> check = group && *group > 0 ? instantCheckToPrint(*group) : std::nullopt;
    globalResponse() = check && printCheck(*check) ? RequestCompleted : RequestCancelled;
}

void PrintAlignmentAPCheck() { globalResponse() = printAlignmentCheck() ? RequestCompleted : RequestCancelled; }

QRV_REGISTER_PROCEDURE("PRINTAPCHECKS", &PrintAPChecks);
QRV_REGISTER_PROCEDURE("PRINTALIGNMENTAPCHECK", &PrintAlignmentAPCheck);

}  // namespace qrv
