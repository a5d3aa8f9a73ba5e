// The statement design's rules, single-company (ledger/statement_model_check.h) and multi-company
// (ledger/multicompany_model_check.h), checked inside the commit of every unit of work that changed
// the model's files: a change that would break them is refused and writes nothing. The models are
// small; a check reads its model whole, and only for a unit that wrote in it.
//
// A member whose line item is not on file is no breach at commit: the designer saves a new line
// item's members in units of their own before the item itself.

#include <algorithm>

#include "data/glcgroup.h"
#include "data/glstmt.h"
#include "ledger/commit_refusal.h"
#include "ledger/multicompany_model_check.h"
#include "ledger/statement_model_check.h"
#include "runtime/records/unit_check.h"

namespace qrv {
namespace {

using Breaches = std::vector<std::string> (*)();

// A unit is refused only for breaches it makes: those that stood when it named the model's files
// (a company's older damage, a part of the model another step repairs) do not stop it.
class ModelCommitCheck final : public UnitCheck {
public:
    ModelCommitCheck(Breaches breaches, const char* rules) : breaches_(breaches), rules_(rules) {}
    void changed(size_t, const WatchedRow*, const WatchedRow*) override { changed_ = true; }
    void unitNamesTables() override { before_ = breaches_(); }
    Result beforeCommit() override {
        if (!changed_) return {};
        std::vector<std::string> made = breaches_();
        std::erase_if(
            made, [&](const std::string& b) { return std::find(before_.begin(), before_.end(), b) != before_.end(); });
        return commitRefusal("Statement Design Refused", rules_, made);
    }

private:
    Breaches breaches_;
    const char* rules_;
    bool changed_ = false;
    std::vector<std::string> before_;
};

std::vector<std::string> singleModelBreachesAtCommit() { return statementModelBreaches(MemberWithoutItem::Pending); }

const size_t singleCompanyModelCommitCheck =
    installUnitCheck({{{GLSTMTRecord::descriptor().fileName(), {}},
                       {GLGROUPRecord::descriptor().fileName(), {}},
                       {GLGRPMEMRecord::descriptor().fileName(), {}},
                       {GLDEPMEMRecord::descriptor().fileName(), {}}},
                      []() -> std::unique_ptr<UnitCheck> {
                          return std::make_unique<ModelCommitCheck>(&singleModelBreachesAtCommit,
                                                                    "break the rules of the statement design");
                      }});

const size_t multiCompanyModelCommitCheck =
    installUnitCheck({{{GLSTMTRecord::descriptor().fileName(), {}},
                       {GLCCOMPRecord::descriptor().fileName(), {}},
                       {GLCGROUPRecord::descriptor().fileName(), {}},
                       {GLCGMEMRecord::descriptor().fileName(), {}}},
                      []() -> std::unique_ptr<UnitCheck> {
                          return std::make_unique<ModelCommitCheck>(
                              &multiCompanyModelBreaches, "break the rules of the multi-company statement design");
                      }});

}  // namespace
}  // namespace qrv
