#include "reports/limits/limit_set_rules.h"

#include "runtime/clock.h"
#include "runtime/local_record.h"
#include "runtime/text.h"
#include "runtime/unit_of_work.h"
#include "suite/data/installation_files.h"

namespace qrv {

namespace {

constexpr std::string_view kLimitsFileName = "GLLimits";

bool isUser(std::string_view id) {
    LocalRecord<USERFILERecord> user;
    user.rec.USERID = id;
    return user.file().tryFetch("KEYUSERID") == 0;
}

}  // namespace

bool readLimitSet(uint32_t limitId, GLLIMITSRecord& set) {
    LocalRecord<GLLIMITSRecord> row;
    row.rec.LimitID = limitId;
    if (row.file().tryFetch("KEYLIMITID") != 0) return false;
    set = row.rec;
    return true;
}

std::string limitOwner(const GLLIMITSRecord& set) { return clip(sub(set.USERID.str(), 1, 3)); }

bool lockedAgainst(const GLLIMITSRecord& set, std::string_view user) {
    const std::string owner = limitOwner(set);
    return set.LOCKED == 1 && !owner.empty() && !sameTextNoCase(owner, clip(user));
}

std::optional<std::string> deleteRefusal(const GLLIMITSRecord& set, std::string_view user) {
    if (!lockedAgainst(set, user) || !isUser(limitOwner(set))) return std::nullopt;
    return "This report is locked and can only be modified or deleted by user " + clip(set.USERID.str()) + ".";
}

Result duplicateLimitSet(uint32_t limitId, std::string_view user, uint32_t& copyId) {
    LocalRecord<GLLIMITSRecord> copy;
    if (!readLimitSet(limitId, copy.rec)) return Result::failed("The report format is no longer on file.");
    copy.rec.LimitID = 0;   // numbered as it is added
    copy.rec.ReportTitle = "Copy of " + clip(copy.rec.ReportTitle.str());
    copy.rec.USERID = user;
    copy.rec.MODIFYDATE = today();
    copy.rec.LOCKED = 0;
    if (copy.file().tryInsert() != 0) return Result::fileError("Inserting GLLimits");
    copyId = copy.rec.LimitID;
    return {};
}

Result deleteLimitSetRows(uint32_t limitId) {
    return UnitOfWork({&GLLIMITSRecord::descriptor(), &LIMLISTRecord::descriptor(), &MEMLIMITRecord::descriptor()},
                      "Delete")
        .attempt([&] {
            const auto id = static_cast<int32_t>(limitId);
            LocalRecord<LIMLISTRecord> listed;
            listed.rec.FileName = kLimitsFileName;
            listed.rec.LimitID = id;
            listed.file().setAt("KEYSTRING");
            while (listed.file().tryNext() == 0 && listed.rec.FileName == kLimitsFileName && listed.rec.LimitID == id)
                if (listed.file().tryDeleteRecord() != 0) return Result::fileError("Deleting LimList");
            LocalRecord<MEMLIMITRecord> favourite;
            favourite.file().setRecordOrder();
            while (favourite.file().tryNext() == 0)
                if (favourite.rec.LimitID == id && sameTextNoCase(clip(favourite.rec.FileName.str()), kLimitsFileName) &&
                    favourite.file().tryDeleteRecord() != 0)
                    return Result::fileError("Deleting MemLimit");
            LocalRecord<GLLIMITSRecord> set;
            set.rec.LimitID = limitId;
            if (set.file().tryFetch("KEYLIMITID") != 0) return Result{};
            return Result::ofWrite(set.file().tryDeleteRecord(), "Deleting GLLimits");
        });
}

Result addFavourite(const GLLIMITSRecord& set, std::string_view user, std::string_view description, bool& added) {
    added = false;
    LocalRecord<MEMLIMITRecord> row;
    row.file().setRecordOrder();
    while (row.file().tryNext() == 0)
        if (row.rec.LimitID == static_cast<int32_t>(set.LimitID) && sameTextNoCase(clip(row.rec.FileName.str()), kLimitsFileName) &&
            sameTextNoCase(clip(row.rec.UserID.str()), clip(user)))
            return {};
    row.file().clearBuffer();
    row.rec.LimitID = static_cast<int32_t>(set.LimitID);
    row.rec.UserID = user;
    row.rec.FileName = kLimitsFileName;
    row.rec.Description = description;
    row.rec.ReportTitle = set.ReportTitle.str();
    if (row.file().tryInsert() != 0) return Result::fileError("Inserting MemLimit");
    added = true;
    return {};
}

std::vector<Favourite> favouritesOf(std::string_view user) {
    std::vector<Favourite> found;
    LocalRecord<MEMLIMITRecord> row;
    row.file().setRecordOrder();
    while (row.file().tryNext() == 0) {
        if (!sameTextNoCase(clip(row.rec.FileName.str()), kLimitsFileName) ||
            !sameTextNoCase(clip(row.rec.UserID.str()), clip(user)) || row.rec.LimitID <= 0)
            continue;
        Favourite f;
        if (!readLimitSet(static_cast<uint32_t>(row.rec.LimitID), f.set)) continue;
        f.reportName = clip(row.rec.Description.str());
        found.push_back(std::move(f));
    }
    return found;
}

}  // namespace qrv
