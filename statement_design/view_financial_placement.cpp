// Where an account is used: every line item, of every format, that holds the account in the GLMASTER
// buffer as a member; the account can be taken off the highlighted one.
#include "data/glmaster.h"
#include "data/glstmt.h"
#include "data/systems.h"
#include "runtime/records/local_record.h"
#include "runtime/records/unit_of_work.h"
#include "runtime/windows/message_box.h"
#include "runtime/values/text.h"
#include "runtime/windows/window_manager.h"
#include "statement_design/line_item_list.h"
#include "statement_design/line_item_members.h"
#include "statement_design/line_items.h"
#include "statement_design/statement_design_procedures.h"
#include "suite/services/procedure_registry.h"

namespace qrv {

namespace {

constexpr const char* kList = "?List";
// Matches the @s30 pictures of the first two columns; the type texts are short and are not cut.
constexpr size_t kColumnWidth = 30;

void buildPlacementViewWindow(Window& w) {
    w.prompt("?GLM:AccountNumber:Prompt", "Account:", {});
    // Both entries are bound to the GLMASTER buffer itself, so they are read-only to keep the view
    // from changing the account.
    w.entry("?GLM:AccountNumber", {}, GLM.AccountNumber, "@s12").readOnly().skip();
    w.prompt("?GLM:Description:Prompt", "Description:", {});
    w.entry("?GLM:Description", {}, GLM.Description, "@S30").readOnly().skip();
    w.string("?Explanation",
             "This list shows any instances of this Account in currently designed financial statements.", {});
    w.list(kList, {}).columns(
        {{"Statement", 120, "@s30"}, {"Line Item Description", 120, "@s30"}, {"Type", 80, "@s20"}});
    w.button("?Remove", "Remove Account from Highlighted Statement Line Item", {});
    w.button("?Close", "&Close", {});
}

// An item without a recognised kind is shown as a heading.
std::string typeText(const GLGROUPRecord& item) {
    switch (lineItemKind(item).value_or(LineItemKind::Heading)) {
        case LineItemKind::Heading: return "Heading";
        case LineItemKind::Master: return "Master";
        case LineItemKind::SingleAccount: return "Single";
        case LineItemKind::Total: return "Total";
        case LineItemKind::Consolidation: return "Consolidation";
    }
    return {};
}

// Gives an empty name when the format cannot be fetched, so the line item still gets its row.
std::string formatName(uint16_t format) {
    LocalRecord<GLSTMTRecord> f;
    f.rec.StatementID = format;
    return f.file().tryFetch("KEYSTATEMENTID") == 0 ? clip(f.rec.Description.str()) : std::string();
}

// Init keeps the account and fills the list before the window opens. Each row carries its line
// item's record, which is how a removal knows the item to work on; the list is then filled again.
class PlacementView : public WindowManager {
public:
    using WindowManager::WindowManager;

    int Init() override {
        ProcedureName = "ViewFinancialPlacement";
        if (int level = WindowManager::Init()) return level;
        // Later fills and removals go by this copy, not by the GLMASTER buffer.
        account_ = clip(GLM.AccountNumber.str());
        AddItem(window().id("?Close"), RequestCompleted);
        fill();
        Open();
        return Level::GoOn;
    }

    int TakeAccepted() override {
        if (window().field() == window().id("?Remove")) removeFromHighlighted();
        return WindowManager::TakeAccepted();
    }

private:
    // Makes one row per membership, so an item holding the account twice shows twice. A membership
    // whose line item cannot be read gets no row.
    void fill() {
        const std::optional<SYSTEMSRecord> setup = readSetupRecord();
        // Format names are looked up only when the set-up record exists and its flag is exactly 1;
        // otherwise every row gets the same fixed text.
        const bool several = setup && setup->MultipleStatements == 1;
        std::vector<LineItemList::Row> rows;
        for (const GLGRPMEMRecord& m : membersHoldingAccount(account_)) {
            const std::optional<GLGROUPRecord> item = readLineItem(m.GROUPID);
            if (!item) continue;
            const std::string statement = several ? formatName(item->StatementID) : std::string("Standard Statement");
            rows.push_back({*item, {clipTo(statement), clipTo(clip(item->Description.str())), typeText(*item)}, {}});
        }
        list_.fill(window()[kList], std::move(rows));
        window()[kList].selectRow(1);
        window().refresh();
    }
    // Positions count from 1: a 45-character description keeps characters 1 to 30.
    static std::string clipTo(const std::string& text) { return sub(text, 1, static_cast<long>(kColumnWidth)); }

    void removeFromHighlighted() {
        const std::optional<GLGROUPRecord> item = list_.highlighted(window()[kList]);
        if (!item) return;
        // Buttons count from 1, so 2 is Yes and the default, 1, is No; any other answer leaves the
        // memberships alone.
        if (message("Are you sure you want to remove this account from|the highlighted line item?", "Confirm Removal",
                    Icon::Question, "&No|&Yes", 1) != 2)
            return;
        // Only the memberships go: the account's GLM:GroupID and the line item itself stay as they are.
        std::vector<uint32_t> members;
        // Ids are gathered before anything is deleted, and duplicates are included: for account
        // 1000, an item with members 1000, 1000 and 2000 gives two ids.
        for (const GLGRPMEMRecord& m : membersOf(item->GROUPID))
            if (memberKind(m) == MemberKind::Account && sameText(clip(m.MemberAccount.str()), account_))
                members.push_back(m.RECORDID);
        (void)UnitOfWork({&GLGRPMEMRecord::descriptor()}, "Delete").run([&] {
            // The first failed deletion ends the loop and hands its result to the unit of work.
            for (uint32_t id : members)
                if (Result deleted = deleteMember(id); deleted.failed()) return deleted;
            return Result{};
        });
        // Runs whether or not the deletion succeeded, so the rows again come from the stored
        // memberships.
        fill();
    }

    std::string account_;
    LineItemList list_;
};

}  // namespace

// The caller must have the account in the GLMASTER buffer already; nothing here fetches it.
void ViewFinancialPlacement() {
    Window w("Financial Statement Connections", {0, 0, 340, 180});
    buildPlacementViewWindow(w);
    PlacementView manager(w);
    globalResponse() = manager.Run();
}

QRV_REGISTER_PROCEDURE("VIEWFINANCIALPLACEMENT", &ViewFinancialPlacement);

}  // namespace qrv
