#pragma once
// The folder tree a browser's file and folder dialogs may browse: one root (the installation's
// folder) and what lies beneath it. Paths come from the browser relative to the root ("" is the
// root, "companies/DEMO"); a path that would leave the root (by "..", an absolute name or a
// symbolic link pointing out) is refused. The installation's own folders kept from its users (the
// control database's and the settings', runtime/files/installation_folder.h) and the sessions' files
// brought in from the browsers' machines (uploads/) are neither listed nor reached: a session hands
// its own to the procedure itself. In a company's folder the ledger's own files are kept from the
// user by the rule of every file a user names (runtime/files/user_file_name.h).

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace qrv {

class FileDialogFolder {
public:
    explicit FileDialogFolder(const std::filesystem::path& root);

    const std::filesystem::path& root() const { return root_; }
    // The absolute path of a relative one, or of a full one typed whole, when the user may name it
    // (refusal; it need not exist, but the folder holding it must); nothing otherwise.
    std::optional<std::filesystem::path> resolve(const std::string& relative) const;
    // Why the user may not name a file (a full path), through the dialog or typed into a field;
    // nothing when they may.
    enum class Refusal { Outside, SessionFiles, OwnFolder };
    std::optional<Refusal> refusal(const std::filesystem::path& file) const;
    // The reason, as in "The file X <reason>".
    static std::string_view reasonOf(Refusal r);
    // A file inside the root as the dialog shows it ("bank/checking.ofx"), any other by its path.
    std::string shown(const std::filesystem::path& file) const;
    // The entries of a folder: {"folder": relative, "entries": [{"name", "folder": bool}]}, folders
    // first, then the files that match one of the patterns ("*.TXT"; none or "*.*": all), letter
    // case ignored. For saving, nothing the program may not write is listed (runtime/files/output_file.h).
    // Nothing when the folder is not inside the root.
    std::optional<nlohmann::json> list(const std::string& relative, const std::vector<std::string>& patterns,
                                       bool foldersOnly, bool forSaving = false) const;

private:
    bool isInternal(const std::filesystem::path& p) const;
    std::filesystem::path root_;
};

// Whether a file name matches a dialog's pattern ("*.TXT", "REPORT?.*"), letter case ignored.
bool matchesPattern(const std::string& name, const std::string& pattern);

}  // namespace qrv
