// "Select an Invoice Batch": the payables (SelectAPBatch) or receivables (SelectARBatch) invoice
// batches with the number of unposted invoices each holds, those holding any in bold. With the
// select request the chosen batch stays in the APB or ARB buffer and the response is 1; closed
// without a choice (an empty list included) the response is 2.
#include <memory>

#include "assets_loans/invoice_batches.h"
#include "assets_loans/loan_procedures.h"
#include "runtime/windows/browse.h"
#include "runtime/windows/window_manager.h"
#include "suite/records/payables.h"
#include "suite/records/receivables.h"
#include "suite/services/procedure_registry.h"

namespace qrv {

namespace {

// Adds a column that is not in the batch record: the invoice count, worked out afresh for each
// row.
template <class Batch>
class BatchList : public Browse {
public:
    BatchList(WindowManager& m, int control, View& view, Batch& buffer, uint32_t& quantity, bool payables)
        : Browse(m, control, view, buffer), buffer_(buffer), quantity_(quantity), payables_(payables) {}

    void SetQueueRecord() override {
        // Set before the base class builds the row, because the third column is taken from
        // quantity_.
        quantity_ = invoicesInBatch(payables_, buffer_.BATCHID);
        Browse::SetQueueRecord();
        auto& styles = queueRow().styles;
        // One style for each of the three columns added in Init; a further column needs this
        // number raised.
        styles.resize(3);
        for (CellStyle& s : styles) s.bold = quantity_ > 0;
    }

private:
    Batch& buffer_;
    // Refers to the picker's own quantity_, the variable Init adds as a column.
    uint32_t& quantity_;
    bool payables_;
};

// Serves both batch types. The flag supplies what the type does not: the procedure name, the
// locator's field and which invoices are counted.
template <class Batch>
class BatchPicker : public WindowManager {
public:
    BatchPicker(Window& w, View& view, Batch& buffer, bool payables)
        : WindowManager(w), view_(view), buffer_(buffer), payables_(payables) {}

    int Init() override {
        // Remembered first, because the list works through the same buffer and may overwrite the
        // number.
        const uint16_t start = buffer_.BATCHID;
        ProcedureName = payables_ ? "SelectAPBatch" : "SelectARBatch";
        if (int level = WindowManager::Init()) return level;
        Window& w = window();
        AddItem(w.id("?Close"), RequestCancelled);
        w.setHelp("", "SelectAIABatch");
        list_ = std::make_unique<BatchList<Batch>>(*this, w.id("?Browse:1"), view_, buffer_, quantity_, payables_);
        list_->addField(buffer_.BATCHID, "@n_5");
        list_->addField(buffer_.DESCRIPTION);
        list_->addField(quantity_, "@n_6");
        list_->addSortOrder("KEYBATCHID");
        list_->addLocator(payables_ ? "APB:BATCHID" : "ARB:BATCHID");
        list_->setButtons({.select = w.id("?Select")});
        list_->Init();
        // A batch number already in the caller's buffer is looked up in the list; 0 means there is
        // none to start from.
        if (start != 0) list_->locate(std::to_string(start));
        Open();
        return Level::GoOn;
    }

private:
    View& view_;
    Batch& buffer_;
    bool payables_;
    uint32_t quantity_ = 0;
    // Declared after quantity_ and so destroyed before it, as the list holds a reference to it.
    std::unique_ptr<BatchList<Batch>> list_;
};

template <class Batch>
void pickBatch(Batch& buffer, bool payables) {
    // The view and the window are made before the picker, which keeps references to them, and so
    // outlive it.
    View view(buffer);
    Window w("Select an Invoice Batch", {0, 0, 220, 190});
    w.list("?Browse:1", {8, 8, 204, 150})
        .columns({{"Batch ID", 36, "@n_5"}, {"Description", 110}, {"Invoices", 36, "@n_6"}});
    w.button("?Select", "&Select", {8, 166, 45, 14});
    w.button("?Close", "Close", {167, 166, 45, 14});
    BatchPicker<Batch> picker(w, view, buffer, payables);
    globalResponse() = picker.Run();
}

}  // namespace

// The flag must agree with the buffer: true belongs to APB and false to ARB, since the counts and
// names follow the flag alone.
void SelectAPBatch() { pickBatch(APB, true); }
void SelectARBatch() { pickBatch(ARB, false); }

QRV_REGISTER_PROCEDURE("SELECTAPBATCH", &SelectAPBatch);
QRV_REGISTER_PROCEDURE("SELECTARBATCH", &SelectARBatch);

}  // namespace qrv
