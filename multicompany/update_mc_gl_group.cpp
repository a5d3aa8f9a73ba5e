// UpdateMCGLGroup: the form of one line item of a multi-company format — its kind and texts, and its
// members: accounts of the format's companies, picked from the charts the format form gathered, or
// other line items of the format for a total. Members are written the moment they are added or
// removed; a new item left with Cancel takes the members it was given with it.
#include <memory>

#include "data/glcgroup.h"
#include "data/glstmt.h"
#include "frame/procedure_frame.h"
#include "ledger/kinds.h"
#include "multicompany/build_mc_queues.h"
#include "multicompany/company_gathering.h"
#include "multicompany/gathering_state.h"
#include "multicompany/mc_designer_procedures.h"
#include "multicompany/mc_line_item_choices.h"
#include "multicompany/multicompany_model.h"
#include "runtime/windows/form.h"
#include "runtime/windows/message_box.h"
#include "runtime/values/text.h"
#include "runtime/records/unit_of_work.h"
#include "statement_design/line_item_list.h"
#include "statement_design/line_item_rules.h"
#include "statement_design/line_item_window.h"
#include "suite/services/session_globals.h"
#include "suite/services/procedure_registry.h"

namespace qrv {

// The CREDITDEBIT value a new line item starts with; PrimeFields copies it into the record.
Shared<Str<1>> MCDefaultCreditDebit;

namespace {

constexpr std::string_view kMcItemHelpTopic = "html/GL_Multi_Financial.htm#gl_mcfs_line_item";
// One size for the three lists, so the available and the included side match.
constexpr Rect kMcMemberList{0, 0, 0, 110};

// The GLCG fields that the shared heading and property controls edit. layOut later reaches those
// controls by names with the same prefix, such as ?GLCG:INDENT, so the prefix here and the names
// there must agree.
LineItemPropertyFields glcgFields() {
    return {"GLCG", GLCG.HEADINGTYPE, GLCG.CREDITDEBIT, GLCG.INDENT, GLCG.STATEMENTSTART, GLCG.FONT};
}

void buildMcItemWindow(Window& w) {
    Control& type = w.option("?GLCG:TYPE", "Line Item Type", {}, GLCG.TYPE);
    w.radio(type, "?Type:Heading", "&Heading", {}, std::string(letterOf(LineItemKind::Heading)));
    w.radio(type, "?Type:Single", "&Single Account", {}, std::string(letterOf(LineItemKind::SingleAccount)));
    w.radio(type, "?Type:Master", "&Master Account", {}, std::string(letterOf(LineItemKind::Master)));
    w.radio(type, "?Type:Total", "&Total", {}, std::string(letterOf(LineItemKind::Total)));
    addHeadingTypes(w, glcgFields());
    addGeneralProperties(w, glcgFields(), "This is the First Line Item on the Income Statement", CashFlowChoice::None);
    // Three entries edit the same Description field, and layOut shows at most one of them: this
    // one for a heading, the second for a master account, the third for a total. A single account
    // shows the prompt instead.
    w.entry("?GLCG:Description", {}, GLCG.Description, "@s40");
    w.prompt("?SinglePrompt", "(Line Item will display G/L Account Description on Financial Statement)", {});
    w.entry("?GLCG:Description:2", {}, GLCG.Description, "@s40");
    w.entry("?GLCG:Description:3", {}, GLCG.Description, "@s40");
    w.prompt("?GLCG:AccountNumber:Prompt", "Account Number (Display Only)", {});
    w.entry("?GLCG:AccountNumber", {}, GLCG.AccountNumber, "@s12").readOnly().skip();

    const Control& included =
        w.group("?IncludeGroup", "Included Items for Single Accounts, Master Accounts and Totals", {});
    const Control& available = w.panel("?Available", {}).in(included);
    // The account list and the line item list share this panel; layOut shows the item list for a
    // total and the account list otherwise.
    w.list("?AccountList", kMcMemberList).columns({{"Available G/L Accounts", 120}, {"Company", 30}}).in(available);
    w.button("?AddAccount", ">", {}).tip("Add Highlighted Item to List of Included Items").in(available);
    w.prompt("?ItemList:Prompt", "Available Line Items", {}).in(available);
    w.list("?ItemList", kMcMemberList).columns({{"", 120}, {"", 36}}).in(available);
    w.button("?AddItem", ">", {}).tip("Add Highlighted Item to List of Included Items").in(available);
    const Control& chosen = w.panel("?Included", {}).in(included);
    w.list("?IncludedList", kMcMemberList).columns({{"Included Accounts/Items", 120}, {"Company", 30}}).in(chosen);
    w.button("?Remove", "<", {}).tip("Remove Highlighted Item from List of Included Items").in(chosen);
    w.button("?RemoveAll", "<<", {}).tip("Remove All Included Items").in(chosen);

    w.button("?OK", "OK", {}).makeDefault();
    w.button("?Cancel", "Cancel", {});
    w.button("?Help", "Help", {});
}

// The charts of the format's companies, from a finished gathering: the one the format form started,
// or one made now when the last finished gathering was for another format.
std::shared_ptr<const Gathering> chartsOfFormat(uint16_t format) {
    std::shared_ptr<const Gathering> charts = GatheringState::instance().awaitCharts(format);
    if (!charts) charts = startChartGathering(format)->await();
    // An empty gathering stands in when none could be had, so the form can use its charts without
    // testing for null.
    return charts ? charts : std::make_shared<const Gathering>();
}

// Edits the line item in the global GLCG record, while its members are written straight to
// GLCGMEM. After each member change the lists are read again, so they show what is on file and not
// what the form remembers. Because members are stored before the item is, opening, cancelling and
// deleting each need their own clean-up of member rows.
class McLineItemForm : public Form {
public:
    explicit McLineItemForm(Window& w) : Form(w, access(GLCG)) {}

