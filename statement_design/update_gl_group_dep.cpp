// The form of one line item of the departmental designer: its kind, texts and department, and its
// members — the accounts of a single or master account, the line items of a total, and for an item
// of the consolidated department "CON" the department items it gathers — written the moment they are
// added or removed. An account of another department is added only when the user says so.
#include <memory>
#include <set>

#include "data/glmaster.h"
#include "data/glstmt.h"
#include "frame/procedure_frame.h"
#include "ledger/account_number.h"
#include "runtime/records/local_record.h"
#include "runtime/windows/message_box.h"
#include "runtime/values/text.h"
#include "runtime/records/unit_of_work.h"
#include "statement_design/department_id.h"
#include "statement_design/design_state.h"
#include "statement_design/line_item_editing.h"
#include "statement_design/line_item_form.h"
#include "statement_design/line_item_list.h"
#include "statement_design/line_item_members.h"
#include "statement_design/line_item_rules.h"
#include "statement_design/line_item_window.h"
#include "statement_design/line_items.h"
#include "statement_design/statement_design_procedures.h"
#include "suite/services/procedure_registry.h"

namespace qrv {

namespace {

// Edits one line item and lets the user build its membership from lists of accounts and other
// items. GLG holds the item, and its kind and department decide which lists, entries and buttons
// are in use. When either is changed, refreshLists reads offers and members again and layOut shows
// the controls that fit. The add and remove methods turn a highlighted row into a record through
// vectors kept in step with the lists, so a list and its vector must be rebuilt together.
constexpr std::string_view kGroupDepFormHelpTopic =
    "html/GL_Design_Financial_Statements.htm#gl_insert_or_change_a_financial_statement_line_item";
constexpr std::string_view kSingleAccountPrompt =
    "(Line Item will display G/L Account Description on Financial Statement)";
constexpr const char* kMissingDepartment =
    "If this is an income statement line item, it must have |either a Department ID or a check in the 'Include This "
    "|Item on All Departments' box.||If this is an income statement line item, please press |Cancel and remedy the "
    "situation.  If this is a balance |sheet account, ignore this message and press Continue.";

// The department name shown beside the ID. It is looked up for display and is no part of the line
// item record.
struct FormFields {
    Str<30> departmentName;
};

std::string letter(LineItemKind k) { return std::string(letterOf(k)); }

// The member lists have their height, not their place: they are laid out with the other controls.
constexpr Rect kMemberList{0, 0, 0, LineItemForm::kMemberListHeight};

// Creates the controls for every kind of item at once, even those that exclude each other; layOut
// later shows the ones that fit. The rectangles are left empty or hold only a height, as the
// places are worked out elsewhere.
void buildWindow(Window& w, FormFields& f) {
    // The radios store the letter of a kind in GLG.TYPE, and lineItemKind reads the kind back from
    // the record.
    Control& type = w.option("?GLG:TYPE", "Line Item Type", {}, GLG.TYPE);
    w.radio(type, "?Type:Heading", "&Heading", {}, letter(LineItemKind::Heading));
    w.radio(type, "?Type:Single", "&Single Account", {}, letter(LineItemKind::SingleAccount));
    w.radio(type, "?Type:Master", "&Master Account", {}, letter(LineItemKind::Master));
    w.radio(type, "?Type:Total", "&Total", {}, letter(LineItemKind::Total));
    w.radio(type, "?Type:Consolidation", "&Consolidation", {}, letter(LineItemKind::Consolidation)).hide();
    // The kind, the heading type and the general properties stand side by side.
    addHeadingTypes(w);
    addGeneralProperties(w, "This is the First Item on the Income Statement", false);
    // This entry and the two further description entries edit the same GLG.Description. At most
    // one is shown: this one for a heading, the second for a master account or a consolidation,
    // the third for a total. A single account shows a prompt instead.
    w.entry("?GLG:Description", {}, GLG.Description, "@s40").tip("Description of Financial Statement Grouping Code");
    w.string("?SinglePrompt", std::string(kSingleAccountPrompt), {});
    w.entry("?GLG:Description:2", {}, GLG.Description, "@s40").tip("Description of Financial Statement Grouping Code");
    w.entry("?GLG:Description:3", {}, GLG.Description, "@s40").tip("Description of Financial Statement Grouping Code");
    w.prompt("?GLG:AccountNumber:Prompt", "Account Number (Display Only)", {});
    w.entry("?GLG:AccountNumber", {}, GLG.AccountNumber, "@s12").readOnly();

    const Control& departments = w.group("?Departments", "Departments", {});
    w.prompt("?GLG:DepartmentID:Prompt", "Department", {}).in(departments);
    w.entry("?GLG:DepartmentID", {}, GLG.DepartmentID, "@s5").in(departments);
    w.button("?LookupDepartment", "...", {}).in(departments);
    w.entry("?DepartmentDescription", {}, f.departmentName, "@s30").readOnly().skip().in(departments);
    w.check("?GLG:PrintAllDepartments", "Include This Item on All Departments", {}, GLG.PrintAllDepartments)
        .in(departments);

    const Control& included = w.group(
        "?IncludeGroup", "Included Items for Single Accounts, Master Accounts, Totals, and Consolidated Statement", {});
    const Control& available = w.panel("?Available", {}).in(included);
    w.list("?AccountList", kMemberList).columns({{"Available G/L Accounts", 150}}).in(available);
    w.button("?AddAccount", "Add >", {}).tip("Add Highlighted Item to List of Included Items").in(available);
    w.list("?ItemList", kMemberList)
        .columns(underHeading("Available Line Items", {{"Description", 120}, {"Type", 36}, {"Dep.", 24}}))
        .in(available);
    w.button("?AddItem", "Add >", {}).tip("Add Highlighted Item to List of Included Items").in(available);
    w.button("?AddDepMem", "Add >", {}).tip("Add Highlighted Item to List of Included Items").in(available).hide();
    const Control& chosen = w.panel("?Included", {}).in(included);
    w.list("?IncludedList", kMemberList)
        .columns(underHeading("Included Accounts/Items", {{"Description", 150}, {"Type", 30}, {"Dep.", 24}}))
        .in(chosen);
    w.list("?DepMemberList", kMemberList)
        .columns(underHeading("Items Included in this Consolidated Line Item",
                              {{"Description", 150}, {"Type", 30}, {"Dep.", 24}}))
        .in(chosen)
        .hide();
    w.button("?Remove", "< Remove", {}).tip("Remove Highlighted Item from List of Included Items").in(chosen);
    w.button("?RemoveAll", "<< Remove All", {}).tip("Remove All Included Items").in(chosen);

    addLineItemFormButtons(w);
}

// How a line item is named among members and offers: "1000 - Cash" for an item with an account.
std::vector<std::string> itemCells(const GLGROUPRecord& g, bool consolidatedOffer = false) {
    // The result has three cells in the order of the list columns: text, kind and department. A
    // total shows its description alone, even if it has an account number.
    const std::string account = clip(g.AccountNumber.str());
    const std::string text = lineItemKind(g) != LineItemKind::Total && !account.empty()
                                 ? account + " - " + clip(g.Description.str())
                                 : clip(g.Description.str());
    std::string kind = memberKindText(g);
    // Among the offers to a consolidation, "Account" is put in brackets; other kinds keep their
    // text.
    if (consolidatedOffer && kind == "Account") kind = "(Account)";
    return {text, kind, g.PrintAllDepartments == 1 ? std::string("All") : clip(g.DepartmentID.str())};
}

// Handles two sorts of membership: ordinary members in GLGRPMEM rows and, for the consolidated
// department, gathered items in GLDEPMEM rows. Both are loaded at each refresh, and consolidated()
// decides which of them is shown and which one a single removal works on.
class DepartmentalLineItemForm : public LineItemForm {
public:
    DepartmentalLineItemForm(Window& w, FormFields& f)
        : LineItemForm(w, {.procedureName = "UpdateGLGroupDep", .helpTopic = kGroupDepFormHelpTopic}), f_(f) {}

