#pragma once
// A save of a whole file in progress in another process: a child that has begun replacing the file
// (runtime/files/file_replace.h: its temporary file made and held, the first part of the text
// written) and waits to be told to finish, or is killed there, as a program killed mid-save is.

#include <sys/types.h>

#include <filesystem>
#include <string>

namespace qrvtest {

class SaveInProgress {
public:
    SaveInProgress(const std::filesystem::path& file, const std::string& firstPart, const std::string& rest);
    ~SaveInProgress();  // a child still waiting is killed
    SaveInProgress(const SaveInProgress&) = delete;
    SaveInProgress& operator=(const SaveInProgress&) = delete;

    // The child's temporary file; empty when it could not begin.
    const std::filesystem::path& temporaryFile() const { return temporary_; }
    // Tells the child to write the rest and put the file in place: true when it did.
    bool finish();
    // Ends the child with SIGKILL and waits for its end.
    void kill();

private:
    pid_t child_ = -1;
    int toChild_ = -1;
    std::filesystem::path temporary_;
};

}  // namespace qrvtest
