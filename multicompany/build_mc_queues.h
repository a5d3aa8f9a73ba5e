#pragma once
// The gathering of a multi-company format's companies, shown while it runs (BuildMCQueues), or
// started to run on its own (BUILDGLMASTERQ, the charts of the format in the GLS buffer).

#include <memory>

#include "multicompany/gathering_state.h"

namespace qrv {

// Gathers on a worker thread while a window shows the progress, until the gathering has ended; a
// company whose files could not be opened is then told (tellCompaniesNotOpened). The finished
// gathering, or nullptr when it was cancelled (by a gathering started after it for the very same, or
// the program's end).
std::shared_ptr<const Gathering> BuildMCQueues(const GatheringRequest& request);
// The same gathering and its window on a procedure thread of their own: answers at once (when the
// session runs as many procedures as it may, the window shows on the caller's thread). Readers that
// rest on the gathering wait for it (GatheringState::awaitFinished).
void startBuildMCQueues(const GatheringRequest& request);
// Starts gathering the charts of the format's companies and answers at once with the run.
std::shared_ptr<GatheringRun> startChartGathering(uint16_t format);

void BUILDGLMASTERQ();

}  // namespace qrv
