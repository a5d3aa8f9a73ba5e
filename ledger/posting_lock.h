#pragma once
// The posting lock of a company: at most one user posts a company's ledger at a time.
//
// Taking it is one step: an exclusive lock on the file "posting.lock" in the company's data folder,
// held by the open file and so given up by the system when the process ends in any way; then, in
// one unit of work on the file of logged-in users (NETUSER), the user's row for the company gets
// the activity "General Ledger Transactions", which tells other users who is posting. A row of
// another user that still shows a posting activity while nobody holds the file lock was left by a
// process that died: taking the lock clears it. Releasing (or destroying the lock) blanks the
// user's activity and gives the file lock up.

#include <string>

#include "runtime/files/installation_folder.h"
#include "runtime/values/result.h"

namespace qrv {

inline constexpr const char* kPostingActivity = "General Ledger Transactions";

class PostingLock {
public:
    // Takes the lock for `userId` posting the company `companyId` whose files are in the current
    // data folder. held() says whether it was taken; otherwise title() and refusal() say why.
    PostingLock(std::string userId, std::string companyId);
    ~PostingLock();
    PostingLock(const PostingLock&) = delete;
    PostingLock& operator=(const PostingLock&) = delete;

    [[nodiscard]] bool held() const { return fd_ >= 0; }
    const std::string& title() const { return title_; }
    const std::string& refusal() const { return refusal_; }
    // Whether the refusal has been shown already (the framing warning of a unit that could not begin).
    bool refusalShown() const { return refusalShown_; }
    // Users whose activity was left behind by a posting that died, cleared when the lock was taken.
    const std::string& staleCleared() const { return staleCleared_; }

    // Blanks the user's activity and gives the lock up, also when the write of the activity fails.
    Result release();

private:
    Result markPosting();
    void refuseBecauseOfPostingBy(const std::string& otherUser, const std::string& activity);

    std::string userId_;
    std::string companyId_;
    int fd_ = -1;
    std::string title_;
    std::string refusal_;
    bool refusalShown_ = false;
    std::string staleCleared_;
};

}  // namespace qrv
