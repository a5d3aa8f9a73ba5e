#pragma once
// The module's own process-wide objects and values, built when the module is loaded
// (frame/module_lifecycle.h) and taken down when it is unloaded. ExportQ is with the other
// process-wide queues in suite/services/queues.h.

#include <string>

namespace qrv {
class EasyAutoEntry;
class FuzzyMatcher;
class SettingsManager;
}  // namespace qrv

namespace qrvgl {

// The settings manager in force: the module's own from load, the host's once QRVGL_INIT was given
// one; nullptr before load and after unload.
qrv::SettingsManager* settingsManagerInForce();
void setSettingsManagerInForce(qrv::SettingsManager* manager);

// The spell checker's language code ("en_US" once loaded); every window's spell checking reads it.
std::string spellLanguage();
void setSpellLanguage(const std::string& code);

// The module's auto-entry object and fuzzy matcher; nullptr when the module is not loaded.
qrv::EasyAutoEntry* moduleAutoEntry();
qrv::FuzzyMatcher* moduleFuzzyMatcher();

}  // namespace qrvgl
