#include "host/installation/running_procedures.h"

#include <gtest/gtest.h>

#include <atomic>

#include "runtime/headless_display.h"

namespace {

std::atomic<int> runs{0};
std::atomic<qrv::Display*> displaySeen{nullptr};

const qrv::ProcedureRegistrar counts("HOSTRUNTESTCOUNT", [] {
    displaySeen = qrv::Display::currentOrNull();
    ++runs;
});
const qrv::ProcedureRegistrar fails("HOSTRUNTESTFAIL", [] { throw std::runtime_error("period is locked"); });

TEST(RunningProcedures, EachRunsOnItsDisplayAndAllAreJoinedWithFailuresReported) {
    std::vector<std::string> failures;
    qrv::HeadlessDisplay display;
    {
        qrv::RunningProcedures procedures(
            [&](const std::string& name, const std::string& what) { failures.push_back(name + ": " + what); });
        runs = 0;
        procedures.start("hostRunTestFail", &display);
        procedures.start("HOSTRUNTESTCOUNT", &display);
        procedures.start("HOSTRUNTESTCOUNT", &display);
        EXPECT_THROW(procedures.start("HOSTRUNTESTNONE", &display), qrv::UnknownProcedure);
        procedures.joinAll();
        EXPECT_EQ(runs.load(), 2);
        EXPECT_EQ(displaySeen.load(), &display);
        EXPECT_EQ(failures, std::vector<std::string>{"HOSTRUNTESTFAIL: period is locked"});
        procedures.start("HOSTRUNTESTCOUNT", nullptr);
    }   // joined when the host lets go of them
    EXPECT_EQ(runs.load(), 3);
}

}  // namespace
