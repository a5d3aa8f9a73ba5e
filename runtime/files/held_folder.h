#pragma once
// A folder opened once and written through afterwards (openat and its kin on the opened folder):
// whatever its path leads to later — the folder swapped for a link to another, say, while a question
// waits — every file made through it lands in the folder that was opened, and the last name of a
// file is never followed as a link. So a check of a folder and the writes into it are one.

#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace qrv {

class HeldFolder {
public:
    // The folder as its path leads now (every link on the way followed); none when it cannot be
    // opened as a folder.
    static std::shared_ptr<const HeldFolder> open(const std::filesystem::path& folder);
    ~HeldFolder();
    HeldFolder(const HeldFolder&) = delete;
    HeldFolder& operator=(const HeldFolder&) = delete;

    int descriptor() const { return fd_; }
    // The folder's path as it was named when it was opened.
    const std::filesystem::path& path() const { return path_; }
    // Whether `folder` leads to this very folder now.
    bool is(const std::filesystem::path& folder) const;
    // Whether the folder holds an entry of that name (a link of that name counts, not followed).
    bool holds(const std::string& name) const;

private:
    HeldFolder(int fd, std::filesystem::path path) : fd_(fd), path_(std::move(path)) {}
    int fd_;
    std::filesystem::path path_;
};

// A file of a held folder: a file to write, as it was checked.
struct HeldFile {
    std::shared_ptr<const HeldFolder> folder;  // none when the folder could not be opened
    std::string name;  // the last name, within the folder
    std::filesystem::path named;  // the file's path as it was named (for messages and for the user)

    // The folder and its name: a file of the folder that holds the file `path` leads to now.
    static HeldFile of(const std::filesystem::path& path);
    const std::filesystem::path& path() const { return named; }
    bool exists() const { return folder && folder->holds(name); }
    // Once the name has been checked: a folder its path no longer leads to is not the folder the
    // check judged, and is let go, so that nothing is written through it.
    void keepOnlyWhereNamed();
};

}  // namespace qrv
