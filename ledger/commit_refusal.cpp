/*
 * Turns a list of breaches into one titled failure, or into success when the list is empty.
 */
#include "ledger/commit_refusal.h"

namespace qrv {

Result commitRefusal(std::string title, std::string_view what, const std::vector<std::string>& breaches) {
    if (breaches.empty()) return {};
    constexpr size_t kNamed = 3;
    std::string text = "The change was not saved: it would " + std::string(what) + " (";
    for (size_t i = 0; i < breaches.size() && i < kNamed; ++i) text += (i ? "; " : "") + breaches[i];
    // Five breaches are shown as three, followed by "; and 2 more".
    if (breaches.size() > kNamed) text += "; and " + std::to_string(breaches.size() - kNamed) + " more";
    return Result::failed(text + ").").withTitle(std::move(title));
}

}  // namespace qrv
