#pragma once
// The rules of saved limit sets: who may change or delete one, copies, favourites, and which set a
// report is given. Each change of several records is one unit of work.
//
// The rules hold for the ledger's limit sets (GLLIMITS) and for the equipment module's limit file
// (EQLIMITS, where the fixed asset report keeps its formats): both records name the identifier,
// owner, title, date and lock alike. Favourites name the file a set lives in ("GLLimits",
// "EQLimits").

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/values/clock.h"
#include "runtime/records/local_record.h"
#include "runtime/values/result.h"
#include "runtime/values/text.h"
#include "suite/records/equipment.h"
#include "suite/records/limits.h"

namespace qrv {

// The file a kind of limit set lives in, as favourites name it.
template <class R>
constexpr std::string_view limitFileName();
template <>
constexpr std::string_view limitFileName<GLLIMITSRecord>() {
    return "GLLimits";
}
template <>
constexpr std::string_view limitFileName<EQLIMITSRecord>() {
    return "EQLimits";
}

// Reads the set with that identifier; false when there is none.
template <class R>
bool readLimitSet(uint32_t limitId, R& set) {
    LocalRecord<R> row;
    row.rec.LimitID = limitId;
    if (row.file().tryFetch("KEYLIMITID") != 0) return false;
    set = row.rec;
    return true;
}

// The owner's identifier as the suite compares users: its first three characters, clipped.
template <class R>
std::string limitOwner(const R& set) {
    return clip(sub(set.USERID.str(), 1, 3));
}

// A locked set is read-only for everyone but its owner (a set without owner is never locked).
template <class R>
bool lockedAgainst(const R& set, std::string_view user) {
    const std::string owner = limitOwner(set);
    return set.LOCKED == 1 && !owner.empty() && !sameTextNoCase(owner, clip(user));
}

bool isSuiteUser(std::string_view id);

// Why `user` may not delete the set: "This report is locked and can only be modified or deleted
// by user ABC." while the owner of a locked set is still a user; none when it may be deleted.
template <class R>
std::optional<std::string> deleteRefusal(const R& set, std::string_view user) {
    if (!lockedAgainst(set, user) || !isSuiteUser(limitOwner(set))) return std::nullopt;
    return "This report is locked and can only be modified or deleted by user " + clip(set.USERID.str()) + ".";
}

// A copy of the set (as read, or as the list showed it when it is no longer on file) under the next
// identifier: titled "Copy of " and the title (cut to 40 characters), owned by `user`, dated today,
// unlocked; its account list is not copied. Answers the new identifier in `copyId`.
template <class R = GLLIMITSRecord>
Result duplicateLimitSet(const R& source, std::string_view user, uint32_t& copyId) {
    LocalRecord<R> copy;
    copy.rec = source;
    copy.rec.LimitID = 0;  // numbered as it is added
    copy.rec.ReportTitle = "Copy of " + clip(copy.rec.ReportTitle.str());
    copy.rec.USERID = user;
    copy.rec.MODIFYDATE = today();
    copy.rec.LOCKED = 0;
    if (Result added = copy.file().inserted("Inserting " + std::string(limitFileName<R>())); added.failed())
        return added;
    copyId = copy.rec.LimitID;
    return {};
}

// Deletes the set with its account list (ledger sets) and the favourites that point at it, in one
// unit of work.
Result deleteLimitSetRows(uint32_t limitId);
Result deleteAssetReportFormat(uint32_t limitId);

// A report's own change of its ledger set once it has read (ReportRun::afterReading): `change` edits
// the set as stored and answers whether it is to be written. Never waits: std::nullopt while another
// station holds the write lock; a set no longer on file is left.
std::optional<Result> changeStoredLimitSet(uint32_t limitId, const std::function<bool(GLLIMITSRecord&)>& change);

// Adds the set to the user's favourite reports under the family's report name, once: `added` is
// false when it was there already. A failed add names `failedStep` (a failed numbering " Autoincrementing
// MemLimit") after the runtime's error text.
Result addFavourite(std::string_view fileName, uint32_t limitId, std::string_view title, std::string_view user,
                    std::string_view description, bool& added, std::string_view failedStep = "Inserting MemLimit");
template <class R>
Result addFavourite(const R& set, std::string_view user, std::string_view description, bool& added,
                    std::string_view failedStep = "Inserting MemLimit") {
    return addFavourite(limitFileName<R>(), set.LimitID, set.ReportTitle.str(), user, description, added, failedStep);
}

// One of a user's favourite reports: the set it points at, read now, and the family's report name
// it was added under.
struct Favourite {
    GLLIMITSRecord set;
    std::string reportName;  // "G/L Transaction Listing"
};
// The user's favourites whose sets still exist, in the order they were added.
std::vector<Favourite> favouritesOf(std::string_view user);

}  // namespace qrv