    int Init() override {
        ProcedureName = "UpdateMCGLGroup";
        ConfirmDelete = false;  // the format form has asked
        if (int level = Form::Init()) return level;
        Window& w = window();
        OkControl = w.id("?OK");
        AddItem(w.id("?Cancel"), RequestCancelled);
        w.setHelp(HELPNAME.get().str(), std::string(kMcItemHelpTopic));
        setUpHistoryAndFrame();
        // This must come before the charts and the member clean-up: both use GLCG, and a new item
        // has its format number only once the record is primed.
        if (PrimeUpdate() != Level::GoOn) return Level::DealtWith;
        charts_ = chartsOfFormat(GLCG.StatementID);
        // Runs after the charts are there, because the clean-up of a stored item compares its
        // members with them, and before the lists are filled, so removed rows never show.
        clearMembersAtOpen();
        // The lists are given the addresses of the form's own models. refreshLists therefore
        // empties and refills these models and never replaces them.
        w["?AccountList"].rows(&accounts_);
        w["?ItemList"].rows(&items_);
        w["?IncludedList"].rows(&included_);
        refreshLists();
        layOut();
        setCaption();
        // A new item without a kind has no matching radio button, so FirstField is then left as it
        // was.
        if (const std::optional<LineItemKind> kind = kindOf<LineItemKind>(GLCG.TYPE.str()))
            FirstField = w.id(radioOf(*kind));
        Open();
        return Level::GoOn;
    }

    void PrimeFields() override {
        // The new item joins the format whose record is current in GLS, so GLS must hold the
        // format being edited when the form opens.
        GLCG.StatementID = GLS.StatementID;
        GLCG.CREDITDEBIT = MCDefaultCreditDebit.get();
    }

    int TakeAccepted() override {
        Window& w = window();
        const int field = w.field();
        // The heading type matters as well as the item type, because the font control depends on
        // it.
        if (field == w.id("?GLCG:TYPE") || field == w.id("?GLCG:HEADINGTYPE")) layOut();
        else if (field == w.id("?AddAccount") || isDoubleClick(field, "?AccountList")) addAccount();
        else if (field == w.id("?AddItem") || isDoubleClick(field, "?ItemList")) addItem();
        else if (field == w.id("?Remove") || isDoubleClick(field, "?IncludedList")) removeHighlighted();
        else if (field == w.id("?RemoveAll")) removeAll();
        else if (field == w.id("?Help")) w.pressKey(Key::F1);
        // The base class gets the event in every case, after the form's own handling; this
        // includes OK and Cancel.
        return Form::TakeAccepted();
    }

    int TakeCompleted() override {
        if (Request == ViewRecord) return Form::TakeCompleted();
        // Brings what was typed into the record first, since the rules below read GLCG and not the
        // controls.
        window().updateAll();
        if (refusedOnOk()) return Level::DealtWith;
        return Form::TakeCompleted();
    }

