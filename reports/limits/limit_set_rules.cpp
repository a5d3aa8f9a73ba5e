/*
 * Changes and deletes stored limit sets and keeps the rows that point at them in step. A favourite
 * is tied to its set by file name and LimitID together, because MEMLIMIT serves both limit files
 * and a number alone could mean a set in either. Deletions run as one unit of work over the files
 * they touch, with the dependent rows removed first and the set last, and the first failure is
 * returned at once. An empty Result means success, including the case where there was nothing to
 * do.
 */
#include "reports/limits/limit_set_rules.h"

#include "runtime/records/numbered_insert.h"
#include "runtime/records/unit_of_work.h"
#include "suite/records/installation_files.h"

namespace qrv {

namespace {

// Removes the favourites of every user that point at the set of the file.
Result deleteFavourites(std::string_view fileName, uint32_t limitId) {
    LocalRecord<MEMLIMITRecord> favourite;
    // The whole file is read in record order, since the file name is compared trimmed and without
    // regard to case, for all users.
    favourite.file().setRecordOrder();
    while (favourite.file().tryNext() == 0)
        if (favourite.rec.LimitID == static_cast<int32_t>(limitId) &&
            sameTextNoCase(clip(favourite.rec.FileName.str()), fileName))
            if (Result removed = favourite.file().deleted("Deleting MemLimit"); removed.failed()) return removed;
    return {};
}

}  // namespace

bool isSuiteUser(std::string_view id) {
    LocalRecord<USERFILERecord> user;
    user.rec.USERID = id;
    return user.file().tryFetch("KEYUSERID") == 0;
}

// `change` works on the record as just read inside the unit of work, and returns false to leave it
// unwritten. A set that is not on file gives the same empty Result as a refused change.
std::optional<Result> changeStoredLimitSet(uint32_t limitId, const std::function<bool(GLLIMITSRecord&)>& change) {
    return UnitOfWork({&GLLIMITSRecord::descriptor()}, "Save").attemptNow([&]() -> Result {
        LocalRecord<GLLIMITSRecord> s;
        s.rec.LimitID = limitId;
        if (s.file().tryFetch("KEYLIMITID") != 0 || !change(s.rec)) return {};
        return s.file().updated("Saving GLLimits");
    });
}

Result deleteLimitSetRows(uint32_t limitId) {
    constexpr std::string_view kLimitsFileName = limitFileName<GLLIMITSRecord>();
    return UnitOfWork({&GLLIMITSRecord::descriptor(), &LIMLISTRecord::descriptor(), &MEMLIMITRecord::descriptor()},
                      "Delete")
        .attempt([&] {
            const auto id = static_cast<int32_t>(limitId);
            LocalRecord<LIMLISTRecord> listed;
            listed.rec.FileName = kLimitsFileName;
            listed.rec.LimitID = id;
            // Both key fields are primed before this, so reading starts at the set's first row.
            // The loop ends at the first row of another set: for set 7, a row of set 8 stops it.
            listed.file().setAt("KEYSTRING");
            while (listed.file().tryNext() == 0 && listed.rec.FileName == kLimitsFileName && listed.rec.LimitID == id)
                if (Result removed = listed.file().deleted("Deleting LimList"); removed.failed()) return removed;
            if (Result r = deleteFavourites(kLimitsFileName, limitId); r.failed()) return r;
            LocalRecord<GLLIMITSRecord> set;
            set.rec.LimitID = limitId;
            // A set already gone is no failure, so leftover rows that pointed at it are still
            // cleared away.
            if (set.file().tryFetch("KEYLIMITID") != 0) return Result{};
            return set.file().deleted("Deleting GLLimits");
        });
}

// Works like deleteLimitSetRows for the equipment module's file, but touches no LIMLIST rows.
Result deleteAssetReportFormat(uint32_t limitId) {
    return UnitOfWork({&EQLIMITSRecord::descriptor(), &MEMLIMITRecord::descriptor()}, "Delete").attempt([&] {
        if (Result r = deleteFavourites(limitFileName<EQLIMITSRecord>(), limitId); r.failed()) return r;
        LocalRecord<EQLIMITSRecord> set;
        set.rec.LimitID = limitId;
        if (set.file().tryFetch("KEYLIMITID") != 0) return Result{};
        return set.file().deleted("Deleting EQLimits");
    });
}

Result addFavourite(std::string_view fileName, uint32_t limitId, std::string_view title, std::string_view user,
                    std::string_view description, bool& added, std::string_view failedStep) {
    // Cleared first, so that both an existing favourite and a failed insert return with false.
    added = false;
    LocalRecord<MEMLIMITRecord> row;
    row.file().setRecordOrder();
    while (row.file().tryNext() == 0)
        if (row.rec.LimitID == static_cast<int32_t>(limitId) &&
            sameTextNoCase(clip(row.rec.FileName.str()), fileName) &&
            sameTextNoCase(clip(row.rec.UserID.str()), clip(user)))
            return {};
    // The search above leaves the last row it read in the buffer, and its values must not slip
    // into the new row.
    row.file().clearBuffer();
    row.rec.LimitID = static_cast<int32_t>(limitId);
    row.rec.UserID = user;
    row.rec.FileName = fileName;
    row.rec.Description = description;
    row.rec.ReportTitle = title;
    if (Result inserted = insertedAfterTellingNumbering(row.file(), "Autoincrementing MemLimit", failedStep);
        inserted.failed())
        return inserted;
    added = true;
    return {};
}

std::vector<Favourite> favouritesOf(std::string_view user) {
    std::vector<Favourite> found;
    LocalRecord<MEMLIMITRecord> row;
    row.file().setRecordOrder();
    while (row.file().tryNext() == 0) {
        // Favourites of the other limit file are passed over. Identifiers of zero or below are
        // dropped before the cast to unsigned, where -1 would turn into 4294967295.
        if (!sameTextNoCase(clip(row.rec.FileName.str()), limitFileName<GLLIMITSRecord>()) ||
            !sameTextNoCase(clip(row.rec.UserID.str()), clip(user)) || row.rec.LimitID <= 0)
            continue;
        Favourite f;
        // A favourite whose set can no longer be read is left out, and its row stays in the file.
        if (!readLimitSet(static_cast<uint32_t>(row.rec.LimitID), f.set)) continue;
        f.reportName = clip(row.rec.Description.str());
        found.push_back(std::move(f));
    }
    return found;
}

}  // namespace qrv
