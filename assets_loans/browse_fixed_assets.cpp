// "Fixed Assets": every asset of the equipment module with its depreciation method, added and
// changed through the asset form (UPDATEEQHEADER, told it is opened from the ledger by "GL" in
// EQUIPFIELD), deleted with its notes, attached files and depreciation lines as one unit of work
// after a single question, and the way into the depreciation batch.
#include <memory>

#include "assets_loans/asset_procedures.h"
#include "assets_loans/asset_removal.h"
#include "runtime/windows/browse.h"
#include "runtime/windows/message_box.h"
#include "runtime/values/text.h"
#include "runtime/windows/update_buttons.h"
#include "runtime/windows/window_manager.h"
#include "suite/records/equipment.h"
#include "suite/services/call_globals.h"
#include "suite/services/session_globals.h"
#include "suite/services/play_training.h"
#include "suite/services/procedure_registry.h"
#include "suite/services/user_activity_log.h"

namespace qrv {

namespace {

// Methods 4 and 5 take their name from texts kept in the asset's own record; a value outside 1 to
// 5, 0 included, reads "None".
std::string methodName(const EQHEADERRecord& asset) {
    switch (asset.DepreciationMethod) {
        case 1: return "Straight Line";
        case 2: return "Sum of Years Digits";
        case 3: return "Double Rate Declining Balance";
        case 4: return clip(asset.UD1DEPRECIATIONDESC.str());
        case 5: return clip(asset.UD2DepreciationDesc.str());
        default: return "None";
    }
}

void buildWindow(Window& w, Str<10>& locator) {
    w.entry("?Locator", {8, 6, 60, 10}, locator, "@s10").readOnly().skip();
    w.list("?Browse:1", {8, 20, 284, 150})
        .columns({{"Asset ID", 50}, {"Description", 120}, {"Depreciation Type", 100}});
    w.button("?Select", "&Select", {8, 176, 45, 14}).hide();
    addUpdateButtons(w, {57, 176, 45, 14}, {.step = {49, 0}});
    w.button("?Training", "", {}).icon("training.ico").tip("Play training video");
    w.button("?Close", "Close", {});
    w.button("?Help", "Help", {});
    w.button("?Depreciation", "Create Depreciation Transaction Batch", {8, 194, 160, 14});
}

// Adds a column that is worked out rather than stored. The window owns the text and binds it as a
// list field; this class holds a reference to the same text.
class AssetList : public Browse {
public:
    AssetList(WindowManager& m, int control, View& view, Str<30>& method)
        : Browse(m, control, view, EQH), method_(method) {}
    void SetQueueRecord() override {
        // The text must be set before the base call, which takes the row's fields over into the
        // queue; otherwise a row would show the method of the one before it.
        method_ = methodName(EQH);
        Browse::SetQueueRecord();
    }

private:
    Str<30>& method_;
};

class FixedAssetsWindow : public WindowManager {
public:
    FixedAssetsWindow(Window& w, View& view) : WindowManager(w), view_(view) {}

    int Init() override {
        ProcedureName = "BrowseFixedAssets";
        if (int level = WindowManager::Init()) return level;
        Window& w = window();
        // In select mode, closing without a choice must answer as cancelled, or the caller would
        // take the asset in the buffer as chosen.
        AddItem(w.id("?Close"), Request == SelectRecord ? RequestCancelled : RequestCompleted);
        w.setHelp(HELPNAME.get().str(), "html/GL_Fixed_Assets.htm");
        // The key arrives as a window event, which TakeWindowEvent() turns into a press of the
        // Insert button.
        w.alert(Key::Insert);
        list_ = std::make_unique<AssetList>(*this, w.id("?Browse:1"), view_, method_);
        list_->addField(EQH.EQUIPMENTID);
        list_->addField(EQH.DESCRIPTION);
        list_->addField(method_);
        list_->addSortOrder("KEYEQUIPMENTID");
        list_->addLocator("EQH:EQUIPMENTID", w.id("?Locator"));
        if (Request == SelectRecord) w["?Select"].unhide();
        // In view mode Insert and Change stay, tied to no list; Delete, whose own steps remove the
        // asset's notes, attachments and depreciation lines before the list's delete, is disabled.
        if (Request != ViewRecord)
            list_->setButtons({.insert = w.id("?Insert"), .change = w.id("?Change"), .select = w.id("?Select")});
        else w["?Delete"].disable();
        list_->Init();
        Open();
        return Level::GoOn;
    }