    // A new item that is not stored takes the members it was given with it.
    int TakeCloseEvent() override {
        // Only a new item that was not completed and still has its record reserved needs the
        // clean-up; everything else closes the ordinary way.
        if (Request != InsertRecord || Response == RequestCompleted || !updateFile().reserved())
            return Form::TakeCloseEvent();
        const uint16_t item = GLCG.GROUPID;
        // This value is what the caller gets if removing the members fails before the base class
        // is asked: the form stays open.
        int level = Level::DealtWith;
        const Result dropped =
            UnitOfWork({&GLCGMEMRecord::descriptor(), &GLCGROUPRecord::descriptor()}, "Delete").run([&] {
                // Removing the members and closing share one unit of work. If the base class then
                // keeps the form open, for instance with a level other than GoOn, the told()
                // result makes the unit fail and the members are kept.
                if (Result members = removeAllMultiCompanyMembers(item); members.failed()) return members;
                level = Form::TakeCloseEvent();
                return level == Level::GoOn ? Result{} : Result::told();  // the form stays open: nothing goes
            });
        if (dropped.ok()) return level;
        // The base class may have agreed to close although the unit as a whole failed; GoOn is
        // then turned into DealtWith so that the form does not close over members still on file.
        return level == Level::GoOn ? Level::DealtWith : level;
    }

protected:
    int RemoveRecord() override {
        // Deletes through the model, so the members go with the item in one unit of work. The
        // returned level tells the base class whether the record is gone.
        Result removed = deleteMultiCompanyItem(GLCG.GROUPID);
        removed.report({}, Icon::None);
        return removed.ok() ? Level::Benign : Level::Notify;
    }

private:
    void setUpHistoryAndFrame() {
        // Being thread_local, the saved record outlives the form, so the history key can offer
        // values from an item edited earlier on the same thread.
        thread_local GLCGROUPRecord saved;
        Window& w = window();
        HistoryKey = Key::CtrlQuote;
        AddHistoryFile(GLCG, saved);
        // Each control is paired with the number of its field in GLCGROUP. The three description
        // entries share number 2, as they edit the same field; a change to the record layout must
        // be followed here.
        for (const auto& [equate, number] :
             std::initializer_list<std::pair<const char*, int>>{{"?GLCG:TYPE", 8},
                                                                {"?GLCG:Description", 2},
                                                                {"?GLCG:Description:2", 2},
                                                                {"?GLCG:Description:3", 2},
                                                                {"?GLCG:HEADINGTYPE", 9},
                                                                {"?GLCG:AccountNumber", 10},
                                                                {"?GLCG:CREDITDEBIT", 4},
                                                                {"?GLCG:INDENT", 6},
                                                                {"?GLCG:STATEMENTSTART", 7},
                                                                {"?GLCG:FONT", 11}})
            AddHistoryField(w.id(equate), number);
        ProcedureFrame* frame = ProcedureFrame::of(*this);
        // Without a procedure frame the navigation, edit menu and remembered entries are left out,
        // and the form works without them.
        if (!frame) return;
        frame->useNavigation({w.id("?OK")});
        frame->useEditMenu();
        frame->rememberEntries(w.id("?GLCG:AccountNumber"), "GLCG:AccountNumber");
        // All three entries use one name for remembered texts and letter case, so a text typed for
        // a heading is offered for a total too.
        for (const char* equate : {"?GLCG:Description", "?GLCG:Description:2", "?GLCG:Description:3"}) {
            frame->rememberEntries(w.id(equate), "GLCG:Description");
            frame->useLetterCase(w.id(equate), "GLCG:Description");
        }
    }

    void setCaption() {
        Window& w = window();
        if (Request == InsertRecord) w.setTitle("Adding a Multi-Company Statement Item  (New)");
        else if (Request == ChangeRecord)
            w.setTitle("Changing a Multi-Company Statement Item  (" + clip(GLCG.Description.str()) + ")");
        else w.setTitle("View Record");
    }

    // A new number starts clean (rows a killed session left under it, and totals' members naming a
    // deleted item of that number, go); the members of a stored item that point nowhere go.
    void clearMembersAtOpen() {
        // Opening an item just to view it changes nothing on file. A failure here is reported, but
        // the form still opens.
        if (Request == InsertRecord) clearMultiCompanyItemNumber(GLCG.GROUPID).report({}, Icon::None);
        else if (Request == ChangeRecord) dropStaleMultiCompanyMembers(GLCG.GROUPID, *charts_).report({}, Icon::None);
    }

