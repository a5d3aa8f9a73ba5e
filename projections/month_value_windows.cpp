/*
 * Turns a projection's 36 figures into a list of months and back, and runs the windows that change
 * them. FigureWindow drives both the window for one month and the one for all months; each binds
 * its entry to a local figure, and what was typed reaches the caller only when Run reports
 * completion. The functions set onFigure and navigation between building the manager and running
 * it, since Init and TakeAccepted read them. Rows of the list are counted from 1 and figures from
 * 0, so month 3 is element 2.
 */
#include "projections/month_value_windows.h"

#include "data/glprojection.h"
#include "frame/procedure_frame.h"
#include "projections/projection_rows.h"
#include "runtime/windows/control.h"
#include "runtime/windows/window.h"
#include "runtime/windows/window_manager.h"
#include "runtime/values/text.h"
#include "suite/services/session_globals.h"

namespace qrv {

namespace {

// A small window of one figure: OK (or "Proceed") takes it, Cancel leaves it.
class FigureWindow : public WindowManager {
public:
    FigureWindow(Window& w, std::string procedure) : WindowManager(w), procedure_(std::move(procedure)) {}

    int Init() override {
        ProcedureName = procedure_;
        if (int level = WindowManager::Init()) return level;
        AddItem(window().id("?Cancel"), RequestCancelled);
        // Enter moves between fields as on the forms, OK left out of it as theirs is.
        if (ProcedureFrame* frame = ProcedureFrame::of(*this); frame && navigation)
            frame->useNavigation({window().id("?OK")});
        Open();
        window().select("?Figure");
        return Level::GoOn;
    }

    int TakeAccepted() override {
        Window& w = window();
        if (w.field() == w.id("?OK")) {
            // Update brings the typed text into the bound figure before the window ends; without
            // it OK could return the figure as it was before the last entry.
            Update();
            SetResponse(RequestCompleted);
            return Level::DealtWith;
        }
        if (w.field() == w.id("?Figure") && onFigure) {
            // The figure is taken in first, then the lines worked out from it, and Reset comes
            // last to show them.
            Update();
            onFigure();
            Reset();
        }
        // The "Change All ..." window has no Help button.
        if (const Control* help = w.find("?Help"); help && w.field() == help->id()) w.pressKey(Key::F1);
        return WindowManager::TakeAccepted();
    }

    std::function<void()> onFigure;
    bool navigation = false;

private:
    std::string procedure_;
};

}  // namespace

std::vector<MonthValue> monthValues(uint32_t projection, const std::array<Decimal, 36>& values) {
    std::vector<MonthValue> out;
    // A row numbered outside 1 to 36 is left out, since its month would index past the array.
    for (const GLPMONTHRecord& m : projectionRowsOf<GLPMONTHRecord>(projection))
        if (m.Month >= 1 && m.Month <= 36)
            out.push_back({m.Month, clip(m.DESCRIPTION.str().substr(0, 10)), values[static_cast<size_t>(m.Month - 1)]});
    return out;
}

// Months missing from the list keep the figure already in values.
void storeMonthValues(const std::vector<MonthValue>& months, std::array<Decimal, 36>& values) {
    for (const MonthValue& m : months)
        if (m.month >= 1 && m.month <= 36) values[static_cast<size_t>(m.month - 1)] = m.value;
}

bool editMonthValue(const MonthWindowText& text, MonthValue& month) {
    Dec<15, 2> figure = month.value;
    // Worked out before the window is made, because their number sets its height: two lines give
    // 90 + 24 = 114, and push the buttons from 56 down to 80.
    std::vector<std::pair<std::string, std::string>> details =
        text.details ? text.details(figure) : decltype(details){};
    // The entries are bound to these strings, so the vector is sized once and later only its
    // contents change.
    std::vector<std::string> shown(details.size());
    Window w(text.title, {0, 0, 220, 90 + 12 * static_cast<int>(details.size())});
    std::string item = text.itemText, monthText = month.description;
    w.prompt("?Item:Prompt", text.itemPrompt, {8, 8, 70, 10});
    w.entry("?Item", {80, 8, 130, 10}, item).readOnly().skip();
    w.prompt("?Month:Prompt", "Month:", {8, 22, 70, 10});
    w.entry("?Month", {80, 22, 60, 10}, monthText).readOnly().skip();
    w.prompt("?Figure:Prompt", text.valuePrompt, {8, 36, 130, 10});
    w.entry("?Figure", {140, 36, 70, 10}, figure, "@n-19.2b");
    int y = 50;
    for (size_t i = 0; i < details.size(); ++i, y += 12) {
        shown[i] = details[i].second;
        w.prompt("?Detail" + std::to_string(i + 1) + ":Prompt", details[i].first, {8, y, 70, 10});
        w.entry("?Detail" + std::to_string(i + 1), {140, y, 70, 10}, shown[i]).readOnly().skip();
    }
    w.button("?OK", "&OK", {8, y + 6, 45, 14}).makeDefault();
    w.button("?Cancel", "&Cancel", {58, y + 6, 45, 14});
    w.button("?Help", "&Help", {108, y + 6, 45, 14});
    w.setHelp(HELPNAME.get().str(), text.helpTopic);
    FigureWindow manager(w, text.title);
    manager.navigation = true;
    manager.onFigure = [&] {
        if (!text.details) return;
        const auto now = text.details(figure);
        for (size_t i = 0; i < now.size() && i < shown.size(); ++i) shown[i] = now[i].second;
    };
    if (manager.Run() != RequestCompleted) return false;
    month.value = figure;
    return true;
}

// A selected row of 0 keeps the loop from starting; a Cancel at the third window keeps the two
// figures confirmed before it.
void walkMonths(Control& list, const MonthWindowText& text, std::vector<MonthValue>& months) {
    for (int row = list.selectedRow(); row >= 1 && row <= static_cast<int>(months.size()); ++row) {
        list.selectRow(row);
        if (!editMonthValue(text, months[static_cast<size_t>(row - 1)])) return;
    }
}

std::optional<Decimal> askValueForAllMonths(const AllMonthsText& text) {
    Dec<15, 2> figure = Decimal();
    Window w(text.title, {0, 0, 220, 54});
    w.prompt("?Figure:Prompt", text.prompt, {8, 8, 130, 10});
    w.entry("?Figure", {140, 8, 70, 10}, figure, text.picture);
    w.button("?OK", "Proceed", {8, 30, 45, 14}).makeDefault();
    w.button("?Cancel", "Cancel", {58, 30, 45, 14});
    FigureWindow manager(w, text.title);
    // An empty result means cancelled, which a confirmed zero must not be taken for.
    if (manager.Run() != RequestCompleted) return std::nullopt;
    return Decimal(figure);
}

}  // namespace qrv
