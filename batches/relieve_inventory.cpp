// RELIEVEINVENTORY: for the ledger line in the GLT buffer that relieves inventory, the costing
// method ("FIFO", "LIFO" or "Serialized") and, for a serialised item, the serial number, kept in the
// inventory module's serial file. The caller saves the line; the serial record found or added is in
// the INSERIAL buffer when this window completes (GLT:SerialID is left as it was).
#include "batches/batch_procedures.h"
#include "batches/entry_values.h"
#include "batches/record_reads.h"
#include "data/gltrans.h"
#include "frame/procedure_frame.h"
#include "runtime/records/file_error.h"
#include "runtime/records/local_record.h"
#include "runtime/windows/message_box.h"
#include "runtime/values/text.h"
#include "runtime/windows/window_manager.h"
#include "suite/records/inventory.h"
#include "suite/services/procedure_registry.h"

namespace qrv {

namespace {

constexpr const char* kSerialized = "Serialized";

void buildWindow(Window& w) {
    w.string("?Text1", "You have selected to relieve existing inventory of the following item(s):", {});
    w.prompt("?GLT:ITEMID:Prompt", "Item ID:", {});
    w.string("?GLT:ITEMID", "", {}).use(GLT.ITEMID);
    w.string("?Text2", "The inventory items(s) will be pulled from the following location:", {});
    w.prompt("?GLT:LOCATIONID:Prompt", "Location:", {});
    w.string("?GLT:LOCATIONID", "", {}).use(GLT.LOCATIONID);
    w.prompt("?GLT:BINID:Prompt", "Area:", {});
    w.string("?GLT:BINID", "", {}).use(GLT.BINID);
    w.string("?Text3", "Please indicate the accounting method for this transaction:", {});
    w.dropList("?GLT:CostCategory", {}, GLT.CostCategory).items({"FIFO", "LIFO", kSerialized});
    w.prompt("?SerialNumber:Prompt", "Serial No.", {});
    w.entry("?SerialNumber", {}, entryValues().SerialNumber, "@s40");
    w.button("?OK", "OK", {}).makeDefault();
    w.button("?Cancel", "Cancel", {});
}

class ReliefWindow : public WindowManager {
public:
    using WindowManager::WindowManager;

    int Init() override {
        ProcedureName = "RelieveInventory";
        if (int level = WindowManager::Init()) return level;
        Window& w = window();
        AddItem(w.id("?Cancel"), RequestCancelled);
        entryValues().SerialNumber = "";
        if (GLT.CostCategory.empty()) GLT.CostCategory = "FIFO";
        if (serialized() && GLT.SerialID > 0)
            if (auto serial =
                    readRecord<INSERIALRecord>("KEYSERIALID", [](INSERIALRecord& s) { s.SerialID = GLT.SerialID; }))
                entryValues().SerialNumber = serial->SerialNumber.str();
        if (ProcedureFrame* frame = ProcedureFrame::of(*this))
            frame->rememberEntries(w.id("?SerialNumber"), "?SerialNumber");
        FirstField = w.id("?GLT:CostCategory");
        Open();
        return Level::GoOn;
    }

    int TakeAccepted() override {
        Window& w = window();
        if (w.field() != w.id("?OK")) return WindowManager::TakeAccepted();
        window().updateAll();
        if (!serialized()) {
            SetResponse(RequestCompleted);
            return Level::DealtWith;
        }
        if (entryValues().SerialNumber.empty()) {
            message("You must supply a serial number for serialized inventory", "No Serial Number", Icon::Exclamation,
                    Button::Ok, 0, true);
            w.select("?SerialNumber");
            return Level::DealtWith;
        }
        keepSerialNumber();  // a failure is shown; the window closes all the same
        SetResponse(RequestCompleted);
        return Level::DealtWith;
    }

private:
    static bool serialized() { return sameText(GLT.CostCategory.str(), kSerialized); }

    // The line's serial record takes the number (written only when it changed), or a new record is
    // added; either is left in the INSERIAL buffer for the caller. A failed write is shown.
    static void keepSerialNumber() {
        const std::string number = entryValues().SerialNumber.str();
        FileManager& serial = access(INS);
        INS = INSERIALRecord{};
        INS.SerialID = GLT.SerialID;
        if (GLT.SerialID > 0 && serial.tryFetch("KEYSERIALID") == 0) {
            if (sameText(INS.SerialNumber.str(), number)) return;
            INS.SerialNumber = number;
            if (serial.tryUpdate() != 0) message(serial.errorText() + " Saving INSerial");
            return;
        }
        INS = INSERIALRecord{};
        INS.SerialNumber = number;
        if (serial.tryInsert() != 0)
            message(INS.SerialID ? "Error Inserting INSerial" : "Error AutoIncrementing INSerial");
    }
};

}  // namespace

void RelieveInventory() {
    Window w("Relieve Inventory", {0, 0, 300, 160});
    buildWindow(w);
    ReliefWindow relief(w);
    globalResponse() = relief.Run();
}

QRV_REGISTER_PROCEDURE("RELIEVEINVENTORY", &RelieveInventory);

}  // namespace qrv