    static const char* radioOf(LineItemKind kind) {
        switch (kind) {
            case LineItemKind::SingleAccount: return "?Type:Single";
            case LineItemKind::Master: return "?Type:Master";
            case LineItemKind::Total: return "?Type:Total";
            default: return "?Type:Heading";
        }
    }

    // A double click arrives as an accepted event of the list, so the key code is what tells it
    // from a single click.
    bool isDoubleClick(int field, const char* list) const {
        return field == window().id(list) && window().keyCode() == Key::MouseLeft2;
    }
    // The row counts from 1, and 0 means nothing usable is highlighted. The upper check matters
    // after a refresh has left the list shorter than the old selection.
    int highlightedRow(const char* list) const {
        const Control& c = window()[list];
        return c.selectedRow() >= 1 && c.selectedRow() <= c.rowCount() ? c.selectedRow() : 0;
    }

    // What shows, and what may be used, for the kind of item chosen (nothing chosen: a new item).
    void layOut() {
        Window& w = window();
        // With no kind chosen all four flags are false: every description is hidden, and the
        // account list shows but its group is disabled.
        const std::optional<LineItemKind> kind = kindOf<LineItemKind>(GLCG.TYPE.str());
        const bool heading = kind == LineItemKind::Heading, single = kind == LineItemKind::SingleAccount;
        const bool master = kind == LineItemKind::Master, total = kind == LineItemKind::Total;
        for (const char* equate : {"?GLCG:Description", "?GLCG:HEADINGTYPE"}) w[equate].hide(!heading);
        w["?SinglePrompt"].hide(!single);
        for (const char* equate : {"?GLCG:Description:2", "?GLCG:AccountNumber", "?GLCG:AccountNumber:Prompt"})
            w[equate].hide(!master);
        w["?GLCG:Description:3"].hide(!total);
        const std::optional<HeadingKind> headingKind = kindOf<HeadingKind>(GLCG.HEADINGTYPE.str());
        // The font can be chosen only for a heading whose type is set and is not Left.
        w["?GLCG:FONT"].disable(!heading || !headingKind || headingKind == HeadingKind::Left);
        w["?GLCG:CREDITDEBIT"].disable(!kind || heading);
        for (const char* equate : {"?GLCG:INDENT", "?GLCG:INDENT:Prompt", "?Tabs"}) w[equate].disable(!total);
        // When viewing, the whole group is disabled, because its buttons write to the file at
        // once.
        w["?IncludeGroup"].disable(!kind || heading || Request == ViewRecord);
        for (const char* equate : {"?AccountList", "?AddAccount"}) w[equate].hide(total);
        for (const char* equate : {"?ItemList:Prompt", "?ItemList", "?AddItem"}) w[equate].hide(!total);
        w.refresh();
    }

    // Each vector is filled in the same order as its model, so list row n belongs to element n -
    // 1. The add and remove methods count on this; sorting or filtering one without the other
    // would make them act on the wrong record.
    void refreshLists() {
        accounts_.clear();
        offeredAccounts_ = accountsOfferedToFormat(*charts_, GLCG.StatementID, GLCG.GROUPID);
        for (const OfferedCompanyAccount& a : offeredAccounts_) accounts_.add({a.description, a.company});
        items_.clear();
        offeredItems_ = multiCompanyItemsOffered(GLCG.StatementID, GLCG.GROUPID);
        // The description is cut to 30 characters for display only; the record kept in
        // offeredItems_ is whole.
        for (const GLCGROUPRecord& g : offeredItems_)
            items_.add({clip(g.Description.str()).substr(0, 30), offeredItemLabel(g)});
        included_.clear();
        members_ = multiCompanyMembersOf(GLCG.GROUPID);
        for (const GLCGMEMRecord& m : members_)
            included_.add({multiCompanyMemberText(m, *charts_), clip(m.MEMBERCOMPANY.str())});
        for (TextListModel* model : {&accounts_, &items_, &included_}) stripe(*model);
        window().refresh();
    }

    // A file failure shows its text alone, without a title or an icon.
    void reportIfFailed(Result failure) {
        // Called after each member change, failed or not, so the lists are rebuilt from the file
        // in both cases.
        failure.report({}, Icon::None);
        refreshLists();
    }

