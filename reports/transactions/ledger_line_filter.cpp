#include "reports/transactions/ledger_line_filter.h"

#include "runtime/text.h"
#include "suite/limit_ranges.h"

namespace qrv {

std::string LedgerLineFilterBuilder::bind(Value v) {
    std::string name = "Lim" + std::to_string(filter.values.size() + 1);
    filter.values.push_back({name, std::move(v)});
    return name;
}

std::vector<std::string> LedgerLineFilterBuilder::range(const std::string& field, const LimitRange& r, bool text) {
    auto value = [&](const Value& v) { return bind(text ? Value(upper(clip(valueToString(v)))) : v); };
    const std::string lhs = text ? "UPPER(" + field + ")" : field;
    if (r.single()) return {lhs + "=" + value(*r.from)};
    std::vector<std::string> terms;
    if (r.from) terms.push_back(lhs + ">=" + value(*r.from));
    if (r.to) terms.push_back(lhs + "<=" + value(*r.to));
    return terms;
}

std::string LedgerLineFilterBuilder::anyOf(const std::vector<std::string>& alternatives) {
    if (alternatives.empty()) return "1=0";  // a list of nothing selects nothing
    std::string s = "(";
    for (size_t i = 0; i < alternatives.size(); ++i) s += (i ? " or " : "") + alternatives[i];
    return s + ")";
}

std::string joinedFilterClauses(const std::vector<std::vector<std::string>>& clauses) {
    std::string text;
    for (const auto& clause : clauses)
        for (const std::string& term : clause) text += (text.empty() ? "" : " and ") + term;
    return text;
}

void LedgerLineFilter::bindTo(Bindings& names) const {
    for (const auto& [name, value] : values) names.bind(name, [v = value] { return v; });
}

LedgerLineFilter ledgerLineFilter(const GLLIMITSRecord& s, const std::vector<std::string>& accountList,
                                  const std::optional<SYSTEMSRecord>& company, LedgerLineFilterOptions options) {
    LedgerLineFilterBuilder b;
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
    b.filter.key = "KEYRECORDID";
    for (Keyed& k : keyed) {
        if (!k.on) continue;
        b.filter.key = k.key;
        clauses.push_back(std::move(k.clause));
        k.clause.clear();
        break;
    }
    for (Keyed& k : keyed) clauses.push_back(std::move(k.clause));

    if (std::optional<std::string> dept = selectedDepartment(s, company)) {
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
        b.filter.needsAccount = true;
    }
    if (s.ADJUSTINGENTRIES) {
        clauses.push_back({"GLTP:AdjustingEntry=1"});
        b.filter.needsPostedEntry = true;
    }
    if (const std::vector<std::string> codes = journalCodes(s.JournalType.str()); !codes.empty()) {
        std::vector<std::string> terms;
        for (const std::string& code : codes) terms.push_back("UPPER(GLT:JournalID)=" + b.bind(Value(upper(code))));
        clauses.push_back({b.anyOf(terms)});
    }
    if (s.NOJOBS) clauses.push_back({"UPPER(GLT:SubsidiaryID)<>" + b.bind(Value(std::string("J")))});
    if (s.NOEQUIPMENT) clauses.push_back({"UPPER(GLT:SubsidiaryID)<>" + b.bind(Value(std::string("E")))});
    b.filter.text = joinedFilterClauses(clauses);
    return std::move(b.filter);
}

}  // namespace qrv
