// "Figures Do Not Match!": a reconciliation cannot be finished while the computer balances differ.
// The letter O alone asks for the override; the wizard then asks to confirm it.
#include "bankrec/bankrec_procedures.h"
#include "bankrec/reconciliation_work.h"
#include "runtime/windows/window_manager.h"
#include "suite/services/procedure_registry.h"

namespace qrv {

namespace {

constexpr const char* kText =
    "The reconciliation process cannot be completed by setting the 'marked' transactions to 'cleared' until the "
    "'Actual Computer Balance' matches the 'Computer Balance Should Be' Amount.";

class WarningWindow : public WindowManager {
public:
    using WindowManager::WindowManager;

    int Init() override {
        ProcedureName = "UnbalancedBankRecWarning";
        if (int level = WindowManager::Init()) return level;
        AddItem(window().id("?OK"), RequestCompleted);
        window().alert(Key::letter('O'));
        Open();
        window().beep();
        return Level::GoOn;
    }

    int TakeWindowEvent() override {
        Window& w = window();
        if (w.eventCode() == Ev::AlertKey && w.keyCode() == Key::letter('O')) {
            reconciliationWork().overrideBalance = true;
            SetResponse(RequestCompleted);
            return Level::DealtWith;
        }
        return WindowManager::TakeWindowEvent();
    }
};

}  // namespace

void UnbalancedBankRecWarning() {
    Window w("Figures Do Not Match!", {0, 0, 220, 70});
    std::string text = kText;
    w.text("?Text", {8, 8, 204, 36}, text).readOnly().skip();
    w.button("?OK", "OK", {88, 50, 45, 14}).makeDefault();
    globalResponse() = WarningWindow(w).Run();
}

QRV_REGISTER_PROCEDURE("UNBALANCEDBANKRECWARNING", &UnbalancedBankRecWarning);

}  // namespace qrv
