// The list of fiscal periods: maintenance of the calendar, and the period picker of every other window.
#include <memory>

#include "accounts/fiscal_current_period.h"
#include "accounts/fiscal_period_deletion.h"
#include "accounts/fiscal_period_list_settings.h"
#include "accounts/fiscal_procedures.h"
#include "accounts/period_series.h"
#include "data/glfiscal.h"
#include "ledger/kinds.h"
#include "runtime/windows/browse.h"
#include "runtime/records/file_manager.h"
#include "runtime/windows/message_box.h"
#include "runtime/values/text.h"
#include "runtime/records/unit_of_work.h"
#include "runtime/windows/update_buttons.h"
#include "suite/records/installation_files.h"
#include "suite/services/session_globals.h"
#include "suite/services/play_training.h"
#include "suite/services/procedure_registry.h"
#include "suite/services/user_activity_log.h"

namespace qrv {

namespace {

constexpr std::string_view kPeriodListHelpTopic = "html/GL_Fiscal_Period_Maintenance.htm";
constexpr std::string_view kPeriodsTrainingVideo = "GLFP";
// Colours are BGR numbers: 32768 is 0x008000, dark green, and 65280 is 0x00FF00, bright green for
// the selected row. The locked pair is 0x0000FF, red, and 0xD7D7FF, pale red.
constexpr int kClosedColour = 32768, kClosedSelectedColour = 65280;
constexpr int kLockedColour = 255, kLockedSelectedColour = 14145535;
// These numbers follow the order of the names given to icons() in buildWindow; change both
// together.
constexpr int kCurrentIcon = 1, kOtherIcon = 2;

void buildWindow(Window& w, PeriodListFlags& flags, uint8_t& current) {
    ListColumn currentIcon("Current", 28);
    currentIcon.iconOnly = true;
    w.list("?Browse:1", {8, 8, 300, 152})
        .columns({currentIcon,
                  {"FP #", 24, "@n04"},
                  {"Description", 70},
                  {"Begin Date", 40, "@d1"},
                  {"End Date", 40, "@d1"},
                  {"Status", 24}})
        .icons({"~fullg.ico", "~none.ico"});
    w.panel("?Panel1", {4, 4, 308, 222});
    w.check("?ShowOpen", "Show Open Periods", {8, 164, 80, 10}, flags.showOpen);
    w.progress("?Progress", {8, 178, 150, 8}).range(0, 100).hide();
    w.button("?SendTo", "Send To", {262, 164, 45, 14});
    w.check("?ShowLocked", "Show Locked Periods", {176, 164, 80, 10}, flags.showLocked);
    w.string("?DeletingPeriods", "Deleting Periods ...", {162, 178, 80, 10}).hide();
    // The button and its icon start hidden; applyRights reveals them for a user who may set the
    // current period.
    w.button("?SetCurrent", "    Set as Current &Period", {8, 190, 100, 14}).hide();
    w.image("?SetCurrentIcon", "~fullg.ico", {10, 192, 10, 10}).hide();
    w.button("?Select", "&Select", {112, 190, 45, 14});
    addUpdateButtons(w, {112, 206, 45, 14}, {.step = {48, 0}});
    w.button("?Training", "", {8, 206, 14, 14}).icon("~training.ico").tip("Play training video");
    w.button("?Close", "Close", {262, 190, 45, 14});
    w.button("?Help", "Help", {262, 206, 45, 14});
    w.check("?ShowClosed", "Show Closed Periods", {92, 164, 80, 10}, flags.showClosed);
    (void)current;
}

// The list's rows: the current period's icon, and closed and locked periods in their colours.
class PeriodList : public Browse {
public:
    // Both values are held by reference: when the window changes its current period, the next
    // refill of the list moves the icon without further calls.
    PeriodList(WindowManager& m, int control, View& view, uint8_t& current, const int& currentPeriod)
        : Browse(m, control, view, GLF), current_(current), currentPeriod_(currentPeriod) {}
    void SetQueueRecord() override {
        // This variable is the list's first field, so it must hold the row's value before the base
        // class fills the row.
        current_ = GLF.FiscalPeriod == currentPeriod_ ? 1 : 0;
        Browse::SetQueueRecord();
        auto& styles = queueRow().styles;
        // One style per column: index 0 carries the icon, 1 to 5 the text columns.
        styles.resize(6);
        styles[0].icon = current_ ? kCurrentIcon : kOtherIcon;
        CellStyle byStatus;
        // Open periods, and a status that matches no known kind, keep the default colours.
        const std::optional<PeriodStatus> status = kindOf<PeriodStatus>(GLF.Status.str());
        if (status == PeriodStatus::Closed)
            byStatus = {.foreground = kClosedColour, .selectedForeground = kClosedSelectedColour};
        if (status == PeriodStatus::Locked)
            byStatus = {.foreground = kLockedColour, .selectedForeground = kLockedSelectedColour};
        for (size_t i = 1; i < styles.size(); ++i) styles[i] = byStatus;
    }

private:
    uint8_t& current_;
    const int& currentPeriod_;
};

// Runs the period list both for maintenance and as a picker. Init prepares the list, its filter
// and the user's rights; TakeAccepted sends the window's own buttons to their actions, and Run
// opens the forms. The actions load the highlighted row into GLF, do their work, then refill the
// list. The view, flags and current marker belong to BrowseGLFiscal and must outlive this object.
class FiscalPeriodsWindow : public WindowManager {
public:
    FiscalPeriodsWindow(Window& w, View& view, PeriodListFlags& flags, uint8_t& current)
        : WindowManager(w), view_(view), flags_(flags), current_(current) {}

