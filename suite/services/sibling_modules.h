#pragma once
// The start-up and shutdown entry points of the suite's other modules, as the ledger calls them.
// These stand-ins do nothing but note each call, with the arguments as passed (a null stays
// null), so that the order and the arguments can be checked.

#include <string>
#include <vector>

namespace qrv {

class ErrorManager;
class SettingsManager;

#define QRV_SIBLING_MODULE(ns) \
    namespace ns { \
    void INIT(ErrorManager* errors, SettingsManager* settings); \
    void KILL(); \
    }
QRV_SIBLING_MODULE(qrvmisc)
QRV_SIBLING_MODULE(qrvjc)
QRV_SIBLING_MODULE(qrvdata)
QRV_SIBLING_MODULE(qrvm2)
QRV_SIBLING_MODULE(qrvap)
QRV_SIBLING_MODULE(qrvar)
QRV_SIBLING_MODULE(qrveq)
QRV_SIBLING_MODULE(qrvin)
QRV_SIBLING_MODULE(qrvpr)
#undef QRV_SIBLING_MODULE

struct SiblingCall {
    std::string module;  // "QRVMISC"
    std::string entry;  // "INIT" or "KILL"
    ErrorManager* errors = nullptr;
    SettingsManager* settings = nullptr;
    bool operator==(const SiblingCall&) const = default;
};

// Every call so far, oldest first.
std::vector<SiblingCall> siblingCalls();
void clearSiblingCalls();

}  // namespace qrv
