// "Loan Calculator": the monthly payment of a loan from its amount, rate and term, or the amount a
// payment repays, worked out by the loan engine. A missing figure only moves the focus to it; the
// calculator reads and writes no record and starts empty each time.
#include "assets_loans/loan_engine.h"
#include "assets_loans/loan_procedures.h"
#include "frame/procedure_frame.h"
#include "runtime/windows/window_manager.h"
#include "suite/services/procedure_registry.h"

namespace qrv {

namespace {

// The window's entries are bound to these members and CalculatorWindow holds a reference to them,
// so typed text and worked-out results share one place. The rate is in percent, 6.000 for six
// percent.
struct Figures {
    Dec<15, 2> amount;
    Dec<7, 3> rate;
    uint16_t months = 0;
    Dec<15, 2> payment;
};

void buildWindow(Window& w, Figures& f) {
    w.prompt("?LOC:LOANAMOUNT:Prompt", "Loan Amount", {});
    w.entry("?LOC:LOANAMOUNT", {}, f.amount, "@n-21.2b");
    w.prompt("?LOC:INTERESTRATE:Prompt", "Interest Rate", {});
    w.entry("?LOC:INTERESTRATE", {}, f.rate, "@n-10.3~%~b");
    w.prompt("?LOC:MONTHS:Prompt", "Term in Months", {});
    w.entry("?LOC:MONTHS", {}, f.months, "@n6b");
    w.prompt("?LOC:PAYMENTAMOUNT:Prompt", "Monthly Payment", {});
    w.entry("?LOC:PAYMENTAMOUNT", {}, f.payment, "@n-21.2b");
    w.button("?RecalculateAmount", "Recalculate Loan\nAmount (F2)", {}).icon("calc.ico");
    w.button("?RecalculatePayment", "Recalculate Monthly\nPayment (F2)", {}).icon("calc.ico");
    w.button("?Close", "Close", {});
}

class CalculatorWindow : public WindowManager {
public:
    CalculatorWindow(Window& w, Figures& f) : WindowManager(w), f_(f) {}

    int Init() override {
        ProcedureName = "LoanCalculator";
        // A non-zero level from the base leaves at once, before any control is looked up and
        // before the window opens.
        if (int level = WindowManager::Init()) return level;
        Window& w = window();
        FirstField = w.id("?LOC:LOANAMOUNT");
        AddItem(w.id("?Close"), RequestCompleted);
        if (ProcedureFrame* frame = ProcedureFrame::of(*this)) frame->useNavigation();
        w["?LOC:LOANAMOUNT"].alert(Key::F2);
        w["?LOC:PAYMENTAMOUNT"].alert(Key::F2);
        Open();
        return Level::GoOn;
    }

    int TakeFieldEvent() override {
        Window& w = window();
        if (w.eventCode() == Ev::AlertKey && w.keyCode() == Key::F2) {
            // Update() comes before the calculation so that a figure still being typed in the
            // field counts. The event then ends here, whether or not a result could be worked out.
            Update();
            if (w.field() == w.id("?LOC:LOANAMOUNT")) recalculateAmount();
            if (w.field() == w.id("?LOC:PAYMENTAMOUNT")) recalculatePayment();
            return Level::DealtWith;
        }
        return WindowManager::TakeFieldEvent();
    }

    int TakeAccepted() override {
        Window& w = window();
        if (w.field() == w.id("?RecalculateAmount")) recalculateAmount();
        if (w.field() == w.id("?RecalculatePayment")) recalculatePayment();
        return WindowManager::TakeAccepted();
    }

private:
    void recalculateAmount() {
        Window& w = window();
        // The first missing figure in this order takes the focus. The rate is required because
        // CalcLoanAmount() gives 0 without one. For example, 100.00 a month at 12.000 over 12
        // months is a monthly rate of 0.01 and a factor of about 11.2551, so the amount becomes
        // 1125.51.
        if (f_.rate == 0) return w.select("?LOC:INTERESTRATE");
        if (f_.months == 0) return w.select("?LOC:MONTHS");
        if (f_.payment == 0) return w.select("?LOC:PAYMENTAMOUNT");
        f_.amount = CalcLoanAmount(f_.payment, f_.rate, f_.months);
        w["?LOC:LOANAMOUNT"].display();
    }

    void recalculatePayment() {
        Window& w = window();
        // A zero rate is accepted here, since the engine then divides the amount by the months:
        // 1000.00 over 3 months is 333.333..., raised to 333.34.
        if (f_.amount == 0) return w.select("?LOC:LOANAMOUNT");
        if (f_.months == 0) return w.select("?LOC:MONTHS");
        f_.payment = CalcLoanPayment(f_.amount, f_.rate, f_.months);
        w["?LOC:PAYMENTAMOUNT"].display();
    }

    Figures& f_;
};

}  // namespace

void LoanCalculator() {
    // The figures are declared before the window and the manager, which both refer to them, and so
    // are destroyed last.
    Figures figures;
    Window w("Loan Calculator", {0, 0, 200, 110});
    buildWindow(w, figures);
    CalculatorWindow manager(w, figures);
    globalResponse() = manager.Run();
}

QRV_REGISTER_PROCEDURE("LOANCALCULATOR", &LoanCalculator);

}  // namespace qrv
