// "Additional Principal Payment": one payment of a loan in the LoanPaymentQ buffer, its interest,
// scheduled and additional principal and total, each total the sum of the three and each
// additional principal the total less the two. OK puts the buffer back into the queue's current
// row; Cancel puts back what the buffer held when the dialog opened.
#include "assets_loans/loan_arguments.h"
#include "assets_loans/loan_procedures.h"
#include "frame/procedure_frame.h"
#include "runtime/values/text.h"
#include "runtime/windows/window_manager.h"
#include "suite/services/procedure_registry.h"

namespace qrv {

namespace {

// Edits one loan payment in place, with the entry fields bound directly to the shared queue
// buffer. ChangePrincipal fetches that buffer and passes it to both the controls and
// ChangePrincipalWindow, which keeps a copy for undoing and recalculates as fields are accepted.
// The caller must have made the wanted queue row current beforehand, because OK writes back to
// whichever row that is. The outcome reaches the caller through the global response.
void buildWindow(Window& w, LoanPaymentRow& p) {
    w.prompt("?LDQDESCRIPTION:Prompt", "Loan:", {});
    w.string("?LDQDESCRIPTION", "", {});
    w.check("?LDQPAID", "Paid", {}, p.LDQPAID).hide();
    w.prompt("?LDQINTEREST:Prompt", "Interest Payment", {});
    w.entry("?LDQINTEREST", {}, p.LDQINTEREST, "@n-15.2");
    w.prompt("?LDQPRINCIPAL:Prompt", "Scheduled Principal", {});
    w.entry("?LDQPRINCIPAL", {}, p.LDQPRINCIPAL, "@n-15.2");
    w.prompt("?LDQADDPRINCIPAL:Prompt", "Additional Principal", {});
    w.entry("?LDQADDPRINCIPAL", {}, p.LDQADDPRINCIPAL, "@n-15.2");
    w.prompt("?LDQTOTAL:Prompt", "Total Payment", {});
    w.entry("?LDQTOTAL", {}, p.LDQTOTAL, "@n-15.2");
    w.button("?OK", "OK", {}).makeDefault();
    w.button("?Cancel", "Cancel", {});
}

class ChangePrincipalWindow : public WindowManager {
public:
    // The copy is taken in the constructor, before the user can type, and is const so that it
    // stays the undo point.
    ChangePrincipalWindow(Window& w, LoanPaymentRow& payment) : WindowManager(w), payment_(payment), opened_(payment) {}

    int Init() override {
        ProcedureName = "ChangePrincipal";
        if (int level = WindowManager::Init()) return level;
        Window& w = window();
        FirstField = w.id("?LDQINTEREST");
        // A window without a procedure frame gives null here and simply goes without the
        // navigation.
        if (ProcedureFrame* frame = ProcedureFrame::of(*this)) frame->useNavigation({w.id("?OK")});
        w["?LDQDESCRIPTION"].setText(clip(payment_.LDQDESCRIPTION.str()));
        // The Paid box starts hidden and appears only for a caller that has set ChangeFromLoanForm
        // to 1; the billing window sets it to 0.
        if (ChangeFromLoanForm.get() == 1) w["?LDQPAID"].unhide();
        Open();
        return Level::GoOn;
    }

    int TakeAccepted() override {
        Window& w = window();
        const int field = w.field();
        if (field == w.id("?LDQINTEREST") || field == w.id("?LDQPRINCIPAL") || field == w.id("?LDQADDPRINCIPAL")) {
            // Interest 100, scheduled 400 and additional 50 give a total of 550. Only the total is
            // redrawn, as the other fields are left alone.
            payment_.LDQTOTAL =
                payment_.LDQPRINCIPAL.value() + payment_.LDQINTEREST.value() + payment_.LDQADDPRINCIPAL.value();
            w["?LDQTOTAL"].display();
        } else if (field == w.id("?LDQTOTAL")) {
            // The reverse direction: with interest 100 and scheduled 400, a typed total of 600
            // makes the additional principal 100, and a total of 450 makes it -50.
            payment_.LDQADDPRINCIPAL =
                payment_.LDQTOTAL.value() - payment_.LDQINTEREST.value() - payment_.LDQPRINCIPAL.value();
            w["?LDQADDPRINCIPAL"].display();
        } else if (field == w.id("?OK")) {
            LoanPaymentQ.with([](Queue<LoanPaymentRow>& q) { q.put(); });
            SetResponse(RequestCompleted);
            return Level::DealtWith;
        } else if (field == w.id("?Cancel")) {
            // The controls wrote straight into the shared buffer, so leaving it as it is would
            // hand the caller the abandoned figures.
            payment_ = opened_;
            SetResponse(RequestCancelled);
            return Level::DealtWith;
        }
        return WindowManager::TakeAccepted();
    }

    int TakeCloseEvent() override {
        // Covers closing the window by some way other than the two buttons. After OK the test
        // keeps the accepted figures; after Cancel the same values are merely copied again.
        if (Response != RequestCompleted) payment_ = opened_;
        return WindowManager::TakeCloseEvent();
    }

private:
    LoanPaymentRow& payment_;
    const LoanPaymentRow opened_;
};

}  // namespace

void ChangePrincipal() {
    LoanPaymentRow& payment = loanPaymentBuffer();
    Window w("Additional Principal Payment", {0, 0, 220, 130});
    buildWindow(w, payment);
    ChangePrincipalWindow manager(w, payment);
    globalResponse() = manager.Run();
}

QRV_REGISTER_PROCEDURE("CHANGEPRINCIPAL", &ChangePrincipal);

}  // namespace qrv