    // Opens and primes the item through the base class before anything here reads GLG. A nonzero
    // level from openItem, or false from primeItem, ends the setup before the lists are bound to
    // their models.
    int Init() override {
        if (int level = openItem({{"?GLG:DepartmentID", 13}, {"?GLG:PrintAllDepartments", 14}})) return level;
        Window& w = window();
        if (ProcedureFrame* frame = ProcedureFrame::of(*this))
            frame->rememberEntries(w.id("?GLG:DepartmentID"), "GLG:DepartmentID");
        if (!primeItem()) return Level::DealtWith;
        // With no stored layout a default one is used. Where a layout has no department segment,
        // departmentAgrees asks no questions.
        layout_ = storedAccountNumberLayout().value_or(AccountNumberLayout{});
        if (GLG.PrintAllDepartments == 1) GLG.DepartmentID = "";  // an item of all departments has none
        showDepartmentName();
        // The window gets pointers to the models, so refreshLists has to empty and refill these
        // same objects.
        for (auto [list, model] : {std::pair{"?AccountList", &accounts_},
                                   {"?ItemList", &items_},
                                   {"?IncludedList", &included_},
                                   {"?DepMemberList", &gathered_}})
            w[list].rows(model);
        takeDesignerHeight({"?AccountList", "?ItemList", "?IncludedList", "?DepMemberList"});
        return showItem();
    }

