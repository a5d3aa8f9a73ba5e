/*
 * Registers three small procedures by name and runs them through the registry in both ways: call
 * runs one on the caller's thread, while start gives it a thread of its own and returns a handle
 * to join. The procedures report through variables at namespace scope, so a test joins a started
 * one before it reads what was left there. The other checks cover names whatever their case,
 * arguments kept apart by thread, and errors that reach the caller.
 */
#include "suite/services/procedure_registry.h"

#include <gtest/gtest.h>

#include "suite/services/call_globals.h"
#include "suite/services/queues.h"

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>

namespace {

std::atomic<int> ran{0};
// Not atomic, so it may be read only once the thread that wrote it has been joined.
std::thread::id ranOn;

void SampleProcedure() {
    ranOn = std::this_thread::get_id();
    ++ran;
}

const qrv::ProcedureRegistrar reg("SAMPLEPROCEDUREFORTEST", &SampleProcedure);
const qrv::ProcedureRegistrar failing("FailingProcedureForTest", [] { throw std::runtime_error("it failed"); });

// What a procedure found in its arguments, and what it leaves in them.
std::string filterSeen;
std::string tagsSeen;
void ArgumentReader() {
    filterSeen = qrv::REPORTFILTER.get().str();
    tagsSeen = std::to_string(qrv::TAGQUE2.lock()->records());
    qrv::REPORTFILTER.set(qrv::Str<3000>("changed by the procedure"));
}
const qrv::ProcedureRegistrar reader("ARGUMENTREADERFORTEST", &ArgumentReader);

TEST(ProcedureRegistry, ListsRegisteredNamesInUpperCase) {
    const auto names = qrv::ProcedureRegistry::instance().names();
    EXPECT_NE(std::find(names.begin(), names.end(), "SAMPLEPROCEDUREFORTEST"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "FAILINGPROCEDUREFORTEST"), names.end());
    EXPECT_TRUE(qrv::ProcedureRegistry::instance().contains("sampleProcedureForTest"));
    // Differs from a registered name only in case, so it counts as a duplicate and is refused.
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
    // The caller's thread is still alive, so the ended thread cannot have had the same id.
    EXPECT_NE(ranOn, std::this_thread::get_id());
}

TEST(ProcedureRegistry, AStartedProcedureBeginsWithACopyOfItsStartersArguments) {
    auto& registry = qrv::ProcedureRegistry::instance();
    qrv::REPORTFILTER.set(qrv::Str<3000>("Checking Accounts"));
    qrv::TAGQUE2.lock()->add(qrv::TagQue2Row{7});
    registry.start("ARGUMENTREADERFORTEST").join();
    EXPECT_EQ(filterSeen, "Checking Accounts");
    EXPECT_EQ(tagsSeen, "1");
    EXPECT_EQ(qrv::REPORTFILTER.get(), "Checking Accounts");  // its changes stay on its thread

    // Two windows' threads each set the argument, then read it as the procedure they call would:
    // neither sees the other's.
    std::atomic<int> ready{0};
    auto window = [&ready](const char* filter, std::string& seen) {
        return std::thread([&ready, filter, &seen] {
            qrv::REPORTFILTER.set(qrv::Str<3000>(filter));
            // Had both threads shared one argument, the later set would have replaced the earlier
            // before either read, and one of the two checks below would fail.
            for (++ready; ready < 2;) std::this_thread::yield();  // both have set theirs
            seen = qrv::REPORTFILTER.get().str();
        });
    };
    std::string first, second;
    std::thread a = window("Income Accounts", first), b = window("CreditCardsOnly", second);
    a.join();
    b.join();
    EXPECT_EQ(first, "Income Accounts");
    EXPECT_EQ(second, "CreditCardsOnly");
    qrv::REPORTFILTER.set(qrv::Str<3000>());
    qrv::TAGQUE2.lock()->free();
}

TEST(ProcedureRegistry, UnknownNamesAndFailuresReachTheCaller) {
    auto& registry = qrv::ProcedureRegistry::instance();
    EXPECT_THROW(registry.call("NOSUCHPROCEDURE"), qrv::UnknownProcedure);
    // An unknown name fails at start itself, while a procedure that throws is heard of only at
    // join.
    EXPECT_THROW(registry.start("NOSUCHPROCEDURE"), qrv::UnknownProcedure);
    auto handle = registry.start("FAILINGPROCEDUREFORTEST");
    EXPECT_THROW(handle.join(), std::runtime_error);
}

}  // namespace
