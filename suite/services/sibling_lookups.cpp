// The pick lists of the job-cost, equipment and inventory modules that the ledger's line forms
// open beside the job and equipment lists (suite/services/sibling_pickers.cpp): a job's cost codes (the job
// in JOBFIELD), an equipment item's cost categories (the equipment in EQUIPFIELD), items,
// locations and a location's areas (the location in JOBFIELD); and the job-name pick list over RXQUEUE.
#include <memory>

#include "runtime/windows/control_list.h"
#include "runtime/windows/window_manager.h"
#include "suite/records/equipment.h"
#include "suite/records/inventory.h"
#include "suite/records/jobcost.h"
#include "suite/services/call_globals.h"
#include "suite/services/procedure_registry.h"
#include "suite/services/queues.h"
#include "suite/services/record_picker.h"

namespace qrv {

namespace {

void BrowseJCCost() {
    Str<10> job = JOBFIELD.get().str();
    runRecordPicker(
        {"Select a Cost Code",
         "BrowseJCCost",
         &JCCOSTRecord::descriptor(),
         &JCC,
         "KEYJOBCODETYPE",
         {job},
         "JCC:CodeTypeGroup",
         {{"Cost Code", 60, JCC.CodeTypeGroup}, {"Description", 150, JCC.Description}, {"Unit", 30, JCC.Unit}}});
}

void BrowseEQCost() {
    Str<10> equipment = EQUIPFIELD.get().str();
    runRecordPicker({"Select a Cost Category",
                     "BrowseEQCost",
                     &EQCOSTRecord::descriptor(),
                     &EQC,
                     "KEYRECORDID",
                     {equipment},
                     "EQC:CostCategory",
                     {{"Category", 60, EQC.CostCategory}, {"Unit", 30, EQC.Unit}, {"Account", 60, EQC.AccountNumber}}});
}

void BrowseINMaster() {
    runRecordPicker({"Select an Item",
                     "BrowseINMaster",
                     &INMASTERRecord::descriptor(),
                     &INM,
                     "KEYITEMID",
                     {},
                     "INM:ItemID",
                     {{"Item", 60, INM.ItemID}, {"Description", 150, INM.Description}}});
}

void BrowseINLoc() {
    runRecordPicker({"Select a Location",
                     "BrowseINLoc",
                     &INLOCRecord::descriptor(),
                     &INL,
                     "KEYLOCATIONID",
                     {},
                     "INL:LocationID",
                     {{"Location", 50, INL.LocationID}, {"Description", 150, INL.Description}}});
}

void BrowseINBin() {
    Str<10> location = JOBFIELD.get().str();
    runRecordPicker({"Select an Area",
                     "BrowseINBin",
                     &INBINRecord::descriptor(),
                     &INBN,
                     "KEYLOCBIN",
                     {location},
                     "INBN:BinID",
                     {{"Area", 50, INBN.BinID}, {"Description", 150, INBN.Description}}});
}

// The rows of RXQUEUE to choose from; the chosen row is left in the queue's row buffer (blank when
// the list is closed without a choice).
class JobNameList : public WindowManager {
public:
    JobNameList(Window& w, TextListModel& rows) : WindowManager(w), rows_(rows) {}
    int Init() override {
        ProcedureName = "SelectJobByName";
        if (int level = WindowManager::Init()) return level;
        Window& w = window();
        AddItem(w.id("?Close"), RequestCancelled);
        w["?List"].rows(&rows_);
        if (rows_.rowCount()) w["?List"].selectRow(1);
        FirstField = w.id("?List");
        Open();
        return Level::GoOn;
    }
    int TakeAccepted() override {
        Window& w = window();
        const bool choosing =
            w.field() == w.id("?Select") ||
            (w.field() == w.id("?List") && (w.keyCode() == Key::MouseLeft2 || w.keyCode() == Key::Enter));
        if (choosing && w["?List"].selectedRow()) {
            RXQUEUE.lock()->get(static_cast<size_t>(w["?List"].selectedRow()));
            SetResponse(RequestCompleted);
            return Level::DealtWith;
        }
        return WindowManager::TakeAccepted();
    }

private:
    TextListModel& rows_;
};

void SelectJobByName() {
    TextListModel rows;
    {
        auto q = RXQUEUE.lock();
        for (const RxQueueRow& r : *q) rows.add({r.Line.str()});
        q->row = RxQueueRow{};
    }
    Window w("Select a Job", {0, 0, 240, 160});
    w.list("?List", {}).columns({{"Job", 220}});
    w.button("?Select", "&Select", {});
    w.button("?Close", "Close", {});
    JobNameList list(w, rows);
    globalResponse() = list.Run();
}

QRV_REGISTER_PROCEDURE("BROWSEJCCOST", &BrowseJCCost);
QRV_REGISTER_PROCEDURE("BROWSEEQCOST", &BrowseEQCost);
QRV_REGISTER_PROCEDURE("BROWSEINMASTER", &BrowseINMaster);
QRV_REGISTER_PROCEDURE("BROWSEINLOC", &BrowseINLoc);
QRV_REGISTER_PROCEDURE("BROWSEINBIN", &BrowseINBin);
QRV_REGISTER_PROCEDURE("SELECTJOBBYNAME", &SelectJobByName);

}  // namespace

}  // namespace qrv
