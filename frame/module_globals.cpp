/*
 * Keeps the settings manager in force in an atomic pointer and the spelling language behind a
 * mutex, so that threads can share both.
 */
#include "frame/module_globals.h"

#include <atomic>
#include <mutex>

#include "runtime/values/field_types.h"

namespace qrvgl {

namespace {
// Not owned; moduleGlobalsKill clears it before the module's own manager is destroyed.
std::atomic<qrv::SettingsManager*> settingsInForce{nullptr};
std::mutex languageMutex;
qrv::Str<5> language;
}  // namespace

qrv::SettingsManager* settingsManagerInForce() { return settingsInForce.load(); }
void setSettingsManagerInForce(qrv::SettingsManager* manager) { settingsInForce.store(manager); }

std::string spellLanguage() {
    std::lock_guard lock(languageMutex);
    return language.str();
}

void setSpellLanguage(const std::string& code) {
    std::lock_guard lock(languageMutex);
    language = code;
}

}  // namespace qrvgl
