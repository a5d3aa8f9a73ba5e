#pragma once
// Waits until something the server does shows (a file written, a place given back); the limit is
// for a server that never does it, not for a slow machine (the test fails then).
#include <chrono>
#include <functional>
#include <thread>

namespace qrv::test {

// How long a test waits for an answer that is sure to come: a limit for a server that never answers,
// never a measure of how quick it is (a sanitizer build on a machine loaded several times over its
// cores takes a minute for what takes seconds alone).
inline constexpr std::chrono::milliseconds kNeverAnswered = std::chrono::seconds(300);

inline bool waitUntil(const std::function<bool()>& holds, std::chrono::milliseconds limit = kNeverAnswered) {
    for (const auto end = std::chrono::steady_clock::now() + limit; !holds();) {
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

}  // namespace qrv::test
