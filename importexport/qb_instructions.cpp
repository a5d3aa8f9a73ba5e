// "Exporting Transaction Text File from QuickBooks 2006": how to save the outside package's journal
// as the file the import reads.
#include "importexport/importexport_procedures.h"
#include "runtime/windows/window_manager.h"
#include "suite/services/play_training.h"
#include "suite/services/procedure_registry.h"

namespace qrv {

namespace {

// The Close button ends the window with RequestCompleted; the training button only starts the
// video.
class InstructionsWindow : public WindowManager {
public:
    using WindowManager::WindowManager;

    int Init() override {
        ProcedureName = "QBInstructions";
        // The base class sets up first, and any level other than zero is passed back before a
        // control is touched or the window opened.
        if (int level = WindowManager::Init()) return level;
        AddItem(window().id("?Close"), RequestCompleted);
        FirstField = window().id("?Close");
        Open();
        return Level::GoOn;
    }

    int TakeAccepted() override {
        // The video is started before the base class handles the event, which it still receives
        // for every control, Close included.
        if (window().field() == window().id("?Training")) playTrainingVideo(window(), "qbtransimport");
        return WindowManager::TakeAccepted();
    }
};

}  // namespace

void QBInstructions() {
    Window w("Exporting Transaction Text File from QuickBooks 2006", {0, 0, 280, 130});
    w.string("?Step1", "Step 1", {});
    // The doubled ampersand stands for one shown on screen, since a single one marks a shortcut
    // letter.
    w.string("?Step1Text",
             "From QuickBooks, select 'Accountant && Taxes' from the 'Reports' menu.  Next, select 'Journal.'", {});
    w.string("?Step2", "Step 2", {});
    w.string("?Step2Text", "Set the range of transaction dates you wish to export, then click the 'Export' button.",
             {});
    w.string("?Step3", "Step 3", {});
    w.string("?Step3Text", "Export the data to a CSV (Comma-Separated Values) file.", {});
    w.button("?Training", "", {}).icon("~training.ico").tip("Play training video");
    w.button("?Close", "Close", {}).makeDefault();
    InstructionsWindow manager(w);
    // Run() returns once the window has ended, and its result becomes the answer the caller finds
    // in the global response.
    globalResponse() = manager.Run();
}

QRV_REGISTER_PROCEDURE("QBINSTRUCTIONS", &QBInstructions);

}  // namespace qrv
