#pragma once
// The rules of saved limit sets: who may change or delete one, copies, favourites, and which set a
// report is given. Each change of several records is one transaction.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "suite/data/limits.h"
#include "runtime/result.h"

namespace qrv {

// Reads the set with that identifier; false when there is none.
bool readLimitSet(uint32_t limitId, GLLIMITSRecord& set);

// The owner's identifier as the suite compares users: its first three characters, clipped.
std::string limitOwner(const GLLIMITSRecord& set);

// A locked set is read-only for everyone but its owner (a set without owner is never locked).
bool lockedAgainst(const GLLIMITSRecord& set, std::string_view user);

// Why `user` may not delete the set: "This report is locked and can only be modified or deleted
// by user ABC." while the owner of a locked set is still a user; none when it may be deleted.
std::optional<std::string> deleteRefusal(const GLLIMITSRecord& set, std::string_view user);

// A copy of the set under the next identifier: titled "Copy of " and the title (cut to 40
// characters), owned by `user`, dated today, unlocked; its account list is not copied. Answers
// the new identifier in `copyId`.
Result duplicateLimitSet(uint32_t limitId, std::string_view user, uint32_t& copyId);

// Deletes the set with its account list and the favourites that point at it, in one unit of work.
Result deleteLimitSetRows(uint32_t limitId);

// Adds the set to the user's favourite reports under the family's report name, once: `added` is
// false when it was there already.
Result addFavourite(const GLLIMITSRecord& set, std::string_view user, std::string_view description, bool& added);

// One of a user's favourite reports: the set it points at, read now, and the family's report name
// it was added under.
struct Favourite {
    GLLIMITSRecord set;
    std::string reportName;   // "G/L Transaction Listing"
};
// The user's favourites whose sets still exist, in the order they were added.
std::vector<Favourite> favouritesOf(std::string_view user);

}  // namespace qrv
