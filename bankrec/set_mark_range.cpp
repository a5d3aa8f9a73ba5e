// "Set Check Number Range": the range of check numbers the marking list marks.
#include "bankrec/bankrec_procedures.h"
#include "bankrec/reconciliation_work.h"
#include "frame/key_navigator.h"
#include "runtime/windows/window_manager.h"
#include "suite/services/procedure_registry.h"

namespace qrv {

namespace {

// Takes the two ends of the range from the user. The values travel through reconciliationWork():
// SetMarkRange copies the last range into start_ and end_, the entries edit those, and OK copies
// them back.
class MarkRangeWindow : public WindowManager {
public:
    explicit MarkRangeWindow(Window& w) : WindowManager(w), nav_(w) {}

    int Init() override {
        ProcedureName = "SetMarkRange";
        // A level other than zero from the base class ends the set-up before the window is opened.
        if (int level = WindowManager::Init()) return level;
        AddItem(window().id("?Cancel"), RequestCancelled);
        nav_.Init();
        // Both buttons are taken out of the key navigation before its controls are set up.
        nav_.ExcludeControl(window().id("?OK"));
        nav_.ExcludeControl(window().id("?Cancel"));
        nav_.SetupControls(false);
        Open();
        return Level::GoOn;
    }

    int TakeEvent() override {
        // The navigator sees each event first; one it deals with does not reach the window
        // manager.
        if (nav_.TakeEvent()) return Level::DealtWith;
        return WindowManager::TakeEvent();
    }

    int TakeAccepted() override {
        if (window().field() == window().id("?OK")) {
            Update();
            reconciliationWork().rangeStart = static_cast<uint64_t>(start_);
            reconciliationWork().rangeEnd = static_cast<uint64_t>(end_);
            // Set only here and not reset by this window, so the caller has to clear it before the
            // call to tell OK from Cancel.
            reconciliationWork().rangeAccepted = true;
            SetResponse(RequestCompleted);
            return Level::DealtWith;
        }
        return WindowManager::TakeAccepted();
    }

    // Public because SetMarkRange fills them and ties the entry fields to them.
    uint32_t start_ = 0, end_ = 0;

private:
    KeyNavigator nav_;
};

}  // namespace

void SetMarkRange() {
    Window w("Set Check Number Range", {0, 0, 200, 54});
    MarkRangeWindow manager(w);
    manager.start_ = static_cast<uint32_t>(reconciliationWork().rangeStart);
    manager.end_ = static_cast<uint32_t>(reconciliationWork().rangeEnd);
    w.prompt("?Prompt1", "Mark Range of Check Numbers from", {6, 8, 120, 10});
    w.entry("?MOD:RANGESTART", {130, 8, 60, 10}, manager.start_, "@n_13b");
    w.prompt("?Prompt2", "to", {110, 22, 16, 10});
    w.entry("?MOD:RANGEEND", {130, 22, 60, 10}, manager.end_, "@n_13b");
    w.button("?OK", "&OK", {96, 38, 45, 14}).makeDefault();
    w.button("?Cancel", "&Cancel", {145, 38, 45, 14});
    // Passes on how the window was closed, completed or cancelled.
    globalResponse() = manager.Run();
}

QRV_REGISTER_PROCEDURE("SETMARKRANGE", &SetMarkRange);

}  // namespace qrv
