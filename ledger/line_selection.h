#pragma once
// What a saved limit set selects of the ledger's lines, in one form for both ways of reading them:
// a filter text whose every value is a bound name ("GLT:FiscalPeriod>=Lim1 and ..."), never a typed
// text, which a view compiles to SQL; and `LineCheck`, the same text evaluated over a line already
// read. Each report builds its selection from its set with `LineSelectionBuilder`, choosing which
// of the set's limits apply to it.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "runtime/records/filter_bindings.h"
#include "runtime/records/filter_eval.h"
#include "runtime/records/filter_parser.h"
#include "suite/services/limit_ranges.h"

namespace qrv {

struct LineSelection {
    std::string text;  // "" selects every line
    std::vector<std::pair<std::string, Value>> values;  // the bound names of the text
    std::string key;  // the key to read the lines in
    bool needsAccount = false;  // the text names the joined account's fields (GLM)
    bool needsPostedEntry = false;  // ... the joined posted entry's (GLTP)
    void bindTo(Bindings& names) const;
};

// Builds a selection's text with every value a bound name: "GLT:Amount>=Lim1".
class LineSelectionBuilder {
public:
    // A new bound name for the value.
    std::string bind(Value v);
    // "F=Lim" for equal bounds, else "F>=Lim" and "F<=Lim" for the bounds that are not open; a text
    // field compares in capitals.
    std::vector<std::string> range(const std::string& field, const LimitRange& r, bool text);
    // The alternatives joined by "or" ("1=0" for none: a list of nothing selects nothing).
    std::string anyOf(const std::vector<std::string>& alternatives);

    LineSelection selection;
};

// The clauses' terms joined by "and".
std::string joinedFilterClauses(const std::vector<std::vector<std::string>>& clauses);

// Whether a line of record type R passes a selection that names only that record's fields.
template <class R>
class LineCheck {
public:
    explicit LineCheck(const LineSelection& s) : line_(std::make_unique<R>()) {
        s.bindTo(names_);
        expr_ = parseFilter(s.text, {{&R::descriptor(), line_.get()}}, &names_);
    }
    bool passes(const R& line) {
        *line_ = line;
        return filterMatches(expr_);
    }

private:
    std::unique_ptr<R> line_;  // the buffer the parsed text reads
    Bindings names_;
    FilterExpr expr_;
};

}  // namespace qrv
