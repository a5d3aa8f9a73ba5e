#include "batches/batch_access.h"

#include "runtime/local_record.h"
#include "runtime/message_box.h"
#include "runtime/text.h"
#include "suite/data/installation_files.h"
#include "suite/globals.h"

namespace qrv {

BatchSecurity securityOf(const GLBATCHRecord& batch) {
    switch (batch.SECURE) {
    case 1: return BatchSecurity::DisallowOthers;
    case 2: return BatchSecurity::HideFromOthers;
    default: return BatchSecurity::AllowOthers;
    }
}

bool ownedByCurrentUser(const GLBATCHRecord& batch) { return sameText(batch.UserID.str(), USERID.get().str()); }

bool closedToCurrentUser(const GLBATCHRecord& batch) {
    return !ownedByCurrentUser(batch) && securityOf(batch) != BatchSecurity::AllowOthers;
}

bool mayAddEntries(const GLBATCHRecord& batch) {
    if (!closedToCurrentUser(batch)) return true;
    message("This batch can only be changed by user " + clip(batch.UserID.str()) + ".", "Unable to Add Transactions",
            Icon::Information);
    return false;
}

bool mayDeleteBatch(const GLBATCHRecord& batch) {
    if (!closedToCurrentUser(batch)) return true;
    message("This batch can only be deleted by user " + clip(batch.UserID.str()) + ".", "Unable to Delete Batch",
            Icon::Information);
    return false;
}

std::optional<std::string> heldByAnotherUser(const GLBATCHRecord& batch) {
    const std::string user = clip(batch.InUseBy.str());
    if (user.empty() || sameText(user, USERID.get().str())) return std::nullopt;
    LocalRecord<NETUSERRecord> signedIn;
    signedIn.rec.UserID = user;
    signedIn.rec.CompanyID = COMPANYID.get().str();
    if (signedIn.file().tryFetch("KEYUSERCOMPANY") != 0) return std::nullopt;
    return user;
}

bool proceedDespiteMark(const std::string& otherUser) {
    const std::string user = clip(otherUser);
    const std::string text = "This transaction batch is flagged as being in use |by user " + user +
                             ".  If you suspect that user " + user + "|" + "is not currently using the batch, please check.|" +
                             "If you are certain there are no other users entering |" +
                             "or posting in this batch, you may select Proceed.";
    return message(text, "Batch In Use", Icon::Exclamation, "&Cancel|&Proceed") == 2;
}

Result writeInUseMark(uint16_t batchId, bool mine) {
    LocalRecord<GLBATCHRecord> batch;
    batch.rec.BATCHID = batchId;
    if (batch.file().tryFetch("KEYBATCHID") != 0) return {};
    const std::string mark = mine ? USERID.get().str() : std::string();
    if (sameText(batch.rec.InUseBy.str(), mark)) return {};
    batch.rec.InUseBy = mark;
    return Result::ofWrite(batch.file().tryUpdate(), "Saving GLBatch");
}

std::optional<GLBATCHRecord> readBatch(uint16_t batchId) {
    LocalRecord<GLBATCHRecord> batch;
    batch.rec.BATCHID = batchId;
    if (batch.file().tryFetch("KEYBATCHID") != 0) return std::nullopt;
    return batch.rec;
}

}  // namespace qrv
