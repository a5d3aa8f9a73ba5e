// "Update the GLAmort File": one payment of a loan's schedule corrected by hand, its scheduled and
// actual figures saved as typed. Nothing is worked out again: neither the later payments nor the
// sum of the figures. The form changes and views payments; it adds and deletes none. Above the
// figures stand the payment's month and year.
#include "assets_loans/loan_procedures.h"
#include "data/glloan.h"
#include "frame/procedure_frame.h"
#include "runtime/values/date.h"
#include "runtime/windows/error_manager.h"
#include "runtime/windows/form.h"
#include "runtime/values/text.h"
#include "suite/services/procedure_registry.h"

namespace qrv {

namespace {

void buildWindow(Window& w, Str<15>& monthYear) {
    w.prompt("?MONTHYEAR:Prompt", "Payment information for", {});
    w.entry("?MONTHYEAR", {}, monthYear, "@s15").readOnly().skip();
    // The scheduled figures, then the actual ones; only the additional principal has a prompt.
    const char* const fields[] = {"PRINCIPALAMOUNT", "INTERESTAMOUNT", "PAYMENTAMOUNT", "ACTUALPRINCIPAL",
                                  "ADDPRINCIPAL",    "ACTUALINTEREST", "ACTUALAMOUNT"};
    Dec<15, 2>* bound[] = {&GLA.PRINCIPALAMOUNT, &GLA.INTERESTAMOUNT, &GLA.PAYMENTAMOUNT, &GLA.ACTUALPRINCIPAL,
                           &GLA.ADDPRINCIPAL,    &GLA.ACTUALINTEREST, &GLA.ACTUALAMOUNT};
    for (size_t i = 0; i < std::size(bound); ++i) {
        const std::string equate = std::string("?GLA:") + fields[i];
        if (&GLA.ADDPRINCIPAL == bound[i]) w.prompt(equate + ":Prompt", "Add Principal:", {});
        w.entry(equate, {}, *bound[i], "@n-15.2");
    }
    w.button("?OK", "OK", {}).makeDefault();
    w.button("?Cancel", "Cancel", {});
    w.button("?Help", "Help", {});
}

class PaymentForm : public Form {
public:
    PaymentForm(Window& w, FileManager& file, Str<15>& monthYear) : Form(w, file), monthYear_(monthYear) {}

    int Init() override {
        ProcedureName = "UpdateGLAmort";
        if (int level = Form::Init()) return level;
        Window& w = window();
        if (Request == InsertRecord || Request == DeleteRecord) {
            errorManagerInForce().throwMessage(Request == InsertRecord ? Msg::InsertIllegal : Msg::DeleteIllegal, "");
            Response = RequestCancelled;
            return Level::DealtWith;
        }
        OkControl = w.id("?OK");
        FirstField = w.id("?GLA:PRINCIPALAMOUNT");
        AddItem(w.id("?Cancel"), RequestCancelled);
        HistoryKey = Key::CtrlQuote;
        AddHistoryFile(GLA, saved());
        for (const char* f : {"PRINCIPALAMOUNT", "INTERESTAMOUNT", "PAYMENTAMOUNT", "ACTUALPRINCIPAL", "ADDPRINCIPAL",
                              "ACTUALINTEREST", "ACTUALAMOUNT"})
            AddHistoryField(w.id(std::string("?GLA:") + f), GLAMORTRecord::descriptor().field(f)->number);
        if (ProcedureFrame* frame = ProcedureFrame::of(*this)) {
            frame->useEditMenu();
            frame->setHelpTopic("UpdateGLAmort");
        }
        SetAlerts();
        if (PrimeUpdate() != Level::GoOn) return Level::DealtWith;
        w.setTitle(Request == ViewRecord ? "View Record" : "Changing a Payment Record");
        if (GLA.Date.day != 0) monthYear_ = monthName(monthOf(GLA.Date)) + " " + std::to_string(yearOf(GLA.Date));
        Open();
        return Level::GoOn;
    }

    int TakeAccepted() override {
        if (window().field() == window().id("?Help")) window().pressKey(Key::F1);
        return Form::TakeAccepted();
    }

private:
    Str<15>& monthYear_;
    static GLAMORTRecord& saved() {
        thread_local GLAMORTRecord copy;
        return copy;
    }
};

}  // namespace

void UpdateGLAmort() {
    Str<15> monthYear;
    Window w("Update the GLAmort File", {0, 0, 200, 150});
    buildWindow(w, monthYear);
    PaymentForm form(w, access(GLA), monthYear);
    globalResponse() = form.Run();
}

QRV_REGISTER_PROCEDURE("UPDATEGLAMORT", &UpdateGLAmort);

}  // namespace qrv
