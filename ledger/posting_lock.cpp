#include "ledger/posting_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>

#include "runtime/records/database.h"
#include "runtime/records/local_record.h"
#include "runtime/records/number_holds.h"
#include "runtime/values/text.h"
#include "runtime/records/unit_of_work.h"
#include "suite/records/installation_files.h"

namespace qrv {

namespace {

// The row's company is its key field: the host writes the company's name into NET:Company.
bool postingHere(const NETUSERRecord& row, const std::string& companyId) {
    return clip(row.CompanyID.str()) == companyId && !clip(row.Activity.str()).empty();
}

// "Mary S." for the user's first name and the first letter of the last name; the id when unknown.
std::string shortNameOf(const std::string& userId) {
    LocalRecord<USERFILERecord> user;
    user.rec.USERID = userId;
    if (user.file().tryFetch("KEYUSERID") != 0) return userId;
    const std::string last = clip(user.rec.LastName.str());
    return clip(user.rec.FirstName.str()) + " " + (last.empty() ? "" : last.substr(0, 1) + ".");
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

}  // namespace

PostingLock::PostingLock(std::string userId, std::string companyId)
    : userId_(clip(userId)), companyId_(clip(companyId)) {
    const std::string path = (std::filesystem::path(dataFolder()) / kPostingLockFileName).string();
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        title_ = "Posting Not Started";
        refusal_ = "The posting lock " + path + " could not be opened. Nothing was posted.";
        return;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        LocalRecord<NETUSERRecord> row;
        row.file().setRecordOrder();
        while (row.file().tryNext() == 0)
            if (clip(row.rec.UserID.str()) != userId_ && postingHere(row.rec, companyId_)) {
                refuseBecauseOfPostingBy(clip(row.rec.UserID.str()), clip(row.rec.Activity.str()));
                return;
            }
        refuseBecauseOfPostingBy("", kPostingActivity);
        return;
    }
    fd_ = fd;
    if (Result marked = markPosting(); marked.failed()) {
        title_ = "Posting Not Started";
        refusal_ = marked.text() + ". Nothing was posted.";
        refusalShown_ = marked.wasTold();
        ::close(fd_);
        fd_ = -1;
    }
}

PostingLock::~PostingLock() { (void)release(); }

void PostingLock::refuseBecauseOfPostingBy(const std::string& otherUser, const std::string& activity) {
    title_ = "Another Posting In Process";
    refusal_ = "Right now " + (otherUser.empty() ? std::string("another user") : shortNameOf(otherUser)) +
               " is posting " + activity + ".  You may post when their posting process is complete.";
}

// With the file lock held nobody else is posting: activities other users' rows still show are
// stale and cleared, and the user's own row (written when missing) shows the posting.
Result PostingLock::markPosting() {
    std::string cleared;
    const Result marked = UnitOfWork({&NETUSERRecord::descriptor()}, "Post").attempt([&] {
        LocalRecord<NETUSERRecord> row;
        row.file().setRecordOrder();
        while (row.file().tryNext() == 0) {
            if (clip(row.rec.UserID.str()) == userId_ || !postingHere(row.rec, companyId_)) continue;
            cleared += (cleared.empty() ? "" : ", ") + clip(row.rec.UserID.str());
            row.rec.Activity = "";
            if (Result saved = row.file().updated("Saving NetUser"); saved.failed()) return saved;
        }
        LocalRecord<NETUSERRecord> own;
        const bool exists = fetchOwnRow(own, userId_, companyId_);
        if (!exists) {
            own.rec = NETUSERRecord{};
            own.rec.UserID = userId_;
            own.rec.CompanyID = companyId_;
            own.rec.Company = companyId_;
            own.rec.Process = thisHolder();
        }
        own.rec.Activity = kPostingActivity;
        return exists ? own.file().updated("Saving NetUser") : own.file().inserted("Saving NetUser");
    });
    if (marked.ok()) staleCleared_ = cleared;
    return marked;
}

Result PostingLock::release() {
    if (fd_ < 0) return {};
    Result blanked;
    LocalRecord<NETUSERRecord> own;
    if (fetchOwnRow(own, userId_, companyId_)) {
        own.rec.Activity = "";
        blanked = own.file().updated("Saving NetUser");
    }
    ::close(fd_);  // gives the file lock up
    fd_ = -1;
    return blanked;
}

}  // namespace qrv