    // A new item takes the place the designer made free after the highlighted item, else the one the
    // numbering gives (one above the highest in the file).
    void PrimeFields() override {
        GLG.HEADINGTYPE = std::string(letterOf(HeadingKind::Centered));
        GLG.StatementID = CurrentFormat.load();
        GLG.CREDITDEBIT = NewItemCreditDebit.get();
        // 0 stands for no place given, and SortID then keeps the value it already has.
        if (NewItemSortID.load() != 0) GLG.SortID = NewItemSortID.load();
        // The name is not a field of GLG, so it has to be emptied separately.
        f_.departmentName = "";
    }

    // The two lists of what the item includes sort by a column heading clicked; the included list's
    // descriptions compare without regard to letter case.
    int TakeFieldEvent() override {
        Window& w = window();
        const int column = w.event().column;
        // Only columns 1 to 3 are let through, because the sorting uses column - 1 as an index
        // into the three cells of a row.
        if (w.eventCode() == Ev::HeaderPressed && column >= 1 && column <= 3) {
            if (w.field() == w.id("?IncludedList")) includedSort_.clicked(column);
            else if (w.field() == w.id("?DepMemberList")) gatheredSort_.clicked(column);
            else return LineItemForm::TakeFieldEvent();
            // The click has only recorded the column; the new order appears when the lists are
            // built again.
            refreshLists();
            return Level::DealtWith;
        }
        return LineItemForm::TakeFieldEvent();
    }

    // Most branches do their work and then go on to the base class. An accepted department returns
    // its own level, since an ID that was turned down must keep the cursor on its field. A double
    // click in a list does the work of the button that goes with it, so in the item list it
    // gathers for the consolidated department and adds a member otherwise.
    int TakeAccepted() override {
        Window& w = window();
        const int field = w.field();
        if (field == w.id("?GLG:TYPE")) {
            // Another kind brings other offers, so the items held back are let in again. This has
            // to come before refreshLists, which leaves out whatever is still in the set.
            gatheredSinceRebuild_.clear();
            refreshLists();
            layOut();
        } else if (field == w.id("?GLG:HEADINGTYPE")) layOut();
        else if (field == w.id("?GLG:DepartmentID") && !AcceptAll) return acceptDepartment();
        else if (field == w.id("?LookupDepartment")) lookUpDepartment();
        else if (field == w.id("?GLG:PrintAllDepartments")) allDepartmentsChosen();
        else if (field == w.id("?AddAccount") || isDoubleClick(field, "?AccountList")) addAccount();
        else if (field == w.id("?AddItem") || (isDoubleClick(field, "?ItemList") && !consolidated())) addItem();
        else if (field == w.id("?AddDepMem") || (isDoubleClick(field, "?ItemList") && consolidated())) gatherItem();
        else if (field == w.id("?Remove") || isDoubleClick(field, "?IncludedList") ||
                 isDoubleClick(field, "?DepMemberList"))
            removeHighlighted();
        else if (field == w.id("?RemoveAll")) removeAll();
        else if (field == w.id("?CashFlow")) chooseCashFlowCategory();
        return LineItemForm::TakeAccepted();
    }

protected:
    // The item and its member accounts' department are stored as one unit of work.
    int SaveRecord() override {
        // Only single and master account items hand their department on to their member accounts.
        // An item for all departments has no single ID to give, and the consolidated one gathers
        // items and not accounts, so these are saved alone.
        const std::optional<LineItemKind> kind = lineItemKind(GLG);
        if ((kind != LineItemKind::SingleAccount && kind != LineItemKind::Master) || GLG.PrintAllDepartments == 1 ||
            consolidated())
            return LineItemForm::SaveRecord();
        // Carries the level of the base save out of the unit of work; it is looked at first, so a
        // refusal there is not turned into Notify.
        int level = Level::Benign;
        const Result saved =
            UnitOfWork({&GLGROUPRecord::descriptor(), &GLMASTERRecord::descriptor()},
                       Request == InsertRecord ? "Insert" : "Change")
                .run([&] {
                    const std::string department = clip(GLG.DepartmentID.str());
                    // The accounts come first, and a failure with them ends the work before the
                    // item is saved.
                    if (Result given = giveMemberAccountsDepartment(GLG.GROUPID, department); given.failed())
                        return given;
                    if ((level = LineItemForm::SaveRecord()) != Level::Benign) return Result::told();
                    return Result{};
                });
        if (level != Level::Benign) return level;
        return saved.ok() ? Level::Benign : Level::Notify;
    }

private:
    // The members handed in are GLGRPMEM rows only, so the number of gathered GLDEPMEM rows is
    // read here and passed to the rules beside them.
    std::optional<LineItemRefusal> refusalOf(const std::vector<GLGRPMEMRecord>& members) const override {
        return departmentalLineItemRefusal(GLG, members, consolidationRowsOf(GLG.GROUPID).size());
    }