    void addAccount() {
        // Uses the members read at the last refresh. One member of whatever kind is enough to
        // refuse, so the present account has to be removed before another can be chosen.
        if (kindOf<LineItemKind>(GLCG.TYPE.str()) == LineItemKind::SingleAccount && !members_.empty()) {
            message("You can add only one account number to a 'Single Account' line item.",
                    "Adding Account Not Allowed", Icon::Exclamation, Button::Ok, 0, true);
            return;
        }
        const int row = highlightedRow("?AccountList");
        if (!row) return;
        const OfferedCompanyAccount& a = offeredAccounts_[row - 1];
        // The reference points into offeredAccounts_, which reportIfFailed rebuilds through
        // refreshLists. The insert is finished by then, but the reference must not be used after
        // this line.
        reportIfFailed(addMultiCompanyAccount(GLCG.GROUPID, a.number, a.company));
    }

    void addItem() {
        const int row = highlightedRow("?ItemList");
        if (!row) return;
        // The item's number is read and the member written before the refresh replaces
        // offeredItems_.
        reportIfFailed(addMultiCompanyItemMember(GLCG.GROUPID, offeredItems_[row - 1].GROUPID));
    }

    void removeHighlighted() {
        const int row = highlightedRow("?IncludedList");
        // With nothing highlighted the lists are only read again.
        if (!row) return refreshLists();
        // The member is named by its RECORDID, so of two rows that look alike exactly the chosen
        // one goes.
        reportIfFailed(removeMultiCompanyMember(members_[row - 1].RECORDID));
    }

    void removeAll() {
        // Busy stays on through the refresh as well as the deletion.
        window().setBusy(true);
        reportIfFailed(removeAllMultiCompanyMembers(GLCG.GROUPID));
        window().setBusy(false);
    }

    // OK: the first rule the item breaks is shown and the form stays open; a single account takes its
    // account's number and description.
    bool refusedOnOk() {
        // The members are read from the file again, so the rules judge what is stored and not the
        // list on screen.
        const std::vector<GLCGMEMRecord> members = multiCompanyMembersOf(GLCG.GROUPID);
        std::vector<std::optional<MemberKind>> kinds;
        // A letter that matches no member kind is passed on as an empty optional, so kinds has one
        // entry for each member.
        for (const GLCGMEMRecord& m : members) kinds.push_back(kindOf<MemberKind>(m.TYPE.str()));
        const std::optional<LineItemKind> kind = kindOf<LineItemKind>(GLCG.TYPE.str());
        if (const std::optional<LineItemRefusal> refusal =
                plainLineItemRefusal(kind, clip(GLCG.Description.str()).empty(), kinds)) {
            message(refusal->text, refusal->title, refusal->icon, Button::Ok, 0, refusal->beep);
            // The second description entry is the one layOut shows for a master account.
            if (refusal->toDescription) window().select("?GLCG:Description:2");
            return true;
        }
        if (kind == LineItemKind::SingleAccount) {
            // front() needs at least one member, so this relies on the rules above having refused
            // a single account without any.
            const GLCGMEMRecord& m = members.front();
            const GatheredAccount* a = charts_->account(m.MemberAccount.str(), m.MEMBERCOMPANY.str());
            // The number comes from the member and is set even when the charts do not hold the
            // account; the description then stays as it was.
            GLCG.AccountNumber = m.MemberAccount;
            if (a) GLCG.Description = a->description;
        }
        return false;
    }

    // Set once in Init and not null from then on, as chartsOfFormat returns an empty gathering at
    // worst.
    std::shared_ptr<const Gathering> charts_;
    TextListModel accounts_, items_, included_;
    // The records behind the rows of the three lists, replaced together by refreshLists.
    std::vector<OfferedCompanyAccount> offeredAccounts_;
    std::vector<GLCGROUPRecord> offeredItems_;
    std::vector<GLCGMEMRecord> members_;
};

}  // namespace

void UpdateMCGLGroup() {
    Window w("Adding a Multi-Company Statement Item  (New)", {0, 0, 420, 300});
    buildMcItemWindow(w);
    // The form works on the window it is given, so the window is built first and outlives it. The
    // outcome goes to the global response, where the caller reads whether the item was stored.
    McLineItemForm form(w);
    globalResponse() = form.Run();
}

}  // namespace qrv
