// The multi-company statement design's rules (ledger/multicompany_model_check.h) checked inside the
// commit of every unit of work that changed the model's files: a change that would break them is
// refused and writes nothing. The model is small; the check reads it whole, and only for a unit that
// wrote in it.
//
// The single-company model's rules (ledger/statement_model_check.h) are not checked at commit: its
// designer saves a new line item's members in units of their own before the item itself, so a
// member without its line item stands between two units by design.

#include <algorithm>

#include "data/glcgroup.h"
#include "data/glstmt.h"
#include "ledger/commit_refusal.h"
#include "ledger/multicompany_model_check.h"
#include "runtime/unit_check.h"

namespace qrv {
namespace {

// A unit is refused only for breaches it makes: those that stood when it named the model's files
// (a company's older damage, a part of the model another step repairs) do not stop it.
class MultiCompanyModelCommitCheck final : public UnitCheck {
public:
    void changed(size_t, const WatchedRow*, const WatchedRow*) override { changed_ = true; }
    void unitNamesTables() override { before_ = multiCompanyModelBreaches(); }
    Result beforeCommit() override {
        if (!changed_) return {};
        std::vector<std::string> made = multiCompanyModelBreaches();
        std::erase_if(
            made, [&](const std::string& b) { return std::find(before_.begin(), before_.end(), b) != before_.end(); });
        return commitRefusal("Statement Design Refused", "break the rules of the multi-company statement design", made);
    }

private:
    bool changed_ = false;
    std::vector<std::string> before_;
};

const size_t multiCompanyModelCommitCheck =
    installUnitCheck({{{GLSTMTRecord::descriptor().fileName(), {}},
                       {GLCCOMPRecord::descriptor().fileName(), {}},
                       {GLCGROUPRecord::descriptor().fileName(), {}},
                       {GLCGMEMRecord::descriptor().fileName(), {}}},
                      []() -> std::unique_ptr<UnitCheck> { return std::make_unique<MultiCompanyModelCommitCheck>(); }});

}  // namespace
}  // namespace qrv
