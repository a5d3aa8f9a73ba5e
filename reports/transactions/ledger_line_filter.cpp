/*
 * Turns a limit set into the filter text, its bound values and the reading key. Ranges that have a
 * key of their own are gathered first in a fixed order; the first one switched on gives the key
 * and puts its clause in front. The conditions that never choose a key follow, and the clauses are
 * joined at the end. One builder collects the bound values and the flags that tell which joined
 * files the text names.
 */
#include "reports/transactions/ledger_line_filter.h"

#include "runtime/values/text.h"
#include "suite/services/limit_ranges.h"

namespace qrv {

LineSelection ledgerLineFilter(const GLLIMITSRecord& s, const std::vector<std::string>& accountList,
                               const std::optional<SYSTEMSRecord>& company, LedgerLineFilterOptions options) {
    LineSelectionBuilder b;
    const AccountChoice accounts = accountChoice(s);

    // The ranges that may choose the reading key, in that order.
    struct Keyed {
        bool on;
        const char* key;
        std::vector<std::string> clause;
    };
    std::vector<Keyed> keyed;
    keyed.push_back({s.SELECTEDFP != 0, "KEYFISCALPERIOD",
                     s.SELECTEDFP ? b.range("GLT:FiscalPeriod", periodRange(s), false) : std::vector<std::string>{}});
    std::vector<std::string> accountPiece;
    if (accounts == AccountChoice::Range) accountPiece = b.range("GLT:AccountNumber", accountRange(s), true);
    // A list too long for the text leaves this piece empty, yet its entry below stays on: the
    // account key is still chosen, and the caller has to drop the lines of unlisted accounts.
    if (accounts == AccountChoice::List && accountList.size() <= options.listedAccountsInText) {
        std::vector<std::string> terms;
        for (const std::string& a : accountList) terms.push_back("UPPER(GLT:AccountNumber)=" + b.bind(Value(upper(a))));
        accountPiece = {b.anyOf(terms)};
    }
    keyed.push_back({accounts != AccountChoice::All, "KEYACCOUNTNUMBER", accountPiece});
    keyed.push_back({s.SELECTEDDATES != 0, "KEYTRANSDATE",
                     s.SELECTEDDATES ? b.range("GLT:TransDate", dateRange(s), false) : std::vector<std::string>{}});
    keyed.push_back({s.SELECTEDREF != 0, "KEYRECORDID",
                     s.SELECTEDREF ? b.range("GLT:RecordID", referenceRange(s), false) : std::vector<std::string>{}});
    keyed.push_back(
        {s.SELECTEDJOURNALS != 0, "KEYJOURNALNO",
         s.SELECTEDJOURNALS ? b.range("GLT:JournalNo", journalNumberRange(s), false) : std::vector<std::string>{}});
    std::vector<std::string> jobPiece;
    if (s.SELECTEDJOBS) {
        jobPiece = b.range("GLT:JobID", jobRange(s), true);
        for (std::string& t : b.range("GLT:CostCode", costCodeRange(s), true)) jobPiece.push_back(std::move(t));
        // With every cost type ticked no condition is added, so lines of any subsidiary may pass.
        // Otherwise a line must belong to subsidiary J and match a ticked type; a choice without a
        // letter is matched by a cost code of ten zeros.
        if (!allCostTypesTicked(s)) {
            std::vector<std::string> types;
            for (const CostTypeChoice& c : costTypeChoices()) {
                if (!(s.*c.flag)) continue;
                if (c.letter) types.push_back("UPPER(GLT:CostType)=" + b.bind(Value(std::string(1, c.letter))));
                else types.push_back("UPPER(GLT:CostCode)=" + b.bind(Value(std::string("0000000000"))));
            }
            jobPiece.push_back("(UPPER(GLT:SubsidiaryID)=" + b.bind(Value(std::string("J"))) + " and " +
                               b.anyOf(types) + ")");
        }
    }
    keyed.push_back({s.SELECTEDJOBS != 0, "KEYJOBID", jobPiece});

    std::vector<std::vector<std::string>> clauses;
    b.selection.key = "KEYRECORDID";
    // With periods and accounts off but dates and jobs on, the key is KEYTRANSDATE and the date
    // clause comes before the job clause. With no range on, KEYRECORDID stays.
    for (Keyed& k : keyed) {
        if (!k.on) continue;
        b.selection.key = k.key;
        clauses.push_back(std::move(k.clause));
        // A moved-from vector has no promised content; clearing it keeps the loop below from
        // adding the clause twice.
        k.clause.clear();
        break;
    }
    for (Keyed& k : keyed) clauses.push_back(std::move(k.clause));

    if (std::optional<std::string> dept = selectedDepartment(s, company)) {
        // Both dereferences rely on selectedDepartment() giving a value only when the company and
        // its department segment exist. A segment at 5 of length 2 reads as
        // SUB(GLT:AccountNumber,5,2).
        const SegmentRange seg = *departmentSegmentRange(accountNumberLayout(*company));
        clauses.push_back({"SUB(GLT:AccountNumber," + std::to_string(seg.start) + "," + std::to_string(seg.length) +
                           ")=" + b.bind(Value(*dept))});
    }
    if (s.SELECTEDAMOUNTS) clauses.push_back(b.range("GLT:Amount", amountRange(s), false));
    if (s.SELECTEDEQUIPMENT && !s.NOEQUIPMENT) {
        clauses.push_back(b.range("GLT:EquipmentID", equipmentRange(s), true));
        clauses.push_back(b.range("GLT:CostCategory", categoryRange(s), true));
    }
    if (s.TRIALBALTYPE == "J" || s.TRIALBALTYPE == "E")
        clauses.push_back({"UPPER(GLT:SubsidiaryID)=" + b.bind(Value(upper(s.TRIALBALTYPE.str())))});
    if (s.SKIPINACTIVE) {
        clauses.push_back({"GLM:Active=1"});
        // count() joins the account file only when this is set, so a clause that names GLM must
        // set it. The same holds for GLTP and needsPostedEntry below.
        b.selection.needsAccount = true;
    }
    if (s.ADJUSTINGENTRIES) {
        clauses.push_back({"GLTP:AdjustingEntry=1"});
        b.selection.needsPostedEntry = true;
    }
    if (const std::vector<std::string> codes = journalCodes(s.JournalType.str()); !codes.empty()) {
        std::vector<std::string> terms;
        for (const std::string& code : codes) terms.push_back("UPPER(GLT:JournalID)=" + b.bind(Value(upper(code))));
        clauses.push_back({b.anyOf(terms)});
    }
    if (s.NOJOBS) clauses.push_back({"UPPER(GLT:SubsidiaryID)<>" + b.bind(Value(std::string("J")))});
    if (s.NOEQUIPMENT) clauses.push_back({"UPPER(GLT:SubsidiaryID)<>" + b.bind(Value(std::string("E")))});
    b.selection.text = joinedFilterClauses(clauses);
    // The move is needed because a member of a local object is not moved on return by itself.
    return std::move(b.selection);
}

}  // namespace qrv