    // An item without a department goes on when the user says so; the designer then reads the
    // statement's first income item again.
    bool takesItem() override {
        // The answer is the number of the button: 1, the default, is Cancel and 2 is Continue.
        // Anything but 2 leaves the item untaken.
        if (missesDepartment() &&
            message(kMissingDepartment, "Missing Department", Icon::Question, "&Cancel|C&ontinue", 1) != 2)
            return false;
        // Where no first income position is found, FirstIncomeGroup keeps its earlier value.
        if (const std::optional<uint16_t> start = firstIncomePosition(CurrentFormat.load())) FirstIncomeGroup = *start;
        // Flipped between 0 and 1, so that the value differs after each item taken. A fixed value
        // would show no change the second time.
        ResetField = ResetField.load() == 0 ? 1 : 0;
        return true;
    }

    // Compares the clipped ID exactly, letter case included, and so relies on acceptDepartment
    // having written "con" as "CON".
    bool consolidated() const { return clip(GLG.DepartmentID.str()) == kConsolidatedDepartment; }

    // An inserted income-statement item with neither a department nor all departments.
    bool missesDepartment() const {
        if (Request != InsertRecord || GLG.PrintAllDepartments == 1 || !clip(GLG.DepartmentID.str()).empty())
            return false;
        // With a start of 40, a new item placed at 39 is not asked about and one at 40 is. Without
        // a first income position the start counts as 0, and no position lies below it.
        const uint16_t start = firstIncomePosition(GLG.StatementID).value_or(0);
        return NewItemSortID.load() >= start;
    }

    // ---- department ----
    void showDepartmentName() {
        // The lookup has a record of its own, so it need not go through the shared GLD, which
        // pickDepartment uses to exchange IDs. An ID that is not on file leaves the name blank.
        LocalRecord<GLDEPRecord> d;
        d.rec.DepartmentID = GLG.DepartmentID;
        f_.departmentName = d.file().tryFetch("KEYDEPARTMENTID") == 0 ? clip(d.rec.Description.str()) : std::string();
    }
    static bool departmentExists(std::string_view id) {
        LocalRecord<GLDEPRecord> d;
        d.rec.DepartmentID = std::string(id);
        return d.file().tryFetch("KEYDEPARTMENTID") == 0;
    }
    // Left-justifies the ID, gives the consolidated one its fixed letter case, and accepts it when
    // it is empty or on file. Any other ID, even the consolidated one when it has no record, opens
    // the department list. If nothing is chosen there, the cursor stays on the field.
    int acceptDepartment() {
        const std::string id = clip(leftJustify(GLG.DepartmentID.str()));
        GLG.DepartmentID = sameTextNoCase(id, kConsolidatedDepartment) ? std::string(kConsolidatedDepartment) : id;
        if (!id.empty() && !departmentExists(clip(GLG.DepartmentID.str())) && !pickDepartment()) {
            window().select("?GLG:DepartmentID");
            Reset();
            return Level::DealtWith;
        }
        departmentChanged();
        return LineItemForm::TakeAccepted();
    }
    // The current ID goes to the list in the shared GLD, and the chosen one comes back the same
    // way. The request must be set before the call and the response read right after it, because
    // both are shared between procedures. When nothing is chosen, GLG stays as it was.
    bool pickDepartment() {
        GLD.DepartmentID = GLG.DepartmentID;
        globalRequest() = SelectRecord;
        BrowseGLDep();
        if (globalResponse() != RequestCompleted) return false;
        GLG.DepartmentID = GLD.DepartmentID;
        return true;
    }
    void lookUpDepartment() {
        // Text typed but not yet accepted has to reach GLG first, since the list starts from the
        // ID held there.
        window().updateAll();
        if (pickDepartment()) departmentChanged();
    }
    // Brings the name, the kind, the lists and the controls into line with the new department. The
    // kind is settled before refreshLists and layOut because both read it.
    void departmentChanged() {
        gatheredSinceRebuild_.clear();
        showDepartmentName();
        // The consolidated department has no choice for single or master accounts, so an item of
        // either kind becomes a consolidation. A heading or a total keeps its kind.
        if (consolidated() &&
            (lineItemKind(GLG) == LineItemKind::SingleAccount || lineItemKind(GLG) == LineItemKind::Master))
            GLG.TYPE = letter(LineItemKind::Consolidation);
        refreshLists();
        layOut();
        Reset();
    }
    // An item for all departments carries no ID, so ticking the box empties the ID and its name.
    // Unticking it makes the department controls usable again but does not bring the old ID back.
    void allDepartmentsChosen() {
        if (GLG.PrintAllDepartments == 1) {
            GLG.DepartmentID = "";
            f_.departmentName = "";
        }
        layOut();
        Reset();
    }