    int TakeWindowEvent() override {
        Window& w = window();
        // Going through the button keeps the key and the mouse on one path.
        if (w.eventCode() == Ev::AlertKey && w.keyCode() == Key::Insert) return press("?Insert");
        return WindowManager::TakeWindowEvent();
    }

    int TakeAccepted() override {
        Window& w = window();
        const int field = w.field();
        if (field == w.id("?Delete")) deleteHighlighted();
        else if (field == w.id("?Depreciation")) {
            Update();
            // Clears the request so that the batch window does not inherit the one this list was
            // opened with.
            globalRequest() = NoRequest;
            CreateDepreciationBatch();
            // Read again whatever the batch window's outcome, since this list cannot tell what
            // changed meanwhile.
            list_->resetFromFile();
        } else if (field == w.id("?Training")) playTrainingVideo(w, "glfixedassets");
        else if (field == w.id("?Help")) w.pressKey(Key::F1);
        return WindowManager::TakeAccepted();
    }

    using WindowManager::Run;
    // Opens the asset form for an insert or change and passes its response back. The first
    // argument is ignored, as there is a single form. View mode answers cancelled before any form
    // opens.
    int Run(int, int request) override {
        if (Request == ViewRecord) return RequestCancelled;
        // Set immediately before the call, and only for requests that edit, so the form knows
        // where it was opened from.
        if (request == InsertRecord || request == ChangeRecord) EQUIPFIELD.set(Str<10>("GL"));
        globalRequest() = request;
        UpdateEQHeader();
        return globalResponse();
    }

private:
    // A hidden or disabled button makes the key do nothing, yet the event still counts as dealt
    // with.
    int press(const char* equate) {
        Control& c = window()[equate];
        if (c.visible() && c.enabled()) window().post(Ev::Accepted, c.id());
        return Level::DealtWith;
    }

    void deleteHighlighted() {
        if (Request == ViewRecord || list_->rowCount() == 0 || !list_->highlighted()) return;
        // Loads the highlighted row into EQH, from which the id and description are then read;
        // without it the buffer could still hold another asset.
        list_->updateBuffer();
        if (message("Are you sure you want to delete the highlighted record?", "Confirm Delete", Icon::Question,
                    "&Yes|&No") != 1)
            return;
        // Copied before the removal, so the log entry does not depend on what the buffer holds
        // afterwards.
        const std::string id = clip(EQH.EQUIPMENTID.str());
        const std::string description = clip(EQH.DESCRIPTION.str());
        // After a failed removal nothing is logged and the list stays as it is.
        if (!removeAsset(id)) return;
        logUserActivity("GL Fixed Assets", "Deleted fixed asset (" + id + ") " + description);
        list_->resetFromFile();
    }

    View& view_;
    // Holds the longest built-in method name, "Double Rate Declining Balance", which has 29
    // characters.
    Str<30> method_;
    std::unique_ptr<AssetList> list_;
};

}  // namespace

void BrowseFixedAssets() {
    // The locator and view come before the window and manager that refer to them, so they outlive
    // both.
    Str<10> locator;
    View view(EQH);
    Window w("Fixed Assets", {0, 0, 300, 230});
    buildWindow(w, locator);
    FixedAssetsWindow manager(w, view);
    globalResponse() = manager.Run();
}

QRV_REGISTER_PROCEDURE("BROWSEFIXEDASSETS", &BrowseFixedAssets);

}  // namespace qrv
