/*
 * Builds the controls over whatever fields the caller binds, so forms on different records share
 * one layout and one set of stored values. The overloads that take only the window pass GLG's own
 * fields and forward to the general ones. The bound fields are references, so the record behind
 * them must outlive their use.
 */
#include "statement_design/line_item_window.h"

#include <string>

#include "data/glstmt.h"
#include "ledger/kinds.h"
#include "runtime/windows/window.h"

namespace qrv {

namespace {

LineItemPropertyFields glgFields() {
    return {"GLG", GLG.HEADINGTYPE, GLG.CREDITDEBIT, GLG.INDENT, GLG.STATEMENTSTART, GLG.FONT};
}

// Only equates of bound fields carry the prefix; the radio buttons, the group and the cash-flow
// controls have fixed names in every form.
std::string equateOf(const LineItemPropertyFields& f, const char* field) { return "?" + f.prefix + ":" + field; }

}  // namespace

void addHeadingTypes(Window& w, const LineItemPropertyFields& f) {
    Control& heading = w.option(equateOf(f, "HEADINGTYPE"), "", {}, f.headingType);
    w.radio(heading, "?HeadingType:Centered", "Centered", {}, std::string(letterOf(HeadingKind::Centered)));
    w.radio(heading, "?HeadingType:Left", "Left", {}, std::string(letterOf(HeadingKind::Left)));
    w.radio(heading, "?HeadingType:Page", "Page Heading", {}, std::string(letterOf(HeadingKind::Page)));
}

void addGeneralProperties(Window& w, const LineItemPropertyFields& f, const char* statementStart,
                          CashFlowChoice cashFlow) {
    const Control& general = w.group("?GeneralProperties", "General Properties", {});
    Control& side = w.option(equateOf(f, "CREDITDEBIT"), "", {}, f.creditDebit).in(general);
    // Each radio button stores its letter in the field, not its caption, so a caption can be
    // reworded without changing saved data.
    w.radio(side, "?CreditDebit:Credit", "Printed Balance is Usually a Credit Amount", {},
            std::string(letterOf(DebitCredit::Credit)));
    w.radio(side, "?CreditDebit:Debit", "Printed Balance is Usually a Debit Amount", {},
            std::string(letterOf(DebitCredit::Debit)));
    w.prompt(equateOf(f, "INDENT:Prompt"), "Indent Total", {}).in(general);
    w.spin(equateOf(f, "INDENT"), {}, f.indent, "@n6").range(0, 9).in(general);
    w.prompt("?Tabs", "Tabs", {}).in(general);
    w.check(equateOf(f, "STATEMENTSTART"), statementStart, {}, f.statementStart).in(general);
    // The font field is a letter, so the box needs its two values named, unlike the numeric
    // first-income box above.
    w.check(equateOf(f, "FONT"), "Print in Large Font (Report Heading)", {}, f.font)
        .values(std::string(letterOf(HeadingFont::Large)), std::string(letterOf(HeadingFont::Normal)))
        .in(general);
    // With None the cash-flow equates don't exist in the window, so such a form must not look them
    // up.
    if (cashFlow == CashFlowChoice::None) return;
    w.prompt("?GLCF:Description:Prompt", "Cash Flow Category:", {}).in(general);
    w.entry("?GLCF:Description", {}, GLCF.Description, "@s50").readOnly().skip().in(general);
    w.button("?CashFlow", "...", {}).tip("Assign a Cash Flow Category").in(general);
    // Removable adds this button to the assigning one; it doesn't replace it.
    if (cashFlow == CashFlowChoice::Removable)
        w.button("?RemoveCashFlow", "", {}).icon("cross.ico").tip("Remove Cash Flow Category").in(general);
}

void addHeadingTypes(Window& w) { addHeadingTypes(w, glgFields()); }

// The flag can't ask for None, so a form over GLG always shows the category.
void addGeneralProperties(Window& w, const char* statementStart, bool removableCategory) {
    addGeneralProperties(w, glgFields(), statementStart,
                         removableCategory ? CashFlowChoice::Removable : CashFlowChoice::Assignable);
}

}  // namespace qrv
