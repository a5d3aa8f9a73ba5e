#pragma once
// The filter a designer report reads its data with: the definition's filter text as it stands,
// or, when it starts with "=", the value of the expression after it. The expression is worked out
// by the runtime's filter evaluator over the report's bound names and literals only: operators,
// comparisons and the text functions UPPER, CLIP, SUB and LEFT, nothing that reaches a file, a
// program or the system. It is bounded by the filter's length (1,024 characters) and its nesting
// (32 levels); a fault is told, and the filter then selects nothing ("0 = 1").

#include <optional>
#include <string>

#include "runtime/records/filter_bindings.h"

namespace qrv {

inline constexpr const char* kSelectNothing = "0 = 1";

struct DesignerFilter {
    std::string filter;  // what the view is given
    std::optional<std::string> error;  // why the expression could not be worked out
};

DesignerFilter designerFilter(const std::string& text, const Bindings& names);

}  // namespace qrv
