#pragma once
// Who may work in a batch. Its owner (GLB:UserID) always may; for anyone else its security level
// decides: others have full access, may look at its entries without changing them, or do not see
// them at all. Only the owner of a batch closed to others may tag it or delete it.
//
// The in-use mark (GLB:InUseBy) names the user who has the batch tagged or an entry of it open. It
// is advisory: a mark of a user who is not signed in to this company (no NETUSER row whose process
// still runs: suite/services/signed_in_users.h) is stale and is taken over without a question; a mark of a
// signed-in user is weighed by asking. Stale marks are cleared when someone signs in while no other
// station is writing.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/glbatch.h"
#include "data/gltrans.h"
#include "runtime/values/result.h"

namespace qrv {

enum class BatchSecurity { AllowOthers = 0, DisallowOthers = 1, HideFromOthers = 2 };

BatchSecurity securityOf(const GLBATCHRecord& batch);
bool ownedByCurrentUser(const GLBATCHRecord& batch);
// Another user owns the batch and closed it to others (level 1 or 2).
bool closedToCurrentUser(const GLBATCHRecord& batch);
// Whether the current user may add or change entries in the batch; a refusal names its owner
// ("Unable to Add Transactions").
bool mayAddEntries(const GLBATCHRecord& batch);
// Whether the current user may delete the batch; a refusal names its owner ("Unable to Delete Batch").
bool mayDeleteBatch(const GLBATCHRecord& batch);

// The user whose mark is on the batch when that is someone else who is signed in to this company.
std::optional<std::string> heldByAnotherUser(const GLBATCHRecord& batch);
// "Batch In Use": whether the user chose to proceed.
bool proceedDespiteMark(const std::string& otherUser);

// Blanks the marks of users not signed in to the current company (left by a desk whose process
// was killed), in one unit of work, made only when there is such a mark and no other station holds
// the company's write lock (done: the marks are left for later).
Result clearMarksOfEndedSessions();

// Whether none of the entries is open in an entry form here or at another station
// (ledger/entries_in_forms.h); otherwise says which ("Entry In Use") and that `closeThenWhat`
// ("Close the form, then post again. Nothing was posted.").
bool noneOpenInForms(const std::vector<GLTRANSGROUPRecord>& entries, std::string_view closeThenWhat);

// Writes the batch's in-use mark (the current user, or blank) over the stored batch, read and
// written in one unit. A batch that is gone is done.
Result writeInUseMark(uint16_t batchId, bool mine);

// The stored batch, read through a buffer of its own.
std::optional<GLBATCHRecord> readBatch(uint16_t batchId);

}  // namespace qrv