    // What shows, and what may be used, for the kind and the department.
    void layOut() override {
        Window& w = window();
        // Empty until a kind is chosen. Each comparison below is then false, so the description
        // entries stay hidden and the included items disabled.
        const std::optional<LineItemKind> kind = lineItemKind(GLG);
        const bool heading = kind == LineItemKind::Heading, single = kind == LineItemKind::SingleAccount;
        const bool master = kind == LineItemKind::Master, total = kind == LineItemKind::Total;
        const bool gathering = kind == LineItemKind::Consolidation, con = consolidated();
        w["?GLG:Description"].hide(!heading);
        w["?SinglePrompt"].hide(!single).disable(con);
        for (const char* equate : {"?GLG:Description:2", "?GLG:AccountNumber", "?GLG:AccountNumber:Prompt"})
            w[equate].hide(!master && !gathering);
        w["?GLG:Description:3"].hide(!total);
        w["?GLG:HEADINGTYPE"].hide(!heading);
        const std::optional<HeadingKind> headingKind = kindOf<HeadingKind>(GLG.HEADINGTYPE.str());
        // The font is open only to a heading, and not while its heading type is Left or cannot be
        // read.
        w["?GLG:FONT"].disable(!heading || headingKind == HeadingKind::Left || !headingKind);
        // Before a kind is chosen the side and the indent stand as designed, enabled; a consolidation
        // item leaves them as they stand.
        if (kind && !gathering) {
            w["?GLG:CREDITDEBIT"].disable(heading);
            for (const char* equate : {"?GLG:INDENT", "?GLG:INDENT:Prompt", "?Tabs"}) w[equate].disable(!total);
        }
        // Viewed, the item's members stay as they are: its buttons would write them at once.
        w["?IncludeGroup"].disable(!kind || heading || Request == ViewRecord);
        w["?Type:Single"].hide(con);
        w["?Type:Master"].hide(con);
        w["?Type:Consolidation"].hide(!con);
        // The two member lists take turns: ordinary members, or gathered items for the
        // consolidated department.
        w["?IncludedList"].hide(con);
        w["?DepMemberList"].hide(!con);
        // One pair of offer list and Add button shows at a time: items with ?AddDepMem for the
        // consolidated department, otherwise items with ?AddItem for a total, otherwise accounts
        // with ?AddAccount.
        w["?AddDepMem"].hide(!con);
        for (const char* equate : {"?AccountList", "?AddAccount"}) w[equate].hide(con || total);
        w["?ItemList"].hide(!con && !total);
        w["?AddItem"].hide(con || !total);
        const bool allDepartments = GLG.PrintAllDepartments == 1;
        for (const char* equate :
             {"?GLG:DepartmentID:Prompt", "?GLG:DepartmentID", "?LookupDepartment", "?DepartmentDescription"})
            w[equate].disable(allDepartments);
        w.refresh();
    }

