/*
 * Two sample procedures, registered before main runs, exercise the registry: lookup by name in any
 * letter case, running on the caller's thread or a new one, and errors reaching the caller. The
 * first sample leaves its run count and thread id in shared variables for a test to read.
 */
#include "suite/procedure_registry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>

namespace {

std::atomic<int> ran{0};
// Not atomic, so a test reads it only after join() has ended the thread that wrote it.
std::thread::id ranOn;

void SampleProcedure() {
    ranOn = std::this_thread::get_id();
    ++ran;
}

const qrv::ProcedureRegistrar reg("SAMPLEPROCEDUREFORTEST", &SampleProcedure);
const qrv::ProcedureRegistrar failing("FailingProcedureForTest", [] { throw std::runtime_error("it failed"); });

TEST(ProcedureRegistry, ListsRegisteredNamesInUpperCase) {
    const auto names = qrv::ProcedureRegistry::instance().names();
    EXPECT_NE(std::find(names.begin(), names.end(), "SAMPLEPROCEDUREFORTEST"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "FAILINGPROCEDUREFORTEST"), names.end());
    EXPECT_TRUE(qrv::ProcedureRegistry::instance().contains("sampleProcedureForTest"));
    // Differs from the registered name only in letter case, so it counts as a duplicate.
    EXPECT_THROW(qrv::ProcedureRegistry::instance().add("SampleProcedureForTest", [] {}), std::logic_error);
}

TEST(ProcedureRegistry, CallsOnTheCallersThreadOrStartsAThreadOfItsOwn) {
    auto& registry = qrv::ProcedureRegistry::instance();
    ran = 0;
    registry.call("sampleprocedurefortest");
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(ranOn, std::this_thread::get_id());

    auto handle = registry.start("SAMPLEPROCEDUREFORTEST");
    handle.join();
    EXPECT_EQ(ran, 2);
    EXPECT_NE(ranOn, std::this_thread::get_id());
}

TEST(ProcedureRegistry, UnknownNamesAndFailuresReachTheCaller) {
    auto& registry = qrv::ProcedureRegistry::instance();
    EXPECT_THROW(registry.call("NOSUCHPROCEDURE"), qrv::UnknownProcedure);
    EXPECT_THROW(registry.start("NOSUCHPROCEDURE"), qrv::UnknownProcedure);
    // An unknown name throws from start() itself; a failure inside the procedure surfaces at
    // join().
    auto handle = registry.start("FAILINGPROCEDUREFORTEST");
    EXPECT_THROW(handle.join(), std::runtime_error);
}

}  // namespace
