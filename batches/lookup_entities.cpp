/*
 * Runs the window in which a payee is picked and hands the choice back as text in REPORTFILTER.
 * LookupEntities() reads the request from that same global, builds the window and runs a
 * PayeePicker, which gathers the parties into memory, sorts them by the current tab's column and
 * fills the list from them. Searching and choosing then work on that sorted vector, so it and the
 * list rows must stay in step. chosenPartyOf() is the reading side, for callers that take the
 * result apart.
 */
#include "batches/lookup_entities.h"

#include <algorithm>
#include <vector>

#include "batches/batch_procedures.h"
#include "data/systems.h"
#include "frame/procedure_frame.h"
#include "runtime/values/checked_narrow.h"
#include "runtime/windows/control_list.h"
#include "runtime/records/local_record.h"
#include "runtime/values/text.h"
#include "runtime/windows/window_manager.h"
#include "suite/records/payables.h"
#include "suite/records/payroll.h"
#include "suite/records/receivables.h"
#include "suite/services/call_globals.h"
#include "suite/services/session_globals.h"
#include "suite/services/procedure_registry.h"

namespace qrv {

// "V17" gives type 'V' and id 17. The letter itself is not checked here; takePayee() turns down
// those it does not handle.
std::optional<ChosenParty> chosenPartyOf(std::string_view result) {
    const std::string text = clip(result);
    // At least one digit must follow the letter, and at most ten, which keeps std::stoull from
    // throwing on the next step.
    if (text.size() < 2 || text.find_first_not_of("0123456789", 1) != std::string::npos || text.size() > 11)
        return std::nullopt;
    // Ten digits can still exceed 32 bits: "V4294967296" passes the test above and is turned down
    // here.
    const std::optional<uint32_t> id = narrowed<uint32_t>(std::stoull(text.substr(1)));
    if (!id) return std::nullopt;
    return ChosenParty{text[0], *id};
}

namespace {

constexpr int kInactiveText = 0x008000, kInactiveSelectedText = 0x00FF00;

// One row of the picker, copied out of whichever file it came from, so that the company, vendors,
// customers and employees can be sorted and searched together.
struct Party {
    std::string name, phone, email, contact;
    char type = 'O';
    std::string address1, address2, city, state, zip, fax;
    uint32_t id = 0;
    bool active = true;

    // The column of a tab (1 name, 2 phone, 3 e-mail, 4 contact, 5 type).
    std::string column(int tab) const {
        switch (tab) {
            case 2: return phone;
            case 3: return email;
            case 4: return contact;
            case 5: return std::string(1, type);
            default: return name;
        }
    }
};

// Whether a record with this active flag is shown: 1 and 0 follow the check boxes, anything else always.
bool shown(uint8_t active, bool showActive, bool showInactive) {
    if (active == 1) return showActive;
    if (active == 0) return showInactive;
    return true;
}

// Reads whole files in record order; sorting is left to sortByTab(). The company is added whatever
// the check boxes say, with id 0, and its name comes from COMPANYNAME when that is set, otherwise
// from the setup record.
std::vector<Party> gatherParties(bool employees, bool showActive, bool showInactive) {
    std::vector<Party> parties;
    if (auto company = readSetupRecord())
        parties.push_back({COMPANYNAME.get().empty() ? company->COMPANYNAME.str() : COMPANYNAME.get().str(),
                           company->PHONE.str(), "", "", 'O', company->ADDRESS1.str(), company->ADDRESS2.str(),
                           company->City.str(), company->State.str(), company->Zip.str(), company->Fax.str(), 0, true});
    LocalRecord<APVENDORRecord> v;
    v.file().setRecordOrder();
    while (v.file().tryNext() == 0)
        if (shown(v.rec.Active, showActive, showInactive))
            parties.push_back({v.rec.VENDORNAME.str(), v.rec.Phone.str(), v.rec.Email.str(), v.rec.Contact.str(),
                               v.rec.VendorType.empty() ? ' ' : v.rec.VendorType.str()[0], v.rec.Address1.str(),
                               v.rec.Address2.str(), v.rec.City.str(), v.rec.State.str(), v.rec.Zip.str(),
                               v.rec.Fax.str(), v.rec.VENDORID, v.rec.Active == 1});
    LocalRecord<ARCUSTRecord> c;
    c.file().setRecordOrder();
    while (c.file().tryNext() == 0)
        if (shown(c.rec.Active, showActive, showInactive))
            parties.push_back({c.rec.CUSTOMERNAME.str(), c.rec.Phone.str(), c.rec.Email.str(), c.rec.Contact.str(), 'C',
                               c.rec.Address1.str(), c.rec.Address2.str(), c.rec.City.str(), c.rec.State.str(),
                               c.rec.Zip.str(), c.rec.Fax.str(), c.rec.CUSTOMERID, c.rec.Active == 1});
    if (!employees) return parties;
    LocalRecord<PREMPRecord> e;
    e.file().setRecordOrder();
    while (e.file().tryNext() == 0)
        if (shown(e.rec.Active, showActive, showInactive))
            parties.push_back({e.rec.FULLNAME.str(), e.rec.Phone.str(), e.rec.Email.str(), e.rec.FirstName.str(), 'E',
                               e.rec.Address1.str(), e.rec.Address2.str(), e.rec.City.str(), e.rec.State.str(),
                               e.rec.Zip.str(), e.rec.Email.str(), e.rec.EMPLOYEEID, e.rec.Active == 1});
    return parties;
}

// Bound to the window's controls; as initialised, the first list holds active records and leaves
// out inactive ones.
struct PickerValues {
    Str<30> search;
    uint8_t showActive = 1;
    uint8_t showInactive = 0;
};

// Handles the window's events. parties_ holds the data and rows_ what the list shows of it;
// sortByTab() is the one place that fills rows_, so a change to parties_ has to be followed by it.
class PayeePicker : public WindowManager {
public:
    PayeePicker(Window& w, PickerValues& v, bool employees) : WindowManager(w), v_(v), employees_(employees) {}

