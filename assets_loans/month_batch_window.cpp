/*
 * Lays out the controls and answers the events shared by the windows that turn a month's amounts
 * into a batch. New selections, F2 and accepted fields arrive in the Take methods, which deal with
 * the period and the batch here and pass other fields to the member's hooks. Lookups change the
 * period and batch through the references in member_, and showNames then brings the descriptions
 * into line. Proceed calls Update and leaves the writing to the member's proceed.
 */
#include "assets_loans/month_batch_window.h"

#include "batches/entry_period.h"
#include "batches/fiscal_period_pick.h"
#include "data/glfiscal.h"
#include "frame/procedure_frame.h"
#include "runtime/values/clock.h"
#include "runtime/values/text.h"
#include "suite/services/session_globals.h"

namespace qrv {

void addMonthList(Window& w) {
    w.prompt("?Instructions",
             "Highlight the desired Transaction Month, Select a Fiscal Period and Batch, the click the Proceed button.",
             {});
    w.list("?MonthList", {0, 0, 0, 60})
        .columns(underHeading("Transaction Month", {{"Month", 40, "@d014"}, {"Description", 100}}));
}

// The two variables must be the same ones MonthBatchWindow::Member refers to; otherwise the
// lookups would change values the controls do not show.
void addPeriodAndBatch(Window& w, uint16_t& fiscalPeriod, uint16_t& batch, std::string batchPrompt) {
    w.progress("?Progress", {}).range(0, 100).hide();
    w.prompt("?MOD:FISCALPERIOD:Prompt", "Fiscal Period", {});
    w.spin("?MOD:FISCALPERIOD", {}, fiscalPeriod, "@n3");
    w.button("?PeriodLookup", "...", {});
    w.string("?PeriodDescription", "", {});
    w.prompt("?MOD:BATCH:Prompt", std::move(batchPrompt), {});
    w.entry("?MOD:BATCH", {}, batch, "@n_5b");
    w.button("?BatchLookup", "...", {});
    w.string("?BatchDescription", "", {});
}

void addCloseHelpProceed(Window& w) {
    w.button("?Close", "Close", {});
    w.button("?Help", "Help", {});
    w.button("?Proceed", "Proceed", {}).makeDefault();
}

int MonthBatchWindow::Init() {
    ProcedureName = std::string(member_.procedureName);
    // A level other than zero ends Init before any control is touched.
    if (int level = WindowManager::Init()) return level;
    Window& w = window();
    AddItem(w.id("?Close"), RequestCancelled);
    if (ProcedureFrame* frame = ProcedureFrame::of(*this)) frame->setHelpTopic(member_.helpTopic);
    // The list is given the address of monthRows_; filling the rows is left to the member.
    w["?MonthList"].rows(&monthRows_);
    return Level::GoOn;
}

// Call it once the period and batch controls exist. The alerts are what make F2 arrive in
// TakeFieldEvent, and the period starts at the session's current one.
void MonthBatchWindow::offerPeriodAndBatch(std::initializer_list<const char*> moreF2Fields) {
    Window& w = window();
    for (const char* equate : {"?MOD:FISCALPERIOD", "?MOD:BATCH"}) w[equate].alert(Key::F2);
    for (const char* equate : moreF2Fields) w[equate].alert(Key::F2);
    const PeriodRange range = fiscalPeriodRange();
    w["?MOD:FISCALPERIOD"].range(range.first, range.last);
    member_.fiscalPeriod = static_cast<uint16_t>(CURRENTFISCALPERIOD.load());
}

int MonthBatchWindow::TakeNewSelection() {
    Window& w = window();
    const int field = w.field();
    if (field == w.id("?MonthList")) fillMonth();
    else if (field == w.id("?MOD:FISCALPERIOD")) {
        // Brings the spin's new value into the variable first, since showNames looks the period up
        // from there.
        Update();
        showNames();
    } else takeOwnSelection(field);
    return WindowManager::TakeNewSelection();
}

int MonthBatchWindow::TakeFieldEvent() {
    Window& w = window();
    if (w.eventCode() == Ev::AlertKey && w.keyCode() == Key::F2) {
        if (w.field() == w.id("?MOD:FISCALPERIOD")) pickPeriod();
        if (w.field() == w.id("?MOD:BATCH")) pickBatch();
        // Called for the period and the batch too, so a member must test the field before acting.
        takeOwnF2(w.field());
        return Level::DealtWith;
    }
    return WindowManager::TakeFieldEvent();
}

int MonthBatchWindow::TakeAccepted() {
    Window& w = window();
    const int field = w.field();
    if (field == w.id("?Help")) w.pressKey(Key::F1);
    else if (field == w.id("?MOD:FISCALPERIOD")) showNames();
    else if (field == w.id("?PeriodLookup")) pickPeriod();
    else if (field == w.id("?BatchLookup")) pickBatch();
    else if (field == w.id("?MOD:BATCH")) {
        // The hook runs before the check, so a member can still act on the number. A batch that
        // fails the check ends the event here.
        batchAccepted();
        if (!checkBatch()) return Level::DealtWith;
    } else if (field == w.id("?Proceed")) {
        // Brings the fields' latest contents into the variables before the member reads them.
        Update();
        proceed();
        return Level::DealtWith;
    } else if (int level = takeOwnAccepted(field); level != Level::GoOn) return level;
    return WindowManager::TakeAccepted();
}

void MonthBatchWindow::showNames() {
    Window& w = window();
    const std::optional<GLFISCALRecord> period = readPeriod(member_.fiscalPeriod);
    w["?PeriodDescription"].setText(period ? clip(period->Description.str()) : "");
    // Batch 0 means none is chosen, so it is not looked up and its description is blank.
    const std::optional<std::string> batch = member_.batch ? batchName(member_.batch) : std::nullopt;
    w["?BatchDescription"].setText(batch ? *batch : "");
    w.displayAll();
}

void MonthBatchWindow::highlightTodaysMonth() { window()["?MonthList"].selectRow(monthToHighlight(months(), today())); }

const DueMonth* MonthBatchWindow::highlightedMonth() const {
    const int row = window()["?MonthList"].selectedRow();
    // List rows count from 1 and the vector from 0, so row 3 is months()[2]; no selection, or a
    // row past the end, gives nullptr. The pointer is good only while the months list is
    // unchanged.
    return row >= 1 && row <= static_cast<int>(months().size()) ? &months()[row - 1] : nullptr;
}

void MonthBatchWindow::pickPeriod() {
    Update();
    // Closing the lookup without a choice keeps the period as it was.
    if (const std::optional<uint16_t> chosen = pickFiscalPeriod(member_.fiscalPeriod)) member_.fiscalPeriod = *chosen;
    showNames();
}

bool MonthBatchWindow::pickBatchList() {
    const std::optional<uint16_t> picked = pickFromBatchList(member_.batch);
    if (!picked) return false;
    member_.batch = *picked;
    return true;
}

void MonthBatchWindow::pickBatch() {
    Update();
    if (pickBatchList()) batchPicked();
    showNames();
}

bool MonthBatchWindow::checkBatch() {
    // Batch 0 passes as not yet chosen. An unknown number opens the batch list, and only when
    // nothing is picked there does the focus return to the field and the check fail.
    if (member_.batch != 0 && !batchName(member_.batch) && !pickBatchList()) {
        window().select("?MOD:BATCH");
        return false;
    }
    showNames();
    return true;
}

void MonthBatchWindow::startProgress() {
    Window& w = window();
    w.setBusy(true);
    // Reset before the bar is shown, so that it does not appear with the last run's progress.
    w["?Progress"].setProgress(0);
    w["?Progress"].unhide();
}

void MonthBatchWindow::endProgress() {
    Window& w = window();
    w["?Progress"].hide();
    w.setBusy(false);
}

}  // namespace qrv
