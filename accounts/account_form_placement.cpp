/*
 * Keeps the installed placement factory under a lock and makes a new placement from it, or null
 * when none is set.
 */
#include "accounts/account_form_placement.h"

#include <mutex>

namespace qrv {
namespace {
std::mutex factoryLock;
AccountFormPlacementFactory& factory() {
    // Created on first use, so a factory can be installed during static initialisation.
    static AccountFormPlacementFactory f;
    return f;
}
}  // namespace

void setAccountFormPlacement(AccountFormPlacementFactory f) {
    std::lock_guard lock(factoryLock);
    factory() = std::move(f);
}

std::unique_ptr<AccountFormPlacement> makeAccountFormPlacement() {
    // Held while the factory runs, so a factory must not call either function here.
    std::lock_guard lock(factoryLock);
    return factory() ? factory()() : nullptr;
}

}  // namespace qrv
