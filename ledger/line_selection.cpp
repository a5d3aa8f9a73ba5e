/*
 * Builds filter text in which values appear only as numbered names, kept beside the text in the
 * same selection. The names are unique within one builder only, so clauses from two builders must
 * not be joined: both start at Lim1.
 */
#include "ledger/line_selection.h"

#include "runtime/values/text.h"

namespace qrv {

std::string LineSelectionBuilder::bind(Value v) {
    std::string name = "Lim" + std::to_string(selection.values.size() + 1);
    selection.values.push_back({name, std::move(v)});
    return name;
}

// Two open bounds give no terms and so no restriction. On a new builder, 10 to 20 gives >=Lim1 and
// <=Lim2.
std::vector<std::string> LineSelectionBuilder::range(const std::string& field, const LimitRange& r, bool text) {
    auto value = [&](const Value& v) { return bind(text ? Value(upper(clip(valueToString(v)))) : v); };
    const std::string lhs = text ? "UPPER(" + field + ")" : field;
    if (r.single()) return {lhs + "=" + value(*r.from)};
    std::vector<std::string> terms;
    if (r.from) terms.push_back(lhs + ">=" + value(*r.from));
    if (r.to) terms.push_back(lhs + "<=" + value(*r.to));
    return terms;
}

std::string LineSelectionBuilder::anyOf(const std::vector<std::string>& alternatives) {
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

void LineSelection::bindTo(Bindings& names) const {
    // Each binding holds its own copy of the value, so it does not depend on the selection staying
    // alive.
    for (const auto& [name, value] : values) names.bind(name, [v = value] { return v; });
}

}  // namespace qrv
