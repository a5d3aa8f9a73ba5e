// BuildMCQueues and BUILDGLMASTERQ: the gathering of a multi-company format's companies. The
// reading runs on a worker thread (gathering_state.h); BuildMCQueues shows it in a small window
// with its progress bar, which the user cannot stop, and closes itself when the gathering has
// ended. BUILDGLMASTERQ starts a gathering of the charts of the format in the GLS buffer and goes on.
#include "multicompany/build_mc_queues.h"

#include "data/glstmt.h"
#include "multicompany/gathering_requests.h"
#include "multicompany/gathering_state.h"
#include "runtime/windows/window_manager.h"
#include "suite/services/procedure_registry.h"

namespace qrv {

namespace {

constexpr int kGatheringTick = 5;  // hundredths of a second

class GatheringWindow : public WindowManager {
public:
    explicit GatheringWindow(Window& w) : WindowManager(w) {}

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
        if (code == Ev::CloseWindow && GatheringState::instance().running()) return Level::DealtWith;
        if (code == Ev::CloseDown) GatheringState::instance().cancel();  // the program ends
        return WindowManager::TakeWindowEvent();
    }

private:
    void showProgress() {
        const auto [done, steps] = GatheringState::instance().progress();
        // Each company counts once in each of the two passes the bar has always shown.
        window()["?Progress"].setProgress(steps ? done * 100 / steps : 0);
        window().refresh();
        if (!GatheringState::instance().running()) {
            window().setTimer(0);
            SetResponse(RequestCompleted);
        }
    }
};

}  // namespace

std::shared_ptr<const Gathering> BuildMCQueues(const GatheringRequest& request) {
    GatheringState& state = GatheringState::instance();
    bool finished = false;
    state.start(request, [&finished](const std::shared_ptr<const Gathering>& g) { finished = g != nullptr; });
    {
        Window w("Gathering Report Information", {0, 0, 180, 46});
        w.string("?Message", "Gathering Report Information...", {20, 8, 140, 10});
        w.progress("?Progress", {20, 22, 140, 12}).range(0, 100);
        GatheringWindow manager(w);
        (void)manager.Run();
    }
    std::shared_ptr<const Gathering> g = state.awaitFinished();
    if (!finished) return nullptr;
    tellCompaniesNotOpened(*g);
    return g;
}

void BUILDGLMASTERQ() { GatheringState::instance().start(chartGathering(GLS.StatementID)); }

QRV_REGISTER_PROCEDURE("BUILDGLMASTERQ", &BUILDGLMASTERQ);

}  // namespace qrv
