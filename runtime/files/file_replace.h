#pragma once
// Writing a whole file. replaceFileContents: readers see either its old contents or the new ones,
// never a part: the text goes into a new file beside it (".NAME.saving.XXXXXX", created
// exclusively, flushed to disk), which is then renamed over it; the file keeps its permissions (a
// new one is made 0644).
//
// Every step goes through the folder opened when the replacement begins (runtime/files/held_folder.h),
// so the file lands in that folder whatever its path leads to meanwhile, and the file's own name is
// replaced, never followed as a link.
//
// The writer holds a lock on its temporary file from the moment it is made until it has taken the
// file's place, and the lock goes with the writer's process. So a temporary file that no one holds
// was left by a writer that was killed: the next save of the same file removes those of that file,
// and removeLeftoverSaves those of a whole folder, while a save in progress in another process
// keeps its own.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "runtime/files/held_folder.h"

namespace qrv {

// Whether a save reaches the disk before it takes the file's place: a file that must survive a
// crash whole is synced first (the default); a file of the process's private temporary folder,
// which goes with the process, is only renamed into place, so that a document made in steps is
// synced once, as the file it ends in.
enum class Durability { Synced, ProcessOnly };

// False when the file could not be written (it is then unchanged and no temporary file is left;
// errno says why).
bool replaceFileContents(const std::filesystem::path& path, std::string_view text);
bool replaceFileContents(const HeldFile& file, std::string_view text);

// replaceFileContents with the bytes of the file `from`, read and written in parts (a PDF made in
// a private folder, a file attached to a record). False when `from` cannot be read whole or `to`
// cannot be written; `to` is then unchanged.
bool copyFileReplacing(const std::filesystem::path& from, const std::filesystem::path& to,
                       Durability durability = Durability::Synced);
bool copyFileReplacing(const std::filesystem::path& from, const HeldFile& to,
                       Durability durability = Durability::Synced);
// The same where no file of that name is: false, and nothing changed, when one is there.
bool copyFileAsNew(const std::filesystem::path& from, const HeldFile& to);
// Puts a file made in a private folder (not synced: Durability::ProcessOnly) in the place of `to`,
// written to disk once: where both lie on one file system the file itself is synced, given the mode
// a save gives, and renamed through `to`'s held folder over the file of that name (`from` is then
// gone); elsewhere it is copied as copyFileReplacing copies. False when it could not be put in
// place; `to` is then unchanged.
bool moveFileReplacing(const std::filesystem::path& from, const HeldFile& to);

// replaceFileContents in its steps: the temporary file is made (and the leftovers of the file
// removed) when the replacement begins, the text is written to it in any number of parts, and
// commit() puts it in the file's place. A replacement that ends without commit() leaves the file
// as it was and removes its temporary file.
class FileReplacement {
public:
    explicit FileReplacement(std::filesystem::path path, Durability durability = Durability::Synced);
    explicit FileReplacement(const HeldFile& file, Durability durability = Durability::Synced);
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // False once a step has failed (or the temporary file could not be made).
    bool ok() const { return fd_ >= 0; }
    const std::filesystem::path& temporaryFile() const { return temporary_; }
    bool write(std::string_view text);
    // Makes the file readable and writable by its owner alone (a message that carries a report).
    bool keepPrivate();
    // Puts the file in place, over the file of that name when there is one.
    bool commit();
    // Puts the file in place only where no file of that name is; false (and nothing changed) when
    // one is there.
    bool commitAsNew();

private:
    void begin(Durability durability);
    bool takePlace(bool replacing);
    void abandon();
    std::shared_ptr<const HeldFolder> folder_;
    std::string name_;
    std::string temporaryName_;
    std::filesystem::path temporary_;
    int fd_ = -1;
    Durability durability_ = Durability::Synced;
};

// A file moved out of its name while a file beside it is replaced (a signature while its document
// is): renamed to a temporary name of its own, of the form a save's has, and held as a save holds
// its temporary file, so that it goes with the next sweep once its process has ended. put back()
// restores it; otherwise it is removed when the FileSetAside ends. A file that is not there is
// nothing to set aside. Setting a file aside first removes the temporary files of its name that no
// writer holds any longer, as a save of it does.
class FileSetAside {
public:
    explicit FileSetAside(const HeldFile& file);
    ~FileSetAside();
    FileSetAside(const FileSetAside&) = delete;
    FileSetAside& operator=(const FileSetAside&) = delete;

    // False when the file is there and could not be moved out of its name.
    bool ok() const { return ok_; }
    // Gives the file its name back; false when it could not.
    bool putBack();

private:
    std::shared_ptr<const HeldFolder> folder_;
    std::string name_;
    std::string asideName_;
    int fd_ = -1;
    bool ok_ = false;
};

// Removes the temporary files of replacements that no writer holds any longer from `folder` and
// the folders beneath it (links are not followed), as the program does when it starts.
void removeLeftoverSaves(const std::filesystem::path& folder);

// Writes the text over the file in place (creating it when missing) and leaves it that long; for
// files no one reads while they are written, such as a report's page files. False when it could
// not be written.
bool overwriteFileContents(const std::filesystem::path& path, std::string_view text);

}  // namespace qrv
