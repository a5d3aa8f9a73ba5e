// BuildMCQueues and BUILDGLMASTERQ: the gathering of a multi-company format's companies. The
// reading runs on a worker thread (gathering_state.h); BuildMCQueues shows it in a small window
// with its progress bar, which the user cannot stop, and closes itself when its gathering has
// ended — on the caller's thread, or on a procedure thread of its own that the caller does not wait
// for. BUILDGLMASTERQ starts a gathering of the charts of the format in the GLS buffer and goes on.
#include "multicompany/build_mc_queues.h"

#include "data/glstmt.h"
#include "multicompany/gathering_requests.h"
#include "multicompany/gathering_state.h"
#include "runtime/windows/window_manager.h"
#include "suite/services/procedure_registry.h"
#include "suite/services/running_procedures.h"

namespace qrv {

namespace {

constexpr int kGatheringTick = 5;  // hundredths of a second

// The window follows its own gathering, whatever other gatherings run beside it.
class GatheringWindow : public WindowManager {
public:
    GatheringWindow(Window& w, GatheringRun& run) : WindowManager(w), run_(run) {}

    int Init() override {
        ProcedureName = "BuildMCQueues";
        if (int level = WindowManager::Init()) return level;
        Open();
        window().setTimer(kGatheringTick);
        return Level::GoOn;
    }

    int TakeWindowEvent() override {
        const int code = window().eventCode();
        if (code == Ev::Timer) showProgress();
        // Neither Escape nor the close box stops the gathering: the window closes when it has ended.
        if (code == Ev::CloseWindow && run_.running()) return Level::DealtWith;
        if (code == Ev::CloseDown) run_.cancel();  // the program ends
        return WindowManager::TakeWindowEvent();
    }

private:
    void showProgress() {
        const auto [done, steps] = run_.progress();
        // Each company counts once in each of the two passes the bar has always shown.
        window()["?Progress"].setProgress(steps ? done * 100 / steps : 0);
        window().refresh();
        if (!run_.running()) {
            window().setTimer(0);
            // The companies whose files could not be opened are told before the window closes.
            if (std::shared_ptr<const Gathering> g = run_.gathered()) tellCompaniesNotOpened(*g);
            SetResponse(RequestCompleted);
        }
    }

    GatheringRun& run_;
};

// The gathering's window, until the gathering has ended; its response. A session that ends meanwhile
// (the display gives up on it) cancels the gathering.
int showGathering(GatheringRun& run) {
    struct CancelledUnlessEnded {
        GatheringRun& run;
        bool ended = false;
        ~CancelledUnlessEnded() {
            if (!ended) run.cancel();
        }
    } cancelled{run};
    Window w("Gathering Report Information", {0, 0, 180, 46});
    w.string("?Message", "Gathering Report Information...", {20, 8, 140, 10});
    w.progress("?Progress", {20, 22, 140, 12}).range(0, 100);
    GatheringWindow manager(w, run);
    const int response = manager.Run();
    cancelled.ended = true;
    return response;
}

}  // namespace

std::shared_ptr<const Gathering> BuildMCQueues(const GatheringRequest& request) {
    const std::shared_ptr<GatheringRun> run = GatheringState::instance().start(request);
    (void)showGathering(*run);
    return run->await();
}

void startBuildMCQueues(const GatheringRequest& request) {
    std::shared_ptr<GatheringRun> run = GatheringState::instance().start(request);
    try {
        startOnItsOwnThread("BuildMCQueues", [run] { globalResponse() = showGathering(*run); });
    } catch (const TooManyProcedures&) {
        // The session runs as many windows as it may: the window shows on the starter's thread.
        (void)showGathering(*run);
    }
}

std::shared_ptr<GatheringRun> startChartGathering(uint16_t format) {
    return GatheringState::instance().start(chartGathering(format));
}

void BUILDGLMASTERQ() { (void)startChartGathering(GLS.StatementID); }

QRV_REGISTER_PROCEDURE("BUILDGLMASTERQ", &BUILDGLMASTERQ);

}  // namespace qrv
