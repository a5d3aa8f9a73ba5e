/*
 * Asks which loans to bill and exchanges the choice with the caller through three procedure
 * arguments. GetBillingDay copies two of them into a local Choice, the window edits that copy, and
 * only Proceed writes it back, so Cancel leaves the caller's values alone. BillProceed is set to 1
 * here but not cleared, so the caller must clear it before the call.
 */
#include "assets_loans/billing_day.h"

#include "assets_loans/loan_procedures.h"
#include "runtime/values/text.h"
#include "runtime/windows/window_manager.h"
#include "suite/services/procedure_registry.h"

namespace qrv {

ProcedureArgument<Str<1>> BILLALL;
ProcedureArgument<uint8_t> DAYOFMONTH;
ProcedureArgument<uint8_t> BillProceed;

namespace {

struct Choice {
    Str<1> billAll;
    uint8_t day = 15;
};

void buildWindow(Window& w, Choice& c) {
    const Control& option = w.option("?BILLALL", "Bill All:", {}, c.billAll);
    w.radio(option, "?BILLALL:All", "Create invoices for ALL listed loans", {}, "A");
    w.radio(option, "?BILLALL:Day", "Create invoices only for loans due on the", {}, "D");
    w.spin("?DAYOFMONTH", {}, c.day, "@n2").range(1, 31);
    w.string("?DayText", "day of the month", {});
    w.button("?Proceed", "&Proceed", {}).makeDefault();
    w.button("?Cancel", "&Cancel", {});
}

class BillingDayWindow : public WindowManager {
public:
    BillingDayWindow(Window& w, Choice& c) : WindowManager(w), c_(c) {}

    int Init() override {
        ProcedureName = "GetBillingDay";
        if (int level = WindowManager::Init()) return level;
        AddItem(window().id("?Cancel"), RequestCancelled);
        Open();
        return Level::GoOn;
    }

    int TakeAccepted() override {
        if (window().field() == window().id("?Proceed")) {
            // Brings the screen's values into the copy before they are published.
            Update();
            BILLALL.set(c_.billAll);
            DAYOFMONTH.set(c_.day);
            BillProceed.set(uint8_t{1});
            SetResponse(RequestCompleted);
            return Level::DealtWith;
        }
        return WindowManager::TakeAccepted();
    }

private:
    Choice& c_;
};

}  // namespace

void GetBillingDay() {
    Choice c;
    c.billAll = BILLALL.get();
    // A blank choice starts as "A", so one radio button is marked.
    if (clip(c.billAll.str()).empty()) c.billAll = "A";
    // A day outside the spin's range, such as 0 or 40, starts as 15.
    c.day = DAYOFMONTH.get() >= 1 && DAYOFMONTH.get() <= 31 ? DAYOFMONTH.get() : 15;
    Window w("Select Loans...", {0, 0, 200, 70});
    buildWindow(w, c);
    BillingDayWindow manager(w, c);
    globalResponse() = manager.Run();
}

QRV_REGISTER_PROCEDURE("GETBILLINGDAY", &GetBillingDay);

}  // namespace qrv
