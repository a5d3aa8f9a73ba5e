#include "statement_design/line_item_window.h"

#include <string>

#include "data/glstmt.h"
#include "ledger/kinds.h"
#include "runtime/window.h"

namespace qrv {

void addHeadingTypes(Window& w) {
    Control& heading = w.option("?GLG:HEADINGTYPE", "Heading Type", {}, GLG.HEADINGTYPE);
    w.radio(heading, "?HeadingType:Centered", "Centered", {}, std::string(letterOf(HeadingKind::Centered)));
    w.radio(heading, "?HeadingType:Left", "Left", {}, std::string(letterOf(HeadingKind::Left)));
    w.radio(heading, "?HeadingType:Page", "Page Heading", {}, std::string(letterOf(HeadingKind::Page)));
}

void addGeneralProperties(Window& w, const char* statementStart, bool removableCategory) {
    const Control& general = w.group("?GeneralProperties", "General Properties", {});
    Control& side = w.option("?GLG:CREDITDEBIT", "", {}, GLG.CREDITDEBIT).in(general);
    w.radio(side, "?CreditDebit:Credit", "Printed Balance is Usually a Credit Amount", {}, std::string(letterOf(DebitCredit::Credit)));
    w.radio(side, "?CreditDebit:Debit", "Printed Balance is Usually a Debit Amount", {}, std::string(letterOf(DebitCredit::Debit)));
    w.prompt("?GLG:INDENT:Prompt", "Indent Total", {}).in(general);
    w.spin("?GLG:INDENT", {}, GLG.INDENT, "@n6").range(0, 9).in(general);
    w.prompt("?Tabs", "Tabs", {}).in(general);
    w.check("?GLG:STATEMENTSTART", statementStart, {}, GLG.STATEMENTSTART).in(general);
    w.check("?GLG:FONT", "Print in Large Font (Report Heading)", {}, GLG.FONT)
        .values(std::string(letterOf(HeadingFont::Large)), std::string(letterOf(HeadingFont::Normal)))
        .in(general);
    w.prompt("?GLCF:Description:Prompt", "Cash Flow Category:", {}).in(general);
    w.entry("?GLCF:Description", {}, GLCF.Description, "@s50").readOnly().skip().in(general);
    w.button("?CashFlow", "...", {}).tip("Assign a Cash Flow Category").in(general);
    if (removableCategory) w.button("?RemoveCashFlow", "", {}).icon("cross.ico").tip("Remove Cash Flow Category").in(general);
}

}  // namespace qrv
