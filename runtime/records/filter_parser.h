#pragma once
// The one parser of filter texts, the conditions that procedures build at run time:
//
//     GLT:FiscalPeriod>=1 and UPPER(GLT:AccountNumber)='1000' and (GLT:JournalID='A/P' or ...)
//     ((GLT:ClearedStatus='' OR GLT:ClearedStatus='N') AND (~GLR:CutoffDate OR ...))
//
// Grammar (keywords in any letter case):
//     or      := and { OR and }
//     and     := not { AND not }
//     not     := ( NOT | '~' ) not | compare
//     compare := concat [ ( '=' | '<>' | '~=' | NOT '=' | '<' | '<=' | '>' | '>=' ) concat ]
//     concat  := sum { '&' sum }
//     sum     := product { ( '+' | '-' ) product }
//     product := unary { ( '*' | '/' ) unary }
//     unary   := ( '-' | '+' ) unary | primary
//     primary := number | 'text' | name | FUNCTION '(' args ')' | '(' or ')'
// Text literals double a quote inside ('O''Brien'); numbers are plain decimals (dates are day
// numbers). A name "PRE:Field" is a field of one of the filter's files when its prefix is one of
// theirs, else a name of the Bindings. Functions: UPPER, CLIP, SUB(text,start,length), LEFT(text[,length]).
// The parser never pastes text into SQL: runtime/records/filter_sql.h compiles the tree with parameters.

#include <string>
#include <string_view>
#include <vector>

#include "runtime/records/filter_bindings.h"
#include "runtime/records/filter_expr.h"

namespace qrv {

inline constexpr const char* kNestedTooDeeply = "Filter nested more than 32 levels deep";

// Parses `text` over `files` and `names` (which may be null). Throws FilterError naming the
// position of the fault; a condition nested more than 32 levels deep is refused (kNestedTooDeeply)
// rather than left to fail in SQLite. Bound names are read once here to learn their type.
FilterExpr parseFilter(std::string_view text, std::vector<FilterFile> files, const Bindings* names);

// `value` as a quoted text literal for a filter text: 'O''Brien'. Procedures that build filter
// text quote every value they put in with this.
std::string quoteFilterText(std::string_view value);

}  // namespace qrv
