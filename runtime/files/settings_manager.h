#pragma once
// The settings manager that procedures share: a settings file opened once (Init) and read and
// written by section and entry until it is shut down (Kill). The host may hand over a manager of
// its own (a subclass) in place of the module's. Safe to use from every thread.

#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/files/ini_file.h"

namespace qrv {

class SettingsManager {
public:
    virtual ~SettingsManager() = default;

    virtual void Init(const std::filesystem::path& file);
    virtual void Kill();
    bool active() const;
    std::filesystem::path file() const;

    // The entry's value, or `dflt` when it is missing (or the manager is not active).
    virtual std::string Fetch(std::string_view section, std::string_view key, std::string_view dflt = "") const;
    virtual std::optional<std::string> TryFetch(std::string_view section, std::string_view key) const;
    virtual std::vector<std::pair<std::string, std::string>> FetchSection(std::string_view section) const;
    // Writes an entry; false when the manager is not active or the write was refused.
    virtual bool Update(std::string_view section, std::string_view key, std::string_view value);
    virtual bool Delete(std::string_view section, std::string_view key);

private:
    std::optional<IniFile> ini() const;

    mutable std::mutex mutex_;
    std::optional<std::filesystem::path> file_;
};

}  // namespace qrv
