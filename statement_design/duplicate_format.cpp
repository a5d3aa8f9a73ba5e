// "Duplicate Existing Format" of the designers: the format being designed becomes a copy of one of
// the formats the format list offered.
#include "runtime/windows/message_box.h"
#include "runtime/values/text.h"
#include "runtime/windows/window_manager.h"
#include "statement_design/design_state.h"
#include "statement_design/format_duplication.h"
#include "statement_design/line_item_list.h"
#include "statement_design/statement_design_procedures.h"
#include "suite/services/procedure_registry.h"

namespace qrv {

namespace {

// The list's name is used in two places, when DuplicateFormat() builds the window and when the
// manager fills and reads the list, so both must go by this constant.
constexpr const char* kList = "?StatementList";

// formats_ and sources_ run in parallel: row n of the list, counted from 1, is the format whose
// number is sources_[n - 1]. Anything that sorts or filters one must do the same to the other, or
// the wrong format is copied.
class DuplicationWindow : public WindowManager {
public:
    using WindowManager::WindowManager;

    int Init() override {
        ProcedureName = "DuplicateFormat";
        if (int level = WindowManager::Init()) return level;
        Window& w = window();
        AddItem(w.id("?Cancel"), RequestCancelled);
        {
            // The block ends the lock on the queue before the window opens, so it is not held
            // while the user chooses.
            auto q = StatementQ.lock();
            for (size_t i = 1; i <= q->records(); ++i) {
                q->get(i);
                sources_.push_back(q->row.QSTATEMENTID);
                formats_.add({clip(q->row.QDESCRIPTION.str())});
            }
        }
        stripe(formats_);
        w[kList].rows(&formats_);
        if (formats_.rowCount() > 0) w[kList].selectRow(1);
        Open();
        return Level::GoOn;
    }

    int TakeAccepted() override {
        Window& w = window();
        if (w.field() == w.id("?Proceed")) return proceed();
        return WindowManager::TakeAccepted();
    }

private:
    int proceed() {
        const int row = window()[kList].selectedRow();
        // With three formats, row 3 reads sources_[2], while 0 or 4 ends here before the question
        // is asked. An empty list has no row selected by Init and is turned away too.
        if (row < 1 || row > static_cast<int>(sources_.size())) return Level::DealtWith;
        // Answers count from 1 in the order of the button text, so 2 is Yes, and another answer
        // leaves the current format as it is.
        if (message("Duplicating this existing Financial Statement Format will completely replace the current "
                    "format!||Are you sure you wish to continue?",
                    "Continue with Duplication?", Icon::Question, "&No|&Yes", 1, true) != 2)
            return Level::DealtWith;
        window().setBusy(true);
        Result duplicated = duplicateFormat(sources_[row - 1], CurrentFormat.load());
        window().setBusy(false);
        // After a failure the window stays open without a completed response, so another format
        // can be tried or the window cancelled.
        if (duplicated.failed()) {
            duplicated.report();
            return Level::DealtWith;
        }
        message("Process Complete");
        SetResponse(RequestCompleted);
        return Level::DealtWith;
    }

    TextListModel formats_;
    std::vector<uint16_t> sources_;
};

}  // namespace

void DuplicateFormat() {
    Window w("Duplicate an Existing Financial Statement Format", {0, 0, 240, 160});
    w.list(kList, {}).columns({{"Format to Duplicate From", 220, "@s50"}});
    w.button("?Proceed", "Proceed", {});
    w.button("?Cancel", "Cancel", {});
    DuplicationWindow manager(w);
    globalResponse() = manager.Run();
}

QRV_REGISTER_PROCEDURE("DUPLICATEFORMAT", &DuplicateFormat);

}  // namespace qrv
