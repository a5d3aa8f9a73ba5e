/*
 * Shows the errors of an import in a two-column list and turns the user's choice into one bool.
 * BrowseErrQue builds the window, ErrorList feeds the list straight from the caller's vector, and
 * ErrorWindow handles the buttons and notes in cancelled whether Cancel was pressed, which is read
 * once Run has returned.
 */
#include "importexport/browse_err_que.h"

#include <string>

#include "runtime/windows/control_list.h"
#include "runtime/windows/window_manager.h"

namespace qrv {

namespace {

class ErrorList : public ListModel {
public:
    explicit ErrorList(const std::vector<ImportError>& errors) : errors_(errors) {}
    int rowCount() const override { return static_cast<int>(errors_.size()); }
    std::string cellText(int row, int column) const override {
        // Rows count from 1 and the vector from 0, so row 1 shows errors_[0]; row 0 or a row past
        // the end gives empty text instead of an out-of-range read.
        if (row < 1 || row > rowCount()) return {};
        const ImportError& e = errors_[static_cast<size_t>(row - 1)];
        return column == 1 ? std::to_string(e.fileLine) : column == 2 ? e.description : std::string();
    }

private:
    // Not a copy: the caller's vector must outlive this model.
    const std::vector<ImportError>& errors_;
};

class ErrorWindow : public WindowManager {
public:
    using WindowManager::WindowManager;

    int Init() override {
        ProcedureName = "BrowseErrQue";
        if (int level = WindowManager::Init()) return level;
        AddItem(window().id("?Proceed"), RequestCompleted);
        FirstField = window().id("?Proceed");
        Open();
        return Level::GoOn;
    }

    int TakeAccepted() override {
        // Cancel is handled whole here and does not reach the base class; other controls do, among
        // them Proceed, which Init tied to RequestCompleted.
        if (window().field() == window().id("?Cancel")) {
            cancelled = true;
            SetResponse(RequestCancelled);
            return Level::DealtWith;
        }
        return WindowManager::TakeAccepted();
    }

    bool cancelled = false;  // only Cancel stops the import: closing the window another way goes on
};

}  // namespace

bool BrowseErrQue(const std::vector<ImportError>& errors) {
    ErrorList rows(errors);
    ListColumn record("Record #", 34, "@n6");
    record.right = true;
    Window w("Errors Were Encountered", {0, 0, 320, 206});
    w.string("?String1",
             "Some errors were encountered while reading the import file.  The errors are listed below:", {});
    w.list("?List", {0, 0, 0, 140}).columns({record, {"Error Description", 260}}).rows(&rows);
    w.string("?String2", "Do you wish to proceed with the import, or cancel and fix the problems in the import file?",
             {});
    w.button("?Proceed", "&Proceed", {}).makeDefault();
    w.button("?Cancel", "&Cancel", {});
    ErrorWindow window(w);
    window.Run();
    return !window.cancelled;
}

}  // namespace qrv
