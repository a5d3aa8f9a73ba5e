/*
 * Keeps the path of one settings file under a mutex and builds an IniFile on it anew for each read
 * or write. The entry methods all start from ini(), which gives nothing before Init and after
 * Kill; reads then answer the default or an empty result, and writes answer false.
 */
#include "runtime/files/settings_manager.h"

namespace qrv {

void SettingsManager::Init(const std::filesystem::path& file) {
    std::lock_guard lock(mutex_);
    file_ = file;
}

void SettingsManager::Kill() {
    std::lock_guard lock(mutex_);
    file_.reset();
}

bool SettingsManager::active() const {
    std::lock_guard lock(mutex_);
    return file_.has_value();
}

std::filesystem::path SettingsManager::file() const {
    std::lock_guard lock(mutex_);
    return file_.value_or(std::filesystem::path());
}

// The lock covers only the building of the IniFile. The caller's read or write runs after it is
// released, so a Kill in between does not stop a call already under way.
std::optional<IniFile> SettingsManager::ini() const {
    std::lock_guard lock(mutex_);
    if (!file_) return std::nullopt;
    return IniFile(*file_);
}

std::string SettingsManager::Fetch(std::string_view section, std::string_view key, std::string_view dflt) const {
    auto f = ini();
    return f ? f->read(section, key, dflt) : std::string(dflt);
}

std::optional<std::string> SettingsManager::TryFetch(std::string_view section, std::string_view key) const {
    auto f = ini();
    return f ? f->find(section, key) : std::nullopt;
}

std::vector<std::pair<std::string, std::string>> SettingsManager::FetchSection(std::string_view section) const {
    auto f = ini();
    return f ? f->readSection(section) : std::vector<std::pair<std::string, std::string>>{};
}

bool SettingsManager::Update(std::string_view section, std::string_view key, std::string_view value) {
    auto f = ini();
    return f && f->write(section, key, value);
}

bool SettingsManager::Delete(std::string_view section, std::string_view key) {
    auto f = ini();
    return f && f->removeEntry(section, key);
}

}  // namespace qrv
