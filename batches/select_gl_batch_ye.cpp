// The batch picker of the year-end close (and of the depreciation batch): every batch with the
// number of journal entries it holds, the batches that hold any in bold. Batches are added, changed
// and deleted through their form.
#include <memory>

#include "batches/batch_procedures.h"
#include "data/glbatch.h"
#include "ledger/batch_entries.h"
#include "runtime/windows/browse.h"
#include "runtime/windows/update_buttons.h"
#include "runtime/windows/window_request.h"
#include "suite/services/session_globals.h"
#include "suite/services/procedure_registry.h"

namespace qrv {

namespace {

constexpr std::string_view kYearEndBatchHelpTopic = "html/MV_Batch_Management.htm";
constexpr int kRegularWeight = 400;  // the list's font; rows of batches with entries are bold (700)

void buildYearEndBatchWindow(Window& w) {
    ListColumn quantity("Transactions", 50, "@n6");
    quantity.right = true;
    w.list("?Browse:1", {8, 8, 244, 130})
        .columns({{"Batch ID", 40, "@n_6"}, {"Description", 120, "@s25"}, quantity})
        .font({.name = "Segoe UI", .size = 9, .style = kRegularWeight});
    w.button("?Select", "&Select", {8, 144, 45, 14});
    addUpdateButtons(w, {58, 144, 45, 14}, {.step = {50, 0}});
    w.button("?Close", "Close", {158, 162, 45, 14});
    w.button("?Help", "Help", {207, 162, 45, 14});
}

// A batch's row: its entries counted as the row is loaded, in bold when there are any.
class BatchCountList : public Browse {
public:
    BatchCountList(WindowManager& m, int control, View& view, uint32_t& quantity)
        : Browse(m, control, view, GLB), quantity_(quantity) {}
    void SetQueueRecord() override {
        quantity_ = static_cast<uint32_t>(entriesOfBatch(GLB.BATCHID).size());
        Browse::SetQueueRecord();
        for (CellStyle& style : queueRow().styles) style.bold = quantity_ > 0;
    }

private:
    uint32_t& quantity_;
};

class BatchPicker : public WindowManager {
public:
    BatchPicker(Window& w, View& view) : WindowManager(w), view_(view) {}

    int Init() override {
        ProcedureName = "SelectGLBatch";
        const uint16_t callersBatch = GLB.BATCHID;
        if (int level = WindowManager::Init()) return level;
        Window& w = window();
        AddItem(w.id("?Close"), Request == SelectRecord ? RequestCancelled : RequestCompleted);
        w.setHelp(HELPNAME.get().str(), std::string(kYearEndBatchHelpTopic));
        list_ = std::make_unique<BatchCountList>(*this, w.id("?Browse:1"), view_, quantity_);
        list_->addField(GLB.BATCHID, "@n_6");
        list_->addField(GLB.Description);
        list_->addField(quantity_, "@n6");
        list_->addSortOrder("KEYBATCHID");
        list_->addLocator("GLB:BATCHID");
        list_->setButtons({.insert = w.id("?Insert"),
                           .change = w.id("?Change"),
                           .remove = w.id("?Delete"),
                           .select = w.id("?Select")});
        list_->Init();
        if (callersBatch != 0) list_->locate(std::to_string(callersBatch));
        FirstField = w.id("?Browse:1");
        Open();
        return Level::GoOn;
    }

    int TakeAccepted() override {
        if (window().field() == window().id("?Help")) window().pressKey(Key::F1);
        return WindowManager::TakeAccepted();
    }

    using WindowManager::Run;
    int Run(int, int request) override {
        globalRequest() = request;
        UpdateGLBatch();
        return globalResponse();
    }

private:
    View& view_;
    uint32_t quantity_ = 0;
    std::unique_ptr<BatchCountList> list_;
};

}  // namespace

void SelectGLBatchYE() {
    View view(GLB);
    Window w("Select a Batch", {0, 0, 260, 182});
    buildYearEndBatchWindow(w);
    BatchPicker picker(w, view);
    globalResponse() = picker.Run();
}

}  // namespace qrv