    int Init() override {
        // The period to highlight comes in through the shared GLF buffer, so it is copied before
        // the set-up and the list's reading can overwrite it. Zero means that no row is asked for.
        const int periodToHighlight = GLF.FiscalPeriod;
        ProcedureName = "BrowseGLFiscal";
        if (int level = WindowManager::Init()) return level;
        Window& w = window();
        // The list's filter refers to the check boxes by these names.
        bindFilterNames();
        flags_ = readPeriodListFlags();
        // In a picker, Close answers as cancelled, so the caller can tell that no period was
        // chosen.
        AddItem(w.id("?Close"), Request == SelectRecord ? RequestCancelled : RequestCompleted);
        currentPeriod_ = storedCurrentPeriod().period;
        w.setHelp(HELPNAME.get().str(), std::string(kPeriodListHelpTopic));
        w.alert(Key::Insert);

        list_ = std::make_unique<PeriodList>(*this, w.id("?Browse:1"), view_, current_, currentPeriod_);
        // Fields are added in the order of the columns in buildWindow; a change to one needs the
        // same change in the other.
        list_->addField(current_);
        list_->addField(GLF.FiscalPeriod, "@n04");
        list_->addField(GLF.Description);
        list_->addField(GLF.BeginDate, "@d1");
        list_->addField(GLF.EndDate, "@d1");
        list_->addField(GLF.Status);
        list_->addSortOrder("KEYFISCALPERIODDOWN");
        list_->addLocator("GLF:FiscalPeriod");
        // Each check box admits its own status, and a period with a blank status is listed
        // whatever is ticked. With just ShowOpen on, the list holds the 'O' and blank rows.
        list_->setFilter(
            "((ShowOpen=1 AND GLF:Status='O') OR (ShowClosed=1 AND GLF:Status='C') OR "
            "(ShowLocked=1 AND GLF:Status='L') OR GLF:Status='')");
        // Ticking or clearing a box changes one of these values, which makes the list refill under
        // the new filter.
        list_->addResetField(flags_.showOpen);
        list_->addResetField(flags_.showClosed);
        list_->addResetField(flags_.showLocked);
        list_->setButtons({.insert = w.id("?Insert"),
                           .change = w.id("?Change"),
                           .select = w.id("?Select"),
                           .sendTo = w.id("?SendTo")});
        // Delete is not among the buttons handed to the list above: its press reaches
        // deleteHighlighted, which makes the checks and offers the bulk deletion first.
        list_->addPopupItem("&Delete", w.id("?Delete"));
        if (Request == SelectRecord) {
            w["?Insert"].disable();
            w["?Change"].disable();
        }
        applyRights();
        list_->Init();
        // The list must be initialised before it can be moved to a row.
        if (periodToHighlight != 0) list_->locate(std::to_string(periodToHighlight));
        Open();
        return Level::GoOn;
    }

