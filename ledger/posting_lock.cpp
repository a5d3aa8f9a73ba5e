#include "ledger/posting_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <optional>

#include "runtime/records/database.h"
#include "runtime/records/file_error.h"
#include "runtime/records/local_record.h"
#include "runtime/records/number_holds.h"
#include "runtime/records/unit_of_work.h"
#include "runtime/values/text.h"
#include "suite/records/installation_files.h"

namespace qrv {

namespace {

constexpr const char* kSavingNetUser = "Saving NetUser";

// A row counts for the company when its company text is the company's identifier.
bool postingIn(const NETUSERRecord& row, const std::string& companyId) {
    return clip(row.Company.str()) == companyId && !clip(row.Activity.str()).empty();
}

// The first row in file order that `counts`, as (user, activity).
template <class Counts>
std::optional<std::pair<std::string, std::string>> firstActivity(Counts counts) {
    LocalRecord<NETUSERRecord> row;
    row.file().setRecordOrder();
    while (row.file().tryNext() == 0)
        if (counts(row.rec)) return std::pair{clip(row.rec.UserID.str()), clip(row.rec.Activity.str())};
    return std::nullopt;
}

// "Mary S." for the user's first name and the first letter of the last name ("Mary ." without one);
// the id when the user has no record.
std::string shortNameOf(const std::string& userId) {
    LocalRecord<USERFILERecord> user;
    user.rec.USERID = userId;
    if (user.file().tryFetch("KEYUSERID") != 0) return userId;
    return clip(user.rec.FirstName.str()) + " " + user.rec.LastName.str().substr(0, 1) + ".";
}

// The user's row of this process for the company, fetched into `row`; false when there is none.
bool fetchOwnRow(LocalRecord<NETUSERRecord>& row, const std::string& userId, const std::string& companyId) {
    row.rec.UserID = userId;
    row.rec.CompanyID = companyId;
    row.file().setAt("KEYUSERCOMPANY");
    while (row.file().tryNext() == 0) {
        if (clip(row.rec.UserID.str()) != userId || clip(row.rec.CompanyID.str()) != companyId) break;
        if (clip(row.rec.Process.str()) == thisHolder()) return true;
    }
    return false;
}

// The user's own activity written (blank to clear it), read and written in one unit of its own.
Result writeOwnActivity(const std::string& userId, const std::string& companyId, const char* activity) {
    return UnitOfWork({&NETUSERRecord::descriptor()}, "Post").attempt([&]() -> Result {
        LocalRecord<NETUSERRecord> own;
        if (!fetchOwnRow(own, userId, companyId))
            return Result::failed(std::string(fileErrorText(FileErrorCode::RecordNotAvailable)), kSavingNetUser)
                .withCode(FileErrorCode::RecordNotAvailable);
        own.rec.Activity = activity;
        return own.file().updated(kSavingNetUser);
    });
}

}  // namespace

PostingLock::PostingLock(std::string userId, std::string companyId)
    : userId_(clip(userId)), companyId_(clip(companyId)) {
    // Another user's activity in this company blocks, whatever program wrote it.
    if (auto other = firstActivity([&](const NETUSERRecord& row) {
            return clip(row.UserID.str()) != userId_ && postingIn(row, companyId_);
        })) {
        refuseBecauseOfPostingBy(other->first, other->second);
        return;
    }
    const std::string path = (std::filesystem::path(dataFolder()) / kPostingLockFileName).string();
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        title_ = "Posting Not Started";
        refusal_ = "The posting lock " + path + " could not be opened. Nothing was posted.";
        return;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        // Another station of this program posts (the user's own one included): named when its
        // activity is written already.
        const auto poster = firstActivity([&](const NETUSERRecord& row) { return postingIn(row, companyId_); });
        refuseBecauseOfPostingBy(poster ? poster->first : std::string(), poster ? poster->second : kPostingActivity);
        return;
    }
    fd_ = fd;
}

PostingLock::~PostingLock() { (void)release(); }

void PostingLock::refuseBecauseOfPostingBy(const std::string& otherUser, const std::string& activity) {
    title_ = "Another Posting In Process";
    refusal_ = "Right now " + (otherUser.empty() ? std::string("another user") : shortNameOf(otherUser)) +
               " is posting " + activity + ".  You may post when their posting process is complete.";
}

Result PostingLock::showPosting() {
    if (fd_ < 0) return Result::failed("The posting lock is not held.");
    shown_ = true;
    return writeOwnActivity(userId_, companyId_, kPostingActivity);
}

Result PostingLock::release() {
    if (fd_ < 0) return {};
    Result blanked;
    if (shown_) blanked = writeOwnActivity(userId_, companyId_, "");
    shown_ = false;
    ::close(fd_);  // gives the file lock up
    fd_ = -1;
    return blanked;
}

}  // namespace qrv
