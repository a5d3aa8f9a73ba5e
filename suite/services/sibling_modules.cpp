/*
 * Keeps one process-wide list of the INIT and KILL calls made to the modules. The macro defines
 * both functions for each module and all of them go through note. One mutex guards the list for
 * adding, reading and clearing.
 */
#include "suite/services/sibling_modules.h"

#include <mutex>

namespace qrv {

namespace {
std::mutex callsMutex;
std::vector<SiblingCall> calls;

void note(SiblingCall call) {
    std::lock_guard lock(callsMutex);
    calls.push_back(std::move(call));
}
}  // namespace

// The second argument is the text recorded as the module; KILL has no arguments, so its entry
// holds two nulls.
#define QRV_SIBLING_MODULE(ns, NAME) \
    void ns::INIT(ErrorManager* errors, SettingsManager* settings) { note({NAME, "INIT", errors, settings}); } \
    void ns::KILL() { note({NAME, "KILL", nullptr, nullptr}); }
QRV_SIBLING_MODULE(qrvmisc, "QRVMISC")
QRV_SIBLING_MODULE(qrvjc, "QRVJC")
QRV_SIBLING_MODULE(qrvdata, "QRVDATA")
QRV_SIBLING_MODULE(qrvm2, "QRVM2")
QRV_SIBLING_MODULE(qrvap, "QRVAP")
QRV_SIBLING_MODULE(qrvar, "QRVAR")
QRV_SIBLING_MODULE(qrveq, "QRVEQ")
QRV_SIBLING_MODULE(qrvin, "QRVIN")
QRV_SIBLING_MODULE(qrvpr, "QRVPR")
#undef QRV_SIBLING_MODULE

std::vector<SiblingCall> siblingCalls() {
    std::lock_guard lock(callsMutex);
    // The copy is made under the lock, so later calls do not change the caller's list.
    return calls;
}

void clearSiblingCalls() {
    std::lock_guard lock(callsMutex);
    calls.clear();
}

}  // namespace qrv