    // ---- the lists ----
    void refreshLists() override {
        // Each of the four models is refilled together with the vector behind it, so that row n on
        // the screen is element n - 1 of the vector. If one changed without the other, the buttons
        // would act on the wrong record.
        const bool con = consolidated();
        accounts_.clear();
        offered_ = accountsOffered(GLG.StatementID, GLG.GROUPID);
        for (const OfferedAccount& a : offered_) accounts_.add({a.number + " - " + a.description});
        items_.clear();
        offeredItems_ =
            con ? itemsOfferedToConsolidation(GLG.StatementID, GLG.GROUPID, lineItemKind(GLG) == LineItemKind::Total)
                : itemsOfferedToTotal(GLG.StatementID, GLG.GROUPID);
        // An item gathered since the list was last built has left it, until it is built again.
        std::erase_if(offeredItems_, [&](const GLGROUPRecord& g) { return gatheredSinceRebuild_.count(g.GROUPID); });
        for (const GLGROUPRecord& g : offeredItems_)
            items_.add(itemCells(g, con && lineItemKind(GLG) != LineItemKind::Total));
        // The included members and the gathered items, each in the order of a column heading clicked.
        std::vector<std::pair<GLGRPMEMRecord, std::vector<std::string>>> members;
        // A member whose line item cannot be read still gets a row with blank cells, so it can be
        // highlighted and removed. Member accounts show the department of this item, not one
        // worked out from their number.
        for (const GLGRPMEMRecord& m : membersOf(GLG.GROUPID)) {
            if (memberKind(m) == MemberKind::Account)
                members.push_back(
                    {m, {accountText(clip(m.MemberAccount.str())), "Account", clip(GLG.DepartmentID.str())}});
            else if (const std::optional<GLGROUPRecord> g = readLineItem(m.MEMBERGROUP))
                members.push_back({m, itemCells(*g)});
            else members.push_back({m, {"", "", ""}});
        }
        // Column 1 is compared in upper case, so "cash" and "Cash" count as equal. The sorting has
        // to come before members_ is filled, so that the records take the order of the rows.
        includedSort_.sort<std::pair<GLGRPMEMRecord, std::vector<std::string>>>(members, [](const auto& m, int column) {
            return column == 1 ? upper(m.second[0]) : m.second[static_cast<size_t>(column - 1)];
        });
        included_.clear();
        members_.clear();
        for (const auto& [member, cells] : members) {
            members_.push_back(member);
            included_.add(cells);
        }
        // Each GLDEPMEM row travels with its cells through the sorting, because its RECORDID is
        // needed later to delete it.
        std::vector<std::pair<GLDEPMEMRecord, std::vector<std::string>>> gathered;
        for (const GLDEPMEMRecord& row : consolidationRowsOf(GLG.GROUPID)) {
            const std::optional<GLGROUPRecord> g = readLineItem(row.MemberGroup);
            gathered.push_back({row, g ? itemCells(*g) : std::vector<std::string>{"", "", ""}});
        }
        gatheredSort_.sort<std::pair<GLDEPMEMRecord, std::vector<std::string>>>(
            gathered, [](const auto& r, int column) { return r.second[static_cast<size_t>(column - 1)]; });
        gathered_.clear();
        rows_.clear();
        for (const auto& [row, cells] : gathered) {
            rows_.push_back(row);
            gathered_.add(cells);
        }
        // Striping waits until the rows stand in their final order.
        for (TextListModel* model : {&accounts_, &items_, &included_, &gathered_}) stripe(*model);
        window().refresh();
    }
    // The account belongs to the item's department, or the user wants it all the same. An account added
    // is checked only against a department the item has; the account behind an added line item is
    // checked whether or not the item has one.
    bool departmentAgrees(std::string_view account, const char* buttons = "&No|&Yes", bool withoutDepartment = false) {
        const std::string department = clip(GLG.DepartmentID.str());
        // No question is asked when the layout has no department segment, or when the item has no
        // department and the caller did not ask for the check all the same.
        if (!departmentSegmentRange(layout_) || (department.empty() && !withoutDepartment)) return true;
        // The department part of the account number decides: for an item of department "01", an
        // account of "01" passes and one of "02" brings up the question.
        const std::string own = departmentOf(account, layout_);
        if (sameText(own, department)) return true;
        window().beep();
        // Only the second button counts as consent and the first is the default, so a caller's own
        // button text must keep No first and Yes second.
        return message("You are attempting to add an account that does not belong to department " + department +
                           ".  This account should only be added to department " + own +
                           ".||Do you wish to proceed anyway?",
                       "Invalid Account", Icon::Question, buttons, 1) == 2;
    }

