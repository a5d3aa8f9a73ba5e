#pragma once
// Whether a file lies within a folder: the one check of "inside" for every file a user names and
// every folder the program keeps its own files in. Both paths are first resolved to where they
// really lead, so that neither a climbing name nor a link leads out unnoticed — not even a link
// whose target does not exist yet, which a file written by that name would create.

#include <filesystem>
#include <optional>

namespace qrv {

// Where a path leads: made absolute, every symbolic link followed to its final target (a link in a
// middle folder, a link to a link, and a last part that is a link to something not there yet), and
// "." and ".." taken as the folders they name once the links before them are followed. The parts
// after the first one that does not exist stand as written. Nothing for an empty path or one that
// cannot be followed (a loop of links, a folder that cannot be searched, a file used as a folder).
std::optional<std::filesystem::path> resolvedPath(const std::filesystem::path& p);

// Whether `file` resolves to `folder` or to a path inside it; false when either cannot be resolved.
bool liesWithin(const std::filesystem::path& file, const std::filesystem::path& folder);
// The same for paths resolved already (as resolvedPath answers them), compared as they stand: for
// many files checked against the same folders, each resolved once.
bool liesWithinResolved(const std::filesystem::path& file, const std::filesystem::path& folder);

}  // namespace qrv
