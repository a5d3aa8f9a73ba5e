/*
 * Lets one sign-in check at a time run per client and tells how long to hold it back after
 * repeated failures. admit marks the client as being checked and finished takes the mark off, so
 * an admission without its finished call leaves that client turned away. prune bounds the map they
 * share.
 */
#include "host/web/sign_in_throttle.h"

#include <algorithm>

namespace qrv {
namespace {

constexpr int kFreeFailures = 2;
constexpr int kLongestPauses = 30;  // the longest pause, in first pauses
constexpr auto kForgetAfter = std::chrono::minutes(15);
constexpr size_t kMostClients = 4096;  // the map stays small whatever addresses are used

}  // namespace

SignInThrottle::Clock::duration SignInThrottle::pause(int failures) const {
    if (failures <= kFreeFailures) return Clock::duration::zero();
    // With a first pause of 1 s, failures 3 to 8 give 1, 2, 4, 8, 16 and 30 s, the last cut from
    // 32.
    const int doublings = std::min(failures - kFreeFailures - 1, 5);
    return std::min(firstPause_ * (1 << doublings), firstPause_ * kLongestPauses);
}

SignInThrottle::Admission SignInThrottle::admit(const std::string& client, Clock::time_point now) {
    prune(now);
    Record& r = clients_[client];
    if (r.checking) return {};
    if (r.failures > 0 && now - r.lastFailure > kForgetAfter) r.failures = 0;
    r.checking = true;
    const Clock::time_point allowed = r.lastFailure + pause(r.failures);
    // The pause runs from the last failure, so time already passed counts towards it.
    return {true, r.failures > 0 && allowed > now ? allowed - now : Clock::duration::zero()};
}

void SignInThrottle::finished(const std::string& client, Outcome outcome, Clock::time_point now) {
    auto it = clients_.find(client);
    if (it == clients_.end()) return;
    if (outcome == Outcome::Succeeded || (outcome == Outcome::NotChecked && it->second.failures == 0)) {
        clients_.erase(it);
        return;
    }
    it->second.checking = false;
    // An attempt that was not checked leaves earlier failures standing.
    if (outcome == Outcome::NotChecked) return;
    ++it->second.failures;
    it->second.lastFailure = now;
}

void SignInThrottle::prune(Clock::time_point now) {
    if (clients_.size() < kMostClients) return;
    std::erase_if(clients_,
                  [&](const auto& c) { return !c.second.checking && now - c.second.lastFailure > kForgetAfter; });
    while (clients_.size() >= kMostClients) {
        auto oldest = clients_.end();
        for (auto it = clients_.begin(); it != clients_.end(); ++it)
            if (!it->second.checking &&
                (oldest == clients_.end() || it->second.lastFailure < oldest->second.lastFailure))
                oldest = it;
        // All records left are being checked and must stay, even above the bound.
        if (oldest == clients_.end()) break;
        clients_.erase(oldest);
    }
}

}  // namespace qrv