    int Kill() override {
        // The ticks are stored on the way out, so the next Init reads them back.
        savePeriodListFlags(flags_);
        return WindowManager::Kill();
    }

    int TakeWindowEvent() override {
        Window& w = window();
        // The Insert key goes through press, so it does nothing where the Insert button is hidden
        // or disabled.
        if (w.eventCode() == Ev::AlertKey && w.keyCode() == Key::Insert) return press("?Insert");
        return WindowManager::TakeWindowEvent();
    }

    int TakeAccepted() override {
        Window& w = window();
        const int field = w.field();
        if (field == w.id("?SetCurrent")) setHighlightedAsCurrent();
        else if (field == w.id("?Delete")) deleteHighlighted();
        else if (field == w.id("?Training")) playTrainingVideo(w, kPeriodsTrainingVideo);
        else if (field == w.id("?Help")) w.pressKey(Key::F1);
        return WindowManager::TakeAccepted();
    }

    using WindowManager::Run;
    // The list's form: the multiple-period dialog adds, the period form changes and deletes.
    int Run(int, int request) override {
        // Neither procedure takes an argument, so the request travels in the global. The first
        // parameter is ignored, since the request alone selects the form.
        globalRequest() = request;
        if (request == InsertRecord) InsertMultiplePeriods();
        else UpdateGLFiscal();
        // The dialog adds its periods itself; the list shows them whatever it answers.
        return request == InsertRecord ? RequestCompleted : globalResponse();
    }

private:
    void bindFilterNames() {
        view_.names().bindVar("ShowOpen", flags_.showOpen);
        view_.names().bindVar("ShowClosed", flags_.showClosed);
        view_.names().bindVar("ShowLocked", flags_.showLocked);
        view_.names().bindVar("LOC:Current", current_);
    }

    // Who may set the current period and maintain the calendar (a user without a user record keeps the defaults).
    void applyRights() {
        Window& w = window();
        USERFILERecord user;
        user.USERID = USERID.get().str();
        const bool found = access(user).tryFetch("KEYUSERID") == 0;
        releaseAccess(&user);
        if (!found) return;
        // The order of the two tests matters: a user with SetCurrentPeriod but without
        // MaintainFiscalPeriods has the button shown here and hidden again below, so setting the
        // period takes both rights.
        if (user.SetCurrentPeriod) {
            w["?SetCurrent"].unhide();
            w["?SetCurrentIcon"].unhide();
        }
        if (!user.MaintainFiscalPeriods) {
            for (const char* equate : {"?Change", "?Insert", "?SetCurrent", "?SetCurrentIcon", "?Delete"})
                w[equate].hide();
        }
    }

    int press(std::string_view equate) {
        Control& c = window()[equate];
        // Posts the same event as a click. The key counts as dealt with even when the button
        // cannot be used.
        if (c.visible() && c.enabled()) window().post(Ev::Accepted, c.id());
        return Level::DealtWith;
    }

    void setHighlightedAsCurrent() {
        if (!list_->highlighted()) return;
        // Loads the highlighted row's record into GLF, from which the next line reads.
        list_->updateBuffer();
        const CurrentPeriod chosen{GLF.FiscalPeriod, GLF.FPLabel.str()};
        const CurrentPeriod stored = storedCurrentPeriod();
        // Choosing the period already stored ends here, with nothing written or logged.
        if (chosen.period == stored.period) return;
        // The old session values must be taken before setSessionCurrentPeriod replaces them,
        // because the log text names both periods.
        const CurrentPeriod before{CURRENTFISCALPERIOD.load(), CURRENTFPLABEL.get().str()};
        Result saved = storeCurrentPeriod(chosen.period, chosen.label);
        saved.report();
        // The session works in the chosen period even when the company's record could not take it;
        // only a change that was stored is logged.
        setSessionCurrentPeriod(chosen.period, chosen.label);
        // The list compares its rows with this member, so it must change before the refill below.
        currentPeriod_ = chosen.period;
        if (saved.ok()) logUserActivity(kFiscalLogArea, currentPeriodChangeLogText(before, chosen));
        list_->resetFromFile();
    }