    // The test for a second account comes first, so the user is not asked about the department of
    // an account that would be refused anyway. Row 0 means that nothing is highlighted.
    void addAccount() {
        if (refusedSecondAccount(members_.size())) return;
        const int row = highlightedRow("?AccountList");
        if (!row || !departmentAgrees(offered_[row - 1].number)) return;
        reportIfFailed(addAccountMember(GLG.GROUPID, offered_[row - 1].number));
    }

    // The first account found behind the offered item stands for the whole item in the department
    // check. With no account behind it, the item is added without a question.
    void addItem() {
        const int row = highlightedRow("?ItemList");
        if (!row) return;
        // Refers into offeredItems_ and must not be used once refreshLists has run.
        const GLGROUPRecord& item = offeredItems_[row - 1];
        if (const std::optional<std::string> account = firstAccountBehind(item))
            if (!departmentAgrees(*account, lineItemKind(item) == LineItemKind::Total ? "&No|Yes" : "&No|&Yes", true))
                return;
        reportIfFailed(addLineItemMember(GLG.GROUPID, item.GROUPID));
    }

    // The item is noted as gathered only after its row has been stored, so a failed insert leaves
    // it on offer. Its ID is copied out first and does not depend on the list any more.
    void gatherItem() {
        const int row = highlightedRow("?ItemList");
        if (!row) return;
        const uint16_t gathered = offeredItems_[row - 1].GROUPID;
        const Result inserted = insertConsolidationRow(GLG.GROUPID, gathered);
        if (inserted.ok()) gatheredSinceRebuild_.insert(gathered);
        reportIfFailed(inserted);
    }

    // Works on the list that is showing: a gathered row is deleted by its RECORDID, an ordinary
    // member through its whole record. With nothing highlighted the lists are only read again.
    void removeHighlighted() {
        if (consolidated()) {
            const int row = highlightedRow("?DepMemberList");
            if (!row) return refreshLists();
            gatheredSinceRebuild_.erase(rows_[row - 1].MemberGroup);  // back among the available items
            return reportIfFailed(deleteConsolidationRow(rows_[row - 1].RECORDID));
        }
        const int row = highlightedRow("?IncludedList");
        if (!row) return refreshLists();
        reportIfFailed(removeMember(members_[row - 1]));
    }

    // Clears both sorts of membership whatever the department is, though only one list shows. The
    // gathered rows are tried only after the members went without failure, so the first failure is
    // the one reported.
    void removeAll() {
        gatheredSinceRebuild_.clear();
        window().setBusy(true);
        Result removed = removeAllMembers(GLG.GROUPID);
        if (removed.ok()) removed = removeAllConsolidationRows(GLG.GROUPID);
        reportIfFailed(removed);
        window().setBusy(false);
    }

    FormFields& f_;
    AccountNumberLayout layout_;
    TextListModel accounts_, items_, included_, gathered_;
    // These four vectors hold the records behind the rows of the models above, in the same order,
    // and are filled only by refreshLists.
    std::vector<OfferedAccount> offered_;
    std::vector<GLGROUPRecord> offeredItems_;
    std::vector<GLGRPMEMRecord> members_;
    std::vector<GLDEPMEMRecord> rows_;
    // GROUPIDs of items gathered and therefore left out of the offers. A changed kind or
    // department, or removing everything, empties the set; removing one gathered item takes out
    // its ID alone.
    std::set<uint16_t> gatheredSinceRebuild_;
    // Kept between refreshes, so the lists hold their chosen order when members are added or
    // removed.
    HeadingSort includedSort_, gatheredSort_;
};

}  // namespace

// The window and the form refer to the fields, and the form to the window, so the order of
// declaration matters: each is destroyed before the things it refers to.
void UpdateGLGroupDep() {
    FormFields fields;
    Window w("Update the GLGroup File", {0, 0, 450, 250});
    buildWindow(w, fields);
    DepartmentalLineItemForm form(w, fields);
    globalResponse() = form.Run();
}

QRV_REGISTER_PROCEDURE("UPDATEGLGROUPDEP", &UpdateGLGroupDep);

}  // namespace qrv
