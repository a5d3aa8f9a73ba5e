// "Add Principal to All Payments": the same additional principal on every unpaid payment of the
// loan in the GLLO buffer from the highlighted one (or from the first), and the loan re-amortised.
// When an earlier payment is still unpaid the user chooses between all payments and the remaining
// ones; the question is asked before the schedule is written, so no one's writes wait on it.
#include "assets_loans/loan_arguments.h"
#include "assets_loans/loan_procedures.h"
#include "assets_loans/loan_schedule.h"
#include "frame/procedure_frame.h"
#include "runtime/windows/message_box.h"
#include "runtime/values/text.h"
#include "runtime/windows/window_manager.h"
#include "suite/services/procedure_registry.h"

namespace qrv {

namespace {

struct Amounts {
    Dec<15, 2> monthly;
    Dec<15, 2> additional;
    Dec<15, 2> total;
};

void buildWindow(Window& w, Amounts& a) {
    w.prompt("?LDQDESCRIPTION:Prompt", "Loan:", {});
    w.string("?LDQDESCRIPTION", "", {});
    w.prompt("?SCHEDULEDPAYMENT:Prompt", "Monthly Payment", {});
    w.entry("?SCHEDULEDPAYMENT", {}, a.monthly, "@n-15.2").readOnly().skip();
    w.prompt("?ADDAMOUNT:Prompt", "Additional Principal", {});
    w.entry("?ADDAMOUNT", {}, a.additional, "@n-15.2");
    w.prompt("?TOTALAMOUNT:Prompt", "Total Payment", {});
    w.entry("?TOTALAMOUNT", {}, a.total, "@n-15.2");
    w.button("?Proceed", "Proceed", {}).makeDefault();
    w.button("?Cancel", "Cancel", {});
}

// The first payment to re-amortise: 1, or the highlighted one when an earlier payment is unpaid
// and the user keeps to the remaining payments; none when the question was closed unanswered.
std::optional<int> firstPaymentToChange(uint32_t loanId, int highlighted) {
    for (const StoredPayment& s : readSchedule(loanId)) {
        if (s.payment.number >= highlighted) break;
        if (s.payment.paid) continue;
        const int answer = message(
            "Would you like to change ALL payments or just the|remaining payments starting at "
            "payment number " +
                std::to_string(highlighted) + "?",
            "Change All Payments?", Icon::None, "&All|&Remaining");
        if (answer == 1) return 1;
        if (answer == 2) return highlighted;
        return std::nullopt;
    }
    return 1;
}

class AddPrincipalWindow : public WindowManager {
public:
    AddPrincipalWindow(Window& w, Amounts& amounts) : WindowManager(w), amounts_(amounts) {}

    int Init() override {
        ProcedureName = "AddPrincipal";
        if (int level = WindowManager::Init()) return level;
        Window& w = window();
        FirstField = w.id("?ADDAMOUNT");
        AddItem(w.id("?Cancel"), RequestCancelled);
        if (ProcedureFrame* frame = ProcedureFrame::of(*this)) frame->useNavigation({w.id("?Proceed")});
        w["?LDQDESCRIPTION"].setText(clip(loanPaymentBuffer().LDQDESCRIPTION.str()));
        Open();
        return Level::GoOn;
    }

    int TakeAccepted() override {
        Window& w = window();
        const int field = w.field();
        if (field == w.id("?ADDAMOUNT")) {
            amounts_.total = amounts_.monthly.value() + amounts_.additional.value();
            w["?TOTALAMOUNT"].display();
        } else if (field == w.id("?TOTALAMOUNT")) {
            amounts_.additional = amounts_.total.value() - amounts_.monthly.value();
            w["?ADDAMOUNT"].display();
        } else if (field == w.id("?Proceed")) {
            proceed();
            return Level::DealtWith;
        }
        return WindowManager::TakeAccepted();
    }

private:
    void proceed() {
        std::optional<int> first = firstPaymentToChange(GLLO.LOANID, StartPaymentNumber.get());
        if (!first) return;
        window().setBusy(true);
        const bool written = ReamortizeLoan(GLLO, *first, amounts_.additional.value());
        window().setBusy(false);
        SetResponse(written ? RequestCompleted : RequestCancelled);
    }

    Amounts& amounts_;
};

}  // namespace

void AddPrincipal() {
    Amounts amounts;
    amounts.monthly = ScheduledPayment.get().value();
    amounts.total = amounts.monthly.value();
    Window w("Add Principal to All Payments", {0, 0, 220, 110});
    buildWindow(w, amounts);
    AddPrincipalWindow manager(w, amounts);
    globalResponse() = manager.Run();
}

QRV_REGISTER_PROCEDURE("ADDPRINCIPAL", &AddPrincipal);

}  // namespace qrv
