#pragma once
// The "Statement Format" drop list of the balance reports' limit-set forms: the formats a set may
// choose (reports/balances/statement_format_choice.h) by description, storing the chosen format's
// identifier into a field of the set; shown only when the company keeps several formats. The list has
// no blank row: a set without a format (0) shows none chosen.

#include "runtime/windows/window.h"

namespace qrv {

// Fills the list `equate` and shows it (and `prompt`, when given) when the company keeps several
// formats; answers whether it is shown. `oneByte`: the field keeps formats 1 to 255 only.
bool showStatementFormats(Window& w, const char* equate, const char* prompt, bool singleCompanyOnly,
                          bool oneByte = true);

}  // namespace qrv