    int Init() override {
        ProcedureName = "LookupEntities";
        if (int level = WindowManager::Init()) return level;
        Window& w = window();
        AddItem(w.id("?Cancel"), RequestCancelled);
        // The list gets its model before rebuild() below fills the rows and selects the first, and
        // all of this precedes Open(), so the window opens with its list ready.
        w["?List"].rows(&rows_);
        // There may be no frame for this window, in which case search entries are not remembered.
        if (ProcedureFrame* frame = ProcedureFrame::of(*this))
            frame->rememberEntries(w.id("?SearchField"), "?SearchField");
        rebuild();
        FirstField = w.id("?SearchField");
        Open();
        return Level::GoOn;
    }

    int TakeAccepted() override {
        Window& w = window();
        const int field = w.field();
        // Accepting the list counts as a choice only with MouseLeft2 or Enter; otherwise the event
        // goes on to the base class. choose() returns its own level and bypasses the base class.
        if (field == w.id("?SearchField")) search();
        else if (field == w.id("?ShowActive") || field == w.id("?ShowInactive")) rebuild();
        else if (field == w.id("?Refresh") && parties_.empty()) rebuild();
        else if (field == w.id("?Select") ||
                 (field == w.id("?List") && (w.keyCode() == Key::MouseLeft2 || w.keyCode() == Key::Enter)))
            return choose();
        return WindowManager::TakeAccepted();
    }

    int TakeNewSelection() override {
        Window& w = window();
        if (w.field() == w.id("?SearchField")) search();  // as the search text is typed
        // The search text was meant for the previous tab's column, so it is cleared before the
        // list is sorted by the new one.
        if (w.field() == w.id("?Sheet")) {
            v_.search = "";
            w["?SearchField"].display();
            sortByTab();
        }
        return WindowManager::TakeNewSelection();
    }

    // choose() sets RequestCompleted after storing its result, so a choice is kept. On other
    // closings the request word is removed; left in place, it would make a later LookupEntities()
    // list the employees again.
    int TakeCloseEvent() override {
        if (Response != RequestCompleted && sameText(REPORTFILTER.get().str(), kInstantCheckFilter))
            REPORTFILTER.set(Str<3000>());
        return WindowManager::TakeCloseEvent();
    }

private:
    // Counts the sheet's tabs in the order they were added, so the w.tab() calls in
    // LookupEntities() must keep the order of the numbers in Party::column(). With no current tab
    // found, it answers 1, the name.
    int tab() const {
        const Control& sheet = window()["?Sheet"];
        int position = 0;
        for (const auto& c : window().controls())
            if (c->kind() == ControlKind::Tab && c->parentId() == sheet.id()) {
                ++position;
                if (c->id() == sheet.currentTab()) return position;
            }
        return 1;
    }

