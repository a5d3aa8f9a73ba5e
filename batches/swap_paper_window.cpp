// The small window that asks the user to put check stock into the printer before checks print
// ('C') and plain paper back afterwards ('P'), with the printer set-up at hand.
#include "batches/swap_paper_window.h"

#include "batches/entry_values.h"
#include "runtime/windows/display.h"
#include "runtime/windows/window_manager.h"

namespace qrv {

namespace {

// Drives a window whose six texts are all created hidden. Init reveals the three that belong to
// the mode, and TakeAccepted adds the printer dialog to what the base class does with a button.
class SwapPaper : public WindowManager {
public:
    using WindowManager::WindowManager;

    int Init() override {
        ProcedureName = "SwapPaperWindowGL";
        // A non-zero level from the base class stops the set-up here and goes back to the caller
        // before a control is touched.
        if (int level = WindowManager::Init()) return level;
        Window& w = window();
        AddItem(w.id("?Continue"), RequestCompleted);
        const std::string mode = entryValues().SwapPaperMode.str();
        // Slots not filled stay null. A mode other than C or P fills none, so the loop below
        // reveals no text and the window keeps its first title, "Swap Paper", with its two
        // buttons.
        const char* shown[3] = {};
        if (mode == "C") {
            w.setTitle("Switch to Check Stock!");
            shown[0] = "?String6", shown[1] = "?String4", shown[2] = "?String3";
        } else if (mode == "P") {
            w.setTitle("Switch to Plain Paper!");
            shown[0] = "?String7", shown[1] = "?String8", shown[2] = "?String9";
        }
        for (const char* equate : shown)
            if (equate) w[equate].unhide();
        FirstField = w.id("?Continue");
        Open();
        return Level::GoOn;
    }

    int TakeAccepted() override {
        Window& w = window();
        // The dialog's result is dropped because nothing here depends on it. Only Continue was
        // registered with a closing request, so the user can set up the printer and then continue.
        if (w.field() == w.id("?PrintSetup")) (void)Display::current().printerDialog({"Print Setup"});
        return WindowManager::TakeAccepted();
    }
};

}  // namespace

void SwapPaperWindowGL() {
    Window w("Swap Paper", {0, 0, 260, 110});
    w.string("?String6", "Before printing checks make sure you do one of the following:", {}).hide();
    w.string("?String4", "Insert blank checks into the printer for check printing", {}).hide();
    w.string("?String3", "Press the Print Setup button and switch to another printer which has blank checks.", {})
        .hide();
    w.string("?String7", "Now that all checks have been printed, you must do one of the following:", {}).hide();
    w.string("?String8", "Remove checks from the printer and replace them with plain paper for reports.", {}).hide();
    w.string("?String9",
             "Press the Print Setup button and switch to another printer which has plain paper for reports.", {})
        .hide();
    w.button("?Continue", "Continue", {}).makeDefault();
    w.button("?PrintSetup", "", {}).icon("~print.ico").tip("Print Setup");
    SwapPaper window(w);
    // The outcome goes into the global response, as the function itself returns nothing.
    globalResponse() = window.Run();
}

}  // namespace qrv
