/*
 * Turns the limits of a proof-listing set into one line selection: a filter text with its values
 * bound beside it. A single builder gathers both, so the helper terms have to be made with the
 * builder whose selection is returned. The one-line check goes through that same selection, which
 * keeps the two answers alike.
 */
#include "reports/transactions/proof_line_limits.h"

#include "runtime/values/text.h"
#include "suite/services/limit_ranges.h"

namespace qrv {

namespace {

// The codes a line's journal code may be: every three characters running in the set's journal
// types, wherever they start.
std::string journalTypesTerm(const GLLIMITSRecord& s, LineSelectionBuilder& b) {
    // The codes overlap, as a window of three moves one character at a time: "G/JA/P" gives "G/J",
    // "/JA", "JA/" and "A/P". Both sides are put in upper case, so case does not matter.
    const std::string types = upper(s.JournalType.str());
    std::vector<std::string> codes;
    for (size_t at = 0; at + 3 <= types.size(); ++at)
        codes.push_back("UPPER(GLTB:JournalID)=" + b.bind(Value(types.substr(at, 3))));
    return b.anyOf(codes);
}

// A cost code made of zeros only is job income; a blank cost code (a line without a job) is not.
std::string incomeTerm(LineSelectionBuilder& b) {
    // One term for each length, from "0" up to the field's full width, since the comparison is
    // with the whole code.
    std::vector<std::string> codes;
    for (int zeros = 1; zeros <= decltype(GLTRANSBRecord::CostCode)::kWidth; ++zeros)
        codes.push_back("GLTB:CostCode=" + b.bind(Value(std::string(size_t(zeros), '0'))));
    return b.anyOf(codes);
}

}  // namespace

LineSelection proofLineSelection(const GLLIMITSRecord& s) {
    LineSelectionBuilder b;
    std::vector<std::vector<std::string>> clauses;
    if (s.SELECTEDFP) clauses.push_back(b.range("GLTB:FISCALPERIOD", periodRange(s), false));
    if (s.SELECTEDDATES) clauses.push_back(b.range("GLTB:TRANSDATE", dateRange(s), false));
    if (s.SELECTEDREF) clauses.push_back(b.range("GLTB:RECORDID", referenceRange(s), false));
    if (s.SELECTEDAMOUNTS) clauses.push_back(b.range("GLTB:AMOUNT", amountRange(s), false));
    if (s.SELECTEDACCOUNTS == 1) clauses.push_back(b.range("GLTB:AccountNumber", accountRange(s), true));
    if (s.NOJOBS) clauses.push_back({"~GLTB:JobID"});
    if (s.SELECTEDJOBS) {
        clauses.push_back(b.range("GLTB:JobID", jobRange(s), true));
        clauses.push_back(b.range("GLTB:CostCode", costCodeRange(s), true));
    }
    if (s.NOEQUIPMENT) clauses.push_back({"~GLTB:EquipmentID"});
    if (s.SELECTEDEQUIPMENT) {
        clauses.push_back(b.range("GLTB:EquipmentID", equipmentRange(s), true));
        clauses.push_back(b.range("GLTB:CostCategory", categoryRange(s), true));
    }
    if (!clip(s.JournalType.str()).empty()) clauses.push_back({journalTypesTerm(s, b)});
    if (s.SELECTEDJOURNALS) clauses.push_back(b.range("GLTB:JournalNo", journalNumberRange(s), false));
    // An unticked type is shut out by its letter; a choice without a letter adds no clause here.
    for (const CostTypeChoice& c : costTypeChoices())
        if (c.letter && !(s.*c.flag))
            clauses.push_back({"UPPER(GLTB:CostType)<>" + b.bind(Value(std::string(1, c.letter)))});
    // Income is told by the cost code and not by a type letter, hence a clause of its own.
    if (!s.TYPEINCOME) clauses.push_back({"not " + incomeTerm(b)});
    b.selection.text = joinedFilterClauses(clauses);
    // A member of a local is not moved by a plain return, so the move is spelled out.
    return std::move(b.selection);
}

bool proofLinePasses(const GLLIMITSRecord& s, const GLTRANSBRecord& l) {
    return LineCheck<GLTRANSBRecord>(proofLineSelection(s)).passes(l);
}

}  // namespace qrv
