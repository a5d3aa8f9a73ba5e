/*
 * Makes a view's filter from a definition's text: plain text goes through untouched, and a fault
 * in an expression comes back as an error beside a filter that selects nothing.
 */
#include "frame/designer/designer_filter.h"

#include "frame/designer/report_definition.h"
#include "runtime/records/filter_eval.h"
#include "runtime/records/filter_parser.h"

namespace qrv {

DesignerFilter designerFilter(const std::string& text, const Bindings& names) {
    if (text.empty() || text[0] != '=') return {text, std::nullopt};
    // The "=" counts towards the limit, leaving 1023 characters for the expression itself.
    if (text.size() > kMaxExpression) return {kSelectNothing, "The filter expression is longer than 1024 characters"};
    try {
        const FilterExpr expr = parseFilter(std::string_view(text).substr(1), {}, &names);
        if (expr.empty()) return {kSelectNothing, "The filter expression is empty"};
        const Value v = evaluateFilter(*expr.root, {});
        std::string filter = valueToString(v);
        // The value has its own limit, four times that of the expression: 4096 characters.
        if (filter.size() > 4 * kMaxExpression) return {kSelectNothing, "The filter the expression makes is too long"};
        return {std::move(filter), std::nullopt};
    } catch (const FilterError& e) {
        return {kSelectNothing, e.message() + " (at character " + std::to_string(e.position() + 1) + ")"};
    }
}

}  // namespace qrv
