/*
 * Shows windows with a single list from which the user picks a record, all built by one template.
 * Each BROWSE function passes its record buffer, key, locator field, start text and columns to
 * pick, which sets up the view and the window and runs a PickList over them. The buffer works both
 * ways: the start text is read from it before the list opens, and the chosen record comes back in
 * it. How the window ended is left in globalResponse().
 */
#include "suite/services/sibling_pickers.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/windows/browse.h"
#include "runtime/values/text.h"
#include "suite/records/equipment.h"
#include "suite/records/jobcost.h"
#include "suite/records/payables.h"
#include "suite/records/payroll.h"
#include "suite/records/receivables.h"
#include "suite/services/procedure_registry.h"

namespace qrv {

namespace {

// A list of a file's records in key order, opened at the value the caller left in the buffer.
class PickList : public WindowManager {
public:
    using MakeList = std::function<std::unique_ptr<Browse>(WindowManager&, int listControl)>;
    // Takes a function that builds the browse, not a finished one, because the browse is tied to
    // this manager, which does not exist before this constructor runs.
    PickList(Window& w, MakeList make, std::string start)
        : WindowManager(w), make_(std::move(make)), start_(std::move(start)) {}

    int Init() override {
        // A nonzero level from the base ends the set-up here, before a browse is built or the
        // window opened.
        if (int level = WindowManager::Init()) return level;
        Window& w = window();
        AddItem(w.id("?Close"), RequestCancelled);
        list_ = make_(*this, w.id("?Browse:1"));
        list_->setButtons({.select = w.id("?Select")});
        list_->Init();
        // Done after the browse's own Init and before the window opens. pick clips the start text,
        // so a field of blanks arrives empty and no position is sought.
        if (!start_.empty()) list_->locate(start_);
        Open();
        return Level::GoOn;
    }

private:
    MakeList make_;
    std::string start_;
    // Destroyed before the WindowManager base it was built on, since a class's own members go
    // first.
    std::unique_ptr<Browse> list_;
};

// `columns` pairs a bound field with its heading. The same vector fills the window's headings and
// the browse's fields, which keeps the two in the same order; adding a column to only one of them
// would shift data under the wrong heading.
template <class R>
void pick(const char* title, R& buffer, const char* key, const char* locator, const std::string& start,
          std::vector<std::pair<Binding, ListColumn>> columns) {
    View view(buffer);
    Window w(title, {0, 0, 220, 190});
    std::vector<ListColumn> headers;
    for (const auto& c : columns) headers.push_back(c.second);
    w.list("?Browse:1", {8, 8, 204, 150}).columns(headers);
    w.button("?Select", "&Select", {8, 166, 45, 14});
    w.button("?Close", "Close", {167, 166, 45, 14});
    // The function captures view, columns and the other locals by reference. They outlive the
    // manager, which is declared last and finishes its Run before pick returns.
    PickList manager(
        w,
        [&](WindowManager& m, int listControl) {
            auto list = std::make_unique<Browse>(m, listControl, view, buffer);
            for (const auto& c : columns) list->addField(c.first);
            list->addSortOrder(key);
            list->addLocator(locator);
            return list;
        },
        clip(start));
    // The BROWSE functions return nothing, so this is how a caller tells a choice from a cancelled
    // list.
    globalResponse() = manager.Run();
}

}  // namespace

void BROWSEJCHEADER() {
    pick("Select a Job", JCH, "KEYJOBID", "JCH:JobID", JCH.JobID.str(),
         {{JCH.JobID, {"Job", 50}}, {JCH.JobName, {"Name", 140}}});
}

void BROWSEJCCODE() {
    pick("Select a Cost Code", JCD, "KEYCOSTCODE", "JCD:CostCode", JCD.CostCode.str(),
         {{JCD.CostCode, {"Cost Code", 80}}});
}

void BROWSEEQHEADER() {
    pick("Select Equipment", EQH, "KEYEQUIPMENTID", "EQH:EQUIPMENTID", EQH.EQUIPMENTID.str(),
         {{EQH.EQUIPMENTID, {"Equipment", 50}}, {EQH.DESCRIPTION, {"Description", 140}}});
}

void BROWSEEQCODE() {
    pick("Select a Category", EQD, "KEYCATEGORYID", "EQD:CategoryID", EQD.CategoryID.str(),
         {{EQD.CategoryID, {"Category", 50}}, {EQD.Description, {"Description", 140}}});
}

void BROWSEAPVENDOR() {
    // The number 0 stands for no vendor typed and becomes an empty text, so the list is not
    // positioned at "0"; 1205 becomes "1205". The customer and employee lists do the same.
    pick("Select a Vendor", APV, "KEYVENDORID", "APV:VENDORID", APV.VENDORID ? std::to_string(APV.VENDORID) : "",
         {{APV.VENDORID, {"Vendor", 40, "@n_7"}}, {APV.VENDORNAME, {"Name", 150}}});
}

void BROWSEARCUST() {
    pick("Select a Customer", ARC, "KEYCUSTOMERID", "ARC:CUSTOMERID",
         ARC.CUSTOMERID ? std::to_string(ARC.CUSTOMERID) : "",
         {{ARC.CUSTOMERID, {"Customer", 40, "@n_7"}}, {ARC.CUSTOMERNAME, {"Name", 150}}});
}

void BROWSEPREMP() {
    pick("Select an Employee", PRE, "KEYEMPLOYEEID", "PRE:EMPLOYEEID",
         PRE.EMPLOYEEID ? std::to_string(PRE.EMPLOYEEID) : "",
         {{PRE.EMPLOYEEID, {"Employee", 40, "@n_6"}}, {PRE.FULLNAME, {"Name", 150}}});
}

// RunningProcedures::start looks a name up in capitals, the form registered here: "browseapvendor"
// is sought as "BROWSEAPVENDOR".
QRV_REGISTER_PROCEDURE("BROWSEAPVENDOR", &BROWSEAPVENDOR);
QRV_REGISTER_PROCEDURE("BROWSEARCUST", &BROWSEARCUST);
QRV_REGISTER_PROCEDURE("BROWSEPREMP", &BROWSEPREMP);
QRV_REGISTER_PROCEDURE("BROWSEJCHEADER", &BROWSEJCHEADER);
QRV_REGISTER_PROCEDURE("BROWSEJCCODE", &BROWSEJCCODE);
QRV_REGISTER_PROCEDURE("BROWSEEQHEADER", &BROWSEEQHEADER);
QRV_REGISTER_PROCEDURE("BROWSEEQCODE", &BROWSEEQCODE);

}  // namespace qrv
