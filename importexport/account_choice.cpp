/*
 * Looks a typed account up in the ledger master by its number and falls back to the browse list,
 * with the global GLM record carrying the number in and the chosen row out.
 */
#include "importexport/account_choice.h"

#include "accounts/browse_gl_master.h"
#include "batches/pick_list.h"
#include "batches/record_reads.h"
#include "data/glmaster.h"
#include "runtime/values/text.h"

namespace qrv {

namespace {

std::optional<std::string> descriptionOf(const std::string& account) {
    auto found = readRecord<GLMASTERRecord>("KEYACCOUNT", [&](auto& a) { a.AccountNumber = account; });
    if (!found) return std::nullopt;
    return clip(found->Description.str());
}

}  // namespace

AccountChoice acceptAccount(Str<12>& account, bool blankAllowed) {
    const std::string typed = clip(account.str());
    if (typed.empty() && blankAllowed) return {true, {}};
    // A blank that is not allowed skips the lookup and goes straight to the list.
    if (!typed.empty())
        if (std::optional<std::string> description = descriptionOf(typed)) return {true, *description};
    return pickAccount(account);
}

AccountChoice pickAccount(Str<12>& account) {
    GLM.AccountNumber = account.str();
    // `account` is written only after a choice.
    if (!pickFrom(&BrowseGLMaster)) return {false, {}};
    account = GLM.AccountNumber.str();
    return {true, clip(GLM.Description.str())};
}

}  // namespace qrv
