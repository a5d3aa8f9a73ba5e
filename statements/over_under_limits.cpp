/*
 * Lets the user edit four fields of the shared GLL buffer through a Choices struct.
 * OverUnderLimits binds the controls to Choices, Init fills the drop lists and loads Choices from
 * the buffer, and Kill copies Choices back. The lists have to be filled before the stored
 * identifiers are looked up in them.
 */
#include "statements/over_under_limits.h"

#include "data/glstmt.h"
#include "frame/procedure_frame.h"
#include "ledger/kinds.h"
#include "runtime/records/local_record.h"
#include "runtime/values/text.h"
#include "runtime/windows/window_manager.h"
#include "statements/statement_options.h"
#include "suite/records/limits.h"

namespace qrv {

namespace {

struct Choices {
    uint8_t adjust = 0;
    std::string under, over, difference;  // line-item identifiers as text, blank for none
};

// The line items offered, each with its description and identifier: every one but headings and
// totals, of the set's format when the company keeps several.
void offerLineItems(Window& w, const CompanyStatementSetup& company, int format) {
    // The two vectors run in parallel: row n is what the list shows and stored n is the identifier
    // it yields, so both must be pushed together.
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> stored;
    LocalRecord<GLGROUPRecord> g;
    g.file().set("KeySortID");
    while (g.file().tryNext() == 0) {
        const std::optional<LineItemKind> kind = kindOf<LineItemKind>(g.rec.TYPE.str());
        // An empty optional equals neither kind, so a row whose TYPE gives no kind is still
        // offered.
        if (kind == LineItemKind::Heading || kind == LineItemKind::Total) continue;
        if (company.multipleStatements && g.rec.StatementID != format) continue;
        rows.push_back({clip(cutToChars(g.rec.Description.str(), 30)), std::to_string(g.rec.GROUPID)});
        stored.push_back(std::to_string(g.rec.GROUPID));
    }
    for (const char* list : {"?UnderBillings", "?OverBillings", "?Difference"}) w[list].itemsInColumns(rows, stored);
}

// Returns the identifier if the list holds it, otherwise blank. Items are numbered from 1, hence
// the inclusive upper bound. An identifier that is no longer offered therefore shows as no choice,
// and closing the window writes that blank to the buffer.
std::string offered(const Control& list, const std::string& id) {
    for (int item = 1; item <= static_cast<int>(list.itemTexts().size()); ++item)
        if (list.itemValue(item) == id) return id;
    return {};
}

class OverUnderWindow : public WindowManager {
public:
    OverUnderWindow(Window& w, Choices& c) : WindowManager(w), c_(c) {}

    int Init() override {
        ProcedureName = "OverUnderLimits";
        if (int level = WindowManager::Init()) return level;
        Window& w = window();
        OkControl = w.id("?OK");
        const CompanyStatementSetup company = readCompanyStatementSetup();
        // A set with format 0 is treated as format 1.
        offerLineItems(w, company, GLL.TYPEINCOME == 0 ? 1 : GLL.TYPEINCOME);
        c_.adjust = GLL.TYPEG != 0 ? 1 : 0;
        // Going through a number and back gives the text the same form as the stored identifiers,
        // which offered compares character by character.
        c_.under = offered(w["?UnderBillings"], std::to_string(lineItemOfText(GLL.AccountTo.str())));
        c_.over = offered(w["?OverBillings"], std::to_string(lineItemOfText(GLL.CostCodeTo.str())));
        c_.difference = offered(w["?Difference"], std::to_string(lineItemOfText(GLL.CostCodeFrom.str())));
        // The placement is open to change only when the window opens with the adjustment on.
        w["?PlacementGroup"].disable(c_.adjust == 0);
        w.displayAll();
        Open();
        // Set last, so that if the base Init stops the window early, Kill leaves the buffer alone
        // instead of overwriting it with empty Choices.
        opened_ = true;
        return Level::GoOn;
    }

    // However the window closes, by OK or by its close box, the buffer takes what it shows.
    int Kill() override {
        if (opened_) {
            GLL.TYPEG = c_.adjust;
            GLL.AccountTo = c_.under;
            GLL.CostCodeTo = c_.over;
            GLL.CostCodeFrom = c_.difference;
            // Cleared so that a second Kill does not write the buffer again.
            opened_ = false;
        }
        return WindowManager::Kill();
    }

private:
    Choices& c_;
    bool opened_ = false;
};

}  // namespace

void OverUnderLimits() {
    // Declared before the window and the manager so that it outlives both; the manager holds a
    // reference to it.
    Choices choices;
    Window w("Over/Under Billings", {});
    w.check("?GLL:TYPEG", "Include adjustments for Billings in Excess of Costs (Over Billings)", {}, choices.adjust);
    w.string("?TYPEG:Second", "and Costs in Excess of Billings (Under Billings)", {});
    const Control& g = w.group("?PlacementGroup", "Financial Statement Placement", {});
    w.string(
         "?PlacementText",
         "Indicate which financial statement line items will be used to reflect the Over and Under Billing figures.",
         {})
        .in(g);
    w.prompt("?UnderBillings:Prompt", "Under Billings (Asset):", {}).in(g);
    w.dropList("?UnderBillings", {}, choices.under).in(g);
    w.prompt("?OverBillings:Prompt", "Over Billings (Liability):", {}).in(g);
    w.dropList("?OverBillings", {}, choices.over).in(g);
    w.prompt("?Difference:Prompt", "Difference (Income Statement):", {}).in(g);
    w.dropList("?Difference", {}, choices.difference).in(g);
    w.button("?OK", "OK", {}).makeDefault();
    OverUnderWindow manager(w, choices);
    manager.Run();
}

}  // namespace qrv
