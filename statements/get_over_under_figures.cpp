// GETOVERUNDERFIGURES: "Over/Under Billing Figures". Run just before a statement whose print format
// adjusts for over and under billings: totals the over and under billings of every open job up to
// the set's To period (GLL buffer), shows them, and lets the user adjust each total or leave them
// off the statement. What the window holds when it closes, however it closes, is what the
// statement that follows applies (OVERUNDERFIGURES).
#include "statements/statement_procedures.h"

#include "frame/procedure_frame.h"
#include "runtime/values/picture.h"
#include "runtime/values/text.h"
#include "runtime/windows/window_manager.h"
#include "statements/over_under_billings.h"
#include "suite/records/limits.h"
#include "suite/services/procedure_registry.h"

namespace qrv {

namespace {

constexpr const char* kExplanation =
    "The Over/Under Billing figures below are current totals for all open jobs.  Please indicate whether you would "
    "like to include these in the figures on the printed Financial Statement.";

struct Figures {
    uint8_t include = 1;
    Dec<15, 2> under, over, difference;
};

class FiguresWindow : public WindowManager {
public:
    FiguresWindow(Window& w, Figures& f) : WindowManager(w), f_(f) {}

    int Init() override {
        ProcedureName = "GetOverUnderFigures";
        if (int level = WindowManager::Init()) return level;
        Window& w = window();
        OkControl = w.id("?Proceed");
        w["?Proceed"].hide();
        const OverUnderTotals totals = overUnderOfOpenJobs(static_cast<int>(GLL.FPTO.value().toLong()),
                                                           [&w](int percent) { w["?Progress"].setProgress(percent); });
        f_.include = 1;
        f_.under = totals.under;
        f_.over = totals.over;
        f_.difference = totals.difference();
        w["?CalculatedUnder"].setText(clip(leftJustify(formatPicture(totals.under, "@n-15.2"))));
        w["?CalculatedOver"].setText(clip(leftJustify(formatPicture(totals.over, "@n-15.2"))));
        w["?CalculatedDifference"].setText(clip(leftJustify(formatPicture(totals.difference(), "@n-15.2"))));
        w["?Progress"].hide();
        w["?Proceed"].unhide();
        Open();
        return Level::GoOn;
    }

private:
    Figures& f_;
};

}  // namespace

void GetOverUnderFigures() {
    Figures f;
    Window w("Over/Under Billing Figures", {});
    w.string("?Explanation", kExplanation, {});
    w.check("?PRINTOVERUNDER", "Yes, Include Figures on Financial Statement!", {}, f.include);
    const Control& totals = w.group("?Totals", "", {});
    w.string("?CalculatedHeading", "Calculated Totals", {}).in(totals);
    w.string("?AdjustedHeading", "Adjusted Totals", {}).in(totals);
    const std::pair<const char*, Dec<15, 2>*> rows[] = {
        {"Under", &f.under}, {"Over", &f.over}, {"Difference", &f.difference}};
    for (const auto& [name, value] : rows) {
        const std::string caption = std::string(name) == "Difference" ? "Difference" : std::string(name) + " Billings";
        w.prompt(std::string("?Entered") + name + ":Prompt", caption, {}).in(totals);
        w.string(std::string("?Calculated") + name, "", {}).in(totals);
        w.entry(std::string("?Entered") + name, {}, *value, "@n-15.2").in(totals);
    }
    w.progress("?Progress", {}).range(0, 100);
    w.button("?Proceed", "Proceed", {}).makeDefault();
    FiguresWindow manager(w, f);
    manager.Run();
    OVERUNDERFIGURES.set(OverUnderAdjustment{f.include != 0, f.under.value(), f.over.value(), f.difference.value()});
}

QRV_REGISTER_PROCEDURE("GETOVERUNDERFIGURES", &GetOverUnderFigures);

}  // namespace qrv
