#pragma once
// The controls the line-item forms show alike: the heading type, and the group of general
// properties (credit or debit, indent, first income-statement item, large font, and in the
// single-company forms the cash-flow category). The single-company forms bind them to GLG; the
// multi-company form to its own line-item record under its own prefix.

#include <cstdint>
#include <string>

#include "runtime/values/field_types.h"

namespace qrv {

class Window;

// The fields the controls edit, and the prefix of their equates ("GLG" gives "?GLG:INDENT").
struct LineItemPropertyFields {
    std::string prefix;
    Str<1>& headingType;
    Str<1>& creditDebit;
    int16_t& indent;
    uint8_t& statementStart;
    Str<1>& font;
};

enum class CashFlowChoice { None, Assignable, Removable };

void addHeadingTypes(Window& w, const LineItemPropertyFields& fields);
// `statementStart`: the caption of the first-income-item box.
void addGeneralProperties(Window& w, const LineItemPropertyFields& fields, const char* statementStart,
                          CashFlowChoice cashFlow);

// The same over GLG; `removableCategory`: a button takes the cash-flow category off.
void addHeadingTypes(Window& w);
void addGeneralProperties(Window& w, const char* statementStart, bool removableCategory);

}  // namespace qrv