    void rebuild() {
        Update();
        parties_ = gatherParties(employees_, v_.showActive != 0, v_.showInactive != 0);
        sortByTab();
    }

    // Sorts parties_ itself and refills rows_ in the same order, so list row n is parties_[n - 1];
    // search() and choose() rely on this. The selection returns to the first row, or to 0 when the
    // list is empty.
    void sortByTab() {
        const int column = tab();
        // Upper-casing makes the order ignore case, and the stable sort keeps equal entries in
        // their former order, which matters for the type column, where many are equal.
        std::stable_sort(parties_.begin(), parties_.end(), [column](const Party& a, const Party& b) {
            return upper(a.column(column)) < upper(b.column(column));
        });
        rows_.clear();
        for (const Party& p : parties_) {
            CellStyle style;
            if (!p.active) style = {.foreground = kInactiveText, .selectedForeground = kInactiveSelectedText};
            // One style for each of the five columns; a new column needs its value here and the
            // count raised.
            rows_.add({p.name, p.phone, p.email, p.contact, std::string(1, p.type)}, std::vector<CellStyle>(5, style));
        }
        window()["?List"].selectRow(rows_.rowCount() ? 1 : 0);
    }

    // Selects the first row whose current column begins with the typed text, ignoring case: "smi"
    // finds "Smith". Without a match the selection stays where it was.
    void search() {
        const std::string typed = upper(clip(v_.search.str()));
        if (typed.empty()) return;
        const int column = tab();
        for (size_t r = 0; r < parties_.size(); ++r)
            if (upper(clip(parties_[r].column(column))).compare(0, typed.size(), typed) == 0) {
                window()["?List"].selectRow(static_cast<int>(r) + 1);
                return;
            }
    }

    int choose() {
        const int row = window()["?List"].selectedRow();
        // Selecting with no row chosen, as in an empty list, does nothing and leaves the window
        // open.
        if (row < 1 || row > static_cast<int>(parties_.size())) return Level::DealtWith;
        const Party& p = parties_[static_cast<size_t>(row - 1)];
        // Vendor 17 of type 'V' is stored as "V17", the form chosenPartyOf() reads. It replaces
        // the request word in the same global.
        REPORTFILTER.set(Str<3000>(std::string(1, p.type) + std::to_string(p.id)));
        SetResponse(RequestCompleted);
        return Level::DealtWith;
    }

    PickerValues& v_;
    bool employees_;
    std::vector<Party> parties_;
    TextListModel rows_;
};

}  // namespace

void LookupEntities() {
    // Read once before the window runs, because choose() overwrites REPORTFILTER.
    const bool employees = sameText(REPORTFILTER.get().str(), kInstantCheckFilter);
    // The values and the window are declared before the picker, which refers to both, so they
    // outlive it.
    PickerValues values;
    Window w("Select A Person", {0, 0, 380, 220});
    w.entry("?SearchField", {}, values.search, "@s30").immediate();
    Control& sheet = w.sheet("?Sheet", {});
    for (auto [equate, text] : {std::pair{"?Tab:Name", "by Name"},
                                {"?Tab:Phone", "by Phone"},
                                {"?Tab:Email", "by Email"},
                                {"?Tab:Contact", "by Contact"},
                                {"?Tab:Type", "by Type"}})
        w.tab(sheet, equate, text);
    w.list("?List", {}).columns({{"Name", 120}, {"Phone", 56}, {"Email", 90}, {"Contact", 70}, {"Type", 20}});
    w.check("?ShowActive", "Show Active", {}, values.showActive);
    w.check("?ShowInactive", "Show Inactive", {}, values.showInactive);
    w.button("?Refresh", "&Refresh", {});
    w.button("?Select", "&Select", {});
    w.button("?Cancel", "&Cancel", {});
    PayeePicker picker(w, values, employees);
    globalResponse() = picker.Run();
}

QRV_REGISTER_PROCEDURE("LOOKUPENTITIES", &LookupEntities);

}  // namespace qrv
