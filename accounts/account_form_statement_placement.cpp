// The account form's "Financial Statement" tab: the statement placement installed as the form's
// placement at start-up. The form shows the balance sheet of the current format: format 1, or with
// multiple formats switched on the first format that is not a multi-company one.

#include <memory>
#include <string>

#include "runtime/local_record.h"
#include "accounts/account_form_placement.h"
#include "accounts/account_form_statement_placement.h"
#include "accounts/statement_placement_tab.h"
#include "data/glfiscal.h"
#include "data/glmaster.h"
#include "data/globals.h"
#include "data/glstmt.h"
#include "runtime/picture.h"
#include "runtime/text.h"
#include "runtime/window_manager.h"

namespace qrv {
namespace {

// The format the form opens on.
uint16_t openingFormat() {
    if (MULTIPLESTATEMENTS.load() != 1) return 1;
    LocalRecord<GLSTMTRecord> format;
    format.file().setRecordOrder();
    while (format.file().tryNext() == 0)
        if (format.rec.MultiCompany == 0) return format.rec.StatementID ? format.rec.StatementID : 1;
    return 1;
}

std::string selectedPeriodEnd() {
    LocalRecord<GLFISCALRecord> period;
    period.rec.FiscalPeriod = static_cast<uint16_t>(SELECTEDFISCALPERIOD.load());
    if (period.file().tryFetch("KEYFISCALPERIODUP") != 0) return {};
    return formatPicture(period.rec.EndDate, "@d1");
}

// The description of a single-account line is the account's: a line placed before the description
// was typed takes the one being saved.
void describeSingleLines(std::string_view account, uint16_t format) {
    LocalRecord<GLGROUPRecord> line;
    line.file().setRecordOrder();
    while (line.file().tryNext() == 0) {
        if (line.rec.StatementID != format || line.rec.TYPE != "S" || line.rec.AccountNumber != account) continue;
        if (line.rec.Description == GLM.Description.str() && line.rec.CREDITDEBIT == GLM.DebitCredit.str()) continue;
        line.rec.Description = GLM.Description.str();
        line.rec.CREDITDEBIT = GLM.DebitCredit.str();
        line.file().tryUpdate();
    }
}

class AccountFormStatementPlacement : public AccountFormPlacement {
public:
    void build(Window& window, const Control& tab) override {
        tab_ = std::make_unique<StatementPlacementTab>(window, &tab, Rect{8, 24, 400, 230}, placement_);
    }

    void open(WindowManager& form, bool changing) override {
        form.AddItem(*tab_);
        scope_.format = openingFormat();
        scope_.multipleFormats = MULTIPLESTATEMENTS.load() == 1;
        scope_.companyName = clip(COMPANYNAME.get().str());
        scope_.periodEnd = selectedPeriodEnd();
        if (changing) loadFor(GLM.AccountNumber.str());
    }

    void accountNumberAccepted(std::string_view accountNumber) override { loadFor(accountNumber); }

    void savePending() override {
        if (!placement_.changed()) return;
        tab_->save();
        if (StatementPlacement::isPlaced(account_, scope_.format)) describeSingleLines(account_, scope_.format);
    }

    bool accountIsPlaced(std::string_view accountNumber) override {
        return StatementPlacement::isPlaced(accountNumber, scope_.format);
    }

private:
    void loadFor(std::string_view accountNumber) {
        account_ = clip(accountNumber);
        placement_ = StatementPlacement(account_, clip(GLM.Description.str()), GLM.DebitCredit.str());
        tab_->load(scope_);
        tab_->showAccountRow();
    }

    StatementPlacement placement_{"", "", "D"};
    std::unique_ptr<StatementPlacementTab> tab_;
    PlacementScope scope_;
    std::string account_;
};

const bool installed = [] {
    installAccountFormStatementPlacement();
    return true;
}();

}  // namespace

void installAccountFormStatementPlacement() {
    setAccountFormPlacement([] { return std::make_unique<AccountFormStatementPlacement>(); });
}

}  // namespace qrv
