#pragma once
// The posting lock of a company: at most one user posts a company's ledger at a time.
//
// Every posting program of the suite writes what it posts into the user's row of the file of
// logged-in users (NETUSER: NET:Activity) while it posts and blanks it afterwards. Another user's
// activity in a row of this company blocks posting until it is cleared, also one a posting that
// died left behind (the rows of ended sessions go when someone signs in). The lock is taken in
// three steps: the test of the other users' activities; the file lock on "posting.lock" in the
// company's data folder, held by the open file for as long as this posting lasts and given up by
// the system when the process ends in any way, so that two stations of this program (of one user or
// of two) never both pass the test at once; and the user's own activity, "General Ledger
// Transactions", which tells the others who is posting. Releasing (or destroying the lock) blanks
// that activity and gives the file lock up.

#include <string>

#include "runtime/files/installation_folder.h"
#include "runtime/values/result.h"

namespace qrv {

inline constexpr const char* kPostingActivity = "General Ledger Transactions";

class PostingLock {
public:
    // Tests the other users' activities of the company `companyId` (NET:Company) and takes the file
    // lock in the current data folder. held() says whether it was taken; otherwise title() and
    // refusal() say why.
    PostingLock(std::string userId, std::string companyId);
    ~PostingLock();
    PostingLock(const PostingLock&) = delete;
    PostingLock& operator=(const PostingLock&) = delete;

    [[nodiscard]] bool held() const { return fd_ >= 0; }
    const std::string& title() const { return title_; }
    const std::string& refusal() const { return refusal_; }

    // Writes the posting activity into the user's own row of the company (NET:UserID and
    // NET:CompanyID, the row of this process); a failure (no such row) is answered and the lock
    // stays held.
    Result showPosting();
    // Blanks the user's activity and gives the lock up, also when the write of the activity fails.
    Result release();

private:
    void refuseBecauseOfPostingBy(const std::string& otherUser, const std::string& activity);

    std::string userId_;
    std::string companyId_;
    int fd_ = -1;
    bool shown_ = false;
    std::string title_;
    std::string refusal_;
};

}  // namespace qrv