    void deleteHighlighted() {
        if (!list_->highlighted()) return;
        list_->updateBuffer();
        // Number and description are copied now because the log line is written after the record
        // has gone.
        const int period = GLF.FiscalPeriod;
        const std::string description = GLF.Description.str();
        if (auto refusal = periodDeletionRefusal(period)) {
            message(*refusal, kCannotDeleteTitle);
            return;
        }
        // The bulk offer appears once the count reaches kUnusedPeriodsWorthAsking. Answer 3 leaves
        // everything in place, answer 1 deletes all the unused periods, and any other answer goes
        // on to delete just the highlighted one.
        const int unused = unusedPeriodsBelow(period);
        if (unused >= kUnusedPeriodsWorthAsking) {
            int answer = message(deleteAllUnusedQuestion(unused), kDeleteAllUnusedTitle, Icon::Question,
                                 kDeleteAllUnusedButtons);
            if (answer == 3) return;
            if (answer == 1) return deleteAllUnused(unused);
        }
        // The period form carries out the deletion; any answer but RequestCompleted ends without a
        // log line.
        if (Run(1, DeleteRecord) != RequestCompleted) return;
        logUserActivity(kFiscalLogArea, "Deleted fiscal period " + periodReference(period, description));
        list_->resetFromFile();
    }

    // From the top down, each period without a posted line goes, as one unit of work: all of them or,
    // after a failure, none. The bar moves on by 1/`unused` of its length at each period.
    void deleteAllUnused(int unused) {
        Window& w = window();
        Control& bar = w["?Progress"];
        // Deletion runs from the top down, so `first` ends up as the highest period and `last` as
        // the lowest. If 12, 11 and 10 go, the log names them from 10 to 12.
        std::string first, last;
        const Result deleted = UnitOfWork(periodDeletionFiles(), "Delete").run([&] {
            bar.setProgress(0);
            bar.unhide();
            w["?DeletingPeriods"].unhide();
            w.refresh();
            // The loop has no count to stop it: it ends when no unused period is left or a
            // deletion fails. The optional is declared inside, so it starts empty at each pass.
            for (int done = 1;; ++done) {
                std::optional<DeletedPeriod> period;
                if (Result step = deleteHighestUnusedPeriod(period); step.failed()) return step;
                if (!period) break;
                last = periodReference(period->number, period->description);
                if (first.empty()) first = last;
                // The product is formed in long long, and the division drops the fraction: 3 of 8
                // periods gives 37.
                bar.setProgress(100LL * done / unused);
            }
            return Result{};
        });
        // The bar and its text are hidden again after a failure as well as a success.
        bar.hide();
        w["?DeletingPeriods"].hide();
        // Nothing is logged when the unit of work failed or no period was deleted.
        if (deleted.ok() && !first.empty())
            logUserActivity(kFiscalLogArea, "Deleted fiscal periods from " + last + " to " + first);
        list_->resetFromFile();
    }

    View& view_;
    PeriodListFlags& flags_;
    uint8_t& current_;
    int currentPeriod_ = 0;
    std::unique_ptr<PeriodList> list_;
};

}  // namespace

void BrowseGLFiscal() {
    // The flags, marker and view are declared ahead of the window and manager that refer to them,
    // so they are destroyed after both.
    PeriodListFlags flags;
    uint8_t current = 0;
    View view(GLF);
    Window w("Fiscal Periods", {0, 0, 316, 230});
    buildWindow(w, flags, current);
    FiscalPeriodsWindow manager(w, view, flags, current);
    globalResponse() = manager.Run();
}

QRV_REGISTER_PROCEDURE("BROWSEGLFISCAL", &BrowseGLFiscal);

}  // namespace qrv
