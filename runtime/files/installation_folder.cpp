#include "runtime/files/installation_folder.h"

#include "runtime/files/path_within.h"

namespace qrv {

std::optional<std::string> folderLeadingOutside(const std::filesystem::path& folder,
                                                const std::filesystem::path& home) {
    if (liesWithin(folder, home)) return std::nullopt;
    const std::filesystem::path named = folder.lexically_normal().lexically_relative(home.lexically_normal());
    const bool inHome = !named.empty() && *named.begin() != "..";
    return "The installation's folder \"" + (inHome ? named.generic_string() : folder.string()) +
           "\" leads outside the installation; nothing is kept in it or taken from it.";
}

}  // namespace qrv
