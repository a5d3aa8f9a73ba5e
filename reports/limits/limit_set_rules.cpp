#include "reports/limits/limit_set_rules.h"

#include "runtime/clock.h"
#include "runtime/local_record.h"
#include "runtime/text.h"
#include "runtime/transaction.h"
#include "suite/data/control.h"

namespace qrv {

namespace {

constexpr std::string_view kLimitsFileName = "GLLimits";

// Removes the favourites of every user that point at the set of the file; 0 or the failed code.
int deleteFavourites(std::string_view fileName, uint32_t limitId, std::string* error) {
    LocalRecord<MEMLIMITRecord> favourite;
    favourite.file().setRecordOrder();
    while (favourite.file().tryNext() == 0)
        if (favourite.rec.LimitID == static_cast<int32_t>(limitId) && sameTextNoCase(clip(favourite.rec.FileName.str()), fileName) &&
            favourite.file().tryDeleteRecord() != 0) {
            if (error) *error = favourite.file().errorText();
            return favourite.file().errorCode();
        }
    return 0;
}

}  // namespace

bool isSuiteUser(std::string_view id) {
    LocalRecord<USERFILERecord> user;
    user.rec.USERID = id;
    return user.file().tryFetch("KEYUSERID") == 0;
}

int deleteLimitSetRows(uint32_t limitId, std::string* error) {
    Transaction t({&GLLIMITSRecord::descriptor(), &LIMLISTRecord::descriptor(), &MEMLIMITRecord::descriptor()});
    auto failed = [error](FileManager& f) {
        if (error) *error = f.errorText();
        return f.errorCode();
    };
    if (!t.opened()) {
        if (error) *error = t.error().text.empty() ? "The report format could not be deleted." : t.error().text;
        return t.error().code ? t.error().code : 90;
    }
    const auto id = static_cast<int32_t>(limitId);
    LocalRecord<LIMLISTRecord> listed;
    listed.rec.FileName = kLimitsFileName;
    listed.rec.LimitID = id;
    listed.file().setAt("KEYSTRING");
    while (listed.file().tryNext() == 0 && listed.rec.FileName == kLimitsFileName && listed.rec.LimitID == id)
        if (listed.file().tryDeleteRecord() != 0) return failed(listed.file());
    if (int rc = deleteFavourites(kLimitsFileName, limitId, error)) return rc;
    LocalRecord<GLLIMITSRecord> set;
    set.rec.LimitID = limitId;
    if (set.file().tryFetch("KEYLIMITID") == 0 && set.file().tryDeleteRecord() != 0) return failed(set.file());
    if (int rc = t.commit()) {
        if (error) *error = t.error().text;
        return rc;
    }
    return 0;
}

FavouriteResult addFavourite(std::string_view fileName, uint32_t limitId, std::string_view title, std::string_view user,
                             std::string_view description, std::string* error) {
    LocalRecord<MEMLIMITRecord> row;
    row.file().setRecordOrder();
    while (row.file().tryNext() == 0)
        if (row.rec.LimitID == static_cast<int32_t>(limitId) && sameTextNoCase(clip(row.rec.FileName.str()), fileName) &&
            sameTextNoCase(clip(row.rec.UserID.str()), clip(user)))
            return FavouriteResult::AlreadyThere;
    row.file().clearBuffer();
    row.rec.LimitID = static_cast<int32_t>(limitId);
    row.rec.UserID = user;
    row.rec.FileName = fileName;
    row.rec.Description = description;
    row.rec.ReportTitle = title;
    if (row.file().tryInsert() != 0) {
        if (error) *error = row.file().errorText();
        return FavouriteResult::Failed;
    }
    return FavouriteResult::Added;
}

int deleteAssetReportFormat(uint32_t limitId, std::string* error) {
    Transaction t({&EQLIMITSRecord::descriptor(), &MEMLIMITRecord::descriptor()});
    if (!t.opened()) {
        if (error) *error = t.error().text.empty() ? "The report format could not be deleted." : t.error().text;
        return t.error().code ? t.error().code : 90;
    }
    if (int rc = deleteFavourites(limitFileName<EQLIMITSRecord>(), limitId, error)) return rc;
    LocalRecord<EQLIMITSRecord> set;
    set.rec.LimitID = limitId;
    if (set.file().tryFetch("KEYLIMITID") == 0 && set.file().tryDeleteRecord() != 0) {
        if (error) *error = set.file().errorText();
        return set.file().errorCode();
    }
    if (int rc = t.commit()) {
        if (error) *error = t.error().text;
        return rc;
    }
    return 0;
}

}  // namespace qrv
